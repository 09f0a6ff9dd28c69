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
