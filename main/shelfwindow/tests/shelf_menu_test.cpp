// The bookshelf window's right-button menu: the state handed to the menu for the albums under
// and around the pointer, and the menu really shown by the right button and the space key.
#include <gtest/gtest.h>

#include "main/menus/menu_sheet.h"
#include "main/menus/window_menus.h"
#include "main/storage/abm_paths.h"
#include "main/shelfwindow/shelf_layout.h"
#include "main/shelfwindow/shelf_menu.h"
#include "main/shelfwindow/tests/shelf_fixture.h"

namespace {

class ShelfMenu : public shelftest::ShelfFixture {
protected:
    // A point on the album's spine above its BOX caption area, or in it.
    POINT OnSpine(int nAbm, bool boxArea)
    {
        RECT rc;
        GetClientRect(g.hwndMain, &rc);
        int x = GetAlbumSpineX(nAbm) - g.bks.nScrollPos + 5;
        int y = boxArea ? rc.bottom - g_shelf.nMargin - 10 : rc.bottom / 2;
        return POINT{x, y};
    }
};

HMENU s_seen;
int s_items;

void CALLBACK LookAndClose(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    s_seen = GetCurrentPopupMenu();
    s_items = s_seen ? GetMenuItemCount(s_seen) : 0;
    EndMenu();
}

HWND s_sheet;
bool s_sheetIgnoresRightButton;

// The command sheet is up: a right click on the shelf meanwhile opens nothing more.
void CALLBACK LookAtSheetAndClose(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    s_sheet = GetMenuSheetWindow();
    HMENU before = GetCurrentPopupMenu();
    SendMessageW(g.hwndMain, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 200));
    s_sheetIgnoresRightButton = IsMenuSheetOpen() && GetCurrentPopupMenu() == before;
    if (s_sheet) PostMessageW(s_sheet, WM_CLOSE, 0, 0);
}

TEST_F(ShelfMenu, TheStateNamesTheAlbumsUnderAndAroundThePointer)
{
    MakeShelfOf30();  // BOXes 3-7, 12-15 and 20-25, all closed
    HWND hwnd = CreateBookshelfWindow(2);
    ASSERT_TRUE(hwnd);
    struct Case {
        const char *what;
        int focus;
        POINT pt;
        std::vector<int> selection;
        bool onAlbum, several, noneInBox, inClosedBox, allInClosedBox, boxClick;
        int rclick;
    } cases[] = {
        {"an album outside the BOXes", 1, OnSpine(1, false), {}, true, false, true, false, false, false, 1},
        {"a closed BOX", 3, OnSpine(3, false), {}, true, false, false, true, true, true, 3},
        {"another album while a closed BOX has the focus", 3, OnSpine(1, false), {}, true, false, false, true, true,
         true, 1},
        {"the header", 1, POINT{40, 10}, {}, false, false, true, false, false, false, -1},
        {"a spine while no album has the focus", -1, OnSpine(1, false), {}, false, false, true, false, false, false,
         -1},
        {"a selection across a BOX", 1, OnSpine(1, false), {3}, true, true, false, true, false, false, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ClearAlbumSelection();
        g.bks.nFocusAbm = c.focus;
        for (int a : c.selection) ExtendAlbumSelection(hwnd, a, FALSE, TRUE);
        BKS_MENU_STATE s = GetBksMenuState(c.pt);
        EXPECT_EQ(s.onAlbum, c.onAlbum);
        EXPECT_EQ(s.severalSelected, c.several);
        EXPECT_EQ(s.noneInBox, c.noneInBox);
        EXPECT_EQ(s.inClosedBox, c.inClosedBox);
        EXPECT_EQ(s.allInClosedBox, c.allInClosedBox);
        EXPECT_EQ(s.boxClick, c.boxClick);
        EXPECT_EQ(g.bks.nRClickAbm, c.rclick);
        if (c.rclick >= 0) { EXPECT_STREQ(s.pszAlbumTitle, Album(c.rclick).szName); }
    }
    ClearAlbumSelection();
    // The password of the focused album is read for the group form.
    g.bks.nFocusAbm = 1;
    EXPECT_FALSE(GetBksMenuState(OnSpine(1, false)).password);
    wchar_t pw[MAX_PATH];
    ASSERT_GT(GetAbmPasswordPath(&Album(1), pw), 0);
    bkstest::WriteText(pw, "x");
    EXPECT_TRUE(GetBksMenuState(OnSpine(1, false)).password);
    DestroyWindow(hwnd);
}

TEST_F(ShelfMenu, TheRightButtonAndTheSpaceKeyShowTheMenu)
{
    g.bks.nRClickAbm = 1;  // left by the shelf of another bookshelf
    HWND hwnd = OpenShelf(3, 6);
    ASSERT_TRUE(hwnd);
    EXPECT_EQ(g.bks.nRClickAbm, -1) << "a new shelf has had no menu";
    EXPECT_EQ(GetShelfContextAlbum(), -1);
    const int was = g.set.menutype;
    g.set.menutype = 1;  // the plain pop-up menu
    g.bks.nFocusAbm = 0;
    POINT pt = OnSpine(2, false);
    s_seen = nullptr;
    SetTimer(nullptr, 0, 300, LookAndClose);
    SendMessageW(hwnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(pt.x, pt.y));
    EXPECT_TRUE(s_seen);
    EXPECT_GT(s_items, 10) << "the normal form";
    EXPECT_EQ(g.bks.nFocusAbm, 2) << "the album under the pointer takes the focus first";
    EXPECT_EQ(g.bks.nRClickAbm, 2);
    EXPECT_EQ(GetShelfContextAlbum(), 2) << "the commands of the menu are about that album";
    EXPECT_EQ(g.bks.ptRClick.x, pt.x);
    EXPECT_FALSE(GetCurrentPopupMenu());

    SetCursorPos(0, 0);
    s_seen = nullptr;
    SetTimer(nullptr, 0, 300, LookAndClose);
    SendMessageW(hwnd, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_TRUE(s_seen);
    EXPECT_EQ(g.bks.nRClickAbm, -1) << "the pointer is not over an album";

    // An album whose window is open gets no menu.
    Album(1).hWnd = hwnd;
    s_seen = nullptr;
    UINT_PTR t = SetTimer(nullptr, 0, 300, LookAndClose);
    pt = OnSpine(1, false);
    SendMessageW(hwnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(pt.x, pt.y));
    KillTimer(nullptr, t);
    EXPECT_FALSE(s_seen);
    Album(1).hWnd = nullptr;

    // As the command sheet.
    RegisterMenuSheetClasses();
    g.set.menutype = 2;
    s_sheet = nullptr;
    SetTimer(nullptr, 0, 500, LookAtSheetAndClose);
    pt = OnSpine(0, false);
    SendMessageW(hwnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(pt.x, pt.y));
    EXPECT_TRUE(s_sheet);
    EXPECT_TRUE(s_sheetIgnoresRightButton);
    EXPECT_FALSE(IsMenuSheetOpen());
    g.set.menutype = was;
    DestroyWindow(hwnd);
}

} // namespace
