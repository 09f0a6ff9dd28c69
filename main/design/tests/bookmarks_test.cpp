// Bookmarks: the slots' rules, the tag file byte for byte, and the tabs and index lines of a
// real album window, clicked and dragged.
#include <gtest/gtest.h>
#include <map>
#include "main/albumcommands/abm_settings_apply.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_geometry.h"
#include "main/albumwindow/tests/album_fixture.h"
#include "main/design/bookmark_add.h"
#include "main/design/bookmark_tabs.h"
#include "main/design/bookmarks.h"
#include "main/startup/globals.h"
#include "shared/testing/message_boxes.h"

using namespace abmwtest;
using testing_util::BoxAnswerer;
using testing_util::ReadBytes;

namespace {

int Used(const ABM_WND &a)
{
    int n = 0;
    for (const ABM_BOOKMARK &b : a.bookmark) n += b.szText[0] != 0;
    return n;
}

void Put(ABM_WND &a, int slot, int frame, const wchar_t *text = nullptr)
{
    if (text) lstrcpynW(a.bookmark[slot].szText, text, 128);
    else wsprintfW(a.bookmark[slot].szText, L"b%d", frame);
    a.bookmark[slot].nFrame = uint16_t(frame);
}

// An album window of the scratch shelf, `height` pixels high, in the style given.
void Open(ABM_WND &a, int height, int style = 0)
{
    a.TagDisp = style;
    a.rcWnd = RECT{40, 40, 40 + 660, 40 + height};
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    MoveWindow(a.hWnd, 40, 40, 660, height, TRUE);
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);  // off the front cover, onto the first spread
    Pump(80);
}

} // namespace

TEST(Bookmarks, TheTagFileIsTheTextItsTerminatorAndEighteenZeroBytes)
{
    ScratchShelf shelf(0);
    const std::wstring path = shelf.temp.path + L"\\tag.tmp";
    ASSERT_EQ(WriteAlbumTagFile(path.c_str(), L"abc", 3, 2, 1), 1);
    const std::vector<uint8_t> b = ReadBytes(path);
    ASSERT_EQ(b.size(), 74u) << "27 units, the terminator and 18 zero bytes";
    const std::wstring expected = L"tolvar_album_tag ,abc,3,2,1";
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(b[2 * i] | b[2 * i + 1] << 8, int(expected[i])) << i;
    for (size_t i = 54; i < b.size(); ++i) EXPECT_EQ(b[i], 0) << i;
    wchar_t text[MAX_PATH];
    EXPECT_EQ(ReadAlbumTagFile(path.c_str(), text), 1);
    EXPECT_STREQ(text, L"abc,3,2,1");
    EXPECT_EQ(ReadAlbumTagFile(path.c_str(), nullptr), 1);

    // A damaged or foreign file is no tag file.
    std::vector<uint8_t> cut(b.begin(), b.begin() + 33), other = b, huge(36 + 2 * 1024 + 2, 0);
    other[2] = 'X';
    std::copy(b.begin(), b.begin() + 36, huge.begin());
    for (const auto &bad : {cut, other, huge}) {
        testing_util::WriteString(path, std::string(bad.begin(), bad.end()));
        EXPECT_EQ(ReadAlbumTagFile(path.c_str(), text), 0) << bad.size();
    }
}

