// The library's album transfer files and key files, as dropped and handed-over files meet them.
#pragma once
#include "platform/Corvell/corvell.h"

constexpr DWORD ALBUM_FILE_HEADER_SIZE = 12288;

// 1 or more: an album transfer file of this version; 0: one of another version; -1: anything else.
CORVELL_API int IsAlbumFile(const wchar_t *pszPath);
// Reads the transfer file's header (ALBUM_FILE_HEADER_SIZE bytes) and its album name (up to 129
// characters, pszName may be null); FALSE when the file holds none.
CORVELL_API BOOL GetAlbumFileHeader(const wchar_t *pszPath, void *pHeader, wchar_t *pszName);
// 1 to 999 an encrypted key file, 1000 or more a mask file, 0 or below no key file.
CORVELL_API int IsKeyFile(const wchar_t *pszPath);
