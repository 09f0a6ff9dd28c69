// The print composer's files as dropped or handed-over files meet them: its documents, greeting
// cards and scrap files (its design packs are those of main/design/design_packs.h).
#pragma once
#include <windows.h>

struct ABM_WND;

// Version 1 to 4 of a print-composer file (from its 16-byte magic), 0 for any other file.
int GetCptFileVersion(const wchar_t *path);
BOOL IsGcdFile(const wchar_t *path);
// The file begins with the scrap-file tag.
BOOL IsScrapFile(const wchar_t *path);
// Appends the scrap file's pictures to free frames of the album; non-zero on success.
int LoadScrapFileToAlbum(HWND hwndAbm, const wchar_t *path, ABM_WND *abm_w);
