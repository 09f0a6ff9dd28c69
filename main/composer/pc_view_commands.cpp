// The page view's context menu and its commands: texts added, edited and deleted, pictures
// placed, sized, turned, mirrored and reordered, and the last move or resize undone.
#include "main/composer/pc_composer.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/startup/message_boxes.h"
#include "main/startup/text_dialogs.h"
#include "platform/Corvell/picture_ops.h"
#include <algorithm>
#include <cmath>

namespace {

constexpr UINT kMsgDrawTwoLines = 1244;

PC_STATE &Pc() { return *GetPcState(); }

// An empty rectangle stands for "nothing stored", which is why Undo empties the one it used. A
// stored rectangle of zero width or height therefore also counts as no undo.
bool HasUndo(const RECT &r) { return !IsRectEmpty(&r); }

// What lies under the click point for the menu and the undo: each level is asked only when the
// one before has no undo to offer.
struct MenuTargets {
    // -1 means no hit, but it can also mean the level was not asked because an earlier one ended
    // the search.
    int fx = -1, text = -1, image = -1;
    bool catalog = false, album = false, undo = false;
};

// The order text, catalog, album, image has to match Undo, or the menu would offer an undo for one
// object and the command would restore another. A hit on an effect text ends the search at once
// and offers no undo.
MenuTargets FindMenuTargets(POINT p)
{
    const PC_STATE &pc = Pc();
    MenuTargets t;
    if (pc.lpTextFx) t.fx = TextFxGetNumFromPoint(p, pc.nTextFx, pc.lpTextFx);
    if (t.fx >= 0) return t;
    t.text = PcTextFromPoint(p, nullptr);
    // Leaving here keeps the later fields at their defaults. If text 2 is hit and nTextUndo is 2,
    // catalog and album stay false and image stays -1, so the menu gets no entries for what lies
    // beneath.
    if (t.text >= 0 && t.text == pc.nTextUndo && HasUndo(pc.rcTextUndo)) return t.undo = true, t;
    t.catalog = PcCatalogAreaFromPoint(p, nullptr) != 0;
    if (t.catalog && HasUndo(pc.rcCatalogUndo)) return t.undo = true, t;
    t.album = PcAlbumAreaFromPoint(p, nullptr) != 0;
    if (t.album && HasUndo(pc.rcAlbumUndo)) return t.undo = true, t;
    t.image = PcImageFromPoint(p, nullptr);
    t.undo = t.image >= 0 && t.image == pc.nImageUndo && HasUndo(pc.rcImageUndo);
    return t;
}

struct MenuBuilder {
    // Tree view mode gets ordinary string items. Otherwise the items are owner-drawn and carry
    // their id in the upper 16 bits of the item data. A pop-up needs this most, because its id
    // parameter is taken by the submenu handle.
    bool plain = IsTreeViewMode() != 0;
    void Item(HMENU m, UINT id)
    {
        if (plain) AppendMenuW(m, MF_STRING, id, LoadMyString(g.hInst, id));
        else AppendMenuW(m, MF_OWNERDRAW, id, reinterpret_cast<LPCWSTR>(ULONG_PTR(id) << 16));
    }
    void Popup(HMENU m, HMENU sub, UINT id)
    {
        if (plain) AppendMenuW(m, MF_POPUP | MF_STRING, UINT_PTR(sub), LoadMyString(g.hInst, id));
        else AppendMenuW(m, MF_POPUP | MF_OWNERDRAW, UINT_PTR(sub), reinterpret_cast<LPCWSTR>(ULONG_PTR(id) << 16));
    }
    // Relies on the five position ids being consecutive from PCV_CENTER to PCV_BOTTOM_RIGHT. The
    // caller must attach the returned menu to a parent, whose destruction then frees it.
    HMENU Position()
    {
        HMENU m = CreatePopupMenu();
        for (UINT id = PCV_CENTER; id <= PCV_BOTTOM_RIGHT; ++id) Item(m, id);
        return m;
    }
};

// Page rectangles are kept in thousandths of the view, so they hold at any view size. Both
// divisions cut off the fraction: 333 of a view 800 wide becomes 266 pixels, and 266 pixels become
// 332 again. A zero extent gives 0 instead of a division by zero.
int ToPx(int v, int extent) { return v * extent / 1000; }
int ToPm(int v, int extent) { return extent ? v * 1000 / extent : 0; }

// The rectangle (view pixels) placed at a position of the view, in thousandths.
RECT Place(UINT id, int w, int h)
{
    const int VW = PcViewWidth(), VH = PcViewHeight();
    RECT px;
    switch (id) {
    case PCV_TOP_LEFT: px = {0, 0, w, h}; break;
    case PCV_TOP_RIGHT: px = {VW - w, 0, VW, h}; break;
    case PCV_BOTTOM_LEFT: px = {0, VH - h, w, VH}; break;
    case PCV_BOTTOM_RIGHT: px = {VW - w, VH - h, VW, VH}; break;
    // Any id that is no corner centres. In a view of 800 by 600, a 200 by 100 rectangle gets the
    // pixels 300, 250, 500, 350 and is returned as 375, 416, 625, 583. A rectangle larger than the
    // view gets negative left or top values.
    default: px = {(VW - w) / 2, (VH - h) / 2, (VW + w) / 2, (VH + h) / 2}; break;
    }
    return RECT{ToPm(px.left, VW), ToPm(px.top, VH), ToPm(px.right, VW), ToPm(px.bottom, VH)};
}

void Position(UINT id, POINT p)
{
    PC_STATE &pc = Pc();
    // Points straight into the page state, so the assignment at the end moves the object itself.
    // The first hit wins in the order text, catalog, album, image; effect texts are not asked, and
    // without a hit nothing changes.
    RECT *r = nullptr;
    const int t = PcTextFromPoint(p, nullptr);
    if (t >= 0) r = &pc.lpText[t].rc;
    else if (PcCatalogAreaFromPoint(p, nullptr)) r = &pc.rcCatalog;
    else if (PcAlbumAreaFromPoint(p, nullptr)) r = &pc.rcAlbum;
    else if (const int i = PcImageFromPoint(p, nullptr); i >= 0) r = &pc.lpImage[i].rc;
    if (!r) return;
    const int VW = PcViewWidth(), VH = PcViewHeight();
    *r = Place(id, ToPx(r->right - r->left, VW), ToPx(r->bottom - r->top, VH));
}

// Needs a picture with a loaded bitmap, and an id that is one of the two fits or lies in the run
// from PCV_FIT_4_5 to PCV_FIT_1_4, since that id indexes the table below.
void Size(UINT id, PC_IMAGE &o)
{
    const int VW = PcViewWidth(), VH = PcViewHeight();
    int w = 0, h = 0;
    GetDibSize(o.lpDib, &w, &h);
    RECT fit = {0, 0, w, h};
    // Row n belongs to the id PCV_FIT_4_5 + n, so the rows and the ids must keep the same order.
    static const int kFraction[][2] = {{4, 5}, {3, 4}, {2, 3}, {1, 2}, {1, 3}, {1, 4}};
    if (id == PCV_FIT_INSIDE || id == PCV_FIT_OUTSIDE) {
        GetJustifyedRect(&fit, VW, VH, 1);
        // Enlarges the fitted size until both sides cover the view. With 400 by 600 in a view of
        // 800 by 600, the width becomes 800 and the height 1200; the second test then finds the
        // height sufficient. The tests for more than 0 keep the divisions from a zero side.
        if (id == PCV_FIT_OUTSIDE) {
            if (fit.right < VW && fit.right > 0) {
                fit.bottom = LONG(std::floor(double(fit.bottom) * VW / fit.right + 0.5));
                fit.right = VW;
            }
            if (fit.bottom < VH && fit.bottom > 0) {
                fit.right = LONG(std::floor(double(fit.right) * VH / fit.bottom + 0.5));
                fit.bottom = VH;
            }
        }
    } else {
        // The box is the view scaled by the fraction: for 2/3, a view of 900 by 600 gives a box of
        // 600 by 400.
        const auto &f = kFraction[id - PCV_FIT_4_5];
        GetJustifyedRect(&fit, VW * f[0] / f[1], VH * f[0] / f[1], 1);
    }
    // The new size is always centred, so the picture's former place on the page is given up.
    o.rc = Place(PCV_CENTER, fit.right, fit.bottom);
}

// Keeps at least a strip of 50 thousandths of the picture on the page.
void KeepOnPage(RECT &r)
{
    // The picture is moved and never resized: a left edge at 980 gives dx = -30 and ends at 950,
    // and a right edge at 20 is pushed to 50.
    int dx = 0, dy = 0;
    if (r.left > 950) dx = 950 - r.left;
    if (r.right < 50) dx = 50 - r.right;
    if (r.top > 950) dy = 950 - r.top;
    if (r.bottom < 50) dy = 50 - r.bottom;
    OffsetRect(&r, dx, dy);
}

void TurnOrMirror(UINT id, PC_IMAGE &o)
{
    void *made = id == PCV_TURN_CW ? Rotate90CW(o.lpDib)
                 : id == PCV_TURN_CCW ? Rotate90CCW(o.lpDib)
                 : id == PCV_MIRROR_LR ? MirrorHorz(o.lpDib)
                                       : MirrorVert(o.lpDib);
    // The old bitmap is freed only once its replacement exists, so a failed turn leaves the
    // picture and its size as they were.
    if (made) {
        FreePtr(&o.lpDib);
        o.lpDib = made;
        if (id == PCV_TURN_CW || id == PCV_TURN_CCW) {
            // The turn is done in pixels because a thousandth of the width and one of the height
            // differ in length. In a view of 800 by 600, a picture of 400 by 300 pixels measures
            // 500 by 500 thousandths, and swapping those would change nothing.
            const int VW = PcViewWidth(), VH = PcViewHeight();
            const RECT px = {ToPx(o.rc.left, VW), ToPx(o.rc.top, VH), ToPx(o.rc.right, VW), ToPx(o.rc.bottom, VH)};
            const RECT t = TurnRectQuarter(px);
            o.rc = RECT{ToPm(t.left, VW), ToPm(t.top, VH), ToPm(t.right, VW), ToPm(t.bottom, VH)};
        }
    }
    KeepOnPage(o.rc);
}

// The end of the array is the front. For A B C D and i = 1, to front gives A C D B and to back
// gives B A C D; the other pictures keep their order. The index must be valid, as it is not
// checked here.
void Reorder(UINT id, int i)
{
    PC_STATE &pc = Pc();
    if (pc.nImage < 2) return;
    PC_IMAGE *a = pc.lpImage;
    switch (id) {
    case PCV_TO_FRONT: std::rotate(a + i, a + i + 1, a + pc.nImage); break;
    case PCV_TO_BACK: std::rotate(a, a + i, a + i + 1); break;
    case PCV_FORWARD:
        if (i < pc.nImage - 1) std::swap(a[i], a[i + 1]);
        break;
    case PCV_BACKWARD:
        if (i > 0) std::swap(a[i], a[i - 1]);
        break;
    }
}

void AddText(HWND view, POINT p)
{
    PC_STATE &pc = Pc();
    const int VW = PcViewWidth(), VH = PcViewHeight();
    TEXT_DIALOG_PARAM d = {};
    d.lpText = static_cast<wchar_t *>(AllocPtr(sizeof(wchar_t)));
    GetDefFont(&d.lf, 20);
    d.cr = RGB(0, 0, 0);
    // The percentage falls as the view widens: 100 at 640 pixels, 80 at 800, 50 at 1280. A view
    // without width gets 100.
    d.nSizePercent = VW ? 64000 / VW : 100;
    d.nKind = TEXT_KIND_ASK;
    const INT_PTR ok = DialogBoxParamW(g.hInst, L"ADDTEXTDIALOG", pc.hwndFrame, AddTextDlgProc, LPARAM(&d));
    if (ok != IDOK || !d.lpText || !d.lpText[0]) {
        FreePtr(&d.lpText);
        return;
    }
    // StartPcFxText makes its own copy, so the dialog's text is still ours to free.
    if (d.nKind == TEXT_KIND_FREE) {
        StartPcFxText(d.lpText, d.lf, d.cr);
        FreePtr(&d.lpText);
        return;
    }
    // The text block passes to t here without being copied. If the page cannot take t, FreePcText
    // has to release it; after success it must not be freed here.
    PC_TEXT t = {};
    t.lpText = d.lpText;
    t.lf = d.lf;
    t.cr = d.cr;
    t.bVertical = d.nKind == TEXT_KIND_VERTICAL;
    // The text starts as an empty rectangle at the click point, in thousandths like the others.
    t.rc.left = ToPm(p.x, VW);
    t.rc.top = ToPm(p.y, VH);
    t.rc.right = t.rc.left;
    t.rc.bottom = t.rc.top;
    t.nPage = pc.nPage;
    if (!AppendPcText(t)) FreePcText(t);
    (void)view;
}

void EditText(POINT p)
{
    PC_STATE &pc = Pc();
    // An effect text is preferred to a plain one, as in the menu and the delete command.
    const int fx = pc.lpTextFx ? TextFxGetNumFromPoint(p, pc.nTextFx, pc.lpTextFx) : -1;
    const int t = fx >= 0 ? -1 : PcTextFromPoint(p, nullptr);
    if (fx < 0 && t < 0) return;
    TEXT_DIALOG_PARAM d = {};
    // A reference to the owner's pointer inside the state array, so the new text can replace the
    // old one below. The array must not be reallocated while the dialog is open.
    wchar_t *&text = fx >= 0 ? pc.lpTextFx[fx].pszText : pc.lpText[t].lpText;
    // The dialog edits a copy, so cancelling only has to free that copy.
    d.lpText = static_cast<wchar_t *>(GetPtrCopy(text));
    if (!d.lpText) d.lpText = static_cast<wchar_t *>(AllocPtr(sizeof(wchar_t)));
    d.lf = fx >= 0 ? pc.lpTextFx[fx].lf : pc.lpText[t].lf;
    d.cr = fx >= 0 ? pc.lpTextFx[fx].cr : pc.lpText[t].cr;
    d.nSizePercent = 100;
    d.nKind = TEXT_KIND_HORIZONTAL;
    if (DialogBoxParamW(g.hInst, L"EDITTEXTDIALOG", pc.hwndFrame, EditTextDlgProc, LPARAM(&d)) != IDOK) {
        FreePtr(&d.lpText);
        return;
    }
    // Confirming an empty text deletes the object instead of keeping an invisible one on the page.
    if (!d.lpText || !d.lpText[0]) {
        FreePtr(&d.lpText);
        if (fx >= 0) RemovePcFxText(fx);
        else RemovePcText(t);
        return;
    }
    FreePtr(&text);
    text = d.lpText;
    if (fx >= 0) pc.lpTextFx[fx].lf = d.lf, pc.lpTextFx[fx].cr = d.cr;
    else pc.lpText[t].lf = d.lf, pc.lpText[t].cr = d.cr;
}

// Only the object under the click point is restored, and only if it is the one last changed.
// Emptying the stored rectangle afterwards makes this a single step: a second undo finds nothing
// to restore.
void Undo(POINT p)
{
    PC_STATE &pc = Pc();
    const int t = PcTextFromPoint(p, nullptr);
    if (t >= 0 && t == pc.nTextUndo && HasUndo(pc.rcTextUndo)) {
        pc.lpText[t].rc = pc.rcTextUndo;
        SetRectEmpty(&pc.rcTextUndo);
        return;
    }
    if (HasUndo(pc.rcCatalogUndo) && PcCatalogAreaFromPoint(p, nullptr)) {
        pc.rcCatalog = pc.rcCatalogUndo;
        SetRectEmpty(&pc.rcCatalogUndo);
        return;
    }
    if (HasUndo(pc.rcAlbumUndo) && PcAlbumAreaFromPoint(p, nullptr)) {
        pc.rcAlbum = pc.rcAlbumUndo;
        SetRectEmpty(&pc.rcAlbumUndo);
        return;
    }
    const int i = PcImageFromPoint(p, nullptr);
    if (i >= 0 && i == pc.nImageUndo && HasUndo(pc.rcImageUndo)) {
        pc.lpImage[i].rc = pc.rcImageUndo;
        SetRectEmpty(&pc.rcImageUndo);
    }
}

} // namespace

