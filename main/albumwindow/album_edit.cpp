// Pointer loops of the album window. Every loop ends on release, on a lost capture and when
// the window goes away, and gives back what it suspended or confined on every way out.
#include "main/albumwindow/album_edit.h"
#include "main/albumwindow/album_mouse_loop.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_layout.h"
#include "main/albumwindow/album_paint.h"
#include "main/albumwindow/album_buttons.h"
#include "main/albumwindow/album_window.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/albumwindow/album_loader_thread.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_media.h"
#include "main/albumwindow/album_animation.h"
#include "main/albumwindow/album_wnd_class.h"
#include "main/albumwindow/album_frame_drag.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumcommands/abm_frame_commands.h"
#include "main/albumcommands/drawing_links.h"
#include "main/startup/shared_commands.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/abm_paths.h"
#include "main/storage/frame_selection.h"
#include "main/storage/frame_media.h"
#include "main/storage/frame_picture_blocks.h"
#include "main/albumwindow/album_bks_services.h"
#include "platform/Corvell/pictures.h"
#include "main/startup/globals.h"
#include "main/startup/help_commands.h"
#include "main/startup/message_boxes.h"
#include "main/menus/show_menu.h"
#include <cmath>
#include <cstring>
#include <cstdlib>

using namespace abm_mouse;

namespace {

// Width in pixels of the strip along the inside of a frame's or memo's edge where sizing grips.
// HitTestFrameImage uses the same width outside the edge for its rotation handles, and ConfineFor
// keeps the pointer this far from the opposite edges. It is not scaled with the screen's dpi.
constexpr int kBand = 8;

// Falls back to 96 so that divisions by the result stay defined while g.nDpi is not set.
int Dpi() { return g.nDpi > 0 ? g.nDpi : 96; }



// An album without a view counts as showing no cover, so callers that need the view still have to
// test it themselves.
bool CoverShown(const ABM_WND *a)
{
    const ABM_VIEW *v = GetAbmView(a);
    return v && (v->bFrontCover || v->bBackCover);
}

bool EditAllowed(const ABM_WND *a) { return !g.bViewer && a->nAbmKind == 0; }

// The right and bottom edges are excluded, so a point on them already lies off the page; the move
// loops treat that as leaving the page.
bool InPageArea(const ABM_WND *a, POINT pt)
{
    return pt.x >= GetPageAreaLeft(a) && pt.x < GetPageAreaRight(a) && pt.y >= GetPageAreaTop(a) &&
           pt.y < GetPageAreaBottom(a);
}

// The pointer of a drag step: one of the program's hands, else the system's sizing arrows.
void LoopCursor(int nAppCursor) { SetCursor(ProgramCursor(nAppCursor, IDC_HAND)); }
// Handles are numbered 1 top left, 2 top right, 3 bottom left, 4 bottom right. 1 and 4 share one
// diagonal, 2 and 3 the other.
void SizeCursor(int h) { SetCursor(LoadCursorW(nullptr, h == 1 || h == 4 ? IDC_SIZENWSE : IDC_SIZENESW)); }

// The curled corner answers where it is drawn.
int CurlW(const ABM_WND *a)
{
    const RECT r = GetPageCurlRect(a, 1);
    return r.right - r.left;
}
int CurlH(const ABM_WND *a)
{
    const RECT r = GetPageCurlRect(a, 1);
    return r.bottom - r.top;
}

// The edges come from the start position c, not from r, so a drag can call this at each step with
// the whole distance so far and no error builds up. All four edges move alike, which keeps the
// size.
void ShiftRect(SRECT *r, const SRECT &c, POINT d)
{
    r->left = int16_t(c.left + d.x);
    r->right = int16_t(c.right + d.x);
    r->top = int16_t(c.top + d.y);
    r->bottom = int16_t(c.bottom + d.y);
}

// Moves r until its centre meets the slot's centre and keeps r's own size. With r from 100 to 300
// and a slot from 150 to 450 the centres are 200 and 300, so r becomes 200 to 400.
void SnapTo(SRECT *r, const SRECT &slot)
{
    int dx = (slot.left + slot.right) / 2 - (r->left + r->right) / 2;
    int dy = (slot.top + slot.bottom) / 2 - (r->top + r->bottom) / 2;
    SRECT c = *r;
    ShiftRect(r, c, POINT{dx, dy});
}

// Finds the first slot whose centre is near the centre of r in both directions; sizes are not
// compared. The reach shrinks as the page grows: a page width of 640 gives 10000 / 640 = 15 units,
// and the distance must be smaller than that. -1 when no slot is near or there are none.
int FindSlot(const ABM_WND *a, const SRECT &r, const ABM_PAGE_SLOT *slots, int n, bool memo)
{
    if (!slots || n <= 0) return -1;
    int tx = 10000 / GetPageWidth(a), ty = 10000 / GetPageHeight(a);
    int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    for (int i = 0; i < n; ++i) {
        const SRECT &s = memo ? slots[i].rcMemo : slots[i].rcFrame;
        if (abs((s.left + s.right) / 2 - cx) < tx && abs((s.top + s.bottom) / 2 - cy) < ty) return i;
    }
    return -1;
}

void Repaint(ABM_WND *a) { RedrawAlbumWindow(a, nullptr); }

// Writes just the two edges that meet at handle h and leaves the others as they are. In an album
// read from right to left the stored x axis is mirrored, so a handle on the screen's left moves
// the stored right edge; d must come from PixelsToPerMille, which turns dx round to match.
void SizeEdges(const ABM_WND *a, int h, SRECT *r, const SRECT &c, POINT d)
{
    bool rtl = a->PgngOrdr == 1;
    bool leftHandle = h == 1 || h == 3;
    if (leftHandle != rtl) r->left = int16_t(c.left + d.x);
    else r->right = int16_t(c.right + d.x);
    if (h == 1 || h == 2) r->top = int16_t(c.top + d.y);
    else r->bottom = int16_t(c.bottom + d.y);
}

// The part of the page area the pointer may reach while handle h is dragged. It ends kBand short
// of the two edges that stay put, so the dragged corner cannot cross them and turn the rectangle
// inside out.
RECT ConfineFor(const ABM_WND *a, int h, const RECT &r)
{
    int L = GetPageAreaLeft(a), T = GetPageAreaTop(a), R = GetPageAreaRight(a), B = GetPageAreaBottom(a);
    switch (h) {
    case 1: return RECT{L, T, r.right - kBand, r.bottom - kBand};
    case 2: return RECT{r.left + kBand, T, R, r.bottom - kBand};
    case 3: return RECT{L, r.top + kBand, r.right - kBand, B};
    default: return RECT{r.left + kBand, r.top + kBand, R, B};
    }
}

} // namespace