TEST(Bookmarks, SlotsStayPackedOnePerFrameAndThirtyAtMost)
{
    ScratchShelf shelf(4);
    ABM_WND &a = shelf[0];
    a.nNum = 40;
    a.lpFrame = static_cast<ABM_FRAME *>(ReAllocPtr(a.lpFrame, sizeof(ABM_FRAME) * 40));
    {
        BoxAnswerer boxes;
        for (int k = 0; k < 30; ++k) EXPECT_EQ(AddBookmark(&a, L"区切り", 29 - k, k % 16, 1), 1) << k;
        EXPECT_EQ(AddBookmark(&a, L"三十一枚目", 35, -1, 1), 0);
        EXPECT_EQ(boxes.Finish(), (std::vector<std::wstring>{L"一冊のアルバムに付けられるしおりは、最大 30 枚です。"}));
    }
    SortBookmarks(&a);
    for (int s = 0; s < 30; ++s) EXPECT_EQ(a.bookmark[s].nFrame, s) << "ordered by frame";
    EXPECT_EQ(DeleteBookmark(&a, 3), 1);
    EXPECT_EQ(a.bookmark[3].nFrame, 4) << "the later slots move up";
    EXPECT_EQ(a.bookmark[29].szText[0], 0) << "the last slot is free afterwards";
    {
        BoxAnswerer boxes;
        EXPECT_EQ(AddBookmark(&a, L"同じ", 5, 1, 1), 0);
        EXPECT_EQ(boxes.Finish(), (std::vector<std::wstring>{L"既にしおりが存在します。同じフレームにしおりは追加できません。"}));
    }
    EXPECT_EQ(MoveBookmark(&a, 0, 0), 1) << "onto its own frame";
    {
        BoxAnswerer boxes;
        EXPECT_EQ(MoveBookmark(&a, 0, 6), 0);
        EXPECT_EQ(boxes.Finish().size(), 1u);
    }
    EXPECT_EQ(MoveBookmark(&a, 29, 39), 0) << "an empty slot";
    EXPECT_EQ(FindNextBookmark(10, &a, Used(a), -1), 9) << "slot of the smallest frame not below 10";
    EXPECT_EQ(FindNextBookmark(10, &a, Used(a), 9), 10);

    // Frames removed past a bookmark drop it at the next refresh.
    a.nNum = 20;
    RefreshBookmarks(&a);
    EXPECT_EQ(Used(a), 19);
    for (int s = 0; s < 19; ++s) EXPECT_LT(a.bookmark[s].nFrame, 20) << s;
    a.nNum = 4;
    a.lpFrame = static_cast<ABM_FRAME *>(ReAllocPtr(a.lpFrame, sizeof(ABM_FRAME) * 4));
}

// A stored array as a damaged file or an older layout leaves it: free slots between used ones,
// two bookmarks on one frame. The window's first refresh orders it and keeps every bookmark
// once, packed from slot 0.
TEST(Bookmarks, TheFirstOrderingKeepsEveryStoredBookmarkOnce)
{
    struct Slot {
        int slot, frame;
        const wchar_t *text;
    };
    struct Case {
        const char *what;
        std::vector<Slot> stored;
        std::vector<std::pair<int, std::wstring>> expected;
    };
    const Case kCases[] = {
        {"two on one frame", {{0, 5, L"A"}, {1, 5, L"B"}, {2, 9, L"C"}}, {{5, L"A"}, {5, L"B"}, {9, L"C"}}},
        {"a free slot first", {{1, 7, L"X"}}, {{7, L"X"}}},
        {"free slots between", {{0, 9, L"P"}, {2, 3, L"Q"}, {5, 6, L"R"}}, {{3, L"Q"}, {6, L"R"}, {9, L"P"}}},
        {"a doubled frame after a gap", {{1, 8, L"S"}, {3, 2, L"T"}, {4, 8, L"U"}}, {{2, L"T"}, {8, L"S"}, {8, L"U"}}},
    };
    for (const Case &c : kCases) {
        ScratchShelf shelf(12);
        ABM_WND &a = shelf[0];
        for (const Slot &s : c.stored) Put(a, s.slot, s.frame, s.text);
        Open(a, 420);
        std::vector<std::pair<int, std::wstring>> got;
        for (const ABM_BOOKMARK &b : a.bookmark)
            if (b.szText[0]) got.emplace_back(b.nFrame, b.szText);
        EXPECT_EQ(got, c.expected) << c.what;
        for (int s = 0; s < int(c.expected.size()); ++s) EXPECT_NE(a.bookmark[s].szText[0], 0) << c.what << " slot " << s;
        DestroyWindow(a.hWnd);
        Pump(30);
    }
}

// A new display style from the album settings orders the bookmarks again from the frames.
TEST(Bookmarks, ANewDisplayStyleOrdersTheBookmarksAgain)
{
    ScratchShelf shelf(12);
    ABM_WND &a = shelf[0];
    Put(a, 0, 2, L"A");
    Put(a, 1, 7, L"B");
    Open(a, 420);
    ASSERT_EQ(a.bookmark[0].nFrame, 2);
    // Out of frame order again while the album holds its order mark (as a scroll leaves it).
    std::swap(a.bookmark[0], a.bookmark[1]);
    ABM_WND work = a;
    work.TagDisp = 1;
    CopyWorkDisplaySettings(nullptr, &a, &work, 0);
    EXPECT_EQ(a.TagDisp, 1);
    EXPECT_EQ(a.bookmark[0].nFrame, 2) << "the new style kept an order that is not the frames'";
    EXPECT_EQ(a.bookmark[1].nFrame, 7);
    DestroyWindow(a.hWnd);
    Pump(30);
}

