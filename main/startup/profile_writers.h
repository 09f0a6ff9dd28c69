// Writers of the program's UTF-16 settings files ("Profile.dat", "BKSPROF.DAT", ...).
// Every write makes sure the file is UTF-16 with its byte-order mark first, and nothing is
// written while the data folder is not writable. Each returns nonzero on success; a write
// that fails leaves the value stored before it in place.
#pragma once
#include <windows.h>

BOOL SetProfileInt(const wchar_t *section, const wchar_t *key, int value, const wchar_t *file);
// No text (nullptr) removes the key.
BOOL SetProfileString(const wchar_t *section, const wchar_t *key, const wchar_t *text, const wchar_t *file);
// A block in the private-profile structure form; read it back with GetProfileStructExact.
BOOL SetProfileStruct(const wchar_t *section, const wchar_t *key, const void *data, UINT size, const wchar_t *file);
// TRUE when the INI value is a structure block of exactly `size` bytes (its text is two digits
// a byte and two for the checksum): a value of any other length is no such block.
BOOL IsStoredBlockSize(const wchar_t *section, const wchar_t *key, UINT size, const wchar_t *file);
// Reads a structure block of exactly `size` bytes with a good checksum; FALSE otherwise.
BOOL GetProfileStructExact(const wchar_t *section, const wchar_t *key, void *data, UINT size, const wchar_t *file);
// A text that may hold line breaks, stored on one line (read it with GetProfileText).
BOOL SetProfileText(const wchar_t *section, const wchar_t *key, const wchar_t *text, const wchar_t *file);
// 1 when a non-empty value was read into `buf` with its line breaks restored, else 0.
int GetProfileText(const wchar_t *section, const wchar_t *key, const wchar_t *unused, wchar_t *buf, DWORD chars,
                   const wchar_t *file);
// Reads a value of an INI file in the program folder, turning "\n" and "\r" into line breaks.
// `buf` holds at least 256 characters. 0 (buffer untouched) when the file is not there.
DWORD GetInstallIniString(const wchar_t *section, const wchar_t *key, wchar_t *buf, const wchar_t *fileName);

// The one-line forms of SetProfileText/GetProfileText.
void EscapeProfileText(const wchar_t *text, wchar_t *out);  // `out` holds EscapedProfileTextLength + 1
size_t EscapedProfileTextLength(const wchar_t *text);
void UnescapeProfileText(wchar_t *text);
// Replaces the two-character escapes "\n" and "\r" by their control characters, in place,
// over at most `chars` characters.
void UnescapeLineBreaks(wchar_t *text, size_t chars);
