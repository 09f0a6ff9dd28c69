#include "main/startup/placeholder_window.h"
#include "main/startup/globals.h"
#include "main/startup/single_instance.h"

namespace {

LRESULT PlaceholderMsgPaint(HWND hwnd, UINT, WPARAM, LPARAM)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    wchar_t title[256];
    GetWindowTextW(hwnd, title, 256);
    RECT rc;
    GetClientRect(hwnd, &rc);
    HFONT old = (HFONT)SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    DrawTextW(dc, title, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, old);
    EndPaint(hwnd, &ps);
    return 0;
}

// A second start's request: the atoms are read by the bookshelf window; until then they go.
LRESULT PlaceholderMsgHandOver(HWND, UINT msg, WPARAM wp, LPARAM lp)
{
    if (wp) GlobalDeleteAtom(ATOM(wp));
    if (msg == WM_HANDOVER_STILLIMAGE && lp) GlobalDeleteAtom(ATOM(lp));
    return 0;
}

LRESULT PlaceholderMsgDestroy(HWND, UINT, WPARAM, LPARAM)
{
    if (!g.bChangingBks) PostQuitMessage(0);
    return 0;
}

const MSG_HANDLER s_placeholderHandlers[] = {
    {WM_PAINT, PlaceholderMsgPaint},
    {WM_HANDOVER_CMDFILE, PlaceholderMsgHandOver},
    {WM_HANDOVER_STILLIMAGE, PlaceholderMsgHandOver},
    {WM_HANDOVER_FILE, PlaceholderMsgHandOver},
    {WM_DESTROY, PlaceholderMsgDestroy},
    {0, nullptr},
};

} // namespace

HWND CreatePlaceholderWindow(HINSTANCE hInst, int)
{
    WNDCLASSEXW wc = {};
    wc.hInstance = hInst;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszClassName = g.szClsItiran;
    WNDCLASSEXW existing = {sizeof existing};
    if (!GetClassInfoExW(hInst, g.szClsItiran, &existing) && !RegisterTableClass(wc, s_placeholderHandlers))
        return nullptr;
    HWND hwnd = CreateWindowW(g.szClsItiran, g.szTitle, WS_OVERLAPPEDWINDOW, 40, 40, 800, 560, nullptr, nullptr,
                              hInst, nullptr);
    if (!hwnd) return nullptr;
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    return hwnd;
}
