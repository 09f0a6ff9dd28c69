// The album window's procedure and the list view's grid helpers, on real windows.
#include <gtest/gtest.h>
#include "album_fixture.h"
#include "main/albumwindow/album_window.h"
#include "main/albumwindow/album_wnd_class.h"
#include "main/albumwindow/album_paint.h"
#include "main/albumwindow/album_list.h"
#include "main/albumwindow/album_open.h"
#include "main/startup/globals.h"
#include "main/albumwindow/album_media.h"
#include "main/albumwindow/album_buttons.h"
#include "main/albumwindow/album_geometry.h"
#include "main/entry/balloon_help.h"
#include "main/albumwindow/album_search_view.h"
#include "main/albumcommands/frame_ops.h"
#include "main/storage/netprof_album_marks.h"
#include "platform/Corvell/album_files.h"
#include "platform/Corvell/corvell.h"
#include "shared/testing/message_boxes.h"
#include "main/viewer/image_windows.h"
#include "shared/testing/restore.h"
#include "main/storage/frame_selection.h"
#include <cstring>
#include "main/viewer/img_wnd.h"
#include "main/albumwindow/album_nav.h"
#include "main/menus/window_menus.h"
#include "main/storage/album_profile_ops.h"

using namespace abmwtest;

// While a command chosen on the command sheet is on its way, the mouse does not reach the
// album window's handlers: hovering over a frame does not move the focus until it has arrived.
TEST(AlbumWndProc, MouseWaitsWhileASheetCommandIsOnItsWay)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    EXPECT_EQ(GetWindowLongPtrW(a.hWnd, GWLP_WNDPROC), LONG_PTR(AbmWndProc));
    RECT wr;
    GetWindowRect(a.hWnd, &wr);
    EXPECT_EQ(GetAbmView(&a)->nBookmarkFit, (wr.bottom - wr.top) / 28 - 2);  // tabs beside the window
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);
    Pump(20);
    ASSERT_FALSE(GetAbmView(&a)->bFrontCover);
    GetAbmView(&a)->dwActivationTick = GetTickCount() - 5000;
    a.nFocus = 0;
    RECT r = GetFrameImageRect(&a, 2);
    const LPARAM over = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);

    g.bMenuSheetCmdPending = 1;
    SendMessageW(a.hWnd, WM_MOUSEMOVE, 0, over);
    EXPECT_EQ(a.nFocus, 0);
    g.bMenuSheetCmdPending = 0;
    // Nor while a search shows its hits: the pointer is the arrow there.
    HWND hits = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    SetSearchResultWindows(hits, nullptr);
    SendMessageW(a.hWnd, WM_MOUSEMOVE, 0, over);
    EXPECT_EQ(a.nFocus, 0);
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
    SetSearchResultWindows(nullptr, nullptr);
    DestroyWindow(hits);
    SendMessageW(a.hWnd, WM_MOUSEMOVE, 0, over);
    EXPECT_EQ(a.nFocus, 2);
    // Other messages go through meanwhile.
    g.bMenuSheetCmdPending = 1;
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_EQ(a.nFocus, 1);
    g.bMenuSheetCmdPending = 0;
    DestroyWindow(a.hWnd);
    Pump(20);
}

// With Shift or Ctrl held the focus still follows the pointer onto another frame, unless frames
// are selected; the frames picked so are added by the press.
TEST(AlbumWndProc, WithShiftHeldTheFocusFollowsThePointerUntilFramesAreSelected)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);
    Pump(20);
    ASSERT_FALSE(GetAbmView(&a)->bFrontCover);
    GetAbmView(&a)->dwActivationTick = GetTickCount() - 5000;
    auto centre = [&](int k) {
        RECT r = GetFrameImageRect(&a, k);
        return MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    };
    // The pointer starts over frame 0, so the move below is a move whatever an earlier window
    // saw last (a point at the window's edge is not taken as the pointer's place).
    SendMessageW(a.hWnd, WM_MOUSEMOVE, 0, centre(0));
    a.nFocus = 0;
    BYTE keys[256], shift[256];
    GetKeyboardState(keys);
    memcpy(shift, keys, sizeof shift);
    shift[VK_SHIFT] = 0x80;
    SetKeyboardState(shift);
    SendMessageW(a.hWnd, WM_MOUSEMOVE, MK_SHIFT, centre(2));
    EXPECT_EQ(a.nFocus, 2);
    EXPECT_EQ(GetAbmView(&a)->bFocusIdle, 0);
    // With a selection the focus stays where the selection began.
    ASSERT_TRUE(ChangeAbmSelection(a.hWnd, &a, 1, TRUE, FALSE));
    ASSERT_GT(a.nSelFrame, 0);
    const int focus = a.nFocus;
    SendMessageW(a.hWnd, WM_MOUSEMOVE, MK_SHIFT, centre(0));
    EXPECT_EQ(a.nFocus, focus);
    SetKeyboardState(keys);
    ClearAbmSelection(&a);
    DestroyWindow(a.hWnd);
    Pump(20);
}