TEST(Bookmarks, AFramesPageIsItsSpreadsPageAndOneMoreOnTheRightHalf)
{
    MemAlbum m(8, 6, false);
    struct {
        int frame, page;
    } const kCases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 0}, {5, 1}, {6, 2}, {8, 4}, {-3, 0}};
    for (const auto &c : kCases) EXPECT_EQ(GetFramePageNumber(&m.a, c.frame), c.page) << c.frame;
    ABM_WND empty{};
    EXPECT_EQ(GetFramePageNumber(&empty, 3), 0) << "no frames loaded";
}

// A frame of the spread whose centre lies on its right page.
int RightPageFrame(const ABM_WND &a, int spread)
{
    for (int k = spread * 6; k < spread * 6 + 6 && k < a.nNum; ++k)
        if ((a.lpFrame[k].rcFrame.left + a.lpFrame[k].rcFrame.right) / 2 > 499) return k;
    return spread * 6;
}

TEST(Bookmarks, TabsStandBesideThePageEdgeByHowFarTheirSpreadsAre)
{
    ScratchShelf shelf(72);
    ABM_WND &a = shelf[0];
    const int spreads[] = {0, 3, 10, 11, 4, 5, 6, 7, 8};
    for (int s = 0; s < 9; ++s) Put(a, s, RightPageFrame(a, spreads[s]));
    Open(a, 300);
    ABM_VIEW *v = GetAbmView(&a);
    EXPECT_EQ(v->nBookmarkFit, 300 / 28 - 2) << "eight tabs fit beside a window 300 high";
    EXPECT_EQ(a.bookmark[1].nFrame, RightPageFrame(a, 3)) << "the first refresh ordered the slots";
    int shown = 0;
    for (int s = 0; s < 9; ++s) shown += v->hBookmarkTab[s] && IsWindowVisible(v->hBookmarkTab[s]);
    EXPECT_EQ(shown, 8) << "the ninth tab is made hidden";
    EXPECT_TRUE(v->hBookmarkNext) << "more bookmarks than tabs: the next-bookmarks button";

    RECT w;
    GetWindowRect(a.hWnd, &w);
    const int edge = w.right - GetPageAreaLeft(&a);  // the right page edge on the screen
    auto tabLeft = [&](int slot) {
        RECT r;
        GetWindowRect(v->hBookmarkTab[slot], &r);
        return r.left;
    };
    EXPECT_EQ(tabLeft(0), edge - 6) << "on the shown spread: 6 pixels over the page";
    EXPECT_EQ(tabLeft(1), edge + 6) << "three spreads on: 6 off the page";
    EXPECT_EQ(tabLeft(7), edge + 8) << "ten spreads on: at most 8 off";

    // Paging right to left puts the tabs of later pages on the left side.
    DestroyWindow(a.hWnd);
    Pump(30);
    a.PgngOrdr = 1;
    Open(a, 300);
    v = GetAbmView(&a);
    RECT r;
    GetWindowRect(v->hBookmarkTab[3], &r);
    GetWindowRect(a.hWnd, &w);
    EXPECT_LE(r.right, w.left + GetPageAreaLeft(&a) + ScaleAbmValue(&a, 4)) << "on the left side, over its edge at most";
    DestroyWindow(a.hWnd);
    Pump(30);
}

