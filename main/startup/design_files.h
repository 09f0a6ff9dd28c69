// Finding design files in a folder, and recognising a design pack by the names its export
// table lists, read from the file itself: a pack's code is never loaded to look.
#pragma once
#include <windows.h>

// The first file (not folder) of folder matching pattern, as "folder\name" in out (MAX_PATH).
// FALSE when none; out then holds "folder\pattern", which names no file.
BOOL FindFirstFileIn(const wchar_t *folder, const wchar_t *pattern, wchar_t *out);

// TRUE when the executable file's export table lists one of the names.
BOOL FileExportsAnyOf(const wchar_t *path, const char *const *names, int count);

// The file of a design kind chosen by a [common] key of the bookshelf profile: the key's value
// below the program folder; with no key, the first `defaultPattern` of the default design
// (DEFDESIGN\0). When that file is not there: `fixedName` in the program folder (none for a
// kind without one), else its first `programPattern`, which the key then names. FALSE, out
// empty, when none is found.
BOOL ResolveDesignFileByKey(const wchar_t *key, const wchar_t *fixedName, const wchar_t *programPattern,
                            const wchar_t *defaultPattern, wchar_t *out);
