#include "main/albumwindow/album_search_view.h"
#include "main/storage/abm_wnd.h"

namespace {
HWND g_hResultDialog, g_hResultAlbum;
}

void SetSearchResultWindows(HWND hDialog, HWND hAlbum)
{
    g_hResultDialog = hDialog;
    g_hResultAlbum = hDialog ? hAlbum : nullptr;
}

HWND GetSearchResultDialog() { return g_hResultDialog && IsWindow(g_hResultDialog) ? g_hResultDialog : nullptr; }

int IsAbmShowingSearchResult(const ABM_WND *a)
{
    return a && a->hWnd && GetSearchResultDialog() && g_hResultAlbum == a->hWnd;
}
