// The page view: painting, the pointer's shape, pressing, dragging and releasing objects, and
// drawing the two guide lines of a new free-form text.
#include "main/composer/pc_composer.h"
#include "main/entry/balloon_help.h"
#include "main/startup/globals.h"
#include "platform/scoped_handles.h"
#include <windowsx.h>
#include <algorithm>
#include <cmath>

namespace {

// Handles the mouse, focus, paint and menu-item messages that kPcViewMessages routes to the
// composer's page. A press goes through FindPcObject, and the hit it returns decides everything
// after: the undo rectangle, the grip, the cursor's confinement and how each move is applied. The
// drag runs in its own message loop inside the button-down handler, which holds the capture until
// release. The handlers share the one PC_STATE, where rectangles are thousandths of the page while
// the mouse gives view pixels, so positions are converted both ways. Pc() dereferences the state
// unchecked, so code that may run without a composer tests GetPcState() first.
PC_STATE &Pc() { return *GetPcState(); }

POINT PointOf(LPARAM lp) { return POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}; }

// Rounds to the nearest multiple of s; 0 means no grid and leaves v alone. With s = 4, 5 gives (5
// + 2) / 4 * 4 = 4 and 6 gives 8.
int Snap(int v, int s) { return s ? (v + s / 2) / s * s : v; }

// The objects of a kind drawn on top come last: a pressed text or picture moves to the end of
// its array (a background picture keeps its place). The index of the object afterwards.
int BringToFront(PC_HIT &hit)
{
    // Records move bitwise: the pressed one is lifted out, those after it slide down one place,
    // and it goes in last. Owned pointers travel with their record, so nothing is allocated or
    // freed. Pressing index 1 of 4 turns A B C D into A C D B, and hit.index becomes 3. The caller
    // relies on hit being updated in place.
    PC_STATE &pc = Pc();
    if (hit.type == PCO_TEXT && hit.index < pc.nText - 1) {
        PC_TEXT t = pc.lpText[hit.index];
        std::move(pc.lpText + hit.index + 1, pc.lpText + pc.nText, pc.lpText + hit.index);
        pc.lpText[pc.nText - 1] = t;
        hit.index = pc.nText - 1;
    } else if (hit.type == PCO_IMAGE && hit.index < pc.nImage - 1 && !pc.lpImage[hit.index].bBackground) {
        PC_IMAGE o = pc.lpImage[hit.index];
        std::move(pc.lpImage + hit.index + 1, pc.lpImage + pc.nImage, pc.lpImage + hit.index);
        pc.lpImage[pc.nImage - 1] = o;
        hit.index = pc.nImage - 1;
    }
    return hit.index;
}

// Points into the state, so writing through it changes the object itself. It is null for a
// free-form text, which is shaped by its guides and not by a rectangle.
RECT *ObjectRect(const PC_HIT &hit)
{
    PC_STATE &pc = Pc();
    switch (hit.type) {
    case PCO_IMAGE: return &pc.lpImage[hit.index].rc;
    case PCO_TEXT: return &pc.lpText[hit.index].rc;
    case PCO_CATALOG: return &pc.rcCatalog;
    case PCO_ALBUM: return &pc.rcAlbum;
    default: return nullptr;
    }
}

void ConfineToView(HWND view, const RECT &rc)
{
    RECT r = rc;
    // ClipCursor wants screen coordinates; the count of 2 converts the RECT as its two corner
    // points.
    MapWindowPoints(view, nullptr, reinterpret_cast<POINT *>(&r), 2);
    ClipCursor(&r);
}

