/*
 * Turns one request into a pop-up menu and runs it from creation to destruction. The shared
 * sub-menus are created before `build` runs, since its rows may attach them, and
 * GetCurrentPopupMenu returns the menu only while ShowMenu is running.
 */
#include "main/menus/menu_forms.h"
#include "main/menus/common_menus.h"
#include "main/menus/show_menu.h"
#include "main/menus/window_menus.h"
#include "main/entry/balloon_help.h"
#include "main/startup/globals.h"

namespace {
HMENU s_hCurrentMenu;
}

HMENU GetCurrentPopupMenu() { return s_hCurrentMenu; }

HMENU BuildMenuFormRows(const MENU_FORM *forms, int nForms, const MENU_REQUEST_STATE &state)
{
    HMENU menu = CreatePopupMenu();
    for (int i = 0; i < nForms; i++) {
        const MENU_FORM &f = forms[i];
        // A form with `need` and `deny` both 0 fits every state, so it hides any form after it.
        if ((state.terms & f.need) != f.need || (state.terms & f.deny)) continue;
        AppendMenuRows(menu, f.rows, f.nRows, state);
        break;
    }
    return menu;
}

void ShowBuiltMenu(HWND hwnd, POINT *pt, const std::function<HMENU()> &build)
{
    if (g.set.menutype != 3) CloseBalloonHelp();
    CreateCommonMenus();
    HMENU menu = build();
    s_hCurrentMenu = menu;
    ClientToScreen(hwnd, pt);
    POPUP_MENU_REQUEST req = {menu, pt, TPM_RIGHTBUTTON, hwnd};
    ShowMenu(&req);
    if (menu) DestroyMenu(menu);
    s_hCurrentMenu = nullptr;
    DestroyCommonMenus();
}
