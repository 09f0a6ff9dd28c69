// The album window's right-button menu: what the window knows of the frame under the pointer.
#pragma once
#include <windows.h>
#include "main/menus/window_menus.h"

struct ABM_WND;

// The menu state for a request at `pt` (client pixels) after the window's hit test.
ABM_MENU_STATE GetAbmMenuState(ABM_WND *abm_w, POINT pt);
// The frame under the point becomes the selected frame and the menu opens there.
void ShowAlbumMenuAt(ABM_WND *abm_w, POINT pt);
