// Opening a bookshelf: its album data folder tidied, its album folders renumbered and the
// album array built from them, record i for folder i.
#pragma once
#include <windows.h>

// 1 when the bookshelf is open; 0 on failure (a message was shown, or the program went back
// to the bookshelf choice).
int OpenBookshelf(HWND owner, int bShowProgress);
// Phase k of m of a longer operation that ends with this opening; cleared by every opening.
void SetOpenBksProgressPhase(int k, int m);