// Turns a pointer distance into the units of rcFrame and rcMemo, with dx mirrored for albums read
// from right to left. At 96 dpi, zoom 100 and a unit width of 640, 64 pixels give 6400000 / 100 =
// 64000, then 64000 / 640 = 100. At 144 dpi the same 64 pixels give 66.
POINT PixelsToPerMille(const ABM_WND *a, int dx, int dy)
{
    if (a->PgngOrdr == 1) dx = -dx;
    int zoom = a->nZoom > 0 ? a->nZoom : 100;
    // Pixels are page units only at 96 dpi: above it a unit takes more pixels.
    long long px = (long long)dx * 100000 * 96 / Dpi() / zoom;
    // The product is formed in 64 bits: 500 pixels already make 4800000000 before the divisions,
    // more than a 32-bit integer holds.
    long long py = (long long)dy * 100000 * 96 / Dpi() / zoom;
    return POINT{LONG(px / GetPageAreaUnitWidth(a)), LONG(py / GetPageAreaUnitHeight(a))};
}

// Brings any sum of angles into 0 to 359 and pulls values within 3 degrees of a quarter turn onto
// it, so that a picture can be set upright by hand. 358 becomes 0 and 88 becomes 90, while 4, 86
// and 356 stay.
int NormalizeRotation(int sum)
{
    // The remainder of a negative number is negative in C++, hence the added 360: -92 becomes 268,
    // which then snaps to 270.
    int v = ((sum % 360) + 360) % 360;
    if (v < 4 || v > 356) return 0;
    if (v >= 87 && v <= 93) return 90;
    if (v >= 177 && v <= 183) return 180;
    if (v >= 267 && v <= 273) return 270;
    return v;
}

int FindLayoutSlotOfFrame(const ABM_WND *a, int k, const ABM_PAGE_SLOT *slots, int n)
{
    return FindSlot(a, a->lpFrame[k].rcFrame, slots, n, false);
}
// Compares the frame's memo with the slots' memo rectangles, where FindLayoutSlotOfFrame compares
// picture frames.
int FindLayoutSlotOfMemo(const ABM_WND *a, int k, const ABM_PAGE_SLOT *slots, int n)
{
    return FindSlot(a, a->lpFrame[k].rcMemo, slots, n, true);
}

// The current page number names the first page of the spread in reading order: the left half, or
// the right half when the album is read from right to left. The other half is that number plus
// one. A shown cover gives 0.
int GetPageAtPoint(const ABM_WND *a, POINT pt)
{
    if (CoverShown(a)) return 0;
    int p = GetCurPage(a), d = pt.x - GetPageAreaLeft(a);
    bool rightHalf = d >= GetPageAreaWidth(a) / 2;
    return (a->PgngOrdr == 1 ? !rightHalf : rightHalf) ? p + 1 : p;
}

// 1 for the knob, 100 for the track on the side of the lower pages, 101 on the side of the higher
// ones, 0 for a miss. Reading from right to left swaps the two sides, in step with
// SliderPosToPage.
int HitTestPageSlider(const ABM_WND *a, POINT pt)
{
    // GetFramePage is asked for the position just behind the last frame. When that is page 2 or
    // less there is a single spread and nothing to slide to.
    if (a->HideSldr || GetFramePage(a, a->nNum) <= 2) return 0;
    int kx = GetSliderKnobLeft(a), ky = GetSliderKnobTop(a), kw = GetSliderKnobWidth(a), kh = GetSliderKnobHeight(a);
    int T = GetSliderTrackWidth(a), t0 = (GetDeskWidth(a) - T - kw) / 2;
    if (!(ky < pt.y && pt.y <= ky + kh)) return 0;
    bool rtl = a->PgngOrdr == 1;
    if (kx < pt.x && pt.x <= kx + kw) return 1;
    if (t0 < pt.x && pt.x <= kx) return rtl ? 101 : 100;
    if (kx + kw < pt.x && pt.x <= t0 + T + kw) return rtl ? 100 : 101;
    return 0;
}

// Maps an offset along the track to the first page of the nearest spread. With the last spread at
// page 10 and a track of 200 there are 5 steps of 40; x = 90 gives int(2.25 + 0.5) = 2, so page 4,
// or 10 - 4 = 6 when reading from right to left.
int SliderPosToPage(const ABM_WND *a, int x)
{
    int P = GetFramePage(a, a->nNum) - 2;  // the last spread's page
    if (P <= 0) return 0;
    int T = GetSliderTrackWidth(a);
    // A drag may run past either end of the track; the offset is clamped so that it then stays on
    // the first or last spread.
    if (x < 0) x = 0;
    if (x > T) x = T;
    double s = double(T) / (P / 2);
    int n = int(x / s + 0.5);
    int page = n * 2;
    if (page > P) page = P;
    return a->PgngOrdr == 1 ? P - page : page;
}

// The corners answer in the top tenth of the page area's height only; the callers add the
// horizontal test.
static bool InCornerBand(const ABM_WND *a, POINT pt)
{
    return pt.y >= GetPageAreaTop(a) && pt.y < GetPageAreaTop(a) + GetPageAreaHeight(a) / 10;
}

// Tests the strip beside the pages, outside the page area, on the side where reading goes on:
// right, or left for an album read from right to left. Nothing follows the back cover, so it gives
// 0 there.
int IsPointOnNextCorner(const ABM_WND *a, POINT pt)
{
    const ABM_VIEW *v = GetAbmView(a);
    if (!v || v->bBackCover || !InCornerBand(a, pt)) return 0;
    bool rtl = a->PgngOrdr == 1;
    if (v->bFrontCover) return rtl ? pt.x < GetBackCoverEdgeX(a) : pt.x >= GetCoverEdgeX(a);
    return rtl ? pt.x < GetPageAreaLeft(a) : pt.x >= GetPageAreaRight(a);
}

// Mirror of IsPointOnNextCorner: it looks on the side where reading began and gives 0 on the front
// cover, which has nothing before it.
int IsPointOnPrevCorner(const ABM_WND *a, POINT pt)
{
    const ABM_VIEW *v = GetAbmView(a);
    if (!v || v->bFrontCover || !InCornerBand(a, pt)) return 0;
    bool rtl = a->PgngOrdr == 1;
    if (v->bBackCover) return rtl ? pt.x >= GetCoverEdgeX(a) : pt.x < GetBackCoverEdgeX(a);
    return rtl ? pt.x >= GetPageAreaRight(a) : pt.x < GetPageAreaLeft(a);
}

