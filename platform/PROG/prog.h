// PROG: the progress window of long operations (PROG.DLL). One modeless top-level window
// with a caption, a progress bar and an abort button "中止", run on the caller's thread.
// The window takes its input whenever the caller steps it or asks for the abort.
#pragma once
#include <windows.h>

#ifdef PROG_BUILD
#define PROG_API extern "C" __declspec(dllexport)
#else
#define PROG_API extern "C"
#endif

// Shows the window (replacing one that is up) with the caption, the range 0..nMax and the
// abort button enabled when bAbortAllowed is set. 1 on success, 0 when it cannot be made.
PROG_API int SetProgBar(const wchar_t *pszCaption, int nMax, int bAbortAllowed);
// Moves the bar to nPos (clamped to the range) and lets the window take pending input.
// 1 while the window is up, 0 otherwise.
PROG_API int ProgProgBar(int nPos);
// Closes the window. 1 when one was up.
PROG_API int ResetProgBar(void);
// 1 once the user pressed "中止" (or Esc, or closed the window) while the abort is allowed.
PROG_API int ChckProgBarAbort(void);
// 1 while the window is up (shown or hidden).
PROG_API int IsProgBar(void);
// Hides (0) or shows again (1) the window around a message box; no effect without a window.
PROG_API int ShowProgBar(int bShow);
// The window, for tests and for owners of message boxes; null when none is up.
PROG_API HWND GetProgBarWindow(void);

// Child ids of the window.
constexpr int IDC_PROG_BAR = 100;
constexpr int IDC_PROG_ABORT = IDCANCEL;
