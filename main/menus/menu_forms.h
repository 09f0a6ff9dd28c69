// The forms of a window's menu: the first form whose terms hold is built.
#pragma once
#include "main/menus/menu_rows.h"
#include <functional>

struct MENU_FORM {
    const MENU_ROW *rows;
    int nRows;
    uint64_t need, deny;
};
#define FORM(rows, need, deny) MENU_FORM{rows, int(sizeof rows / sizeof rows[0]), need, deny}

// A new pop-up menu holding the rows of the form that applies; an empty one when none does.
HMENU BuildMenuFormRows(const MENU_FORM *forms, int nForms, const MENU_REQUEST_STATE &state);
template <size_t N> HMENU BuildMenuForm(const MENU_FORM (&forms)[N], const MENU_REQUEST_STATE &state)
{
    return BuildMenuFormRows(forms, int(N), state);
}

// Closes the balloon help (unless the balloon asked), builds the shared menus and the menu,
// shows it at the client point `pt` of `hwnd`, then destroys everything.
void ShowBuiltMenu(HWND hwnd, POINT *pt, const std::function<HMENU()> &build);