TEST(Bookmarks, ClickingATabTurnsToItsFrameAndDraggingItLeavesATagForASecond)
{
    ScratchShelf shelf(24);
    ABM_WND &a = shelf[0];
    Put(a, 0, 14, L"基礎工");
    a.bookmark[0].nStyle = 20;  // a colour the palette does not have
    Open(a, 420);
    ABM_VIEW *v = GetAbmView(&a);
    HWND tab = v->hBookmarkTab[0];
    ASSERT_TRUE(tab);
    UpdateWindow(tab);
    InvalidateRect(tab, nullptr, FALSE);
    UpdateWindow(tab);
    EXPECT_EQ(a.bookmark[0].nStyle, 0) << "painted in colour 0, and the record mended";

    EXPECT_EQ(a.nPageAtom, 0);
    v->nLastHover = 1;   // the pointer last stood on frame 1 of the first spread
    v->bFocusIdle = 0;
    PostMessageW(tab, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    PostMessageW(tab, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
    Pump(150);
    EXPECT_EQ(a.nPageAtom, 12) << "the album turned to the bookmarked frame's spread";
    // The bookmarked frame is the focus, taken as the frame the pointer stood on; after the
    // turn the pointer is on no frame, so the next move over the spread sets the focus anew.
    EXPECT_EQ(a.nFocus, 14);
    EXPECT_EQ(v->nLastHover, 14);
    EXPECT_EQ(v->bFocusIdle, 1);

    // Dragged out (a building-works bookshelf keeps the drag to the tag file itself).
    g.bks.nPlanFlag = 4;
    RECT tr;
    GetWindowRect(tab, &tr);
    SetCursorPos(tr.left - 200, tr.top - 100);
    PostMessageW(tab, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    PostMessageW(tab, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-200, -100));
    Pump(100);
    int tags = 0;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((shelf.temp.path + L"\\*").c_str(), &fd);
    std::wstring tag;
    if (h != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring p = shelf.temp.path + L"\\" + fd.cFileName;
            if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && ReadAlbumTagFile(p.c_str(), nullptr)) {
                ++tags;
                tag = p;
            }
        } while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    ASSERT_EQ(tags, 1);
    wchar_t text[MAX_PATH];
    EXPECT_EQ(ReadAlbumTagFile(tag.c_str(), text), 1);
    EXPECT_STREQ(text, L"基礎工,0,0,0");
    Pump(1300);
    EXPECT_EQ(GetFileAttributesW(tag.c_str()), INVALID_FILE_ATTRIBUTES) << "gone a second later";
    g.bks.nPlanFlag = 0;
    DestroyWindow(a.hWnd);
    Pump(30);
}

// Two tabs dragged out within a second of each other: each tag file stays its second and
// then goes, whichever tab's time comes first.
TEST(Bookmarks, EachDraggedTabKeepsItsOwnTagFileForItsSecond)
{
    ScratchShelf shelf(24);
    ABM_WND &a = shelf[0];
    Put(a, 0, 2, L"着工前");
    Put(a, 1, 14, L"基礎工");
    Open(a, 420);
    ABM_VIEW *v = GetAbmView(&a);
    ASSERT_TRUE(v->hBookmarkTab[0] && v->hBookmarkTab[1]);
    g.bks.nPlanFlag = 4;  // the drag stops at the tag file
    auto tags = [&] {
        std::map<std::wstring, std::wstring> found;  // bookmark text -> file
        WIN32_FIND_DATAW fd;
        HANDLE h = FindFirstFileW((shelf.temp.path + L"\\*").c_str(), &fd);
        if (h == INVALID_HANDLE_VALUE) return found;
        do {
            const std::wstring p = shelf.temp.path + L"\\" + fd.cFileName;
            wchar_t text[MAX_PATH];
            if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && ReadAlbumTagFile(p.c_str(), text))
                found[std::wstring(text).substr(0, std::wstring(text).find(L','))] = p;
        } while (FindNextFileW(h, &fd));
        FindClose(h);
        return found;
    };
    auto drag = [&](int slot) {
        HWND tab = v->hBookmarkTab[slot];
        RECT tr;
        GetWindowRect(tab, &tr);
        SetCursorPos(tr.left - 200, tr.top - 100);
        PostMessageW(tab, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
        PostMessageW(tab, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-200, -100));
    };
    const std::wstring first = L"着工前", second = L"基礎工";
    drag(0);
    Pump(600);
    drag(1);
    Pump(100);
    auto now = tags();
    ASSERT_EQ(now.size(), 2u);
    const std::wstring secondFile = now[second];
    Pump(550);  // the first tab's second is over, not the second's
    now = tags();
    EXPECT_EQ(now.count(first), 0u) << "the first drag's file stays";
    EXPECT_EQ(now.count(second), 1u) << "the second drag's file went with the first's time";
    Pump(700);
    EXPECT_TRUE(tags().empty());
    EXPECT_EQ(GetFileAttributesW(secondFile.c_str()), INVALID_FILE_ATTRIBUTES);
    g.bks.nPlanFlag = 0;
    DestroyWindow(a.hWnd);
    Pump(30);
}

