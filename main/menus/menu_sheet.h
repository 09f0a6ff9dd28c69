// The command sheet window: the built right-button menu shown as groups of large buttons.
#pragma once
#include <windows.h>
#include "main/menus/menu_sheet_buttons.h"

int RegisterMenuSheetClasses();  // and loads the icons; when the bookshelf window is created
// The same at the program's start, the icons cut from the pack chosen now at their first ask.
void RegisterMenuSheetClassesAtStart();
void FreeMenuSheet();            // when the bookshelf window is destroyed
BOOL IsMenuSheetOpen();
// The page (the active tile: SHEET_BKS, SHEET_ABM or SHEET_FRAME) the sheet showed when it posted
// its last command; the command's handler asks it while g.bMenuSheetCmdPending is set.
int GetMenuSheetPostedTarget();
// Seam for tests: the page a command seems posted from.
void SetMenuSheetPostedTarget(int target);
HWND GetMenuSheetWindow();
// The window the sheet's commands go to (the request's owner); none while no sheet is up.
HWND GetMenuSheetOwner();
// The sheet's preview tiles: how many there are, and the active one's target in *activeTarget.
int GetMenuSheetTiles(int *activeTarget);
// Seam for tests: the window the tile of the target pictures and whether the selection is
// marked in it; none without such a tile.
HWND GetMenuSheetTileSource(int target, bool *marked);
// Seam for tests: a point of the sheet's client area where a click reaches the button with the
// id (350 the settings button) or the tile of the target; false when there is none.
bool GetMenuSheetClickPoint(int what, POINT *pt);
// The menu builders describe the owner's state for the next sheet.
void SetMenuSheetContext(const SHEET_CONTEXT &ctx);
