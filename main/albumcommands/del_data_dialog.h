// The "IDD_DEL_DATA" deletion question, shared by the album window (pictures) and the
// bookshelf (albums): a picture from the raw-data resources, a text, "削除" and "キャンセル".
#pragma once
#include <windows.h>

struct ABM_WND;

// Shows the question owned by owner with the picture resource and the text; only its two
// buttons end it. Returns 6 for "削除", 7 for "キャンセル", -1 when it cannot be shown. The
// picture stands below the caption's height, or at the top left corner (bTopLeft, the
// question over a whole bookshelf).
INT_PTR AskDeleteData(HWND owner, const wchar_t *pszPicture, const wchar_t *pszText, bool bTopLeft = false);

// The question over an album of the bookshelf: its title and the number of its frames that hold
// a picture, counted as the dialog opens (DelAlbumDlgProc, whose parameter is the album).
// Returns as AskDeleteData does.
INT_PTR AskDeleteAlbum(HWND owner, ABM_WND *a);
INT_PTR CALLBACK DelAlbumDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp);
