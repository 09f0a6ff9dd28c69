// What the bookshelf choice and the album storage use of the bookshelf window.
#pragma once
#include <windows.h>
#include "main/shelfwindow/shelf_layout.h"
#include "main/shelfwindow/shelf_paint.h"
#include "main/shelfwindow/shelf_skin.h"
#include "main/shelfwindow/shelf_buttons.h"

// Parameter of "QUERYPASSWORDDIALOG" when it asks a bookshelf password.
struct QUERY_PASSWORD_PARAM {
    int nBks;                  // -1: no bookshelf named
    const wchar_t *pszPassword;
};
// IDOK when the password typed equals pszPassword exactly, 0 for cancel.
INT_PTR CALLBACK QueryPasswordDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp);
// Starts the hierarchy tool for the open bookshelf (its database copied into the album data
// folder first); 1 when it started or nothing was to be done, 0 on failure.
int ExecKpTool();
