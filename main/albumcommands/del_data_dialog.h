// The "IDD_DEL_DATA" deletion question, shared by the album window (pictures) and the
// bookshelf (albums): a picture from the raw-data resources, a text, "削除" and "キャンセル".
#pragma once
#include <windows.h>

// Shows the question owned by owner with the picture resource and the text; only its two
// buttons end it. Returns 6 for "削除", 7 for "キャンセル", -1 when it cannot be shown.
INT_PTR AskDeleteData(HWND owner, const wchar_t *pszPicture, const wchar_t *pszText);
