// A still-image device event handed to the bookshelf window: the device's pictures taken through
// its TWAIN source into a new album.
#pragma once
#include <windows.h>

// wParam: global atom of the device name, lParam: global atom of the event name. 0.
LRESULT BksMsgStiEvent(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
