// The multi-page panel: a tool window at the image window's bottom-right corner, laid out on
// the "MPIMGCPL" strip (its face of 128 x 40 at (0, 64), button faces of 32 x 32 along the top:
// previous unusable, previous, next, next unusable; pressed faces 32 lower).
#include "main/viewer/multipage_panel.h"
#include "main/startup/globals.h"
#include "main/startup/table_class.h"
#include "main/startup/sound_effects.h"
#include "main/viewer/img_paint.h"
#include "main/viewer/img_wnd.h"
#include "main/viewer/magnifier.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include <cwchar>

namespace {

// Lets the user turn the pages of a multi-page picture from a small draggable window. The buttons
// send WM_COMMAND to the panel, MpCplMsgCommand works out the page, and ShowImgWndPage reads it
// and swaps the record's pictures. The handlers find their record by comparing the panel's handle
// with hMpCpl, so that field links the two and is cleared when the panel is destroyed. All panels
// share one drag state, since only one can hold the mouse capture.
const wchar_t kPanelClass[] = L"TAVRELON_V10_MPIMGCPL_WND";
constexpr int kPanelW = 128, kPanelH = 40, kFaceY = 64, kButton = 32;
constexpr int kPrev = 100, kNext = 101;

struct PANEL_DRAG {
    bool active;
    // Screen coordinates of the pointer at the press; rcStart is the panel's rectangle at that
    // moment.
    POINT start;
    RECT rcStart;
} s_drag;

// Null until CreateMpCplWindow has stored the new handle and again after the panel is destroyed,
// so the handlers have to test the result.
IMG_WND *RecOf(HWND panel)
{
    IMG_WND *rec = nullptr;
    return FindImgWndRecByMpCpl(panel, &rec) ? rec : nullptr;
}

HCURSOR Hand2() { return ProgramCursor(CUR_HAND2, IDC_HAND); }

LRESULT MpCplMsgPaint(HWND hwnd, UINT, WPARAM, LPARAM)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (g_img.hMpCplBitmap) MyBitBlt(dc, 0, 0, kPanelW, kPanelH, g_img.hMpCplBitmap, 0, kFaceY, 100, -1);
    if (IMG_WND *rec = RecOf(hwnd)) {
        wchar_t text[32];
        // Pages count from 0 inside and from 1 on the panel: nPage 0 of 12 reads "1/12".
        swprintf(text, 32, L"%d/%d", rec->nPage + 1, rec->nPageNum);
        LOGFONTW lf{};
        GetDefFont(&lf, 16);
        HFONT font = CreateFontIndirectW(&lf);
        HGDIOBJ old = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0, 0, 0));
        // Starts right of the two buttons, which end at x 72.
        RECT r{76, 4, 124, 36};
        DrawTextW(dc, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        SelectObject(dc, old);
        DeleteObject(font);
    }
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT MpCplMsgDrawitem(HWND hwnd, UINT, WPARAM, LPARAM lp)
{
    const auto *dis = reinterpret_cast<const DRAWITEMSTRUCT *>(lp);
    IMG_WND *rec = RecOf(hwnd);
    if (!rec || !g_img.hMpCplBitmap) return TRUE;
    int x = 0;
    // On the first of 12 pages the previous button takes x 0; on the last, nPage 11 is not below
    // 11, so the next button takes x 96.
    if (dis->CtlID == kPrev) x = rec->nPage == 0 ? 0 : 32;
    else x = rec->nPage < rec->nPageNum - 1 ? 64 : 96;
    const int y = (dis->itemState & ODS_SELECTED) ? 32 : 0;
    MyBitBlt(dis->hDC, 0, 0, kButton, kButton, g_img.hMpCplBitmap, x, y, 100, -1);
    return TRUE;
}

LRESULT MpCplMsgCommand(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    IMG_WND *rec = RecOf(hwnd);
    if (!rec) return 0;
    PlaySoundEffect(L"pushbtn.wav");
    const int id = LOWORD(wp);
    int page = rec->nPage;
    if (id == kPrev && page > 0) --page;
    else if (id == kNext && page < rec->nPageNum - 1) ++page;
    // At either end the page stays the same: the click sounds but nothing is read again.
    if (page == rec->nPage) return 0;
    // Kept aside because the record is looked up afresh after the page change, and that lookup
    // sets rec to null when it fails.
    HWND image = rec->hWnd;
    if (!ShowImgWndPage(rec, page)) return 0;
    if (FindImgWndRecByMpCpl(hwnd, &rec)) {
        // The button faces depend on nPage, so both are redrawn, not only the one pressed.
        InvalidateRect(rec->hMpPrev, nullptr, FALSE);
        InvalidateRect(rec->hMpNext, nullptr, FALSE);
    }
    InvalidateRect(hwnd, nullptr, FALSE);
    SetForegroundWindow(image);
    InvalidateRect(image, nullptr, FALSE);
    return 0;
}

LRESULT MpCplMsgLbuttondown(HWND hwnd, UINT, WPARAM, LPARAM)
{
    // Screen coordinates are needed because the panel moves under the pointer, and client
    // coordinates would shift with it.
    GetCursorPos(&s_drag.start);
    GetWindowRect(hwnd, &s_drag.rcStart);
    s_drag.active = true;
    SetCursor(Hand2());
    SetCapture(hwnd);
    return 0;
}

