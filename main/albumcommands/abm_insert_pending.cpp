// Temporary body until the album commands' insertion job is built (PENDING.md): each file is
// copied into the album folder under a free name and takes the next empty frame.
#include "main/albumcommands/abm_insert.h"
#include "main/albumwindow/album_layout.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/albumwindow/album_open.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/abm_paths.h"

namespace {

bool GrowBySpread(ABM_WND *a)
{
    int nSlots = 0;
    const ABM_PAGE_SLOT *slots = GetAbmPageSlots(a, &nSlots);
    int page = a->nNum > 0 ? a->lpFrame[a->nNum - 1].nPage + 2 : 0;
    void *grown = ReAllocPtr(a->lpFrame, sizeof(ABM_FRAME) * size_t(a->nNum + nSlots));
    if (!grown) return false;
    a->lpFrame = static_cast<ABM_FRAME *>(grown);
    for (int i = 0; i < nSlots; ++i) {
        ABM_FRAME &f = a->lpFrame[a->nNum + i];
        f = ABM_FRAME{};
        TakePageSlot(&f, slots[i], page);
    }
    a->nNum += nSlots;
    return true;
}

} // namespace

int InsertFilesToAlbum(HWND hOwner, ABM_WND *a, int first, const wchar_t (*files)[MAX_PATH], int n, int bMove)
{
    if (!a || !a->lpFrame || !files) return 0;
    int done = 0, k = first < 0 ? 0 : first;
    SuspendMyThread(GetAlbumAnimationThread());
    for (int i = 0; i < n; ++i) {
        while (k < a->nNum && a->lpFrame[k].szFile[0]) ++k;
        if (k >= a->nNum && !GrowBySpread(a)) break;
        wchar_t target[MAX_PATH];
        wcscpy(target, GetFileName(files[i]));
        if (!GetAbmFilePath(a, target) || !GetUniqueFileName(target)) continue;
        BOOL ok = bMove ? MoveFileExW(files[i], target, MOVEFILE_COPY_ALLOWED) : CopyFileW(files[i], target, TRUE);
        if (!ok) continue;
        ABM_FRAME &f = a->lpFrame[k];
        wcscpy(f.szFile, GetFileName(target));
        f.nKind = 1;
        GetFileFileTime(target, &f.ftFile[0], &f.ftFile[1]);
        FreeFrameThumb(a, k);
        SetFrameThumb(a, k, CreateFrameThumb(hOwner, a, k, target, 0, nullptr));
        ++done;
        ++k;
    }
    FreeAbmPageCache(a);
    ResumeMyThread(GetAlbumAnimationThread());
    return done;
}
