// The album command dispatcher: the album window's WM_COMMAND goes here.
#pragma once
#include <windows.h>

LRESULT AbmMsgCommand(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