void ShowPcContextMenu(HWND view, POINT p)
{
    const MenuTargets t = FindMenuTargets(p);
    MenuBuilder b;
    HMENU menu = CreatePopupMenu();
    if (t.undo) b.Item(menu, PCV_UNDO);
    if (t.image >= 0) {
        HMENU image = CreatePopupMenu(), size = CreatePopupMenu(), order = CreatePopupMenu();
        b.Item(image, PCV_DELETE_IMAGE);
        b.Popup(image, b.Position(), PCV_POSITION_MENU);
        b.Item(size, PCV_FIT_OUTSIDE);
        b.Item(size, PCV_FIT_INSIDE);
        for (UINT id = PCV_FIT_4_5; id <= PCV_FIT_1_4; ++id) b.Item(size, id);
        b.Popup(image, size, PCV_SIZE_MENU);
        for (UINT id = PCV_TO_FRONT; id <= PCV_BACKWARD; ++id) b.Item(order, id);
        b.Popup(image, order, PCV_ORDER_MENU);
        b.Popup(menu, image, PCV_IMAGE_MENU);
    }
    HMENU text = CreatePopupMenu();
    b.Item(text, PCV_ENTER_TEXT);
    if (t.text >= 0 || t.fx >= 0) {
        b.Item(text, PCV_EDIT_TEXT);
        b.Item(text, PCV_DELETE_TEXT);
    }
    // Only plain texts get positions, because Position does not look for effect texts.
    if (t.text >= 0) b.Popup(text, b.Position(), PCV_POSITION_MENU);
    b.Popup(menu, text, PCV_TEXT_MENU);
    if (t.catalog) {
        HMENU area = CreatePopupMenu();
        b.Popup(area, b.Position(), PCV_POSITION_MENU);
        b.Popup(menu, area, PCV_CATALOG_MENU);
    }
    if (t.album) {
        HMENU area = CreatePopupMenu();
        b.Popup(area, b.Position(), PCV_POSITION_MENU);
        b.Popup(menu, area, PCV_ALBUM_MENU);
    }
    POINT screen = p;
    ClientToScreen(view, &screen);
    // No return value is requested, so the choice reaches the view as WM_COMMAND and
    // PcViewMsgCommand searches for the target again. The point is converted first because this
    // call expects screen coordinates.
    TrackPopupMenu(menu, TPM_RIGHTBUTTON | TPM_LEFTALIGN, screen.x, screen.y, 0, view, nullptr);
    DestroyMenu(menu);  // its pop-ups go with it
}

