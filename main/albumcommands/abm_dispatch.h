// The album command dispatcher: the album window's WM_COMMAND goes here.
#pragma once
#include <windows.h>

struct ABM_WND;

// Always 0. The command number is the low word of wp.
LRESULT AbmMsgCommand(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// The photo-ledger printing and image-effect commands, offered before the tables: 1 when it
// took the command (also when it refused it), 0 when the number is not one of its own.
int DispatchAbmImageCmd(ABM_WND *abm_w, HWND hwnd, WPARAM wp);
