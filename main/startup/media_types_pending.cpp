// Temporary body until the common library names image kinds (PENDING.md): 1 for any file
// that exists, 0 otherwise.
#include "main/startup/media_types.h"
#include <windows.h>

unsigned GetMediaFileType(const wchar_t *path)
{
    DWORD a = path ? GetFileAttributesW(path) : INVALID_FILE_ATTRIBUTES;
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY) ? 1u : 0u;
}
