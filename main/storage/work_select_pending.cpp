// Temporary body until the record choice dialog is built (PENDING.md).
#include "main/storage/work_select.h"
#include "main/startup/not_ready.h"

// Without the list a file of one record gives that record; a file of several cannot be
// chosen from yet and is refused as if the user had cancelled.
int RunWorkSelDialog(HWND owner, const wchar_t *pszListFile, int *pnParam)
{
    if (!pnParam) return 0;
    wchar_t first[260] = L"", second[260] = L"";
    GetPrivateProfileStringW(L"ReadFd", L"0", L"", first, 260, pszListFile);
    GetPrivateProfileStringW(L"ReadFd", L"1", L"", second, 260, pszListFile);
    if (first[0] && !second[0]) {
        *pnParam = 0;
        return 1;
    }
    *pnParam = -1;
    if (first[0]) ShowNotReady(owner);
    return 1;
}
