// Rubber-band selection on an image window's picture: the trim rectangle and shape outlines.
#pragma once
#include <windows.h>

struct IMG_WND;

// Lets the user draw the trim rectangle over the picture: 1 when the selection was completed
// or cancelled (*ppCropped gets the cut picture only when completed), 0 when the rectangle was
// too small or the cut failed.
int TrackTrimRect(IMG_WND *rec, const void *pDib, void **ppCropped, RECT *prc);
