// The album window's right-button menu: the state handed to the menu for the frame under the
// pointer, and the menu really shown by a right click.
#include <gtest/gtest.h>
#include "album_fixture.h"
#include "main/albumwindow/album_menu_state.h"
#include "main/albumwindow/album_geometry.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_paint.h"
#include "main/albumwindow/album_window.h"
#include "main/entry/clipboard_formats.h"
#include "main/menus/recent_commands.h"
#include "main/storage/frame_selection.h"
#include "main/storage/frame_picture_blocks.h"
#include "main/menus/window_menus.h"
#include "main/startup/globals.h"
#include <algorithm>

using namespace abmwtest;

namespace {

POINT Centre(ABM_WND &a, int k)
{
    RECT r = GetFrameImageRect(&a, k);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

HMENU s_seen;
int s_items;
HWND s_owner;
SIZE s_widest;  // the largest entry of the menu as it was laid out

void CALLBACK LookAndClose(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    s_seen = GetCurrentPopupMenu();
    s_items = s_seen ? GetMenuItemCount(s_seen) : 0;
    s_widest = SIZE{};
    for (int i = 0; i < s_items; ++i) {
        RECT r{};
        if (!GetMenuItemRect(s_owner, s_seen, UINT(i), &r)) continue;
        s_widest.cx = std::max(s_widest.cx, r.right - r.left);
        s_widest.cy = std::max(s_widest.cy, r.bottom - r.top);
    }
    EndMenu();
}

} // namespace

TEST(AlbumMenu, TheStateNamesTheFrameUnderThePointer)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    HANDLE h = CreateFileW((shelf.Folder(0) + L"\\IMG_1.wav").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0,
                           nullptr);
    DWORD n;
    WriteFile(h, "RIFF-sound", 10, &n, nullptr);
    CloseHandle(h);
    SetFrameFlag(&a.lpFrame[1], FRMFLAG_SOUND, TRUE);
    DeleteFileW((shelf.Folder(0) + L"\\" + a.lpFrame[3].szFile).c_str());
    a.lpFrame[2].szFile[0] = 0;
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);
    struct Case {
        const char *what;
        POINT pt;
        bool frame, file, present, sound;
    } cases[] = {
        {"a picture", Centre(a, 0), true, true, true, false},
        {"a picture with a sound", Centre(a, 1), true, true, true, true},
        {"an empty frame", Centre(a, 2), true, false, false, false},
        {"a picture whose file is gone", Centre(a, 3), true, true, false, false},
        {"the desk beside the pages", POINT{2, 2}, false, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ABM_MENU_STATE s = GetAbmMenuState(&a, c.pt);
        EXPECT_TRUE(s.spreadShown);
        EXPECT_EQ(s.frame, c.frame);
        EXPECT_EQ(s.file, c.file);
        EXPECT_EQ(s.filePresent, c.present);
        EXPECT_EQ(s.frameSound, c.sound);
        EXPECT_STREQ(s.pszAlbumTitle, a.szName);
    }
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_HOME, 0);  // onto the front cover
    ABM_MENU_STATE s = GetAbmMenuState(&a, Centre(a, 0));
    EXPECT_FALSE(s.spreadShown);
    EXPECT_FALSE(s.frame);
    DestroyWindow(a.hWnd);
}

TEST(AlbumMenu, ARightClickOpensTheMenuOnTheFrame)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);
    Pump(20);
    int was = g.set.menutype;
    g.set.menutype = 1;  // the plain pop-up menu
    s_seen = nullptr;
    s_owner = a.hWnd;
    SetTimer(nullptr, 0, 300, LookAndClose);
    POINT p = Centre(a, 4);
    SendMessageW(a.hWnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(p.x, p.y));
    g.set.menutype = was;
    EXPECT_NE(s_seen, nullptr) << "the menu was up";
    EXPECT_GT(s_items, 3);
    // Its entries are drawn by the program: the window measures them.
    EXPECT_GE(s_widest.cy, 16);
    EXPECT_GE(s_widest.cx, 80);
    EXPECT_EQ(GetCurrentPopupMenu(), nullptr) << "and is gone";
    EXPECT_EQ(a.nSelect, 4);
    EXPECT_EQ(a.nFocus, 4);
    DestroyWindow(a.hWnd);
}

