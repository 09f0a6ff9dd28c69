// The frame settings dialog, opened on a frame's memo for rich-text editing.
#pragma once
#include <windows.h>

struct ABM_WND;

// nPage 1 opens it on the memo.
int FrameSettingDialog(HWND owner, ABM_WND *abm_w, int nFrame, int nPage);
