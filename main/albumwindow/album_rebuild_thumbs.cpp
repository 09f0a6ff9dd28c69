// Thumbnails made again from the frames' files, and the pictures of an album turned into
// reserved-frame placeholders.
#include "main/albumwindow/album_reserve.h"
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
#include "main/entry/bks_selection.h"
#include "main/storage/frame_media.h"
#include "main/startup/progress.h"
#include "platform/Corvell/image_checks.h"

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

bool RebuildThumbs(ABM_WND *a, int nFrame)
{
    if (!a) return false;
    // A Box bookshelf's album is brought down first, so that the pictures made anew are those
    // of its latest files; a failed transfer closes the bookshelf.
    const bool box = g.bks.nSyncType == BKS_SYNC_BOXWEB && g.bks.nSyncFolder == 1;
    if (box) {
        const int n = GetAbmIndex(a);
        if (n >= 0 && BoxDownloadAlbum(g.szInstallDir, g.bks.szDataDir, n) < 0) {
            ReturnToBksSelection(g.hwndMain);
            return false;
        }
    }
    bool loaded = false;
    if (!a->lpFrame) {
        if (!LoadAlbumProfile(a, 1, 1, 0)) return false;
        loaded = true;
        SetFramePositions(a);
    }
    {
        AbmAnimationPause pause;
        if (nFrame < 0) {
            // All frames: only the pictures (a document, sound or placeholder keeps its block), with
            // the progress display; an abort stops after the frame in hand and keeps what was done.
            ProgressScope progress(nullptr, a->nNum);
            for (int i = 0; i < a->nNum && !IsProgressAborted(); ++i) {
                if (a->lpFrame[i].szFile[0] && GetFrameImageType(a, i)) RebuildOne(a, i);
                StepProgress(i + 1);
            }
        } else if (nFrame < a->nNum && a->lpFrame[nFrame].szFile[0]) {
            RebuildOne(a, nFrame);
        }
    }
    FreeAbmPageCache(a);
    if (loaded) SaveAlbumProfile(a, 1, 1, 1);
    // The album that was rebuilt goes up, not whichever album the bookshelf has in focus.
    if (box) {
        int n = GetAbmIndex(a);
        wchar_t dir[MAX_PATH];
        if (n >= 0 && GetAbmDir(a, dir) >= 0 && BoxUploadAlbum(g.szInstallDir, dir, n) < 0) {
            ReturnToBksSelection(g.hwndMain);
            return false;
        }
    }
    return true;
}

BOOL ReserveAllFrameImages(HWND owner, ABM_WND *a)
{
    if (!a) return FALSE;
    bool loaded = false;
    if (!a->lpFrame) {
        if (!LoadAlbumProfile(a, 1, 1, 0)) return FALSE;
        loaded = true;
        SetFramePositions(a);
    }
    {
        AbmAnimationPause pause;
        ProgressScope progress(nullptr, a->nNum);
        for (int i = 0; i < a->nNum && !IsProgressAborted(); ++i) {
            ABM_FRAME &f = a->lpFrame[i];
            wchar_t pic[MAX_PATH], tpi[MAX_PATH];
            // A linked picture is not the album's own, and a file that may not be deleted stays a
            // picture: either way the frame is left as it is.
            const DWORD attr = f.szFile[0] && f.nKind != ABM_KIND_LINK && GetFrameImageType(a, i) && GetFrameFilePath(a, i, pic)
                                   ? GetFileAttributesW(pic)
                                   : INVALID_FILE_ATTRIBUTES;
            if (attr != INVALID_FILE_ATTRIBUTES && !(attr & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))) {
                lstrcpynW(tpi, pic, MAX_PATH);
                // The placeholder is made before the picture goes, so that a frame never loses both.
                if (ChangeFileExtension(tpi, L"TPI") && CreateReserveImageFile(tpi)) {
                    if (_wcsicmp(pic, tpi)) DeleteFileW(pic);
                    int animated = 0;
                    if (void *block = CreateFrameThumb(owner, a, i, tpi, 0, &animated)) {
                        FreeFrameThumb(a, i);
                        SetFrameThumb(a, i, block);
                        SetFrameFlag(&f, FRMFLAG_ANIMATED, animated);
                    }
                    f.nKind = ABM_KIND_RESERVED;
                    lstrcpynW(f.szFile, GetFileName(tpi), MAX_PATH);
                }
            }
            StepProgress(i + 1);
        }
    }
    FreeAbmPageCache(a);
    if (loaded) SaveAlbumProfile(a, 1, 1, 1);
    return TRUE;
}
