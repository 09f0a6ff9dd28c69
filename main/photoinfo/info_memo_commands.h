// A frame's construction photo information or image information written into its memo, for
// the focused frame or every frame of an album (InsertAllPhotoInfoText and
// InsertAllImageInfoText are in delivery_commands.h). Each asks for the items first; 1 when
// finished or cancelled, 0 when refused (protected album, no information, a folder that
// cannot be written) or stopped by an error.
#pragma once
#include <windows.h>

struct ABM_WND;

int InsertPhotoInfoText(HWND owner, ABM_WND *abm_w, int nFrame);
int InsertImageInfoText(HWND owner, ABM_WND *abm_w, int nFrame);
// The item dialogs: "XMLINFODIALOG" and "XMLEIZENINFODIALOG" (the plan flag as parameter),
// and "XMLPEBINFODIALOG".
INT_PTR CALLBACK XmlInfoDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR CALLBACK XmlPebInfoDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
