// Storage reaches the windows above it only through the hooks it is handed. They are handed
// over here, before the program's entry runs; this file is built into the program and into
// every program made of its libraries (tests, screens drivers, benchmarks), so storage works
// the same in each of them.
#include "main/albumcommands/abm_commands.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/albumwindow/album_geometry.h"
#include "main/albumwindow/album_list.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_window.h"
#include "main/design/album_covers.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/storage_hooks.h"
#include "main/viewer/album_loader.h"

namespace {

SIZE FrameBox(const ABM_WND *abm_w, int nFrame) { return SIZE{GetFrameWidth(abm_w, nFrame), GetFrameHeight(abm_w, nFrame)}; }

void ShowChangedFrame(ABM_WND *abm_w, int nFrame)
{
    const ABM_VIEW *v = GetAbmView(abm_w);
    if (!abm_w->hWnd || !v || v->bFrontCover || v->bBackCover || IsAbmListViewSwitch(abm_w)) return;
    if (nFrame < 0 || nFrame >= abm_w->nNum || GetPageTopFrame(abm_w, nFrame) != abm_w->nPageAtom) return;
    JumpToFrame(abm_w, nFrame);
}

[[maybe_unused]] const bool s_bWired = [] {
    SetAlbumStorageHooks({.pfnLayOutFrames = NormalizeFramePages,
                          .pfnRestoreLayoutFile = RestoreAbmLayoutFile,
                          .pfnCreateDefaultCovers = CreateDefaultAlbumCovers,
                          .pfnOpenWindow = OpenAlbumWindow,
                          .pfnStopLoader = StopAlbumThread,
                          .pfnFrameBox = FrameBox,
                          .pfnSetFramePositions = SetFramePositions,
                          .pfnShowChangedFrame = ShowChangedFrame});
    return true;
}();

} // namespace
