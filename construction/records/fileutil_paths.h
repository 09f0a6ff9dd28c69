// Path helpers shared by the records code (and the delivery writers).
#pragma once
#include <string>

// Folder of the running program's executable, with a trailing backslash.
std::wstring ExeFolder();
// The user's temporary folder, with a trailing backslash.
std::wstring TempFolder();
// Appends "\" and part, then folds doubled backslashes (a leading pair stays). The buffer
// holds `capacity` units; an over-long result is cut.
void AppendPathPart(wchar_t *path, size_t capacity, const wchar_t *part);
std::wstring JoinPath(const std::wstring &folder, const std::wstring &part);
bool PathIsFile(const std::wstring &path);
// The text with every character a file name cannot hold (controls and \ / : * ? " < > |) made "_".
std::wstring FileNameSafeText(const std::wstring &text);
