// Page turning: keys, wheel, curls and slider all end here.
#include "main/albumwindow/album_nav.h"
#include "main/albumwindow/album_window.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_media.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/albumwindow/album_loader_thread.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/frame_selection.h"

void CloseOntoFrontCover(ABM_WND *a)
{
    ABM_VIEW *v = GetAbmView(a);
    if (!v) return;
    StopAbmLoader(a);
    a->nFocus = a->nPageAtom = 0;
    v->bFrontCover = 1;
    v->bBackCover = 0;
    v->nPageTurnRequest = -1;
}

void CloseOntoBackCover(ABM_WND *a)
{
    ABM_VIEW *v = GetAbmView(a);
    if (!v) return;
    StopAbmLoader(a);
    a->nFocus = a->nPageAtom = GetPageTopFrame(a, a->nNum - 1);
    v->bBackCover = 1;
    v->bFrontCover = 0;
    v->nPageTurnRequest = 1;
}

void OpenClosedBook(ABM_WND *a)
{
    ABM_VIEW *v = GetAbmView(a);
    if (!v) return;
    v->bFrontCover = v->bBackCover = 0;
    v->nTurnState = 1;
    SetFramePositions(a);
}

void MoveAbmFocusTo(ABM_WND *a, int target, int bShift, int bCtrl)
{
    ABM_VIEW *v = GetAbmView(a);
    if (!v || !a->lpFrame) return;
    if (v->bBackCover && target > a->nFocus) return;
    bool closeBack = false, closeFront = false;
    if (target > a->nNum - 1) {
        target = a->nNum - 1;
        if (v->bBackCover) return;
        if (!v->bFrontCover) closeBack = true;
    }
    if (target < 0) {
        target = 0;
        if (v->bFrontCover) return;
        if (!v->bBackCover) closeFront = true;
    }
    bool select = (bShift || bCtrl) && !closeBack && !closeFront && !v->bFrontCover && !v->bBackCover;
    if (bShift || bCtrl) {
        // The anchor walks and the selection follows it; the focus stays where the range began,
        // as the list never holds the focused frame.
        if (select) ChangeAbmSelection(a->hWnd, a, target, bShift, bCtrl);
        v->nKeyAnchor = target;
    } else if (HasAbmMultiSelection(a)) {
        ClearAbmSelection(a);
    }
    if (select) {
        if (GetPageTopFrame(a, target) != a->nPageAtom) {
            int focus = a->nFocus;
            JumpToFrame(a, target);
            a->nFocus = focus;
        }
        RedrawAlbumWindow(a, nullptr);
        return;
    }
    if (closeBack) {
        CloseOntoBackCover(a);
        StopFrameSound(a);
    } else if (closeFront) {
        CloseOntoFrontCover(a);
        StopFrameSound(a);
    } else if (v->bFrontCover || v->bBackCover) {
        OpenClosedBook(a);
    } else {
        if (GetPageTopFrame(a, target) == a->nPageAtom) {
            int old = a->nFocus;
            a->nFocus = target;
            RedrawFrames(a, old);
        } else {
            JumpToFrame(a, target);
        }
        return;
    }
    RedrawAlbumWindow(a, nullptr);
}

void TurnToPrevSpread(ABM_WND *a)
{
    if (a->nPageAtom == 0) CloseOntoFrontCover(a), StopFrameSound(a);
    else JumpToFrame(a, GetPrevPageLastFrame(a));
    RedrawAlbumWindow(a, nullptr);
}

void TurnToNextSpread(ABM_WND *a)
{
    int next = GetNextPageTopFrame(a);
    if (next >= a->nNum) CloseOntoBackCover(a), StopFrameSound(a);
    else JumpToFrame(a, next);
    RedrawAlbumWindow(a, nullptr);
}
