// Path and work-folder helpers shared by every window.
#pragma once
#include <windows.h>

// Creates a folder; viewer mode creates nothing and answers 1.
int CreateDir(const wchar_t *path);
// Removes the "*.tm*" work files and folders of g.szTempDir (called at every start: the place
// the photo-sorting tool's window kept during the last run goes with them).
void DeleteTempWorkFiles();
// Whether `path` is `folder` or lies inside it, comparing whole components without regard to
// case, after "." and ".." are resolved; paths spelled otherwise (short names) are compared by
// their short forms. A path that does not exist lies nowhere.
int IsPathInFolder(const wchar_t *path, const wchar_t *folder);
int IsInTempFolder(const wchar_t *path);
int IsInSystemTempFolder(const wchar_t *path);
int IsInBksDataDir(const wchar_t *path);
int IsInWorkFolder(const wchar_t *path);
struct ABM_WND;
// The album record of the album array whose window is `hwnd`, none when there is none.
ABM_WND *FindAbmByHwnd(HWND hwnd);
// A new empty file with `prefix` in the folder of `path` (MAX_PATH units), for a file that is
// written whole and only then takes the place of `path`. False when none can be made there.
bool MakeWorkFileBeside(const wchar_t *path, const wchar_t *prefix, wchar_t *work);
// A new name "tmpXXXX.bmp" in `folder` (MAX_PATH units) that no file has yet, neither with that
// extension nor as "tmpXXXX.tmp". The file is not created. False when every name is taken.
bool MakeTempBitmapName(const wchar_t *folder, wchar_t *out);
// A new GUID as 32 upper-case hexadecimal digits; `buf` holds at least 33 characters.
void CreateGuidString(wchar_t *buf);
// Sets lf->lfHeight to the largest height at which `text` stays inside `box`; returns the
// height at which it stopped fitting plus 1.
int GetFittingFontSize(HDC dc, const wchar_t *text, LOGFONTW *lf, SIZE box);
// Extensions that are never taken as pictures (without the dot, any case).
int IsExcludedFileExtension(const wchar_t *ext);
