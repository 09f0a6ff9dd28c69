// The frame settings dialog "FRMSETTINGDIALOG": a frame's text with its font and zoom, the name
// of its picture file and the picture's information.
#pragma once
#include <windows.h>

struct ABM_WND;

// nPage 1 opens it on the text. 1 after OK, 0 after Cancel.
int FrameSettingDialog(HWND owner, ABM_WND *abm_w, int nFrame, int nPage);
// The dialog's working font and colour on the whole text (bAll) or the selection.
void ApplyMemoFont(HWND hwndRichEdit, int bAll);
// The font dialog for the selection, starting from its format.
void ChooseMemoFont(HWND hwndRichEdit);
// A font height in twips, snapped to the nearest of the common point sizes.
LONG SnapPointSize(HDC hdc, LONG lfHeight);
// Cut and Copy greyed without a selection, Paste while nothing can be pasted.
void UpdateMemoEditMenu(HWND hwndRichEdit, HMENU hMenu);
