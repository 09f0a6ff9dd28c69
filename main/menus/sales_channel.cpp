// The sales channel named in the program folder's "url.dat".
#include "main/menus/settings.h"
#include "main/startup/globals.h"

int GetSalesChannel()
{
    wchar_t com[6] = L"";
    GetPrivateProfileStringW(L"sales", L"com", L"", com, 6, g.szUrlDat);
    if (!wcscmp(com, L"QOB")) return 1;
    if (!wcscmp(com, L"VAZ")) return 2;
    if (!wcscmp(com, L"JUX")) return 3;
    return 0;
}
