// The album list view for real: switched to from an open album window, its cells laid out and
// resized by the size commands, scrolled by the wheel, and switched back or closed.
#include <gtest/gtest.h>
#include "album_fixture.h"
#include "main/albumwindow/album_list.h"
#include "main/albumcommands/insert_file.h"
#include "main/albumwindow/album_frame_drag.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_wnd_class.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_window.h"
#include "main/startup/window_kinds.h"
#include "main/storage/frame_selection.h"
#include "main/storage/netprof_album_marks.h"
#include <algorithm>
#include <thread>
#include "main/storage/abm_paths.h"
#include "main/storage/album_profile_ops.h"
#include "main/startup/globals.h"
#include "platform/Corvell/album_files.h"
#include "shared/testing/message_boxes.h"
#include "shared/testing/program_folder.h"
#include "shared/testing/scratch.h"

using namespace abmwtest;

namespace {

RECT CellRect(ABM_WND &a, int k)
{
    RECT r{};
    HWND cell = a.lpFrame[k].hCell, pane = GetParent(cell);
    GetWindowRect(cell, &r);
    MapWindowPoints(nullptr, pane, reinterpret_cast<POINT *>(&r), 2);
    return r;
}

void WriteMemo(ABM_WND &a, int k, const std::wstring &text)
{
    wchar_t path[MAX_PATH];
    ASSERT_TRUE(GetFrameTxtPath(&a, k, path));
    std::wstring body = L"\xFEFF" + text;
    ASSERT_TRUE(SaveFile(path, body.data(), DWORD(body.size() * sizeof(wchar_t)), nullptr, nullptr));
    SetFrameFlag(&a.lpFrame[k], FRMFLAG_MEMO, TRUE);
}

} // namespace

TEST(AlbumList, CellGeometry)
{
    struct Case {
        int width, thumb, n, cols;
        POINT at;
    } cases[] = {
        {400, 120, 4, 3, {128, 228}},   // three columns of 126
        {100, 120, 1, 1, {2, 228}},     // narrower than one cell: still one column
        {600, 180, 3, 3, {2, 288}},     // medium cells: 186 wide, rows of 286
        {1000, 240, 5, 4, {248, 348}},  // large cells: 246 wide, rows of 346
    };
    for (const Case &c : cases) {
        int cols = GetListColumns(c.width, c.thumb);
        EXPECT_EQ(cols, c.cols) << c.width;
        POINT p = GetListCellPos(c.n, cols, c.thumb, 0);
        EXPECT_EQ(p.x, c.at.x) << c.width;
        EXPECT_EQ(p.y, c.at.y) << c.width;
        EXPECT_EQ(GetListCellPos(c.n, cols, c.thumb, 50).y, c.at.y - 50);
    }
}

