// What the other windows use of the bookshelf window: its layout, painting, skin and buttons,
// and the hierarchy tool it starts.
#pragma once
#include <windows.h>
#include "main/shelfwindow/shelf_layout.h"
#include "main/shelfwindow/shelf_paint.h"
#include "main/shelfwindow/shelf_skin.h"
#include "main/shelfwindow/shelf_buttons.h"

// Starts the hierarchy tool for the open bookshelf (its database copied into the album data
// folder first); 1 when it started or nothing was to be done, 0 on failure.
int ExecKpTool();
// The same for the bookshelf window's builder: the database is checked here, and the tool's
// process is started on a thread of its own, so that the window's thread does not wait for the
// new process; when it does not start, the window is told (BKSM_KPTOOL_FAILED) and says so.
void StartKpToolForBuilder(HWND hwnd);
// The message the window shows when the tool did not start.
void TellKpToolNotStarted();
