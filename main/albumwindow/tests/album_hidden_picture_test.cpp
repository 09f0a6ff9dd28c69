// A key pressed in an album window while the hidden picture's keys are held opens that window
// and does nothing else.
#include <gtest/gtest.h>
#include "album_fixture.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_view.h"
#include "main/startup/globals.h"

using namespace abmwtest;

namespace {

// Fakes held keys by replacing the thread's whole keyboard state, 0x80 being the key-down bit,
// then sends an arrow key to an album at its cover and checks which window reacts. An empty list
// releases all keys.
void Hold(std::initializer_list<BYTE> keys)
{
    BYTE state[256] = {};
    for (BYTE k : keys) state[k] = 0x80;
    SetKeyboardState(state);
}

TEST(AlbumHiddenPicture, TheHeldKeysTakeTheKeyPress)
{
    ScratchShelf shelf(12);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    ASSERT_TRUE(a.lpView->bFrontCover) << "the book opens at its cover";
    Hold({'H', 'U', 'M', 'A'});
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);
    // SendMessageW returns after the key is handled, so the keys can be released now; they must be
    // up before the second VK_RIGHT, which has to turn the cover.
    Hold({});
    HWND egg = FindWindowW(L"TAVR_HUMA_WND", nullptr);
    EXPECT_TRUE(egg);
    EXPECT_TRUE(a.lpView->bFrontCover) << "the key does not open the book";
    if (egg) SendMessageW(egg, WM_KEYDOWN, VK_ESCAPE, 0);
    Pump(50);
    EXPECT_FALSE(FindWindowW(L"TAVR_HUMA_WND", nullptr));

    SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);
    Pump(20);
    EXPECT_FALSE(a.lpView->bFrontCover) << "without the keys it turns the cover as ever";
    EXPECT_FALSE(FindWindowW(L"TAVR_HUMA_WND", nullptr));
    DestroyWindow(a.hWnd);
}

} // namespace
