// The tree-view frame's status bar: one line about the selection, and the program's progress
// bar while the frame exists (the text reads black on the background, white on the bar).
#include "main/shelfwindow/tree_frame.h"
#include "main/shelfwindow/tree_geometry.h"
#include "main/shelfwindow/shelf_layout.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/albumcommands/frame_ops.h"
#include "main/startup/globals.h"
#include "main/startup/progress.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/box_profile.h"
#include "main/storage/box_profile_ranges.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/pictures.h"
#include "platform/scoped_handles.h"
#include <cwchar>

namespace {

// Composes a line about the selection and paints it over a progress bar in a child window at the
// bottom of the frame. TvUpdateStatusText writes the text into g_tvFrame and asks for a repaint,
// and TvShowStatusProgress stores the percentage. Both painting paths end in TvDrawStatusProgress,
// which draws from that shared state alone. Creating the bar signs it up for the program's
// progress, and destroying it signs it off again.
const wchar_t kStatusClass[] = L"TAVR_TREESTBAR_WND";

LRESULT TvStBarMsgPaint(HWND hwnd, UINT, WPARAM, LPARAM)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    TvDrawStatusProgress(dc);
    EndPaint(hwnd, &ps);
    return 0;
}

// Signs off from the progress first, so that no report is directed at a window on its way out. The
// handles are cleared as well, which makes later drawing calls return early and lets the bar be
// created anew.
LRESULT TvStBarMsgDestroy(HWND, UINT, WPARAM, LPARAM)
{
    SetProgressStatusBar(nullptr, nullptr);
    g_tvFrame.hwndStatus = nullptr;
    g_tvFrame.szStatus[0] = 0;
    g_tvFrame.nProgress = 0;
    if (g_tvFrame.hStatusFont) DeleteObject(g_tvFrame.hStatusFont);
    g_tvFrame.hStatusFont = nullptr;
    return 0;
}

const MSG_HANDLER kTvStBarMsgTable[] = {
    {WM_PAINT, TvStBarMsgPaint},
    {WM_DESTROY, TvStBarMsgDestroy},
    {0, nullptr},
};

// Draws one side of the bar off screen and copies it to the window, one pixel in from the border.
// Both sides write the whole text at the same place, clipped to their own rectangle, so a letter
// lying across the split changes colour in the middle.
void Part(HDC mem, HDC dc, int from, int to, int h, COLORREF fill, COLORREF text, int cx, int y)
{
    // At 100 percent the right side is empty and nothing is drawn for it.
    if (to <= from) return;
    RECT r = {from, 0, to, h};
    HBRUSH b = CreateSolidBrush(fill);
    FillRect(mem, &r, b);
    DeleteObject(b);
    if (g_tvFrame.szStatus[0]) {
        SetTextColor(mem, text);
        ExtTextOutW(mem, cx, y, ETO_CLIPPED, &r, g_tvFrame.szStatus, UINT(wcslen(g_tvFrame.szStatus)), nullptr);
    }
    BitBlt(dc, from + 1, 1, to - from, h, mem, from, 0, SRCCOPY);
}

} // namespace

BOOL CreateTvStatusBar()
{
    LOGFONTW lf = {};
    GetDefFont(&lf, 12);
    g_tvFrame.hStatusFont = CreateFontIndirectW(&lf);
    WNDCLASSEXW wc = {sizeof wc};
    // A window class outlives its windows, and registering it twice would fail, so it is
    // registered only when it is not found.
    if (!GetClassInfoExW(g.hInst, kStatusClass, &wc)) {
        wc = WNDCLASSEXW{sizeof wc};
        // The bar's split depends on the width, so a change of size repaints the whole window. No
        // background brush is set, as the drawing covers the full area itself.
        wc.style = CS_SAVEBITS | CS_HREDRAW | CS_VREDRAW;
        wc.hInstance = g.hInst;
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = kStatusClass;
        if (!RegisterTableClass(wc, kTvStBarMsgTable)) return FALSE;
    }
    RECT rc;
    GetClientRect(g_tvFrame.hwndFrame, &rc);
    g_tvFrame.hwndStatus = CreateWindowExW(0, kStatusClass, L"", WS_CHILD | WS_VISIBLE, 0,
                                           rc.bottom - TV_STATUS_HEIGHT, rc.right, TV_STATUS_HEIGHT,
                                           g_tvFrame.hwndFrame, nullptr, g.hInst, nullptr);
    // The program's progress shows in this bar while it is there.
    if (g_tvFrame.hwndStatus) SetProgressStatusBar(g_tvFrame.hwndStatus, TvShowStatusProgress);
    return g_tvFrame.hwndStatus != nullptr;
}

// Without bRedraw the value is only stored and shows at the next painting. With it the bar is
// drawn at once instead of being invalidated, so it moves even while a long operation handles no
// messages.
void TvShowStatusProgress(int nPercent, bool bRedraw)
{
    g_tvFrame.nProgress = nPercent;
    if (!bRedraw || !g_tvFrame.hwndStatus) return;
    ScopedGetDC dc(g_tvFrame.hwndStatus);
    if (dc) TvDrawStatusProgress(dc);
}

