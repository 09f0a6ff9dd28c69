#include "main/menus/bookmark_menu.h"
#include "main/design/bookmark_tabs.h"
#include "main/menus/menu_items.h"
#include "main/menus/show_menu.h"
#include "main/entry/balloon_help.h"
#include "main/startup/globals.h"
#include "main/storage/abm_wnd.h"

BOOL CreateBookmarkColorBitmaps(HBITMAP *swatches)
{
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    const COLORREF *palette = GetBookmarkPalette();
    BOOL ok = mem != nullptr;
    for (int n = 0; n < BOOKMARK_COLOURS; n++) swatches[n] = nullptr;
    for (int n = 0; ok && n < BOOKMARK_COLOURS; n++) {
        swatches[n] = CreateCompatibleBitmap(screen, 32, 16);
        if (!swatches[n]) {
            ok = FALSE;
            break;
        }
        HGDIOBJ old = SelectObject(mem, swatches[n]);
        RECT rc = {0, 0, 32, 16};
        HBRUSH b = CreateSolidBrush(palette[n]);
        FillRect(mem, &rc, b);
        DeleteObject(b);
        SelectObject(mem, old);
    }
    if (!ok) DeleteBookmarkColorBitmaps(swatches);
    if (mem) DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return ok;
}

void DeleteBookmarkColorBitmaps(HBITMAP *swatches)
{
    for (int n = 0; n < BOOKMARK_COLOURS; n++) {
        if (swatches[n]) DeleteObject(swatches[n]);
        swatches[n] = nullptr;
    }
}

HMENU BuildBookmarkMenu(const ABM_WND *abm_w, int nBookmark, const HBITMAP *swatches)
{
    HMENU menu = CreatePopupMenu();
    HMENU colours = CreatePopupMenu();
    if (abm_w->TagDisp == 1) {
        int tabs = 0;
        while (tabs < ABM_BOOKMARK_MAX && GetBookmarkTabWindow(abm_w, tabs)) tabs++;
        AppendMenuCmd(menu, 20623);
        if (nBookmark < 1) EnableMenuItem(menu, 20623, MF_BYCOMMAND | MF_GRAYED);
        AppendMenuCmd(menu, 20624);
        if (nBookmark >= tabs - 1) EnableMenuItem(menu, 20624, MF_BYCOMMAND | MF_GRAYED);
        AppendMenuSep(menu);
    }
    if (g.bks.nPlanFlag != 4) {
        AppendMenuCmd(menu, 20354);
        AppendMenuSep(menu);
    }
    int colour = nBookmark >= 0 && nBookmark < ABM_BOOKMARK_MAX ? abm_w->bookmark[nBookmark].nStyle : 0;
    for (int n = 0; n < BOOKMARK_COLOURS; n++)
        AppendMenuW(colours, MF_BITMAP | (n == colour ? MF_CHECKED : 0), UINT_PTR(20360 + n),
                    reinterpret_cast<const wchar_t *>(swatches[n]));
    AppendMenuSub(menu, colours, 20355);
    if (g.bks.nPlanFlag != 4) {
        AppendMenuSep(menu);
        AppendMenuCmd(menu, 20356);
    }
    return menu;
}

int ShowBookmarkPopupMenu(POINT *pt, ABM_WND *abm_w, int nBookmark)
{
    if (g.bViewer) return 1;
    CloseBalloonHelp();
    HBITMAP swatches[BOOKMARK_COLOURS];
    if (!CreateBookmarkColorBitmaps(swatches)) return 0;
    HMENU menu = BuildBookmarkMenu(abm_w, nBookmark, swatches);
    HWND tab = GetBookmarkTabWindow(abm_w, nBookmark);
    POINT screen = *pt;
    if (tab) ClientToScreen(tab, &screen);
    POPUP_MENU_REQUEST req = {menu, &screen, TPM_RIGHTBUTTON, tab};
    ShowMenu(&req);
    DestroyMenu(menu);  // the colour sub-menu goes with it
    DeleteBookmarkColorBitmaps(swatches);
    return 1;
}
