// What the display really shows of a window, whatever the windows' own order says: marks drawn
// into the window's client area are looked for on the screen. A window that another one covers
// on the display (one stacked over it there) shows none of them.
#pragma once
#include <windows.h>
#include <vector>

namespace testing_util {

// The share (0 to 1) of nine small marks, spread over the window's client area (or the part of
// it within `within`, a rectangle of the screen: where another window might cover it), that
// the screen shows; the window is drawn again afterwards. `ms` gives the display the time to
// take the drawing (Wine hands it over a moment later).
inline double ShareShownOnScreen(HWND hwnd, const RECT *within = nullptr, int ms = 3000)
{
    RECT rc;
    if (!IsWindowVisible(hwnd) || !GetClientRect(hwnd, &rc)) return 0;
    if (within) {
        RECT part = *within;
        MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT *>(&part), 2);
        if (!IntersectRect(&rc, &rc, &part)) return 0;
    }
    if (rc.right - rc.left < 8 || rc.bottom - rc.top < 8) return 0;
    constexpr int kSide = 4;
    constexpr COLORREF kMark = RGB(251, 3, 249);
    std::vector<POINT> at;
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) at.push_back(POINT{rc.left + (rc.right - rc.left) * i / 4 - kSide / 2,
                               rc.top + (rc.bottom - rc.top) * j / 4 - kSide / 2});
    auto mark = [&] {
        HDC dc = GetDC(hwnd);
        HBRUSH brush = CreateSolidBrush(kMark);
        for (const POINT &p : at) {
            RECT r = {p.x, p.y, p.x + kSide, p.y + kSide};
            FillRect(dc, &r, brush);
        }
        DeleteObject(brush);
        GdiFlush();
        ReleaseDC(hwnd, dc);
    };
    auto seen = [&] {
        HDC screen = GetDC(nullptr);
        int n = 0;
        for (POINT p : at) {
            p.x += kSide / 2;
            p.y += kSide / 2;
            ClientToScreen(hwnd, &p);
            n += (GetPixel(screen, p.x, p.y) & 0xFFFFFF) == kMark;
        }
        ReleaseDC(nullptr, screen);
        return n;
    };
    int n = 0;
    for (DWORD start = GetTickCount(); n < int(at.size()) && GetTickCount() - start < DWORD(ms); Sleep(50)) {
        mark();
        Sleep(50);
        n = seen();
    }
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    return double(n) / double(at.size());
}

// Most of a window shown: a mark may fall under a part that draws itself over it at once (a
// caret, an animation); a covered window shows next to none.
constexpr double kMostShown = 0.7;

inline double WaitShownOnScreen(HWND hwnd, const RECT *within = nullptr) { return ShareShownOnScreen(hwnd, within); }

} // namespace testing_util
