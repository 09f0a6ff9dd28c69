// Temporary bodies until subsystem 20 lands (PENDING.md): no file is taken for a page
// configuration.
#include "main/albumprint/layout_files.h"
#include "main/startup/not_ready.h"

BOOL IsPageConfigFile(const wchar_t *) { return FALSE; }
int InstallLayoutFile(HWND owner, const wchar_t *) { return ShowNotReady(owner); }