// While a balloon tip stands over the window, the pointer's moves do nothing there (hovering over
// a frame leaves the focus); a press closes the tip and then acts, here turning the page.
TEST(AlbumWndProc, TheBalloonTipHoldsThePointerAndAPressClosesIt)
{
    ScratchShelf shelf(12);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);
    Pump(20);
    ASSERT_FALSE(GetAbmView(&a)->bFrontCover);
    testing_util::RestoreOnExit restoreSettings(g.set);
    g.set.BHelp = 1;
    g.set.TiBh = 1;
    g.set.FiBh = 1;
    g.set.DspMenuBtn = 0;
    g.set.bhlpwait = 60000;  // no tip opens by itself meanwhile
    ASSERT_TRUE(CreateBalloonHelpTimerWindow());
    SetForegroundWindow(a.hWnd);
    SetFocus(a.hWnd);
    UpdateWindow(a.hWnd);
    GetAbmView(&a)->dwActivationTick = GetTickCount() - 5000;
    a.nFocus = 0;
    RECT r = GetFrameImageRect(&a, 2);
    POINT over = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    POINT next = {GetPageAreaRight(&a) - 4, GetPageAreaBottom(&a) - 4};
    POINT screen = next;  // the tip says the corner turns the page
    ClientToScreen(a.hWnd, &screen);
    SetCursorPos(screen.x, screen.y);
    ASSERT_TRUE(ShowBalloonHelp());
    ASSERT_TRUE(HasBalloonHelp());

    SendMessageW(a.hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(over.x, over.y));
    EXPECT_EQ(a.nFocus, 0);
    EXPECT_TRUE(HasBalloonHelp());

    const int atom = a.nPageAtom;
    SendMessageW(a.hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(next.x, next.y));
    EXPECT_FALSE(HasBalloonHelp());
    EXPECT_GT(a.nPageAtom, atom);

    // Without the tip the pointer acts again.
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_PRIOR, 0);
    Pump(20);
    ASSERT_EQ(a.nPageAtom, atom);
    a.nFocus = 0;
    SendMessageW(a.hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(over.x, over.y));
    EXPECT_EQ(a.nFocus, 2);

    DestroyBalloonHelpTimerWindow();
    DestroyWindow(a.hWnd);
    Pump(20);
}

