// Thumbnails made again from the frames' files.
#include "main/albumwindow/album_bks_services.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/albumwindow/album_geometry.h"
#include "main/albumwindow/album_open.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/abm_paths.h"
#include "main/storage/album_profile_ops.h"
#include "main/storage/box_storage.h"
#include "main/albumcommands/abm_commands.h"
#include "main/startup/globals.h"
#include "main/startup/bks_selection.h"

namespace {

void RebuildOne(ABM_WND *a, int i)
{
    wchar_t path[MAX_PATH];
    if (!GetFrameFilePath(a, i, path) || GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) return;
    int animated = 0;
    void *block = CreateFrameThumb(a->hWnd, a, i, path, 0, &animated);
    if (!block) return;  // a file that cannot be read keeps its old block
    FreeFrameThumb(a, i);
    SetFrameThumb(a, i, block);
    SetFrameFlag(&a->lpFrame[i], FRMFLAG_ANIMATED, animated);
}

} // namespace

void RebuildThumbs(ABM_WND *a, int nFrame)
{
    if (!a) return;
    bool loaded = false;
    if (!a->lpFrame) {
        if (!LoadAlbumProfile(a, 1, 1, 0)) return;
        loaded = true;
        SetFramePositions(a);
    }
    SuspendMyThread(GetAlbumAnimationThread());
    if (nFrame < 0) {
        for (int i = 0; i < a->nNum; ++i)
            if (a->lpFrame[i].szFile[0]) RebuildOne(a, i);
    } else if (nFrame < a->nNum && a->lpFrame[nFrame].szFile[0]) {
        RebuildOne(a, nFrame);
    }
    ResumeMyThread(GetAlbumAnimationThread());
    FreeAbmPageCache(a);
    if (loaded) SaveAlbumProfile(a, 1, 1, 1);
    // The album that was rebuilt goes up, not whichever album the bookshelf has in focus.
    if (g.bks.nSyncType == BKS_SYNC_BOXWEB && g.bks.nSyncFolder == 1) {
        int n = GetAbmIndex(a);
        wchar_t dir[MAX_PATH];
        if (n >= 0 && GetAbmDir(a, dir) >= 0 && BoxUploadAlbum(g.szInstallDir, dir, n) < 0) ReturnToBksSelection(g.hwndMain);
    }
}
