// Temporary bodies until the search and the rule dialog land (PENDING.md).
#include "main/photoinfo/nonconforming_search.h"
#include "main/startup/not_ready.h"

int SearchNonconformingImages(HWND owner, ABM_WND *, int *pnHits)
{
    if (pnHits) *pnHits = 0;
    return ShowNotReady(owner);
}
void ShowNonconformingHits() {}
void FreeNonconformingHits() {}

INT_PTR CALLBACK KinsokuRuleDlgProc(HWND hdlg, UINT msg, WPARAM, LPARAM)
{
    if (msg != WM_INITDIALOG) return FALSE;
    ShowNotReady(hdlg);
    EndDialog(hdlg, 0);
    return TRUE;
}