// The zone that turns forward has three shapes: on the front cover a part of the cover over its
// full height, on a spread with frames after it the curled corner, and on the last spread a narrow
// strip.
int IsPointOnNextCurl(const ABM_WND *a, POINT pt)
{
    const ABM_VIEW *v = GetAbmView(a);
    if (!v || v->bBackCover) return 0;
    if (v->bFrontCover) return pt.x >= GetBackCoverEdgeX(a) && pt.y >= GetCoverTop(a) && pt.y < GetCoverBottom(a);
    if (pt.y < GetPageAreaTop(a) || pt.y >= GetPageAreaBottom(a)) return 0;
    int L = GetPageAreaLeft(a), Rt = GetPageAreaRight(a), Bt = GetPageAreaBottom(a), cw = CurlW(a), ch = CurlH(a);
    bool rtl = a->PgngOrdr == 1;
    // A drawn curl is hit as a triangle: the distances to the side and to the bottom are added.
    // With a size of 40, a point 10 from the side and 20 above the bottom counts (30), one 30 from
    // both does not (60). With the curl hidden, a strip of the curl's width over the whole page
    // height answers instead.
    if (GetNextPageTopFrame(a) < a->nNum) {
        if (!rtl) return a->HideCurl ? pt.x >= Rt - cw : (Rt - pt.x) + (Bt - pt.y) <= cw && pt.x < Rt;
        return a->HideCurl ? pt.x < L + cw : (pt.x - L) + (Bt - pt.y) <= ch && pt.x >= L;
    }
    // No frame follows this spread, so the strip is half as wide, whether or not the curl is
    // hidden.
    return rtl ? pt.x < L + cw / 2 : pt.x >= Rt - cw / 2;
}

// Works like IsPointOnNextCurl with the sides exchanged, and the first spread takes the part of
// the last: there the strip is half as wide.
int IsPointOnPrevCurl(const ABM_WND *a, POINT pt)
{
    const ABM_VIEW *v = GetAbmView(a);
    if (!v || v->bFrontCover) return 0;
    if (v->bBackCover)
        return pt.y >= GetCoverTop(a) && pt.y < GetCoverBottom(a) && pt.x < GetPageWidth(a) - GetBackCoverEdgeX(a);
    if (pt.y < GetPageAreaTop(a) || pt.y >= GetPageAreaBottom(a)) return 0;
    int L = GetPageAreaLeft(a), Rt = GetPageAreaRight(a), Bt = GetPageAreaBottom(a), cw = CurlW(a), ch = CurlH(a);
    bool rtl = a->PgngOrdr == 1;
    if (GetCurPage(a) != 0) {
        if (!rtl) return a->HideCurl ? pt.x < L + cw : (pt.x - L) + (Bt - pt.y) <= ch && pt.x >= L;
        return a->HideCurl ? pt.x >= Rt - cw : (Rt - pt.x) + (Bt - pt.y) <= cw && pt.x < Rt;
    }
    return rtl ? pt.x >= Rt - cw / 2 : pt.x < L + cw / 2;
}

// Gives 1 to 4 for the sizing corners, 10 to 17 for the rotation handles and 0 for none. *pnFrame
// is written for every frame looked at, so it names the hit frame when the answer is not 0; with 0
// it may just hold the last one examined, or be untouched if the point was off the page.
int HitTestFrameImage(const ABM_WND *a, POINT pt, int *pnFrame)
{
    if (CoverShown(a) || !InPageArea(a, pt) || !a->lpFrame) return 0;
    const ABM_VIEW *v = GetAbmView(a);
    // The spread may have more frame positions than the album has frames left, so the loop is
    // bounded by nNum as well.
    int end = a->nPageAtom + (v ? v->nFramePositions : 0);
    for (int k = a->nPageAtom; k < end && k < a->nNum; ++k) {
        RECT r = GetFrameImageRect(a, k);
        if (pnFrame) *pnFrame = k;
        if (g.bViewer || a->FixThumb || a->nSelFrame > 0 || a->nAbmKind != 0) continue;
        RECT wide = r;
        InflateRect(&wide, kBand, kBand);
        if (!PtInRect(&wide, pt)) continue;
        // A point well inside a picture ends the search at once, so a handle of a later frame
        // lying beneath it does not answer.
        if (pt.x >= r.left + kBand && pt.x < r.right - kBand && pt.y >= r.top + kBand && pt.y < r.bottom - kBand) return 0;
        bool inside = PtInRect(&r, pt) != 0;
        bool l = pt.x < r.left + kBand, rt = pt.x >= r.right - kBand, t = pt.y < r.top + kBand, b = pt.y >= r.bottom - kBand;
        // In a frame narrower or lower than two bands a point can belong to several corners; the
        // order of these tests then decides, top left first.
        if (inside && l && t) return 1;
        if (inside && rt && t) return 2;
        if (inside && l && b) return 3;
        if (inside && rt && b) return 4;
        // Only a picture turns: a movie, a sound or a document has no rotation handles.
        if (!a->lpFrame[k].szFile[0] || !GetFrameImageType(a, k)) return 0;
        // Each corner has two small squares outside the picture, one above or below it and one
        // beside it. The square lying diagonally off the corner belongs to neither and gives no
        // answer.
        auto in = [&](int x0, int x1, int y0, int y1) { return pt.x >= x0 && pt.x < x1 && pt.y >= y0 && pt.y < y1; };
        if (in(r.left, r.left + kBand, r.top - kBand, r.top)) return 10;
        if (in(r.left - kBand, r.left, r.top, r.top + kBand)) return 11;
        if (in(r.right - kBand, r.right, r.top - kBand, r.top)) return 13;
        if (in(r.right, r.right + kBand, r.top, r.top + kBand)) return 12;
        if (in(r.left - kBand, r.left, r.bottom - kBand, r.bottom)) return 14;
        if (in(r.left, r.left + kBand, r.bottom, r.bottom + kBand)) return 15;
        if (in(r.right, r.right + kBand, r.bottom - kBand, r.bottom)) return 17;
        if (in(r.right - kBand, r.right, r.bottom, r.bottom + kBand)) return 16;
    }
    return 0;
}

bool IsPointOnCoverMark(const ABM_WND *a, POINT pt)
{
    const ABM_VIEW *v = GetAbmView(a);
    return v && a->nAbmKind != 0 && v->bFrontCover && pt.x >= GetCoverMarkLeft(a) && pt.x < GetCoverMarkRight(a) &&
           pt.y >= GetCoverMarkTop(a) && pt.y < GetCoverMarkBottom(a);
}

