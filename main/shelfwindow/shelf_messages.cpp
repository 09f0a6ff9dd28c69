// Messages of the bookshelf window: focus, size, move, display change, paint, keys, wheel,
// scrolling, pointer moves, the right button and the double click, and the timers.
#include "main/albumcommands/abm_frame_commands.h"
#include "main/design/packed_cover.h"
#include "main/shelfwindow/shelf_messages.h"
#include "main/shelfwindow/shelf_buttons.h"
#include "main/shelfwindow/shelf_commands.h"
#include "main/shelfwindow/shelf_handover.h"
#include "main/shelfwindow/shelf_kaisou.h"
#include "main/shelfwindow/shelf_sti_event.h"
#include "main/shelfwindow/shelf_guards.h"
#include "main/shelfwindow/shelf_layout.h"
#include "main/shelfwindow/shelf_menu.h"
#include "main/shelfwindow/shelf_bks_services.h"
#include "main/shelfwindow/shelf_paint.h"
#include "main/shelfwindow/shelf_skin.h"
#include "main/shelfwindow/shelf_spine_drag.h"
#include "main/shelfwindow/shelf_state.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_search_view.h"
#include "main/design/album_skin.h"
#include "main/menus/menu_items.h"
#include "main/menus/menu_sheet.h"
#include "main/entry/bks_selection.h"
#include "main/startup/cloud_sync_guard.h"
#include "main/entry/command_file.h"
#include "main/entry/drag_drop.h"
#include "main/entry/balloon_help.h"
#include "main/startup/globals.h"
#include "main/viewer/img_wnd.h"
#include "main/startup/table_class.h"
#include "main/startup/message_boxes.h"
#include "main/startup/online_notice.h"
#include "main/startup/shared_commands.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/box_profile.h"
#include "main/storage/box_profile_ranges.h"
#include "main/storage/netprof_album_marks.h"
#include "shared/caldrix/records_util.h"
#include "shared/phase_clock.h"
#include <cwchar>