LRESULT MpCplMsgMousemove(HWND hwnd, UINT, WPARAM, LPARAM)
{
    SetCursor(Hand2());
    if (!s_drag.active || GetCapture() != hwnd) return 0;
    POINT now;
    GetCursorPos(&now);
    // Computed from the start of the drag each time, so no error adds up: a panel at 500 with the
    // pointer gone from 520 to 560 lands at 540.
    SetWindowPos(hwnd, nullptr, s_drag.rcStart.left + now.x - s_drag.start.x, s_drag.rcStart.top + now.y - s_drag.start.y,
                 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

LRESULT MpCplMsgLbuttonup(HWND hwnd, UINT, WPARAM, LPARAM)
{
    if (!s_drag.active) return 0;
    s_drag.active = false;
    if (GetCapture() == hwnd) ReleaseCapture();
    // The press can bring the panel to the front; the picture gets the foreground back.
    if (IMG_WND *rec = RecOf(hwnd)) SetForegroundWindow(rec->hWnd);
    return 0;
}

// Keys act on the picture.
LRESULT MpCplMsgKeydown(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (IMG_WND *rec = RecOf(hwnd)) PostMessageW(rec->hWnd, msg, wp, lp);
    return 0;
}

// The buttons show the hand; the cursor of the button class itself stays as it is for every
// other button of the program.
LRESULT MpCplMsgSetcursor(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    IMG_WND *rec = RecOf(hwnd);
    // For WM_SETCURSOR, wp is the window under the pointer, which may be a child; TRUE stops the
    // button from setting its own cursor.
    if (rec && (HWND(wp) == rec->hMpPrev || HWND(wp) == rec->hMpNext)) {
        SetCursor(ProgramCursor(CUR_HAND, IDC_HAND));
        return TRUE;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

LRESULT MpCplMsgDestroy(HWND hwnd, UINT, WPARAM, LPARAM)
{
    // The system also destroys this owned panel together with its image window, so the handles are
    // cleared here and not only in DestroyMpCplWindow.
    if (IMG_WND *rec = RecOf(hwnd)) rec->hMpCpl = rec->hMpPrev = rec->hMpNext = nullptr;
    return 0;
}

const MSG_HANDLER kPanelTable[] = {
    {WM_PAINT, MpCplMsgPaint},
    {WM_LBUTTONDOWN, MpCplMsgLbuttondown},
    {WM_MOUSEMOVE, MpCplMsgMousemove},
    {WM_LBUTTONUP, MpCplMsgLbuttonup},
    {WM_COMMAND, MpCplMsgCommand},
    {WM_DRAWITEM, MpCplMsgDrawitem},
    {WM_KEYDOWN, MpCplMsgKeydown},
    {WM_SETCURSOR, MpCplMsgSetcursor},
    {WM_DESTROY, MpCplMsgDestroy},
    {0, nullptr},
};

} // namespace

int FindImgWndRecByMpCpl(HWND hwnd, IMG_WND **ppRec)
{
    if (ppRec) *ppRec = nullptr;
    // Records without a panel hold a null hMpCpl, so a null handle would match the first of them.
    if (!hwnd) return 0;
    for (int i = 0; i < GetImgWndCount(); ++i)
        if (GetImgWnd(i)->hMpCpl == hwnd) {
            if (ppRec) *ppRec = GetImgWnd(i);
            return 1;
        }
    return 0;
}

int CreateMpCplWindow(IMG_WND *rec)
{
    if (!rec || !IsWindow(rec->hWnd)) return 0;
    // The null brush leaves the background unerased; MpCplMsgPaint covers the whole panel with the
    // strip's face.
    if (!RegisterTableClassOnce(kPanelClass, CS_SAVEBITS, nullptr, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)),
                                TABLE_CLASS{kPanelTable, nullptr, false, nullptr}))
        return 0;
    RECT wr;
    GetWindowRect(rec->hWnd, &wr);
    // The image window is the owner, which keeps the panel above it. WS_CLIPCHILDREN keeps the
    // face from being painted over the buttons. An image window whose right edge is at 900 puts
    // the panel at x 772.
    HWND panel = CreateWindowExW(WS_EX_TOOLWINDOW, kPanelClass, L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                 wr.right - kPanelW, wr.bottom - kPanelH, kPanelW, kPanelH, rec->hWnd, nullptr, g.hInst,
                                 nullptr);
    if (!panel) return 0;
    rec->hMpCpl = panel;
    rec->hMpPrev = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 4, 4, kButton, kButton, panel,
                                   reinterpret_cast<HMENU>(INT_PTR(kPrev)), g.hInst, nullptr);
    rec->hMpNext = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 40, 4, kButton, kButton, panel,
                                   reinterpret_cast<HMENU>(INT_PTR(kNext)), g.hInst, nullptr);
    return 1;
}

void DestroyMpCplWindow(IMG_WND *rec)
{
    if (rec && rec->hMpCpl) {
        // A local copy, because MpCplMsgDestroy clears rec->hMpCpl while DestroyWindow is still
        // running.
        HWND panel = rec->hMpCpl;
        DestroyWindow(panel);
        rec->hMpCpl = rec->hMpPrev = rec->hMpNext = nullptr;
    }
}

int ShowImgWndPage(IMG_WND *rec, int nPage)
{
    if (!rec || nPage < 0 || nPage >= rec->nPageNum) return 0;
    void *page = nullptr;
    {
        WaitCursor wait;
        page = DibFromMultipageImageFile(rec->szFile, nPage);
    }
    // The new page is read before the old one is freed, so a failure leaves the current page on
    // view.
    if (!page) return 0;
    {
        ImgWndPause pause;
        rec->nPage = nPage;
        FreePtr(&rec->pDib);
        // The reduced and the view pictures were made from the old page and must go with it.
        FreePtr(&rec->pScopeDib);
        FreePtr(&rec->pViewDib);
        rec->pDib = page;
        SetImageWindowIcon(rec->hWnd, page);
    }
    // Gives the magnifier the new page; until then it still holds its copy of the old one.
    RefreshScopeWindow(rec);
    return 1;
}
