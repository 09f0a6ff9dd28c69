// Temporary body until the album window's picture blocks land (PENDING.md).
#include "main/albumwindow/album_reserve.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/startup/media_playback.h"
#include "main/startup/progress.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/album_profile_ops.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/image_checks.h"

BOOL ReserveAllFrameImages(HWND owner, ABM_WND *a)
{
    if (!a) return FALSE;
    bool loaded = false;
    if (!a->lpFrame) {
        if (!LoadAlbumProfile(a, 1, 1, 0)) return FALSE;
        loaded = true;
    }
    SuspendMyThread(GetAlbumAnimationThread());
    StartProgress(nullptr, a->nNum, 1);
    for (int i = 0; i < a->nNum && !IsProgressAborted(); ++i) {
        wchar_t pic[MAX_PATH], tpi[MAX_PATH];
        // A linked picture is not the album's own: its file stays where it is.
        if (a->lpFrame[i].szFile[0] && a->lpFrame[i].nKind != ABM_KIND_LINK && GetFrameImageType(a, i) && GetFrameFilePath(a, i, pic) &&
            CheckFileExistence(pic) == 1) {
            lstrcpynW(tpi, pic, MAX_PATH);
            // The placeholder is made before the picture goes, so that a frame never loses both.
            if (ChangeFileExtension(tpi, L"TPI") && CreateReserveImageFile(tpi)) {
                if (_wcsicmp(pic, tpi)) DeleteFileW(pic);
                int animated = 0;
                if (void *block = CreateFrameThumb(owner, a, i, tpi, 1, &animated)) {
                    FreeFrameThumb(a, i);
                    SetFrameThumb(a, i, block);
                }
                a->lpFrame[i].nKind = ABM_KIND_RESERVED;
                lstrcpynW(a->lpFrame[i].szFile, GetFileName(tpi), MAX_PATH);
            }
        }
        StepProgress(i + 1);
    }
    EndProgress();
    ResumeMyThread(GetAlbumAnimationThread());
    if (loaded) SaveAlbumProfile(a, 1, 1, 1);
    return TRUE;
}
