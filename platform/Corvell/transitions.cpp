// Transitions: the new picture is composed once in a memory bitmap beside a copy of what the
// window showed before, and each step copies a growing share of it onto the window.
#include "platform/Corvell/transitions.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/scoped_handles.h"
#include <cstdlib>

namespace {

int g_transitionMs = 480;
constexpr int kSteps = 16;

// The rectangle's new content: the picture centred on the colour.
void Compose(HDC dc, int w, int h, const void *pDib, COLORREF crBack)
{
    DrawRect(dc, 0, 0, w, h, crBack);
    int pw = 0, ph = 0;
    if (pDib && GetDibSize(pDib, &pw, &ph)) DibBlt(dc, (w - pw) / 2, (h - ph) / 2, pw, ph, pDib, 0, 0);
}

// Lets the program's windows run between two steps; false when the window went meanwhile.
bool Breathe(HWND hwnd, DWORD until)
{
    for (;;) {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (m.message == WM_QUIT) {
                PostQuitMessage(int(m.wParam));
                return false;
            }
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
        if (!IsWindow(hwnd)) return false;
        const LONG left = LONG(until - GetTickCount());
        if (left <= 0) return true;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, DWORD(left), QS_ALLINPUT);
    }
}

enum Kind { WipeRight, WipeLeft, WipeDown, WipeUp, Blinds, BoxOut, Fade, kKinds };

// Step k of n of the transition: copies its share of the new picture onto the window.
void DrawStep(HDC win, const RECT &r, HDC next, HDC before, int kind, int k, int n)
{
    const int w = r.right - r.left, h = r.bottom - r.top;
    switch (kind) {
    case WipeRight: BitBlt(win, r.left, r.top, w * k / n, h, next, 0, 0, SRCCOPY); break;
    case WipeLeft: {
        const int x = w - w * k / n;
        BitBlt(win, r.left + x, r.top, w - x, h, next, x, 0, SRCCOPY);
        break;
    }
    case WipeDown: BitBlt(win, r.left, r.top, w, h * k / n, next, 0, 0, SRCCOPY); break;
    case WipeUp: {
        const int y = h - h * k / n;
        BitBlt(win, r.left, r.top + y, w, h - y, next, 0, y, SRCCOPY);
        break;
    }
    case Blinds: {
        constexpr int kBands = 10;
        const int band = (h + kBands - 1) / kBands, grown = band * k / n;
        for (int y = 0; y < h; y += band) BitBlt(win, r.left, r.top + y, w, grown, next, 0, y, SRCCOPY);
        break;
    }
    case BoxOut: {
        const int bw = w * k / n, bh = h * k / n, x = (w - bw) / 2, y = (h - bh) / 2;
        BitBlt(win, r.left + x, r.top + y, bw, bh, next, x, y, SRCCOPY);
        break;
    }
    default: {
        // The old picture and the new one blended, the new one a step stronger each time.
        OffScreenDC mix(win, w, h);
        if (!mix.ok()) {
            BitBlt(win, r.left, r.top, w, h, next, 0, 0, SRCCOPY);
            break;
        }
        BitBlt(mix, 0, 0, w, h, before, 0, 0, SRCCOPY);
        BLENDFUNCTION bf = {AC_SRC_OVER, 0, BYTE(255 * k / n), 0};
        GdiAlphaBlend(mix, 0, 0, w, h, next, 0, 0, w, h, bf);
        BitBlt(win, r.left, r.top, w, h, mix, 0, 0, SRCCOPY);
        break;
    }
    }
}

} // namespace

CORVELL_API BOOL TurnOver(HWND hWnd, const void *pDib, const RECT *prc, COLORREF crBack)
{
    if (!hWnd || !prc) return FALSE;
    HDC win = GetDC(hWnd);
    if (!win) return FALSE;
    const int w = prc->right - prc->left, h = prc->bottom - prc->top;
    BOOL ok = FALSE;
    if (w > 0 && h > 0) {
        OffScreenDC next(win, w, h);
        if (next.ok()) {
            Compose(next, w, h, pDib, crBack);
            ok = BitBlt(win, prc->left, prc->top, w, h, next, 0, 0, SRCCOPY);
        }
    }
    ReleaseDC(hWnd, win);
    return ok;
}

CORVELL_API int GetTransitionCount(void) { return kKinds; }

CORVELL_API void SetTransitionTime(int nMs) { g_transitionMs = nMs < 1 ? 1 : nMs; }

CORVELL_API BOOL RunTransition(HWND hWnd, int nKind, const void *pDib, const RECT *prc, COLORREF crBack)
{
    if (!hWnd || !prc || nKind < 0 || nKind >= kKinds) return FALSE;
    const int w = prc->right - prc->left, h = prc->bottom - prc->top;
    if (w <= 0 || h <= 0) return FALSE;
    HDC win = GetDC(hWnd);
    if (!win) return FALSE;
    BOOL ok = FALSE;
    {
        OffScreenDC next(win, w, h), before(win, w, h);
        if (next.ok() && before.ok()) {
            Compose(next, w, h, pDib, crBack);
            BitBlt(before, 0, 0, w, h, win, prc->left, prc->top, SRCCOPY);
            ok = TRUE;
            const DWORD start = GetTickCount();
            for (int k = 1; k <= kSteps; ++k) {
                DrawStep(win, *prc, next, before, nKind, k, kSteps);
                GdiFlush();
                if (k < kSteps && !Breathe(hWnd, start + DWORD(g_transitionMs) * DWORD(k) / kSteps)) {
                    ok = FALSE;
                    break;
                }
            }
            // The last step leaves the whole new picture, whatever the kind drew.
            if (ok) BitBlt(win, prc->left, prc->top, w, h, next, 0, 0, SRCCOPY);
        }
    }
    // The window may have gone while the steps let messages run.
    if (IsWindow(hWnd)) ReleaseDC(hWnd, win);
    return ok;
}

CORVELL_API BOOL CallTOfunctionAtRandom(HWND hWnd, const void *pDib, const RECT *prc, COLORREF crBack, int nReserved)
{
    (void)nReserved;
    return RunTransition(hWnd, rand() % kKinds, pDib, prc, crBack);
}
