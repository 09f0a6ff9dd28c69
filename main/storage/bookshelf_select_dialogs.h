// The bookshelf choice dialog "SELECTBKSDIALOG" and the add-bookshelf folder dialog
// "BKSDATADIALOG".
#pragma once
#include <windows.h>

// Bookshelf choice modes.
enum : int {
    BKSSEL_SWITCH = 0,   // switch to the chosen bookshelf (through the project list)
    BKSSEL_BACKUP = 1,   // the bookshelf that receives an album backup or saved pictures
    BKSSEL_MOVE = 2,     // the bookshelf to which albums are moved
};

enum : int {
    IDC_SELBKS_LIST = 13359,
    IDC_SELBKS_PROMPT = 13360,
    IDC_SELBKS_MANAGE = 13369,
    IDC_BKSDATA_FOLDER = 1862,
    IDC_BKSDATA_BROWSE = 1863,
    IDC_BKSDATA_MESSAGE = 1864,
    IDC_BKSDATA_LABEL = 31481,
};

struct BKS_DATA_DLG_PARAM {
    wchar_t szCaption[128];   // "本棚の追加" selects the large layout
    wchar_t szFolder[260];    // proposed folder
    wchar_t szMessage[512];   // text above the folder field
    wchar_t szResult[260];    // the folder chosen
    double dSizeMB;           // megabytes the new bookshelf needs on its drive
};

// lParam: pointer to an int holding the mode on entry and the chosen bookshelf on exit.
// Ends with 1 (OK), 0 (cancel) or -1 (the button "本棚の管理").
INT_PTR CALLBACK SelectBksDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR ShowSelectBksDialog(HWND owner, int *pModeAndChoice);

// lParam: BKS_DATA_DLG_PARAM. Ends with 1 (folder in szResult) or 0.
INT_PTR CALLBACK BksDataDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR ShowBksDataDialog(HWND owner, BKS_DATA_DLG_PARAM *param);

// The folder browser's callback of the data-folder choices: centres the browser, titles it
// "フォルダの選択" and, as the selection changes, lets OK be pressed only for a folder that may
// take a bookshelf's data (an empty folder the common folder test accepts, not in a cloud
// client's folder while that client cannot keep it in sync). `data` points to the int mode of
// that test (1: the data-management root, which refuses network folders too).
int CALLBACK FolderBrowseSettingsProc(HWND hwnd, UINT msg, LPARAM lp, LPARAM data);

// Checks a folder offered for a new bookshelf; 0 when it is acceptable, else the number of
// the message that refuses it.
int CheckBksDataFolder(const wchar_t *folder, double sizeMB);
// Lets the user browse for the folder until one is accepted or the browser is cancelled.
void SelectBksDataFolder(HWND hdlg, double sizeMB);
