#include "main/albumwindow/album_menu_state.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_edit.h"
#include "main/albumwindow/album_paint.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_window.h"
#include "main/albumcommands/frame_ops.h"
#include "main/entry/clipboard_formats.h"
#include "main/startup/globals.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/bks_commands.h"
#include "main/storage/frame_attachments.h"
#include "main/storage/frame_media.h"
#include "main/storage/frame_selection.h"
#include "main/storage/frame_sound.h"
#include "main/startup/media_types.h"
#include "platform/Corvell/image_checks.h"
#include "platform/Corvell/media_files.h"

namespace {

// The state for the menu of frame k (-1 none); `hitReserved` tells whether the frame under the
// pointer itself is a reserved frame.
ABM_MENU_STATE MenuStateForFrame(ABM_WND *a, int k, bool hitReserved)
{
    ABM_MENU_STATE s = {};
    const ABM_VIEW *v = GetAbmView(a);
    if (!a || !v) return s;
    s.spreadShown = !v->bFrontCover && !v->bBackCover;
    if (!s.spreadShown || k >= a->nNum) k = -1;
    s.frame = k >= 0;
    s.reserved = hitReserved;
    s.multiSelection = HasAbmMultiSelection(a) != 0;
    s.nKind = a->nAbmKind;
    s.pszAlbumTitle = a->szName;
    s.pszProtNames[0] = a->szCopyright;
    s.pszProtNames[1] = a->szDescription;
    s.linkedFolder = CheckAbmLinkFolder(a) != 0;  // forgets a link folder of a fixed drive that is gone
    s.password = ExistAbmPassword(a) != 0;
    s.bookmarks = a->bookmark[0].szText[0] != 0;
    s.fixedFrames = a->FixThumb != 0;
    // The bookmarks are shown as lines of the index window and that window is not open.
    s.indexWindowClosed = a->TagDisp == 1 && !(v->hBookmarkList && IsWindow(v->hBookmarkList));
    s.deletedImages = IsDeletedImageAlbum(a) != 0;
    s.imageOnClipboard = s.frame && IsImageOnClipboard(a->hWnd) != 0;
    s.spreadOnClipboard = s.spreadShown && IsAbmPageOnClipboard(a->hWnd) != 0;
    // The focused frame and the listed ones: one still picture among them offers the edits.
    for (int n = 0; s.multiSelection && n <= a->nSelFrame; ++n) {
        int f = GetAbmSelectedFrame(a, n);
        if (f >= 0 && f < a->nNum && HasFrameImage(a, f) && !GetFrameFlag(&a->lpFrame[f], FRMFLAG_ANIMATED) &&
            GetFrameImageType(a, f) != 0)
            s.stillSelection = true;
    }
    if (!s.frame) return s;
    const ABM_FRAME &f = a->lpFrame[k];
    s.pszFrameFile = f.szFile;
    s.file = HasFrameImage(a, k) != 0;
    s.animated = GetFrameFlag(&f, FRMFLAG_ANIMATED) != 0;
    s.memoShown = HasFrameMemoRect(a, k) != 0;
    if (!s.multiSelection) {
        s.photoXml = IsFrameXmlPhoto(a, k) != 0;
        s.drawingXml = !s.photoXml && IsFrameXmlSankouzu(a, k) != 0;
    }
    s.frameSound = HasFrameWav(a, k) != 0;
    wchar_t path[MAX_PATH];
    if (s.file && GetFrameFilePath(a, k, path)) {
        s.filePresent = CheckFileExistence(path) == 1;
        s.urlLink = f.nKind == ABM_KIND_URL || IsUrlLinkFile(path);
        s.controlFile = f.nKind == MEDIA_KIND_CONTROL;
        s.nonImage = s.urlLink || s.controlFile || GetFrameImageType(a, k) == 0;
        if (s.filePresent && IsReserveImageFile(path)) s.reserved = true;
    }
    return s;
}

bool IsReservedKind(const ABM_WND *a, int k)
{
    return k >= 0 && k < a->nNum && a->lpFrame && a->lpFrame[k].nKind == ABM_KIND_RESERVED;
}

int HitFrameAt(ABM_WND *a, POINT pt)
{
    const ABM_VIEW *v = GetAbmView(a);
    return v && !v->bFrontCover && !v->bBackCover ? HitTestFrame(a, pt, nullptr) : -1;
}

} // namespace

ABM_MENU_STATE GetAbmMenuState(ABM_WND *a, POINT pt)
{
    if (!a) return ABM_MENU_STATE{};
    const int k = HitFrameAt(a, pt);
    return MenuStateForFrame(a, k, IsReservedKind(a, k));
}

void ShowAlbumMenuAt(ABM_WND *a, POINT pt)
{
    if (!a || !a->hWnd || !GetAbmView(a)) return;
    HWND hwnd = a->hWnd;
    const int k = HitFrameAt(a, pt);
    a->nSelect = k;
    GetAbmView(a)->nMenuPage = GetPageAtPoint(a, pt);
    const bool hitReserved = IsReservedKind(a, k);
    if (k >= 0 && !HasAbmMultiSelection(a)) {
        const int old = a->nFocus;
        a->nFocus = k;
        if (old != k) RedrawFrames(a, old);
    } else if (k >= 0 && !IsAbmFrameSelected(a, k) && a->nFocus != k) {
        // A frame outside the selection: the selection goes and the menu is that frame's.
        ClearAbmSelection(a);
        a->nFocus = k;
        RedrawFrames(a, -1);
    } else if (k >= 0) {
        a->nSelect = a->nFocus;  // the commands act on the selection
    }
    // The viewer form has no selection: it goes, and this request offers nothing for the
    // frame's picture or photo information.
    const bool viewerSelection = g.bViewer && HasAbmMultiSelection(a);
    if (viewerSelection) {
        ClearAbmSelection(a);
        RedrawFrames(a, -1);
    }
    // The terms are those of the frame the commands act on (the focused one when the click
    // fell on another frame of the selection).
    ABM_MENU_STATE s = MenuStateForFrame(a, a->nSelect, hitReserved);
    s.selectionCleared = viewerSelection;
    GetAbmView(a)->ptDrop = pt;
    ShowAbmPopupMenu(hwnd, &pt, &s);
}
