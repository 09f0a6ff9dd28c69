// Temporary body until the viewer's image editing is built (PENDING.md): the picture is saved
// over its file in the file's format with its time stamps kept, and the album's frames that
// show the file get their thumbnails again. Keeping it as another picture of the album or as
// another file is not available yet.
#include "main/viewer/edited_image.h"
#include "main/albumwindow/album_bks_services.h"
#include "main/startup/globals.h"
#include "main/startup/not_ready.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/viewer/save_change_dialog.h"
#include "platform/Corvell/pictures.h"

namespace {

void RefreshFramesOf(int nAbm, const wchar_t *path)
{
    if (nAbm < 0 || nAbm >= g.nAbm || !g.lpAbm) return;
    ABM_WND *a = static_cast<ABM_WND *>(g.lpAbm) + nAbm;
    wchar_t p[MAX_PATH];
    for (int k = 0; a->lpFrame && k < a->nNum; ++k)
        if (GetFrameFilePath(a, k, p) && !_wcsicmp(p, path)) RebuildThumbs(a, k);
}

} // namespace

int SaveEditedImage(HWND owner, const wchar_t *path, const void *pDib, int nKind, int nAbm,
                    const SAVE_CHANGE_ANSWER *answer)
{
    if (!path || !pDib) return 0;
    if (answer && answer->nAnswer == SAVE_CHANGE_DONT_SAVE) return 0;
    if (answer && answer->nAnswer != SAVE_CHANGE_OVERWRITE) {
        ShowNotReady(owner);
        return 0;
    }
    FILETIME ft[3] = {};
    HANDLE h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    const bool timed = h != INVALID_HANDLE_VALUE && GetFileTime(h, &ft[0], &ft[1], &ft[2]);
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    if (!SaveImage(path, pDib, nKind, 0, -1, 0)) return 0;
    if (timed) {
        h = CreateFileW(path, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            SetFileTime(h, &ft[0], &ft[1], &ft[2]);
            CloseHandle(h);
        }
    }
    RefreshFramesOf(nAbm, path);
    return 1;
}
