// The modal pointer loops of the album window: the mouse capture held for one loop and the
// next mouse step taken from the queue.
#pragma once
#include <windows.h>

namespace abm_mouse {

// Mouse capture held for one loop, with the pointer optionally confined.
struct Capture {
    HWND hwnd;
    bool clipped = false;
    explicit Capture(HWND h) : hwnd(h) { SetCapture(h); }
    void Confine(const RECT &client)
    {
        POINT a = {client.left, client.top}, b = {client.right, client.bottom};
        ClientToScreen(hwnd, &a);
        ClientToScreen(hwnd, &b);
        RECT rc = {a.x, a.y, b.x, b.y};
        clipped = ClipCursor(&rc) != 0;
    }
    ~Capture()
    {
        if (clipped) ClipCursor(nullptr);
        if (GetCapture() == hwnd) ReleaseCapture();
    }
};

enum class Step { Move, Up, Lost, Idle };

// The next mouse step of a loop: a move (its point), the release, or the loss of the capture
// (another window took it, or the window is gone). With idleMs, Idle when no mouse step came
// for that long (the point is left as it was).
Step NextMouse(HWND hwnd, POINT *pt, int idleMs = -1);

} // namespace abm_mouse
