// The bookshelf window's right-button menu: what the shelf knows of the request (the albums
// under and around the pointer), handed to the menu builder, which shows it.
#include "main/shelfwindow/shelf_menu.h"
#include "main/shelfwindow/shelf_layout.h"
#include "main/shelfwindow/shelf_state.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/albumprint/ledger_print.h"
#include "main/albumwindow/album_open.h"
#include "main/composer/composer_commands.h"
#include "main/menus/window_menus.h"
#include "main/startup/globals.h"
#include "main/storage/abm_facts.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/bks_commands.h"
#include "main/storage/box_profile.h"

namespace {

// The BOX holding the album, 0 none.
int BoxOf(int nAbm)
{
    wchar_t path[MAX_PATH];
    GetBoxProfPath(path, MAX_PATH);
    BOX_POS pos = {};
    return FindBoxOfAlbum(path, nAbm, &pos) ? pos.nBox : 0;
}

} // namespace

BKS_MENU_STATE GetBksMenuState(POINT pt)
{
    BKS_MENU_STATE s = {};
    s.severalSelected = IsAlbumMultiSelected() != 0;
    s.planWas4 = g.bks.nPlanFlag == 4;
    s.focusedBox = GetShelfFocusedBox() != 0;
    s.noneInBox = true;
    s.allInClosedBox = g.nAbm > 0;
    for (int k = 0; g.nAbm > 0 && k <= g_shelf.nAbmSelect; ++k) {
        const int box = BoxOf(GetNthSelectedAlbum(k));
        const bool closed = box && !IsBoxOpen(box);
        if (box && s.noneInBox) {
            wchar_t path[MAX_PATH];
            GetBoxProfPath(path, MAX_PATH);
            GetBoxName(path, box, s.szBoxName);
        }
        if (box) s.noneInBox = false;
        if (closed) s.inClosedBox = true;
        else s.allInClosedBox = false;
    }
    g.bks.nRClickAbm = -1;
    if (g.nAbm <= 0) return s;
    // The index is clamped for the commands, but a request made while no album has the focus
    // (the space key over a spine) is not one album's: its commands would act on another.
    const bool hadFocus = g.bks.nFocusAbm >= 0;
    ClampBksCurrentAlbum(g.nAbm);
    const int focus = g.bks.nFocusAbm, under = GetAlbumFromShelfPoint(pt);
    const int focusBox = BoxOf(focus);
    s.focusInOpenBox = focusBox && IsBoxOpen(focusBox);
    if (!s.severalSelected && hadFocus) {
        int areaBox = 0;
        if (under == focus && under >= 0)
            s.boxClick = HitTestBoxArea(pt, &areaBox) && areaBox == focusBox && HitTestBookshelf(pt) != SHELF_AREA_EDGE_RIGHT;
        else if (under >= 0)
            s.boxClick = focusBox && !IsBoxOpen(focusBox);
    }
    s.onAlbum = HitTestBookshelf(pt) == SHELF_AREA_INTERIOR && hadFocus && under >= 0 && under < g.nAbm;
    if (s.severalSelected || !s.onAlbum) return s;
    g.bks.nRClickAbm = under;
    ABM_WND *a = ShelfAlbum(focus);  // the link check forgets a link folder that is gone
    if (!a) return s;
    s.nKind = a->nAbmKind;
    s.linkedFolder = CheckAbmLinkFolder(a) != 0;
    s.password = ExistAbmPassword(a) != 0;
    s.deletedImages = IsDeletedImageAlbum(a) != 0;
    s.fixedFrames = a->FixThumb != 0;
    s.pszAlbumTitle = ShelfAlbum(under) ? ShelfAlbum(under)->szName : a->szName;
    s.pszProtNames[0] = a->szCopyright;
    s.pszProtNames[1] = a->szDescription;
    return s;
}

void ShowShelfMenuAt(HWND hwnd, POINT pt)
{
    if (GetLedgerPrintingAlbum()) return;
    BKS_MENU_STATE s = GetBksMenuState(pt);
    g.bks.ptRClick = pt;
    ShowBksPopupMenu(hwnd, &pt, &s);
}