TEST(Bookmarks, TheIndexWindowHighlightsTheLinesOfTheShownSpread)
{
    ScratchShelf shelf(24);
    ABM_WND &a = shelf[0];
    Put(a, 0, 1, L"一階");
    Put(a, 1, 7, L"二階");
    Open(a, 420, 1);
    ABM_VIEW *v = GetAbmView(&a);
    ASSERT_TRUE(v->hBookmarkList);
    wchar_t caption[128];
    GetWindowTextW(v->hBookmarkList, caption, 128);
    EXPECT_STREQ(caption, a.szName);
    EXPECT_FALSE(v->hBookmarkNext) << "no scroll buttons in the index style";
    auto colour = [&](int s) {
        HWND line = v->hBookmarkTab[s];
        UpdateWindow(line);
        HDC dc = GetDC(line);
        COLORREF c = GetPixel(dc, 1, 1);
        ReleaseDC(line, dc);
        return c;
    };
    EXPECT_EQ(colour(0), RGB(255, 64, 64));
    EXPECT_NE(colour(1), RGB(255, 64, 64));
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_NEXT, 0);
    Pump(100);
    EXPECT_NE(colour(0), RGB(255, 64, 64)) << "the highlight follows the shown spread";
    EXPECT_EQ(colour(1), RGB(255, 64, 64));
    DestroyWindow(a.hWnd);
    Pump(30);
}

TEST(Bookmarks, DeletingAllInABuildingWorksBookshelfTakesExactlyTheDividerFrames)
{
    ScratchShelf shelf(12);
    ABM_WND &a = shelf[0];
    Put(a, 0, 2, L"仕切り一");
    Put(a, 1, 5, L"仕切り二");
    Open(a, 420);
    g.bks.nPlanFlag = 4;
    const int keptTrash = g.set.TrashAbm;
    g.set.TrashAbm = 0;  // this shelf has no deleted-images album to take the dividers
    {
        BoxAnswerer boxes;
        ABM_VIEW *v = GetAbmView(&a);
        EXPECT_TRUE(v->hBookmarkTab[0] && v->hBookmarkTab[1]) << "both bookmarks have their tabs";
        EXPECT_EQ(DeleteAllBookmarks(&a), 1);
        const std::vector<std::wstring> said = boxes.Finish();
        EXPECT_TRUE(said.empty()) << (said.empty() ? L"" : said[0]);
    }
    g.bks.nPlanFlag = 0;
    g.set.TrashAbm = keptTrash;
    EXPECT_EQ(Used(a), 0);
    EXPECT_EQ(a.nNum, 10) << "the two divider frames went with their bookmarks";
    std::vector<std::wstring> left;
    for (int k = 0; k < a.nNum; ++k) left.push_back(a.lpFrame[k].szFile);
    const std::vector<std::wstring> expected = {L"IMG_0.BMP", L"IMG_1.BMP", L"IMG_3.BMP", L"IMG_4.BMP", L"IMG_6.BMP",
                                                L"IMG_7.BMP", L"IMG_8.BMP", L"IMG_9.BMP", L"IMG_10.BMP", L"IMG_11.BMP"};
    EXPECT_EQ(left, expected) << "no photo the user did not mark";
    DestroyWindow(a.hWnd);
    Pump(30);
}

// The tabs start below the page numbers in the pages' top corners (the first one covered the
// right page's number), and beside a closed book they stand at its cover's edge, not at the
// window's edge half a window away.
TEST(Bookmarks, TabsKeepClearOfThePageNumbersAndHoldOnToAClosedCover)
{
    ScratchShelf shelf(24);
    ABM_WND &a = shelf[0];
    for (int s = 0; s < 3; ++s) Put(a, s, RightPageFrame(a, s));
    Open(a, 480);
    ABM_VIEW *v = GetAbmView(&a);
    POINT origin{0, 0};
    ClientToScreen(a.hWnd, &origin);
    const int numbersBottom = origin.y + GetPageAreaTop(&a) + ScaleAbmValue(&a, 18);
    for (int s = 0; s < 3; ++s) {
        RECT r;
        ASSERT_TRUE(v->hBookmarkTab[s]);
        GetWindowRect(v->hBookmarkTab[s], &r);
        EXPECT_GE(r.top, numbersBottom) << "tab " << s;
    }
    for (int front : {1, 0}) {
        v->bFrontCover = front;
        v->bBackCover = !front;
        MoveBookmarkWindows(&a);
        RECT r;
        GetWindowRect(v->hBookmarkTab[0], &r);
        // The front cover's right edge, or the back cover's left one, in screen pixels.
        const int coverEdge = origin.x + (front ? GetCoverEdgeX(&a) : GetPageWidth(&a) - GetCoverEdgeX(&a));
        EXPECT_LT(r.left, coverEdge) << (front ? "front" : "back");
        EXPECT_GT(r.right, coverEdge) << (front ? "front" : "back");
    }
    DestroyWindow(a.hWnd);
    Pump(30);
}
