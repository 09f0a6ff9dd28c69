// The album window's message table and its handlers.
#include "main/design/packed_cover.h"
#include "main/design/bookmark_tabs.h"
#include "main/design/bookmarks.h"
#include "main/albumwindow/album_window.h"
#include "main/albumwindow/album_wnd_class.h"
#include "main/albumwindow/album_page_background.h"
#include "main/menus/menu_sheet.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_nav.h"
#include "main/albumwindow/album_paint.h"
#include "main/albumwindow/album_buttons.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/albumwindow/album_pictures.h"
#include "main/albumwindow/album_edit.h"
#include "main/albumwindow/album_marks.h"
#include "main/albumwindow/album_drop.h"
#include "main/albumwindow/album_list.h"
#include "main/albumwindow/album_strays.h"
#include "main/albumwindow/album_loader_thread.h"
#include "main/albumwindow/album_media.h"
#include "main/albumwindow/album_menu_state.h"
#include "main/albumwindow/album_search_view.h"
#include "main/albumwindow/album_frame_drag.h"
#include "main/albumwindow/album_kaisou.h"
#include "main/albumwindow/album_text_fx.h"
#include "main/viewer/album_loader.h"
#include "main/menus/window_menus.h"
#include "main/menus/menu_items.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumcommands/abm_frame_commands.h"
#include "main/shelfwindow/shelf_paint.h"
#include "main/startup/shared_commands.h"
#include "main/photoinfo/photo_sheet.h"
#include "main/photoinfo/sankouzu_info_dialog.h"
#include "main/storage/abm_paths.h"
#include "main/albumcommands/frame_memo_edit.h"
#include "shared/caldrix/zedir.h"
#include <vfw.h>
#include "main/albumcommands/abm_dispatch.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/album_profile_ops.h"
#include "main/storage/frame_selection.h"
#include "main/storage/netprof_album_marks.h"
#include "main/entry/drag_drop.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/table_class.h"
#include "main/entry/balloon_help.h"
#include "main/shelfwindow/shelf_guards.h"
#include "main/viewer/image_windows.h"
#include "main/albumcommands/abm_commands.h"
#include "main/albumcommands/abm_bks_commands.h"
#include "main/startup/hidden_picture.h"
#include "main/startup/media_types.h"
#include "main/composer/pc_state.h"

