// What start-up and exit use of the viewer and the image windows.
#pragma once
#include <windows.h>

void LoadImageInfoItems();
void SaveImageInfoItems();
void FreeSimpleViewerList();
void RegisterSimpleViewerClass();
HWND GetScopeWindow();  // the magnifier window, none while it is not made
HWND CreateScopeWindow();

struct IMAGE_INFO;
// The image-information item table: names, values and which items are shown.
IMAGE_INFO *GetImageInfoItems();
// The image-information display hides the item names ([common] hideiiname).
int IsImageInfoNameHidden();
// The full-screen photo view.
BOOL IsFullScreenWindow(HWND hwnd);
struct ABM_WND;
// Shows the file in the full-screen photo view (the album's frames step within it); 1 when shown
// or a view already exists, 0 when it cannot be.
int CreateZenImgWindow(HWND owner, const wchar_t *path, ABM_WND *abm_w, int nFrame, int nMode);
// The image window's pop-up commands at a client point, as its right button shows them (the
// balloon help shows them as its menu sheet).
void ShowImageMenuAt(HWND hwnd, POINT client);
