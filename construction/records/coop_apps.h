// Internal pieces of the cooperating-application lookups.
#pragma once
#include <string>

// The command line that ExecuteCooperator starts; empty when the application is not
// installed for the mode or its id is unknown.
std::wstring CooperatorCommandLine(const wchar_t *file, int index, int mode, const wchar_t *argument);