void OpenCoverMarkSite(HWND owner)
{
    if (ConfirmOperation(owner, 1827)) OpenUrlDatPage(owner, L"digitalbook");
}

// 0 means the press was not on the focus mark or no menu could be had, so the caller may use it
// otherwise. 1 means the menu was up, whatever was chosen.
int ShowAbmSystemMenu(ABM_WND *a, POINT pt)
{
    if (!a || !a->hWnd || !IsPointOnFocusMark(a, pt)) return 0;
    // The program's own pop-up menus stay shut while the window menu is up.
    SetAbmSysMenuTracking(1);
    HMENU menu = GetSystemMenu(a->hWnd, FALSE);
    if (!menu) return SetAbmSysMenuTracking(0), 0;
    // The window has no frame to move, size or maximise; it is restored only from its icon.
    for (UINT item : {SC_MOVE, SC_SIZE, SC_MAXIMIZE}) RemoveMenu(menu, item, MF_BYCOMMAND);
    EnableMenuItem(menu, SC_RESTORE, MF_BYCOMMAND | MF_GRAYED);
    POINT screen = pt;
    ClientToScreen(a->hWnd, &screen);
    // Messages run while the menu is open and the window may be destroyed by then, so the handle
    // is kept apart and the album is not touched again afterwards.
    HWND hwnd = a->hWnd;
    UINT cmd = UINT(TrackPopupMenu(menu, TPM_RIGHTBUTTON | TPM_RETURNCMD, screen.x, screen.y, 0, hwnd, nullptr));
    SetAbmSysMenuTracking(0);
    if (IsWindow(hwnd)) {
        EnableMenuItem(menu, SC_RESTORE, MF_BYCOMMAND | MF_ENABLED);
        // With TPM_RETURNCMD the choice comes back as a value instead of a message, 0 when nothing
        // was chosen. It is posted so that a close runs after this function has returned, not
        // inside it.
        if (cmd) PostMessageW(hwnd, WM_SYSCOMMAND, cmd, 0);
    }
    return 1;
}

// Moves the whole window by a press on a cover or outside the page rows. Positions are compared on
// the screen, since client coordinates shift along with the window being moved.
int TrackAbmWindowDrag(ABM_WND *a, POINT pt)
{
    if (!CoverShown(a) && !IsPointOutsidePageRows(a, pt)) return 0;
    HWND hwnd = a->hWnd;
    DWORD t0 = GetTickCount();
    POINT last = pt;
    ClientToScreen(hwnd, &last);
    Capture cap(hwnd);
    POINT p;
    for (Step s; (s = NextMouse(hwnd, &p)) == Step::Move;) {
        // Moves in the first 75 milliseconds are passed over, so a quick click with a slight
        // tremble does not displace the window. The last position is not updated meanwhile, so the
        // first accepted step makes up the whole distance.
        if (GetTickCount() - t0 <= 75) continue;
        LoopCursor(CUR_HAND2);
        POINT now = p;
        ClientToScreen(hwnd, &now);
        RECT r;
        GetWindowRect(hwnd, &r);
        MoveWindow(hwnd, r.left + now.x - last.x, r.top + now.y - last.y, r.right - r.left, r.bottom - r.top, TRUE);
        last = now;
    }
    return 1;
}

