// The updater's progress window "HELVAROS_PROGRESS_WND": a status line, a bar and a hint line,
// without a message loop of its own. Each step draws it and looks into the thread's queue for
// the user's stop gestures (a click, the right button, Esc).
#pragma once
#include <windows.h>

constexpr wchar_t kHvProgressClass[] = L"HELVAROS_PROGRESS_WND";

HWND ProgressOpen(HWND owner, unsigned total, bool stopByClick);
void ProgressSetRange(unsigned total, bool stopByClick);
void ProgressSetHint(const char *text);
void ProgressShow(bool show);
int ProgressStep(unsigned position, const char *text);
bool ProgressStopRequested();
void ProgressClearStop();
void ProgressClose();

// What the window shows, for the tests.
struct HV_PROGRESS_VIEW {
    HWND hwnd;
    unsigned total, position;
    bool stop;
    char status[256], hint[256];
};
HV_PROGRESS_VIEW ProgressView();
// Paints the window's picture into a device context (what WM_PAINT shows).
void ProgressPaint(HDC dc);
