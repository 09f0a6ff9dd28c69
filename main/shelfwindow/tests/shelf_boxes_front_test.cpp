// Boxes over the bookshelf and album windows stay in front of them on the display, also where no
// window manager stacks the windows (the tests run so): the first-start hint shown as the
// bookshelf comes up (its start step brings the bookshelf forward meanwhile), a box of the
// bookshelf, and a box of an album window asked to the front. The user sees each box and
// answers it with a click.
#include <gtest/gtest.h>

#include "main/albumwindow/album_window.h"
#include "main/shelfwindow/shelf_state.h"
#include "main/shelfwindow/tests/shelf_fixture.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "shared/testing/on_screen.h"
#include "shared/testing/real_input.h"

namespace {

using namespace testing_util;

class ShelfBoxes : public shelftest::ShelfFixture {};

struct Seen {
    double shown = 0;     // share of the box the screen shows
    bool answered = false;  // a click on its OK button closed it
};

// Shows the box through `show` while the user looks at the screen and clicks OK; `meanwhile`
// runs on the driver's side once the box is up.
Seen LookAndAnswer(const std::function<void()> &show, const std::function<void()> &meanwhile)
{
    Seen seen;
    RunDriven(show, [&] {
        HWND box = WaitForDialog(nullptr, 20000);
        if (!box) return;
        meanwhile();
        seen.shown = WaitShownOnScreen(box);
        RealClick(GetDlgItem(box, IDOK));
        seen.answered = WaitGone(box, 5000);
    });
    return seen;
}

TEST_F(ShelfBoxes, ABoxStaysOverTheBookshelfAndTheAlbumAndTakesTheClick)
{
    MakeAlbums(3, 6);
    {
        SCOPED_TRACE("the first-start hint as the bookshelf comes up");
        HWND shelf = CreateBookshelfWindow(2);
        ASSERT_TRUE(shelf);
        // As the start-up shows it, right after the window, for the window with the focus: none
        // when another program (the photo-sorting tool opening beside the bookshelf) has it.
        const Seen s = LookAndAnswer([] { ShowInformation(nullptr, 1209); },
                                     [] { WaitUntil([] { return g_shelf.nStartTimer == 0; }, 5000); });
        EXPECT_EQ(g_shelf.nStartTimer, 0u) << "the bookshelf's start step has run";
        EXPECT_GE(s.shown, kMostShown) << "the box is hidden behind the bookshelf";
        EXPECT_TRUE(s.answered);
    }
    HWND shelf = g.hwndMain;
    {
        SCOPED_TRACE("a box of the bookshelf while the bookshelf is asked to the front");
        const Seen s = LookAndAnswer([shelf] { ShowInformation(shelf, 1273); },
                                     [shelf] {
                                         SetForegroundWindow(shelf);
                                         WaitPostedHandled(shelf);
                                     });
        EXPECT_GE(s.shown, kMostShown) << "the box is hidden behind the bookshelf";
        EXPECT_TRUE(s.answered);
    }
    ASSERT_EQ(OpenAlbumWindow(shelf, &Album(1), 1), 1);
    HWND album = Album(1).hWnd;
    ASSERT_TRUE(album);
    {
        SCOPED_TRACE("a box of the album window while the album is asked to the front");
        const Seen s = LookAndAnswer([album] { ShowErrorMessage3(album, L"この画像は開けません。", nullptr, 0); },
                                     [album, shelf] {
                                         SetForegroundWindow(album);
                                         SetForegroundWindow(shelf);
                                         WaitPostedHandled(album);
                                     });
        EXPECT_GE(s.shown, kMostShown) << "the box is hidden behind the album";
        EXPECT_TRUE(s.answered);
    }
    EXPECT_TRUE(IsWindowEnabled(album)) << "the album takes input again after the box";
    SendMessageW(album, WM_CLOSE, 0, 0);
}

} // namespace
