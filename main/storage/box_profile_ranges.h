// BOX ranges of "BOXPROF.DAT" that follow album changes.
#pragma once
#include <windows.h>

BOOL GetBoxAbmRange(const wchar_t *path, int nBox, int *pnFirst, int *pnCount);
// The BOX ranges after album nAbm of the open bookshelf was removed; a BOX left empty goes.
void UpdateBoxProfForRemove(int nAbm);
// Drops the BOXes that hold no album, moving the later sections down; the file goes with the last.
BOOL RemoveEmptyBoxes(const wchar_t *path);
