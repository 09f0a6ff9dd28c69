// What the bookshelf window hands to storage, which includes no window of its own.
#include "main/albumwindow/album_bks_services.h"
#include "main/composer/scrapbook.h"
#include "main/entry/bks_selection.h"
#include "main/entry/bookshelf_change.h"
#include "main/shelfwindow/shelf_buttons.h"
#include "main/shelfwindow/shelf_layout.h"
#include "main/shelfwindow/shelf_paint.h"
#include "main/shelfwindow/shelf_skin.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/shelfwindow/tree_frame.h"
#include "main/shelfwindow/shelf_state.h"
#include "main/startup/globals.h"
#include "main/storage/storage_hooks.h"
#include <optional>

namespace {

// The albums of an opening coming in. Their spines' places are worked out once each (the
// layout is frozen: the albums before stay as they came in, and the window keeps its size
// while the opening's progress window is up), and the spines in sight are drawn together, at
// most once a screen frame, instead of one drawing each. The last drawing of the load is done
// as it was: at the last album in sight, with the scroll range that album was drawn with.
struct ALBUMS_COMING {
    std::optional<ShelfLayoutFreeze> frozen;
    int nFirst = -1;       // the first album not drawn yet, -1 none
    int nScrollMax = 0;    // the range the last album asked to be drawn saw
    ULONGLONG tick = 0;    // the last drawing
};
ALBUMS_COMING s_coming;

constexpr ULONGLONG kDrawMs = 16;

void DrawComing()
{
    const int keep = g_shelf.nScrollMax;
    g_shelf.nScrollMax = s_coming.nScrollMax;
    RedrawBookshelf(s_coming.nFirst, 0, nullptr);
    g_shelf.nScrollMax = keep;
    s_coming.nFirst = -1;
    s_coming.tick = GetTickCount64();
}

void DrawAlbums(int nFirst)
{
    if (!s_coming.frozen) {
        RedrawBookshelf(nFirst, 0, nullptr);
        return;
    }
    if (s_coming.nFirst < 0 || nFirst < s_coming.nFirst) s_coming.nFirst = nFirst;
    s_coming.nScrollMax = g_shelf.nScrollMax;
    // The album after these may stand out of sight, and would then not be drawn: they are
    // drawn now.
    const int next = GetAlbumSpineX(g.nAbm) - g.bks.nScrollPos, m = g_shelf.nMargin;
    const int W = g_shelf.rcBksWnd.right - g_shelf.rcBksWnd.left;
    if (next > W - m || next <= m || GetTickCount64() - s_coming.tick >= kDrawMs) DrawComing();
}

} // namespace

void HandShelfHooksToStorage()
{
    BOOKSHELF_WINDOW_HOOKS h = {};
    h.pfnScrollMax = GetShelfScrollMax;
    h.pfnFitWindow = AdjustBookshelfWindowSize;
    h.pfnRemakeButtons = [] {
        DestroyBksButtons();
        CreateBksButtons();
    };
    h.pfnAlbumInSight = [](int nAbm) { return GetAlbumSpinePos(nAbm, nullptr, nullptr); };
    h.pfnDrawAlbums = DrawAlbums;
    h.pfnReloadDesign = [] {
        FreeBookshelfDesign();
        return LoadBookshelfDesign();
    };
    h.pfnReturnToChoice = ReturnToBksSelection;
    h.pfnChangeBookshelf = ChangeBookshelf;
    h.pfnRebuildThumbs = RebuildThumbs;
    h.pfnCreateScrapbook = CreateScrapbookFromScrapFolder;
    h.pfnBoxesLeft = SizeBoxImages;
    h.pfnBookshelfAdded = TvAddBookshelfItem;
    h.pfnAlbumsComing = [] {
        s_coming.frozen.emplace();
        s_coming.nFirst = -1;
        s_coming.tick = GetTickCount64();
    };
    h.pfnAlbumsIn = [] {
        if (s_coming.frozen && s_coming.nFirst >= 0) DrawComing();
        s_coming.frozen.reset();
        s_coming.nFirst = -1;
    };
    SetBookshelfWindowHooks(h);
}