// The pointer tells what a press would do: the hand to the right on the corner that closes the
// book forwards and on the curl that turns the page, the hand over a picture, the moving hand
// over an empty frame that takes a drag, the arrow where nothing happens.
TEST(AlbumWndProc, ThePointerShowsWhatAPressWouldDo)
{
    ScratchShelf shelf(12);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    HCURSOR kept[CUR_COUNT];
    memcpy(kept, g.hCursor, sizeof kept);
    // Stand-ins that can be told apart.
    g.hCursor[CUR_HAND] = LoadCursorW(nullptr, IDC_HELP);
    g.hCursor[CUR_HAND2] = LoadCursorW(nullptr, IDC_APPSTARTING);
    g.hCursor[CUR_HANDL] = LoadCursorW(nullptr, IDC_IBEAM);
    g.hCursor[CUR_HANDR] = LoadCursorW(nullptr, IDC_UPARROW);
    g.hCursor[CUR_HANDLL] = LoadCursorW(nullptr, IDC_WAIT);
    g.hCursor[CUR_HANDRR] = LoadCursorW(nullptr, IDC_NO);
    GetAbmView(&a)->dwActivationTick = GetTickCount() - 5000;
    auto over = [&](POINT p) {
        SetCursor(nullptr);
        SendMessageW(a.hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
        return GetCursor();
    };
    auto centre = [](RECT r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; };
    // The corners that close the book lie on the page edges beside the top of the pages.
    const POINT nextCorner = {GetPageAreaRight(&a) + 3, GetPageAreaTop(&a) + 3};
    const POINT prevCorner = {GetPageAreaLeft(&a) - 3, GetPageAreaTop(&a) + 3};
    ASSERT_TRUE(GetAbmView(&a)->bFrontCover);
    EXPECT_EQ(over(nextCorner), g.hCursor[CUR_HANDRR]) << "front cover, next corner";
    EXPECT_EQ(over(POINT{(GetBackCoverEdgeX(&a) + GetCoverEdgeX(&a)) / 2, (GetCoverTop(&a) + GetCoverBottom(&a)) / 2}),
              g.hCursor[CUR_HANDR])
        << "the cover itself opens the book";
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);
    Pump(20);
    ASSERT_FALSE(GetAbmView(&a)->bFrontCover);
    EXPECT_EQ(over(nextCorner), g.hCursor[CUR_HANDRR]) << "next corner";
    EXPECT_EQ(over(prevCorner), g.hCursor[CUR_HANDLL]) << "previous corner";
    EXPECT_EQ(over(POINT{GetPageAreaRight(&a) - 4, GetPageAreaBottom(&a) - 4}), g.hCursor[CUR_HANDR]) << "next curl";
    const POINT onPicture = centre(GetFrameImageRect(&a, 2));
    ASSERT_TRUE(HasFrameImage(&a, 2));
    EXPECT_EQ(over(onPicture), g.hCursor[CUR_HAND]);
    // An album that opens its pictures on a double click: a still picture answers no click.
    a.Opening = 1;
    EXPECT_EQ(over(onPicture), LoadCursorW(nullptr, IDC_ARROW));
    a.Opening = 0;
    // An empty frame takes a drag, unless the layout is fixed.
    auto picture = a.lpFrame[2].hImage;  // given back below
    a.lpFrame[2].hImage = nullptr;
    a.lpFrame[2].szFile[0] = 0;
    ASSERT_FALSE(HasFrameImage(&a, 2));
    EXPECT_EQ(over(onPicture), g.hCursor[CUR_HAND2]);
    a.FixThumb = 1;
    EXPECT_EQ(over(onPicture), LoadCursorW(nullptr, IDC_ARROW));
    a.FixThumb = 0;
    a.lpFrame[2].hImage = picture;
    memcpy(g.hCursor, kept, sizeof kept);
    DestroyWindow(a.hWnd);
    Pump(20);
}

