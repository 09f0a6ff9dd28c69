// The hidden picture window: while four particular letter keys are held, a key press in an
// album window covers the screen in black, where a small site worker waves his flag and
// wanders about until a click or Escape ends it.
#include "main/startup/hidden_picture.h"
#include "main/startup/globals.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/picture_ops.h"
#include <imm.h>
#include <cmath>
#include <cstdlib>

namespace {

constexpr wchar_t kClass[] = L"TAVR_HUMA_WND";
constexpr int kPictures = 5, kPicW = 128, kPicH = 186;
constexpr UINT_PTR kTimer = 1;
// Either set, all four held together.
constexpr BYTE kKeys[2][4] = {{'H', 'U', 'M', 'A'}, {'K', 'O', 'J', 'I'}};

struct EGG_STATE {
    HWND hwnd;
    void *pics[kPictures];
    int counter;
    POINT pos;
    HIMC imc;
    bool cursorHidden;
};
EGG_STATE s_egg;
// The walking directions carry over from one showing to the next.
int s_dx = 1, s_dy = 1;

UINT Interval(int counter) { return UINT((std::sin(counter / 10.0) + 1.0) * 50.0); }

void FreePictures()
{
    for (void *&p : s_egg.pics) FreePtr(&p);
}

bool KeysHeld()
{
    BYTE keys[256];
    if (!GetKeyboardState(keys)) return false;
    for (const auto &set : kKeys) {
        bool all = true;
        for (BYTE k : set) all = all && (keys[k] & 0x80);
        if (all) return true;
    }
    return false;
}

// One step of 1 to 3 pixels along the axis; at the edge the walk turns back.
void Walk(LONG &at, int &dir, int limit)
{
    at += dir * (1 + std::rand() % 3);
    if (at < 0 || at > limit) {
        at = at < 0 ? 0 : limit;
        dir = -dir;
    }
}

void Tick(HWND hwnd)
{
    KillTimer(hwnd, kTimer);
    Walk(s_egg.pos.x, s_dx, GetSystemMetrics(SM_CXSCREEN) - kPicW);
    Walk(s_egg.pos.y, s_dy, GetSystemMetrics(SM_CYSCREEN) - kPicH);
    static const int kOrder[8] = {0, 1, 2, 3, 4, 3, 2, 1};
    if (HDC dc = GetDC(hwnd)) {
        DibBlt(dc, s_egg.pos.x, s_egg.pos.y, kPicW, kPicH, s_egg.pics[kOrder[s_egg.counter % 8]], 0, 0);
        ReleaseDC(hwnd, dc);
    }
    ++s_egg.counter;
    if (!SetTimer(hwnd, kTimer, Interval(s_egg.counter), nullptr)) PostMessageW(hwnd, WM_CLOSE, 0, 0);
}

void Close(HWND hwnd)
{
    KillTimer(hwnd, kTimer);
    PostMessageW(hwnd, WM_CLOSE, 0, 0);
}

} // namespace

namespace {

LRESULT EggMsgCreate(HWND hwnd, UINT, WPARAM, LPARAM)
{
    s_egg.counter = 0;
    s_egg.pos = {(GetSystemMetrics(SM_CXSCREEN) - kPicW) / 2, (GetSystemMetrics(SM_CYSCREEN) - kPicH) / 2};
    if (!SetTimer(hwnd, kTimer, Interval(0), nullptr)) return -1;
    ShowCursor(FALSE);
    s_egg.cursorHidden = true;
    s_egg.imc = ImmAssociateContext(hwnd, nullptr);
    return 0;
}

LRESULT EggMsgPaint(HWND hwnd, UINT, WPARAM, LPARAM)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT EggMsgEraseBkgnd(HWND, UINT, WPARAM, LPARAM) { return 1; }

LRESULT EggMsgTimer(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    if (wp == kTimer) Tick(hwnd);
    return 0;
}

LRESULT EggMsgButtonDown(HWND hwnd, UINT, WPARAM, LPARAM)
{
    Close(hwnd);
    return 0;
}

LRESULT EggMsgKeyDown(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    if (wp == VK_ESCAPE) Close(hwnd);
    return 0;
}

LRESULT EggMsgDestroy(HWND hwnd, UINT, WPARAM, LPARAM)
{
    KillTimer(hwnd, kTimer);
    ImmAssociateContext(hwnd, s_egg.imc);
    FreePictures();
    s_egg.hwnd = nullptr;
    if (s_egg.cursorHidden) ShowCursor(TRUE);
    s_egg.cursorHidden = false;
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    return 0;
}

const MSG_HANDLER kEggMsgTable[] = {
    {WM_CREATE, EggMsgCreate},
    {WM_PAINT, EggMsgPaint},
    {WM_ERASEBKGND, EggMsgEraseBkgnd},
    {WM_TIMER, EggMsgTimer},
    {WM_LBUTTONDOWN, EggMsgButtonDown},
    {WM_RBUTTONDOWN, EggMsgButtonDown},
    {WM_KEYDOWN, EggMsgKeyDown},
    {WM_DESTROY, EggMsgDestroy},
    {0, nullptr},
};

} // namespace

int ShowEasterEggWindow()
{
    if (s_egg.hwnd || !KeysHeld()) return 0;
    for (int i = 0; i < kPictures; ++i) {
        wchar_t name[8];
        wsprintfW(name, L"HUMA%d", i);
        s_egg.pics[i] = GetDibFromRawDataRes(g.hInst, name);
        if (!s_egg.pics[i]) {
            FreePictures();
            return 0;
        }
    }
    WNDCLASSEXW wc = {};
    wc.hInstance = g.hInst;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
    wc.lpszClassName = kClass;
    WNDCLASSW known;
    if (!GetClassInfoW(g.hInst, kClass, &known)) RegisterTableClass(wc, kEggMsgTable);
    s_egg.hwnd = CreateWindowExW(WS_EX_TOPMOST, kClass, L"", WS_POPUP, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                                 GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, g.hInst, nullptr);
    if (!s_egg.hwnd) {
        FreePictures();
        return 0;
    }
    ShowWindow(s_egg.hwnd, SW_SHOW);
    UpdateWindow(s_egg.hwnd);
    return 1;
}
