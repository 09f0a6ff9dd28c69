// Temporary bodies until the password question and the hierarchy tool are built (PENDING.md).
#include "main/shelfwindow/shelf_bks_services.h"

// Refuses: no bookshelf can be unlocked before the real dialog exists.
INT_PTR CALLBACK QueryBksPasswordDlgProc(HWND hdlg, UINT msg, WPARAM, LPARAM)
{
    if (msg == WM_INITDIALOG) {
        EndDialog(hdlg, 0);
        return TRUE;
    }
    return FALSE;
}
void ExecKpTool() {}
