// Temporary bodies until the bookmark tabs exist (PENDING.md): the slots are kept in order,
// no tab window is made or destroyed.
#include "main/design/bookmarks.h"
#include "main/storage/abm_wnd.h"
#include <algorithm>

void SortBookmarks(ABM_WND *abm_w)
{
    ABM_BOOKMARK *b = abm_w->bookmark;
    std::stable_sort(b, b + ABM_BOOKMARK_MAX, [](const ABM_BOOKMARK &x, const ABM_BOOKMARK &y) {
        bool ux = x.szText[0] != 0, uy = y.szText[0] != 0;
        if (ux != uy) return ux;
        return ux && x.nFrame < y.nFrame;
    });
}

void DeleteBookmark(ABM_WND *abm_w, int nSlot)
{
    if (nSlot < 0 || nSlot >= ABM_BOOKMARK_MAX) return;
    ABM_BOOKMARK *b = abm_w->bookmark;
    std::move(b + nSlot + 1, b + ABM_BOOKMARK_MAX, b + nSlot);
    b[ABM_BOOKMARK_MAX - 1] = ABM_BOOKMARK{};
}
