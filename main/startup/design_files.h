// Finding design files in a folder, and recognising a design pack by the names its export
// table lists, read from the file itself: a pack's code is never loaded to look.
#pragma once
#include <windows.h>

// The first file (not folder) of folder matching pattern, as "folder\name" in out (MAX_PATH).
// FALSE when none; out then holds "folder\pattern", which names no file.
BOOL FindFirstFileIn(const wchar_t *folder, const wchar_t *pattern, wchar_t *out);

// TRUE when the executable file's export table lists one of the names.
BOOL FileExportsAnyOf(const wchar_t *path, const char *const *names, int count);

// The library file holds every section its headers declare and the symbol table a linker left
// after them (one cut short does not).
BOOL IsWholeLibraryFile(const wchar_t *path);
// A design pack fit to install: the file holds every section its headers declare, it loads as
// a resource file, and it holds at least one picture (RCDATA or BITMAP), every one of which
// decodes. Nothing of it runs.
BOOL IsWholeDesignPack(const wchar_t *path);
