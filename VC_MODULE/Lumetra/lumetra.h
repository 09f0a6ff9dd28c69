// Exports of Lumetra.dll (and GetExifTime of Horavin.dll). The main program binds Lumetra by
// name with GetProcAddress; outside callers (spreadsheet macros) declare the stdcall ones.
#pragma once
#include <windows.h>
#include "shared/photo_inf.h"

// Lumetra is called the C way, the others the Windows way.
typedef int(__cdecl *LUMETRA_PROC)(const wchar_t *imagePath, PHOTO_INF *record);
typedef int(WINAPI *LUMETRA2_PROC)(const wchar_t *imagePath, char **packet);
typedef int(WINAPI *FREESTR_PROC)(char *packet);
typedef int(WINAPI *GETEXIFTIME_PROC)(const wchar_t *imagePath, wchar_t *date128);

// The date buffer of GetExifTime, in UTF-16 units.
constexpr int EXIF_TIME_BUFFER_CHARS = 128;

extern "C" {
int __cdecl Lumetra(const wchar_t *imagePath, PHOTO_INF *record);
int WINAPI Lumetra2(const wchar_t *imagePath, char **packet);
int WINAPI FreeStr(char *packet);
int WINAPI GetExifTime(const wchar_t *imagePath, wchar_t *date128);
}