// Dragging an edge or corner changes the zoom, and the window takes the page size that the zoom
// gives, so its proportions are not set freely. The opposite edge or corner stays in place.
int TrackAbmWindowZoom(ABM_WND *a, POINT pt)
{
    int e = HitTestAbmWindowEdge(a, pt);
    ABM_VIEW *v = GetAbmView(a);
    if (!e || !v) return 0;
    HWND hwnd = a->hWnd;
    RECT r0;
    GetWindowRect(hwnd, &r0);
    int W0 = r0.right - r0.left, H0 = r0.bottom - r0.top;
    // The window as it stands, stretched over the window while the pointer moves: the album is
    // painted once, at the end.
    HDC wdc = GetDC(hwnd);
    if (!wdc) return 0;
    HDC snap = CreateCompatibleDC(wdc);
    HBITMAP snapBmp = snap ? CreateCompatibleBitmap(wdc, W0, H0) : nullptr;
    if (!snapBmp) {
        if (snap) DeleteDC(snap);
        ReleaseDC(hwnd, wdc);
        return 0;
    }
    HGDIOBJ snapOld = SelectObject(snap, snapBmp);
    BitBlt(snap, 0, 0, W0, H0, wdc, 0, 0, SRCCOPY);
    ReleaseDC(hwnd, wdc);
    static const LPCWSTR kEdgeCursor[9] = {IDC_ARROW,  IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZENESW, IDC_SIZENWSE,
                                           IDC_SIZENS, IDC_SIZEWE,   IDC_SIZENS,   IDC_SIZEWE};
    ShowAbmButtons(a, 0);
    // Painting and loading are held off while the window changes size under the snapshot. Both
    // flags go on before the loader is stopped and are cleared at the end, so an early return must
    // not be put in between.
    v->bPaintSuspended = v->bLoaderOff = 1;
    StopAbmLoader(a);
    {
        AbmAnimationPause pause;
        Capture cap(hwnd);
        // The start point is kept in screen coordinates, because a drag at the left or top edge
        // moves the window's own origin.
        POINT press = pt;
        ClientToScreen(hwnd, &press);
        // The window's size at zoom 100, in the screen's pixels: 640 by 480 at 96 dpi, 960 by 720
        // at 144 dpi.
        int Bw = 640 * Dpi() / 96, Bh = 480 * Dpi() / 96;
        POINT p;
        while (NextMouse(hwnd, &p) == Step::Move) {
            POINT now = p;
            ClientToScreen(hwnd, &now);
            int dx = now.x - press.x, dy = now.y - press.y, val = 0, B = Bw;
            // Picks one side to measure by: val becomes its wanted length and B its length at zoom
            // 100. A corner uses either the width or the height, never both, since a single zoom
            // must come out.
            switch (e) {
            case ABM_EDGE_TOP_LEFT: dx < dy ? (val = H0 - dy, B = Bh) : (val = W0 - dx); break;
            case ABM_EDGE_TOP_RIGHT: -dx < dy ? (val = W0 + dx) : (val = H0 - dy, B = Bh); break;
            case ABM_EDGE_BOTTOM_LEFT: dx < -dy ? (val = W0 - dx) : (val = H0 + dy, B = Bh); break;
            case ABM_EDGE_BOTTOM_RIGHT: dx < dy ? (val = H0 + dy, B = Bh) : (val = W0 + dx); break;
            case ABM_EDGE_TOP: val = H0 - dy, B = Bh; break;
            case ABM_EDGE_LEFT: val = W0 - dx; break;
            case ABM_EDGE_BOTTOM: val = H0 + dy, B = Bh; break;
            default: val = W0 + dx; break;
            }
            // Pulling the right edge of a window 640 wide out by 160 at 96 dpi gives 800 * 100 /
            // 640 = 125. The result is then held between 50 and 500.
            int z = int(val * 100.0 / B + 0.5);
            a->nZoom = a->nPrevZoom = z < 50 ? 50 : z > 500 ? 500 : z;
            int w = GetPageWidth(a), h = GetPageHeight(a);
            RECT n;
            // A corner drag holds the opposite corner; an edge drag holds the opposite edge and
            // keeps the window centred along the other direction. Everything is worked out from
            // the start rectangle r0, so rounding does not make the window creep.
            switch (e) {
            case ABM_EDGE_TOP_LEFT: n = {r0.right - w, r0.bottom - h, r0.right, r0.bottom}; break;
            case ABM_EDGE_TOP_RIGHT: n = {r0.left, r0.bottom - h, r0.left + w, r0.bottom}; break;
            case ABM_EDGE_BOTTOM_LEFT: n = {r0.right - w, r0.top, r0.right, r0.top + h}; break;
            case ABM_EDGE_BOTTOM_RIGHT: n = {r0.left, r0.top, r0.left + w, r0.top + h}; break;
            case ABM_EDGE_TOP: n = {(r0.left + r0.right) / 2 - w / 2, r0.bottom - h, 0, r0.bottom}; n.right = n.left + w; break;
            case ABM_EDGE_LEFT: n = {r0.right - w, (r0.top + r0.bottom) / 2 - h / 2, r0.right, 0}; n.bottom = n.top + h; break;
            case ABM_EDGE_BOTTOM: n = {(r0.left + r0.right) / 2 - w / 2, r0.top, 0, r0.top + h}; n.right = n.left + w; break;
            default: n = {r0.left, (r0.top + r0.bottom) / 2 - h / 2, r0.left + w, 0}; n.bottom = n.top + h; break;
            }
            SetCursor(LoadCursorW(nullptr, kEdgeCursor[e >= ABM_EDGE_TOP_LEFT && e <= ABM_EDGE_RIGHT ? e : ABM_EDGE_NONE]));
            MoveWindow(hwnd, n.left, n.top, w, h, FALSE);
            if (HDC dc = GetDC(hwnd)) {
                SetStretchBltMode(dc, COLORONCOLOR);
                StretchBlt(dc, 0, 0, w, h, snap, 0, 0, W0, H0, SRCCOPY);
                ReleaseDC(hwnd, dc);
            }
        }
        // The old bitmap must be selected back first: GDI does not delete a bitmap that is still
        // selected into a device context.
        SelectObject(snap, snapOld);
        DeleteObject(snapBmp);
        DeleteDC(snap);
        // The cached pages and cover pictures belong to the former zoom; they are dropped and the
        // frame positions worked out anew before painting is allowed again.
        FreeAbmPageCache(a);
        SetFramePositions(a);
        FreePtr(&v->pFrontCoverDib);
        FreePtr(&v->pBackCoverDib);
    }
    // The window may have gone away during the loop, in which case there is no rectangle to record
    // and there are no buttons to place.
    if (IsWindow(hwnd)) {
        GetWindowRect(hwnd, &a->rcWnd);
        MoveAbmButtons(a);
        ShowAbmButtons(a, 1);
    }
    v->bPaintSuspended = v->bLoaderOff = 0;
    InvalidateRect(hwnd, nullptr, FALSE);
    return 1;
}

int TrackPageSlider(ABM_WND *a, POINT pt)
{
    int hit = HitTestPageSlider(a, pt);
    if (!hit) return 0;
    HWND hwnd = a->hWnd;
    // The track is measured from the page area, centred in it.
    int T = GetSliderTrackWidth(a), kw = GetSliderKnobWidth(a), t0 = GetPageAreaLeft(a) + (GetPageAreaWidth(a) - T - kw) / 2;
    // Half the knob's width is taken off so that the knob's middle follows the pointer. A pointer
    // that stays within one spread's step causes no jump, which spares the loader a stop at each
    // small move.
    auto go = [&](int x) {
        int page = SliderPosToPage(a, x - t0 - kw / 2);
        int k = GetSpreadTopFrame(a, page);
        if (k < a->nNum && k != a->nPageAtom) {
            StopAbmLoader(a);
            JumpToFrame(a, k);
        }
    };
    go(pt.x);
    // A press on the track beside the knob chooses the spread under it; only the knob is dragged.
    if (hit != 1) return 1;
    Capture cap(hwnd);
    POINT p;
    while (NextMouse(hwnd, &p) == Step::Move) {
        LoopCursor(CUR_HAND);
        go(p.x);
    }
    return 1;
}

// Takes frame k out and puts it first in the shown spread. With the top at 4 and k at 6, frames 4
// and 5 move to 5 and 6 and the former 6 lands at 4. Indexes held by a caller are stale
// afterwards; the focus is set to the new place.
void MoveFrameToSpreadTop(ABM_WND *a, int k)
{
    if (!EditAllowed(a) || a->FixThumb || !a->lpFrame || k <= a->nPageAtom || k >= a->nNum) return;
    // The loader is stopped before the entries shift, and the animation rests until the function
    // ends.
    StopAbmLoader(a);
    AbmAnimationPause pause;
    ABM_FRAME f = a->lpFrame[k];
    memmove(&a->lpFrame[a->nPageAtom + 1], &a->lpFrame[a->nPageAtom], sizeof(ABM_FRAME) * size_t(k - a->nPageAtom));
    a->lpFrame[a->nPageAtom] = f;
    FreeAbmPageCache(a);
    SetFramePositions(a);
    a->nFocus = a->nPageAtom;
}

