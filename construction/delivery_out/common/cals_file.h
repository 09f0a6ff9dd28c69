// What lies at the path given for the support-tool database "CALS.mdb".
#pragma once

enum class CalsFile { Missing, Database, Foreign };

// Database: one of our databases; Foreign: a file that is not (the support tool's own Jet
// file), which cannot be read here, so nothing in it counts as registered.
CalsFile ProbeCalsFile(const wchar_t *pszPath);
