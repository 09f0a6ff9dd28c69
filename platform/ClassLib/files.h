// File helpers of the class library: existence tests, whole-file reads and writes, UTF-16 text
// files with the byte-order mark FF FE.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace ClassLib {

bool FileExists(const wchar_t *path);   // an existing file, not a folder
bool FolderExists(const wchar_t *path); // an existing folder
// 0 nothing there, 1 a file, 2 a folder (a bare drive root counts as a folder); the system's
// critical-error boxes stay away while it looks.
int GetPathKind(const wchar_t *path);

// A drive folder path as the wizards take it ("D:\\a\\b"): true when a path longer than three
// characters does not start with a drive and a separator, ends with a separator, holds one of
// / * ? | : " < > after its third character, or two separators in a row (a surrogate pair
// counts as one character).
bool DriveFolderFormError(const wchar_t *path);

// The whole file; false (and an empty vector) when it cannot be read.
bool ReadWholeFile(const wchar_t *path, std::vector<uint8_t> &out);
// Writes into a temporary file beside the target and puts it in place only when every byte
// was written, so a failed write never leaves a cut-off file.
bool WriteWholeFile(const wchar_t *path, const void *data, size_t size);

// A text file: UTF-16LE when it begins with FF FE (the mark is dropped), else 8-bit text in the
// given code page (CP_ACP by default).
bool ReadTextFile(const wchar_t *path, std::wstring &out, unsigned codePage = 0);
// Writes FF FE and the text as UTF-16LE. With lfToCrLf every LF is written as CR LF, as the
// runtime's text mode does.
bool WriteUtf16TextFile(const wchar_t *path, const std::wstring &text, bool lfToCrLf = false);

} // namespace ClassLib
