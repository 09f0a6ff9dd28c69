// The library's album transfer files and key files, as dropped and handed-over files meet them.
#pragma once
#include "platform/Corvell/corvell.h"

constexpr DWORD ALBUM_FILE_HEADER_SIZE = 12288;

constexpr int ALBUM_FILE_LAYOUT_CURRENT = 106;
// The layout code of an album transfer file's first eight bytes: 106 this version ("EXalbG9",
// locked "EXlkaG9"), the codes of the earlier versions (1 to 10, 100 to 104, 2005, 2006) for
// theirs, 0 for none.
CORVELL_API int GetAlbumFileLayout(const void *pMagic8);
// 1 or more: an album transfer file of this version; 0: one of an older version; -1: anything else.
CORVELL_API int IsAlbumFile(const wchar_t *pszPath);
// Reads the transfer file's header (up to ALBUM_FILE_HEADER_SIZE bytes: the header and, for a
// locked album, its password block; the rest zero) and its album name (room for 129 characters,
// pszName may be null); FALSE when the file holds no whole header of this version.
CORVELL_API BOOL GetAlbumFileHeader(const wchar_t *pszPath, void *pHeader, wchar_t *pszName);

// Key files: a picture kept in the library's own scrambled form, so that programs other than
// ours do not show it. The form hides the picture; it is no protection against someone who
// wants it, as the library keeps no secret.
//
// 1 to 999 a key file of an album password (mode 0), 1000 or more a key file of the digital
// book family (mode 1), 0 an ordinary file (or none), -1 a key file that is damaged.
CORVELL_API int IsKeyFile(const wchar_t *pszPath);
// Writes the key file of the picture beside it, "<stem>.key" (another free name when that is
// taken), recording pszOriginalName (null: the picture's own bare name) as the name it stands
// for, and removes the picture once the key file is whole. pszKey (MAX_PATH) receives the key
// file's path. FALSE, with the picture untouched and no key file left, on any failure.
CORVELL_API BOOL ConvertToKeyfile(const wchar_t *pszPicture, wchar_t *pszKey, const wchar_t *pszOriginalName, int nMode);
// Turns the key file back into its picture in the same folder, under the name it stands for
// (another free name when that is taken), and removes the key file. pszPicture (MAX_PATH)
// receives the picture's path.
CORVELL_API BOOL RetlieveFromKeyfile(const wchar_t *pszKey, wchar_t *pszPicture);
// Writes the picture of the key file to a new file in the temporary folder, with the extension
// of the name it stands for; the caller deletes it. pszOut: MAX_PATH characters.
CORVELL_API BOOL GetKeyDecodedFile(const wchar_t *pszKey, wchar_t *pszOut);
// The bare name the key file stands for (MAX_PATH characters).
CORVELL_API BOOL GetOriginalNameOfKeyFile(const wchar_t *pszKey, wchar_t *pszName);
