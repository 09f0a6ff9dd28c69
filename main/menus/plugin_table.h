// What the menus read of the loaded plug-ins and the registered viewer programs.
#pragma once

// Plug-in kinds: 1 and 4 album commands (ids from 19000), 2 and 5 image commands (from 19100),
// 10 and 20 bookshelf commands (from 19200).
int GetPluginCount();
int GetPluginKind(int i);
int GetPluginMenuId(int i);
const wchar_t *GetPluginMenuName(int i);  // "" when none
// The plug-in of a menu id, -1 when none.
int FindPluginByMenuId(int id);
