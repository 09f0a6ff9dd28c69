// The hand-off settings of a delivery output: "G_OUTPUTXML.dat" in the user's temporary
// folder, written by the export wizard and the main program before the writers run.
#pragma once
#include <string>

// Full path of "G_OUTPUTXML.dat" in the user's temporary folder.
std::wstring OutputSettingsPath();

// A key of the hand-off file; the default when the key (or the file) is missing.
int ReadOutputInt(const wchar_t *section, const wchar_t *key, int defaultValue);
std::wstring ReadOutputText(const wchar_t *section, const wchar_t *key, const wchar_t *defaultValue = L"");
// Writes a key back (the file stays UTF-16); false when it could not be written.
bool WriteOutputText(const wchar_t *section, const wchar_t *key, const wchar_t *value);
bool WriteOutputInt(const wchar_t *section, const wchar_t *key, long value);

// Full path of a file in the user's temporary folder ("Photo.xml", "G_PHOTO.mdb", ...).
std::wstring TempFilePath(const wchar_t *name);
