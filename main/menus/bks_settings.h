// The bookshelf settings and the layout change of every album.
#pragma once
#include <windows.h>

struct ABM_WND;

// The bookshelf settings dialog.
int BksSettingCmdProc(HWND owner);
// Changes the layout of every album.
int ChangeAllLayoutCmdProc(HWND owner);
