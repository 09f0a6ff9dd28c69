// The entry-history INI in the user's temporary folder, and the UTF-16 profile writer that
// other INI files of the library use too.
#pragma once
#include <string>

// Path of "MALTREVIRUINI.INI".
std::wstring HistoryFilePath();
// Writes (or, with a null value, deletes) one key of a private-profile file, first making
// sure the file is UTF-16 with FF FE so that the system keeps writing it in UTF-16.
bool WriteUnicodeProfileString(const wchar_t *section, const wchar_t *key, const wchar_t *value, const wchar_t *file);
