// The design packs and packed covers that can be dropped on the program's windows, the
// bookmark tag files of album windows, and the book-cover editor.
#pragma once
#include <windows.h>

struct ABM_WND;

BOOL IsTotalDesignFile(const wchar_t *path);
int InstallTotalDesignFile(HWND owner, const wchar_t *path);
BOOL IsAlbumDesignFile(const wchar_t *path);
int InstallAlbumDesignFile(HWND owner, const wchar_t *path);
BOOL IsWizardDesignFile(const wchar_t *path);
int InstallWizardDesignFile(HWND owner, const wchar_t *path);
BOOL IsPackedCoverFile(const wchar_t *path);
int InstallPackedCoverFile(HWND owner, const wchar_t *path);
// A bookmark tag file written by an album window for a dragged bookmark; the text after the
// tag word's comma goes to `text` (MAX_PATH characters) when given.
BOOL ReadAlbumTagFile(const wchar_t *path, wchar_t *text);
// The book-cover editor for the album (none: the bookshelf's covers) with its own modal loop;
// it runs for mode 3 only, outside viewer and auto-play modes, with a writable data folder.
int RunBookCoverEditor(HWND owner, ABM_WND *abm_w, int nMode);
