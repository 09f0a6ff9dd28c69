// The hidden picture window for real: shown only while one of its key sets is held, drawn over
// the whole screen, deaf to every key but Escape, and gone on a click.
#include "main/startup/hidden_picture.h"
#include "main/startup/globals.h"
#include <gtest/gtest.h>

namespace {

HWND Window() { return FindWindowW(L"TAVR_HUMA_WND", nullptr); }

void Pump(DWORD ms)
{
    for (DWORD start = GetTickCount(); GetTickCount() - start < ms;) {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
        Sleep(10);
    }
}

// Holds exactly the given keys in this thread's keyboard state.
void Hold(std::initializer_list<BYTE> keys)
{
    BYTE state[256] = {};
    for (BYTE k : keys) state[k] = 0x80;
    SetKeyboardState(state);
}

// Some pixel of the screen is not black: the worker has been drawn.
bool SomethingDrawn()
{
    HDC dc = GetDC(nullptr);
    const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    bool drawn = false;
    for (int y = cy / 2 - 120; y < cy / 2 + 120 && !drawn; y += 3)
        for (int x = cx / 2 - 90; x < cx / 2 + 90 && !drawn; x += 3) drawn = (GetPixel(dc, x, y) & 0xFFFFFF) != 0;
    ReleaseDC(nullptr, dc);
    return drawn;
}

TEST(HiddenPicture, OnlyAHeldKeySetOpensItOnce)
{
    g.hInst = GetModuleHandleW(nullptr);
    const struct {
        std::initializer_list<BYTE> keys;
        int shown;
    } cases[] = {
        {{}, 0}, {{'H', 'U', 'M'}, 0}, {{'K', 'O', 'J'}, 0}, {{'H', 'U', 'M', 'I'}, 0},
        {{'H', 'U', 'M', 'A'}, 1}, {{'K', 'O', 'J', 'I'}, 1}, {{'K', 'O', 'J', 'I', VK_SHIFT}, 1},
    };
    for (const auto &c : cases) {
        Hold(c.keys);
        EXPECT_EQ(ShowEasterEggWindow(), c.shown) << c.keys.size();
        HWND w = Window();
        EXPECT_EQ(w != nullptr, c.shown == 1);
        if (!w) continue;
        EXPECT_EQ(ShowEasterEggWindow(), 0) << "one window at a time";
        RECT r;
        GetWindowRect(w, &r);
        EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXSCREEN));
        EXPECT_EQ(r.bottom - r.top, GetSystemMetrics(SM_CYSCREEN));
        EXPECT_TRUE(GetWindowLongW(w, GWL_EXSTYLE) & WS_EX_TOPMOST);
        SendMessageW(w, WM_LBUTTONDOWN, 0, 0);
        Pump(100);
        EXPECT_FALSE(IsWindow(w)) << "a click ends it";
    }
    // Without its pictures it does not open.
    g.hInst = GetModuleHandleW(L"kernel32.dll");
    Hold({'H', 'U', 'M', 'A'});
    EXPECT_EQ(ShowEasterEggWindow(), 0);
    EXPECT_FALSE(Window());
    g.hInst = GetModuleHandleW(nullptr);
    Hold({});
}

TEST(HiddenPicture, WandersUntilEscapeAndIgnoresOtherKeys)
{
    g.hInst = GetModuleHandleW(nullptr);
    Hold({'H', 'U', 'M', 'A'});
    ASSERT_EQ(ShowEasterEggWindow(), 1);
    Hold({});
    HWND w = Window();
    ASSERT_TRUE(w);
    Pump(400);
    EXPECT_TRUE(SomethingDrawn());
    for (WPARAM key : {WPARAM('A'), WPARAM(VK_RETURN), WPARAM(VK_SPACE), WPARAM(VK_F1)}) SendMessageW(w, WM_KEYDOWN, key, 0);
    Pump(100);
    EXPECT_TRUE(IsWindow(w)) << "other keys leave it open";
    SendMessageW(w, WM_KEYDOWN, VK_ESCAPE, 0);
    Pump(100);
    EXPECT_FALSE(IsWindow(w));

    // It opens again afterwards, and the right button ends it too.
    Hold({'K', 'O', 'J', 'I'});
    ASSERT_EQ(ShowEasterEggWindow(), 1);
    Hold({});
    w = Window();
    SendMessageW(w, WM_RBUTTONDOWN, 0, 0);
    Pump(100);
    EXPECT_FALSE(IsWindow(w));
}

} // namespace
