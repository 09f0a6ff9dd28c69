// What start-up and exit use of the viewer and the image windows.
#pragma once
#include <windows.h>

void LoadImageInfoItems();
void SaveImageInfoItems();
void FreeSimpleViewerList();
void RegisterSimpleViewerClass();
HWND GetScopeWindow();  // the magnifier window, none while it is not made
HWND CreateScopeWindow();