namespace {

POINT CursorInClient(HWND hwnd)
{
    POINT pt = {};
    GetCursorPos(&pt);
    ScreenToClient(hwnd, &pt);
    return pt;
}

bool CloudClient() { return g.bks.nSyncType == 1 || g.bks.nSyncType == 2 || g.bks.nSyncType == 4; }

void BoxPath(wchar_t *p) { GetBoxProfPath(p, MAX_PATH); }

void RepaintFrameBands()
{
    if (g_shelf.bBksCreating || !g.hwndMain) return;
    HDC dc = GetDC(g.hwndMain);
    if (dc) {
        DrawShelfFrame(dc, 0);
        ReleaseDC(g.hwndMain, dc);
    }
}

LRESULT BksMsgSetFocus(HWND, UINT, WPARAM, LPARAM)
{
    if (IsMenuSheetOpen())
        if (HWND sheet = GetMenuSheetWindow()) PostMessageW(sheet, WM_CLOSE, 0, 0);
    // An open search result keeps the focus: its dialog comes forward instead.
    if (HWND found = GetSearchResultDialog()) {
        if (IsWindow(found)) {
            SetForegroundWindow(found);
            return 0;
        }
    }
    g_shelf.dwBksFocusTick = GetTickCount();
    if (!g_shelf.dwBksFocusTick) g_shelf.dwBksFocusTick = 1;
    RepaintFrameBands();
    return 0;
}

LRESULT BksMsgKillFocus(HWND, UINT, WPARAM, LPARAM)
{
    g_shelf.dwBksFocusTick = 0;
    RepaintFrameBands();
    return 0;
}

LRESULT BksMsgWindowPosChanging(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (!IsWindowEnabled(hwnd)) reinterpret_cast<WINDOWPOS *>(lp)->flags |= SWP_NOZORDER;
    return DefWindowProcW(hwnd, msg, wp, lp);
}

void AfterResize(HWND hwnd)
{
    ClampShelfScrollPos(GetShelfScrollMax());
    AdjustBookshelfWindowSize();
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
    LayoutBksButtons();
}

LRESULT BksMsgSize(HWND hwnd, UINT, WPARAM wp, LPARAM lp)
{
    if (IsIconic(hwnd)) return 0;
    FreeBoxImages();
    if (wp == SIZE_RESTORED && g_shelf.bFirstSize) {
        GetWindowRect(hwnd, &g_shelf.rcBksWnd);
        ClampShelfScrollPos(GetShelfScrollMax());
        g_shelf.bFirstSize = 0;
    }
    int w = LOWORD(lp), h = HIWORD(lp);
    RECT &k = g_shelf.rcBksWnd;
    if (w == k.right - k.left && h == k.bottom - k.top) return 0;
    RECT r;
    GetWindowRect(hwnd, &r);
    if (h == k.bottom - k.top) {
        if (r.right - r.left >= Dpi96(BKS_MIN_WIDTH)) k = r;
    } else if (r.bottom - r.top >= Dpi96(BKS_MIN_HEIGHT)) {
        k = r;
        // The size message the window posts itself once it is built comes without a size: the
        // skin and the spines' pictures were made for this size, and stay.
        if (!BookshelfSkinFitsWindow(hwnd)) {
            FreeSpineCaches();
            if (!RefreshBookshelfSkin(hwnd)) return 0;
        }
    }
    AfterResize(hwnd);
    return 0;
}

LRESULT BksMsgMove(HWND hwnd, UINT, WPARAM, LPARAM)
{
    if (IsIconic(hwnd)) return 0;
    RECT r;
    GetWindowRect(hwnd, &r);
    RECT &k = g_shelf.rcBksWnd;
    if (r.right - r.left == k.right - k.left && r.bottom - r.top == k.bottom - k.top) {
        k = r;
        return 0;
    }
    bool heightChanged = r.bottom - r.top != k.bottom - k.top;
    k = r;
    if (heightChanged) {
        if (!RefreshBookshelfSkin(hwnd)) return 0;
        FreeSpineCaches();
    }
    // A move that also resized the window leaves nothing for WM_SIZE to do: the bar follows here.
    AfterResize(hwnd);
    return 0;
}

LRESULT BksMsgDisplayChange(HWND hwnd, UINT, WPARAM wp, LPARAM lp)
{
    if (IsPaletteMode()) {
        ShowErrorMessage(hwnd, 1723);
        PostMessageW(hwnd, WM_CLOSE, 0, 0);
        return 0;
    }
    int bpp = GetDisplayBpp(), cx = LOWORD(lp), cy = HIWORD(lp);
    (void)wp;
    if (bpp == g.nBpp && cx == g.nScreenCx && cy == g.nScreenCy) return 0;
    g.nBpp = bpp, g.nScreenCx = cx, g.nScreenCy = cy;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &g.rcWork, 0);
    HCURSOR old = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    FreeBookshelfDesign();
    BOOL ok = LoadBookshelfDesign();
    FreeAlbumDesign();
    if (ok) ok = LoadAlbumDesign();
    FreeImageWndResources();
    if (ok) ok = LoadImageWndResources();
    SetCursor(old);
    if (!ok) {
        ShowErrorMessage(hwnd, 1641);
        PostMessageW(hwnd, WM_CLOSE, 0, 0);
    }
    return 0;
}

LRESULT BksMsgPaint(HWND hwnd, UINT, WPARAM, LPARAM)
{
    if (!GetUpdateRect(hwnd, nullptr, FALSE)) return 0;
    PhaseClock paint("bookshelf paint: WM_PAINT, BeginPaint to EndPaint");
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    PaintBookshelf(dc, -1, 0, nullptr);
    EndPaint(hwnd, &ps);
    paint.Stop();
    // The first paint, and the next, which the window gets once its builder has returned (the
    // albums in, the opening's progress window gone).
    static int s_painted = 0;
    if (s_painted < 2 && ++s_painted == 1) {
        PhaseClockSince("bookshelf window: first paint done");
        PhaseClockWrite("start-up, ms from the process's creation");
    } else if (s_painted == 2) {
        ++s_painted;
        PhaseClockSince("bookshelf window: next paint done");
        PhaseClockWrite("bookshelf window's next paint, ms from the process's creation");
    }
    return 0;
}

