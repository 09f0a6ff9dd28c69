// Menus as data: rows of entries, each appended when the request's state terms hold.
// A row needs every term of `need` and none of `deny`; an own sub-menu holds rows of its own
// and is left out when none of them is appended.
#pragma once
#include <windows.h>
#include <cstdint>

// Terms of the program and the open bookshelf, the same for every window.
enum MENU_TERM : int {
    T_VIEWER, T_REFERENCE, T_EASY, T_EDIT_STD, T_SPREADSHEET, T_WEB_PLUGIN, T_CLIP_ART, T_ADDON, T_VARIANT2,
    T_MENUTYPE2, T_ANSI_USER, T_CAMERA_MENU, T_SEVERAL_BKS, T_ALBUMS, T_MANY_ALBUMS, T_HAS_BOXES,
    T_PLAN_0, T_PLAN_4, T_PLAN_31, T_PLAN_76, T_PLAN_9_76, T_PLAN_73_81, T_OUTPUT_OK, T_CHECKLIST_OK,
    T_ADMIN, T_CH_QOB, T_CH_VAZ, T_CLOUD_NAVI,
    T_WINDOW_FIRST  // a window's own terms start here
};
constexpr uint64_t T(int term) { return uint64_t(1) << term; }

// Shared sub-menus of CreateCommonMenus.
enum COMMON_MENU : int {
    CM_HELP, CM_ADD_IMAGE, CM_NEW_ALBUM, CM_BLACKBOARD_IMPORT, CM_SORT, CM_CONVERT_ALL, CM_DELETE_ALL,
    CM_SLIDE_SHOW, CM_SOUND, CM_TIDY_SHELF, CM_ALBUM_NAME_SORT, CM_IMAGE_PLUGIN, CM_ALBUM_PLUGIN,
    CM_SHELF_PLUGIN, CM_VIEWER_PRG, CM_ONLINE_SERVICE, CM_COUNT
};

enum ROW_KIND : uint8_t {
    ROW_CMD,
    ROW_SEP,
    ROW_SUB,           // own sub-menu titled `id` with `rows`
    ROW_SHARED,        // shared sub-menu `arg` under title `id`
    ROW_ALBUM_PLUGIN,  // arg: selector, -1 = the album's kind
    ROW_IMAGE_PLUGIN,  // arg: selector
    ROW_SHELF_PLUGIN,
    ROW_VIEWER_PRG,
    ROW_ONLINE,
    ROW_RECENT,
};

struct MENU_ROW {
    ROW_KIND kind;
    int id;
    uint64_t need, deny;
    const MENU_ROW *rows;
    int nRows;
    int arg;
};

constexpr MENU_ROW Cmd(int id, uint64_t need = 0, uint64_t deny = 0) { return {ROW_CMD, id, need, deny, nullptr, 0, 0}; }
constexpr MENU_ROW Sep(uint64_t need = 0, uint64_t deny = 0) { return {ROW_SEP, 0, need, deny, nullptr, 0, 0}; }
template <size_t N>
constexpr MENU_ROW Sub(int id, const MENU_ROW (&rows)[N], uint64_t need = 0, uint64_t deny = 0)
{
    return {ROW_SUB, id, need, deny, rows, int(N), 0};
}
constexpr MENU_ROW Shared(COMMON_MENU m, int titleId, uint64_t need = 0, uint64_t deny = 0)
{
    return {ROW_SHARED, titleId, need, deny, nullptr, 0, int(m)};
}
constexpr MENU_ROW Special(ROW_KIND kind, int arg = 0, uint64_t need = 0, uint64_t deny = 0)
{
    return {kind, 0, need, deny, nullptr, 0, arg};
}

// What one request knows besides its terms.
struct MENU_REQUEST_STATE {
    HWND hwnd;       // the window whose recent commands are appended
    uint64_t terms;
    int nAbmKind;    // album kind, the plug-in selector of rows with arg -1
};

void AppendMenuRows(HMENU menu, const MENU_ROW *rows, int nRows, const MENU_REQUEST_STATE &state);
template <size_t N> void AppendMenuRows(HMENU menu, const MENU_ROW (&rows)[N], const MENU_REQUEST_STATE &state)
{
    AppendMenuRows(menu, rows, int(N), state);
}

// The program-wide terms of this moment.
uint64_t GlobalMenuTerms();
