// Shared sub-menus: help, adding images, sorting, conversion, deletion, slide show, sound,
// tidying, and the generated plug-in, viewer-program and online-service sub-menus.
#include "main/menus/common_menus.h"
#include "main/menus/menu_items.h"
#include "main/menus/plugin_table.h"
#include "main/menus/recent_commands.h"
#include "main/startup/globals.h"

namespace {

HMENU s_menus[CM_COUNT];

constexpr uint64_t kNotViewer = T(T_VIEWER), kNotEasy = T(T_EASY), kNotPlan4 = T(T_PLAN_4);

constexpr MENU_ROW kHelp[] = {
    Cmd(20319, 0, kNotViewer), Sep(0, kNotViewer), Cmd(20320), Cmd(30998), Cmd(20321), Sep(),
    Cmd(30500, T(T_CH_QOB)), Cmd(30521, T(T_CH_VAZ)), Cmd(30501),
};
constexpr MENU_ROW kAddImage[] = {
    Cmd(20026, 0, kNotEasy), Sep(), Cmd(20022), Cmd(20023), Cmd(20964, 0, kNotPlan4),
    Sep(0, kNotEasy), Cmd(20036, 0, kNotEasy),
};
constexpr MENU_ROW kNewAlbum[] = {
    Cmd(20699, 0, kNotEasy), Sep(), Cmd(20695), Cmd(20697), Cmd(20965, 0, kNotPlan4),
};
constexpr MENU_ROW kBlackboardImport[] = {Cmd(20967)};
constexpr MENU_ROW kSortShot[] = {Cmd(20129), Cmd(20128)};
constexpr MENU_ROW kSortName[] = {Cmd(20098), Cmd(20097)};
constexpr MENU_ROW kSortSize[] = {Cmd(20104), Cmd(20103)};
constexpr MENU_ROW kSortDate[] = {Cmd(20123), Cmd(20122)};
constexpr MENU_ROW kSort[] = {
    Sub(20127, kSortShot), Sub(20096, kSortName), Sub(20102, kSortSize, 0, kNotEasy), Sub(20121, kSortDate, 0, kNotEasy),
};
constexpr MENU_ROW kConvertAll[] = {Cmd(20086), Cmd(20090), Cmd(20087), Cmd(20117)};
constexpr MENU_ROW kDeleteAll[] = {Cmd(20074), Cmd(20453), Cmd(20452), Cmd(30013, 0, kNotPlan4)};
constexpr MENU_ROW kSlideShow[] = {Cmd(20110), Cmd(20671, 0, kNotEasy)};
constexpr MENU_ROW kTidyBox[] = {Cmd(20946), Cmd(20947)};
constexpr MENU_ROW kTidyShelf[] = {Sub(20945, kTidyBox, 0, kNotPlan4), Cmd(20456), Cmd(20457)};
constexpr MENU_ROW kSound[] = {Cmd(20055), Cmd(20057)};

struct COMMON_MENU_TABLE {
    COMMON_MENU menu;
    const MENU_ROW *rows;
    int nRows;
};
#define TABLE(m, rows) {m, rows, int(sizeof rows / sizeof rows[0])}
constexpr COMMON_MENU_TABLE kTables[] = {
    TABLE(CM_HELP, kHelp), TABLE(CM_ADD_IMAGE, kAddImage), TABLE(CM_NEW_ALBUM, kNewAlbum),
    TABLE(CM_BLACKBOARD_IMPORT, kBlackboardImport), TABLE(CM_SORT, kSort), TABLE(CM_CONVERT_ALL, kConvertAll),
    TABLE(CM_DELETE_ALL, kDeleteAll), TABLE(CM_SLIDE_SHOW, kSlideShow), {CM_ALBUM_NAME_SORT, nullptr, 0},
    TABLE(CM_TIDY_SHELF, kTidyShelf), TABLE(CM_SOUND, kSound),
};
#undef TABLE

// Plug-in kinds wanted by each plug-in sub-menu, by selector.
bool WantedKind(COMMON_MENU m, int selector, int kind)
{
    switch (m) {
    case CM_IMAGE_PLUGIN: return kind == (selector ? 5 : 2);
    case CM_ALBUM_PLUGIN: return kind == (selector ? 4 : 1);
    default: return kind == 10 || kind == 20;
    }
}

void AppendPluginMenu(COMMON_MENU m, int title, HMENU menu, int selector, int build)
{
    if (GetPluginCount() == 0 || !build) return;
    s_menus[m] = CreatePopupMenu();
    if (m == CM_SHELF_PLUGIN && selector) return;
    bool any = false;
    for (int i = 0; i < GetPluginCount(); i++)
        if (WantedKind(m, selector, GetPluginKind(i))) any = true;
    if (!any) return;
    AppendMenuSub(menu, s_menus[m], title);
    for (int i = 0; i < GetPluginCount(); i++)
        if (WantedKind(m, selector, GetPluginKind(i)))
            AppendMenuNamed(s_menus[m], GetPluginMenuId(i), GetPluginMenuName(i));
    AppendMenuSep(menu);
}

} // namespace

int CreateCommonMenus()
{
    DestroyCommonMenus();
    MENU_REQUEST_STATE state = {nullptr, GlobalMenuTerms(), 0};
    for (const COMMON_MENU_TABLE &t : kTables) {
        s_menus[t.menu] = CreatePopupMenu();
        if (t.rows) AppendMenuRows(s_menus[t.menu], t.rows, t.nRows, state);
    }
    return s_menus[CM_SOUND] != nullptr;
}

void DestroyCommonMenus()
{
    for (HMENU &m : s_menus) {
        if (m && IsMenu(m)) DestroyMenu(m);
        m = nullptr;
    }
}

HMENU GetCommonMenu(COMMON_MENU m) { return s_menus[m]; }

void AppendImagePluginMenu(HMENU menu, int selector, int build)
{
    AppendPluginMenu(CM_IMAGE_PLUGIN, 20496, menu, selector, build);
}

void AppendAlbumPluginMenu(HMENU menu, int selector, int build)
{
    AppendPluginMenu(CM_ALBUM_PLUGIN, 20497, menu, selector, build);
}

void AppendShelfPluginMenu(HMENU menu, int selector, int build)
{
    AppendPluginMenu(CM_SHELF_PLUGIN, 20498, menu, selector, build);
}

void AppendViewerPrgMenu(HMENU menu, int build)
{
    if (g.set.nViewerPrg <= 0 || !build) return;
    s_menus[CM_VIEWER_PRG] = CreatePopupMenu();
    AppendMenuSub(menu, s_menus[CM_VIEWER_PRG], 20600);
    for (int n = 0; n < g.set.nViewerPrg && n < 500; n++)
        AppendMenuNamed(s_menus[CM_VIEWER_PRG], VIEWER_CMD_FIRST + n, g.set.lpViewerPrg[n].name);
    AppendMenuSep(menu);
}

void AppendOnlineServiceMenu(HMENU menu, int build)
{
    if (!build) return;
    uint64_t t = GlobalMenuTerms();
    HMENU sub = s_menus[CM_ONLINE_SERVICE] = CreatePopupMenu();
    AppendMenuSub(menu, sub, 20455);
    if (!(t & T(T_VIEWER)) && (t & T(T_ADMIN))) AppendMenuCmd(sub, 20471);
    if ((t & T(T_CH_VAZ)) && (t & T(T_CLOUD_NAVI)) && !(t & T(T_VIEWER))) AppendMenuCmd(sub, 20960);
}

void AddExtraMenuItems(HMENU, int) {}
