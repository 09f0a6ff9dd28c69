// The name rules of the camera's sorting names: at most 63 characters, not blank, none of the
// nine characters a folder name cannot hold, and letters, digits and katakana brought to the
// widths the camera shows.
#pragma once
#include <string>

constexpr int PESK_NAME_MAX = 63;       // characters a sorting name may have
constexpr int PESK_NAME_BUFFER = 260;   // units of a name buffer, terminator included

// True when the name holds none of \ / : * ? " < > |.
bool CheckNameChars(const wchar_t *name);
// Writes the normalised form of `in` into `out` (zeroed by the caller, at least the input's
// length plus one unit): full-width digits and Latin letters to ASCII, half-width katakana to
// full width with their voiced and semi-voiced marks joined.
void NormalizeWidth(const wchar_t *in, wchar_t *out);
std::wstring NormalizeWidth(const std::wstring &in);
// The name trimmed at both ends (ASCII white space and the ideographic space).
std::wstring TrimName(const std::wstring &name);
// True for an acceptable name (at most 63 characters untrimmed, not blank, no forbidden
// character); the buffer of PESK_NAME_BUFFER units then holds the normalised form. False
// leaves the buffer as it was.
bool IsAcceptableName(wchar_t *name);
// The same test without changing anything.
bool IsAcceptableNameText(const wchar_t *name);