// The frames of the shown spread put in the order they are read in after a move, so that the
// stored album, its list and its printed ledger follow the page; the focus and the selection
// go with the frames they named.
static void PutSpreadInReadingOrder(ABM_WND *a)
{
    StopAbmLoader(a);  // it reads the frames by their indexes
    // Each frame carries its old index plus one through the sorting, so 0 can stand for no mark.
    for (int i = 0; i < a->nNum; ++i) a->lpFrame[i].nSortWork = i + 1;
    SetFrameOrderCmdProc(a, 1);
    // Finds where a frame went by its mark: the frame once at index 5 carries 6, and if it now
    // stands at 3 the answer is 3. It works only until the marks are cleared below.
    auto now = [a](int old) {
        for (int i = 0; i < a->nNum; ++i)
            if (a->lpFrame[i].nSortWork == old + 1) return i;
        return old;
    };
    const int focus = a->nFocus >= 0 && a->nFocus < a->nNum ? now(a->nFocus) : a->nFocus;
    for (int i = 0; a->lpSelFrame && i < a->nSelFrame; ++i)
        if (a->lpSelFrame[i] >= 0 && a->lpSelFrame[i] < a->nNum) a->lpSelFrame[i] = now(a->lpSelFrame[i]);
    a->nFocus = focus;
    for (int i = 0; i < a->nNum; ++i) a->lpFrame[i].nSortWork = 0;
    SetFramePositions(a);
}

// The point `first` is a move already taken from the queue by TrackFrameClickOrDrag; null means
// the loop begins by waiting for one.
static int FrameMoveLoop(ABM_WND *a, int k, POINT pt, const POINT *first);
static int MemoMoveLoop(ABM_WND *a, int k, POINT pt, const POINT *first);
int TrackFrameMove(ABM_WND *a, int k, POINT pt) { return FrameMoveLoop(a, k, pt, nullptr); }
int TrackMemoMove(ABM_WND *a, int k, POINT pt) { return MemoMoveLoop(a, k, pt, nullptr); }

// Moves the focused frame together with the selected ones. Answers 0 when nothing changed, 1 when
// the frames were moved and 2 when the pointer left the page, with the frames back in place so
// that the caller can drag their files out.
static int FrameMoveLoop(ABM_WND *a, int k, POINT pt, const POINT *first)
{
    if (!EditAllowed(a) || a->FixThumb) return 0;
    ABM_VIEW *v = GetAbmView(a);
    HWND hwnd = a->hWnd;
    int ids[ABM_SPREAD_MAX_FRAMES + 1], n = 0;
    // The focused frame comes first and is skipped among the selected ones. Listed twice it would
    // be shifted and restored twice.
    ids[n++] = a->nFocus >= 0 && a->nFocus < a->nNum ? a->nFocus : k;
    for (int i = 0; a->lpSelFrame && i < a->nSelFrame && n < ABM_SPREAD_MAX_FRAMES; ++i)
        if (a->lpSelFrame[i] != ids[0] && a->lpSelFrame[i] >= 0 && a->lpSelFrame[i] < a->nNum) ids[n++] = a->lpSelFrame[i];
    SRECT copy[ABM_SPREAD_MAX_FRAMES + 1];
    for (int i = 0; i < n; ++i) copy[i] = a->lpFrame[ids[i]].rcFrame;
    const std::vector<ABM_PAGE_SLOT> slotList = GetAbmPageSlots(a);
    const ABM_PAGE_SLOT *slots = slotList.data();
    const int nSlots = int(slotList.size());
    auto restore = [&]() {
        for (int i = 0; i < n; ++i) a->lpFrame[ids[i]].rcFrame = copy[i];
        SetFramePositions(a);
    };
    int answer = 0;
    {
        AbmAnimationPause pause;
        v->nDragState = 0x10001;
        Repaint(a);
        Capture cap(hwnd);
        POINT p = pt;
        Step s;
        bool cancelled = false;
        if (first) p = *first;
        // The handed-over move is used up in the first pass without waiting; after that each pass
        // waits for the next mouse message.
        while (first ? (first = nullptr, s = Step::Move, true) : (s = NextMouse(hwnd, &p)) == Step::Move) {
            LoopCursor(CUR_HAND2);
            // The slider and the page curls count as leaving the page too, though they may lie
            // within its area.
            if (!InPageArea(a, p) || HitTestPageSlider(a, p) || IsPointOnPrevCurl(a, p) || IsPointOnNextCurl(a, p)) {
                cancelled = true;
                break;
            }
            POINT d = PixelsToPerMille(a, p.x - pt.x, p.y - pt.y);
            for (int i = 0; i < n; ++i) {
                // Each step starts again from the saved rectangle, so a frame that snapped to a
                // slot comes loose as soon as the pointer has gone far enough.
                ShiftRect(&a->lpFrame[ids[i]].rcFrame, copy[i], d);
                int slot = FindLayoutSlotOfFrame(a, ids[i], slots, nSlots);
                if (slot >= 0) SnapTo(&a->lpFrame[ids[i]].rcFrame, slots[slot].rcFrame);
            }
            SetFramePositions(a);
            Repaint(a);
        }
        int dx = p.x - pt.x, dy = p.y - pt.y;
        if (cancelled) restore(), answer = 2;  // off the page: the frames leave as files
        else if (s == Step::Lost || dx * dx + dy * dy <= 3) restore();
        else {
            answer = 1;
            // This reorders the frame array, so the saved indexes are no longer valid and restore
            // must not be called after it.
            PutSpreadInReadingOrder(a);
        }
        v->nDragState = 0;
    }
    if (IsWindow(hwnd)) InvalidateRect(hwnd, nullptr, FALSE);
    return answer;
}

