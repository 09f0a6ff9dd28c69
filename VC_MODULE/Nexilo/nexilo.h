// Nexilo.dll: link databases. A link database's tables are links to the tables of other
// database files; whoever opens it through the database bridge reads and writes them by name.
#pragma once
#include <windows.h>

#ifdef NEXILO_BUILD
#define NEXILO_API extern "C" __declspec(dllexport)
#else
#define NEXILO_API extern "C" __declspec(dllimport)
#endif

// Links every table of the source database (system tables aside) into the target database.
// mode 0: add to the existing target; 1: make the target anew; 2: only when the target does
// not exist yet. 1 when the links were made, 0 on failure; a table whose name the target holds
// already is a failure there (in mode 0 the links made before it stay).
NEXILO_API int CreateNexilo(const wchar_t *target, const wchar_t *source, int mode);