// A press acts where the pointer says it would: the closed cover opens the book, the page edges
// beside the top of the pages close it, and the top corners of the pages themselves are paper
// like the rest of the page (a frame lying there takes the press).
TEST(AlbumWndProc, TheClosedBookOpensWherePressedAndThePageEdgesCloseIt)
{
    ScratchShelf shelf(12);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    ABM_VIEW *v = GetAbmView(&a);
    v->dwActivationTick = GetTickCount() - 5000;
    // Every press is followed by its release, so that a drag the press might start ends at once.
    auto press = [&](POINT p) {
        v->dwActivationTick = GetTickCount() - 5000;
        PostMessageW(a.hWnd, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
        SendMessageW(a.hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        Pump(20);
        v = GetAbmView(&a);
    };
    ASSERT_TRUE(v->bFrontCover);
    RECT before;
    GetWindowRect(a.hWnd, &before);
    press(POINT{(GetBackCoverEdgeX(&a) + GetCoverEdgeX(&a)) / 2, (GetCoverTop(&a) + GetCoverBottom(&a)) / 2});
    EXPECT_FALSE(v->bFrontCover) << "a press on the cover opens the book";
    EXPECT_EQ(a.nPageAtom, 0);
    RECT after;
    GetWindowRect(a.hWnd, &after);
    EXPECT_TRUE(EqualRect(&before, &after)) << "the window did not move";

    press(POINT{GetPageAreaRight(&a) - 10, GetPageAreaTop(&a) + 10});
    EXPECT_FALSE(v->bBackCover) << "the top corner of the page is no hot spot";
    EXPECT_FALSE(v->bFrontCover);
    // (On the first spread a strip half a curl wide along the left edge closes the book.)
    const RECT curl = GetPageCurlRect(&a, 0);
    press(POINT{GetPageAreaLeft(&a) + (curl.right - curl.left) / 2 + 3, GetPageAreaTop(&a) + 10});
    EXPECT_FALSE(v->bFrontCover) << "nor is the left one";

    press(POINT{GetPageAreaRight(&a) + 3, GetPageAreaTop(&a) + 3});
    ASSERT_TRUE(v->bBackCover) << "the page edges beside the top close the book forwards";
    const int last = a.nPageAtom;
    EXPECT_EQ(last, GetPageTopFrame(&a, a.nNum - 1));
    const int w = GetPageWidth(&a);
    press(POINT{w - (GetBackCoverEdgeX(&a) + GetCoverEdgeX(&a)) / 2, (GetCoverTop(&a) + GetCoverBottom(&a)) / 2});
    EXPECT_FALSE(v->bBackCover) << "the back cover opens the book at its last spread";
    EXPECT_EQ(a.nPageAtom, last);
    press(POINT{GetPageAreaLeft(&a) - 3, GetPageAreaTop(&a) + 3});
    EXPECT_TRUE(v->bFrontCover) << "the left page edges close it backwards";
    DestroyAllImageWindows();  // a frame's picture the paper press may have opened
    DestroyWindow(a.hWnd);
    Pump(20);
}

// On a shared bookshelf the album window marks the album as in use on this computer while it is
// open; closing it gives the mark back.
TEST(AlbumWndProc, ClosingOnASharedBookshelfGivesTheInUseMarkBack)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ScratchDir shared{L"abmwnd_netprof"};
    const std::wstring netprof = shared.path + L"\\NetProf.dat";
    wcscpy(g.szNetProf, netprof.c_str());
    wcscpy(g.szComputerId, L"PC-ALBUM");
    g.bShared = 1;
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    ASSERT_TRUE(a.hWnd);
    wchar_t mark[64] = L"";
    GetPrivateProfileStringW(L"USEDABM", L"0", L"", mark, 64, netprof.c_str());
    EXPECT_STREQ(mark, L"PC-ALBUM");
    SendMessageW(a.hWnd, WM_CLOSE, 0, 0);
    Pump(20);
    EXPECT_EQ(a.hWnd, nullptr);
    GetPrivateProfileStringW(L"USEDABM", L"0", L"", mark, 64, netprof.c_str());
    EXPECT_STREQ(mark, L"");
    g.bShared = 0;
    g.szNetProf[0] = 0;
    g.szComputerId[0] = 0;
}

// A close whose save fails loses none of the window's frame edits: the user's close keeps the
// window (and saves on the next close), or closes it without the save only when the user says
// so; a window the program destroys keeps the frames in memory, and the album opens again with
// them. The profile is held open by another program meanwhile, so it cannot be replaced.
TEST(AlbumWndProc, AFailedSaveAtCloseKeepsTheFrameEdits)
{
    enum Road { CLOSE_KEEP, CLOSE_DISCARD, DESTROYED };
    for (Road road : {CLOSE_KEEP, CLOSE_DISCARD, DESTROYED}) {
        SCOPED_TRACE(road == CLOSE_KEEP ? "closed, kept" : road == CLOSE_DISCARD ? "closed, discarded" : "destroyed");
        ScratchShelf shelf(6);
        ABM_WND &a = shelf[0];
        ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
        ASSERT_TRUE(a.lpFrame);
        a.lpFrame[1].nRotation = 90;
        const HWND hwnd = a.hWnd;
        HANDLE held = CreateFileW(shelf.Profile(0).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        std::vector<std::wstring> said;
        {
            // The failed write, then the question whether to close without the save.
            testing_util::BoxAnswerer boxes(std::vector<int>{IDOK, road == CLOSE_DISCARD ? IDYES : IDNO});
            if (road == DESTROYED) DestroyWindow(hwnd);
            else SendMessageW(hwnd, WM_CLOSE, 0, 0);
            Pump(20);
            said = boxes.Finish();
        }
        CloseHandle(held);
        ASSERT_FALSE(said.empty());
        EXPECT_NE(said[0].find(L"書き込みに失敗"), std::wstring::npos) << "the failed save is said";
        EXPECT_EQ(said.size(), road == DESTROYED ? 1u : 2u);
        if (road == CLOSE_DISCARD) {
            EXPECT_FALSE(IsWindow(hwnd));
            EXPECT_FALSE(a.lpFrame) << "the frames go as the user chose";
            ASSERT_TRUE(LoadAlbumProfile(&a, 0, 0, 0));
            EXPECT_EQ(a.lpFrame[1].nRotation, 0) << "nothing was written";
            continue;
        }
        EXPECT_EQ(IsWindow(hwnd) != 0, road == CLOSE_KEEP) << "the user's close keeps the window";
        ASSERT_TRUE(a.lpFrame) << "the frames stay in memory";
        EXPECT_EQ(a.lpFrame[1].nRotation, 90);
        if (road == DESTROYED) {
            ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
            EXPECT_EQ(a.lpFrame[1].nRotation, 90) << "the album opens again with the edits";
        }
        // Once the profile can be written, the close goes through and writes the edits.
        {
            testing_util::BoxAnswerer boxes(IDOK);
            SendMessageW(a.hWnd, WM_CLOSE, 0, 0);
            Pump(20);
            EXPECT_TRUE(boxes.Finish().empty());
        }
        EXPECT_EQ(a.hWnd, nullptr);
        EXPECT_FALSE(a.lpFrame);
        ASSERT_TRUE(LoadAlbumProfile(&a, 0, 0, 0));
        EXPECT_EQ(a.lpFrame[1].nRotation, 90);
    }
}

// Tab goes on from the album window to the program's next window: an image window open beside
// it comes before the bookshelf window and the other albums.
TEST(AlbumWndProc, TabGoesOnToAnOpenImageWindow)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    const int before = GetImgWndCount();
    ASSERT_NE(OpenFrameInViewer(a.hWnd, &a, 0, 0, 0), 0);
    ASSERT_EQ(GetImgWndCount(), before + 1);
    const HWND image = GetImgWnd(GetImgWndCount() - 1)->hWnd;
    SetForegroundWindow(a.hWnd);
    SetFocus(a.hWnd);
    Pump(20);
    ASSERT_EQ(GetFocus(), a.hWnd);
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_TAB, 0);
    Pump(20);
    EXPECT_EQ(GetFocus(), image);
    DestroyAllImageWindows();
    DestroyWindow(a.hWnd);
    Pump(20);
}

