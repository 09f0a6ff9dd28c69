// Temporary bodies until the program settings are built (PENDING.md).
#include "main/menus/settings.h"
#include <windows.h>

void LoadSettings() {}
void SaveSettings() {}

#include "main/startup/globals.h"

int GetSalesChannel()
{
    wchar_t com[16] = L"";
    GetPrivateProfileStringW(L"sales", L"com", L"", com, 16, g.szUrlDat);
    if (!wcscmp(com, L"QOB")) return 1;
    if (!wcscmp(com, L"VAZ")) return 2;
    if (!wcscmp(com, L"JUX")) return 3;
    return 0;
}
