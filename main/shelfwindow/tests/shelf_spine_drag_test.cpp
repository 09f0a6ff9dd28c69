// Pressing spines of the bookshelf window for real: the drag loop takes the pointer moves and
// the release posted before the press. Albums and BOXes moved along the shelf, clicks that open
// and close albums, the press that only activated the window, the drag out of the window, and
// the names and addresses the drag-out and the bookend are allowed to use.
#include <gtest/gtest.h>
#include <thread>
#include <string>
#include <vector>

#include "main/shelfwindow/shelf_layout.h"
#include "main/shelfwindow/shelf_spine_drag.h"
#include "main/shelfwindow/shelf_state.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/shelfwindow/tests/shelf_fixture.h"
#include "shared/testing/message_boxes.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/box_profile.h"
#include "main/storage/box_profile_ranges.h"

namespace {

using namespace bkstest;

class SpineDrag : public shelftest::ShelfFixture {
protected:
    void SetUp() override
    {
        ShelfFixture::SetUp();
        // The drop answer shows the move cursor only where a drop moves something.
        g.hCursor[CUR_DRAGMOVE] = LoadCursorW(nullptr, IDC_SIZEALL);
    }
    HWND Open(int n)
    {
        HWND hwnd = OpenShelf(n, 6);
        if (hwnd) MoveWindow(hwnd, 0, 0, 1200, 640, TRUE);
        g_shelf.dwBksFocusTick = GetTickCount() - 1000;
        return hwnd;
    }
    std::vector<std::wstring> Names()
    {
        std::vector<std::wstring> v;
        for (int i = 0; i < g.nAbm; ++i) v.push_back(Album(i).szName);
        return v;
    }
    static std::vector<std::wstring> Order(std::vector<int> numbers)
    {
        std::vector<std::wstring> v;
        for (int n : numbers) v.push_back(L"アルバム " + std::to_wstring(n));
        return v;
    }
    // A point on album i's spine, high up (outside an open BOX's caption band) or low (in it).
    POINT OnSpine(int i, bool low = false)
    {
        RECT rc;
        GetClientRect(g.hwndMain, &rc);
        int x = GetAlbumSpineX(i) - g.bks.nScrollPos + GetAlbumSpineWidth(i) / 2;
        int y = low ? rc.bottom - g_shelf.nMargin - 10 : BKS_HEADER_HEIGHT + g_shelf.nMargin + 30;
        return POINT{x, y};
    }
    // Press at `from`, then the moves and the release; the loop takes them from the queue.
    void Drag(POINT from, std::vector<POINT> moves, POINT to)
    {
        HWND hwnd = g.hwndMain;
        g_shelf.dwBksFocusTick = GetTickCount() - 1000;
        for (POINT p : moves) PostMessageW(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        PostMessageW(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
        PostMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
        SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
        // A drag that left the window leaves its release to the system's drag; none comes here.
        MSG m;
        while (PeekMessageW(&m, hwnd, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {}
    }
    void Range(int box, int *first, int *count)
    {
        wchar_t path[MAX_PATH];
        GetBoxProfPath(path, MAX_PATH);
        *first = *count = -1;
        GetBoxAbmRange(path, box, first, count);
    }
};

TEST_F(SpineDrag, AlbumsMoveToTheSlotTheyAreDroppedOn)
{
    ASSERT_TRUE(Open(8));
    // Album 2 dragged right onto album 5: 3 to 5 move down by one.
    Drag(OnSpine(1), {}, OnSpine(4));
    EXPECT_EQ(Names(), Order({1, 3, 4, 5, 2, 6, 7, 8}));
    EXPECT_EQ(g.bks.nFocusAbm, 4);
    EXPECT_TRUE(IsDir(Join(data_, L"4"))) << "the folders follow the records";
    // And back left.
    Drag(OnSpine(4), {}, OnSpine(1));
    EXPECT_EQ(Names(), Order({1, 2, 3, 4, 5, 6, 7, 8}));
    // Dropped right of the last spine: the last slot.
    RECT rc;
    GetClientRect(g.hwndMain, &rc);
    POINT past = {GetAlbumSpineX(8) + 40, OnSpine(0).y};
    ASSERT_LT(past.x, rc.right);
    Drag(OnSpine(0), {}, past);
    EXPECT_EQ(Names(), Order({2, 3, 4, 5, 6, 7, 8, 1}));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(SpineDrag, WholeBoxesAndAlbumsDroppedOnABoxCaption)
{
    MakeShelfOf30();  // BOXes 3-7, 12-15 and 20-25, all closed
    HWND hwnd = CreateBookshelfWindow(2);
    ASSERT_TRUE(hwnd);
    MoveWindow(hwnd, 0, 0, 1200, 640, TRUE);
    g_shelf.dwBksFocusTick = GetTickCount() - 1000;
    int f = 0, c = 0;

    // BOX 1 pressed on its caption and dropped on album 1: its albums go to 1 to 5.
    Drag(OnSpine(3, true), {}, OnSpine(1));
    EXPECT_EQ(Names(), Order({1, 4, 5, 6, 7, 8, 2, 3, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
                              25, 26, 27, 28, 29, 30}));
    Range(1, &f, &c);
    EXPECT_EQ(f, 1);
    EXPECT_EQ(c, 5);
    Range(2, &f, &c);
    EXPECT_EQ(f, 12) << "the BOXes behind keep their places";

    // Album 1 dropped on the caption of the closed BOX 1 (moving right) lands just behind it;
    // the BOX keeps its albums.
    Drag(OnSpine(0), {}, OnSpine(1, true));
    EXPECT_EQ(Names()[5], L"アルバム 1");
    Range(1, &f, &c);
    EXPECT_EQ(f, 0);
    EXPECT_EQ(c, 5);

    // A click on a BOX's caption opens nothing and moves nothing; the double click opens it.
    std::vector<std::wstring> before = Names();
    Drag(OnSpine(12, true), {}, OnSpine(12, true));
    EXPECT_EQ(Names(), before);
    EXPECT_FALSE(IsBoxOpen(2));
    EXPECT_EQ(Album(12).hWnd, nullptr);
    DestroyWindow(hwnd);
}

// Holding a scroll arrow: past 200 ms the slider shows on that arrow's side and is kept shown
// for as long as the arrow is held, also when it already showed from the other arrow.
TEST_F(SpineDrag, HoldingAScrollArrowKeepsTheSliderOnItsSide)
{
    HWND hwnd = Open(60);
    ASSERT_TRUE(hwnd);
    ASSERT_GT(g_shelf.nScrollMax, 0);
    SendMessageW(hwnd, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, g_shelf.nScrollMax / 2), 0);
    RECT rc;
    GetClientRect(hwnd, &rc);
    POINT arrow = {-1, -1};
    for (int y = rc.bottom - 1; y > rc.bottom - g_shelf.nMargin && arrow.x < 0; --y)
        for (int x = 0; x < rc.right / 2 && arrow.x < 0; ++x)
            if (HitTestBookshelf(POINT{x, y}) == SHELF_AREA_ARROW_LEFT) arrow = POINT{x + 2, y - 2};
    ASSERT_GE(arrow.x, 0) << "no left arrow";
    ASSERT_EQ(HitTestBookshelf(arrow), SHELF_AREA_ARROW_LEFT);
    POINT screen = arrow;
    ClientToScreen(hwnd, &screen);
    SetCursorPos(screen.x, screen.y);
    // The slider shows from the right arrow, 2.5 s ago: without the hold it would go in 0.5 s.
    g_shelf.nSliderSide = SHELF_AREA_ARROW_RIGHT;
    g_shelf.dwSliderTick = GetTickCount() - 2500;
    std::thread release([hwnd, arrow] {
        Sleep(1200);
        PostMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(arrow.x, arrow.y));
    });
    const DWORD start = GetTickCount();
    TrackBookshelfFrame(hwnd, arrow, SHELF_AREA_ARROW_LEFT);
    const DWORD end = GetTickCount();
    release.join();
    EXPECT_EQ(g_shelf.nSliderSide, SHELF_AREA_ARROW_LEFT);
    EXPECT_GE(g_shelf.dwSliderTick - start, 900u) << "renewed up to the release";
    EXPECT_LE(g_shelf.dwSliderTick - start, end - start);
    EXPECT_NE(g_shelf.nSliderTimer, 0u);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(SpineDrag, ClicksOpenAndCloseAlbums)
{
    ASSERT_TRUE(Open(4));
    struct Case {
        const char *what;
        int dy;          // movement between press and release
        bool opens;
    } cases[] = {
        {"still", 0, true},
        {"nine pixels", 9, true},
        {"ten pixels", 10, false},
    };
    for (const Case &k : cases) {
        POINT p = OnSpine(2);
        Drag(p, {}, POINT{p.x, p.y + k.dy});
        EXPECT_EQ(Album(2).hWnd != nullptr, k.opens) << k.what;
        EXPECT_EQ(g.bks.nFocusAbm, 2) << k.what;
        if (Album(2).hWnd) {
            // A press on the spine of the open album closes it and starts no drag.
            g_shelf.dwBksFocusTick = GetTickCount() - 1000;
            SendMessageW(g.hwndMain, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
            EXPECT_EQ(GetCapture(), nullptr);
            MSG m;
            for (int i = 0; i < 50 && Album(2).hWnd; ++i)
                while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
            EXPECT_EQ(Album(2).hWnd, nullptr) << k.what;
        }
    }
    EXPECT_EQ(Names(), Order({1, 2, 3, 4}));

    // The press that brought the window forward does nothing.
    g_shelf.dwBksFocusTick = GetTickCount();
    PostMessageW(g.hwndMain, WM_LBUTTONUP, 0, MAKELPARAM(OnSpine(1).x, OnSpine(1).y));
    SendMessageW(g.hwndMain, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(OnSpine(1).x, OnSpine(1).y));
    EXPECT_EQ(Album(1).hWnd, nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    MSG m;
    while (PeekMessageW(&m, g.hwndMain, WM_LBUTTONUP, WM_LBUTTONUP, PM_REMOVE)) {}
    // Nor does the double-click that follows it: a closed album opens by a click alone.
    PostMessageW(g.hwndMain, WM_LBUTTONUP, 0, MAKELPARAM(OnSpine(1).x, OnSpine(1).y));
    SendMessageW(g.hwndMain, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(OnSpine(1).x, OnSpine(1).y));
    EXPECT_EQ(Album(1).hWnd, nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
    EXPECT_EQ(Album(1).hWnd, nullptr);
}

// While a command chosen on the command sheet is on its way, the mouse does not reach the
// bookshelf window's handlers: hovering over a spine does not move the focus until it has
// arrived, and other messages go through meanwhile.
TEST_F(SpineDrag, MouseWaitsWhileASheetCommandIsOnItsWay)
{
    ASSERT_TRUE(Open(4));
    g.bks.nFocusAbm = 0;
    const POINT over = OnSpine(2);
    struct PendingReset {
        ~PendingReset() { g.bMenuSheetCmdPending = 0; }
    } reset;

    g.bMenuSheetCmdPending = 1;
    SendMessageW(g.hwndMain, WM_MOUSEMOVE, 0, MAKELPARAM(over.x, over.y));
    EXPECT_EQ(g.bks.nFocusAbm, 0);
    // The command itself arrives and lets the mouse through again.
    SendMessageW(g.hwndMain, WM_COMMAND, MAKEWPARAM(0, 0), 0);
    EXPECT_EQ(g.bMenuSheetCmdPending, 0);
    SendMessageW(g.hwndMain, WM_MOUSEMOVE, 0, MAKELPARAM(over.x, over.y));
    EXPECT_EQ(g.bks.nFocusAbm, 2);
}

// A BOX dragged along the shelf with an album whose folder another program holds stays where
// it was with all its albums, and the user is told.
TEST_F(SpineDrag, ABoxWhoseAlbumCannotMoveStaysWithItsAlbums)
{
    MakeShelfOf30();  // BOX 1 holds 3-7
    HWND hwnd = CreateBookshelfWindow(2);
    ASSERT_TRUE(hwnd);
    MoveWindow(hwnd, 0, 0, 1200, 640, TRUE);
    const std::vector<std::wstring> before = Names();
    // Album 7, the BOX's last, moves last.
    HANDLE held = CreateFileW(Join(data_, L"7").c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    std::vector<std::wstring> seen;
    {
        testing_util::BoxAnswerer boxes;
        Drag(OnSpine(3, true), {}, OnSpine(1));
        seen = boxes.Finish();
    }
    CloseHandle(held);
    EXPECT_EQ(Names(), before);
    int f = 0, c = 0;
    Range(1, &f, &c);
    EXPECT_EQ(f, 3);
    EXPECT_EQ(c, 5);
    ASSERT_FALSE(seen.empty());
    EXPECT_NE(seen.back().find(L"BOXの移動を取り消しました"), std::wstring::npos) << seen.back();
}

TEST_F(SpineDrag, InViewerModeNothingMoves)
{
    ASSERT_TRUE(Open(5));
    g.bViewer = 1;
    Drag(OnSpine(0), {}, OnSpine(3));
    EXPECT_EQ(Names(), Order({1, 2, 3, 4, 5}));
    g.bViewer = 0;
}

TEST_F(SpineDrag, AnAlbumDraggedOutOfTheWindowGoesAsOneTransferFile)
{
    ASSERT_TRUE(Open(3));
    wcscpy(Album(1).szName, L"橋梁..\\下部工:1");
    RECT rc;
    GetClientRect(g.hwndMain, &rc);
    POINT out = {rc.right + 30, OnSpine(1).y};
    Drag(OnSpine(1), {POINT{OnSpine(1).x + 50, OnSpine(1).y}}, out);
    std::wstring file = GetDragOutFile();
    EXPECT_EQ(file, Join(temp_, L"橋梁.._下部工_1.abm"));
    EXPECT_TRUE(Exists(file));
    EXPECT_EQ(Names().size(), 3u) << "nothing moved on the shelf";

    // The next drag-out deletes the first file before it writes its own.
    wcscpy(Album(2).szName, L"舗装工");
    Drag(OnSpine(2), {POINT{OnSpine(2).x + 50, OnSpine(2).y}}, out);
    EXPECT_FALSE(Exists(file));
    EXPECT_EQ(std::wstring(GetDragOutFile()), Join(temp_, L"舗装工.abm"));

    // A digital-book album does not go.
    Album(0).nAbmKind = 2;
    Drag(OnSpine(0), {POINT{OnSpine(0).x + 50, OnSpine(0).y}}, out);
    EXPECT_EQ(std::wstring(GetDragOutFile()), Join(temp_, L"舗装工.abm"));
    Album(0).nAbmKind = 0;
    RemoveDragOutFile();
    EXPECT_FALSE(Exists(Join(temp_, L"舗装工.abm")));
}

// The drag-out file that the program it was dropped on still holds open is deleted once that
// program lets it go: the removal is tried again every 50 ms.
TEST_F(SpineDrag, TheDragOutFileHeldOpenIsRemovedOnceItIsLetGo)
{
    ASSERT_TRUE(Open(2));
    RECT rc;
    GetClientRect(g.hwndMain, &rc);
    Drag(OnSpine(0), {POINT{OnSpine(0).x + 50, OnSpine(0).y}}, POINT{rc.right + 30, OnSpine(0).y});
    const std::wstring file = GetDragOutFile();
    ASSERT_TRUE(Exists(file));
    // The drop target reads the file for a while yet.
    HANDLE held = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    std::thread reader([held] {
        Sleep(400);
        CloseHandle(held);
    });
    const DWORD start = GetTickCount();
    RemoveDragOutFile();
    const DWORD took = GetTickCount() - start;
    reader.join();
    EXPECT_FALSE(Exists(file)) << "the file stayed in the temporary folder";
    EXPECT_GE(took, 350u);
    EXPECT_LT(took, kDragOutWaitMs);
    EXPECT_STREQ(GetDragOutFile(), L"");
    // Nothing to remove: no wait.
    const DWORD again = GetTickCount();
    RemoveDragOutFile();
    EXPECT_LT(GetTickCount() - again, 50u);
}

TEST(SpineDragNames, DragOutFilesStayInTheTemporaryFolder)
{
    const std::wstring dir = L"C:\\temp\\work";
    struct Case {
        const wchar_t *title;
        const wchar_t *want;
    } cases[] = {
        {L"橋梁下部工", L"C:\\temp\\work\\橋梁下部工.abm"},
        {L"..\\..\\Windows\\evil", L"C:\\temp\\work\\_.._Windows_evil.abm"},
        {L"C:\\x", L"C:\\temp\\work\\C__x.abm"},
        {L"a/b*c?d\"e<f>g|h", L"C:\\temp\\work\\a_b_c_d_e_f_g_h.abm"},
        {L"", L"C:\\temp\\work\\album.abm"},
        {L" .. ", L"C:\\temp\\work\\album.abm"},
        {L"tab\there", L"C:\\temp\\work\\tab_here.abm"},
    };
    for (const Case &c : cases) {
        wchar_t out[MAX_PATH];
        MakeAlbumDragOutPath(dir.c_str(), c.title, out);
        EXPECT_STREQ(out, c.want) << c.title;
    }
    // A long title is shortened: the file stays in the folder, within MAX_PATH.
    std::wstring longTitle(400, L'写');
    wchar_t out[MAX_PATH];
    MakeAlbumDragOutPath(dir.c_str(), longTitle.c_str(), out);
    std::wstring got = out;
    EXPECT_EQ(got.rfind(dir + L"\\写", 0), 0u);
    EXPECT_LT(got.size(), size_t(MAX_PATH));
    EXPECT_EQ(got.substr(got.size() - 4), L".abm");
}

TEST(SpineDragNames, TheBookendOpensOnlyWebAddresses)
{
    struct Case {
        const wchar_t *url;
        BOOL ok;
    } cases[] = {
        {L"https://www.example.jp/kouji/", TRUE},
        {L"http://example.jp", TRUE},
        {L"HTTPS://EXAMPLE.JP/A?b=1", TRUE},
        {L"C:\\Windows\\system32\\cmd.exe", FALSE},
        {L"\\\\server\\share\\tool.exe", FALSE},
        {L"notepad.exe", FALSE},
        {L"file:///C:/Windows/notepad.exe", FALSE},
        {L"javascript:alert(1)", FALSE},
        {L"http://", FALSE},
        {L"https:///path", FALSE},
        {L"http://example.jp\" -evil", FALSE},
        {L"http://example.jp x", FALSE},
        {L"", FALSE},
    };
    for (const Case &c : cases) EXPECT_EQ(IsBookendWebAddress(c.url), c.ok) << c.url;
}

} // namespace

namespace {

// The drop answer over a multi-selection: the hand only right of a selected album (the focused
// album is not one of them), the "no" cursor elsewhere.
TEST_F(SpineDrag, ADropBesideTheSelectionShowsTheHandOnlyRightOfASelectedAlbum)
{
    ASSERT_TRUE(Open(5));
    g.bks.nFocusAbm = 1;
    ASSERT_TRUE(ExtendAlbumSelection(g.hwndMain, 3, FALSE, TRUE));
    const HCURSOR hand = ProgramCursor(CUR_HAND), no = LoadCursorW(nullptr, IDC_NO);
    const struct {
        int slot;
        HCURSOR want;
    } cases[] = {{0, no}, {2, no}, {3, no}, {4, hand}};
    for (const auto &c : cases) {
        SetCursor(nullptr);
        EXPECT_EQ(GetAlbumDropIndex(OnSpine(c.slot), 1), c.slot);
        EXPECT_EQ(GetCursor(), c.want) << "slot " << c.slot;
    }
    RECT rc;
    GetClientRect(g.hwndMain, &rc);
    const POINT beyond = {GetAlbumSpineX(4) - g.bks.nScrollPos + GetAlbumSpineWidth(4) + 20, OnSpine(0).y};
    ASSERT_LT(beyond.x, rc.right);
    EXPECT_EQ(GetAlbumDropIndex(beyond, 1), 4);
    EXPECT_EQ(GetCursor(), no) << "the last album is not selected";
    ASSERT_TRUE(ExtendAlbumSelection(g.hwndMain, 4, FALSE, TRUE));
    GetAlbumDropIndex(beyond, 1);
    EXPECT_EQ(GetCursor(), hand) << "right of the last album, which is selected";
    ClearAlbumSelection();
}

} // namespace
