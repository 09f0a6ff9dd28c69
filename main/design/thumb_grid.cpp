// The shared parts of the design dialogs' thumbnail grids.
#include "main/design/thumb_grid.h"
#include "platform/Corvell/corvell.h"
#include "platform/scoped_handles.h"
#include <cstdio>

int GridScrollRequest(WPARAM wp, int pos, int cellCy, bool *pKnown)
{
    *pKnown = true;
    switch (LOWORD(wp)) {
    case SB_LINEUP: return pos - cellCy / 10;
    case SB_LINEDOWN: return pos + cellCy / 10;
    case SB_PAGEUP: return pos - cellCy;
    case SB_PAGEDOWN: return pos + cellCy;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: return short(HIWORD(wp));
    }
    *pKnown = false;
    return pos;
}

void ScrollGridTo(HWND list, int *pCur, int max, int pos)
{
    if (pos > max) pos = max;
    if (pos < 0) pos = 0;
    const int dy = *pCur - pos;
    *pCur = pos;
    SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, pos, 0};
    SetScrollInfo(list, SB_VERT, &si, TRUE);
    if (dy) ScrollWindowEx(list, 0, dy, nullptr, nullptr, nullptr, nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE);
    UpdateWindow(list);
}

void WheelGridPages(HWND list, int *pAcc, int *pBusy, WPARAM wp)
{
    if (*pBusy) return;
    *pBusy = 1;
    *pAcc += GET_WHEEL_DELTA_WPARAM(wp);
    while (*pAcc >= WHEEL_DELTA) {
        *pAcc -= WHEEL_DELTA;
        SendMessageW(list, WM_VSCROLL, SB_PAGEUP, 0);
    }
    while (*pAcc <= -WHEEL_DELTA) {
        *pAcc += WHEEL_DELTA;
        SendMessageW(list, WM_VSCROLL, SB_PAGEDOWN, 0);
    }
    *pBusy = 0;
}

void DrawGridCellNumber(HDC dc, int index, int cellCy)
{
    LOGFONTW lf;
    GetDefFont(&lf, -(cellCy / 10 > 0 ? cellCy / 10 : 10));
    ScopedFont font(CreateFontIndirectW(&lf));
    ScopedSelect sel(dc, font.get());
    wchar_t label[16];
    swprintf(label, 16, L" <%d>", index + 1);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    TextOutW(dc, 1, 1, label, int(wcslen(label)));
}

LRESULT GridListMsgPaint(HWND hwnd, UINT, WPARAM, LPARAM)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    FillRect(dc, &ps.rcPaint, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT GridWndProc(const MSG_HANDLER *table, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_NCCREATE)
        SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<const CREATESTRUCTW *>(lp)->lpCreateParams));
    LRESULT r = 0;
    if (WalkMsgTable(table, hwnd, msg, wp, lp, &r)) return r;
    return DefWindowProcW(hwnd, msg, wp, lp);
}

void RegisterGridClasses(const wchar_t *listClass, WNDPROC listProc, const wchar_t *cellClass, WNDPROC cellProc)
{
    WNDCLASSW wc{};
    wc.hInstance = g.hInst;
    wc.lpszClassName = listClass;
    if (!GetClassInfoW(g.hInst, wc.lpszClassName, &wc)) {
        wc.lpfnWndProc = listProc;
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        RegisterClassW(&wc);
    }
    WNDCLASSW cell{};
    cell.hInstance = g.hInst;
    cell.lpszClassName = cellClass;
    if (!GetClassInfoW(g.hInst, cell.lpszClassName, &cell)) {
        cell.lpfnWndProc = cellProc;
        cell.hCursor = ProgramCursor(CUR_HAND, IDC_HAND);
        RegisterClassW(&cell);
    }
}
