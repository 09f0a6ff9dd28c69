// A copy of one picture file saved under a name the user chooses.
#pragma once
#include <windows.h>

// 1 when the copy was written, 0 when cancelled or failed (after a message).
int SaveImageCopyAs(HWND owner, const wchar_t *path);
// Saves the picture under a name and format the user chooses; `source` is its file or null, and
// bCopyAllowed says that the picture is that file's unchanged content. The chosen path goes to
// `outPath` (MAX_PATH) when given. 1 when written, 0 when cancelled or failed.
int SaveImageAs(HWND owner, const void *dib, const wchar_t *source, wchar_t *outPath, int bCopyAllowed);
