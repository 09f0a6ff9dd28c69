// The bookshelf design pack ("*.gpt", a resource library with "BAR", "QBTN", "FRAME" and
// "BKSBTM") and the skin built from it at the window's size.
#pragma once
#include <windows.h>

BOOL GetBookshelfDesignFileName(wchar_t *out);
void StoreBookshelfDesignKey(const wchar_t *path);
BOOL IsBookshelfDesignFile(const wchar_t *path);
int LoadBookshelfDesign();                 // 0 when the design cannot be loaded
// The same in two halves: the skin is made on a loader thread while the window is created, and
// taken (the thread waited for) by the finish, which returns what LoadBookshelfDesign would. A
// design that cannot start gives 0 at once; nothing may read the skin between the two.
int StartBookshelfDesignLoad();
int FinishBookshelfDesignLoad();
void FreeBookshelfDesign();
// The status font, which the loader thread fits after the window took the design, waited for
// and put in place; at once when there is none to wait for. Before the status line is drawn.
void TakeBookshelfStatusFont();
// The loader thread may fit it now: the window is painted.
void ReleaseBookshelfStatusFont();
// TRUE while the skin is loaded and was made for the window's present size.
BOOL BookshelfSkinFitsWindow(HWND hwnd);
// The skin made again for the window's size, unless it fits the window already.
BOOL RefreshBookshelfSkin(HWND hwnd);
BOOL SelectBookshelfDesignFile(const wchar_t *path);
// An installed "resbks*.gpt" of the program folder with the same content; its path in out.
BOOL FindSameBookshelfDesign(const wchar_t *path, wchar_t *out);
// A dropped pack copied into the program folder as "RESBKS.GPT" (made unique) and selected,
// unless the data folder is read-only, the file is no bookshelf pack or is installed already.
BOOL InstallBookshelfDesignFile(HWND owner, const wchar_t *path);
// The back panel as it was before scaling (the bookend frame's design size).
int GetBookendPanelSourceWidth();
int GetBookendPanelSourceHeight();
// Scales part of a bitmap into a new one of cx x cy; null on failure.
HBITMAP ScaleBitmapPart(HBITMAP src, int sx, int sy, int sw, int sh, int cx, int cy);
