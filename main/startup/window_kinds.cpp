/*
 * Tells the program's windows by exact class name, then by the registered tests, and last by a
 * class name prefix.
 */
#include "main/startup/window_kinds.h"
#include "main/startup/globals.h"
#include "main/startup/ui_hooks.h"

namespace {

int HasClass(HWND hwnd, const wchar_t *cls)
{
    wchar_t name[256];
    // An empty class name matches nothing, nor does a null window.
    return cls[0] && hwnd && GetClassNameW(hwnd, name, 256) && !wcscmp(name, cls);
}

} // namespace

int IsBookshelfWindow(HWND hwnd) { return HasClass(hwnd, g.szClsItiran); }
int IsAlbumWindow(HWND hwnd) { return HasClass(hwnd, g.szClsAlbum); }
int IsImageWindow(HWND hwnd) { return HasClass(hwnd, g.szClsGazo); }

int IsProgramWindow(HWND hwnd)
{
    if (IsBookshelfWindow(hwnd) || IsAlbumWindow(hwnd) || IsImageWindow(hwnd)) return 1;
    // The tree view's panes, the album list's cells and the windows' buttons.
    if (IsRegisteredProgramWindow(hwnd)) return 1;
    wchar_t name[256];
    // 9 is the length of the prefix, so whatever follows it is accepted.
    return GetClassNameW(hwnd, name, 256) && !wcsncmp(name, L"TAVRELON_", 9);
}
