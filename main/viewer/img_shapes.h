// Shapes drawn on an image window's picture (lines with arrows, ellipses, rectangles).
#pragma once
#include <windows.h>

struct IMG_WND;

// The shape tool: its settings dialog, the rubber band and the new shape item.
int DrawShapeCmdProc(HWND owner, IMG_WND *rec);
