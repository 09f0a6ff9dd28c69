// Rubber-band selection on an image window's picture: the trim rectangle and shape outlines.
#pragma once
#include <windows.h>

struct IMG_WND;

// Lets the user draw the trim rectangle over the picture: 1 when the selection was completed
// or cancelled (*ppCropped gets the cut picture only when completed), 0 when the rectangle was
// too small or the cut failed.
int TrackTrimRect(IMG_WND *rec, const void *pDib, void **ppCropped, RECT *prc);
// Lets the user drag a shape's rectangle: 1 when confirmed, with *prc the start point (left,
// top) and the end point (right, bottom) in zoomed picture coordinates, unnormalised.
int TrackShapeRect(IMG_WND *rec, const void *pDib, RECT *prc, int nKind);
// The outlines, drawn by inversion on the window (a second call erases): the trim rectangle
// with its size in picture pixels, and a shape of kind 1 to 6 from (left, top) to (right,
// bottom), in client coordinates.
void DrawTrimOutline(HWND hwnd, const IMG_WND *rec, RECT rc, BOOL bLabel);
void DrawShapeOutline(HWND hwnd, const IMG_WND *rec, RECT rc, int nKind);
