// "ENTERALBUMNAMEDLG": the user names an album.
#pragma once
#include <windows.h>

// Shows `title` (wchar[128]) for editing; OK writes the name back (an empty one becomes the
// default album name). A name that cannot be a folder name is refused on OK with the reason,
// and the dialog stays. 1 OK, 0 cancel.
int AskAlbumName(HWND owner, wchar_t *title);
// 1 when the name may be an album name: none of \ / : , ; * ? " < > | and not "." or "..".
int IsValidAlbumName(const wchar_t *name);