TEST(AlbumList, SwitchesResizesScrollsAndGoesBack)
{
    ScratchShelf shelf(24);
    ABM_WND &a = shelf[0];
    testing_util::ScratchDir settings{L"abmlist_ini"};
    std::wstring ini = settings.path + L"\\Profile.dat";
    wcscpy(g.szProfile, ini.c_str());
    std::wstring memo;
    for (int i = 0; i < 40; ++i) memo += L"基礎配筋状況 主筋 D25 @200 かぶり 70mm ";
    WriteMemo(a, 0, memo);
    a.nZoom = a.nPrevZoom = 40;  // out of range: the list sets 125
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    SwitchAbmToListView(&a);
    Pump(200);
    ASSERT_TRUE(IsAbmListWindow(a.hWnd));
    EXPECT_TRUE(IsAbmListViewSwitch(&a));
    ABM_VIEW *v = GetAbmView(&a);
    ASSERT_NE(v, nullptr);
    EXPECT_LE(a.nZoom, 125);
    EXPECT_GE(a.nZoom, 50);
    RECT wr;
    GetWindowRect(a.hWnd, &wr);
    EXPECT_GE(wr.right - wr.left, 540);
    EXPECT_GE(wr.bottom - wr.top, 300);

    // Every frame has its cell at its place in the rows of the pane.
    RECT pc;
    GetClientRect(v->hListPane, &pc);
    int cols = GetListColumns(pc.right, 120);
    for (int k = 0; k < a.nNum; ++k) {
        ASSERT_TRUE(IsWindow(a.lpFrame[k].hCell)) << k;
        RECT r = CellRect(a, k);
        POINT p = GetListCellPos(k, cols, 120, v->nListScroll);
        EXPECT_EQ(r.left, p.x) << k;
        EXPECT_EQ(r.top, p.y) << k;
        EXPECT_EQ(r.right - r.left, 122);
        EXPECT_EQ(r.bottom - r.top, 222);
    }
    // The status line names the focused frame's file and its size.
    EXPECT_EQ(std::wstring(v->szStatus).rfind(L"IMG_0.BMP (320×240 pixels, ", 0), 0u) << v->szStatus;
    // The long memo makes the preview scroll.
    UpdateWindow(v->hPreview);
    EXPECT_GT(v->nPreviewRange, 0);
    SendMessageW(v->hPreview, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-120)), 0);
    EXPECT_EQ(v->nPreviewScroll, std::min(100, v->nPreviewRange));

    // Medium cells: written to the settings and laid out at 182 x 282.
    SendMessageW(a.hWnd, WM_COMMAND, IDM_ABMLIST_MEDIUM, 0);
    EXPECT_EQ(GetPrivateProfileIntW(L"common", L"ListThumbSize", 0, ini.c_str()), 180);
    RECT r = CellRect(a, 1);
    EXPECT_EQ(r.right - r.left, 182);
    EXPECT_EQ(r.bottom - r.top, 282);
    EXPECT_EQ(GetMenuState(GetMenu(a.hWnd), IDM_ABMLIST_MEDIUM, MF_BYCOMMAND) & MF_CHECKED, UINT(MF_CHECKED));
    EXPECT_EQ(GetMenuState(GetMenu(a.hWnd), IDM_ABMLIST_SMALL, MF_BYCOMMAND) & MF_CHECKED, 0u);

    // Two half notches of the wheel are one page down the list, not two.
    ASSERT_GT(v->nListRange, 100);
    SendMessageW(v->hListPane, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-60)), 0);
    EXPECT_EQ(v->nListScroll, 0);
    SendMessageW(v->hListPane, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-60)), 0);
    EXPECT_EQ(v->nListScroll, 100);
    EXPECT_EQ(CellRect(a, 0).top, 2 - 100);

    SendMessageW(a.hWnd, WM_COMMAND, IDM_ABMLIST_PHOTOINFO, 0);

    // Back to the album window: the frames stay in memory and the book opens.
    SendMessageW(a.hWnd, WM_COMMAND, IDM_ABMLIST_BACK, 0);
    Pump(50);
    ASSERT_TRUE(IsWindow(a.hWnd));
    EXPECT_TRUE(IsAlbumWindow(a.hWnd));
    EXPECT_NE(a.lpFrame, nullptr);
    for (int k = 0; k < a.nNum; ++k) EXPECT_EQ(a.lpFrame[k].hCell, nullptr);

    // Closing the list saves the album and lets its frames go. The list opens again with the
    // size and the text it showed last.
    SwitchAbmToListView(&a);
    Pump(100);
    ASSERT_TRUE(IsAbmListWindow(a.hWnd));
    EXPECT_EQ(GetAbmView(&a)->nListThumb, 180);
    EXPECT_EQ(CellRect(a, 1).right - CellRect(a, 1).left, 182);
    EXPECT_EQ(GetMenuState(GetMenu(a.hWnd), IDM_ABMLIST_MEDIUM, MF_BYCOMMAND) & MF_CHECKED, UINT(MF_CHECKED));
    EXPECT_EQ(GetMenuState(GetMenu(a.hWnd), IDM_ABMLIST_PHOTOINFO, MF_BYCOMMAND) & MF_CHECKED, UINT(MF_CHECKED));
    EXPECT_EQ(GetMenuState(GetMenu(a.hWnd), IDM_ABMLIST_MEMO, MF_BYCOMMAND) & MF_CHECKED, 0u);
    // On a shared bookshelf the close also removes this computer's in-use mark of the album.
    std::wstring netprof = settings.path + L"\\NetProf.dat";
    wcscpy(g.szNetProf, netprof.c_str());
    wcscpy(g.szComputerId, L"PC-LIST");
    g.bShared = 1;
    SetAbmInUse(&a, 1);
    wchar_t mark[64] = L"";
    GetPrivateProfileStringW(L"USEDABM", L"0", L"", mark, 64, netprof.c_str());
    EXPECT_STREQ(mark, L"PC-LIST");
    SendMessageW(a.hWnd, WM_CLOSE, 0, 0);
    Pump(20);
    g.bShared = 0;
    GetPrivateProfileStringW(L"USEDABM", L"0", L"", mark, 64, netprof.c_str());
    EXPECT_STREQ(mark, L"");
    g.szNetProf[0] = 0;
    EXPECT_EQ(a.hWnd, nullptr);
    EXPECT_EQ(a.lpFrame, nullptr);
    g.szProfile[0] = 0;
}

