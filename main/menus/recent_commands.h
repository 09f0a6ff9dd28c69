// The recent-command lists of the three window kinds (g.bks.recent, g.recentAbm, g.recentImg).
#pragma once
#include <windows.h>
#include "main/storage/bks_info.h"

constexpr int PLUGIN_CMD_FIRST = 19000, PLUGIN_CMD_LAST = 19999;
constexpr int VIEWER_CMD_FIRST = 21000, VIEWER_CMD_LAST = 21499;
inline bool IsPluginCommand(int cmd) { return cmd >= PLUGIN_CMD_FIRST && cmd <= PLUGIN_CMD_LAST; }

// The list of the window's kind, null in tree-view mode or for another window.
RECENT_CMDS *RecentListOf(HWND hwnd);
// Moves the command to the front of its window's list (within MenuRec entries).
void PushRecentCommand(HWND hwnd, int cmd);
// Appends the recent entries that the built menu offers, after a separator.
void AppendRecentCommands(HWND hwnd, HMENU menu, int enable);
// TRUE when the menu or one of its sub-menus holds the command; `mii` then describes it.
BOOL FindMenuCommand(HMENU menu, int cmd, MENUITEMINFOW *mii);
// The length of a recent list a MenuRec value allows, 0..10.
int ClampMenuRec(int n);
