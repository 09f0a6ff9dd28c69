#include "main/startup/window_kinds.h"
#include "main/albumwindow/album_window.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/startup/globals.h"

namespace {

int HasClass(HWND hwnd, const wchar_t *cls)
{
    wchar_t name[256];
    return cls[0] && hwnd && GetClassNameW(hwnd, name, 256) && !wcscmp(name, cls);
}

} // namespace

int IsBookshelfWindow(HWND hwnd) { return HasClass(hwnd, g.szClsItiran); }
int IsAlbumWindow(HWND hwnd) { return HasClass(hwnd, g.szClsAlbum); }
int IsImageWindow(HWND hwnd) { return HasClass(hwnd, g.szClsGazo); }

int IsProgramWindow(HWND hwnd)
{
    if (IsBookshelfWindow(hwnd) || IsAlbumWindow(hwnd) || IsImageWindow(hwnd)) return 1;
    if (IsTvFrameWnd(hwnd) || IsTvTreeCtrl(hwnd) || IsTvThumbPaneWnd(hwnd) || IsTvStatusBarWnd(hwnd) ||
        IsTvThumbWnd(hwnd))
        return 1;
    if (IsThumbWindow(hwnd)) return 1;
    if (IsAbmMinimizeButton(hwnd) || IsAbmFixFrameButton(hwnd) || IsAbmCloseButton(hwnd) ||
        IsAbmSettingButton(hwnd) || IsAbmInfoViewButton(hwnd) || IsAbmSpareButton(hwnd) || IsAbmPrintButton(hwnd) ||
        IsAbmListViewButton(hwnd))
        return 1;
    if (IsBksSelectButton(hwnd) || IsBksInfoButton(hwnd) || IsBksExitButton(hwnd) || IsBksMinimizeButton(hwnd) ||
        IsBksSettingButton(hwnd) || IsBksManualButton(hwnd) || IsBksDelivOutButton(hwnd) ||
        IsBksBackupButton(hwnd) || IsBksZedirInfoButton(hwnd))
        return 1;
    wchar_t name[256];
    return GetClassNameW(hwnd, name, 256) && !wcsncmp(name, L"TAVRELON_", 9);
}
