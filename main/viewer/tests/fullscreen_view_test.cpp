// The full-screen photo view for real: its three modes, its stepping through the album with
// the keys, the mouse buttons and the wheel (also paged right to left), the close button, and
// one view at a time.
#include <gtest/gtest.h>
#include "show_fixture.h"
#include "main/viewer/fullscreen_view.h"
#include "main/viewer/viewer_services.h"
#include "main/storage/abm_paths.h"
#include "platform/Corvell/pictures.h"
#include <string>
#include <vector>

using namespace showtest;

namespace {

void Key(UINT vk)
{
    SendMessageW(GetZenImgWindow(), WM_KEYDOWN, vk, 0);
    abmwtest::Pump(30);
}

std::wstring FramePath(ABM_WND &a, int k)
{
    wchar_t p[MAX_PATH] = L"";
    GetFrameFilePath(&a, k, p);
    return p;
}

SIZE PictureSize()
{
    int w = 0, h = 0;
    GetDibSize(GetZenImgPicture(), &w, &h);
    return SIZE{w, h};
}

void CloseView()
{
    if (HWND v = GetZenImgWindow()) SendMessageW(v, WM_KEYDOWN, VK_ESCAPE, 0);
    abmwtest::Pump(50);
}

} // namespace

TEST(FullScreenView, ItsModesFitTheScreenOrTileIt)
{
    ShowShelf shelf(2);
    const int W = GetSystemMetrics(SM_CXSCREEN), H = GetSystemMetrics(SM_CYSCREEN);
    struct Case {
        int mode;
        SIZE picture;  // what the view keeps
    } cases[] = {
        {ZEN_MODE_SHADOW, {W, H}},  // the picture in 3/4 of the screen laid over the tiles
        {ZEN_MODE_FIT, {W, W * 240 / 320}},
        {ZEN_MODE_TILE, {W, H}},    // copies over the whole screen
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_EQ(CreateZenImgWindow(nullptr, FramePath(shelf[0], 0).c_str(), nullptr, 0, c.mode), 1);
        HWND v = GetZenImgWindow();
        ASSERT_TRUE(v && IsWindowVisible(v));
        EXPECT_TRUE(IsFullScreenWindow(v));
        EXPECT_TRUE(GetWindowLongW(v, GWL_EXSTYLE) & WS_EX_TOPMOST);
        const SIZE s = PictureSize();
        if (c.mode == ZEN_MODE_FIT) {
            EXPECT_TRUE(s.cx == W || s.cy == H) << s.cx << "x" << s.cy;
        } else {
            EXPECT_EQ(s.cx, c.picture.cx);
            EXPECT_EQ(s.cy, c.picture.cy);
        }
        // A second view is not opened.
        EXPECT_EQ(CreateZenImgWindow(nullptr, FramePath(shelf[0], 1).c_str(), nullptr, 0, c.mode), 1);
        EXPECT_EQ(GetZenImgWindow(), v);
        // Without an album any key closes it.
        SendMessageW(v, WM_KEYDOWN, 'A', 0);
        abmwtest::Pump(50);
        EXPECT_FALSE(IsWindow(v));
    }
    EXPECT_FALSE(IsFullScreenWindow(GetDesktopWindow()));
}

