// The bookshelf window's message table and its handlers.
#pragma once
#include <windows.h>

// Posted by the bookend animation thread when the next bookend frame is due.
constexpr UINT BKSM_BOOKEND_STEP = WM_APP + 0x101;
// Posted by the builder when files handed over at start-up go to another bookshelf (wParam).
constexpr UINT BKSM_HANDOVER_SWITCH = WM_APP + 0x102;
// Posted by the thread that starts the hierarchy tool for the builder when the tool did not start.
constexpr UINT BKSM_KPTOOL_FAILED = WM_APP + 0x103;

BOOL RegisterBookshelfClass();
LRESULT BksMsgCreate(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT BksMsgClose(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT BksMsgDestroy(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT BksMsgHandOverSwitch(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT BksMsgLButtonDown(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// A press on the shelf interior taken as a click or the start of a drag (BksMsgLButtonDown
// after the window's activation click has been set aside).
LRESULT PressOnShelf(HWND hwnd, WPARAM wp, POINT pt);
// Opens album nAbm's window after the sync and in-use checks; 0 when it did not open.
int OpenShelfAlbum(HWND hwnd, int nAbm);