// Handles 1 to 4 size the frame and those from 10 on turn its picture. Answers 1 once the drag was
// taken up, even if nothing changed, and has no way back: a lost capture keeps the last state.
int TrackFrameSizeRotate(ABM_WND *a, int k, int h, POINT pt)
{
    ABM_VIEW *v = GetAbmView(a);
    if (!v || CoverShown(a) || !h || !EditAllowed(a)) return 0;
    HWND hwnd = a->hWnd;
    // Without a selection the frame is first brought to the top of the spread. Its index changes
    // with that, so k is set again before the rectangle and the reference to the frame are taken.
    if (a->nSelFrame <= 0 && k != a->nPageAtom) {
        MoveFrameToSpreadTop(a, k);
        k = a->nPageAtom;
        Repaint(a);
    }
    RECT r = GetFrameImageRect(a, k);
    ABM_FRAME &f = a->lpFrame[k];
    SRECT copy = f.rcFrame;
    int rot0 = f.nRotation;
    bool rotate = h >= 10;
    const int place = k - a->nPageAtom;
    // A picture being turned is read once at the frame's size and shown turned at each step.
    void *unturned = nullptr;
    const SIZE box = {GetFrameWidth(a, k), GetFrameHeight(a, k)};
    LONG ground = -1;
    wchar_t path[MAX_PATH];
    if (rotate && HasFrameImage(a, k) && place >= 0 && place < ABM_SPREAD_MAX_FRAMES && box.cx > 0 && box.cy > 0 &&
        GetFrameFilePath(a, k, path)) {
        StopAbmLoader(a);  // it would put its own picture in the frame's place
        if (void *read = DibFromFrameFile(path, nullptr, &box)) {
            // If the picture cannot be fitted to the frame, the one that was read serves instead.
            // Either way a single block is left to free at the end.
            unturned = GetJustifyedDib(read, box.cx, box.cy, 1, 1, 0);
            if (unturned) FreePtr(&read);
            else unturned = read;
        }
        ground = GetPictureFileTransparentColor(path);
    }
    // Each step turns a fresh copy of the unturned picture, so the quality does not suffer from
    // turning a picture already turned. When memory runs short the previous preview stays.
    auto preview = [&]() {
        if (!unturned) return;
        const size_t len = GetPtrLen(unturned);
        void *turned = AllocPtr(len);
        if (!turned) return;
        memcpy(turned, unturned, len);
        turned = TurnFramePicture(turned, f.nRotation, box, ground);
        // The turned block is handed to the spread's load entry, which owns it from here on; the
        // block it held before is freed first.
        ABM_LOAD_ENTRY &e = v->load[place];
        FreePtr(&e.pDisplay);
        e.pDisplay = turned;
        e.pSource = f.hImage;
        e.nFrame = k;
        e.bNeedsLoading = 0;
    };
    {
        AbmAnimationPause pause;
        Capture cap(hwnd);
        // Only sizing confines the pointer; for turning it must be free to go all the way round
        // the picture.
        if (!rotate) cap.Confine(ConfineFor(a, h, r));
        v->nDragState = rotate ? 0x20001 : 0x10001;
        POINT c = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        // The angle at the press is the zero point, so taking hold of a handle does not itself
        // turn the picture.
        double a0 = atan2(double(pt.y - c.y), double(pt.x - c.x));
        POINT p;
        while (NextMouse(hwnd, &p) == Step::Move) {
            if (!rotate) SizeCursor(h);
            if (rotate) {
                double ang = atan2(double(p.y - c.y), double(p.x - c.x)) - a0;
                // Rounded to whole degrees; floor keeps this even for negative angles. 0.5 radians
                // is 28.6, so 29; added to an earlier rotation of 60 this makes 89, which snaps to
                // 90.
                int deg = int(floor(ang / 3.14159265359 * 180 + 0.5));
                const uint16_t turn = uint16_t(NormalizeRotation(deg + rot0));
                if (turn != f.nRotation) {
                    f.nRotation = turn;
                    preview();
                }
            } else {
                SizeEdges(a, h, &f.rcFrame, copy, PixelsToPerMille(a, p.x - pt.x, p.y - pt.y));
            }
            SetFramePositions(a);
            Repaint(a);
        }
        SetFramePositions(a);
        // The frame's kept thumbnail is made again turned as it now stands, so that the list,
        // the shelf and the saved album show it so too.
        FreePtr(&unturned);
        if (rotate && f.nRotation != rot0 && HasFrameImage(a, k)) RebuildThumbs(a, k);
        // The preview is given up and the entry's source cleared, so that the temporary picture is
        // not taken for the frame's loaded one.
        if (place >= 0 && place < ABM_SPREAD_MAX_FRAMES) {
            FreePtr(&v->load[place].pDisplay);
            v->load[place].pSource = nullptr;
        }
        v->nDragState = 0;
    }
    if (IsWindow(hwnd)) InvalidateRect(hwnd, nullptr, FALSE);
    return 1;
}

// Sizes a memo by a press in the band along its edge. A press outside the memo or well inside it
// gives 0 and changes nothing, so the caller can treat it as something else.
int TrackMemoSize(ABM_WND *a, int k, int h, POINT pt)
{
    ABM_VIEW *v = GetAbmView(a);
    if (!v || CoverShown(a) || !h || !EditAllowed(a)) return 0;
    RECT m = GetFrameMemoRect(a, k);
    if (!PtInRect(&m, pt)) return 0;
    if (pt.x >= m.left + kBand && pt.x < m.right - kBand && pt.y >= m.top + kBand && pt.y < m.bottom - kBand) return 0;
    HWND hwnd = a->hWnd;
    ABM_FRAME &f = a->lpFrame[k];
    SRECT copy = f.rcMemo;
    {
        AbmAnimationPause pause;
        Capture cap(hwnd);
        cap.Confine(ConfineFor(a, h, m));
        v->nDragState = 0x10002;
        POINT p;
        while (NextMouse(hwnd, &p) == Step::Move) {
            SizeCursor(h);
            SizeEdges(a, h, &f.rcMemo, copy, PixelsToPerMille(a, p.x - pt.x, p.y - pt.y));
            SetFramePositions(a);
            Repaint(a);
        }
        v->nDragState = 0;
    }
    if (IsWindow(hwnd)) InvalidateRect(hwnd, nullptr, FALSE);
    return 1;
}

// Moves one memo, whatever else is selected, and answers like FrameMoveLoop: 0 unchanged, 1 moved,
// 2 off the page. The order of the frames is not touched, since a memo's place does not decide it.
static int MemoMoveLoop(ABM_WND *a, int k, POINT pt, const POINT *first)
{
    ABM_VIEW *v = GetAbmView(a);
    if (!v || !EditAllowed(a)) return 0;
    HWND hwnd = a->hWnd;
    ABM_FRAME &f = a->lpFrame[k];
    SRECT copy = f.rcMemo;
    const std::vector<ABM_PAGE_SLOT> slotList = GetAbmPageSlots(a);
    const ABM_PAGE_SLOT *slots = slotList.data();
    const int nSlots = int(slotList.size());
    int answer = 0;
    {
        AbmAnimationPause pause;
        Capture cap(hwnd);
        v->nDragState = 0x10002;
        POINT p = pt;
        Step s;
        bool cancelled = false;
        if (first) p = *first;
        while (first ? (first = nullptr, s = Step::Move, true) : (s = NextMouse(hwnd, &p)) == Step::Move) {
            LoopCursor(CUR_HAND2);
            if (!InPageArea(a, p)) {
                cancelled = true;
                break;
            }
            ShiftRect(&f.rcMemo, copy, PixelsToPerMille(a, p.x - pt.x, p.y - pt.y));
            int slot = FindLayoutSlotOfMemo(a, k, slots, nSlots);
            if (slot >= 0) SnapTo(&f.rcMemo, slots[slot].rcMemo);
            SetFramePositions(a);
            Repaint(a);
        }
        int dx = p.x - pt.x, dy = p.y - pt.y;
        // A lost capture, leaving the page or a shift below two pixels puts the memo back. Only
        // leaving the page is reported as 2.
        if (cancelled || s == Step::Lost || dx * dx + dy * dy < 4) {
            f.rcMemo = copy;
            SetFramePositions(a);
            if (cancelled) answer = 2;  // off the page: the memos leave as files
        } else {
            answer = 1;
        }
        v->nDragState = 0;
    }
    if (IsWindow(hwnd)) InvalidateRect(hwnd, nullptr, FALSE);
    return answer;
}

