// The print composer's files as dropped or handed-over files meet them: its documents, greeting
// cards and scrap files (its design packs are those of main/design/design_packs.h).
#pragma once
#include <windows.h>

struct ABM_WND;

// Version 1 to 5 of a composer file (from its 16-byte magic), 0 for any other file.
int GetCptFileVersion(const wchar_t *path);
// 4 for a greeting-card file (either layout), 0 for any other file.
BOOL IsGcdFile(const wchar_t *path);
// The file begins with the scrap-file tag.
BOOL IsScrapFile(const wchar_t *path);
// Fills free frames of the album with the scrap file's pictures; 1 when every record was read
// or the user stopped it, 0 otherwise (after a message).
int LoadScrapFileToAlbum(HWND owner, const wchar_t *path, ABM_WND *abm_w);
