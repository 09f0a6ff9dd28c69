// The bookshelf window's side of the hierarchy tool's protocol: the registered messages it
// answers after its own table, and the start of the tool.
#pragma once
#include <windows.h>

// The handler of a registered message of the hierarchy tool; *pResult holds its answer. False
// when the message is none of them (or in viewer mode, where none is handled).
bool HandleKaisouMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT *pResult);

LRESULT BksMsgQueryDropKaisou(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT BksMsgDoDropKaisou(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT BksMsgZedirInfo(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT BksMsgZedirSelect(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT BksMsgAlbumOpen(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT BksMsgAddPhoto(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT BksMsgBksDisplay(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT BksMsgEndTool(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT BksMsgPhotoCnt(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

// "kaisou.dat" of the temporary folder: the photo count of every hierarchy section of the
// bookshelf's albums. FALSE when the file cannot be created.
BOOL WriteKaisouCountFile(const wchar_t *path);
