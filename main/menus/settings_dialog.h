// The program settings dialog "SETTINGDIALOG": eight pages on a working copy of g.set.
#pragma once
#include <windows.h>

// 1 when cancelled or everything was applied and saved; 0 when moving the data root failed.
int SettingCmdProc(HWND owner);
INT_PTR CALLBACK SettingDlgProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
void SaveBackupSettings();
// The dialog's working copy while it is open (for the pages and for tests).
struct SET_INFO;
SET_INFO *GetSettingWorkCopy();
