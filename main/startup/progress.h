// The progress display of long operations: drawn in the tree-view frame's status bar while
// that exists, else shown by the progress library's own window inside the modal state.
#pragma once
#include <windows.h>

int StartProgress(const wchar_t *caption, int nMax, int bAbortAllowed);
int StepProgress(int nPos);
int EndProgress();
int IsProgressAborted();
int IsProgressShown();
// The status bar that shows the progress in place of the progress window while it is there
// (the tree view's): each percentage goes to pfnShow, which draws it when bRedraw is set.
// Null: the progress window again.
void SetProgressStatusBar(HWND hwndStatus, void (*pfnShow)(int nPercent, bool bRedraw));

// The progress display for the lifetime of the object (StartProgress, EndProgress).
class ProgressScope {
public:
    ProgressScope(const wchar_t *caption, int nMax, int bAbortAllowed = 1) { StartProgress(caption, nMax, bAbortAllowed); }
    ~ProgressScope() { EndProgress(); }
    ProgressScope(const ProgressScope &) = delete;
    ProgressScope &operator=(const ProgressScope &) = delete;
};
// Copies a folder tree, adding each file's size in KB to *pdTotalKB and stepping the display
// by it unless a phase range is set. 1, or 0 at the first failure.
int CopyFolderWithProgress(const wchar_t *src, const wchar_t *dst, double *pdTotalKB);

// Multi-phase operations (phase 3 of 4, ...); 0, 0 clears the range.
void SetProgressPhase(int nPhase, int nPhases);
// 1 when the last CopyFolderWithProgress left the stepping to its caller.
int GetProgressPhaseFlag();
// Status-bar mode: the percentage last drawn.
int GetProgressDrawnPercent();