namespace {

ABM_WND *Album(HWND hwnd)
{
    ABM_WND *a = nullptr;
    GetAbmWndFromHwnd(hwnd, &a);
    return a && a->lpView ? a : nullptr;
}

bool Shift() { return GetKeyState(VK_SHIFT) < 0; }
bool Ctrl() { return GetKeyState(VK_CONTROL) < 0; }

LRESULT AbmMsgCreate(HWND, UINT, WPARAM, LPARAM) { return 0; }

// The title band with the focus mark in its new state, drawn at once: the frames' redraw leaves
// it alone while a cover is shown or an insertion job runs.
static void RedrawFocusTitleBand(HWND hwnd, ABM_WND *a)
{
    if (!a->lpView || !a->lpFrame || a->nNum <= 0 || !IsWindowVisible(hwnd)) return;
    if (HDC dc = GetDC(hwnd)) {
        DrawTitleBand(dc, a);
        ReleaseDC(hwnd, dc);
    }
}

LRESULT AbmMsgSetfocus(HWND hwnd, UINT, WPARAM, LPARAM)
{
    ABM_WND *a = Album(hwnd);
    if (!a) return 0;
    if (HWND sheet = IsMenuSheetOpen() ? GetMenuSheetWindow() : nullptr) PostMessageW(sheet, WM_CLOSE, 0, 0);
    if (HWND dlg = GetSearchResultDialog()) SetWindowPos(dlg, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    RedrawFrames(a, -1);
    RedrawFocusTitleBand(hwnd, a);
    // The album becomes the bookshelf's current one.
    int index = g.lpAbm ? int(a - static_cast<ABM_WND *>(g.lpAbm)) : -1;
    if (index >= 0 && index < g.nAbm && g.bks.nFocusAbm != index) {
        g.bks.nFocusAbm = index;
        if (g.hwndMain && IsWindow(g.hwndMain)) RedrawBookshelf(-1, 1, nullptr);
    }
    a->lpView->dwActivationTick = GetTickCount();
    return 0;
}

LRESULT AbmMsgKillfocus(HWND hwnd, UINT, WPARAM, LPARAM)
{
    ABM_WND *a = Album(hwnd);
    if (!a) return 0;
    a->lpView->dwActivationTick = 0;
    // A window losing the focus as it is hidden or destroyed has nothing on screen to change;
    // its next showing paints it whole.
    if (IsWindowVisible(hwnd)) {
        RedrawFrames(a, -1);
        RedrawFocusTitleBand(hwnd, a);
    }
    return 0;
}

LRESULT AbmMsgWindowposchanging(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (!IsWindowEnabled(hwnd)) reinterpret_cast<WINDOWPOS *>(lp)->flags |= SWP_NOZORDER;
    return DefWindowProcW(hwnd, msg, wp, lp);
}

// The bookmark tabs and their scroll buttons go with the window; more or fewer tabs may fit.
void FollowWithBookmarkTabs(ABM_WND *a)
{
    ABM_VIEW *v = a->lpView;
    if (a->TagDisp == 1) return;
    v->nBookmarkFit = GetAbmBookmarkTabsThatFit(a);
    RECT w;
    GetWindowRect(a->hWnd, &w);
    const int dpi = g.nDpi > 0 ? g.nDpi : 96, bw = 100 * dpi / 96, bh = 20 * dpi / 96;
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    if (v->hBookmarkNext) {
        SetWindowPos(v->hBookmarkNext, nullptr, w.right, w.bottom - bh, bw, bh, flags);
        InvalidateRect(v->hBookmarkNext, nullptr, TRUE);
    }
    if (v->hBookmarkPrev) {
        SetWindowPos(v->hBookmarkPrev, nullptr, w.right, w.top, bw, bh, flags);
        InvalidateRect(v->hBookmarkPrev, nullptr, TRUE);
    }
    ScrollBookmarks(a, 0);
}

void FollowWindow(ABM_WND *a, HWND hwnd)
{
    RECT r;
    GetWindowRect(hwnd, &r);
    int w = a->rcWnd.right - a->rcWnd.left, h = a->rcWnd.bottom - a->rcWnd.top;
    a->rcWnd = RECT{r.left, r.top, r.left + w, r.top + h};
}

LRESULT AbmMsgMove(HWND hwnd, UINT, WPARAM, LPARAM)
{
    ABM_WND *a = Album(hwnd);
    if (!a || a->lpView->bPaintSuspended || IsIconic(hwnd)) return 0;
    FollowWithBookmarkTabs(a);
    MoveBookmarkWindows(a);
    FollowWindow(a, hwnd);
    return 0;
}

LRESULT AbmMsgSize(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    ABM_WND *a = Album(hwnd);
    if (!a) return 0;
    a->lpView->nBookmarkFit = GetAbmBookmarkTabsThatFit(a);
    FollowWithBookmarkTabs(a);
    if (a->lpView->bPaintSuspended || wp == SIZE_MINIMIZED) return 0;
    MoveBookmarkWindows(a);
    MoveAbmButtons(a);
    FollowWindow(a, hwnd);
    return 0;
}

LRESULT AbmMsgPaint(HWND hwnd, UINT, WPARAM, LPARAM)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    ABM_WND *a = Album(hwnd);
    if (a) DrawAlbumWindow(dc, a, ps.fErase ? nullptr : &ps.rcPaint);
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT AbmMsgEraseBkgnd(HWND, UINT, WPARAM, LPARAM) { return 1; }

LRESULT AbmMsgTimer(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    ABM_WND *a = Album(hwnd);
    if (!a) return 0;
    if (wp == ABM_TIMER_LOAD) {
        KillTimer(hwnd, ABM_TIMER_LOAD);
        a->lpView->uLoadTimer = 0;
        StartAbmLoader(a);
    } else if (wp == ABM_TIMER_MOVED_FRAMES) {
        KillTimer(hwnd, ABM_TIMER_MOVED_FRAMES);
        Sleep(20);
        if (RemoveMovedFrames(hwnd, a)) RedrawAlbumWindow(a, nullptr);
    } else if (wp == ABM_TIMER_THUMBS) {
        // The spread's own pictures come first: no frame off it is made while they load.
        if (a->lpView->lpLoaderJob && IsMyThreadRunning(&a->thread)) return 0;
        bool more;
        {
            AbmAnimationPause pause;
            more = MakeMissingFrameThumbs(a, &a->lpView->nThumbFillNext, 3);
        }
        if (!more) KillTimer(hwnd, ABM_TIMER_THUMBS);
    }
    return 0;
}

// Tab: the next open, not minimised window of the program: the album windows after this one,
// then the image windows, the bookshelf window and the album windows before this one.
void FocusNextProgramWindow(ABM_WND *self)
{
    ABM_WND *abm = static_cast<ABM_WND *>(g.lpAbm);
    int me = int(self - abm);
    for (int i = me + 1; i < g.nAbm; ++i)
        if (abm[i].hWnd && !IsIconic(abm[i].hWnd)) return (void)SetFocus(abm[i].hWnd);
    for (int i = 0; i < GetImgWndCount(); ++i)
        if (const IMG_WND *w = GetImgWnd(i))
            if (w->hWnd && IsWindow(w->hWnd) && !IsIconic(w->hWnd)) return (void)SetFocus(w->hWnd);
    if (g.hwndMain && IsWindow(g.hwndMain) && !IsIconic(g.hwndMain) && IsWindowEnabled(g.hwndMain))
        return (void)SetForegroundWindow(g.hwndMain);
    for (int i = 0; i < me; ++i)
        if (abm[i].hWnd && !IsIconic(abm[i].hWnd)) return (void)SetFocus(abm[i].hWnd);
}

bool PointerOverFrame(ABM_WND *a)
{
    POINT pt;
    GetCursorPos(&pt);
    ScreenToClient(a->hWnd, &pt);
    return HitTestFrame(a, pt, nullptr) >= 0;
}

// The Delete key over a frame of the open book: an empty focused frame goes at once; otherwise
// the frame under the pointer decides: its memo's text is deleted (command 20130 for the
// selection, 20060 for that frame), its picture after the question. True when the key is to be
// taken as a move to the key target (the question answered No).
bool DeleteByKey(ABM_WND *a)
{
    ABM_VIEW *v = a->lpView;
    HWND hwnd = a->hWnd;
    if (g.bViewer || a->nAbmKind != 0 || v->bFrontCover || v->bBackCover || !PointerOverFrame(a)) return false;
    bool multi = HasAbmMultiSelection(a) != 0;
    if (!multi && a->nFocus >= 0 && a->nFocus < a->nNum && !HasFrameImage(a, a->nFocus)) {
        RemoveFrame(hwnd, a, a->nFocus);
        RedrawAlbumWindow(a, nullptr);
        return false;
    }
    POINT pt;
    GetCursorPos(&pt);
    ScreenToClient(hwnd, &pt);
    int part = 0, k = HitTestFrame(a, pt, &part);
    if (k < 0) return false;
    if (part == 2) {
        if (!multi) a->nSelect = k;
        PostMessageW(hwnd, WM_COMMAND, multi ? 20130 : 20060, 0);
        return false;
    }
    if (!HasFrameImage(a, k)) return false;
    int answer = AskDeleteImages(hwnd, a);
    if (answer == IDYES) {
        DeleteImageCmdProc(hwnd, a);
        return false;
    }
    return answer == IDNO;
}

LRESULT AbmMsgKeydown(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    if (ShowEasterEggWindow()) return 0;
    ABM_WND *a = Album(hwnd);
    if (!a) return 0;
    // The maker's key chord writes the album's cover as a packed cover file.
    if (ExportPackedCoverFile(hwnd, a)) return 0;
    EndAbmTextFxStates(a);
    ABM_VIEW *v = a->lpView;
    int target;
    bool mod = Shift() || Ctrl();
    if (mod) {
        if (v->nKeyAnchor == -1) v->nKeyAnchor = a->nFocus;
        target = v->nKeyAnchor;
    } else {
        target = a->nFocus;
        v->nKeyAnchor = -1;
    }
    if (CreateAnimatedBookend(hwnd, a)) return 0;
    UINT key = UINT(wp);
    if (a->PgngOrdr == 1 && (key == VK_LEFT || key == VK_RIGHT)) key = key == VK_LEFT ? VK_RIGHT : VK_LEFT;
    switch (key) {
    case VK_TAB: FocusNextProgramWindow(a); return 0;
    case VK_ESCAPE:
        if (!IsDeletedImageAlbum(a)) CheckAbmDataLimit(hwnd, a);
        PostMessageW(hwnd, WM_CLOSE, 0, 0);
        return 0;
    case VK_F1: HelpCmdProc(hwnd, 20319, a); return 0;
    case VK_DELETE:
        if (!DeleteByKey(a)) return 0;
        break;
    case VK_RETURN:
        if (PointerOverFrame(a)) OpenFrameInViewer(hwnd, a, a->nFocus, 0, 0);
        return 0;
    case VK_SPACE: {
        // While a pop-up menu is open the key moves to the target as the moving keys do.
        if (GetCurrentPopupMenu()) break;
        POINT pt;
        GetCursorPos(&pt);
        ScreenToClient(hwnd, &pt);
        ShowAlbumMenuAt(a, pt);
        return 0;
    }
    case VK_PRIOR: {
        // The spread before the target's: the anchor's with Shift or Ctrl held.
        const int top = GetPageTopFrame(a, target);
        target = top <= 0 || v->bFrontCover ? -1 : GetPageTopFrame(a, top - 1);
        break;
    }
    case VK_HOME: target = -1; break;
    case VK_NEXT: target = GetNextPageTopFrame(a); break;
    case VK_END: target = a->nNum; break;
    case VK_LEFT:
    case VK_UP: target -= 1; break;
    case VK_RIGHT:
    case VK_DOWN: target += 1; break;
    case VK_INSERT:
        if (!g.bViewer && a->nAbmKind == 0 && !v->bFrontCover && !v->bBackCover && PointerOverFrame(a)) {
            a->nSelect = a->nFocus;
            POINT pt;
            GetCursorPos(&pt);
            ScreenToClient(hwnd, &pt);
            v->ptDrop = pt;
            PostMessageW(hwnd, WM_COMMAND, 20108, 0);
        }
        return 0;
    default: return 0;
    }
    MoveAbmFocusTo(a, target, Shift(), Ctrl());
    return 0;
}

void SetCursorRes(int cur, LPCWSTR fallback)
{
    SetCursor(ProgramCursor(cur, fallback));
}

LRESULT AbmMsgMousemove(HWND hwnd, UINT, WPARAM, LPARAM lp)
{
    ABM_WND *a = Album(hwnd);
    if (!a) return 0;
    // The pointer came from another album window: the frame it rests on is hovered afresh.
    static HWND s_hoverWindow = nullptr;
    if (s_hoverWindow != hwnd) {
        s_hoverWindow = hwnd;
        if (a->lpView) a->lpView->nLastHover = -1;
    }
    // The balloon help owns the pointer while it is up.
    if (HasBalloonHelp()) return 0;
    ABM_VIEW *v = a->lpView;
    POINT pt = {short(LOWORD(lp)), short(HIWORD(lp))};
    if (IsAbmTextFxPlacing(a) || GetSearchResultDialog()) return SetCursor(LoadCursorW(nullptr, IDC_ARROW)), 0;
    if (!v->dwActivationTick) {
        if (GetForegroundWindow() != hwnd) return SetCursor(LoadCursorW(nullptr, IDC_ARROW)), 0;
        v->dwActivationTick = GetTickCount();
    }
    if (int part = AbmTextFxPortion(a, pt))
        return SetCursorRes(part == TEXTFX_BODY ? CUR_HAND2 : CUR_HAND, part == TEXTFX_BODY ? IDC_SIZEALL : IDC_HAND), 0;
    switch (HitTestAbmWindowEdge(a, pt)) {
    case ABM_EDGE_TOP_LEFT: case ABM_EDGE_BOTTOM_RIGHT: SetCursor(LoadCursorW(nullptr, IDC_SIZENWSE)); return 0;
    case ABM_EDGE_TOP_RIGHT: case ABM_EDGE_BOTTOM_LEFT: SetCursor(LoadCursorW(nullptr, IDC_SIZENESW)); return 0;
    case ABM_EDGE_TOP: case ABM_EDGE_BOTTOM: SetCursor(LoadCursorW(nullptr, IDC_SIZENS)); return 0;
    case ABM_EDGE_LEFT: case ABM_EDGE_RIGHT: SetCursor(LoadCursorW(nullptr, IDC_SIZEWE)); return 0;
    }
    if (IsPointOnFocusMark(a, pt) || IsPointOnCoverMark(a, pt)) return SetCursorRes(CUR_HAND, IDC_HAND), 0;
    const bool rtl = a->PgngOrdr == 1;
    auto arrow = [] { SetCursor(LoadCursorW(nullptr, IDC_ARROW)); };
    auto sizing = [](int h) { SetCursor(LoadCursorW(nullptr, h == 1 || h == 4 ? IDC_SIZENWSE : IDC_SIZENESW)); };
    // The page corners close the book, the curls turn a page (the places the press acts on):
    // the hand points the way.
    auto corners = [&] {
        if (IsPointOnPrevCorner(a, pt)) return SetCursorRes(rtl ? CUR_HANDRR : CUR_HANDLL, IDC_HAND), true;
        if (IsPointOnNextCorner(a, pt)) return SetCursorRes(rtl ? CUR_HANDLL : CUR_HANDRR, IDC_HAND), true;
        return false;
    };
    auto curls = [&] {
        if (IsPointOnPrevCurl(a, pt)) return SetCursorRes(rtl ? CUR_HANDR : CUR_HANDL, IDC_HAND), true;
        if (IsPointOnNextCurl(a, pt)) return SetCursorRes(rtl ? CUR_HANDL : CUR_HANDR, IDC_HAND), true;
        return false;
    };
    if (v->bFrontCover || v->bBackCover) {
        if (!corners() && !curls()) SetCursorRes(CUR_HAND2, IDC_SIZEALL);
        return 0;
    }
    int part = 0, k = HitTestFrame(a, pt, &part);
    const bool picture = k >= 0 && HasFrameImage(a, k);
    if (Shift() || Ctrl()) {
        if (picture) SetCursorRes(CUR_HAND, IDC_HAND);
        else arrow();
    } else if (corners()) {
    } else if (HitTestPageSlider(a, pt)) {
        SetCursorRes(CUR_HAND, IDC_HAND);
    } else if (IsPointOutsidePageRows(a, pt)) {
        SetCursorRes(CUR_HAND2, IDC_SIZEALL);
    } else {
        int handleFrame = -1;
        bool done = !a->HideCurl && curls();
        if (!done) {
            if (int h = HitTestFrameHandle(a, pt, &handleFrame)) {
                if (h >= 1 && h <= 4) sizing(h);
                k = handleFrame;
                done = true;
            } else if (int hi = HitTestFrameImage(a, pt, &handleFrame)) {
                if (hi >= 1 && hi <= 4) sizing(hi);
                else if (hi == 10 || hi == 17) SetCursorRes(CUR_ARW_NE, IDC_SIZENESW);
                else if (hi == 11 || hi == 16) SetCursorRes(CUR_ARW_SW, IDC_SIZENESW);
                else if (hi == 12 || hi == 15) SetCursorRes(CUR_ARW_SE, IDC_SIZENWSE);
                else if (hi == 13 || hi == 14) SetCursorRes(CUR_ARW_NW, IDC_SIZENWSE);
                k = handleFrame;
                done = true;
            }
        }
        if (!done && a->HideCurl) done = curls();
        if (done) {
        } else if (k >= 0 && part == 2 && !g.bViewer && a->nAbmKind == 0) {
            arrow();
        } else if (k < 0) {
            arrow();
        } else if ((a->Opening && !GetFrameFlag(&a->lpFrame[k], FRMFLAG_OPENS)) || a->nAbmKind > 1) {
            // Only what plays or moves answers a click here.
            const int kind = a->lpFrame[k].nKind;
            if (kind == MEDIA_KIND_CONTROL || kind == MEDIA_KIND_URL || GetFrameFlag(&a->lpFrame[k], FRMFLAG_ANIMATED)) SetCursorRes(CUR_HAND, IDC_HAND);
            else arrow();
        } else if (picture) {
            SetCursorRes(CUR_HAND, IDC_HAND);
        } else if (a->nAbmKind != 0 || g.bViewer || a->FixThumb) {
            arrow();
        } else {
            SetCursorRes(CUR_HAND2, IDC_SIZEALL);
        }
    }
    // Hover focus. With Shift or Ctrl the focus follows the pointer to another frame as long as
    // no frames are selected (a key held while the pointer rests changes nothing).
    static POINT s_lastMove = {-1, -1};
    const bool moved = pt.x != s_lastMove.x || pt.y != s_lastMove.y;
    s_lastMove = pt;
    if (Shift() || Ctrl() || a->nSelFrame > 0) {
        v->bFocusIdle = 0;
        if ((Shift() || Ctrl()) && a->nSelFrame <= 0 && k >= 0 && k != a->nFocus && moved) {
            int old = a->nFocus;
            a->nFocus = k;
            v->nLastHover = k;
            RedrawFrames(a, old);
        }
    } else {
        v->bFocusIdle = k < 0;
        if (k != v->nLastHover) {
            int old = a->nFocus;
            if (k >= 0) a->nFocus = k;
            v->nLastHover = k;
            RedrawFrames(a, old);
        }
    }
    return 0;
}

// The second press of a double click whose first click opened a picture stays with the
// picture's window: the album neither takes the input nor the press.
LRESULT AbmMsgMouseactivate(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    const UINT press = HIWORD(lp);
    if ((press == WM_LBUTTONDOWN || press == WM_LBUTTONDBLCLK) && IsRestOfOpeningClick(hwnd)) return MA_NOACTIVATEANDEAT;
    return DefWindowProcW(hwnd, msg, wp, lp);
}

LRESULT AbmMsgLbuttondown(HWND hwnd, UINT, WPARAM, LPARAM lp)
{
    ABM_WND *a = Album(hwnd);
    if (!a) return 0;
    ABM_VIEW *v = a->lpView;
    POINT pt = {short(LOWORD(lp)), short(HIWORD(lp))};
    CloseBalloonHelp();
    CloseFloatWindows(1);
    if (IsAbmTextFxPlacing(a)) return ToggleTextFxGuide(a, hwnd), 0;
    if (IsAbmTextFxEditing(a)) {
        if (int part = AbmTextFxPortion(a, pt)) return TrackTextFxGuide(a, pt, part), 0;
        CommitTextFx(a);  // a press anywhere else puts the text on the page, then acts
    }
    if (HitTestAbmWindowEdge(a, pt)) return TrackAbmWindowZoom(a, pt), 0;
    if (ShowAbmSystemMenu(a, pt)) return 0;
    if (v->dwActivationTick && GetTickCount() - v->dwActivationTick < 100) return 0;
    if (IsPointOnCoverMark(a, pt)) return OpenCoverMarkSite(hwnd), 0;
    // The closed book opens where it is pressed; the page edges on the desk beside the top of the
    // pages close it, the curled page corners turn a page.
    if (v->bFrontCover) {
        if (IsPointOnNextCorner(a, pt)) CloseOntoBackCover(a);
        else if (IsPointOnNextCurl(a, pt)) OpenClosedBook(a);
        else TrackAbmWindowDrag(a, pt);
        RedrawAlbumWindow(a, nullptr);
        return 0;
    }
    if (v->bBackCover) {
        if (IsPointOnPrevCorner(a, pt)) CloseOntoFrontCover(a);
        else if (IsPointOnPrevCurl(a, pt)) OpenClosedBook(a);
        else TrackAbmWindowDrag(a, pt);
        RedrawAlbumWindow(a, nullptr);
        return 0;
    }
    if (IsPointOnPrevCorner(a, pt)) return CloseOntoFrontCover(a), RedrawAlbumWindow(a, nullptr), 0;
    if (IsPointOnNextCorner(a, pt)) return CloseOntoBackCover(a), RedrawAlbumWindow(a, nullptr), 0;
    auto handles = [&]() {
        int f = -1;
        if (int h = HitTestFrameHandle(a, pt, &f)) return TrackMemoSize(a, f, h, pt);
        if (int h = HitTestFrameImage(a, pt, &f)) return TrackFrameSizeRotate(a, f, h, pt);
        return 0;
    };
    if (a->HideCurl && handles()) return 0;
    auto curls = [&] {
        if (IsPointOnPrevCurl(a, pt)) return TurnToPrevSpread(a), true;
        if (IsPointOnNextCurl(a, pt)) return TurnToNextSpread(a), true;
        return false;
    };
    if (curls()) return 0;
    if (!a->HideCurl && handles()) return 0;
    int part = 0, k = HitTestFrame(a, pt, &part);
    if (k < 0) {
        if (!TrackPageSlider(a, pt) && !(IsPointOutsidePageRows(a, pt) && TrackAbmWindowDrag(a, pt)) &&
            HasAbmMultiSelection(a)) {
            ClearAbmSelection(a);
            RedrawFrames(a, -1);
        }
        return 0;
    }
    bool shift = Shift(), ctrl = Ctrl(), mod = shift || ctrl;
    bool memoClick = part == 2 && !mod;
    if (memoClick) {
        int old = a->nFocus;
        a->nFocus = k;
        if (HasAbmMultiSelection(a)) ClearAbmSelection(a);
        RedrawFrames(a, old);
    } else if (part == 1 && a->DspIco && a->nAbmKind == 0) {
        int f = -1, b = -1;
        if (TrackFrameButton(a, pt, &f, &b)) {
            if (f >= 0) a->nFocus = f;
            if (HasAbmMultiSelection(a)) ClearAbmSelection(a);
            RedrawFrames(a, -1);
            return 0;
        }
    }
    if (TrackPageSlider(a, pt)) return 0;
    int flags = memoClick ? ABMPRESS_MEMO : 0;
    if (!memoClick) {
        bool multi = HasAbmMultiSelection(a), selected = IsAbmFrameSelected(a, k) != 0;
        if (mod && ((k != a->nFocus && selected) || (k == a->nFocus && ctrl && multi))) flags |= ABMPRESS_RESELECT;
        if (k != a->nFocus) {
            if ((!multi || mod) && !selected) {
                if (mod) ChangeAbmSelection(hwnd, a, k, shift, ctrl);
            } else if (multi && !mod && !selected) {
                ClearAbmSelection(a);
                RedrawFrames(a, -1);
                flags |= ABMPRESS_CLEARED;
            }
            if (!HasAbmMultiSelection(a) && !(flags & ABMPRESS_CLEARED)) {
                int old = a->nFocus;
                a->nFocus = k;
                RedrawFrames(a, old);
            }
        }
    }
    TrackFrameClickOrDrag(a, k, pt, flags);
    return 0;
}

// What the memo rectangle of frame k holds, for editing: the frame's photo information when the
// album shows it there (a reference drawing's information file has its own dialog), else the memo.
void OpenFrameMemoArea(HWND hwnd, ABM_WND *a, int k)
{
    bool picture = HasFrameImage(a, k) != 0;
    if (!picture && (g.bViewer || IsDeletedImageAlbum(a))) return;
    if (!a->XmlView) {
        EditFrameMemo(hwnd, a, k);
    } else {
        wchar_t xml[MAX_PATH];
        bool drawing = picture && GetFrameXmlPath(a, k, xml) && GetFileAttributesW(xml) != INVALID_FILE_ATTRIBUTES &&
                       KXxmCheck(xml) == 2;
        if (drawing) EditSankouzuInfoCmdProc(hwnd, a, k);
        else EditFramePhotoInfo(hwnd, a, k);
    }
    if (ABM_WND *after = Album(hwnd)) RedrawFrames(after, -1);
}

LRESULT AbmMsgLbuttondblclk(HWND hwnd, UINT, WPARAM, LPARAM lp)
{
    ABM_WND *a = Album(hwnd);
    if (!a) return 0;
    POINT pt = {short(LOWORD(lp)), short(HIWORD(lp))};
    CloseFloatWindows(1);
    EndAbmTextFxStates(a);
    if (IsPointOnFocusMark(a, pt)) return PostMessageW(hwnd, WM_CLOSE, 0, 0), 0;
    int part = 0, k = -1;
    if (!a->lpView->bFrontCover && !a->lpView->bBackCover) k = HitTestFrame(a, pt, &part);
    if (k >= 0 && part == 2) return OpenFrameMemoArea(hwnd, a, k), 0;
    if (k >= 0 && part == 1) {
        if (HasFrameImage(a, k) && OpensOnDoubleClick(a, k)) OpenPressedFrame(a, k);
        return 0;
    }
    if (IsPointAbovePageArea(a, pt)) {
        int fit = GetAbmFitZoom();
        ABM_VIEW *v = a->lpView;
        if (a->nZoom != fit) {
            GetWindowRect(hwnd, &v->rcRestore);
            SetAbmZoom(a, fit);
        } else if (!IsRectEmpty(&v->rcRestore) && a->nPrevZoom != a->nZoom) {
            SetRectEmpty(&v->rcRestore);
            SetAbmZoom(a, a->nPrevZoom);
        }
    }
    return 0;
}

LRESULT AbmMsgRbuttondown(HWND hwnd, UINT, WPARAM, LPARAM lp)
{
    ABM_WND *a = Album(hwnd);
    if (!a) return 0;
    POINT pt = {short(LOWORD(lp)), short(HIWORD(lp))};
    CloseBalloonHelp();
    EndAbmTextFxStates(a);
    CloseFloatWindows(1);
    if (ShowAbmSystemMenu(a, pt)) return 0;
    if ((g.bViewer || a->nAbmKind != 0) && a->nSelFrame > 0) {
        ClearAbmSelection(a);
        RedrawFrames(a, -1);
    }
    ShowAlbumMenuAt(a, pt);
    return 0;
}

int g_bInWheel;

LRESULT AbmMsgMousewheel(HWND hwnd, UINT, WPARAM wp, LPARAM lp)
{
    // A balloon tall enough to scroll takes the wheel itself.
    if (IsBalloonHelpShown()) return PostMessageW(GetBalloonHelpWindow(), WM_MOUSEWHEEL, wp, lp), 0;
    ABM_WND *a = Album(hwnd);
    if (!a) return 0;
    CloseFloatWindows(1);
    if (g_bInWheel) return 0;
    g_bInWheel = 1;
    EndAbmTextFxStates(a);
    ABM_VIEW *v = a->lpView;
    v->nWheelAcc += short(HIWORD(wp));
    while (v->nWheelAcc >= 120) {
        v->nWheelAcc -= 120;
        SendMessageW(hwnd, WM_KEYDOWN, VK_PRIOR, 0);
    }
    while (v->nWheelAcc < -119) {
        v->nWheelAcc += 120;
        SendMessageW(hwnd, WM_KEYDOWN, VK_NEXT, 0);
    }
    g_bInWheel = 0;
    return 0;
}

// The window's horizontal scroll bar, when it has one: half a frame width a line, a frame width
// a page.
LRESULT AbmMsgHscroll(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    ABM_WND *a = Album(hwnd);
    if (!a || !a->lpFrame || a->nNum <= 0) return 0;
    StopAlbumThread(a);
    int w = GetFrameWidth(a, 0), lo = 0, hi = 0;
    GetScrollRange(hwnd, SB_HORZ, &lo, &hi);
    int pos = GetScrollPos(hwnd, SB_HORZ);
    switch (LOWORD(wp)) {
    case SB_LINELEFT: pos -= w / 2; break;
    case SB_LINERIGHT: pos += w / 2; break;
    case SB_PAGELEFT: pos -= w; break;
    case SB_PAGERIGHT: pos += w; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: pos = short(HIWORD(wp)); break;
    default: break;
    }
    pos = pos < 0 ? 0 : pos > hi ? hi : pos;
    SetScrollPos(hwnd, SB_HORZ, pos, TRUE);
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

// Items of the owner-drawn menus are the shared menu painter's; buttons are the caption buttons.
LRESULT AbmMsgDrawitem(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    auto *dis = reinterpret_cast<const DRAWITEMSTRUCT *>(lp);
    if (dis && dis->CtlType == ODT_MENU) return MenuMsgDrawitem(hwnd, msg, wp, lp);
    DrawAbmButton(hwnd, int(wp), dis);
    return TRUE;
}

LRESULT AbmMsgPictureLoaded(HWND hwnd, UINT, WPARAM, LPARAM lp)
{
    auto *p = reinterpret_cast<ABM_LOADED_PICTURE *>(lp);
    if (!p) return 0;
    ABM_WND *a = Album(hwnd);
    if (a) TakeLoadedPicture(a, p);
    FreeLoadedPicture(p);
    FreePtr(&p);
    return 0;
}

LRESULT AbmMsgCheckAltImage(HWND hwnd, UINT, WPARAM, LPARAM)
{
    if (ABM_WND *a = Album(hwnd)) {
        // The folder is read here, after the first paint, not with the profile. A folder with
        // nothing to give back or move out changes nothing shown: no second paint.
        CollectUnclaimedAlbumFiles(a);
        if (CheckAltImage(hwnd, a)) RedrawAlbumWindow(a, nullptr);
    }
    return 0;
}

// The user's close saves the album before the window goes: the image windows showing its
// pictures close first (their edits may change its frames), then the profile is written. When it
// cannot be written (the save said why) the window stays with its frames, unless the user
// chooses to close it without the save.
LRESULT AbmMsgClose(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    ABM_WND *a = Album(hwnd);
    ABM_VIEW *v = a ? a->lpView : nullptr;
    if (!v || v->bSwitchToList || v->bRecreating) return DefWindowProcW(hwnd, msg, wp, lp);
    const int index = GetAbmIndex(a);
    if (index >= 0) CloseImageWindowsOfAlbums(index, index);
    if (!IsWindow(hwnd) || a->hWnd != hwnd) return 0;
    if (SaveAlbumProfile(a, 0, GetPcState() ? 0 : 1, 1)) {
        v->nCloseSave = 1;
    } else {
        if (!ShowQuestion3(hwnd,
                           L"アルバムを保存できませんでした。\r\n"
                           L"保存しないで閉じると、このウィンドウでの変更は失われます。閉じますか？",
                           nullptr, 0))
            return 0;
        if (!IsWindow(hwnd) || a->hWnd != hwnd) return 0;
        v->nCloseSave = 2;
    }
    DestroyWindow(hwnd);
    return 0;
}

LRESULT AbmMsgDestroy(HWND hwnd, UINT, WPARAM, LPARAM)
{
    ABM_WND *a = Album(hwnd);
    if (!a) return 0;
    CloseFloatWindows(1);
    EndAbmTextFxStates(a);
    ABM_VIEW *v = a->lpView;
    DestroyAbmButtons(a);
    DestroyBookmarkWindows(a);
    DestroyBookmarkButtons(a);
    KillTimer(hwnd, ABM_TIMER_MOVED_FRAMES);
    KillTimer(hwnd, ABM_TIMER_THUMBS);
    StopAbmBgm(a);
    StopFrameSound(a);
    StopAbmMovies();
    // The animation thread runs on whatever happens below.
    AbmAnimationPause pause;
    StopAbmLoader(a);
    // An image window playing the album's animation forgets the album; it shows a plain
    // picture from now on.
    if (a->hwndMultiImg) {
        IMG_WND *rec = nullptr;
        if (FindImageWndRec(a->hwndMultiImg, &rec) && rec) {
            rec->bAbmMulti = 0;
            InvalidateRect(rec->hWnd, nullptr, FALSE);
        }
        a->hwndMultiImg = nullptr;
    }
    DropPostedPictures(hwnd);
    FreeAbmPageCache(a);  // with the cover frame's picture
    FreeFrameDragList(a);
    FreeAbmTextFx(a);
    FreePtr(&v->pFrontCoverDib);
    FreePtr(&v->pBackCoverDib);
    FreeAbmBackground(a);
    FreeAbmDragLayer(a);
    FreeAbmBackBuffer(v);
    bool toList = v->bSwitchToList, recreate = v->bRecreating;
    // The image windows showing its pictures close with the album; the album is saved (unless
    // its close settled that) and its frames leave memory with the window. Frames whose save
    // failed stay in memory: the album opens again with them and its next close saves them.
    if (!toList && !recreate) {
        const int index = GetAbmIndex(a);
        if (index >= 0) CloseImageWindowsOfAlbums(index, index);
        // The save shows its progress, except while the print composer holds the screen. It
        // always writes: a save without thumbnails would write nothing and drop the changes.
        const int saved = v->nCloseSave ? 1 : SaveAlbumProfile(a, 0, GetPcState() ? 0 : 1, 1);
        if (saved) FreeAlbumFrames(a);
    }
    // The frame selection goes with the window.
    {
        AbmAnimationPause selection;
        FreePtr(reinterpret_cast<void **>(&a->lpSelFrame));
        a->nSelFrame = 0;
    }
    a->hWnd = nullptr;
    a->lpView = nullptr;
    FreePtr(&v);
    a->nPageAtom = a->nFocus = 0;
    a->nSelect = -1;
    // The in-use mark goes back under the Box lock and with the sync client running; a failed
    // step has gone back to the bookshelf choice. The animation thread runs on whatever happens.
    if (g.bShared && !toList) {
        if (!BoxCheckOut(hwnd) || !SyncClientCheck(hwnd)) return 0;
        SetAbmInUse(a, 0);
        if (!BoxCheckIn(hwnd)) return 0;
    }
    if (g.hwndMain) InvalidateRect(g.hwndMain, nullptr, FALSE);
    if (toList) CreateAbmListWindow(g.hwndMain, a);
    return 0;
}

// Two slots at the end take the hierarchy tool's registered messages.
MSG_HANDLER kAbmMsgTable[] = {
    {WM_CREATE, AbmMsgCreate},
    {WM_SETFOCUS, AbmMsgSetfocus},
    {WM_KILLFOCUS, AbmMsgKillfocus},
    {WM_WINDOWPOSCHANGING, AbmMsgWindowposchanging},
    {WM_SIZE, AbmMsgSize},
    {WM_MOVE, AbmMsgMove},
    {WM_HSCROLL, AbmMsgHscroll},
    {WM_PAINT, AbmMsgPaint},
    {WM_ERASEBKGND, AbmMsgEraseBkgnd},
    {WM_KEYDOWN, AbmMsgKeydown},
    {WM_MOUSEMOVE, AbmMsgMousemove},
    {WM_LBUTTONDOWN, AbmMsgLbuttondown},
    {WM_MOUSEACTIVATE, AbmMsgMouseactivate},
    {WM_RBUTTONDOWN, AbmMsgRbuttondown},
    {WM_LBUTTONDBLCLK, AbmMsgLbuttondblclk},
    {WM_MOUSEWHEEL, AbmMsgMousewheel},
    {WM_TIMER, AbmMsgTimer},
    {WM_MEASUREITEM, MenuMsgMeasureitem},
    {WM_DRAWITEM, AbmMsgDrawitem},
    {WM_COMMAND, AbmMsgCommand},
    {WM_DROPFILES, AbmMsgDropfiles},
    {WM_ABM_ADD_FILE_ATOM, AbmMsgAddFileAtom},
    {WM_ABM_CHECK_ALT_IMAGE, AbmMsgCheckAltImage},
    {WM_ABM_PLAY_SOUND, AbmMsgPlaySound},
    {WM_ABM_OPEN_HTML, AbmMsgOpenHtml},
    {WM_ABM_MCI_STOPPED, AbmMsgMciStopped},
    {MCIWNDM_NOTIFYMODE, AbmMsgMciNotifyMode},
    {WM_ABM_PICTURE_LOADED, AbmMsgPictureLoaded},
    {WM_RENDER_ABM_DRAG, RenderAbmDragData},
    {WM_CLOSE, AbmMsgClose},
    {WM_DESTROY, AbmMsgDestroy},
    {0, nullptr},
    {0, nullptr},
    {0, nullptr},
};

} // namespace

int RegisterAlbumWindowClass()
{
    WNDCLASSEXW wc{};
    if (GetClassInfoExW(g.hInst, ALBUM_WINDOW_CLASS, &wc)) return 1;
    wc = WNDCLASSEXW{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_OWNDC | CS_DBLCLKS;
    wc.hInstance = g.hInst;
    wc.hIcon = LoadIconW(g.hInst, L"ALBUMB");
    wc.hbrBackground = (HBRUSH)GetStockObject(LTGRAY_BRUSH);
    wc.lpszClassName = ALBUM_WINDOW_CLASS;
    static size_t end = 0;
    if (!end)
        while (kAbmMsgTable[end].handler) ++end;
    UINT query = g.msgZedirQueryDropKaisou ? g.msgZedirQueryDropKaisou : RegisterWindowMessageW(L"TavrelonZedirQueryDropKaisou");
    UINT drop = g.msgZedirDoDropKaisou ? g.msgZedirDoDropKaisou : RegisterWindowMessageW(L"TavrelonZedirDoDropKaisou");
    kAbmMsgTable[end] = {query, AbmMsgQueryDropKaisou};
    kAbmMsgTable[end + 1] = {drop, AbmMsgDoDropKaisou};
    // While a command chosen on the command sheet is on its way, the mouse messages do not
    // reach the table.
    return RegisterTableClass(wc, TABLE_CLASS{kAbmMsgTable, MouseWhileSheetCommandPending, true, nullptr}) != 0;
}
