// The computer id that names a computer in a shared bookshelf's "NetProf.dat" ([USED],
// [USEDABM], [LOCK]): the main program, the hierarchy tool and the bookshelf selection tree
// write and compare the same text, so each takes it from here.
#pragma once
#include <string>

// The id of a computer name: the name in the ANSI code page, cut to 15 bytes (also where that
// cuts a double-byte character), each byte as two lower-case hexadecimal digits; at most 30
// digits. "PC1" gives "504331".
std::wstring ComputerIdOf(const std::wstring &computerName);
// The id of this computer (empty when the system does not give its name).
std::wstring ThisComputerId();
// Ids compare without regard to letter case.
bool SameComputerId(const std::wstring &a, const std::wstring &b);
