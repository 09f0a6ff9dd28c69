// The construction registration wizard as the bookshelf starts it.
#pragma once
#include <windows.h>

struct ABM_WND;

// The construction information wizard of bookshelf nBks.
int RunKjWizForBookshelf(HWND owner, int nBks);
// The edition of a bookshelf that names none; 0 when none was chosen.
int AskBookshelfPlanFlag(HWND owner, int nBks);
// Takes photos in from the connector service.
int StartConnectorRegisterPhoto(HWND owner);
