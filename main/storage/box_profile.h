// BOX groups of the open bookshelf, "BOXPROF.DAT" beside its album folders.
#pragma once
#include <windows.h>

// Empties the BOX read cache: every slot, the BOX count 0, the bookshelf it was filled for -1.
void ResetBoxCache();
BOOL GetBoxProfPath(wchar_t *out, int chars);
BOOL ReadBoxCount(const wchar_t *path, int *pnCount);
