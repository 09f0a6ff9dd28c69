// Editing a frame's memo text.
#pragma once
#include <windows.h>

struct ABM_WND;

// Opens the frame's memo in the configured editor or the built-in one; nonzero when it opened.
int EditFrameMemo(HWND owner, ABM_WND *abm_w, int nFrame);
