// BOX ranges of "BOXPROF.DAT" that follow album changes.
#pragma once
#include <windows.h>

BOOL GetBoxAbmRange(const wchar_t *path, int nBox, int *pnFirst, int *pnCount);
// The BOX ranges after album nAbm was removed.
void UpdateBoxProfForRemove(int nAbm);