LRESULT BksMsgKpToolFailed(HWND, UINT, WPARAM, LPARAM)
{
    TellKpToolNotStarted();
    return 0;
}

LRESULT BksMsgTimer(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    switch (wp) {
    case BKS_TIMER_START:
        KillTimer(hwnd, BKS_TIMER_START);
        g_shelf.nStartTimer = 0;
        SetForegroundWindow(hwnd);
        // Notices are fetched once the window is up, unless work handed over is waiting.
        if (!g.nFileList && !g_cmdFile.nPhotoList && !g.bViewer && g.set.offline) StartInformationCheck(hwnd);
        break;
    case BKS_TIMER_NOTICE:
        KillTimer(hwnd, BKS_TIMER_NOTICE);
        g_shelf.nNoticeTimer = 0;
        if (g_shelf.nNoticeBlink <= 20) {
            ++g_shelf.nNoticeBlink;
            g_shelf.nNoticeTimer = SetTimer(hwnd, BKS_TIMER_NOTICE, 1000, nullptr);
        }
        if (HWND b = g_shelf.hwndButton[10822 - BKS_FIRST_BUTTON]) InvalidateRect(b, nullptr, FALSE);
        break;
    case BKS_TIMER_CMDFILE:
        KillTimer(hwnd, BKS_TIMER_CMDFILE);
        g_shelf.nCmdFileTimer = 0;
        PostMessageW(hwnd, BKSM_RUN_COMMAND_FILE, 0, 0);
        break;
    case BKS_TIMER_FILELIST:
        KillTimer(hwnd, BKS_TIMER_FILELIST);
        g_shelf.nFileListTimer = 0;
        PostMessageW(hwnd, BKSM_OPEN_FILE_LIST, 0, 0);
        break;
    case BKS_TIMER_SLIDER:
        if (GetTickCount() - g_shelf.dwSliderTick > 3000) {
            KillTimer(hwnd, BKS_TIMER_SLIDER);
            g_shelf.dwSliderTick = 0;
            g_shelf.nSliderTimer = 0;
            g_shelf.nSliderSide = 0;
            if (HDC dc = GetDC(hwnd)) {
                if (g_shelf.nMargin >= SHELF_SLIDER_BAR)
                    DrawShelfFrame(dc, 1);
                else
                    PaintBookshelf(dc, -1, 0, nullptr);
                ReleaseDC(hwnd, dc);
            }
        }
        break;
    default: break;
    }
    return 0;
}

LRESULT BksMsgBookendStep(HWND hwnd, UINT, WPARAM, LPARAM)
{
    InterlockedExchange(&g_shelf.bBookendStepQueued, 0);
    // The shelf may have scrolled since the step was asked for.
    if (g_shelf.nBookend > 1 && g_shelf.bBookendVisible) {
        g_shelf.nBookendIndex = (g_shelf.nBookendIndex + 1) % g_shelf.nBookend;
        RECT rc;
        if (GetBookendRect(&rc)) {
            RECT c;
            GetClientRect(hwnd, &c);
            rc.right = c.right;
            RedrawBookshelf(-1, 0, nullptr);
        }
    }
    return 0;
}

