// The extension a file's content calls for, whatever its name says.
#include "platform/Corvell/picture_ops.h"
#include <cwchar>

CORVELL_API BOOL DefineFileExtension(const wchar_t *pszPath, wchar_t *pszExt)
{
    if (!pszExt) return FALSE;
    pszExt[0] = 0;
    if (!pszPath) return FALSE;
    const wchar_t *ext = nullptr;
    const int kind = IsImage(pszPath);
    if (IsJpegFormat(kind)) ext = L"jpg";
    else if (kind == CORVELL_KIND_PNG) ext = L"png";
    else if (kind == CORVELL_KIND_GIF) ext = L"gif";
    else if (kind == CORVELL_KIND_BMP) ext = L"bmp";
    else if (kind == CORVELL_KIND_TIFF) ext = L"tif";
    else if (kind == CORVELL_KIND_ICON) ext = L"ico";
    if (!ext) return FALSE;
    wcscpy(pszExt, ext);
    return TRUE;
}
