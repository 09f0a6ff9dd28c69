// Temporary body until the viewer's image editing is built (PENDING.md): the picture is saved
// in the file's format with its time stamps kept; no album frame is refreshed yet.
#include "main/viewer/edited_image.h"
#include "platform/Corvell/pictures.h"

void SaveEditedImage(HWND, const wchar_t *path, const void *pDib, int nKind, int, void *)
{
    if (!path || !pDib) return;
    FILETIME ft[3] = {};
    HANDLE h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    const bool timed = h != INVALID_HANDLE_VALUE && GetFileTime(h, &ft[0], &ft[1], &ft[2]);
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    if (!SaveImage(path, pDib, nKind, 0, -1, 0) || !timed) return;
    h = CreateFileW(path, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    SetFileTime(h, &ft[0], &ft[1], &ft[2]);
    CloseHandle(h);
}
