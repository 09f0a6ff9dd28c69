// Opening a locked album: its window comes only after its password, whichever way it is opened.
#include <gtest/gtest.h>
#include "album_fixture.h"
#include "main/albumwindow/album_window.h"
#include "main/albumwindow/album_open.h"
#include "main/storage/abm_password.h"
#include "main/storage/bks_commands.h"
#include "main/storage/bookshelf_view.h"
#include "main/storage/netprof_album_marks.h"
#include "main/storage/tests/dialog_driver.h"
#include "main/albumprint/ledger_print.h"
#include "main/startup/globals.h"
#include "shared/testing/message_boxes.h"

using namespace abmwtest;
using bkstest::RunDialogSteps;

TEST(AlbumOpenPassword, ALockedAlbumOpensOnlyWithItsPassword)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(LockAbmKeyFiles(nullptr, &a, L"橋脚-3", FALSE), 1);
    ASSERT_TRUE(ExistAbmPassword(&a));

    // Cancelled: no window, and the open says so.
    int asked = 0;
    int r = int(RunDialogSteps([&] { return INT_PTR(OpenAlbumWindow(nullptr, &a, 1)); },
                               {[&](HWND d) {
                                   ++asked;
                                   PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
                               }}));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(a.hWnd, nullptr);

    // The right password opens the window; a second open only brings it forward, unasked.
    r = int(RunDialogSteps([&] { return INT_PTR(OpenAlbumWindow(nullptr, &a, 1)); },
                           {[&](HWND d) {
                               ++asked;
                               SetDlgItemTextW(d, IDC_QUERYPW_EDIT, L"橋脚-3");
                               PostMessageW(d, WM_COMMAND, IDOK, 0);
                           }}));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(r, 1);
    ASSERT_TRUE(IsWindow(a.hWnd));
    EXPECT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);  // no dialog: it would wait for an answer
    DestroyWindow(a.hWnd);
    Pump(20);

    // The window made again around the frames in memory asks nothing.
    g_bAbmRecreating = 1;
    EXPECT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    g_bAbmRecreating = 0;
    ASSERT_TRUE(IsWindow(a.hWnd));
    DestroyWindow(a.hWnd);
    Pump(20);
    EXPECT_EQ(UnlockAbmKeyFiles(&a), 1);
}

// On a shared bookshelf the album waiting for its password is already marked as this
// computer's; an open of the same album asked for meanwhile (a hand-over, a search) is refused
// and leaves that mark, which the cancelled password then gives back.
TEST(AlbumOpenPassword, AnOpenRefusedDuringThePasswordKeepsTheAlbumMarked)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(LockAbmKeyFiles(nullptr, &a, L"橋脚-3", FALSE), 1);
    ScratchDir shared{L"abmopen_netprof"};
    const std::wstring netprof = shared.path + L"\\NetProf.dat";
    wcscpy(g.szNetProf, netprof.c_str());
    wcscpy(g.szComputerId, L"PC-ALBUM");
    g.bShared = 1;
    auto mark = [&] {
        wchar_t v[64] = L"";
        GetPrivateProfileStringW(L"USEDABM", L"0", L"", v, 64, netprof.c_str());
        return std::wstring(v);
    };
    std::wstring during;
    int nested = -1;
    int r = int(RunDialogSteps([&] { return INT_PTR(OpenAlbumWindow(nullptr, &a, 1)); },
                               {[&](HWND d) {
                                   nested = OpenAlbumWindow(nullptr, &a, 1);
                                   during = mark();
                                   PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
                               }}));
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(during, L"PC-ALBUM") << "the refused open took the running open's mark away";
    EXPECT_EQ(r, 0);
    EXPECT_EQ(a.hWnd, nullptr);
    EXPECT_EQ(mark(), L"") << "the cancelled password gives the mark back";
    g.bShared = 0;
    g.szNetProf[0] = 0;
    g.szComputerId[0] = 0;
    EXPECT_EQ(UnlockAbmKeyFiles(&a), 1);
}

// In the tree view no album window opens. The album the tree shows is marked as this
// computer's by the tree: a refused open of it leaves that mark, which other computers must
// keep seeing; an album no one here had marked gets back the mark the refused open made.
TEST(AlbumOpenPassword, ARefusedOpenInTheTreeViewKeepsTheMarkTheTreeHolds)
{
    ScratchShelf shelf(6, 2);
    ScratchDir shared{L"abmopen_tree_netprof"};
    const std::wstring netprof = shared.path + L"\\NetProf.dat";
    wcscpy(g.szNetProf, netprof.c_str());
    wcscpy(g.szComputerId, L"PC-TREE");
    g.bShared = 1;
    auto mark = [&](const wchar_t *key) {
        wchar_t v[64] = L"";
        GetPrivateProfileStringW(L"USEDABM", key, L"", v, 64, netprof.c_str());
        return std::wstring(v);
    };
    ASSERT_EQ(SetAbmInUse(&shelf[0], 1), 1);  // the album the tree shows
    SetTreeViewMode(1);
    EXPECT_EQ(OpenAlbumWindow(nullptr, &shelf[0], 1), 1);
    EXPECT_EQ(OpenAlbumWindow(nullptr, &shelf[1], 1), 1);
    SetTreeViewMode(0);
    EXPECT_EQ(shelf[0].hWnd, nullptr);
    EXPECT_EQ(shelf[1].hWnd, nullptr);
    EXPECT_EQ(mark(L"0"), L"PC-TREE") << "the refused open took the tree's mark away";
    EXPECT_EQ(mark(L"1"), L"");
    g.bShared = 0;
    g.szNetProf[0] = 0;
    g.szComputerId[0] = 0;
}

// An album whose photo ledger is being printed is not opened: the error is told and the open
// counts as answered.
TEST(AlbumOpenPassword, NotWhileItsLedgerPrints)
{
    ScratchShelf shelf(6, 2);
    SetLedgerPrintingAlbumForTests(&shelf[0]);
    {
        testing_util::BoxAnswerer boxes;
        EXPECT_EQ(OpenAlbumWindow(nullptr, &shelf[0], 1), 1);
        auto texts = boxes.Finish();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NE(texts[0].find(L"工事写真台帳印刷を起動中の為"), std::wstring::npos);
    }
    EXPECT_EQ(shelf[0].hWnd, nullptr);
    // Another album of the shelf opens.
    EXPECT_EQ(OpenAlbumWindow(nullptr, &shelf[1], 1), 1);
    EXPECT_TRUE(IsWindow(shelf[1].hWnd));
    SetLedgerPrintingAlbumForTests(nullptr);
    DestroyWindow(shelf[1].hWnd);
    Pump(20);
}

// While the construction wizard is open an album window is made but not shown.
TEST(AlbumOpenPassword, HiddenWhileTheWizardIsOpen)
{
    ScratchShelf shelf(6);
    g.bWizardOpen = 1;
    EXPECT_EQ(OpenAlbumWindow(nullptr, &shelf[0], 1), 1);
    g.bWizardOpen = 0;
    ASSERT_TRUE(IsWindow(shelf[0].hWnd));
    EXPECT_FALSE(IsWindowVisible(shelf[0].hWnd));
    DestroyWindow(shelf[0].hWnd);
    Pump(20);
    EXPECT_EQ(OpenAlbumWindow(nullptr, &shelf[0], 1), 1);
    EXPECT_TRUE(IsWindowVisible(shelf[0].hWnd));
    DestroyWindow(shelf[0].hWnd);
    Pump(20);
}
