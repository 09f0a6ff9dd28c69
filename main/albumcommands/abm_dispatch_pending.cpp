// Temporary body until the album commands are built (PENDING.md): the caption buttons that
// close, minimise and switch the album window to its list view.
#include "main/albumcommands/abm_dispatch.h"
#include "main/albumwindow/album_list.h"
#include "main/albumwindow/album_open.h"

LRESULT AbmMsgCommand(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    ABM_WND *a = nullptr;
    switch (LOWORD(wp)) {
    case 10811: PostMessageW(hwnd, WM_CLOSE, 0, 0); break;
    case 10812: ShowWindow(hwnd, SW_MINIMIZE); break;
    case 10817:
        if (GetAbmWndFromHwnd(hwnd, &a)) SwitchAbmToListView(a);
        break;
    }
    return 0;
}
