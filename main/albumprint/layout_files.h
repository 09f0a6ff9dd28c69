// The page-configuration files that can be dropped on the program's windows.
#pragma once
#include <windows.h>
#include "main/albumprint/page_config_file.h"

// Checks the whole file, then copies it into the program's layout folder under a unique name;
// nonzero on success. A file that is no sound page configuration is refused with a message.
int InstallLayoutFile(HWND owner, const wchar_t *path);
