// The album settings dialog "ABMSETTINGDIALOG" over g_abmSetting, and the new-album defaults
// dialog on the same template.
#pragma once
#include <windows.h>

// Runs the dialog for g_abmSetting's album; 1 after OK, 0 after Cancel, closing or the
// information-only form.
int RunAbmSettingDialog(HWND owner);
INT_PTR CALLBACK AbmSettingDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp);
// The new-album defaults dialog (the program settings' "設定"); 1 after OK, 0 after Cancel.
int RunCreatAbmSettingDialog(HWND owner);
INT_PTR CALLBACK CreatAbmSettingDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp);

// The checks of OK in their order; each returns 0 when the value passes, else it has shown its
// message. The counts are those typed into the new-album count row.
int CheckNewAlbumCounts(HWND hdlg, int nPages, int nAlbums);
int CheckSeiriValues(HWND hdlg, const wchar_t (*values)[MAX_PATH], int nPlanFlag);
int CheckAbmPasswordEntry(HWND hdlg, int bPassword, const wchar_t *password, const wchar_t *confirm,
                          int bKeepExisting);
int CheckAbmLinkFolderEntry(HWND hdlg, int bLink, const wchar_t *folder);
