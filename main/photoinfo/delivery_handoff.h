// The hand-off files of a delivery output in the user's temporary folder: what the main
// program gives the export wizard and reads back from it.
#pragma once
#include <windows.h>

constexpr wchar_t kOutputXmlDat[] = L"G_OUTPUTXML.dat";
constexpr wchar_t kAlbumListDat[] = L"G_ALBUMLIST.dat";
constexpr wchar_t kPhotoMdb[] = L"G_PHOTO.mdb";

// The file of the hand-off folder (the user's temporary folder, with no trailing backslash
// before the name); out holds MAX_PATH characters.
void HandOffPath(const wchar_t *name, wchar_t *out);
int GetOutputXmlInt(const wchar_t *section, const wchar_t *key, int def);
void GetOutputXmlString(const wchar_t *section, const wchar_t *key, const wchar_t *def, wchar_t *out, DWORD units);
// The bookshelf and its albums for the wizard: [COMMON] of "G_ALBUMLIST.dat". 0 when a Box
// download failed and the bookshelf was closed.
int WriteAlbumList(HWND owner);
