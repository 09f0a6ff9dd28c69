// Plug-ins "*.plg" of the program folder's "Plugin" folder: the table of their menu entries,
// built once at start-up, and the call of one plug-in with the parameter block.
#pragma once
#include <windows.h>
#include "shared/plugin/plugin_param.h"

struct ABM_WND;

// Plug-in command ids: types 1 and 4 from 19000, 2 and 5 from 19100, 10 and 20 from 19200.
constexpr int PLUGIN_ID_FIRST = 19000;
constexpr int PLUGIN_ID_LAST = 19999;

struct PLUGIN_ENTRY {
    wchar_t szPath[MAX_PATH];  // full path of the ".plg" file
    int nType;
    int nValue;                // the plug-in's second value, kept for it
    wchar_t szMenu[128];
    int nId;
};

// Lists the plug-ins of the "Plugin" folder (none without the folder). Each library is loaded
// by its full path only to read its menu text and type, then unloaded again. In viewer mode
// the table stays empty and no library is loaded.
void LoadPlugins();
// Frees the table. The search path is left as the process had it: the plug-in folders are
// never added to it.
void RestorePathEnv();
const PLUGIN_ENTRY *FindPluginEntry(int nId);
// The i-th entry of the table (in the order the plug-ins were listed), none past its end.
const PLUGIN_ENTRY *GetPluginEntry(int i);

// Runs the plug-in of a menu id for an album window or the bookshelf (types 1, 4, 10, 20; the
// album is the one shown or chosen, none allowed for 10 and 20). 1 when the id is a plug-in's.
int RunPluginCommand(HWND hwnd, int nId, ABM_WND *abm_w);
// Runs the plug-in of a menu id for the album window: only the album and picture plug-ins (types
// 1 to 5) run. Types 2 and 5 work on the focus frame's picture, given at once; its file is
// saved again when the plug-in kept its call and changed the picture. 1 when the plug-in ran
// (the command is then recorded).
int RunAbmPluginCommand(HWND hwnd, int nId, ABM_WND *abm_w);
// Runs an image-window plug-in (types 2, 5) over the window's picture: *ppDib (a packed DIB
// block) is replaced by the plug-in's result when it kept the call and changed the picture.
// 1 when the picture was replaced. The memo and sound files of an album frame go with it (none
// or empty when the picture has none).
int RunImagePlugin(HWND hwnd, int nId, void **ppDib, const wchar_t *pszFile, const wchar_t *pszMemo = nullptr,
                   const wchar_t *pszSound = nullptr);
