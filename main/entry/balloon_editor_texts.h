// Balloon texts of the print composer and the book-cover editor: string ids, at most two lines.
#pragma once
#include <windows.h>

struct EDITOR_TIP {
    UINT ids[2];
    int n;
    bool direct;  // the switches of the program settings do not apply
};

// A window of the print composer, the cover editor or a wizard: balloons are made for it
// whether it has the focus or not.
bool IsEditorWindow(HWND hwnd);
// For a window of the open print composer (true then, with or without a text).
bool ComposerTip(HWND hwnd, POINT pt, EDITOR_TIP &tip);
// For a button of the open cover editor (true then).
bool CoverEditorTip(HWND hwnd, EDITOR_TIP &tip);
