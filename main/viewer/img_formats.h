// Picture formats as the save dialogs offer them: the file kinds' extensions and the filters.
#pragma once
#include <windows.h>

// The extension of a file kind ("JPG", "TIF", ...); "" for a kind without one.
const wchar_t *GetFormatExtension(int nKind);
// The file kind a save-dialog filter writes, and whether a kind counts as that filter's format.
int FormatCodeOfFilter(int nFilter);
bool IsFormatOfFilter(int nFilter, int nKind);
// The filter index that a source of this kind starts the save-as dialog with.
int InitialFilterOfKind(int nKind);
// The string of one filter pair that the copy-as dialog offers for a file of this kind.
UINT CopyFilterStringOfKind(int nKind);
// The TIF kinds of the tables.
bool IsTiffKind(int nKind);