void TvDrawStatusProgress(HDC dc)
{
    HWND bar = g_tvFrame.hwndStatus;
    if (!bar) return;
    // The percentage may run past 100 for positions past the maximum; only the bar is clamped.
    int percent = g_tvFrame.nProgress < 0 ? 0 : g_tvFrame.nProgress > 100 ? 100 : g_tvFrame.nProgress;
    RECT rc;
    GetClientRect(bar, &rc);
    int w = rc.right, h = rc.bottom;
    // The inside leaves one pixel on each side for the border; a window too small for that gets
    // the border only.
    HBITMAP bm = w > 2 && h > 2 ? CreateCompatibleBitmap(dc, w - 2, h - 2) : nullptr;
    if (bm) {
        HDC mem = CreateCompatibleDC(dc);
        HGDIOBJ oldBm = SelectObject(mem, bm);
        HGDIOBJ oldFont = SelectObject(mem, g_tvFrame.hStatusFont ? HGDIOBJ(g_tvFrame.hStatusFont) : GetStockObject(SYSTEM_FONT));
        SetBkMode(mem, TRANSPARENT);
        SIZE eight = {0, 0};
        // One digit gives the left margin by its width and the vertical centring by its height.
        GetTextExtentPoint32W(mem, L"8", 1, &eight);
        // With a client area of 302 by 22, a digit 12 high and 40 percent, y is 4 and the split
        // lies at 120 of 300 pixels.
        int y = (h - eight.cy - 2) / 2, split = (w - 2) * percent / 100;
        Part(mem, dc, split, w - 2, h - 2, GetSysColor(COLOR_BTNFACE), RGB(0, 0, 0), eight.cx, y);
        if (percent) Part(mem, dc, 0, split, h - 2, GetSysColor(COLOR_HIGHLIGHT), RGB(255, 255, 255), eight.cx, y);
        // The font and the bitmap are taken out of the context before it is deleted; a bitmap
        // still selected could not be deleted.
        SelectObject(mem, oldFont);
        SelectObject(mem, oldBm);
        DeleteDC(mem);
        DeleteObject(bm);
    }
    HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HPEN light = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    // Dark lines on the left and top and light ones on the right and bottom make the bar look
    // sunken. LineTo leaves out its end point, so the top line runs to w, and the lower left
    // corner keeps the dark colour.
    HGDIOBJ old = SelectObject(dc, shadow);
    MoveToEx(dc, 0, h - 1, nullptr);
    LineTo(dc, 0, 0);
    LineTo(dc, w, 0);
    SelectObject(dc, light);
    MoveToEx(dc, w - 1, 1, nullptr);
    LineTo(dc, w - 1, h - 1);
    LineTo(dc, 0, h - 1);
    SelectObject(dc, old);
    DeleteObject(shadow);
    DeleteObject(light);
}

// The album comes before the BOX and the BOX before the bookshelf; with none of them the line
// stays empty.
void TvUpdateStatusText()
{
    wchar_t *out = g_tvFrame.szStatus;
    out[0] = 0;
    ABM_WND *a = g_tvFrame.nSelAbm >= 0 ? ShelfAlbum(g_tvFrame.nSelAbm) : nullptr;
    wchar_t path[MAX_PATH];
    GetBoxProfPath(path, MAX_PATH);
    if (a) {
        int f = g_tvFrame.nFocus;
        wchar_t file[MAX_PATH] = L"";
        if (a->lpFrame && f >= 0 && f < a->nNum && HasFrameImage(a, f)) {
            // A file gone from the folder leaves its information out.
            wchar_t size[64] = L"", info[261] = L"";
            if (GetFrameFilePath(a, f, file) && CheckFileExistence(file) == 1) {
                // The length goes in as megabytes: 1572864 bytes become 1.5.
                GetByteSizeString(double(GetFileLen(file)) / 1024.0 / 1024.0, size);
                CORVELL_IMAGE_PARAM p = {};
                GetImageParam(file, &p);
                // The number of colours is two to the power of the bit depth: 8 bits give 256, 24
                // give 16777216. From 63 bits on the shift would overflow the signed 64-bit value,
                // so 0 is printed. A depth below 1 leaves the colours out.
                if (p.nBitCount >= 1)
                    _snwprintf(info, 260, L"%ls, %d×%d pixels, %lld 色, %ls", GetFileName(file), p.nWidth, p.nHeight,
                               p.nBitCount >= 63 ? 0LL : 1LL << p.nBitCount, size);
                else
                    _snwprintf(info, 260, L"%ls, %d×%d pixels, %ls", GetFileName(file), p.nWidth, p.nHeight, size);
            }
            // A long file name can fill the buffer without a terminator, so one is set before the
            // text is used.
            info[260] = 0;
            _snwprintf(out, 511, L"<アルバム: %ls> <画像: %ls>", a->szName, info);
        } else {
            _snwprintf(out, 511, L"<アルバム: %ls>", a->szName);
        }
    } else if (g_tvFrame.nBox >= 1) {
        wchar_t name[BOX_NAME_CHARS] = L"";
        int first = 0, count = 0;
        GetBoxName(path, g_tvFrame.nBox, name);
        GetBoxAbmRange(path, g_tvFrame.nBox, &first, &count);
        _snwprintf(out, 511, L"<BOX: %ls> <アルバム: %d冊>", name, count);
    } else if (g_tvFrame.nBks >= 0) {
        _snwprintf(out, 511, L"<本棚: %ls>", g.bks.szName[0] ? g.bks.szName : LoadMyString(g.hInst, 2480));
    }
    out[511] = 0;
    // No erasing is asked for, since the next painting covers the whole bar.
    if (g_tvFrame.hwndStatus) InvalidateRect(g_tvFrame.hwndStatus, nullptr, FALSE);
}
