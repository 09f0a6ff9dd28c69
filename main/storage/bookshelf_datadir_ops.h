// Whole-folder delete, copy and move of a bookshelf's data, for the settings dialogs when a
// data folder moves. Album windows are closed first so that no loader works on the folders.
#pragma once
#include <windows.h>
#include <functional>

// Deletes everything in `folder`, adding 0.05 progress units per kilobyte to *pdTotal.
// 0 when either folder is missing.
int DeleteBksDataFiles(const wchar_t *folder, const wchar_t *folder2, double *pdTotal);
// Copies `src` into `dst` and then empties `src` but for its profile and "CALS.MDB", with its
// own progress display. 0 on failure (message shown, the source untouched). `beforeDelete`,
// when given, runs once the copy is whole and before anything of `src` goes: when it answers
// false (it tells the user), `src` stays whole and the result is 0.
int MoveBksDataDir(const wchar_t *src, const wchar_t *dst, const std::function<bool()> &beforeDelete = {});
// Copies `src` into `dst` under the caller's progress display. 0 on failure (message shown).
int CopyBksDataDir(const wchar_t *src, const wchar_t *dst, double *pdTotal);

// Closes the window of every album that has one.
void CloseAllAlbumWindows();
