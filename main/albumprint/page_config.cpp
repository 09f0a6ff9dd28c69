// Reading an album's page configuration.
#include "main/albumprint/page_config.h"
#include "main/albumprint/spread_ops.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/startup/message_boxes.h"
#include "main/startup/globals.h"
#include "platform/Corvell/corvell.h"
#include <cstring>

namespace {

constexpr SRECT kDefaultRects[kDefaultPageConfigFrames][2] = {
    {{23, 65, 333, 501}, {350, 65, 480, 350}},
    {{170, 524, 480, 960}, {23, 675, 153, 960}},
    {{520, 65, 830, 501}, {847, 65, 977, 350}},
    {{667, 524, 977, 960}, {520, 675, 650, 960}},
};

HWND Owner(const ABM_WND *abm_w) { return abm_w && abm_w->hWnd ? abm_w->hWnd : g.hwndMain; }

// The album's configuration file read whole, or why not. A file that is not a readable page
// configuration is put aside, so that the album goes on with the default one; a file that is
// there but cannot be opened now is neither put aside nor taken for a missing one.
PageCfgRead ReadAlbumPageConfig(const ABM_WND *abm_w, PAGE_CONFIG_FILE *pc)
{
    wchar_t path[MAX_PATH];
    if (!abm_w || !GetAbmPageCfgPath(abm_w, path) || GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES)
        return PAGECFG_MISSING;
    PageCfgRead r = ReadPageConfigFile(path, pc, 0);
    if (r == PAGECFG_FOREIGN || r == PAGECFG_BAD || r == PAGECFG_SHORT) KeepBadPageConfig(Owner(abm_w), path);
    return r;
}

// The frames per spread from the header alone, put aside as above when it is no page
// configuration; 0 when it cannot be read.
int AlbumPageConfigFrames(const ABM_WND *abm_w)
{
    wchar_t path[MAX_PATH];
    if (!abm_w || !GetAbmPageCfgPath(abm_w, path) || GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES)
        return kDefaultPageConfigFrames;
    PAGE_CONFIG_HEADER h{};
    const PageCfgRead r = ReadPageConfigHeader(path, &h);
    if (r == PAGECFG_MISSING) return kDefaultPageConfigFrames;
    if (r == PAGECFG_FOREIGN || r == PAGECFG_BAD || r == PAGECFG_SHORT) KeepBadPageConfig(Owner(abm_w), path);
    return r == PAGECFG_OK ? h.nFrames : 0;
}

} // namespace

void KeepLayoutFrameFlags(uint8_t *flagArea)
{
    if (!flagArea) return;
    uint8_t kept[FRAME_FLAG_AREA_SIZE] = {};
    for (int b = 0; b < FRAME_FLAG_COUNT; ++b)
        if (IsLayoutFrameFlag(b) && GetFrameFlagBits(flagArea, b)) SetFrameFlagBits(kept, b, TRUE);
    memcpy(flagArea, kept, FRAME_FLAG_AREA_SIZE);
}

void PutLayoutFrameFlags(ABM_FRAME *frame, const uint8_t *flagArea)
{
    if (!frame || !flagArea) return;
    for (int b = 0; b < FRAME_FLAG_COUNT; ++b)
        if (IsLayoutFrameFlag(b)) SetFrameFlag(frame, b, GetFrameFlagBits(flagArea, b));
}

void GetDefaultPageConfig(FRAME_GEOM (&out)[kDefaultPageConfigFrames])
{
    for (int i = 0; i < kDefaultPageConfigFrames; ++i) {
        out[i] = FRAME_GEOM{};
        out[i].rcFrame = kDefaultRects[i][0];
        out[i].rcMemo = kDefaultRects[i][1];
        GetDefFont(&out[i].lfMemo, 12);
    }
}

