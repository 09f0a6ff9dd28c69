// Temporary bodies until the bookshelf window is built (PENDING.md).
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

void FreeBookshelfDesign() {}
int LoadBookshelfDesign() { return 1; }
int GetAlbumSpinePos(int, RECT *prc)
{
    if (prc) SetRectEmpty(prc);
    return 0;
}
void RedrawBookshelf(int) {}
int GetShelfScrollMax() { return 0; }
void DestroyBksButtons() {}
void CreateBksButtons() {}
void ClampShelfScrollPos(int) {}
void ClampBksCurrentAlbum(int) {}
void AdjustBookshelfWindowSize() {}
