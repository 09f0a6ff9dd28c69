// The one walker of the menu tables, and the program-wide terms.
#include "main/menus/menu_rows.h"
#include "main/menus/common_menus.h"
#include "main/menus/menu_items.h"
#include "main/menus/menu_predicates.h"
#include "main/menus/recent_commands.h"
#include "main/menus/settings.h"
#include "main/entry/ext_editor.h"
#include "main/storage/box_profile.h"
#include "main/startup/globals.h"
#include "platform/Corvell/corvell.h"

namespace {

// With `need` and `deny` both 0 a row holds in any state. With `need` T(T_EASY) = 4 and `deny`
// T(T_VIEWER) = 1, terms 6 pass, while terms 5 fail on the denied bit.
bool Holds(const MENU_ROW &r, uint64_t terms) { return (terms & r.need) == r.need && !(terms & r.deny); }

bool InList(int v, std::initializer_list<int> list)
{
    for (int x : list)
        if (x == v) return true;
    return false;
}

} // namespace

// Recurses into own sub-menus with the same state, so nested rows are tested against the same
// terms as the outer ones.
void AppendMenuRows(HMENU menu, const MENU_ROW *rows, int nRows, const MENU_REQUEST_STATE &state)
{
    if (!IsMenu(menu)) return;
    for (int i = 0; i < nRows; i++) {
        const MENU_ROW &r = rows[i];
        if (!Holds(r, state.terms)) continue;
        switch (r.kind) {
        case ROW_CMD: AppendMenuCmd(menu, r.id); break;
        case ROW_SEP: AppendMenuSep(menu); break;
        case ROW_SUB: {
            HMENU sub = CreatePopupMenu();
            if (!sub) break;
            // Filled before it is attached, so that the count can decide whether it is shown.
            // Separators alone never fill it, because AppendMenuSep adds none to an empty menu.
            AppendMenuRows(sub, r.rows, r.nRows, state);
            if (GetMenuItemCount(sub) > 0)
                AppendMenuSub(menu, sub, r.id);
            else
                DestroyMenu(sub);
            break;
        }
        // The shared menu must exist by now; a handle that is not a menu makes AppendMenuSub leave
        // the row out.
        case ROW_SHARED: AppendMenuSub(menu, GetCommonMenu(COMMON_MENU(r.arg)), r.id); break;
        case ROW_ALBUM_PLUGIN: AppendAlbumPluginMenu(menu, r.arg < 0 ? state.nAbmKind : r.arg, 1); break;
        case ROW_IMAGE_PLUGIN: AppendImagePluginMenu(menu, r.arg, 1); break;
        case ROW_SHELF_PLUGIN: AppendShelfPluginMenu(menu, r.arg, 1); break;
        case ROW_VIEWER_PRG: AppendViewerPrgMenu(menu, 1); break;
        case ROW_ONLINE: AppendOnlineServiceMenu(menu, 1); break;
        case ROW_RECENT: AppendRecentCommands(state.hwnd, menu, 1); break;
        }
    }
}

// Takes a snapshot: the bits don't follow later changes, so each request needs a fresh call.
uint64_t GlobalMenuTerms()
{
    // One plan can set several terms. Plan 76 sets T_PLAN_76, T_PLAN_9_76 and T_EDIT_STD but
    // neither T_OUTPUT_OK nor T_CHECKLIST_OK; plan 4 sets T_OUTPUT_OK but not T_CHECKLIST_OK.
    int plan = g.bks.nPlanFlag;
    uint64_t t = 0;
    auto set = [&](int term, bool on) {
        if (on) t |= T(term);
    };
    set(T_VIEWER, g.bViewer);
    set(T_REFERENCE, g.bks.bBrowsing);
    set(T_EASY, g.set.easymenu);
    set(T_EDIT_STD, IsImageEditStandard());
    set(T_SPREADSHEET, g.bExcel == 1);
    set(T_WEB_PLUGIN, g.bTressimPlg);
    set(T_CLIP_ART, g.bClipArt);
    set(T_ADDON, IsExtEditorLoaded() != 0);
    set(T_VARIANT2, g.nVariant == 2);
    set(T_MENUTYPE2, g.set.menutype == 2);
    set(T_ANSI_USER, !HasNonAnsiUserName());
    set(T_CAMERA_MENU, g.set.PeskMenu == 0);
    set(T_SEVERAL_BKS, g.bks.nNum > 1);
    set(T_ALBUMS, g.nAbm > 0);
    set(T_MANY_ALBUMS, g.nAbm > 1);
    wchar_t box[MAX_PATH] = L"";
    GetBoxProfPath(box, MAX_PATH);
    // An empty path counts as no file, and a directory of that name does not count either.
    DWORD attr = box[0] ? GetFileAttributesW(box) : INVALID_FILE_ATTRIBUTES;
    set(T_HAS_BOXES, attr != INVALID_FILE_ATTRIBUTES && !(attr & FILE_ATTRIBUTE_DIRECTORY));
    set(T_PLAN_0, plan == 0);
    set(T_PLAN_4, plan == 4);
    set(T_PLAN_31, plan == 31);
    set(T_PLAN_76, plan == 76);
    set(T_PLAN_9_76, plan == 9 || plan == 76);
    set(T_PLAN_73_81, plan == 73 || plan == 81);
    set(T_OUTPUT_OK, !InList(plan, {0, 9, 76}) && IsChecklistStandard(plan));
    set(T_CHECKLIST_OK, !InList(plan, {0, 4, 8, 9, 31, 76, 90, 801, 802}) && IsChecklistStandard(plan));
    set(T_ADMIN, IsAdministrator());
    int channel = GetSalesChannel();
    set(T_CH_QOB, channel == 1);
    set(T_CH_VAZ, channel == 2);
    // A missing key or file gives the empty default and leaves the term off. Only the first
    // character is tested, so cutting a long value at 128 characters does no harm.
    wchar_t url[129] = L"";
    GetPrivateProfileStringW(L"vazcloudnavi", L"url", L"", url, 129, g.szUrlDat);
    set(T_CLOUD_NAVI, url[0] != 0);
    return t;
}
