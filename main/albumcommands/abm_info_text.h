// The album information text of the settings dialog's information page.
#pragma once
#include <windows.h>

struct ABM_WND;

// A new text (12,288 bytes; free with FreePtr) with the album's name, folder, password and
// link state, page count and the counts and sizes of its files; 0 when memory runs out.
int GetAbmInfoText(const ABM_WND *abm_w, wchar_t **ppText);
