// The pages of the album settings dialog and of the new-album defaults dialog. The display
// pages edit one album record: the dialog state's working copy, or, in the defaults dialog, a
// record whose every change goes straight into CREATABM_INFO.
#pragma once
#include <windows.h>

struct ABM_WND;

constexpr int ABS_MAX_PAGES = 16;

struct AbsPages {
    HWND hwnd[ABS_MAX_PAGES];
    DLGPROC proc[ABS_MAX_PAGES];
    int n;
};

// Pages placed over the tab control's display area; the selected one shown.
void PlaceAbsPages(HWND hdlg, const AbsPages &pages);
void ShowAbsPage(HWND hdlg, const AbsPages &pages);

// The record the display pages edit, and whether they serve the defaults dialog.
void SetAbsPageTarget(ABM_WND *work, int bDefaults);
ABM_WND *GetAbsPageTarget();
int IsAbsDefaultsDialog();
// In the defaults dialog: the page target's values written into CREATABM_INFO.
void SyncCreatAbmFromTarget();

INT_PTR CALLBACK AbmSettingTabAtypeDlgProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK AbmSettingTabAbmNameDlgProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK AbmSettingTabSet1DlgProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK AbmSettingTabSet2DlgProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK AbmSettingTab2Set3DlgProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK AbmSettingTabSet4DlgProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK AbmSettingTabBgmDlgProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK AbmSettingTabPwDlgProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK AbmSettingTabNameDlgProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK AbmSettingTabInfoDlgProc(HWND, UINT, WPARAM, LPARAM);

// The cell the defaults preselect: with covertype 1 the first catalogue cell whose name is
// coverfile, with covertype 0 cell coverfile - 1; 0 when none fits.
int CoverPreselection(int covertype, const wchar_t *coverfile, const wchar_t (*names)[MAX_PATH], int nCells);
