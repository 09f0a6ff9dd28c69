// Temporary bodies of the image tests until the image library lands: no picture is a
// placeholder, every picture meets the standard, none carries GPS data.
#include "platform/Corvell/image_checks.h"

CORVELL_API BOOL IsReserveImageFile(const wchar_t *) { return FALSE; }
CORVELL_API DWORD GetPicUnstandardItem(const wchar_t *, int, int) { return 0; }
CORVELL_API DWORD GetPicUnstandardItem2(const wchar_t *, int, DWORD, BOOL) { return 0; }
CORVELL_API BOOL IsGPSInformation(const wchar_t *) { return FALSE; }
