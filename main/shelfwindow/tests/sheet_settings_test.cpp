// The command sheet's settings button as a user works it: a right click opens the sheet, a click
// on the button lists the settings, a click on one of them opens its dialog. The design, the
// program and the bookshelf settings and the project choice are there over the bookshelf, its
// albums alike; over an open album only what its menu holds, and the design settings.
#include <gtest/gtest.h>

#include "main/albumwindow/album_window.h"
#include "main/menus/menu_sheet.h"
#include "main/shelfwindow/shelf_layout.h"
#include "main/shelfwindow/tests/shelf_fixture.h"
#include "shared/testing/pump.h"
#include "shared/testing/real_input.h"
#include <atomic>
#include <vector>

namespace {

using namespace testing_util;

class SheetSettings : public shelftest::ShelfFixture {
protected:
    void SetUp() override
    {
        ShelfFixture::SetUp();
        RegisterMenuSheetClasses();
        g.set.menutype = 2;  // the right button opens the command sheet
    }
};

// A right click through the input queue at a point of the window's client area.
void RealRightClickAt(HWND w, POINT client)
{
    BringToFront(w);
    ClientToScreen(w, &client);
    RealMoveTo(client);
    WaitInputTaken(w);
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_RIGHTDOWN;
    in[1].mi.dwFlags = MOUSEEVENTF_RIGHTUP;
    SendInput(2, in, sizeof(INPUT));
}

HWND ShownSheet()
{
    return WaitForWindow([] {
        HWND s = GetMenuSheetWindow();
        return s && IsWindowVisible(s) ? s : HWND(nullptr);
    });
}

// A click on a button or a tile of the sheet.
bool ClickOnSheet(HWND sheet, int what)
{
    POINT pt;
    if (!GetMenuSheetClickPoint(what, &pt)) return false;
    RealClickAt(sheet, pt);
    return true;
}

HWND ShownList()
{
    return WaitForWindow([] {
        HWND m = FindWindowW(L"#32768", nullptr);
        return m && IsWindowVisible(m) && SendMessageW(m, MN_GETHMENU, 0, 0) ? m : HWND(nullptr);
    });
}

// The commands of the list the settings button dropped, in order.
std::vector<int> Listed(HWND list)
{
    std::vector<int> ids;
    HMENU menu = reinterpret_cast<HMENU>(SendMessageW(list, MN_GETHMENU, 0, 0));
    for (int i = 0; i < GetMenuItemCount(menu); ++i)
        if (!(GetMenuState(menu, UINT(i), MF_BYPOSITION) & MF_SEPARATOR)) ids.push_back(int(GetMenuItemID(menu, i)));
    return ids;
}

// A click on the command's entry of the list.
bool ChooseFromList(HWND list, int cmd)
{
    HMENU menu = reinterpret_cast<HMENU>(SendMessageW(list, MN_GETHMENU, 0, 0));
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        RECT r{};
        if (int(GetMenuItemID(menu, i)) != cmd || !GetMenuItemRect(list, menu, UINT(i), &r)) continue;
        POINT p = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ScreenToClient(list, &p);
        RealMoveTo(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        Sleep(100);
        INPUT in[2] = {};
        in[0].type = in[1].type = INPUT_MOUSE;
        in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        SendInput(2, in, sizeof(INPUT));
        return true;
    }
    return false;
}

bool Has(const std::vector<int> &ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// Runs this thread's messages until the driver is done.
void RunUntil(const std::atomic<bool> &done)
{
    while (!done) {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

struct Road {
    const char *what;
    std::vector<int> listed;  // what the settings button offers, at least
    int chosen;               // the entry clicked
    const wchar_t *dialog;    // the caption of the dialog it opens
    std::vector<int> absent = {};  // what it does not offer: the window's menu lacks it
};

// Right click at `at` of `window`, the tile of `target` (0: the one the sheet starts with), the
// settings button, the entry: the dialog comes up over the window and is cancelled.
void Walk(HWND window, POINT at, int target, const Road &road)
{
    SCOPED_TRACE(road.what);
    std::atomic<bool> done{false};
    std::vector<int> listed;
    bool opened = false;
    RunDriven([&] { RunUntil(done); },
              [&] {
                  RealRightClickAt(window, at);
                  HWND sheet = ShownSheet();
                  if (sheet && target) ClickOnSheet(sheet, target);
                  if (sheet && ClickOnSheet(sheet, 350)) {
                      if (HWND list = ShownList()) {
                          listed = Listed(list);
                          if (!ChooseFromList(list, road.chosen)) PostMessageW(list, WM_KEYDOWN, VK_ESCAPE, 0);
                      }
                  }
                  if (HWND dlg = WaitForDialog(road.dialog, 20000)) {
                      opened = true;
                      PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
                      WaitGone(dlg);
                  }
                  if (HWND s = GetMenuSheetWindow()) PostMessageW(s, WM_CLOSE, 0, 0);
                  done = true;
              });
    for (int id : road.listed) EXPECT_TRUE(Has(listed, id)) << "the settings button lists " << id;
    for (int id : road.absent) EXPECT_FALSE(Has(listed, id)) << "the settings button lists " << id;
    EXPECT_TRUE(opened) << "no dialog after choosing " << road.chosen;
}

TEST_F(SheetSettings, TheSettingsButtonOpensTheDesignAndTheBookshelfSettingsOverEveryWindow)
{
    HWND shelf = OpenShelf(3, 6);
    ASSERT_TRUE(shelf);
    ShowWindow(shelf, SW_SHOW);
    RECT rc;
    GetClientRect(shelf, &rc);
    const POINT spine = {GetAlbumSpineX(1) - g.bks.nScrollPos + 5, rc.bottom / 2};
    const POINT free = {rc.right - 20, rc.bottom / 2};

    Walk(shelf, free, SHEET_BKS,
         {"the bookshelf", {30031, 20094, 20099, 20088}, 20099, L"デザインの設定"});
    Walk(shelf, spine, SHEET_ABM,
         {"an album on the shelf", {30031, 20094, 20099, 20088, 20547}, 20088, L"本棚の設定"});

    ASSERT_EQ(OpenAlbumWindow(shelf, &Album(1), 1), 1);
    HWND album = Album(1).hWnd;
    ASSERT_TRUE(album);
    GetClientRect(album, &rc);
    // The album window's menu holds neither the project choice nor the bookshelf's settings.
    Walk(album, POINT{rc.right / 2, rc.bottom / 2}, 0,
         {"an open album", {20094, 20099, 20547}, 20547, L"アルバムの設定", {30031, 20088}});
    Walk(album, POINT{rc.right / 2, rc.bottom / 2}, 0,
         {"an open album, the design", {20099}, 20099, L"デザインの設定", {30031, 20088}});
    DestroyWindow(album);
}

// The text of a message box.
std::wstring BoxText(HWND box)
{
    wchar_t text[1024] = L"";
    GetDlgItemTextW(box, 0xFFFF, text, 1024);
    return text;
}

// 画像を登録 stays on the sheet over the bookshelf, where no reserved frame is chosen: a click
// on it offers nothing, shows no list and no box, and the sheet stays open for another choice,
// on an empty bookshelf and on one with albums alike.
TEST_F(SheetSettings, RegisteringAPictureOverTheBookshelfOffersNothing)
{
    struct Case {
        const char *what;
        int albums;
    } const cases[] = {{"an empty bookshelf", 0}, {"a bookshelf with albums", 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        HWND shelf = OpenShelf(c.albums, 6);
        ASSERT_TRUE(shelf);
        ShowWindow(shelf, SW_SHOW);
        // The bookshelf's start timer brings it to the front 100 ms after it was built, long
        // before a user's right click.
        for (int k = 0; k < 100 && g_shelf.nStartTimer; ++k) testing_util::PumpFor(20);
        SetFocus(shelf);
        RECT rc;
        GetClientRect(shelf, &rc);
        std::atomic<bool> done{false};
        std::wstring said;
        bool clicked = false, sheetStayed = false, listShown = false;
        RunDriven([&] { RunUntil(done); },
                  [&] {
                      RealRightClickAt(shelf, POINT{rc.right - 20, rc.bottom / 2});
                      HWND sheet = ShownSheet();
                      clicked = sheet && ClickOnSheet(sheet, 113);
                      if (HWND box = clicked ? WaitForDialog(nullptr, 1500) : nullptr) {
                          said = BoxText(box);
                          PostMessageW(box, WM_COMMAND, IDOK, 0);
                          WaitGone(box);
                      }
                      HWND list = FindWindowW(L"#32768", nullptr);
                      listShown = list && IsWindowVisible(list);
                      if (listShown) PostMessageW(list, WM_KEYDOWN, VK_ESCAPE, 0);
                      sheetStayed = sheet && IsWindow(sheet) && IsWindowVisible(sheet);
                      if (HWND s = GetMenuSheetWindow()) PostMessageW(s, WM_CLOSE, 0, 0);
                      done = true;
                  });
        EXPECT_TRUE(clicked) << "画像を登録 is on the sheet";
        EXPECT_EQ(said, L"") << "a box came up";
        EXPECT_FALSE(listShown);
        EXPECT_TRUE(sheetStayed);
        DestroyWindow(shelf);
        g.hwndMain = nullptr;
        FreePtr(&g.lpAbm);
        g.nAbm = 0;
    }
}

} // namespace
