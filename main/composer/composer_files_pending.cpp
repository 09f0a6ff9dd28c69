// Temporary bodies until subsystem 21 lands (PENDING.md): none of its files is recognised.
#include "main/composer/composer_files.h"
#include "main/startup/not_ready.h"

int GetCptFileVersion(const wchar_t *) { return 0; }
BOOL IsGcdFile(const wchar_t *) { return FALSE; }
BOOL IsScrapFile(const wchar_t *) { return FALSE; }
int LoadScrapFileToAlbum(HWND hwndAbm, const wchar_t *, ABM_WND *) { return ShowNotReady(hwndAbm); }
