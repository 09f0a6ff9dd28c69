// Temporary body until the project list dialog is built (PENDING.md).
#include "main/storage/bookshelf_choice.h"

// Without the list the dialog ends at once as failed, so start-up opens the last bookshelf.
INT_PTR CALLBACK WorkListDlgProc(HWND hdlg, UINT msg, WPARAM, LPARAM)
{
    if (msg == WM_INITDIALOG) {
        EndDialog(hdlg, -1);
        return TRUE;
    }
    return FALSE;
}