void StartPcFxText(const wchar_t *text, const LOGFONTW &lf, COLORREF cr)
{
    PC_STATE &pc = Pc();
    // Has to come before fxNew is overwritten below, or the text block of an unfinished drawing
    // would lose its only pointer here.
    CancelPcFxText();
    ShowInformation(pc.hwndFrame, kMsgDrawTwoLines);
    pc.fxNew = PC_FXTEXT{};
    pc.fxNew.pszText = static_cast<wchar_t *>(AllocPtr((wcslen(text) + 1) * sizeof(wchar_t)));
    if (pc.fxNew.pszText) wcscpy(pc.fxNew.pszText, text);
    pc.fxNew.lf = lf;
    pc.fxNew.cr = cr;
    SetFxTextPage(pc.fxNew, pc.nPage);
    // Leaves before the busy state is set and the mouse confined, so a failed allocation starts no
    // drawing.
    if (!pc.fxNew.pszText) return;
    pc.bFxBusy = 1;
    pc.nFxNextGuide = 1;
    RECT view = {0, 0, PcViewWidth(), PcViewHeight()};
    // Converts both corners to screen coordinates, which SetCursorPos and ClipCursor expect.
    MapWindowPoints(pc.hwndView, nullptr, reinterpret_cast<POINT *>(&view), 2);
    SetCursorPos((view.left + view.right) / 2, (view.top + view.bottom) / 2);
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    // The confinement outlasts this function, so the code that ends the drawing has to lift it.
    ClipCursor(&view);
    SetFocus(pc.hwndView);
}

