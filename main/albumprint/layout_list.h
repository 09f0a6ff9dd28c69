// What tests and screens read of the open layout-list dialog.
#pragma once
#include <windows.h>

// The open layout-list dialog, or none.
HWND GetLayoutListDialog();
// Its catalogue's scroll range in pixels (-1 when no dialog is open).
int GetLayoutListScrollRange();
