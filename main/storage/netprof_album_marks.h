// This computer's use of the open shared bookshelf and of its albums, in "NetProf.dat".
#pragma once
#include <windows.h>

struct ABM_WND;

// 1: registers this computer and clears its marks left behind; 0: leaves the bookshelf. 1.
int ResetNetProfUse(int bRegister);
// 0 when the album is not in the album array, else 1.
int SetAbmInUse(const ABM_WND *abm_w, int bMark);
// The album is in the array and no other computer has it open.
BOOL IsAbmAvailable(const ABM_WND *abm_w);
// The album is in the array and this computer has it marked in use.
BOOL IsAbmMarkedHere(const ABM_WND *abm_w);