// An ordinary open centres the only album window and shows the front cover; a window made again
// or coming back from the list view stands where it stood and shows what the last window made
// again showed: its cover, or the spread of its focused frame.
TEST(AlbumWndProc, AWindowMadeAgainStandsWhereItStoodOnItsFocusedFrame)
{
    ScratchShelf shelf(18);
    ABM_WND &a = shelf[0];
    RECT wa;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &wa, 0);
    const struct {
        const char *what;
        int *mode;
        ABM_RECREATE_STATE kept;
        bool placed, front;
        int focus, atom;
    } cases[] = {
        {"ordinary open", nullptr, {0, 0, 9}, false, true, 0, 0},
        {"made again on a spread", &g_bAbmRecreating, {0, 0, 9}, true, false, 9, 6},
        {"made again on the front cover", &g_bAbmRecreating, {1, 0, 9}, true, true, 0, 0},
        {"back from the list view", &g_bAbmReturnFromList, {0, 0, 13}, true, false, 13, 12},
        {"a focus beyond the frames", &g_bAbmReturnFromList, {0, 0, 40}, true, false, 17, 12},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        a.rcWnd = RECT{wa.left + 7, wa.top + 5, wa.left + 207, wa.top + 105};
        g_abmRecreate = c.kept;
        if (c.mode) *c.mode = 1;
        const int opened = OpenAlbumWindow(nullptr, &a, 1);
        if (c.mode) *c.mode = 0;
        ASSERT_EQ(opened, 1);
        RECT r;
        GetWindowRect(a.hWnd, &r);
        EXPECT_EQ(r.left == wa.left + 7 && r.top == wa.top + 5, c.placed) << r.left << "," << r.top;
        EXPECT_EQ(GetAbmView(&a)->bFrontCover != 0, c.front);
        EXPECT_EQ(a.nFocus, c.focus);
        EXPECT_EQ(a.nPageAtom, c.atom);
        DestroyWindow(a.hWnd);
        Pump(20);
    }
    g_abmRecreate = ABM_RECREATE_STATE{};
}

// While albums are made or filled in the background the window is made but never shown.
TEST(AlbumWndProc, InTheHiddenAlbumModeTheWindowStaysHidden)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    g.bAutoAlbum = 1;
    const int opened = OpenAlbumWindow(nullptr, &a, 1);
    g.bAutoAlbum = 0;
    ASSERT_EQ(opened, 1);
    ASSERT_TRUE(a.hWnd);
    EXPECT_FALSE(IsWindowVisible(a.hWnd));
    DestroyWindow(a.hWnd);
    Pump(20);
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    EXPECT_TRUE(IsWindowVisible(a.hWnd));
    DestroyWindow(a.hWnd);
    Pump(20);
}

