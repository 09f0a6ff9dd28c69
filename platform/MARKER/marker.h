// MARKER: the installation's product code and variant number, read from "MARKER.INI" in the
// folder of the running program:
//   [Marker]
//   ProductCode=<up to 63 characters>
//   Variant=<number from 1>
#pragma once
#include <windows.h>

constexpr int MARKER_PCODE_CHARS = 64;  // the product-code buffer, NUL included

// Failure results of GetTolvarVar.
constexpr int MARKER_NO_FILE = -1;      // "MARKER.INI" is not in the program folder
constexpr int MARKER_BAD_FILE = -2;     // the file lacks a product code or a variant from 1

// Fills pszPcode (MARKER_PCODE_CHARS characters) with the product code and returns the variant
// number (1 or more); on failure pszPcode is empty and the result is one of the values above.
int GetTolvarVar(wchar_t *pszPcode);
// The same, from a given settings file.
int ReadTolvarVar(const wchar_t *pszIniPath, wchar_t *pszPcode);
