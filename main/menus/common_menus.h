// The sub-menus that the bookshelf, album and image menus share, built afresh for every menu.
#pragma once
#include <windows.h>
#include "main/menus/menu_rows.h"

int CreateCommonMenus();
void DestroyCommonMenus();
HMENU GetCommonMenu(COMMON_MENU m);  // null when not built

// Each appends its sub-menu and a separator to `menu` when it has entries.
void AppendImagePluginMenu(HMENU menu, int selector, int build);
void AppendAlbumPluginMenu(HMENU menu, int selector, int build);
void AppendShelfPluginMenu(HMENU menu, int selector, int build);
void AppendViewerPrgMenu(HMENU menu, int build);
void AppendOnlineServiceMenu(HMENU menu, int build);  // no separator; may stay empty
void AddExtraMenuItems(HMENU menu, int flag);
