// The album window's picture edits, run in an image window on the focused frame.
#include "main/albumcommands/abm_image_edit.h"
#include "main/albumwindow/album_media.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/viewer/album_loader.h"
#include "main/viewer/img_edits.h"
#include "main/viewer/img_wnd.h"

int EditFrameInImageWindow(HWND hwnd, ABM_WND *a, int nCmd)
{
    wchar_t path[MAX_PATH];
    if (!a || !a->lpFrame || !GetFrameFilePath(a, a->nFocus, path)) return 0;
    // Opened for the image window alone: no outside program takes it.
    if (!OpenFrameInViewer(hwnd, a, a->nFocus, 0, 1)) return 0;
    StopAlbumThread(a);
    IMG_WND *rec = FindImgWndByFile(path, true);
    if (!rec) return 0;
    HWND image = rec->hWnd;
    if (nCmd == 20328) ExecImageTrim(image, rec, 1);
    else if (nCmd == 20410) ExecImageRotateCmd(image, rec, nCmd, 1);
    // The shape is drawn in the image window, which keeps it as an item until it is committed.
    else if (nCmd == 30900) PostMessageW(image, WM_COMMAND, 30900, 0);
    else ExecImageEffect(image, rec, nCmd, 1);
    if (a->hWnd) InvalidateRect(a->hWnd, nullptr, FALSE);
    return 1;
}
