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
