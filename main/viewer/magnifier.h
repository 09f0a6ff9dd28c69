// The magnifier: one always-on-top tool window for the whole program that shows the whole
// picture of the foreground image window in 100 x 100 pixels with a red frame around the part
// that is visible; dragging the frame scrolls the image window.
#pragma once
#include <windows.h>

struct IMG_WND;

// (CreateScopeWindow and GetScopeWindow: main/viewer/viewer_services.h.)
// Follows the record's window, or hides the magnifier (null, an animation, a picture that
// fits, the user closed it for that window, a captured mouse). 0 when its picture cannot be made.
int ShowScopeWindow(IMG_WND *rec);
// ShowScopeWindow again when the magnifier follows this window or it is the foreground one.
void RefreshScopeWindow(IMG_WND *rec);
// Hides the magnifier when it follows this window (any window when null).
void HideScopeWindow(HWND followed);
void InvalidateScopeWindow();
IMG_WND *GetScopeTargetRec();
// The visible part of the followed picture inside the magnifier, and the picture's area there.
void GetScopeViewRect(RECT *prcView, RECT *prcArea, const IMG_WND *rec);
// Scrolls the image window so that it shows what the view rectangle covers.
void ScrollByScopeRect(const RECT &view, const RECT &area, IMG_WND *rec);
void DrawScopeWindow(HWND hwnd, HDC hdc);
