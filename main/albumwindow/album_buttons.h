// The caption buttons of the album window: owner-drawn BUTTON children in the title band.
#pragma once
#include <windows.h>

struct ABM_WND;

enum : int {
    IDC_ABM_SETTING = 10810,
    IDC_ABM_CLOSE = 10811,
    IDC_ABM_MINIMIZE = 10812,
    IDC_ABM_FIXFRAME = 10813,
    IDC_ABM_SPARE = 10815,
    IDC_ABM_PRINT = 10816,
    IDC_ABM_LISTVIEW = 10817,
    IDC_ABM_INFOVIEW = 32796,
};

void CreateAbmButtons(ABM_WND *abm_w);
void MoveAbmButtons(ABM_WND *abm_w);
void DrawAbmButton(HWND hwnd, int nId, const DRAWITEMSTRUCT *dis);
void InvalidateAbmButtons(ABM_WND *abm_w);
void ShowAbmButtons(ABM_WND *abm_w, int bShow);
void DestroyAbmButtons(ABM_WND *abm_w);
// The x, from the window's left edge, up to which the title may run.
int GetAbmButtonRowLeft(const ABM_WND *abm_w);
