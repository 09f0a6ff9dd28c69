// "CREATEURLLINKDIALOG": the URL of an internet link, made or changed.
#pragma once
#include <windows.h>

// lParam: wchar[256], the URL in and out; 1 OK, 0 cancel.
INT_PTR CALLBACK CreateUrlLinkDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
