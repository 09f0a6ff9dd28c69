// The checks of the photo information sheet's fields and of the reference-drawing
// information dialog: limits in full-width units, the prohibited-character conversion, the
// substitution table, the character list and the folder-name rules.
#pragma once
#include <windows.h>
#include <cstddef>

// One field: read from control `id` of `page`, converted and checked, shown again and stored
// into `target` (of `units` units). `label` starts every message; `pageIndex` is the page
// made current on a length failure (-1 in a dialog); `skipFor9`: plan flag 9 takes the text
// without the conversion and the character-list test. True when stored.
bool CheckPhotoInfoField(HWND page, int id, const wchar_t *label, int limit, wchar_t *target, size_t units,
                         int pageIndex, bool skipFor9);
// The same for a field whose conversion and character-list test are switched by the caller.
// `charsFirst`: the character list is tested on the converted text before the substitution
// table (else on the substituted text after it).
bool CheckPhotoInfoFieldEx(HWND page, int id, const wchar_t *label, int limit, wchar_t *target, size_t units,
                           int pageIndex, bool convert, bool charsFirst = false, size_t messageChars = 0);

bool CheckBunruiPage(HWND page);
bool CheckSatueiInfoPage(HWND page);
bool CheckSekouKanritiPage(HWND page);
bool CheckJyokyoPage(HWND page);
bool CheckSonotaPage(HWND page);
bool CheckSatueiKoshuPage(HWND page);
bool CheckSatueiSekouPage(HWND page);
bool CheckTagPage(HWND page);
bool CheckTagFolderNames(HWND page);

// Folder-name rules: no \ / * ? | : " > < (surrogate pairs pass).
bool HasNoFolderNameChars(const wchar_t *text);
// Leading U+3000 become U+0020 in place; false for a text of spaces only.
bool IsNotBlankText(wchar_t *text);
// False, with the text replaced by the refused character, for \ / * ? | : " > < ,.
bool FindDividerNameChar(wchar_t *text);
// The picker's date as "%4u%02u%02u" into an 11-unit field.
void StoreSheetDate(HWND page, wchar_t *target);
