// Pressing a spine of the bookshelf: a click opens or closes the album, a drag moves the album
// or its whole BOX along the shelf, and a drag out of the window hands the album on as an album
// transfer file. The tree view's album drag-out uses the same file.
#pragma once
#include <windows.h>

struct ABM_WND;

// The drag-out file of an album titled `title` in folder `dir`: the title with every character
// a file name may not hold (separators, wildcards, control characters) replaced by '_', no
// leading or trailing dots or spaces, shortened so that the whole path fits MAX_PATH; never an
// empty or "." / ".." name. The extension is "abm".
void MakeAlbumDragOutPath(const wchar_t *dir, const wchar_t *title, wchar_t *out);

// Exports the album into the temporary folder and starts an OLE file drag of that file from
// `src`. The file of the previous drag-out goes first. 1 when the drag was started.
int DragAlbumOut(HWND src, ABM_WND *abm_w);

// The file the last drag-out made (empty when none) and its removal at close: while the program
// it went to holds it open, the removal is tried again every 50 ms, up to kDragOutWaitMs.
constexpr DWORD kDragOutWaitMs = 10000;
const wchar_t *GetDragOutFile();
void RemoveDragOutFile();

// The bookend's link of the bookshelf profile: [common] BkeUrl and BkeUrlName (MAX_PATH each,
// either pointer may be null); TRUE when both are set.
BOOL GetBookendLink(wchar_t *url, wchar_t *name);
// The bookend's web page of the bookshelf profile ([common] BkeUrl with BkeUrlName): opened in
// the browser when it is an http or https address; any other value (a program, a path) is not
// started. 1 when opened.
int OpenBookendUrl(HWND hwnd);
// Whether `url` is a web address the bookend may open.
BOOL IsBookendWebAddress(const wchar_t *url);
