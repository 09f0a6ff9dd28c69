// "WORKSELDIALOG": the choice of one record of a CORINS construction record file or a TECRIS
// business record file, listed by the registration wizard in a record list file beforehand.
#pragma once
#include <windows.h>

enum : int {
    IDC_WORKSEL_LIST = 14830,
    IDC_WORKSEL_CANCEL = 14831,
    IDC_WORKSEL_OK = 14832,
};

// The parameter of WORKSELDIALOG: the kind in (non-zero CORINS, 0 TECRIS), the chosen
// record's position out (-1 cancelled), and the record list file with its [ReadFd] keys.
struct WORK_SEL_PARAM {
    int nKindAndChoice;
    const wchar_t *pszListFile;
};

INT_PTR CALLBACK WorkSelDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp);
void InitWorkSelList(HWND hdlg, int kind);
void SetupWorkSelColumns(HWND hdlg, int kind);
void FillWorkSelList(HWND hdlg);
int GetWorkSelSelection(HWND hdlg);
int InsertListRowText(HWND list, int row, int subItem, const wchar_t *text);
// Shows the dialog over `owner`; the chosen position, or -1.
int ChooseWorkRecord(HWND owner, int kind, const wchar_t *listFile);
