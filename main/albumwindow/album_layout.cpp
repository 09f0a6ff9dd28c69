// The layout slots of an album's spreads: where its page configuration puts the frames and
// their memos (the built-in four-frame configuration when the album has none).
#include "main/albumwindow/album_layout.h"
#include "main/albumprint/page_config.h"
#include "main/storage/abm_wnd.h"

std::vector<ABM_PAGE_SLOT> GetAbmPageSlots(const ABM_WND *abm_w)
{
    std::vector<ABM_PAGE_SLOT> slots;
    SRECT *frames = nullptr, *memos = nullptr;
    int n = 0;
    // A damaged file is put aside by the first read, so a second one finds the default.
    if (ReadPageConfigFrames(abm_w, &frames, &memos, &n) || ReadPageConfigFrames(abm_w, &frames, &memos, &n)) {
        for (int i = 0; i < n; ++i) slots.push_back(ABM_PAGE_SLOT{frames[i], memos[i]});
        FreePtr(&frames);
        FreePtr(&memos);
    }
    if (slots.empty()) {
        FRAME_GEOM def[kDefaultPageConfigFrames];
        GetDefaultPageConfig(def);
        for (const FRAME_GEOM &g : def) slots.push_back(ABM_PAGE_SLOT{g.rcFrame, g.rcMemo});
    }
    return slots;
}

void TakePageSlot(ABM_FRAME *f, const ABM_PAGE_SLOT &slot, int page)
{
    f->rcFrame = slot.rcFrame;
    f->rcMemo = slot.rcMemo;
    f->nPage = uint16_t(page);
}
