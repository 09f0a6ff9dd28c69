// What the bookshelf choice and the album storage use of the bookshelf window.
#pragma once
#include <windows.h>
#include "main/shelfwindow/shelf_layout.h"
#include "main/shelfwindow/shelf_paint.h"
#include "main/shelfwindow/shelf_skin.h"
#include "main/shelfwindow/shelf_buttons.h"

// Parameter of "QUERYPASSWORDDIALOG" when it asks a bookshelf password.
struct BKS_PASSWORD_QUERY {
    int nBks;                  // -1: no bookshelf named
    const wchar_t *pszPassword;
};
INT_PTR CALLBACK QueryBksPasswordDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp);
// Starts the hierarchy tool for the open bookshelf.
void ExecKpTool();
