#include "main/albumwindow/album_menu_state.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_paint.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_window.h"
#include "main/albumcommands/frame_ops.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/bks_commands.h"
#include "main/storage/frame_sound.h"
#include "main/startup/media_types.h"
#include "platform/Corvell/image_checks.h"
#include "platform/Corvell/media_files.h"

ABM_MENU_STATE GetAbmMenuState(ABM_WND *a, POINT pt)
{
    ABM_MENU_STATE s = {};
    const ABM_VIEW *v = GetAbmView(a);
    if (!a || !v) return s;
    s.spreadShown = !v->bFrontCover && !v->bBackCover;
    int k = s.spreadShown ? HitTestFrame(a, pt, nullptr) : -1;
    s.frame = k >= 0;
    s.multiSelection = a->nSelFrame > 0;
    s.nKind = a->nAbmKind;
    s.pszAlbumTitle = a->szName;
    s.linkedFolder = a->szLinkDir[0] != 0;
    s.password = ExistAbmPassword(a) != 0;
    s.bookmarks = a->bookmark[0].szText[0] != 0;
    s.fixedFrames = a->FixThumb != 0;
    s.indexWindowClosed = true;
    s.deletedImages = IsDeletedImageAlbum(a) != 0;
    s.imageOnClipboard = IsClipboardFormatAvailable(CF_DIB) != 0;
    for (int i = 0; a->lpSelFrame && i < a->nSelFrame; ++i) {
        int f = a->lpSelFrame[i];
        if (f >= 0 && f < a->nNum && HasFrameImage(a, f) && !GetFrameFlag(&a->lpFrame[f], FRMFLAG_ANIMATED))
            s.stillSelection = true;
    }
    if (!s.frame) return s;
    const ABM_FRAME &f = a->lpFrame[k];
    s.pszFrameFile = f.szFile;
    s.file = HasFrameImage(a, k) != 0;
    s.reserved = f.nKind == ABM_KIND_RESERVED;
    s.animated = GetFrameFlag(&f, FRMFLAG_ANIMATED) != 0;
    s.memoShown = HasFrameMemoRect(a, k) != 0;
    s.photoXml = GetFrameFlag(&f, FRMFLAG_PHOTOXML) != 0;
    s.drawingXml = GetFrameFlag(&f, FRMFLAG_DRAWING) != 0;
    s.frameSound = HasFrameWav(a, k) != 0;
    wchar_t path[MAX_PATH];
    if (s.file && GetFrameFilePath(a, k, path)) {
        s.filePresent = CheckFileExistence(path) == 1;
        s.urlLink = f.nKind == ABM_KIND_URL || IsUrlLinkFile(path);
        s.controlFile = f.nKind == MEDIA_KIND_CONTROL;
        s.nonImage = s.urlLink || s.controlFile || IsMovFile(path);
        if (s.filePresent && IsReserveImageFile(path)) s.reserved = true;
    }
    return s;
}

void ShowAlbumMenuAt(ABM_WND *a, POINT pt)
{
    if (!a || !a->hWnd || !GetAbmView(a)) return;
    HWND hwnd = a->hWnd;
    ABM_MENU_STATE s = GetAbmMenuState(a, pt);
    if (s.frame) {
        int k = HitTestFrame(a, pt, nullptr);
        int old = a->nFocus;
        a->nSelect = a->nFocus = k;
        if (old != k) RedrawFrames(a, old);
    } else {
        a->nSelect = -1;
    }
    GetAbmView(a)->ptDrop = pt;
    ShowAbmPopupMenu(hwnd, &pt, &s);
}