LRESULT PcViewMsgCommand(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    PC_STATE &pc = Pc();
    const UINT id = LOWORD(wp);
    // The stored click point is used because the mouse has since moved to the menu item.
    const POINT p = pc.ptClick;
    const int image = PcImageFromPoint(p, nullptr);
    switch (id) {
    case PCV_CENTER: case PCV_TOP_LEFT: case PCV_TOP_RIGHT: case PCV_BOTTOM_LEFT: case PCV_BOTTOM_RIGHT: Position(id, p); break;
    case PCV_FIT_INSIDE: case PCV_FIT_OUTSIDE: case 20911: case 20912: case 20913: case 20914: case 20915: case PCV_FIT_1_4:
        if (image >= 0 && pc.lpImage[image].lpDib) Size(id, pc.lpImage[image]);
        break;
    case PCV_TURN_CW: case PCV_TURN_CCW: case PCV_MIRROR_LR: case PCV_MIRROR_TB:
        if (image >= 0 && pc.lpImage[image].lpDib) TurnOrMirror(id, pc.lpImage[image]);
        break;
    case PCV_DELETE_IMAGE:
        if (image >= 0) RemovePcImage(image);
        break;
    case PCV_TO_FRONT: case PCV_TO_BACK: case PCV_FORWARD: case PCV_BACKWARD:
        if (image >= 0) Reorder(id, image);
        break;
    case PCV_DELETE_TEXT: {
        const int fx = pc.lpTextFx ? TextFxGetNumFromPoint(p, pc.nTextFx, pc.lpTextFx) : -1;
        if (fx >= 0) RemovePcFxText(fx);
        else if (const int t = PcTextFromPoint(p, nullptr); t >= 0) RemovePcText(t);
        break;
    }
    case PCV_ENTER_TEXT: AddText(hwnd, p); break;
    case PCV_EDIT_TEXT: EditText(p); break;
    case PCV_UNDO: Undo(p); break;
    // An unknown id leaves without a repaint; a known one repaints the view even if it found no
    // target.
    default: return 0;
    }
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}