// The next mouse message of the drag; every other message is handled as usual meanwhile. False
// when the drag ends without a release (the capture went, the program quits).
bool NextMouseMessage(HWND view, MSG &m)
{
    for (;;) {
        // Checked before each wait, so a capture taken away by another window or a dispatched
        // message ends the drag. The caller must therefore set the capture before the first call.
        if (GetCapture() != view) return false;
        if (!GetMessageW(&m, nullptr, 0, 0)) {
            // GetMessageW has already removed WM_QUIT from the queue, so it is posted again for
            // the outer message loop to see.
            PostQuitMessage(int(m.wParam));
            return false;
        }
        if (m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST) return true;
        // Key presses are dropped, so the keyboard can't start anything on the object being
        // dragged.
        if (m.message == WM_KEYDOWN || m.message == WM_CHAR) continue;
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
}

void EndDrag(HWND view)
{
    ClipCursor(nullptr);
    // The capture is released only if the view still has it; after a lost capture it may belong to
    // another window.
    if (GetCapture() == view) ReleaseCapture();
}

// Runs once per press while bFxBusy is set: the first press fills guide 1 and moves nFxNextGuide
// to 2, the second fills guide 2 and finishes the text. A failed or empty line abandons the whole
// text.
void DrawNextGuide(HWND view)
{
    PC_STATE &pc = Pc();
    PC_FXTEXT &fx = pc.fxNew;
    const bool second = pc.nFxNextGuide == 2;
    POINT **points = second ? &fx.pGuide2 : &fx.pGuide1;
    int *count = second ? &fx.nGuide2 : &fx.nGuide1;
    if (!TextFxGetGuideLine(view, points, count, second ? 2 : 1) || *count <= 0) {
        CancelPcFxText();
        return;
    }
    if (!second) {
        pc.nFxNextGuide = 2;
        return;
    }
    // Both guides need at least 4 points; a shorter one drops the new text.
    if (fx.nGuide1 < 4 || fx.nGuide2 < 4) {
        CancelPcFxText();
        InvalidateRect(view, nullptr, FALSE);
        return;
    }
    // The stored record gets its own blocks for the guides and the text, because fxNew is
    // cancelled right below. If a block is missing or the append fails, the copy is freed here.
    PC_FXTEXT copy = fx;
    copy.pGuide1 = static_cast<POINT *>(GetPtrCopy(fx.pGuide1));
    copy.pGuide2 = static_cast<POINT *>(GetPtrCopy(fx.pGuide2));
    copy.pszText = static_cast<wchar_t *>(GetPtrCopy(fx.pszText));
    if (!copy.pGuide1 || !copy.pGuide2 || !copy.pszText || !AppendPcFxText(copy)) FreePcFxText(copy);
    CancelPcFxText();
    InvalidateRect(view, nullptr, FALSE);
}

// A picture or text left almost off the page comes back to its middle at its size.
void RecentreIfOffPage(RECT &r)
{
    // Units are thousandths. One side off the page is enough to recentre both axes: {990, 100,
    // 1190, 300} is 200 by 200 and becomes {400, 400, 600, 600}.
    if (r.left > 989 || r.top > 989 || r.right < 11 || r.bottom <= 10) {
        const int w = r.right - r.left, h = r.bottom - r.top;
        r = RECT{(1000 - w) / 2, (1000 - h) / 2, (1000 + w) / 2, (1000 + h) / 2};
    }
}

LRESULT PcViewMsgLbuttondown(HWND view, UINT, WPARAM, LPARAM lp)
{
    PC_STATE &pc = Pc();
    CloseBalloonHelp();
    if (pc.bFxBusy) {
        DrawNextGuide(view);
        return 0;
    }
    POINT press = PointOf(lp);
    PC_HIT hit = FindPcObject(press);
    if (hit.type < 0) return 0;
    BringToFront(hit);
    SetCapture(view);
    const int grip = PcHitTestHandle(press, &hit.rc, hit.type);
    // Set before any command is posted, since the view commands act at this point.
    pc.ptClick = press;
    // Some grips stand for a command and don't drag. The capture goes back first and the command
    // is posted, so it runs after this handler has returned.
    if (const int cmd = GripCommand(grip)) {
        ReleaseCapture();
        PostMessageW(view, WM_COMMAND, WPARAM(cmd), 0);
        return 0;
    }
    const int VW = PcViewWidth(), VH = PcViewHeight();
    ConfineToView(view, hit.type == PCO_TEXT_EFFECT ? RECT{0, 0, VW, VH} : GripConfinement(grip, hit.rc, VW, VH));

    MSG m;
    // Until the pointer passes the drag threshold this is only a click. A release here leaves the
    // rectangle and the undo data untouched, and the repaint shows the new drawing order.
    for (;;) {
        if (!NextMouseMessage(view, m)) {
            EndDrag(view);
            return 0;
        }
        if (m.message == WM_LBUTTONUP) {
            EndDrag(view);
            InvalidateRect(view, nullptr, FALSE);
            return 0;
        }
        if (m.message == WM_MOUSEMOVE && PastDragThreshold(press, PointOf(m.lParam))) break;
    }

    SetCursor(ProgramCursor(CUR_HAND2, IDC_SIZEALL));
    RECT *target = ObjectRect(hit);
    const RECT start = target ? *target : RECT{};
    int fontHeight0 = 0;
    switch (hit.type) {
    case PCO_IMAGE: pc.rcImageUndo = start, pc.nImageUndo = hit.index; break;
    case PCO_TEXT:
        pc.rcTextUndo = start, pc.nTextUndo = hit.index;
        fontHeight0 = pc.lpText[hit.index].lf.lfHeight;
        break;
    case PCO_CATALOG: pc.rcCatalogUndo = start; break;
    case PCO_ALBUM: pc.rcAlbumUndo = start; break;
    default: break;
    }
    // The undo rectangle was stored just above, once the drag was certain, so a plain click
    // doesn't overwrite it.
    const bool moving = grip == GRIP_INSIDE || grip == TEXTFX_BODY;
    RECT from = start;  // the rectangle a move starts from, snapped to the grid
    // Snapping both the object's corner and the press keeps the moves on the grid. With a grid of
    // 4, a press at 101 becomes 100 and a pointer at 111 becomes 112, an offset of 12. Right and
    // bottom are rebuilt from the old size, so snapping never resizes the object.
    if (moving && pc.nGrid) {
        const int w = from.right - from.left, h = from.bottom - from.top;
        from.left = PixelToPerMille(Snap(PerMilleToPixel(from.left, VW), pc.nGrid), VW);
        from.top = PixelToPerMille(Snap(PerMilleToPixel(from.top, VH), pc.nGrid), VH);
        from.right = from.left + w;
        from.bottom = from.top + h;
        press.x = Snap(press.x, pc.nGrid);
        press.y = Snap(press.y, pc.nGrid);
    }
    POINT previous = press;
    // The first pass handles the move that crossed the threshold, still in m. A continue jumps to
    // the loop condition, which fetches the next message.
    do {
        if (m.message != WM_MOUSEMOVE) continue;
        POINT pt = PointOf(m.lParam);
        const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
        // A corner grip follows the start rectangle's diagonal. The projection works in fractional
        // thousandths and is rounded only when turned back into pixels.
        if (grip >= GRIP_TOP_LEFT && grip <= GRIP_BOTTOM_RIGHT) {
            double x, y;
            ProjectOnDiagonal(grip, start, pt.x * 1000.0 / VW, pt.y * 1000.0 / VH, &x, &y);
            pt.x = LONG(std::floor(x * VW / 1000 + 0.5));
            pt.y = LONG(std::floor(y * VH / 1000 + 0.5));
        }
        if (moving && pc.nGrid) {
            pt.x = Snap(pt.x, pc.nGrid);
            pt.y = Snap(pt.y, pc.nGrid);
        }
        SetGripCursor(grip);
        if (hit.type == PCO_TEXT_EFFECT) {
            PC_FXTEXT &fx = pc.lpTextFx[hit.index];
            if (grip == TEXTFX_BODY) {
                POINT step = {pt.x - previous.x, pt.y - previous.y};
                // Shift keeps the larger direction only: a step of (3, -8) becomes (0, -8).
                if (shift) (std::abs(step.x) < std::abs(step.y) ? step.x : step.y) = 0;
                TextFxMargeGuideOffset(step, TEXTFX_BODY, &fx);
                // The body is moved by the step since the last message, so the reference point
                // must advance each time. A guide's end below takes the pointer position itself.
                previous = pt;
            } else if (grip >= TEXTFX_GUIDE1_START && grip <= TEXTFX_GUIDE2_END) {
                TextFxMargeGuideOffset(pt, grip, &fx);
            }
        } else if (target) {
            RECT r;
            // Each rectangle is computed afresh from the drag's start and not from the previous
            // result, so rounding errors don't add up over many moves.
            if (grip == GRIP_INSIDE) {
                r = MoveByOffset(from, PixelToPerMille(pt.x - press.x, VW), PixelToPerMille(pt.y - press.y, VH), shift);
            } else {
                r = ResizeByGrip(grip, start, POINT{PixelToPerMille(pt.x, VW), PixelToPerMille(pt.y, VH)});
            }
            *target = r;
            // The font height is scaled from its value at the start of the drag, for the same
            // reason.
            if (hit.type == PCO_TEXT && grip != GRIP_INSIDE)
                pc.lpText[hit.index].lf.lfHeight = ScaleFontHeight(fontHeight0, r.bottom - r.top, start.bottom - start.top);
        }
        RedrawPcViewNow();
    } while (NextMouseMessage(view, m) && m.message != WM_LBUTTONUP);
    EndDrag(view);
    pc.ptClick = press;
    // Only pictures and texts are brought back, and for both of them target is not null.
    if (hit.type == PCO_IMAGE || hit.type == PCO_TEXT) RecentreIfOffPage(*target);
    InvalidateRect(view, nullptr, FALSE);
    return 0;
}

LRESULT PcViewMsgLbuttondblclk(HWND view, UINT, WPARAM, LPARAM lp)
{
    PC_STATE &pc = Pc();
    CancelPcFxText();
    const POINT pt = PointOf(lp);
    const PC_HIT hit = FindPcObject(pt);
    // A double click on empty paper opens the paper colour command, which goes to the frame and
    // not to the view.
    if (hit.type < 0) {
        PostMessageW(pc.hwndFrame, WM_COMMAND, PCB_PAPER_COLOR, 0);
        return 0;
    }
    pc.ptClick = pt;
    if (hit.type == PCO_TEXT_EFFECT || hit.type == PCO_TEXT) PostMessageW(view, WM_COMMAND, PCV_EDIT_TEXT, 0);
    return 0;
}

LRESULT PcViewMsgRbuttondown(HWND view, UINT, WPARAM, LPARAM lp)
{
    CancelPcFxText();
    Pc().ptClick = PointOf(lp);
    ShowPcContextMenu(view, PointOf(lp));
    return 0;
}

LRESULT PcViewMsgMousemove(HWND, UINT, WPARAM, LPARAM lp)
{
    // While guides are being drawn the pointer's shape is left alone. During a drag, moves are
    // taken by the drag's own loop and don't arrive here.
    if (Pc().bFxBusy) return 0;
    const POINT pt = PointOf(lp);
    const PC_HIT hit = FindPcObject(pt);
    if (hit.type < 0) SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    else SetGripCursor(PcHitTestHandle(pt, &hit.rc, hit.type));
    return 0;
}

LRESULT PcViewMsgSetfocus(HWND, UINT, WPARAM wp, LPARAM)
{
    HWND previous = reinterpret_cast<HWND>(wp);
    // Focus goes straight back to the window that had it, except while guides are drawn: then the
    // view keeps it, so that a key press can cancel them.
    if (previous && IsWindow(previous) && !Pc().bFxBusy) SetFocus(previous);
    return 0;
}

LRESULT PcViewMsgKeydown(HWND, UINT, WPARAM, LPARAM)
{
    if (Pc().bFxBusy) CancelPcFxText();
    return 0;
}

LRESULT PcViewMsgPaint(HWND hwnd, UINT, WPARAM, LPARAM)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    DrawPcView(dc, rc.right, rc.bottom);
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT PcViewMsgMeasureitem(HWND, UINT, WPARAM, LPARAM lp)
{
    auto *mi = reinterpret_cast<MEASUREITEMSTRUCT *>(lp);
    if (mi->CtlType != ODT_MENU) return FALSE;
    LOGFONTW lf;
    GetDefFont(&lf, 16);
    ScopedFont font(CreateFontIndirectW(&lf));
    ScopedGetDC dc(nullptr);
    ScopedSelect sel(dc, font);
    // The high word of itemData is the string's resource id: 0x012C0000 gives 300. Drawing reads
    // it the same way and uses the same font, so the measured width fits.
    const wchar_t *text = LoadMyString(g.hInst, UINT(mi->itemData >> 16));
    SIZE sz = {};
    GetTextExtentPoint32W(dc, text, int(wcslen(text)), &sz);
    mi->itemWidth = UINT(sz.cx + 2);
    mi->itemHeight = UINT(sz.cy + 2);
    return TRUE;
}

LRESULT PcViewMsgDrawitem(HWND, UINT, WPARAM, LPARAM lp)
{
    auto *di = reinterpret_cast<DRAWITEMSTRUCT *>(lp);
    if (di->CtlType != ODT_MENU) return FALSE;
    const bool selected = di->itemState & ODS_SELECTED, disabled = di->itemState & (ODS_DISABLED | ODS_GRAYED);
    FillRect(di->hDC, &di->rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
    LOGFONTW lf;
    GetDefFont(&lf, 16);
    ScopedFont font(CreateFontIndirectW(&lf));
    ScopedSelect sel(di->hDC, font);
    // Disabled wins over selected for the text colour, though the highlight background is still
    // drawn.
    SetTextColor(di->hDC, GetSysColor(disabled ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    SetBkMode(di->hDC, TRANSPARENT);
    RECT rc = di->rcItem;
    rc.left += 1;
    DrawTextW(di->hDC, LoadMyString(g.hInst, UINT(di->itemData >> 16)), -1, &rc, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    return TRUE;
}

LRESULT PcViewMsgDestroy(HWND, UINT, WPARAM, LPARAM)
{
    if (GetPcState()) PcFreeObjects();
    return 0;
}

} // namespace

LRESULT PcMsgMousewheel(HWND, UINT, WPARAM, LPARAM)
{
    if (GetPcState() && Pc().bFxBusy) CancelPcFxText();
    return 0;
}

// The first match wins, so a text lying over a picture is the one found. A free-form hit carries
// an empty rectangle, the two areas use index 0, and a type of -1 means bare paper.
PC_HIT FindPcObject(POINT pt)
{
    PC_STATE &pc = Pc();
    PC_HIT hit = {-1, -1, {}};
    if (pc.lpTextFx) {
        const int i = TextFxGetNumFromPoint(pt, pc.nTextFx, pc.lpTextFx);
        if (i >= 0) return PC_HIT{PCO_TEXT_EFFECT, i, {}};
    }
    if ((hit.index = PcTextFromPoint(pt, &hit.rc)) >= 0) return hit.type = PCO_TEXT, hit;
    if (PcCatalogAreaFromPoint(pt, &hit.rc)) return PC_HIT{PCO_CATALOG, 0, hit.rc};
    if (PcAlbumAreaFromPoint(pt, &hit.rc)) return PC_HIT{PCO_ALBUM, 0, hit.rc};
    if ((hit.index = PcImageFromPoint(pt, &hit.rc)) >= 0) return hit.type = PCO_IMAGE, hit;
    return PC_HIT{-1, -1, {}};
}

// There is no entry for the button's release, because the loop in the button-down handler consumes
// it. The zero entry ends the table and must stay last.
const MSG_HANDLER kPcViewMessages[] = {
    {WM_MOUSEWHEEL, PcMsgMousewheel},
    {WM_SETFOCUS, PcViewMsgSetfocus},
    {WM_PAINT, PcViewMsgPaint},
    {WM_KEYDOWN, PcViewMsgKeydown},
    {WM_LBUTTONDOWN, PcViewMsgLbuttondown},
    {WM_LBUTTONDBLCLK, PcViewMsgLbuttondblclk},
    {WM_RBUTTONDOWN, PcViewMsgRbuttondown},
    {WM_MOUSEMOVE, PcViewMsgMousemove},
    {WM_MEASUREITEM, PcViewMsgMeasureitem},
    {WM_DRAWITEM, PcViewMsgDrawitem},
    {WM_DROPFILES, PcViewMsgDropfiles},
    {WM_COMMAND, PcViewMsgCommand},
    {WM_DESTROY, PcViewMsgDestroy},
    {0, nullptr},
};
