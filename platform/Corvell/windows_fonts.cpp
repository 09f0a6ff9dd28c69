// Window placement, the default font, program start and display facts.
#include "platform/Corvell/corvell.h"
#include <commctrl.h>
#include <imm.h>
#include <shlobj.h>

namespace {

// The window moved to (x, y) in screen coordinates, kept wholly on the work area.
void PlaceOnWorkArea(HWND hWnd, RECT area, int x, int y)
{
    RECT rc;
    GetWindowRect(hWnd, &rc);
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    x = std::max<int>(area.left, std::min<int>(x, area.right - w));
    y = std::max<int>(area.top, std::min<int>(y, area.bottom - h));
    if (GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) {
        POINT pt = {x, y};
        ScreenToClient(GetParent(hWnd), &pt);
        x = pt.x;
        y = pt.y;
    }
    SetWindowPos(hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The window to place over (given, else the owner or parent) when it is shown, and the work
// area of its monitor.
HWND PlacingBase(HWND hWnd, HWND over, RECT *area)
{
    if (!over) over = GetWindow(hWnd, GW_OWNER);
    if (!over) over = GetParent(hWnd);
    const bool shown = over && IsWindowVisible(over) && !IsIconic(over);
    HMONITOR mon = MonitorFromWindow(shown ? over : hWnd, MONITOR_DEFAULTTONEAREST);
    MONITORINFO mi = {sizeof mi};
    GetMonitorInfoW(mon, &mi);
    *area = mi.rcWork;
    return shown ? over : nullptr;
}

// The tab body's ground for a tab page: the colour messages of the page and of its texts and
// buttons. What the page's own procedure answers comes first (a sample drawn in its own
// colour keeps it).
LRESULT CALLBACK TabPageGround(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR)
{
    switch (msg) {
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
        if (auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrW(hWnd, DWLP_DLGPROC)))
            if (INT_PTR own = proc(hWnd, msg, wp, lp)) return own;
        HDC dc = reinterpret_cast<HDC>(wp);
        SetBkMode(dc, TRANSPARENT);
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    }
    case WM_NCDESTROY: RemoveWindowSubclass(hWnd, TabPageGround, id); break;
    }
    return DefSubclassProc(hWnd, msg, wp, lp);
}

} // namespace

CORVELL_API void TabBkgroundColor(HWND hPage)
{
    if (hPage && IsWindow(hPage)) SetWindowSubclass(hPage, TabPageGround, 1, 0);
}

CORVELL_API void CenterWindow(HWND hWnd)
{
    if (!IsWindow(hWnd)) return;
    RECT rc, area;
    GetWindowRect(hWnd, &rc);
    HWND over = PlacingBase(hWnd, nullptr, &area);
    RECT base = area;
    if (over) GetWindowRect(over, &base);
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    PlaceOnWorkArea(hWnd, area, base.left + (base.right - base.left - w) / 2, base.top + (base.bottom - base.top - h) / 2);
}

CORVELL_API void TopLeftWindow(HWND hWnd, HWND hOver)
{
    if (!IsWindow(hWnd)) return;
    RECT area;
    HWND over = PlacingBase(hWnd, hOver, &area);
    RECT base = area;
    if (over) GetWindowRect(over, &base);
    PlaceOnWorkArea(hWnd, area, base.left, base.top);
}

CORVELL_API BOOL GetDefFont(LOGFONTW *plf, int nHeight)
{
    if (!plf) return FALSE;
    LOGFONTW lf{};
    if (!GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf)) return FALSE;
    LOGFONTW out{};
    out.lfHeight = nHeight;
    out.lfWeight = FW_NORMAL;
    out.lfCharSet = lf.lfCharSet;
    out.lfOutPrecision = OUT_DEFAULT_PRECIS;
    out.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    out.lfQuality = DEFAULT_QUALITY;
    out.lfPitchAndFamily = lf.lfPitchAndFamily;
    wcsncpy(out.lfFaceName, lf.lfFaceName, LF_FACESIZE - 1);
    *plf = out;
    return TRUE;
}

