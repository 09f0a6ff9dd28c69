// The whole-bookshelf layout change "LAYOUTALLCHGDIALOG".
#pragma once
#include <windows.h>

// The choices of one run of the command.
struct LAYOUT_ALL_CHOICES {
    int layoutOn;                 // change layout and mount design
    wchar_t layoutFile[MAX_PATH]; // layout list file ("*.gll")
    int fixed;                    // fixed frames
    int sfc;                      // mount design 0..7
    int fontOn;                   // change the text font
    LOGFONTW font;                // height in units of a 96-dpi screen
};

// The starting choices: the new-album layout, mount design and text font, fixed frames.
void GetLayoutAllDefaults(LAYOUT_ALL_CHOICES *c);
// The choices while the dialog is open (for tests), else none.
LAYOUT_ALL_CHOICES *GetLayoutAllWorkCopy();
INT_PTR CALLBACK LayoutAllChgDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
