// The bookshelf settings and the layout change of every album.
#pragma once
#include <windows.h>

struct ABM_WND;

// The bookshelf settings dialog "BKSSETTINGDIALOG", then the move of the data folder when
// another one was chosen. 1, or 0 when a cloud guard sent the user back to the bookshelf choice.
int BksSettingCmdProc(HWND owner);
INT_PTR CALLBACK BksSettingDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
// Changes the layout of every album.
int ChangeAllLayoutCmdProc(HWND owner);

// The seven photo item names of the dialog, checked and written into "VURUD.XML"; 0 after a
// message when one is refused.
int SaveBksPhotoTagNames(HWND dlg);
// Writes the dialog's backup reminder choice as [common] BKSBackupSetFlag.
void SaveBksBackupFlag();
// The dotted focus mark of the building-repair pages.
void DrawDottedRect(HDC hdc, int left, int top, int right, int bottom);

// The photo page the open bookshelf gets: 0 none, else the dialog template name.
const wchar_t *BksPhotoPageTemplate(int nPlanFlag);
// Check boxes of the standard photo page that the edition group lacks (ends with 0).
const int *StandardPageMissingItems(int nEditionGroup);

// Moves the open bookshelf's album data folder to `pending` (the bookshelf folder itself
// takes it back) after asking. 1 done, declined or failed with a message; 0 when a cloud
// guard sent the user back to the bookshelf choice.
int MoveBksDataFolder(HWND owner, const wchar_t *pending);
// The cloud guards of a shared bookshelf before its data folder changes: FALSE after
// ReturnToBksSelection.
BOOL RunBksCloudGuards(HWND owner);