// The frames' text font of a new album: the size of the program's own texts (9 points), so that
// a memo box of the default layouts holds a photo's information line by line, its labels whole.
CORVELL_API BOOL GetDefAbmTxtFont(LOGFONTW *plf) { return GetDefFont(plf, -12); }
CORVELL_API const wchar_t *GetDefAbmName() { return L"アルバム"; }

CORVELL_API BOOL GetDefAbmBkTitleFont(LOGFONTW *plf)
{
    if (!GetDefFont(plf, -20)) return FALSE;
    plf->lfWeight = FW_BOLD;
    return TRUE;
}

CORVELL_API HWND MyFindWindow(const wchar_t *pszClassName)
{
    return pszClassName && *pszClassName ? FindWindowW(pszClassName, nullptr) : nullptr;
}

CORVELL_API BOOL GetJustifyedRect(RECT *prc, int cx, int cy, int nMode)
{
    if (!prc) return FALSE;
    long long w = prc->right - prc->left, h = prc->bottom - prc->top;
    if (w <= 0 || h <= 0 || cx <= 0 || cy <= 0) {
        SetRect(prc, 0, 0, std::max(cx, 1), std::max(cy, 1));
        return FALSE;
    }
    long long fw, fh;
    if (!nMode && w <= cx && h <= cy) {
        fw = w;  // fits already and may not grow
        fh = h;
    } else if (w * cy > h * cx) {
        fw = cx;  // the width limits
        fh = (h * cx + w / 2) / w;
    } else {
        fh = cy;
        fw = (w * cy + h / 2) / h;
    }
    SetRect(prc, 0, 0, int(std::max(1LL, fw)), int(std::max(1LL, fh)));
    return TRUE;
}

CORVELL_API void DrawWaku(HDC hdc, int left, int top, int right, int bottom, int nWidth, COLORREF cr)
{
    if (!hdc || nWidth <= 0 || right <= left || bottom <= top) return;
    HBRUSH br = CreateSolidBrush(cr);
    int wx = std::min(nWidth, (right - left + 1) / 2), wy = std::min(nWidth, (bottom - top + 1) / 2);
    RECT edges[4] = {
        {left, top, right, top + wy},
        {left, bottom - wy, right, bottom},
        {left, top + wy, left + wx, bottom - wy},
        {right - wx, top + wy, right, bottom - wy},
    };
    for (const RECT &r : edges) FillRect(hdc, &r, br);
    DeleteObject(br);
}

CORVELL_API BOOL WinExecUC(const wchar_t *pszCmdLine, UINT uShow)
{
    if (!pszCmdLine || !*pszCmdLine) return FALSE;
    std::wstring cmd = pszCmdLine;  // CreateProcessW may write into its command line
    STARTUPINFOW si = {sizeof si};
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = WORD(uShow);
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return FALSE;
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return TRUE;
}

CORVELL_API BOOL IsPaletteMode(void)
{
    HDC dc = GetDC(nullptr);
    BOOL pal = dc && (GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE);
    if (dc) ReleaseDC(nullptr, dc);
    return pal;
}

CORVELL_API int GetDisplayBpp(void)
{
    HDC dc = GetDC(nullptr);
    if (!dc) return 0;
    int bpp = GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES);
    ReleaseDC(nullptr, dc);
    return bpp;
}

CORVELL_API BOOL GetSystemFolderPath(int nCsidl, wchar_t *pszOut)
{
    if (!pszOut) return FALSE;
    pszOut[0] = 0;
    return SUCCEEDED(SHGetFolderPathW(nullptr, nCsidl, nullptr, SHGFP_TYPE_CURRENT, pszOut));
}

CORVELL_API void EnableIME(HWND hWnd, BOOL bEnable)
{
    if (!hWnd) return;
    if (bEnable) ImmAssociateContextEx(hWnd, nullptr, IACE_DEFAULT);
    else ImmAssociateContext(hWnd, nullptr);
}

CORVELL_API BOOL GetBitmapSize(HBITMAP hbm, SIZE *pSize)
{
    BITMAP bm = {};
    if (!hbm || !pSize || !GetObjectW(hbm, sizeof bm, &bm)) return FALSE;
    pSize->cx = bm.bmWidth;
    pSize->cy = bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight;
    return TRUE;
}

CORVELL_API BOOL IsWin95(void) { return FALSE; }
