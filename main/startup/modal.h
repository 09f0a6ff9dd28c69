// The modal state: while a dialog, box or long operation runs, every other program window
// is disabled. Entries nest; only the outermost entry and exit touch the windows.
#pragma once
#include <windows.h>

void BeginModal();
// Leaves one level; the outermost exit enables the windows again and activates `hwndActivate`.
void EndModal(HWND hwndActivate);
// bEnter 1 enters, 0 leaves. Entering returns the new nesting count; leaving returns the
// result of the last call made (0 when nothing was done).
int SetModalState(int bEnter, HWND hwndActivate);
int GetModalCount();
// A window disabled under a box or dialog that it owns is never brought in front of it: a
// request to activate it (a timer of its own, a click, another program) activates the box
// instead, as the box stays over its owner wherever the windows are stacked by the program
// itself (no window manager). For this thread; once is enough, and BeginModal does it.
void KeepModalWindowsInFront();
// 0 disables every enabled program window (remembering it), 1 enables every disabled one.
int EnableProgramWindows(int bEnable);
BOOL CALLBACK EnableWindowEnumProc(HWND hwnd, LPARAM bEnable);
// Sets or clears this computer's lock in the open shared bookshelf's "NetProf.dat"; 1 without
// touching a file when the bookshelf is not shared.
int SetSharedBksLock(int bLock);