namespace {

bool s_offered[4];
int s_look[4];

void CALLBACK LookForCommandsAndClose(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    HMENU m = GetCurrentPopupMenu();
    for (int i = 0; i < 4; ++i) {
        MENUITEMINFOW mii;
        s_offered[i] = m && s_look[i] && FindMenuCommand(m, s_look[i], &mii);
    }
    EndMenu();
}

// Right-clicks at p with the plain pop-up menu and notes which of the commands it offered.
void RightClickAndLook(ABM_WND &a, POINT p, std::initializer_list<int> look)
{
    int i = 0;
    for (int &c : s_look) c = 0;
    for (int c : look) s_look[i++] = c;
    int was = g.set.menutype;
    g.set.menutype = 1;
    SetTimer(nullptr, 0, 300, LookForCommandsAndClose);
    SendMessageW(a.hWnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(p.x, p.y));
    g.set.menutype = was;
}

void PutSpreadOnClipboard(HWND owner)
{
    RegisterAlbumClipboardFormats();  // as the start-up does
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 16);
    ASSERT_NE(g.cfAlbumPage9, 0u);
    SetClipboardData(g.cfAlbumPage9, h);
    CloseClipboard();
}

} // namespace

TEST(AlbumMenu, ARightClickOutsideTheSelectionIsForThatFrameAlone)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);
    Pump(20);
    a.nFocus = 0;
    ASSERT_EQ(ChangeAbmSelection(a.hWnd, &a, 1, FALSE, TRUE), 1);
    ASSERT_TRUE(HasAbmMultiSelection(&a));
    // 20130 is the selection's "文章を削除", 20652 a single frame's settings.
    RightClickAndLook(a, Centre(a, 1), {20130, 20652});
    EXPECT_TRUE(s_offered[0]) << "a click inside the selection keeps it";
    EXPECT_FALSE(s_offered[1]);
    EXPECT_TRUE(HasAbmMultiSelection(&a));
    EXPECT_EQ(a.nSelect, a.nFocus) << "the commands act on the selection";

    RightClickAndLook(a, Centre(a, 3), {20130, 20652});
    EXPECT_FALSE(s_offered[0]) << "a frame outside the selection gets its own menu";
    EXPECT_TRUE(s_offered[1]);
    EXPECT_FALSE(HasAbmMultiSelection(&a)) << "and the selection is gone";
    EXPECT_EQ(a.nFocus, 3);
    EXPECT_EQ(a.nSelect, 3);
    DestroyWindow(a.hWnd);
}

TEST(AlbumMenu, ACopiedSpreadAndAClosedIndexAreOffered)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);
    Pump(20);
    if (OpenClipboard(a.hWnd)) {
        EmptyClipboard();
        CloseClipboard();
    }
    EXPECT_FALSE(GetAbmMenuState(&a, Centre(a, 0)).spreadOnClipboard);
    PutSpreadOnClipboard(a.hWnd);
    EXPECT_TRUE(GetAbmMenuState(&a, Centre(a, 0)).spreadOnClipboard);
    // "クリップボードから見開き2ページを取り込み" comes with a copied spread.
    RightClickAndLook(a, Centre(a, 0), {20029, 20033});
    EXPECT_TRUE(s_offered[0]);
    EXPECT_TRUE(s_offered[1]);

    wcscpy_s(a.bookmark[0].szText, L"基礎");
    a.bookmark[0].nFrame = 0;
    a.TagDisp = 0;
    EXPECT_FALSE(GetAbmMenuState(&a, Centre(a, 0)).indexWindowClosed) << "tabs on the page edge";
    a.TagDisp = 1;
    EXPECT_TRUE(GetAbmMenuState(&a, Centre(a, 0)).indexWindowClosed) << "the index window is not open";
    RightClickAndLook(a, Centre(a, 0), {20599});
    EXPECT_TRUE(s_offered[0]) << "インデックスウィンドウを表示する";
    if (OpenClipboard(a.hWnd)) {
        EmptyClipboard();
        CloseClipboard();
    }
    DestroyWindow(a.hWnd);
}

