// The design settings dialog.
#pragma once
#include <windows.h>

struct ABM_WND;

// The design settings dialog.
int DesignSettingCmdProc(HWND owner);