// Closing the window lets go of what the window held: the frame selection, and the link of an
// image window that plays the album's animation (that window stays, now showing a plain picture).
TEST(AlbumWndProc, ClosingLetsGoOfTheSelectionAndTheLinkedImageWindow)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);
    Pump(20);
    ASSERT_FALSE(GetAbmView(&a)->bFrontCover);
    a.nFocus = 0;
    ASSERT_TRUE(ChangeAbmSelection(a.hWnd, &a, 2, TRUE, FALSE));
    ASSERT_GT(a.nSelFrame, 0);
    ASSERT_NE(OpenFrameInViewer(a.hWnd, &a, 0, 0, 0), 0);
    IMG_WND *rec = GetImgWnd(GetImgWndCount() - 1);
    ASSERT_TRUE(rec);
    const HWND image = rec->hWnd;
    rec->nAbm = -1;  // a file of its own, so it outlives the album window
    rec->bAbmMulti = 1;
    a.hwndMultiImg = image;
    DestroyWindow(a.hWnd);
    Pump(20);
    EXPECT_EQ(a.nSelFrame, 0);
    EXPECT_EQ(a.lpSelFrame, nullptr);
    EXPECT_EQ(a.hwndMultiImg, nullptr);
    IMG_WND *still = nullptr;
    ASSERT_TRUE(FindImageWndRec(image, &still));
    EXPECT_EQ(still->bAbmMulti, 0);
    DestroyAllImageWindows();
    Pump(20);
}

// Page Up with Shift held goes to the spread before the one of the range's moving end, also
// when another spread is shown.
TEST(AlbumWndProc, ShiftPageUpGoesBeforeTheSpreadOfTheRangesEnd)
{
    ScratchShelf shelf(18);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);
    Pump(20);
    ASSERT_FALSE(GetAbmView(&a)->bFrontCover);
    JumpToFrame(&a, 12);
    ASSERT_EQ(a.nFocus, 12);
    BYTE keys[256], shift[256];
    GetKeyboardState(keys);
    memcpy(shift, keys, sizeof shift);
    shift[VK_SHIFT] = 0x80;
    SetKeyboardState(shift);
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_LEFT, 0);  // the range's end moves onto the spread before
    ASSERT_EQ(GetAbmView(&a)->nKeyAnchor, 11);
    SetKeyboardState(keys);
    JumpToFrame(&a, 12);  // the pages turned on by the mouse, the range's end left where it was
    SetKeyboardState(shift);
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_PRIOR, 0);
    SetKeyboardState(keys);
    EXPECT_EQ(GetAbmView(&a)->nKeyAnchor, 0);
    EXPECT_EQ(a.nPageAtom, 0);
    ClearAbmSelection(&a);
    DestroyWindow(a.hWnd);
    Pump(20);
}

