// Internet-shortcut files ("[InternetShortcut]" with "URL="), as URL frames of an album hold them.
#pragma once
#include "platform/Corvell/corvell.h"

// The URL of the shortcut into pszUrl (at least MAX_PATH units); FALSE when the file has none.
CORVELL_API BOOL GetUrlFromUrlLinkFile(const wchar_t *pszPath, wchar_t *pszUrl);
// TRUE when the shortcut points to a page of the album itself: its URL is "file:" followed by a
// path relative to the album's "_HTML_" folder. pszTarget (at least MAX_PATH units) gets the
// URL, so the relative path starts at its sixth character.
CORVELL_API BOOL IsLocalUrlLinkFile(const wchar_t *pszPath, wchar_t *pszTarget);
// Writes a new shortcut file at pszPath whose URL is pszUrl; FALSE when the file cannot be
// written (a file already there is not replaced).
CORVELL_API BOOL CreateUrlLinkFile(const wchar_t *pszPath, const wchar_t *pszUrl);
