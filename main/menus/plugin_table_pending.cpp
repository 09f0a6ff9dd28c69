// Temporary bodies until the plug-ins are loaded (PENDING.md): no plug-in is there.
#include "main/menus/plugin_table.h"

int GetPluginCount() { return 0; }
int GetPluginKind(int) { return 0; }
int GetPluginMenuId(int) { return 0; }
const wchar_t *GetPluginMenuName(int) { return L""; }
int FindPluginByMenuId(int) { return -1; }