// The space key and the balloon help ask for the menu at the pointer themselves. In viewer mode
// such a request drops a multi-selection, and then offers nothing for the picture or its photo
// information.
TEST(AlbumMenu, AViewerRequestThatDropsTheSelectionOffersNoPhotoInformation)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);
    Pump(20);
    const int wasViewer = g.bViewer, wasType = g.set.menutype, wasPlan = g.bks.nPlanFlag;
    g.bks.nPlanFlag = 0;
    g.set.menutype = 1;
    auto look = [&] {
        s_look[0] = 20053;  // 工事写真情報...
        s_look[1] = 20652;  // フレームの設定...
        s_look[2] = s_look[3] = 0;
        SetTimer(nullptr, 0, 300, LookForCommandsAndClose);
        ShowAlbumMenuAt(&a, Centre(a, 1));
    };
    g.bViewer = 1;
    look();
    EXPECT_TRUE(s_offered[0]) << "a still picture without a selection";
    EXPECT_TRUE(s_offered[1]);

    g.bViewer = 0;
    a.nFocus = 0;
    ASSERT_EQ(ChangeAbmSelection(a.hWnd, &a, 1, FALSE, TRUE), 1);
    ASSERT_TRUE(HasAbmMultiSelection(&a));
    g.bViewer = 1;
    look();
    EXPECT_FALSE(HasAbmMultiSelection(&a)) << "the viewer form has no selection";
    EXPECT_FALSE(s_offered[0]) << "the frame's photo information is not offered for this request";
    EXPECT_TRUE(s_offered[1]);
    g.bViewer = wasViewer;
    g.set.menutype = wasType;
    g.bks.nPlanFlag = wasPlan;
    DestroyWindow(a.hWnd);
}

// A right click on a frame of the selection that is not the focused one opens the menu of the
// focused frame, which the commands act on: in viewer mode, where the selection goes, an empty
// focused frame offers nothing for a picture although the clicked frame holds one. The page
// under the pointer is kept for the commands: the left or the right page of the spread.
TEST(AlbumMenu, TheMenuIsThatOfTheFrameTheCommandsActOn)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);
    Pump(20);
    const int wasViewer = g.bViewer, wasType = g.set.menutype;
    g.set.menutype = 1;
    auto look = [&](POINT p) {
        s_look[0] = 20603;  // a command of the picture's own sub-menu
        s_look[1] = 20652;  // フレームの設定...
        s_look[2] = s_look[3] = 0;
        SetTimer(nullptr, 0, 300, LookForCommandsAndClose);
        ShowAlbumMenuAt(&a, p);
    };
    g.bViewer = 1;
    look(Centre(a, 1));
    EXPECT_TRUE(s_offered[0]) << "the clicked frame's picture, no selection";
    EXPECT_EQ(a.nSelect, 1);

    g.bViewer = 0;
    a.nFocus = 0;
    ASSERT_EQ(ChangeAbmSelection(a.hWnd, &a, 1, FALSE, TRUE), 1);
    ASSERT_TRUE(HasAbmMultiSelection(&a));
    FreeFrameThumb(&a, 0);  // the focused frame of the selection is emptied
    a.lpFrame[0].szFile[0] = 0;
    g.bViewer = 1;
    look(Centre(a, 1));
    EXPECT_EQ(a.nSelect, 0) << "the focused frame";
    EXPECT_FALSE(s_offered[0]) << "the focused frame is empty";
    EXPECT_TRUE(s_offered[1]);
    g.bViewer = wasViewer;
    g.set.menutype = wasType;

    const int left = GetPageAreaLeft(&a), width = GetPageAreaWidth(&a), page = GetCurPage(&a);
    RECT rc;
    GetClientRect(a.hWnd, &rc);
    const int y = (rc.top + rc.bottom) / 2;
    look(POINT{left + 4, y});
    EXPECT_EQ(GetAbmView(&a)->nMenuPage, page) << "left page";
    look(POINT{left + width / 2, y});
    EXPECT_EQ(GetAbmView(&a)->nMenuPage, page + 1) << "right page from the middle on";
    DestroyWindow(a.hWnd);
}
