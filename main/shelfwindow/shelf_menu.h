// The bookshelf window's right-button menu.
#pragma once
#include <windows.h>
#include "main/menus/window_menus.h"

// The request's state at `pt` (client coordinates) for the menu builder; records in g.bks the
// album under the pointer (-1 when the menu is not over an album or with a multi-selection).
BKS_MENU_STATE GetBksMenuState(POINT pt);
// The menu at `pt`, unless the photo ledger is being printed; the command arrives as WM_COMMAND.
void ShowShelfMenuAt(HWND hwnd, POINT pt);
