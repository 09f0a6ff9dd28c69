// The page-configuration files that can be dropped on the program's windows.
#pragma once
#include <windows.h>

BOOL IsPageConfigFile(const wchar_t *path);
// Copies the file into the program's layout folder under a unique name; non-zero on success.
int InstallLayoutFile(HWND owner, const wchar_t *path);