// Moving or sizing the window moves the saved rectangle with it and keeps its size.
TEST(AlbumWndProc, TheSavedRectangleFollowsTheWindowAndKeepsItsSize)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    const RECT saved = a.rcWnd;
    const int w = saved.right - saved.left, h = saved.bottom - saved.top;
    SetWindowPos(a.hWnd, nullptr, saved.left + 10, saved.top + 4, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(a.rcWnd.left, saved.left + 10);
    EXPECT_EQ(a.rcWnd.right - a.rcWnd.left, w);
    SetWindowPos(a.hWnd, nullptr, saved.left + 20, saved.top + 8, w - 30, h - 20, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(a.rcWnd.left, saved.left + 20);
    EXPECT_EQ(a.rcWnd.top, saved.top + 8);
    EXPECT_EQ(a.rcWnd.right - a.rcWnd.left, w);
    EXPECT_EQ(a.rcWnd.bottom - a.rcWnd.top, h);
    DestroyWindow(a.hWnd);
    Pump(20);
}

// The size menu takes its check mark from the album's thumbnail size, 120 when none was
// chosen; the grid has (size + 6)-pixel columns across the pane and the frames over them as rows.
TEST(AlbumListGrid, SizeMenuAndCellGrid)
{
    ScratchShelf shelf(14);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    SwitchAbmToListView(&a);
    Pump(200);
    ASSERT_TRUE(IsAbmListWindow(a.hWnd));
    ABM_VIEW *v = GetAbmView(&a);
    ASSERT_NE(v, nullptr);
    HMENU m = GetMenu(a.hWnd);
    auto checked = [&](UINT id) { return (GetMenuState(m, id, MF_BYCOMMAND) & MF_CHECKED) != 0; };
    struct {
        int size, expected;
        UINT item;
    } cases[] = {{0, 120, IDM_ABMLIST_SMALL}, {180, 180, IDM_ABMLIST_MEDIUM}, {240, 240, IDM_ABMLIST_LARGE}};
    for (auto c : cases) {
        v->nListThumb = c.size;
        CheckListThumbSizeMenu(&a);
        EXPECT_EQ(v->nListThumb, c.expected);
        for (UINT id : {IDM_ABMLIST_SMALL, IDM_ABMLIST_MEDIUM, IDM_ABMLIST_LARGE}) EXPECT_EQ(checked(id), id == c.item) << c.size;

        RECT pc;
        GetClientRect(v->hListPane, &pc);
        int cols = 0, rows = 0;
        GetListCellGrid(&a, &cols, &rows);
        const int want = pc.right / (c.expected + 6);
        EXPECT_EQ(cols, want < 1 ? 1 : want);
        EXPECT_EQ(rows, a.nNum / cols);
    }
    // A pane narrower than one cell still has one column.
    v->nListThumb = 240;
    MoveWindow(v->hListPane, 0, 0, 100, 200, FALSE);
    int cols = 0, rows = 0;
    GetListCellGrid(&a, &cols, &rows);
    EXPECT_EQ(cols, 1);
    EXPECT_EQ(rows, 14);
    DestroyWindow(a.hWnd);
    Pump(20);
}

// Opening a frame's picture: a key file opens in the image window under its own name, and no
// decoded copy is left; a frame on a removable medium that cannot be waited for opens nothing.
TEST(AlbumOpenFrame, KeyFilesOpenFromACopyAndMissingMediaOpenNothing)
{
    ScratchShelf shelf(2);
    ABM_WND &a = shelf[0];
    std::wstring plain = shelf.Folder(0) + L"\\IMG_0.BMP";
    wchar_t key[MAX_PATH];
    ASSERT_TRUE(ConvertToKeyfile(plain.c_str(), key, nullptr, 0));
    lstrcpynW(a.lpFrame[0].szFile, GetFileName(key), MAX_PATH);
    wchar_t tmp[MAX_PATH];
    MyGetTempPath(tmp);
    auto decodedCopies = [&] {
        int n = 0;
        WIN32_FIND_DATAW fd;
        HANDLE f = FindFirstFileW((std::wstring(tmp) + L"tmp*.BMP").c_str(), &fd);
        if (f != INVALID_HANDLE_VALUE) {
            do ++n;
            while (FindNextFileW(f, &fd));
            FindClose(f);
        }
        return n;
    };
    const int before = decodedCopies();
    {
        testing_util::BoxAnswerer boxes;
        EXPECT_EQ(OpenFrameInViewer(nullptr, &a, 0, 0, 0), 1);
        EXPECT_TRUE(boxes.Finish().empty());
    }
    // The window shows the key file itself, read decoded, so that edits go back into it.
    IMG_WND *rec = FindImgWndByFile(key, true);
    ASSERT_TRUE(rec);
    int w = 0, h = 0;
    EXPECT_TRUE(GetDibSize(rec->pDib, &w, &h));
    EXPECT_EQ(w, 320);
    DestroyAllImageWindows();
    EXPECT_EQ(decodedCopies(), before);
    EXPECT_TRUE(GetFileAttributesW(key) != INVALID_FILE_ATTRIBUTES);  // the key file stays

    const int ask = g.set.IdMedia;
    g.set.IdMedia = 1;
    a.lpFrame[1].dwMediaId = 0x1234;
    {
        testing_util::BoxAnswerer boxes;
        EXPECT_EQ(OpenFrameInViewer(nullptr, &a, 1, 0, 0), 0);
        EXPECT_TRUE(boxes.Finish().empty());
    }
    g.set.IdMedia = ask;
}

// The caption buttons are painted from their pictures: the photo-information button shows
// whether the memo areas show photo information, the fix-frames button whether the frames are
// fixed, and a pressed button sits one pixel lower right in a grey frame.
TEST(AlbumCaptionButtons, FacesFollowTheFlagsAndThePress)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    const int layout = g.set.AbmLayout;
    g.set.AbmLayout = 1;
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    const int side = 36;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bm = CreateCompatibleBitmap(screen, side, side);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bm);
    auto paint = [&](int id, UINT state) {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_BUTTON;
        dis.CtlID = UINT(id);
        dis.itemState = state;
        dis.hDC = dc;
        dis.rcItem = RECT{0, 0, side, side};
        RECT all = dis.rcItem;
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        DrawAbmButton(a.hWnd, id, &dis);
        std::vector<COLORREF> px;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) px.push_back(GetPixel(dc, x, y));
        return px;
    };
    auto bluish = [](const std::vector<COLORREF> &px) {
        int n = 0;
        for (COLORREF c : px) n += GetBValue(c) > 150 && GetRValue(c) < 90;
        return n;
    };
    a.XmlView = 0;
    auto off = paint(32796, 0);
    a.XmlView = 1;
    auto on = paint(32796, 0);
    EXPECT_EQ(bluish(off), 0);
    EXPECT_GT(bluish(on), 10);

    a.FixThumb = 0;
    auto free_ = paint(10813, 0);
    a.FixThumb = 1;
    auto fixed = paint(10813, 0);
    EXPECT_NE(free_, fixed);

    auto up = paint(10811, 0), down = paint(10811, ODS_SELECTED);
    EXPECT_EQ(down[0], RGB(0x80, 0x80, 0x80));                  // the grey frame
    EXPECT_EQ(down[size_t(side * side - 1)], RGB(0x80, 0x80, 0x80));
    EXPECT_NE(up[0], RGB(0x80, 0x80, 0x80));
    EXPECT_NE(up, down);
    for (COLORREF c : up) EXPECT_NE(c, RGB(0, 0, 0)) << "the face covers the whole button";
    SelectObject(dc, old);
    DeleteObject(bm);
    DeleteDC(dc);
    DestroyWindow(a.hWnd);
    Pump(20);
    g.set.AbmLayout = layout;
}