// The album's setting holds for all frames, and a frame carrying FRMFLAG_OPENS is exempt from it
// and opens on a single click.
int OpensOnDoubleClick(const ABM_WND *a, int k) { return a->Opening && !GetFrameFlag(&a->lpFrame[k], FRMFLAG_OPENS); }

// A drawing in an album that can be edited goes to its drawing program first. The viewer is used
// for everything else, and also when the drawing could not be opened that way.
void OpenFrameOrDrawing(HWND owner, ABM_WND *a, int k, int nShow)
{
    if (!g.bViewer && a->nAbmKind == 0 && IsExecDrawPr(a, k)) {
        g_bDrawDoubleClick = 1;  // the edited drawing comes back as JPEG
        const int opened = EditAlbumDrawCmdProc(owner, a, k);
        g_bDrawDoubleClick = 0;
        if (opened) return;
    }
    OpenFrameInViewer(owner, a, k, nShow, 0);
}

namespace {
// The last click that opened a frame's picture: its album window, time and screen point.
struct OPENING_CLICK {
    HWND hwnd;
    DWORD tick;
    POINT pt;
} s_openingClick;
} // namespace

// Tells whether a click is the second half of a double click whose first half already opened a
// picture: same window, within the system's double-click time and distance.
bool IsRestOfOpeningClick(HWND hwnd)
{
    const OPENING_CLICK c = s_openingClick;
    if (!c.hwnd || c.hwnd != hwnd) return false;
    POINT at;
    GetCursorPos(&at);
    const bool rest = GetTickCount() - c.tick <= GetDoubleClickTime() &&
                      std::abs(at.x - c.pt.x) <= GetSystemMetrics(SM_CXDOUBLECLK) &&
                      std::abs(at.y - c.pt.y) <= GetSystemMetrics(SM_CYDOUBLECLK);
    // The record is used up by the first question from its own window, whatever the answer; a
    // question from another window leaves it alone.
    s_openingClick = OPENING_CLICK{};
    return rest;
}

void OpenPressedFrame(ABM_WND *a, int k)
{
    PlaySoundEffect(L"pushbtn.wav");
    OpenFrameOrDrawing(a->hWnd, a, k, 0);
}

// A press released where it began. Without Shift and Ctrl (or on a memo) the multi-selection
// goes and the frame becomes the focus; a picture then opens, or, when the album opens frames by
// a double click, its animation starts over and its sound plays. With Shift or Ctrl, a frame that
// was already selected changes the selection again.
static void ClickFrame(ABM_WND *a, int k, POINT press, POINT release, int flags)
{
    bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
    bool memo = (flags & ABMPRESS_MEMO) != 0;
    HWND hwnd = a->hWnd;
    if ((shift || ctrl) && !memo) {
        if (flags & ABMPRESS_RESELECT) {
            ChangeAbmSelection(hwnd, a, k, shift, ctrl);
            RedrawFrames(a, -1);
        }
        return;
    }
    if (HasAbmMultiSelection(a)) ClearAbmSelection(a);
    // A press on a memo, or one that has just cleared a selection, ends here: it neither moves the
    // focus nor opens anything.
    if (memo || (flags & ABMPRESS_CLEARED)) return;
    if (a->nFocus != k) {
        int old = a->nFocus;
        a->nFocus = k;
        RedrawFrames(a, old);
    }
    if (!HasFrameImage(a, k)) return;
    int dx = release.x - press.x, dy = release.y - press.y;
    // Opening needs the release within 8 pixels of the press: 6 and 5 gives 61 and opens, 8 and 1
    // gives 65 and does not.
    if (dx * dx + dy * dy > 64) return;
    if (!OpensOnDoubleClick(a, k)) {
        POINT at;
        GetCursorPos(&at);
        // Noted before the picture opens, so that the record is already there if the second click
        // of a double click arrives meanwhile.
        s_openingClick = OPENING_CLICK{hwnd, GetTickCount(), at};
        OpenPressedFrame(a, k);
        return;
    }
    if (GetFrameFlag(&a->lpFrame[k], FRMFLAG_ANIMATED)) RestartFrameAnimation(a, k);
    RedrawAlbumWindow(a, nullptr);
    PostMessageW(hwnd, WM_ABM_PLAY_SOUND, WPARAM(a->nFocus), 0);
}

// Decides what a press on a frame becomes. A release leads to ClickFrame; a shift of more than two
// pixels starts a move within the page, which turns into a drag of files when it leaves the page.
void TrackFrameClickOrDrag(ABM_WND *a, int k, POINT pt, int flags)
{
    HWND hwnd = a->hWnd;
    POINT p = pt;
    bool dragged = false;
    Step s;
    {
        Capture cap(hwnd);
        while ((s = NextMouse(hwnd, &p)) == Step::Move) {
            int dx = p.x - pt.x, dy = p.y - pt.y;
            // Albums with another nAbmKind than 0 never start a drag; there the loop just runs on
            // to the release.
            if (dx * dx + dy * dy > 4 && a->nAbmKind == 0) {
                dragged = true;
                break;
            }
        }
    }
    if (!dragged) {
        if (s == Step::Up) ClickFrame(a, k, pt, p, flags);  // a lost capture is no click
        return;
    }
    StopAbmLoader(a);
    // FrameMoveLoop moves the focused frame, so the pressed one must get the focus first. With a
    // multi-selection the focus is left as it is.
    if (!HasAbmMultiSelection(a)) a->nFocus = k;
    int part = 0;
    HitTestFrame(a, pt, &part);
    const int memo = (flags & ABMPRESS_MEMO) != 0;
    // Fixed frames do not move: the drag takes their files out at once.
    if (a->FixThumb) return StartFrameDragOut(a, memo, k);
    // The move that started the drag is its first step; one that leaves the page drags out.
    const int moved = part == 2 || memo ? MemoMoveLoop(a, k, pt, &p) : FrameMoveLoop(a, k, pt, &p);
    if (moved == 2) StartFrameDragOut(a, memo, k);
}
