// The card view for real: one card per frame that holds a picture, thrown over the screen,
// the bookshelf and album windows hidden while it is open, a click handing the card's file to
// the image windows, a drag moving the card, and the question before it closes.
#include <gtest/gtest.h>
#include "main/viewer/image_windows.h"
#include "show_fixture.h"
#include "main/viewer/card_view.h"
#include "main/viewer/viewer_commands.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/albumwindow/album_window.h"
#include "main/storage/abm_paths.h"
#include "shared/testing/message_boxes.h"
#include <string>
#include <thread>
#include <vector>

using namespace showtest;
using testing_util::BoxAnswerer;

namespace {

struct CardViewFixture : testing::Test {
    ShowShelf shelf{5};
    ABM_WND &a = shelf[0];
    HWND shelfWindow = nullptr;
    void SetUp() override
    {
        // Frame 2 holds no picture.
        wchar_t path[MAX_PATH];
        ASSERT_TRUE(GetFrameFilePath(&a, 2, path));
        DeleteFileW(path);
        a.lpFrame[2].szFile[0] = 0;
        shelfWindow = CreateWindowExW(0, L"STATIC", L"本棚", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                                      nullptr, nullptr);
        g.hwndMain = shelfWindow;
    }
    void TearDown() override
    {
        if (HWND pop = GetItiranWindow()) DestroyWindow(pop);
        g.hwndMain = nullptr;
        DestroyWindow(shelfWindow);
    }
    static void Close(int answer, std::vector<std::wstring> *texts)
    {
        BoxAnswerer boxes(answer);
        SendMessageW(GetItiranWindow(), WM_KEYDOWN, VK_ESCAPE, 0);
        abmwtest::Pump(50);
        for (int i = 0; i < 100 && boxes.Seen() == 0; ++i) abmwtest::Pump(50);
        abmwtest::Pump(100);
        *texts = boxes.Finish();
    }
};

TEST_F(CardViewFixture, EveryPictureBecomesACardOnTheDeskAndTheWindowsComeBackAfterwards)
{
    ASSERT_EQ(CreateItiranWindow(nullptr, &a), 1);
    abmwtest::Pump(100);
    ASSERT_TRUE(IsItiranWndOpen());
    HWND pop = GetItiranWindow();
    EXPECT_TRUE(IsWindowVisible(pop));
    EXPECT_FALSE(IsWindowVisible(shelfWindow));
    // The album window was opened for the cards and is hidden under them.
    ASSERT_TRUE(a.hWnd);
    EXPECT_FALSE(IsWindowVisible(a.hWnd));

    int n = 0;
    const ITIRAN_UNIT *cards = GetItiranUnits(&n);
    ASSERT_EQ(n, 4);
    const int W = GetSystemMetrics(SM_CXSCREEN), H = GetSystemMetrics(SM_CYSCREEN);
    const int side = CardSide(W, H, 4);
    std::vector<int> frames;
    for (int i = 0; i < n; ++i) {
        const ITIRAN_UNIT &c = cards[i];
        frames.push_back(c.nFrame);
        // Fitted into the side, placed inside the screen, the window where the card lies.
        const int w = c.rc.right - c.rc.left, h = c.rc.bottom - c.rc.top;
        EXPECT_TRUE(w == side || h == side) << w << "x" << h;
        EXPECT_GE(c.rc.left, 0);
        EXPECT_LE(c.rc.right, W);
        RECT wr;
        GetWindowRect(c.hWnd, &wr);
        EXPECT_EQ(wr.left, c.rc.left);
        EXPECT_EQ(wr.bottom - wr.top, h);
        wchar_t path[MAX_PATH];
        ASSERT_TRUE(GetFrameFilePath(&a, c.nFrame, path));
        EXPECT_STREQ(c.szFile, path);
        EXPECT_FALSE(c.bMovie);
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 3, 4}));

    // No keeps it open; yes closes it and gives the windows back.
    std::vector<std::wstring> texts;
    Close(IDNO, &texts);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], L"かるた表示を終了しますか?");
    EXPECT_TRUE(IsItiranWndOpen());
    Close(IDYES, &texts);
    EXPECT_FALSE(IsItiranWndOpen());
    EXPECT_TRUE(IsWindowVisible(shelfWindow));
    EXPECT_EQ(a.hWnd, nullptr);  // the album window opened for it went with it
}

TEST_F(CardViewFixture, AClickOpensTheCardsFileAndADragMovesTheCard)
{
    for (int k = 0; k < a.nNum; ++k) FreeFrameThumb(&a, k);
    FreePtr(&a.lpFrame);
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    ASSERT_EQ(CreateItiranWindow(nullptr, &a), 1);
    abmwtest::Pump(100);
    int n = 0;
    const ITIRAN_UNIT *cards = GetItiranUnits(&n);
    ASSERT_GE(n, 2);
    // A click without a move: the card's file goes to the image windows.
    HWND card = cards[1].hWnd;
    RECT r;
    GetWindowRect(card, &r);
    SetCursorPos(r.left + 10, r.top + 10);
    std::vector<std::wstring> texts;
    {
        BoxAnswerer boxes(IDOK);
        PostMessageW(card, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
        SendMessageW(card, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
        abmwtest::Pump(300);
        texts = boxes.Finish();
    }
    EXPECT_TRUE(IsItiranWndOpen());
    // The card's picture opens in an image window.
    EXPECT_TRUE(texts.empty());
    EXPECT_EQ(GetImgWndCount(), 1);
    DestroyAllImageWindows();
    // A move of more than 2 pixels drags the card with the pointer.
    card = cards[0].hWnd;
    GetWindowRect(card, &r);
    SetCursorPos(r.left + 10, r.top + 10);
    // The pointer moved by another thread while the card's loop holds the mouse.
    std::thread mover([card] {
        Sleep(100);
        for (int i = 0; i < 4; ++i) {
            POINT p;
            GetCursorPos(&p);
            SetCursorPos(p.x + 10, p.y + 5);
            PostMessageW(card, WM_MOUSEMOVE, MK_LBUTTON, 0);
            Sleep(60);
        }
        PostMessageW(card, WM_LBUTTONUP, 0, 0);
    });
    SendMessageW(card, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    mover.join();
    RECT after;
    GetWindowRect(card, &after);
    EXPECT_EQ(after.left - r.left, 40);
    EXPECT_EQ(after.top - r.top, 20);
    EXPECT_TRUE(IsItiranWndOpen());
    // The album window was open before: it stays, shown again, when the cards go.
    Close(IDYES, &texts);
    ASSERT_TRUE(a.hWnd);
    EXPECT_TRUE(IsWindowVisible(a.hWnd));
}

TEST(CardView, AnAlbumWithoutPicturesIsRefusedWithItsMessage)
{
    ShowShelf shelf(2);
    for (int k = 0; k < 2; ++k) shelf[0].lpFrame[k].szFile[0] = 0;
    BoxAnswerer boxes;
    EXPECT_EQ(CreateItiranWindow(nullptr, &shelf[0]), 0);
    const std::vector<std::wstring> texts = boxes.Finish();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], L"このアルバムには利用できる画像が1枚もありません。");
    EXPECT_FALSE(IsItiranWndOpen());
}

} // namespace
