// The record choice of a CORINS or TECRIS registration file ("WORKSELDIALOG").
#pragma once
#include <windows.h>

// Lists the records of the list file (section "ReadFd", keys "0", "1", ...) and lets the user
// pick one. *pnParam holds the kind on entry (non-zero CORINS, 0 TECRIS) and the chosen
// record's position on return, -1 when the user cancelled. 1 when the dialog ran, 0 when it
// could not be opened.
int RunWorkSelDialog(HWND owner, const wchar_t *pszListFile, int *pnParam);