int LoadPageConfig(const ABM_WND *abm_w, FRAME_GEOM **ppGeoms, uint8_t **ppDefFlags)
{
    if (ppGeoms) *ppGeoms = nullptr;
    if (ppDefFlags) *ppDefFlags = nullptr;
    // Only the count asked: the header tells it, whatever follows.
    if (!ppGeoms && !ppDefFlags) return AlbumPageConfigFrames(abm_w);
    PAGE_CONFIG_FILE pc;
    const PageCfgRead r = ReadAlbumPageConfig(abm_w, &pc);
    int n = 0;
    if (r == PAGECFG_MISSING) n = kDefaultPageConfigFrames;
    else if (r == PAGECFG_OK) n = pc.hdr.nFrames;
    else return 0;
    auto *geoms = static_cast<FRAME_GEOM *>(AllocPtr(sizeof(FRAME_GEOM) * size_t(n)));
    auto *flags = static_cast<uint8_t *>(AllocPtr(FRAME_FLAG_AREA_SIZE * size_t(n)));
    if (!geoms || !flags) {
        FreePtr(&geoms);
        FreePtr(&flags);
        return 0;
    }
    if (r == PAGECFG_MISSING) {
        FRAME_GEOM def[kDefaultPageConfigFrames];
        GetDefaultPageConfig(def);
        for (int i = 0; i < n; ++i) geoms[i] = def[i];
        memset(flags, 0, FRAME_FLAG_AREA_SIZE * size_t(n));
    } else {
        for (int i = 0; i < n; ++i) {
            ABM_FRAME scratch{};
            FrameFromFileRecord(&scratch, pc.records[size_t(i)].data());
            geoms[i] = TakeFrameGeom(scratch);
            if (abm_w) geoms[i].lfMemo.lfHeight = abm_w->AbmTxtF.lfHeight;
            KeepLayoutFrameFlags(scratch.abFlags);
            memcpy(flags + size_t(i) * FRAME_FLAG_AREA_SIZE, scratch.abFlags, FRAME_FLAG_AREA_SIZE);
        }
    }
    if (ppGeoms) *ppGeoms = geoms;
    else FreePtr(&geoms);
    if (ppDefFlags) *ppDefFlags = flags;
    else FreePtr(&flags);
    return n;
}

int CheckAlbumPageConfig(const ABM_WND *abm_w)
{
    wchar_t path[MAX_PATH];
    if (!abm_w) return 0;
    // Without a file the built-in configuration is used, which needs no check.
    if (!GetAbmPageCfgPath(abm_w, path) || GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) return 1;
    // Read whole, so that a cut file is refused; its thumbnail and pictures are not decoded:
    // the layout does not use them, and one that does not decode only goes undrawn.
    const PageCfgRead r = ReadPageConfigFile(path, nullptr, 1);
    if (r == PAGECFG_OK) return 1;
    if (r != PAGECFG_MISSING && r != PAGECFG_UNREADABLE) KeepBadPageConfig(Owner(abm_w), path);
    return 0;
}

int ReadPageConfigFrames(const ABM_WND *abm_w, SRECT **ppFrames, SRECT **ppMemos, int *pnCount)
{
    if (ppFrames) *ppFrames = nullptr;
    if (ppMemos) *ppMemos = nullptr;
    if (pnCount) *pnCount = 0;
    PAGE_CONFIG_FILE pc;
    const PageCfgRead r = ReadAlbumPageConfig(abm_w, &pc);
    if (r == PAGECFG_UNREADABLE) ShowErrorMessage(abm_w && abm_w->hWnd ? abm_w->hWnd : g.hwndMain, 1659);
    if (r != PAGECFG_OK && r != PAGECFG_MISSING) return 0;
    const int n = r == PAGECFG_OK ? pc.hdr.nFrames : kDefaultPageConfigFrames;
    auto *frames = static_cast<SRECT *>(AllocPtr(sizeof(SRECT) * size_t(n)));
    auto *memos = static_cast<SRECT *>(AllocPtr(sizeof(SRECT) * size_t(n)));
    if (!frames || !memos) {
        FreePtr(&frames);
        FreePtr(&memos);
        return 0;
    }
    for (int i = 0; i < n; ++i) {
        if (r == PAGECFG_OK) {
            FRAME_GEOM g{};
            FrameGeomFromFile(&g, pc.records[size_t(i)].data() + 332);
            frames[i] = g.rcFrame;
            memos[i] = g.rcMemo;
        } else {
            frames[i] = kDefaultRects[i][0];
            memos[i] = kDefaultRects[i][1];
        }
    }
    if (ppFrames) *ppFrames = frames;
    else FreePtr(&frames);
    if (ppMemos) *ppMemos = memos;
    else FreePtr(&memos);
    if (pnCount) *pnCount = n;
    return 1;
}