TEST(FullScreenView, TheKeysAndMouseStepThroughTheFramesThatHavePicturesRoundTheAlbum)
{
    ShowShelf shelf(5);
    ABM_WND &a = shelf[0];
    // Frame 1 holds no picture, frame 3's file has gone.
    a.lpFrame[1].szFile[0] = 0;
    DeleteFileW(FramePath(a, 3).c_str());
    struct Case {
        int order;  // 0 pages left to right, 1 right to left
        std::vector<UINT> keys;
        std::vector<int> frames;
    } cases[] = {
        {0, {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_LEFT, VK_DOWN, VK_UP, VK_UP}, {2, 4, 0, 4, 0, 4, 2}},
        {1, {VK_LEFT, VK_LEFT, VK_RIGHT}, {2, 4, 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.order);
        a.PgngOrdr = c.order;
        ASSERT_EQ(CreateZenImgWindow(nullptr, FramePath(a, 0).c_str(), &a, 0, ZEN_MODE_FIT), 1);
        std::vector<int> seen;
        for (UINT k : c.keys) {
            Key(k);
            seen.push_back(GetZenImgFrame());
        }
        EXPECT_EQ(seen, c.frames);
        CloseView();
        EXPECT_EQ(GetZenImgWindow(), nullptr);
    }
    // The right button steps forward, the left one back; the wheel down forward.
    a.PgngOrdr = 0;
    ASSERT_EQ(CreateZenImgWindow(nullptr, FramePath(a, 0).c_str(), &a, 0, ZEN_MODE_FIT), 1);
    HWND v = GetZenImgWindow();
    SendMessageW(v, WM_RBUTTONDOWN, 0, MAKELPARAM(100, 300));
    abmwtest::Pump(50);
    EXPECT_EQ(GetZenImgFrame(), 2);
    SendMessageW(v, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-WHEEL_DELTA)), 0);
    EXPECT_EQ(GetZenImgFrame(), 4);
    SendMessageW(v, WM_LBUTTONDOWN, 0, MAKELPARAM(100, 300));
    abmwtest::Pump(50);
    EXPECT_EQ(GetZenImgFrame(), 2);
    // A click on the close button closes the view, though it also steps.
    const int W = GetSystemMetrics(SM_CXSCREEN);
    SendMessageW(v, WM_LBUTTONDOWN, 0, MAKELPARAM(W - 30, 30));
    abmwtest::Pump(50);
    EXPECT_FALSE(IsWindow(v));
}

TEST(FullScreenView, TheFrameIsTurnedAndAFrameThatFailsToLoadClosesTheView)
{
    ShowShelf shelf(3);
    ABM_WND &a = shelf[0];
    a.lpFrame[2].nRotation = 270;
    ASSERT_EQ(CreateZenImgWindow(nullptr, FramePath(a, 2).c_str(), &a, 2, ZEN_MODE_FIT), 1);
    // The 320 x 240 picture turned upright (240 x 320), fitted to the screen's height.
    const SIZE s = PictureSize();
    EXPECT_EQ(s.cy, GetSystemMetrics(SM_CYSCREEN));
    EXPECT_EQ(s.cx, s.cy * 240 / 320);
    CloseView();
    // A frame whose file cannot be read as a picture.
    const std::wstring bad = FramePath(a, 1);
    HANDLE h = CreateFileW(bad.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD n;
    WriteFile(h, "BM broken", 9, &n, nullptr);
    CloseHandle(h);
    ASSERT_EQ(CreateZenImgWindow(nullptr, FramePath(a, 0).c_str(), &a, 0, ZEN_MODE_FIT), 1);
    HWND v = GetZenImgWindow();
    Key(VK_RIGHT);
    abmwtest::Pump(50);
    EXPECT_FALSE(IsWindow(v));
    // The view refuses a file that is no picture.
    EXPECT_EQ(CreateZenImgWindow(nullptr, bad.c_str(), &a, 1, ZEN_MODE_FIT), 0);
    EXPECT_EQ(GetZenImgWindow(), nullptr);
}

TEST(FullScreenViewRules, TheCloseButtonAndTheStepDirections)
{
    const SIZE b = {32, 32};
    EXPECT_TRUE(HitTestZenCloseButton(1280 - 52, 20, 1280, b));
    EXPECT_TRUE(HitTestZenCloseButton(1260, 52, 1280, b));
    EXPECT_FALSE(HitTestZenCloseButton(1261, 30, 1280, b));
    EXPECT_FALSE(HitTestZenCloseButton(1240, 19, 1280, b));
    EXPECT_TRUE(IsZenStepForward(VK_RIGHT, 0));
    EXPECT_FALSE(IsZenStepForward(VK_RIGHT, 1));
    EXPECT_TRUE(IsZenStepForward(VK_LEFT, 1));
    EXPECT_TRUE(IsZenStepForward(VK_DOWN, 1));
    EXPECT_FALSE(IsZenStepForward(VK_UP, 0));
}
