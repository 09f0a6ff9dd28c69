#include "main/menus/menu_items.h"
#include "main/menus/recent_commands.h"
#include "main/menus/window_menus.h"
#include "main/menus/tests/menu_test_env.h"

namespace {

struct RecentTest : MenuTest {
    HWND album = nullptr;
    void SetUp() override
    {
        MenuTest::SetUp();
        WNDCLASSEXW wc = {sizeof wc};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"menus_test_album";
        RegisterClassExW(&wc);
        wcscpy_s(g.szClsAlbum, L"menus_test_album");
        album = CreateWindowW(L"menus_test_album", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
    }
    void TearDown() override
    {
        DestroyWindow(album);
        MenuTest::TearDown();
    }
    void List(std::initializer_list<int> ids)
    {
        g.recentAbm = RECENT_CMDS{};
        int i = 0;
        for (int id : ids) g.recentAbm.nCmd[i++] = id;
    }
    std::vector<int> Got() { return std::vector<int>(g.recentAbm.nCmd, g.recentAbm.nCmd + RECENT_CMDS_MAX); }
};

} // namespace

TEST_F(RecentTest, PushingMovesTheCommandToTheFrontWithinMenuRec)
{
    struct {
        int menuRec;
        std::initializer_list<int> before;
        int cmd;
        std::vector<int> after;
    } cases[] = {
        {4, {1, 2, 3, 4}, 1, {1, 2, 3, 4, 0, 0, 0, 0, 0, 0}},
        {4, {1, 2, 3, 4}, 3, {3, 1, 2, 4, 0, 0, 0, 0, 0, 0}},
        {4, {1, 2, 3, 4}, 9, {9, 1, 2, 3, 0, 0, 0, 0, 0, 0}},
        {4, {1, 2, 3, 4, 5, 6}, 9, {9, 1, 2, 3, 5, 6, 0, 0, 0, 0}},
        {0, {1, 2}, 9, {1, 2, 0, 0, 0, 0, 0, 0, 0, 0}},
        // A MenuRec beyond the lists' ten entries (edited by hand) stays inside them.
        {99, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 11, {11, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (auto &c : cases) {
        g.set.MenuRec = c.menuRec;
        List(c.before);
        PushRecentCommand(album, c.cmd);
        EXPECT_EQ(Got(), c.after) << c.menuRec << " " << c.cmd;
    }
    PushRecentCommand(nullptr, 5);  // another window kind: nothing
    EXPECT_EQ(g.recentAbm.nCmd[0], 11);
}

TEST_F(RecentTest, TheRecentBlockShowsOnlyCommandsTheMenuOffers)
{
    HMENU menu = CreatePopupMenu();
    HMENU sub = CreatePopupMenu();
    AppendMenuCmd(menu, 20304);
    AppendMenuCmd(sub, 20094);
    AppendMenuW(sub, MF_OWNERDRAW | MF_GRAYED, 20331, reinterpret_cast<LPCWSTR>(MenuItemData(20331, 0)));
    AppendMenuSub(menu, sub, 20078);

    List({20999, 20094, 20331, 20304, 20950});
    g.set.MenuRec = 4;
    AppendRecentCommands(album, menu, 1);
    EXPECT_EQ(DumpMenu(menu), L"20304 20078[20094 20331~] - 20094* 20331*~ 20304*");

    List({20999});
    HMENU none = CreatePopupMenu();
    AppendMenuCmd(none, 20304);
    AppendRecentCommands(album, none, 1);
    EXPECT_EQ(DumpMenu(none), L"20304");
    g.set.MenuRec = 0;
    List({20304});
    AppendRecentCommands(album, none, 1);
    EXPECT_EQ(DumpMenu(none), L"20304");
    DestroyMenu(menu);
    DestroyMenu(none);
}

TEST_F(RecentTest, LabelsAndColoursOfEntries)
{
    wchar_t label[512];
    GetMenuItemLabel(20304, 0, label);
    EXPECT_STREQ(label, L"工事写真台帳印刷...");
    g.bks.nPlanFlag = 31;
    GetMenuItemLabel(20947, 0, label);
    EXPECT_STREQ(label, L"詳細でアルバムを整頓する...");
    g.bks.nPlanFlag = 9;
    GetMenuItemLabel(20946, 0, label);
    EXPECT_STREQ(label, L"写真区分でアルバムを整頓する...");
    EXPECT_TRUE(IsRemovingCommand(20027));
    EXPECT_FALSE(IsRemovingCommand(20304));
    // The reference-drawing commands and the Exif searches, which the album window's recent
    // list can carry, have their labels; the drawing's removal is drawn as a removing one.
    g.bks.nPlanFlag = 26;
    const struct {
        int id;
        const wchar_t *text;
    } named[] = {{30021, L"参考図を作成して登録..."}, {30022, L"参考図を選択して登録..."}, {30023, L"参考図の取り消し..."},
                 {30024, L"参考図マスタへ登録..."},   {20436, L"Exif情報が無い画像を検索..."},
                 {20437, L"Exif情報Ver2.1未満の画像を検索..."}};
    for (const auto &n : named) {
        GetMenuItemLabel(n.id, 0, label);
        EXPECT_STREQ(label, n.text) << n.id;
    }
    EXPECT_TRUE(IsRemovingCommand(30023));

    MEASUREITEMSTRUCT mis = {ODT_MENU};
    MeasureMenuItem(&mis, 20304, 0);
    UINT plain = mis.itemWidth;
    MeasureMenuItem(&mis, 20304, MENU_MARK_RECENT);
    EXPECT_GT(plain, 6u);
    EXPECT_GT(mis.itemWidth, plain);  // "<...>" around a recent entry
    const UINT brackets = mis.itemWidth - plain;
    // A recent plug-in entry is its menu string with " (アルバム)" (string 1114), drawn in "<...>"
    // as well: measured without them its label would be cut.
    MeasureMenuItem(&mis, 1114, 0);
    const UINT suffix = mis.itemWidth;
    MeasureMenuItem(&mis, 19000, MENU_MARK_RECENT);
    EXPECT_GE(mis.itemWidth + 1, suffix + brackets);
}
