// The one check that a name read from a stored file (an album profile, a photo information
// file, a delivered document, a hand-off file) stays inside the folder it is joined to.
// Such names come from files other programs wrote or that were damaged, and must never make
// the program read, write, move or delete anything elsewhere.
#pragma once
#include <string>

// Joins the relative `name` to `folder` when it stays inside it: "\" and "/" both separate,
// and the name is refused (false, *out untouched) when it is empty or too long, starts at a
// root or drive, holds a colon, a wildcard or a control character, has an empty component,
// a component of only dots and blanks (".", "..", "..." and ".. " are all dots to the file
// system), or a device name such as CON, NUL, AUX, PRN, COM1 or LPT1 (with or without an
// extension). The result uses "\" throughout and is checked to lie inside `folder` once both
// are made full paths.
bool ConfinePath(const std::wstring &folder, const std::wstring &name, std::wstring *out);
// True when `name` would be accepted by ConfinePath for any folder.
bool IsConfinedName(const std::wstring &name);
