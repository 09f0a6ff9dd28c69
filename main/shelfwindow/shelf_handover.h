// Work handed to the bookshelf window: a second start's command file or file, the layout lists
// of older albums, the cover editor, and files dropped on the shelf.
#pragma once
#include <windows.h>

LRESULT BksMsgRestoreLayouts(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT BksMsgCommandFileAtom(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);   // wp: atom of the path
LRESULT BksMsgRunCommandFile(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT BksMsgFileAtom(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);          // wp: atom of the path
LRESULT BksMsgOpenFileList(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT BksMsgCoverEditor(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);       // wp: editor mode
LRESULT BksMsgDropFiles(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);         // wp: drop handle

// Opens one handed-over file by its kind: 1 when it was handled or is of no handled kind, 0 when
// it was refused or failed.
int OpenHandedOverFile(HWND hwnd, const wchar_t *path);
