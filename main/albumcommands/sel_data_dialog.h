// "SELDATADIALOG": which clipboard data a copy, paste or cut of the album window takes, the
// frame's picture or the shown spread.
#pragma once
#include <windows.h>

enum : int { SELDATA_COPY = 1, SELDATA_TAKE_IN = 2, SELDATA_DELETE = 3 };
enum : int { SELDATA_PICTURE = 1, SELDATA_SPREAD = 2 };

// SELDATA_PICTURE or SELDATA_SPREAD as chosen; 0 on cancel.
int AskClipboardData(HWND owner, int nPurpose);
INT_PTR CALLBACK SelDataDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
