// Entries of the right-button menus: owner-drawn with (string number << 16 | mark) as item
// data outside tree-view mode, plain strings inside it.
#pragma once
#include <windows.h>

enum : int {
    MENU_MARK_COMMAND = 0,
    MENU_MARK_RECENT = 1,
    MENU_MARK_SUBMENU = 0x0100,
};

inline ULONG_PTR MenuItemData(int id, int mark) { return ULONG_PTR(DWORD(id) << 16 | DWORD(mark)); }

// Each skips a menu handle that is not a menu.
void AppendMenuCmd(HMENU menu, int id);
void AppendMenuSub(HMENU menu, HMENU sub, int titleId);
void AppendMenuSep(HMENU menu);
// A command whose label is its own text (plug-ins, viewer programs) in tree-view mode.
void AppendMenuNamed(HMENU menu, int id, const wchar_t *name);

// The label of an entry: plug-in and viewer-program names, the tidy commands filled in, else
// the program string of that number. `out` holds 512 characters.
void GetMenuItemLabel(int id, int mark, wchar_t *out);
// Drawn in red: the commands that remove something.
bool IsRemovingCommand(int id);

void MeasureMenuItem(MEASUREITEMSTRUCT *mis, int id, int mark);
void DrawMenuItem(const DRAWITEMSTRUCT *dis, int id, int mark);
// WM_MEASUREITEM and WM_DRAWITEM handlers for the windows' message tables; both return 1.
// They handle menu entries only: a window with owner-drawn buttons draws those itself first.
LRESULT MenuMsgMeasureitem(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT MenuMsgDrawitem(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
