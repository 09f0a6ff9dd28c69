// The command sheet: the built menu shown as a sheet of tiles.
#pragma once
#include <windows.h>
#include "main/menus/show_menu.h"

// strip = 1: the narrow form inside the balloon-help window. Result as TrackPopupMenu's.
int ShowMenuSheet(const POPUP_MENU_REQUEST *req, int strip);