// The frame under the pointer becomes the focus when the pointer comes to it; moving within the
// same frame changes nothing, but after the pointer was over another album window the frame it
// comes back to is hovered afresh.
TEST(AlbumWndProc, ThePointerBackFromAnotherAlbumMakesItsFrameTheFocusAgain)
{
    ScratchShelf shelf(6, 2);
    ABM_WND &a = shelf[0], &b = shelf[1];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);
    Pump(20);
    ASSERT_FALSE(GetAbmView(&a)->bFrontCover);
    GetAbmView(&a)->dwActivationTick = GetTickCount() - 5000;
    a.nFocus = 0;
    const RECT r = GetFrameImageRect(&a, 2);
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    SendMessageW(a.hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(cx, cy));
    ASSERT_EQ(a.nFocus, 2);
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_LEFT, 0);
    ASSERT_EQ(a.nFocus, 1);
    SendMessageW(a.hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(cx + 1, cy));
    EXPECT_EQ(a.nFocus, 1) << "still over the same frame";
    ASSERT_EQ(OpenAlbumWindow(nullptr, &b, 1), 1);
    SendMessageW(b.hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    GetAbmView(&a)->dwActivationTick = GetTickCount() - 5000;  // the pointer acts on a window behind
    SendMessageW(a.hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(cx, cy));
    EXPECT_EQ(a.nFocus, 2) << "back from the other album";
    DestroyWindow(b.hWnd);
    DestroyWindow(a.hWnd);
    Pump(20);
}

namespace {
ABM_WND *s_spaceAlbum;
bool s_menuWasOpen;
int s_selectedWhileOpen = -1;
} // namespace

// Space shows the album's menu; pressed again while that menu is open it is a move to the focus,
// which ends a multi-selection as the moving keys do.
TEST(AlbumWndProc, SpaceWhileTheMenuIsOpenMovesToTheFocus)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);
    Pump(20);
    a.nFocus = 1;
    ASSERT_TRUE(ChangeAbmSelection(a.hWnd, &a, 3, FALSE, TRUE));
    ASSERT_GT(a.nSelFrame, 0);
    s_spaceAlbum = &a;
    s_menuWasOpen = false;
    s_selectedWhileOpen = -1;
    const int menuType = g.set.menutype;
    g.set.menutype = 1;  // the plain pop-up menu
    // The pointer on the title band, over no frame: the menu itself changes no selection.
    POINT band = {40, 8}, before{};
    GetCursorPos(&before);
    ClientToScreen(a.hWnd, &band);
    SetCursorPos(band.x, band.y);
    SetTimer(nullptr, 0, 300, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        s_menuWasOpen = GetCurrentPopupMenu() != nullptr;
        SendMessageW(s_spaceAlbum->hWnd, WM_KEYDOWN, VK_SPACE, 0);
        s_selectedWhileOpen = s_spaceAlbum->nSelFrame;
        EndMenu();
    });
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_SPACE, 0);
    Pump(50);
    g.set.menutype = menuType;
    SetCursorPos(before.x, before.y);
    ASSERT_TRUE(s_menuWasOpen) << "the menu was up when the second Space came";
    EXPECT_EQ(s_selectedWhileOpen, 0) << "the selection ended";
    EXPECT_EQ(a.nFocus, 1);
    DestroyWindow(a.hWnd);
    Pump(20);
}
