// A delivery document being written: UTF-16 LE with FF FE, appended piece by piece.
#pragma once
#include <windows.h>
#include <string>

struct Utf16DocumentFile {
    HANDLE h = INVALID_HANDLE_VALUE;
    bool ok = false;
};

// Creates (or empties) the file and writes the byte-order mark; false when it cannot.
bool OpenUtf16Document(Utf16DocumentFile &f, const std::wstring &path);
// Appends the text and empties it; false (and the file marked failed) on a write error.
bool WriteUtf16Document(Utf16DocumentFile &f, std::wstring &text);
// Closes the file; false when anything written to it failed.
bool CloseUtf16Document(Utf16DocumentFile &f);
