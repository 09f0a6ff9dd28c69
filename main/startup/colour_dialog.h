// The colour dialog as the program's dialogs open it: the current colour chosen at first and
// the sixteen custom colours all white.
#pragma once
#include <windows.h>

// TRUE with *pcr the colour chosen; FALSE, *pcr unchanged, when the user cancelled. bFullOpen
// opens the dialog with its custom-colour part shown.
BOOL ChooseColourFromWhite(HWND owner, COLORREF *pcr, BOOL bFullOpen = FALSE);