void DropQueuedKeys(HWND hwnd)
{
    MSG m;
    while (PeekMessageW(&m, hwnd, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) {}
}

void SetFocusAlbum(int n)
{
    g.bks.nFocusAbm = n;
}

bool InClosedBox(int nAbm, BOX_POS *pos)
{
    wchar_t path[MAX_PATH];
    BoxPath(path);
    return FindBoxOfAlbum(path, nAbm, pos) && !IsBoxOpen(pos->nBox);
}

void KeyLeft(HWND hwnd)
{
    DropQueuedKeys(hwnd);
    int f = g.bks.nFocusAbm;
    if (IsAlbumSpineVisible(f) && f > 0) {
        BOX_POS pos = {};
        if (InClosedBox(f - 1, &pos)) {
            wchar_t path[MAX_PATH];
            BoxPath(path);
            int first = 0, count = 0;
            GetBoxAbmRange(path, pos.nBox, &first, &count);
            SetFocusAlbum(first);
        } else {
            SetFocusAlbum(f - 1);
        }
    }
    ShelfLayoutFreeze frozen;
    if (!IsAlbumSpineVisible(g.bks.nFocusAbm)) {
        while (!IsAlbumSpineVisible(g.bks.nFocusAbm) && g.bks.nScrollPos > 0) {
            g.bks.nScrollPos -= g_shelf.nSpineBase;
            if (g.bks.nScrollPos < 0) g.bks.nScrollPos = 0;
            RedrawBookshelf(-1, 0, nullptr);
        }
    } else if (g.bks.nFocusAbm == 0 && g.bks.nScrollPos != 0) {
        PostMessageW(hwnd, WM_HSCROLL, SB_PAGELEFT, 0);
    }
}

void KeyRight(HWND hwnd)
{
    DropQueuedKeys(hwnd);
    int f = g.bks.nFocusAbm;
    if (IsAlbumSpineVisible(f) && f < g.nAbm - 1) {
        BOX_POS pos = {};
        if (InClosedBox(f, &pos)) {
            wchar_t path[MAX_PATH];
            BoxPath(path);
            int first = 0, count = 0;
            GetBoxAbmRange(path, pos.nBox, &first, &count);
            if (first + count < g.nAbm) SetFocusAlbum(first + count);
        } else {
            SetFocusAlbum(f + 1);
        }
    }
    ShelfLayoutFreeze frozen;
    if (GetAlbumSpineOverflow(g.bks.nFocusAbm) == 2) {
        while (GetAlbumSpineOverflow(g.bks.nFocusAbm) == 2 && g.bks.nScrollPos < g_shelf.nScrollMax) {
            g.bks.nScrollPos += g_shelf.nSpineBase;
            if (g.bks.nScrollPos > g_shelf.nScrollMax) g.bks.nScrollPos = g_shelf.nScrollMax;
            RedrawBookshelf(-1, 0, nullptr);
        }
    } else if (g.bks.nFocusAbm == g.nAbm - 1) {
        PostMessageW(hwnd, WM_HSCROLL, SB_PAGERIGHT, 0);
    }
}

LRESULT BksMsgKeyDown(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    if (g.bSlideAutoPlay) return 0;
    ABM_WND *cur = ShelfAlbum(g.bks.nFocusAbm);
    // The maker's key chord writes the focused album's cover as a packed cover file.
    if (cur && ExportPackedCoverFile(hwnd, cur)) return 0;
    if (cur && cur->hWnd) {
        switch (wp) {
        case VK_TAB: case VK_ESCAPE: case VK_END: case VK_HOME: case VK_LEFT: case VK_UP: case VK_RIGHT:
        case VK_DOWN: case VK_INSERT: case VK_F1: break;
        default: return 0;
        }
    }
    // The second chord writes an animated bookend from the focused album's pictures.
    if (cur && CreateAnimatedBookend(hwnd, cur)) return 0;
    switch (wp) {
    case VK_TAB:
        for (int i = 0; i < g.nAbm; ++i) {
            HWND w = ShelfAlbum(i)->hWnd;
            if (w && !IsIconic(w)) {
                SetFocus(w);
                return 0;
            }
        }
        // No album window: the first image window that is not minimised.
        for (int i = 0; i < GetImgWndCount(); ++i)
            if (HWND w = GetImgWnd(i)->hWnd; w && !IsIconic(w)) {
                SetFocus(w);
                break;
            }
        return 0;
    case VK_RETURN: {
        if (!cur) return 0;
        BOX_POS pos = {};
        if (InClosedBox(g.bks.nFocusAbm, &pos)) {
            OpenBoxOnShelf(pos.nBox);
            ClampShelfScrollPos(GetShelfScrollMax());
            InvalidateRect(hwnd, nullptr, FALSE);
        } else {
            OpenShelfAlbum(hwnd, g.bks.nFocusAbm);
        }
        return 0;
    }
    case VK_ESCAPE:
        if (ShowQuestion(hwnd, 2039)) PostMessageW(hwnd, WM_CLOSE, 0, 0);
        return 0;
    case VK_END:
        if (g.nAbm) {
            SetFocusAlbum(g.nAbm - 1);
            g.bks.nScrollPos = g_shelf.nScrollMax;
        }
        break;
    case VK_HOME:
        if (g.nAbm) {
            SetFocusAlbum(0);
            g.bks.nScrollPos = 0;
        }
        break;
    case VK_LEFT:
    case VK_UP:
        if (g.nAbm) KeyLeft(hwnd);
        break;
    case VK_RIGHT:
    case VK_DOWN:
        if (g.nAbm) KeyRight(hwnd);
        break;
    case VK_SPACE:
        if (!GetCurrentPopupMenu()) ShowShelfMenuAt(hwnd, CursorInClient(hwnd));
        return 0;
    case VK_INSERT:
        if (!GuardSharedShelf(hwnd) || RefuseWhileLedgerPrints(hwnd)) return 0;
        if (g.bks.nPlanFlag == 4 || !g.bViewer) CreateShelfAlbumAt(hwnd, GetAlbumFromShelfPoint(CursorInClient(hwnd)));
        return 0;
    case VK_DELETE:
        if (g.bViewer || !g.nAbm) return 0;
        if (GuardSharedShelf(hwnd) && !RefuseWhileLedgerPrints(hwnd)) DeleteSelectedAlbums(hwnd, 0);
        return 0;
    case VK_F1:
        HelpCmdProc(hwnd, 20319, cur);
        return 0;
    default: return 0;
    }
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

LRESULT BksMsgMouseWheel(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // A balloon with more text than it shows scrolls with the wheel.
    if (IsBalloonHelpShown()) {
        PostMessageW(GetBalloonHelpWindow(), msg, wp, lp);
        return 0;
    }
    if (g_shelf.bWheelBusy) return 0;
    g_shelf.bWheelBusy = 1;
    short d = short(HIWORD(wp));
    g_shelf.nWheelAcc += d;
    g_shelf.nWheelLast = d;
    while (g_shelf.nWheelAcc >= 120) {
        g_shelf.nWheelAcc -= 120;
        SendMessageW(hwnd, WM_KEYDOWN, VK_UP, 0);
    }
    while (g_shelf.nWheelAcc <= -120) {
        g_shelf.nWheelAcc += 120;
        SendMessageW(hwnd, WM_KEYDOWN, VK_DOWN, 0);
    }
    g_shelf.bWheelBusy = 0;
    return 0;
}

LRESULT BksMsgHScroll(HWND, UINT, WPARAM wp, LPARAM lp)
{
    ShelfLayoutFreeze frozen;  // scrolling changes no spine
    int pos = g.bks.nScrollPos, f = g.bks.nFocusAbm, c = g_shelf.nSpineBase;
    int i = 0, sum = g_shelf.nMargin, d = 0;
    for (; i < g.nAbm; ++i) {
        d = GetAlbumSpineWidth(i);
        sum += d;
        if (sum - g_shelf.nMargin > pos && d) break;
    }
    int e = sum - g_shelf.nMargin - pos;
    bool multi = IsAlbumMultiSelected() != 0;
    switch (LOWORD(wp)) {
    case SB_LINELEFT:
    case SB_PAGELEFT: {
        int step;
        if (LOWORD(wp) == SB_PAGELEFT)
            step = c + int(lp) * c * 2 / 3;
        else if (i < g.nAbm && d - e > 0)
            step = d - e;
        else {
            step = 0;
            for (int k = i - 1; k >= 0; --k)
                if (int w = GetAlbumSpineWidth(k)) {
                    step = w;
                    break;
                }
        }
        g.bks.nScrollPos = step > pos ? 0 : pos - step;
        if (!multi && g.nAbm > 1 && g.bks.nFocusAbm != 0 && !IsAlbumSpineVisible(g.bks.nFocusAbm))
            while (g.bks.nFocusAbm > 0 && !(IsAlbumSpineVisible(g.bks.nFocusAbm) && GetAlbumSpineWidth(g.bks.nFocusAbm) >= 1))
                --g.bks.nFocusAbm;
        if (lp) return 0;
        break;
    }
    case SB_LINERIGHT:
    case SB_PAGERIGHT: {
        int step = LOWORD(wp) == SB_PAGERIGHT ? c + int(lp) * c * 2 / 3 : e;
        g.bks.nScrollPos = pos + step > g_shelf.nScrollMax ? g_shelf.nScrollMax : pos + step;
        if (!multi && g.nAbm > 1 && g.bks.nFocusAbm >= 0 && g.bks.nFocusAbm < g.nAbm - 1 &&
            !IsAlbumSpineVisible(g.bks.nFocusAbm))
            while (g.bks.nFocusAbm < g.nAbm - 1 &&
                   !(IsAlbumSpineVisible(g.bks.nFocusAbm) && GetAlbumSpineWidth(g.bks.nFocusAbm) >= 1))
                ++g.bks.nFocusAbm;
        if (lp) return 0;
        break;
    }
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        g.bks.nScrollPos = HIWORD(wp);
        if (!multi) {
            if (g.bks.nScrollPos < pos)
                while (g.nAbm > 1 && g.bks.nFocusAbm > 0 &&
                       !(IsAlbumSpineVisible(g.bks.nFocusAbm) && GetAlbumSpineWidth(g.bks.nFocusAbm) > 0))
                    --g.bks.nFocusAbm;
            else if (g.bks.nScrollPos > pos)
                while (g.bks.nFocusAbm < g.nAbm - 1 &&
                       !(IsAlbumSpineVisible(g.bks.nFocusAbm) && GetAlbumSpineWidth(g.bks.nFocusAbm) > 0))
                    ++g.bks.nFocusAbm;
        }
        break;
    default: return 0;
    }
    if (g.bks.nScrollPos != pos)
        RedrawBookshelf(-1, 0, nullptr);
    else if (g.bks.nFocusAbm != f)
        RedrawBookshelf(-1, 1, nullptr);
    return 0;
}

LRESULT BksMsgMouseMove(HWND, UINT, WPARAM wp, LPARAM lp)
{
    if (IsMenuSheetOpen()) return 0;
    POINT pt = {short(LOWORD(lp)), short(HIWORD(lp))};
    if (!g_shelf.dwBksFocusTick) {
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
        return 0;
    }
    if (HasBalloonHelp()) return 0;
    int code = HitTestBookshelf(pt);
    if (code != SHELF_AREA_INTERIOR) {
        LPCWSTR sys = nullptr;
        HCURSOR own = nullptr;
        switch (code) {
        case 1: case 2: case 16: own = ProgramCursor(CUR_HAND); break;
        case 3: case 4: sys = IDC_SIZEWE; break;
        case 6: sys = IDC_SIZENS; break;
        case 9: sys = IDC_SIZENESW; break;
        case 10: sys = IDC_SIZENWSE; break;
        case 14: case 15: return 0;
        default: own = ProgramCursor(CUR_HAND2); break;
        }
        SetCursor(sys ? LoadCursorW(nullptr, sys) : own ? own : LoadCursorW(nullptr, IDC_ARROW));
        return 0;
    }
    int a = GetAlbumFromShelfPoint(pt), box = 0;
    int inArea = HitTestBoxArea(pt, &box);
    if (a < 0) {
        if (inArea != g_shelf.bPrevInBoxArea) {
            g_shelf.nHoverBox = box;
            RedrawBookshelf(-1, 1, nullptr);
        }
        // A bookend that links a web page shows the hand.
        if (IsPointOnBookend(pt) && GetBookendLink(nullptr, nullptr)) {
            SetCursor(ProgramCursor(CUR_HAND, IDC_HAND));
            return 0;
        }
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    } else {
        ABM_WND *abm = ShelfAlbum(a);
        SetCursor(abm->hWnd || !ProgramCursor(CUR_HAND) ? LoadCursorW(nullptr, IDC_ARROW) : ProgramCursor(CUR_HAND));
        bool moved = pt.x != g_shelf.ptPrevMove.x || pt.y != g_shelf.ptPrevMove.y;
        if (!IsAlbumMultiSelected() && !(wp & (MK_SHIFT | MK_CONTROL)) &&
            ((a != g.bks.nFocusAbm && moved) || inArea != g_shelf.bPrevInBoxArea)) {
            g_shelf.nHoverBox = box;
            g.bks.nFocusAbm = a;
            RedrawBookshelf(-1, 1, nullptr);
        }
    }
    g_shelf.ptPrevMove = pt;
    g_shelf.bPrevInBoxArea = inArea;
    g_shelf.nPrevBox = box;
    return 0;
}

LRESULT BksMsgRButtonDown(HWND hwnd, UINT, WPARAM, LPARAM lp)
{
    if (IsMenuSheetOpen()) return 0;
    POINT pt = {short(LOWORD(lp)), short(HIWORD(lp))};
    int a = GetAlbumFromShelfPoint(pt);
    if (!IsAlbumMultiSelected()) HitTestBoxArea(pt, &g_shelf.nHoverBox);
    if (a >= 0) {
        if (ShelfAlbum(a)->hWnd) return 0;
        if (!IsAlbumMultiSelected()) {
            g.bks.nFocusAbm = a;
            RedrawBookshelf(-1, 1, nullptr);
        }
    }
    ShowShelfMenuAt(hwnd, pt);
    return 0;
}

LRESULT BksMsgLButtonDblClk(HWND hwnd, UINT, WPARAM wp, LPARAM lp)
{
    POINT pt = {short(LOWORD(lp)), short(HIWORD(lp))};
    int a = GetAlbumFromShelfPoint(pt), box = 0;
    // Outside a BOX's caption only an open album's window comes up: a single click is what
    // opens a closed album.
    if (!HitTestBoxArea(pt, &box)) {
        if (ABM_WND *abm = ShelfAlbum(a))
            if (abm->hWnd) {
                if (IsIconic(abm->hWnd)) ShowWindow(abm->hWnd, SW_RESTORE);
                SetFocus(abm->hWnd);
            }
        return 0;
    }
    wchar_t path[MAX_PATH];
    BoxPath(path);
    if (IsBoxOpen(box)) {
        int first = 0, count = 0;
        GetBoxAbmRange(path, box, &first, &count);
        for (int i = first; i < first + count; ++i)
            if (ABM_WND *abm = ShelfAlbum(i))
                if (abm->hWnd) {
                    ShowMessageBox(hwnd, LoadMyString(g.hInst, 16015), L"注意", MB_OK | MB_ICONWARNING);
                    return 0;
                }
        CloseBoxOnShelf(box);
        ClampShelfScrollPos(GetShelfScrollMax());
        int b2 = 0;
        if (HitTestBoxArea(pt, &b2)) {
            int f = 0, n = 0;
            GetBoxAbmRange(path, b2, &f, &n);
            g.bks.nFocusAbm = f;
            g_shelf.nHoverBox = b2;
        } else {
            int k = GetAlbumFromShelfPoint(pt);
            g.bks.nFocusAbm = k >= 0 ? k : g.nAbm - 1;
            g_shelf.nHoverBox = 0;
        }
    } else {
        OpenBoxOnShelf(box);
        GetShelfScrollMax();
        int b2 = 0;
        HitTestBoxArea(pt, &b2);
        g_shelf.nHoverBox = b2;
        int k = GetAlbumFromShelfPoint(pt);
        g.bks.nFocusAbm = k >= 0 ? k : g.nAbm - 1;
    }
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

// The button bar's faces, and the entries of the right-button menu.
LRESULT BksMsgDrawItem(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    const auto *dis = reinterpret_cast<const DRAWITEMSTRUCT *>(lp);
    if (dis && dis->CtlType == ODT_MENU) return MenuMsgDrawitem(hwnd, msg, wp, lp);
    if (dis && dis->CtlType == ODT_BUTTON) DrawBksButton(int(wp), dis);
    return 1;
}


const MSG_HANDLER s_bksHandlers[] = {
    {WM_CREATE, BksMsgCreate},
    {WM_SETFOCUS, BksMsgSetFocus},
    {WM_KILLFOCUS, BksMsgKillFocus},
    {WM_WINDOWPOSCHANGING, BksMsgWindowPosChanging},
    {WM_SIZE, BksMsgSize},
    {WM_MOVE, BksMsgMove},
    {WM_TIMER, BksMsgTimer},
    {WM_PAINT, BksMsgPaint},
    {WM_KEYDOWN, BksMsgKeyDown},
    {WM_MOUSEMOVE, BksMsgMouseMove},
    {WM_LBUTTONDOWN, BksMsgLButtonDown},
    {WM_RBUTTONDOWN, BksMsgRButtonDown},
    {WM_LBUTTONDBLCLK, BksMsgLButtonDblClk},
    {WM_MOUSEWHEEL, BksMsgMouseWheel},
    {WM_HSCROLL, BksMsgHScroll},
    {WM_MEASUREITEM, MenuMsgMeasureitem},
    {WM_DRAWITEM, BksMsgDrawItem},
    {WM_COMMAND, BksMsgCommand},
    {WM_DISPLAYCHANGE, BksMsgDisplayChange},
    {WM_DROPFILES, BksMsgDropFiles},
    {BKSM_STI_EVENT, BksMsgStiEvent},
    {BKSM_RESTORE_LAYOUTS, BksMsgRestoreLayouts},
    {BKSM_RUN_COMMAND_FILE, BksMsgRunCommandFile},
    {BKSM_COMMAND_FILE_ATOM, BksMsgCommandFileAtom},
    {BKSM_FILE_ATOM, BksMsgFileAtom},
    {BKSM_OPEN_FILE_LIST, BksMsgOpenFileList},
    {BKSM_COVER_EDITOR, BksMsgCoverEditor},
    {BKSM_BOOKEND_STEP, BksMsgBookendStep},
    {BKSM_HANDOVER_SWITCH, BksMsgHandOverSwitch},
    {BKSM_KPTOOL_FAILED, BksMsgKpToolFailed},
    {WM_RENDER_ABM_DRAG, RenderAbmDragData},
    {WM_CLOSE, BksMsgClose},
    {WM_DESTROY, BksMsgDestroy},
    {0, nullptr},
};

// The hierarchy tool's registered messages, which no static table can name.
bool BksKaisouFallback(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT *pResult)
{
    return HandleKaisouMessage(hwnd, msg, wp, lp, pResult) != 0;
}

} // namespace

BOOL RegisterBookshelfClass()
{
    WNDCLASSEXW existing = {sizeof existing};
    if (GetClassInfoExW(g.hInst, g.szClsItiran, &existing)) return TRUE;
    WNDCLASSEXW wc = {sizeof wc};
    wc.style = CS_DBLCLKS;
    wc.hInstance = g.hInst;
    wc.hIcon = LoadIconW(g.hInst, L"ALBUMA");
    wc.hbrBackground = HBRUSH(GetStockObject(LTGRAY_BRUSH));
    wc.lpszClassName = g.szClsItiran;
    // While a command chosen on the command sheet is on its way, the mouse messages do not
    // reach the table.
    return RegisterTableClass(wc, TABLE_CLASS{s_bksHandlers, MouseWhileSheetCommandPending, true, BksKaisouFallback}) != 0;
}

int OpenShelfAlbum(HWND hwnd, int nAbm)
{
    ABM_WND *a = ShelfAlbum(nAbm);
    if (!a) return 0;
    if (CloudClient()) {
        if (!CheckCloudSyncRunning()) return 0;
        if (!IsAbmAvailable(a)) {
            KZMessage(L"このアルバムは他のコンピュータで使用中のため開くことはできません。");
            return 0;
        }
        if (!CheckCloudSyncRunning()) return 0;
        SetAbmInUse(a, 1);
    }
    return OpenAlbumWindow(hwnd, a, 1);
}
