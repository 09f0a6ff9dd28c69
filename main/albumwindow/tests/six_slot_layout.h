// A page configuration of six frames a spread (three a page, each with its memo beside it),
// written into a scratch album, for the tests that lay their albums out by whole spreads of six.
#pragma once
#include <cstring>
#include "main/albumprint/page_config_file.h"
#include "main/albumwindow/album_layout.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"

namespace testing_util {

inline constexpr ABM_PAGE_SLOT kSixSlots[] = {
    {{30, 40, 250, 310}, {270, 40, 480, 310}},    {{30, 360, 250, 630}, {270, 360, 480, 630}},
    {{30, 680, 250, 950}, {270, 680, 480, 950}},  {{520, 40, 740, 310}, {760, 40, 970, 310}},
    {{520, 360, 740, 630}, {760, 360, 970, 630}}, {{520, 680, 740, 950}, {760, 680, 970, 950}},
};
inline constexpr int kSixSlotCount = int(sizeof(kSixSlots) / sizeof(kSixSlots[0]));

// Writes a page-configuration (or layout) file of the first nSlots slots of the six; true on
// success. Files of different slot counts differ, so a test can tell which one was copied.
inline bool WriteTestLayoutFile(const wchar_t *path, int nSlots = kSixSlotCount, const LOGFONTW *font = nullptr)
{
    PAGE_CONFIG_FILE pc;
    for (int k = 0; k < nSlots && k < kSixSlotCount; ++k) {
        ABM_FRAME f{};
        TakePageSlot(&f, kSixSlots[k], 0);
        if (font) f.lfMemo = *font;
        std::vector<uint8_t> rec(kPageCfgRecordSize);
        FrameToFileRecord(rec.data(), &f);
        pc.records.push_back(rec);
    }
    return WritePageConfigFile(path, pc) != 0;
}

// Writes the six-frame configuration as the album's "PageCfg"; true on success.
inline bool WriteSixSlotPageConfig(const ABM_WND *a)
{
    wchar_t path[MAX_PATH];
    return GetAbmPageCfgPath(a, path) && WriteTestLayoutFile(path, kSixSlotCount, &a->AbmTxtF);
}

// Lays frame k of the album on its slot of the six-frame configuration.
inline void TakeSixSlot(ABM_FRAME *f, int k) { TakePageSlot(f, kSixSlots[k % kSixSlotCount], k / kSixSlotCount * 2); }

} // namespace testing_util
