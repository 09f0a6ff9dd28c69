// The dialogs that add and edit the texts placed on album pages, pictures and covers.
#pragma once
#include <windows.h>

enum : int { TEXT_KIND_ASK = -1, TEXT_KIND_HORIZONTAL = 0, TEXT_KIND_VERTICAL = 1, TEXT_KIND_FREE = 2 };

struct TEXT_DIALOG_PARAM {
    wchar_t *lpText;     // a Corvell block: in, the text shown; out, the text entered (resized)
    LOGFONTW lf;         // face, weight, style and effects change; the height stays
    COLORREF cr;
    int nSizePercent;    // the add dialog multiplies the height by it when a font is chosen
    int nKind;           // TEXT_KIND_*; TEXT_KIND_ASK lets the user choose
};

constexpr int TEXT_DIALOG_MAX_CHARS = 1024;
constexpr int FREE_TEXT_MAX_BYTES = 128;  // in the Japanese ANSI code page

// "EDITTEXTDIALOG": IDOK when the text was taken, 0 when cancelled (the record unchanged).
INT_PTR CALLBACK EditTextDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
// "ADDTEXTDIALOG" and "ADDFXTEXTDIALOG": IDOK when a text was taken; cancelled, 0 and an
// empty text.
INT_PTR CALLBACK AddTextDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
