// The help menu of every main window: the manual, the version and rights boxes, the web pages
// of the installation's "url.dat" and the environment check program.
#pragma once
#include <windows.h>

struct ABM_WND;

// Opens the "url" of the section of "url.dat" with the default browser. 1 when started; 0
// without a browser (after error 1704) or when the section has no address.
int OpenUrlDatPage(HWND owner, const wchar_t *section);
// Opens a page of the program's "Help" folder with the default browser (error 1704 without one).
void OpenHelpPage(HWND owner, const wchar_t *fileName);
// The texts of the version box and of the rights box (with the album's rights when it is of a
// protected kind).
void GetVersionBoxText(wchar_t *out, size_t cch);
void GetRightsBoxText(const ABM_WND *abm_w, wchar_t *out, size_t cch);
