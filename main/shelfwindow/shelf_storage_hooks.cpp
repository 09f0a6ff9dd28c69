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
#include "main/storage/storage_hooks.h"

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
    h.pfnDrawAlbums = [](int nFirst) { RedrawBookshelf(nFirst, 0, nullptr); };
    h.pfnReloadDesign = [] {
        FreeBookshelfDesign();
        return LoadBookshelfDesign();
    };
    h.pfnReturnToChoice = ReturnToBksSelection;
    h.pfnChangeBookshelf = ChangeBookshelf;
    h.pfnRebuildThumbs = RebuildThumbs;
    h.pfnCreateScrapbook = CreateScrapbookFromScrapFolder;
    SetBookshelfWindowHooks(h);
}