// The focused and selected frames dragged to another cell: upwards the frames between make way,
// a target inside their range moves nothing, downwards room is made at the target (the album
// grows when it has none).
TEST(AlbumList, MovingTheSelectedFrames)
{
    struct Case {
        const char *name;
        int nFrames, focus;
        std::vector<int> selected;
        int target, newFocus;
        std::vector<int> order;  // the pictures of the first frames afterwards (-1 empty)
    } cases[] = {
        {"focus alone, down", 6, 1, {}, 4, 4, {0, 2, 3, 4, 1, 5}},
        {"selection, up", 6, 3, {3, 5}, 1, 1, {0, 3, 5, 1, 2, 4}},
        {"inside the range", 6, 3, {2, 4}, 3, 3, {0, 1, 2, 3, 4, 5}},
        {"onto the last frame of a full album", 12, 0, {0, 1, 2}, 11, 11,
         {-1, -1, -1, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1, 2, -1, 11}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MemAlbum m(c.nFrames, 6, false);
        ABM_WND &a = m.a;
        a.nFocus = c.focus;
        if (!c.selected.empty()) {
            a.lpSelFrame = static_cast<int *>(AllocPtr(sizeof(int) * c.selected.size()));
            for (int s : c.selected) a.lpSelFrame[a.nSelFrame++] = s;
        }
        int grew = 0;
        EXPECT_EQ(MoveSelectedListFrames(nullptr, &a, c.target, &grew), c.newFocus);
        ASSERT_GE(a.nNum, int(c.order.size()));
        EXPECT_EQ(grew != 0, a.nNum > c.nFrames);
        for (size_t k = 0; k < c.order.size(); ++k) {
            wchar_t want[32] = L"";
            if (c.order[k] >= 0) wsprintfW(want, L"IMG_%d.BMP", c.order[k]);
            EXPECT_STREQ(a.lpFrame[k].szFile, want) << k;
        }
        FreePtr(&a.lpSelFrame);
        a.nSelFrame = 0;
    }
}

// Cells for real: a click focuses, Ctrl adds to the selection, a 4-pixel wobble is still a
// click, and a drag onto another cell moves the frame there.
TEST(AlbumList, CellsAreClickedAndDragged)
{
    ScratchShelf shelf(12);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    SwitchAbmToListView(&a);
    Pump(200);
    ASSERT_TRUE(IsAbmListWindow(a.hWnd));
    SetWindowPos(a.hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    Pump(50);
    // Pressed at the middle of cell `from`, moved by the steps and released at the last one (cell
    // `from`'s coordinates).
    auto press = [&](int from, std::vector<POINT> steps) {
        HWND cell = a.lpFrame[from].hCell;
        POINT p = {61, 50};
        for (POINT s : steps) PostMessageW(cell, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(s.x, s.y));
        POINT up = steps.empty() ? p : steps.back();
        PostMessageW(cell, WM_LBUTTONUP, 0, MAKELPARAM(up.x, up.y));
        SendMessageW(cell, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        Pump(20);
    };
    press(3, {});
    EXPECT_EQ(a.nFocus, 3);
    EXPECT_EQ(std::wstring(GetAbmView(&a)->szStatus).rfind(L"IMG_3.BMP", 0), 0u);
    press(2, {{63, 52}, {64, 50}});  // within 4 pixels: a click
    EXPECT_EQ(a.nFocus, 2);
    EXPECT_STREQ(a.lpFrame[2].szFile, L"IMG_2.BMP");
    {
        BYTE keys[256];
        GetKeyboardState(keys);
        keys[VK_CONTROL] = 0x80;
        SetKeyboardState(keys);
        press(5, {});
        keys[VK_CONTROL] = 0;
        SetKeyboardState(keys);
    }
    EXPECT_TRUE(IsAbmFrameSelected(&a, 5));
    press(0, {});  // a plain click clears the selection
    EXPECT_FALSE(HasAbmMultiSelection(&a));
    EXPECT_EQ(a.nFocus, 0);

    // Frame 0 dragged onto cell 3: it takes that place, the frames between make way.
    RECT c0, c3;
    GetWindowRect(a.lpFrame[0].hCell, &c0);
    GetWindowRect(a.lpFrame[3].hCell, &c3);
    POINT onThree = {(c3.left + c3.right) / 2 - c0.left, (c3.top + c3.bottom) / 2 - c0.top};
    press(0, {{61, 56}, {61 + (onThree.x - 61) / 2, 56 + (onThree.y - 56) / 2}, onThree});
    EXPECT_EQ(a.nFocus, 3);
    EXPECT_STREQ(a.lpFrame[3].szFile, L"IMG_0.BMP");
    EXPECT_STREQ(a.lpFrame[0].szFile, L"IMG_1.BMP");

    // A key pressed during a drag is taken by the drag: nothing is left to act on it afterwards.
    {
        HWND cell = a.lpFrame[3].hCell;
        PostMessageW(cell, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(61, 60));
        PostMessageW(cell, WM_KEYDOWN, VK_DELETE, 0);
        PostMessageW(cell, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(61, 70));
        PostMessageW(cell, WM_LBUTTONUP, 0, MAKELPARAM(61, 70));
        SendMessageW(cell, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(61, 50));
        MSG m;
        EXPECT_FALSE(PeekMessageW(&m, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
        Pump(20);
    }
    SendMessageW(a.hWnd, WM_CLOSE, 0, 0);
    Pump(20);
}

// A cell shows the lines of its memo that its text area holds, the last one cut off as it
// stands, without a mark after it.
TEST(AlbumList, ACellsMemoIsCutWhereTheCellEnds)
{
    ScratchShelf shelf(3);
    ABM_WND &a = shelf[0];
    WriteMemo(a, 0, L"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10");
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    SwitchAbmToListView(&a);
    Pump(200);
    ASSERT_TRUE(IsAbmListWindow(a.hWnd));
    SetWindowPos(a.hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    Pump(50);
    HWND cell = a.lpFrame[0].hCell;
    RedrawWindow(cell, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RECT rc;
    GetClientRect(cell, &rc);
    const int dpi = g.nDpi > 0 ? g.nDpi : 96, step = 15 * dpi / 96, top = rc.bottom - 120 + 7 * step;
    HDC dc = GetDC(cell);
    const COLORREF face = GetPixel(dc, rc.right / 2, rc.bottom - 120 + step / 2);  // left of no text
    int digit = 0, after = 0;
    for (int y = top; y < rc.bottom; ++y)
        for (int x = 0; x < rc.right - 2; ++x)
            if (GetPixel(dc, x, y) != face) ++(x < 7 ? digit : after);
    ReleaseDC(cell, dc);
    EXPECT_GT(digit, 0) << "the seventh line shows";
    EXPECT_EQ(after, 0) << "nothing after it";
    SendMessageW(a.hWnd, WM_CLOSE, 0, 0);
    Pump(20);
}

// Frames dragged onto the last cell of a full album make the album grow; the list then shows
// its end, where the moved frames went.
TEST(AlbumList, AMoveThatGrowsTheAlbumShowsItsEnd)
{
    ScratchShelf shelf(12);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    SwitchAbmToListView(&a);
    Pump(200);
    ASSERT_TRUE(IsAbmListWindow(a.hWnd));
    SetWindowPos(a.hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    Pump(50);
    ABM_VIEW *v = GetAbmView(&a);
    ASSERT_GT(v->nListRange, 0);
    SendMessageW(v->hListPane, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, v->nListRange), 0);
    Pump(20);
    const int before = v->nListRange;
    a.nFocus = 9;
    ChangeAbmSelection(a.hWnd, &a, 10, FALSE, TRUE);
    ASSERT_TRUE(HasAbmMultiSelection(&a));
    RECT c9, c11;
    GetWindowRect(a.lpFrame[9].hCell, &c9);
    GetWindowRect(a.lpFrame[11].hCell, &c11);
    HWND cell = a.lpFrame[9].hCell;
    const POINT p = {61, 50}, on = {(c11.left + c11.right) / 2 - c9.left, (c11.top + c11.bottom) / 2 - c9.top};
    for (POINT s : {POINT{61, 58}, POINT{(p.x + on.x) / 2, (p.y + on.y) / 2}, on})
        PostMessageW(cell, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(s.x, s.y));
    PostMessageW(cell, WM_LBUTTONUP, 0, MAKELPARAM(on.x, on.y));
    SendMessageW(cell, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    Pump(50);
    ASSERT_GT(a.nNum, 12) << "the album grew";
    EXPECT_GT(v->nListRange, before);
    EXPECT_EQ(v->nListScroll, v->nListRange);
    EXPECT_EQ(GetScrollPos(v->hListPane, SB_VERT), v->nListRange);
    SendMessageW(a.hWnd, WM_CLOSE, 0, 0);
    Pump(20);
}

// Files dropped on an empty cell go into its frame; on the pane, behind the last picture.
TEST(AlbumList, DropsOnCellsAndPane)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    testing_util::ScratchDir source{L"abmlist_src"};
    std::wstring one = source.path + L"\\one.bmp", two = source.path + L"\\two.bmp";
    ASSERT_TRUE(WriteTestPicture(one, 64, 48, 40));
    ASSERT_TRUE(WriteTestPicture(two, 64, 48, 41));
    for (int k : {2, 5}) {
        a.lpFrame[k].szFile[0] = 0;
        FreeFrameThumb(&a, k);
    }
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    SwitchAbmToListView(&a);
    Pump(200);
    ASSERT_TRUE(IsAbmListWindow(a.hWnd));
    SendMessageW(a.lpFrame[2].hCell, WM_DROPFILES, WPARAM(MakeDrop({one}, POINT{10, 10})), 0);
    EXPECT_NE(wcsstr(a.lpFrame[2].szFile, L"one"), nullptr) << a.lpFrame[2].szFile;
    // A bookshelf design pack dropped alone is no picture: the frames stay as they are.
    const std::wstring pack = source.path + L"\\RESBKS.GPT";
    ASSERT_TRUE(CopyFileW((testing_util::ProgramDir() + L"\\RESBKS.GPT").c_str(), pack.c_str(), FALSE));
    SendMessageW(GetAbmView(&a)->hListPane, WM_DROPFILES, WPARAM(MakeDrop({pack}, POINT{300, 400})), 0);
    EXPECT_EQ(a.lpFrame[5].szFile[0], 0) << a.lpFrame[5].szFile;
    SendMessageW(GetAbmView(&a)->hListPane, WM_DROPFILES, WPARAM(MakeDrop({two}, POINT{300, 400})), 0);
    EXPECT_NE(wcsstr(a.lpFrame[5].szFile, L"two"), nullptr) << a.lpFrame[5].szFile;
    for (int k = 0; k < a.nNum; ++k) EXPECT_NE(a.lpFrame[k].hCell, nullptr) << k;
    SendMessageW(a.hWnd, WM_CLOSE, 0, 0);
    Pump(20);
}

// A drop on the list with a path that is gone tells so once and still takes the readable
// pictures; an album transfer file is left out. A sound dropped on a placeholder cell leaves the
// placeholder as it is.
TEST(AlbumList, ADropTellsOfUnreadablePathsAndKeepsPlaceholdersForPictures)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    OutsideTempDir source{L"abmlist_unreadable"};
    const std::wstring one = source.path + L"\\one.bmp", gone = source.path + L"\\gone.bmp",
                       album = source.path + L"\\moved.abm", sound = source.path + L"\\voice.wav";
    ASSERT_TRUE(WriteTestPicture(one, 64, 48, 42));
    std::vector<uint8_t> header(ALBUM_FILE_HEADER_SIZE, 0);
    memcpy(header.data(), "EXalbG9", 8);
    ASSERT_TRUE(testing_util::WriteBytes(album, header));
    ASSERT_GE(IsAlbumFile(album.c_str()), 1);
    {
        const unsigned char wav[] = {'R', 'I', 'F', 'F', 40, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 1, 0,
                                     0x40, 0x1F, 0, 0, 0x40, 0x1F, 0, 0, 1, 0, 8, 0, 'd', 'a', 't', 'a', 4, 0, 0, 0, 128, 128, 128, 128};
        ASSERT_TRUE(testing_util::WriteBytes(sound, wav, sizeof wav));
    }
    for (int k : {3, 4, 5}) {
        a.lpFrame[k].szFile[0] = 0;
        FreeFrameThumb(&a, k);
    }
    a.lpFrame[4].nKind = 4108;
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    SwitchAbmToListView(&a);
    Pump(200);
    ASSERT_TRUE(IsAbmListWindow(a.hWnd));
    {
        testing_util::BoxAnswerer boxes;
        SendMessageW(GetAbmView(&a)->hListPane, WM_DROPFILES, WPARAM(MakeDrop({gone, album, one}, POINT{300, 400})), 0);
        const auto texts = boxes.Finish();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NE(texts[0].find(L"読み込めないファイルが存在します。"), std::wstring::npos) << texts[0];
    }
    EXPECT_NE(wcsstr(a.lpFrame[3].szFile, L"one"), nullptr) << a.lpFrame[3].szFile;
    for (int k = 0; k < a.nNum; ++k) EXPECT_EQ(wcsstr(a.lpFrame[k].szFile, L"moved"), nullptr) << k;
    auto files = [&] {
        int n = 0;
        WIN32_FIND_DATAW fd;
        HANDLE h = FindFirstFileW((shelf.Folder(0) + L"\\*").c_str(), &fd);
        if (h != INVALID_HANDLE_VALUE) {
            do ++n;
            while (FindNextFileW(h, &fd));
            FindClose(h);
        }
        return n;
    };
    const int before = files();
    {
        testing_util::BoxAnswerer boxes;
        SendMessageW(a.lpFrame[4].hCell, WM_DROPFILES, WPARAM(MakeDrop({sound}, POINT{10, 10})), 0);
        boxes.Finish();
    }
    EXPECT_EQ(files(), before) << "nothing came into the album folder";
    EXPECT_EQ(a.lpFrame[4].nKind, 4108u);
    EXPECT_EQ(a.lpFrame[4].szFile[0], 0) << a.lpFrame[4].szFile;
    for (int k = 0; k < a.nNum; ++k) EXPECT_EQ(wcsstr(a.lpFrame[k].szFile, L"voice"), nullptr) << k;
    // A picture and a sound on the placeholder are several files for one frame: told so.
    {
        testing_util::BoxAnswerer boxes;
        SendMessageW(a.lpFrame[4].hCell, WM_DROPFILES, WPARAM(MakeDrop({one, sound}, POINT{10, 10})), 0);
        const auto texts = boxes.Finish();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NE(texts[0].find(L"予約フレームに複数画像をドロップすることはできません。"), std::wstring::npos) << texts[0];
    }
    EXPECT_EQ(files(), before);
    EXPECT_EQ(a.lpFrame[4].nKind, 4108u);
    SendMessageW(a.hWnd, WM_CLOSE, 0, 0);
    Pump(20);
}

// Cells dragged out as files and dropped back on the list, on its pane or on a cell: the drag
// ends there, and no frame nor file comes in again under a new name.
TEST(AlbumList, ItsOwnCellsDroppedBackAreNotTakenInAgain)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    for (int k : {4, 5}) {
        a.lpFrame[k].szFile[0] = 0;
        FreeFrameThumb(&a, k);
    }
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    SwitchAbmToListView(&a);
    Pump(200);
    ASSERT_TRUE(IsAbmListWindow(a.hWnd));
    auto folderFiles = [&] {
        std::vector<std::wstring> names;
        WIN32_FIND_DATAW fd;
        HANDLE h = FindFirstFileW((shelf.Folder(0) + L"\\*").c_str(), &fd);
        if (h != INVALID_HANDLE_VALUE) {
            do
                if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(fd.cFileName);
            while (FindNextFileW(h, &fd));
            FindClose(h);
        }
        std::sort(names.begin(), names.end());
        return names;
    };
    auto frameNames = [&] {
        std::vector<std::wstring> names;
        for (int k = 0; k < a.nNum; ++k) names.push_back(a.lpFrame[k].szFile);
        return names;
    };
    struct Case {
        const char *what;
        int cell;  // -1: the pane
        POINT pt;
    } cases[] = {{"on the pane", -1, {300, 400}}, {"on an empty cell", 4, {10, 10}}, {"on a filled cell", 0, {10, 10}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The state the drag out leaves until its drop or timer 11: frames 1 and 2 as files.
        ABM_VIEW *v = GetAbmView(&a);
        ASSERT_NE(v, nullptr);
        std::vector<std::wstring> dragged;
        FreeFrameDragList(&a);
        v->lpDragFiles = static_cast<wchar_t(*)[MAX_PATH]>(AllocPtr(2 * sizeof(wchar_t[MAX_PATH])));
        for (int k : {1, 2}) {
            ASSERT_TRUE(GetFrameFilePath(&a, k, v->lpDragFiles[k - 1]));
            dragged.push_back(v->lpDragFiles[k - 1]);
        }
        v->nDragFiles = 2;
        v->nDragFrame = 1;
        v->bFrameDragRunning = 1;
        const auto filesBefore = folderFiles();
        const auto framesBefore = frameNames();
        HWND target = c.cell < 0 ? v->hListPane : a.lpFrame[c.cell].hCell;
        SendMessageW(target, WM_DROPFILES, WPARAM(MakeDrop(dragged, c.pt)), 0);
        EXPECT_EQ(folderFiles(), filesBefore) << "no copy under a new name";
        EXPECT_EQ(frameNames(), framesBefore);
        EXPECT_EQ(GetAbmView(&a)->bFrameDragRunning, 0) << "the drop ends the drag";
    }
    SendMessageW(a.hWnd, WM_CLOSE, 0, 0);
    Pump(20);
}

// Cells dragged out of the list as files: on timer 11 the frame whose file the drop moved away
// goes, and every frame left has its cell again.
TEST(AlbumList, FramesMovedAwayByADragOutGo)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    SwitchAbmToListView(&a);
    Pump(200);
    ASSERT_TRUE(IsAbmListWindow(a.hWnd));
    wchar_t p[MAX_PATH] = {};
    ASSERT_TRUE(GetFrameFilePath(&a, 3, p));
    ABM_VIEW *v = GetAbmView(&a);
    v->lpDragFiles = static_cast<wchar_t(*)[MAX_PATH]>(AllocPtr(sizeof(wchar_t[MAX_PATH])));
    lstrcpynW(v->lpDragFiles[0], p, MAX_PATH);
    v->nDragFiles = 1;
    ASSERT_TRUE(DeleteFileW(p));
    SendMessageW(a.hWnd, WM_TIMER, ABM_TIMER_MOVED_FRAMES, 0);
    for (int k = 0; k < a.nNum; ++k) {
        EXPECT_STRNE(a.lpFrame[k].szFile, L"IMG_3.BMP") << k;
        EXPECT_TRUE(IsWindow(a.lpFrame[k].hCell)) << k;
    }
    EXPECT_EQ(v->lpDragFiles, nullptr);
    SendMessageW(a.hWnd, WM_CLOSE, 0, 0);
    Pump(20);
}

// The auto-scroll of a cell drag: the 32-pixel zones at the pane's top and bottom, left of its
// scroll bar, and the steps by time in a zone, held between 0 and the range.
TEST(AlbumList, DragAutoScroll)
{
    RECT pane = {100, 200, 500, 600};
    struct Zone {
        POINT pt;
        int zone;
    } zones[] = {
        {{300, 201}, -1}, {{300, 231}, -1}, {{300, 232}, 0}, {{300, 200}, 0}, {{300, 400}, 0},
        {{300, 569}, 1},  {{300, 599}, 1},  {{300, 600}, 0}, {{100, 210}, 0}, {{101, 210}, -1},
        {{479, 590}, 1},  {{480, 590}, 0},  // the scroll bar's 20 pixels
    };
    for (const Zone &z : zones) EXPECT_EQ(GetListEdgeZone(pane, 20, z.pt), z.zone) << z.pt.x << "," << z.pt.y;
    EXPECT_EQ(GetListEdgeZone(pane, 0, POINT{499, 590}), 1);
    struct Pass {
        int zone;
        DWORD ms;
        int pos, want;
    } passes[] = {
        {-1, 1000, 50, 50}, {-1, 1001, 50, 40}, {1, 1001, 50, 60},  {1, 3000, 50, 50},  {1, 3001, 50, 150},
        {-1, 3001, 50, 0},  {-1, 1500, 5, 0},   {1, 5000, 450, 500}, {1, 1200, 500, 500}, {0, 5000, 50, 50},
    };
    for (const Pass &c : passes)
        EXPECT_EQ(GetListAutoScrollPos(c.zone, c.ms, c.pos, 500), c.want) << c.zone << " " << c.ms << " " << c.pos;
}

// A drag held in the pane's bottom zone scrolls the list after a second.
TEST(AlbumList, ADragHeldAtTheBottomScrolls)
{
    ScratchShelf shelf(30);
    ABM_WND &a = shelf[0];
    POINT before;
    GetCursorPos(&before);
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    SwitchAbmToListView(&a);
    Pump(200);
    ASSERT_TRUE(IsAbmListWindow(a.hWnd));
    SetWindowPos(a.hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    Pump(50);
    ABM_VIEW *v = GetAbmView(&a);
    ASSERT_GT(v->nListRange, 10);
    HWND cell = a.lpFrame[0].hCell;
    RECT pane;
    GetClientRect(v->hListPane, &pane);
    POINT zone = {pane.right / 3, pane.bottom - 10};
    MapWindowPoints(v->hListPane, nullptr, &zone, 1);
    SetCursorPos(zone.x, zone.y);
    Pump(150);  // the pointer's own move is gone before the press
    POINT inCell = zone;
    ScreenToClient(cell, &inCell);
    PostMessageW(cell, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(61, 60));
    PostMessageW(cell, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(inCell.x, inCell.y));
    std::thread ender([cell] {
        Sleep(1700);
        DWORD_PTR r;  // the drag ends without a drop
        SendMessageTimeoutW(cell, WM_CANCELMODE, 0, 0, SMTO_NORMAL, 3000, &r);
    });
    SendMessageW(cell, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(61, 50));
    ender.join();
    SetCursorPos(before.x, before.y);
    EXPECT_GT(v->nListScroll, 0);
    EXPECT_STREQ(a.lpFrame[0].szFile, L"IMG_0.BMP");
    SendMessageW(a.hWnd, WM_CLOSE, 0, 0);
    Pump(20);
}

// A picture put into an album shown as its list, by a command rather than a drop on the list:
// the frame it makes gets its cell like every other frame.
TEST(AlbumList, AFramePutInByACommandGetsItsCell)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    testing_util::ScratchDir source{L"abmlist_cmd"};
    const std::wstring pic = source.path + L"\\added.bmp";
    ASSERT_TRUE(WriteTestPicture(pic, 64, 48, 42));
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    SwitchAbmToListView(&a);
    Pump(200);
    ASSERT_TRUE(IsAbmListWindow(a.hWnd));
    const int before = a.nNum;
    wchar_t file[MAX_PATH];
    lstrcpynW(file, pic.c_str(), MAX_PATH);
    ASSERT_EQ(InsertFileToFrame(a.hWnd, file, &a, -1, 0, 0, 0), 1);
    ASSERT_GT(a.nNum, before);
    for (int k = 0; k < a.nNum; ++k) EXPECT_NE(a.lpFrame[k].hCell, nullptr) << k;
    SendMessageW(a.hWnd, WM_CLOSE, 0, 0);
    Pump(20);
}

// The focused frame's cell is marked red once a click gives a cell the keyboard focus; while
// the list window itself holds the focus the mark is sunken.
TEST(AlbumList, AClickedCellIsMarkedRed)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    SwitchAbmToListView(&a);
    Pump(200);
    ASSERT_TRUE(IsAbmListWindow(a.hWnd));
    SetForegroundWindow(a.hWnd);
    SetWindowPos(a.hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    Pump(50);
    auto corner = [&](int k) {
        HWND cell = a.lpFrame[k].hCell;
        RedrawWindow(cell, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        HDC dc = GetDC(cell);
        const COLORREF c = GetPixel(dc, 0, 0);
        ReleaseDC(cell, dc);
        return c;
    };
    HWND cell = a.lpFrame[2].hCell;
    PostMessageW(cell, WM_LBUTTONUP, 0, MAKELPARAM(61, 50));
    SendMessageW(cell, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(61, 50));
    Pump(20);
    ASSERT_EQ(a.nFocus, 2);
    ASSERT_EQ(GetFocus(), cell);
    EXPECT_EQ(corner(2), RGB(255, 0, 0));
    SetFocus(a.hWnd);
    Pump(20);
    EXPECT_EQ(corner(2), GetSysColor(COLOR_BTNSHADOW));
    DestroyWindow(a.hWnd);
    Pump(20);
}
