// A copy of one picture file saved under a name the user chooses.
#pragma once
#include <windows.h>

// 1 when the copy was written, 0 when cancelled or failed (after a message).
int SaveImageCopyAs(HWND owner, const wchar_t *path);
