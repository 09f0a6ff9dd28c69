// The delivery standards' names come from the construction library's table, bound by name at
// start-up from the library beside the program, so there is one table for every program.
#pragma once
#include <string>

using ExchangeBaseNameProc = int (*)(int nMode, int nKey, int nNameKind, wchar_t *pszName);

// Loads "CALDRIX.DLL" from the folder (by full path) and binds its name lookup; false when absent.
bool BindStandardNames(const std::wstring &folder);
// Binds a lookup of the same contract directly (the tests link the library's table).
void BindStandardNames(ExchangeBaseNameProc lookup);
// The long name of a plan flag; false when it has no row (or the library is not bound).
bool StandardLongName(int planFlag, std::wstring &name);
