// The list view's thumbnail size menu and its cell grid, read from the album record.
#include "main/albumwindow/album_list.h"
#include "main/albumwindow/album_view.h"
#include "main/storage/abm_wnd.h"

void CheckListThumbSizeMenu(ABM_WND *a)
{
    ABM_VIEW *v = GetAbmView(a);
    if (!v) return;
    if (!v->nListThumb) v->nListThumb = 120;
    HMENU m = a->hWnd ? GetMenu(a->hWnd) : nullptr;
    if (!m) return;
    CheckMenuItem(m, IDM_ABMLIST_SMALL, v->nListThumb == 120 ? MF_CHECKED : MF_UNCHECKED);
    CheckMenuItem(m, IDM_ABMLIST_MEDIUM, v->nListThumb == 180 ? MF_CHECKED : MF_UNCHECKED);
    CheckMenuItem(m, IDM_ABMLIST_LARGE, v->nListThumb == 240 ? MF_CHECKED : MF_UNCHECKED);
}

void GetListCellGrid(const ABM_WND *a, int *pnColumns, int *pnRows)
{
    const ABM_VIEW *v = GetAbmView(a);
    RECT rc{};
    if (v && v->hListPane) GetClientRect(v->hListPane, &rc);
    const int cols = GetListColumns(rc.right, v ? v->nListThumb : 120);
    if (pnColumns) *pnColumns = cols;
    if (pnRows) *pnRows = a ? a->nNum / cols : 0;
}
