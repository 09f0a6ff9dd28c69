// "NetProf.dat": how computers that share a bookshelf's album data folder record their use
// of it and take it for a change of its structure. There is no operating-system lock; every
// computer reads the others' entries before it acts.
#pragma once
#include <windows.h>

constexpr int NETPROF_USED_KEYS = 512;      // [USED] "0" ... "511"
constexpr int NETPROF_VALUE_CHARS = 61;     // values are read 60 characters at most
constexpr int COMPUTER_ID_CHARS = 31;       // 30 hexadecimal digits and the terminator

// Each byte of `ansi` as two lower-case hexadecimal digits, at most 30 digits; `out` is left
// untouched when `ansi` is empty.
void ConvertToHexString(wchar_t *out, const char *ansi);
// This computer's id: its name in the ANSI code page, cut to 15 bytes, in hexadecimal.
void MakeComputerId(wchar_t *out);

BOOL IsBksLockedByOther(const wchar_t *netProf);
// FALSE when another computer holds the lock, or when our lock could not be written.
BOOL SetBksLock(const wchar_t *netProf, int bLock);

int CountNetProfUsers();          // on g.szNetProf
BOOL IsBksUsedAlone();
// Users of [USED] other than this computer, in the "NetProf.dat" at `netProf`.
int CountOtherNetProfUsers(const wchar_t *netProf);

void RegisterNetProfUser(const wchar_t *netProf);
void RemoveNetProfUser(const wchar_t *netProf);

void EnsureNetProfVersion(const wchar_t *netProf);
int WriteNetProfVersion(const wchar_t *netProf);
BOOL IsNetProfVersionOlder(const wchar_t *netProf);
BOOL IsNetProfVersionNewer(const wchar_t *netProf);

// <0, 0, >0 as version text a is lower, equal or higher than b; parts compare as whole
// numbers, so "18.10" is above "18.9". A missing part counts as 0.
int CompareVersionText(const wchar_t *a, const wchar_t *b);
// "%d.%d" of this program's major and minor version.
void GetProgramVersionText(wchar_t *out, size_t chars);

// Album in-use marks by album index on g.szNetProf.
// Removes this computer's marks of albums 0 ... nAlbums - 1, left behind by an earlier run.
void ClearOwnAbmMarks(int nAlbums);
void SetAbmIndexInUse(int index, int bMark);
BOOL IsAbmIndexAvailable(int index);
// This computer's own mark is on the album.
BOOL IsAbmIndexMarkedHere(int index);
