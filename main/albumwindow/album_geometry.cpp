// The book model: page units scaled by dpi and zoom, per-mille frame rectangles.
#include "main/albumwindow/album_geometry.h"
#include "main/albumwindow/album_view.h"
#include "main/storage/abm_wnd.h"
#include "main/startup/globals.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/albumwindow/album_buttons.h"

namespace {

// Page units: the spread is laid out on a grid of 640 by 480, which is one pixel per unit at 96
// dpi and zoom 100.
constexpr int kSpreadW = 640, kSpreadH = 480;
// In pixels as they stand: neither dpi nor zoom changes the edge band or the 8-pixel corner
// squares below, whereas the tree cell grows with dpi.
constexpr int kEdgeBand = 8;
constexpr int kHandle = 8;
constexpr int kTreeCell = 120;

// One table serves every album window. Rectangles are in unscaled page units, written for
// left-to-right books; the getters mirror them where the paging order asks for it.
ABM_SKIN_METRICS g_skin = {
    {15, 31, 625, 465}, {304, 25, 634, 470}, 6, 35, 1, {4, 4, 16, 16}, {kSpreadW, kSpreadH}, {32, 32},
};

// Falls back to 96, a scale of 1, while no dpi is set, so no caller multiplies by zero.
int Dpi() { return g.nDpi > 0 ? g.nDpi : 96; }
int ByDpi(int v) { return v * Dpi() / 96; }
bool RightToLeft(const ABM_WND *a) { return a->PgngOrdr == 1; }

// Frame extents: zoom and per-mille first, +0.9, then dpi.
int Extent(const ABM_WND *a, int perMille, int units)
{
    // Adding 0.9 before truncation rounds nearly every fraction up, but leaves whole numbers
    // alone. 333 per mille of 610 units at zoom 100 is 203.13, so 204; at 144 dpi that becomes
    // 306. ScaleAbmValue rounds differently, so mixing the two for one edge can shift it by a
    // pixel.
    double n = units * ((a->nZoom / 100.0) * perMille / 1000.0) + 0.9;
    return int(n) * Dpi() / 96;
}

// Gives null for an index outside the album, which the size and position getters below turn into
// 0.
const ABM_FRAME *Frame(const ABM_WND *a, int i)
{
    if (!a->lpFrame || i < 0 || i >= a->nNum) return nullptr;
    return &a->lpFrame[i];
}

// The upper bound is applied first: with nNum 0 the index becomes -1 and then 0. The caller still
// has to rule out an empty album before reading that frame.
int Clamp(const ABM_WND *a, int i)
{
    if (i >= a->nNum) i = a->nNum - 1;
    if (i < 0) i = 0;
    return i;
}

int CoverShown(const ABM_WND *a)
{
    const ABM_VIEW *v = GetAbmView(a);
    return v && (v->bFrontCover || v->bBackCover);
}

} // namespace

// Hands out the live table, so a write through this pointer changes the geometry of all albums at
// once. Positions already stored in ptFrame stay as they were until SetFramePositions runs again.
ABM_SKIN_METRICS *AbmSkinMetrics() { return &g_skin; }

// Dpi comes first, in whole numbers, then zoom, rounded to nearest. 15 units at 120 dpi give 18
// (18.75 cut), and at zoom 50 then 9.
int ScaleAbmValue(const ABM_WND *abm_w, int v)
{
    int d = v * Dpi() / 96;
    return int(d * abm_w->nZoom / 100.0 + 0.5);
}

int GetPageAreaUnitTop(const ABM_WND *) { return g_skin.rcPageArea.top; }
int GetPageAreaUnitBottom(const ABM_WND *) { return g_skin.rcPageArea.bottom; }
int GetPageAreaUnitWidth(const ABM_WND *) { return g_skin.rcPageArea.right - g_skin.rcPageArea.left; }
int GetPageAreaUnitHeight(const ABM_WND *) { return g_skin.rcPageArea.bottom - g_skin.rcPageArea.top; }

int GetPageWidth(const ABM_WND *a) { return ScaleAbmValue(a, kSpreadW); }
int GetPageHeight(const ABM_WND *a) { return ScaleAbmValue(a, kSpreadH); }
// For right-to-left paging the area is reflected in the spread, so its left side comes from the
// unit right side: a right of 625 gives 640 - 625 = 15. GetPageAreaRight swaps likewise, which
// keeps left below right.
int GetPageAreaLeft(const ABM_WND *a)
{
    return ScaleAbmValue(a, RightToLeft(a) ? kSpreadW - g_skin.rcPageArea.right : g_skin.rcPageArea.left);
}
int GetPageAreaRight(const ABM_WND *a)
{
    return ScaleAbmValue(a, RightToLeft(a) ? kSpreadW - g_skin.rcPageArea.left : g_skin.rcPageArea.right);
}
int GetPageAreaTop(const ABM_WND *a) { return ScaleAbmValue(a, g_skin.rcPageArea.top); }
int GetPageAreaBottom(const ABM_WND *a) { return ScaleAbmValue(a, g_skin.rcPageArea.bottom); }
int GetPageAreaWidth(const ABM_WND *a) { return GetPageAreaRight(a) - GetPageAreaLeft(a); }
int GetPageAreaHeight(const ABM_WND *a) { return GetPageAreaBottom(a) - GetPageAreaTop(a); }
int GetCoverTop(const ABM_WND *a) { return GetPageAreaTop(a); }
int GetCoverBottom(const ABM_WND *a) { return GetPageAreaBottom(a); }
int GetCoverPicLeft(const ABM_WND *a)
{
    return ScaleAbmValue(a, RightToLeft(a) ? kSpreadW - g_skin.rcCoverPic.right : g_skin.rcCoverPic.left);
}
int GetCoverPicRight(const ABM_WND *a)
{
    return ScaleAbmValue(a, RightToLeft(a) ? kSpreadW - g_skin.rcCoverPic.left : g_skin.rcCoverPic.right);
}
int GetCoverPicTop(const ABM_WND *a) { return ScaleAbmValue(a, g_skin.rcCoverPic.top); }
int GetCoverPicBottom(const ABM_WND *a) { return ScaleAbmValue(a, g_skin.rcCoverPic.bottom); }
int GetCoverPicWidth(const ABM_WND *a) { return GetCoverPicRight(a) - GetCoverPicLeft(a); }
int GetCoverPicHeight(const ABM_WND *a) { return GetCoverPicBottom(a) - GetCoverPicTop(a); }
int GetFocusMarkLeft(const ABM_WND *a) { return ScaleAbmValue(a, g_skin.rcFocusMark.left); }
int GetFocusMarkTop(const ABM_WND *a) { return ScaleAbmValue(a, g_skin.rcFocusMark.top); }
// In rcFocusMark the right and bottom members hold a width and a height, not edges: left 4 and
// right 16 put the edge at 20 units.
int GetFocusMarkRight(const ABM_WND *a)
{
    return ScaleAbmValue(a, g_skin.rcFocusMark.left + g_skin.rcFocusMark.right);
}
int GetFocusMarkBottom(const ABM_WND *a)
{
    return ScaleAbmValue(a, g_skin.rcFocusMark.top + g_skin.rcFocusMark.bottom);
}
int GetFocusMarkWidth(const ABM_WND *a) { return GetFocusMarkRight(a) - GetFocusMarkLeft(a); }
int GetFocusMarkHeight(const ABM_WND *a) { return GetFocusMarkBottom(a) - GetFocusMarkTop(a); }
int GetDeskWidth(const ABM_WND *a) { return ScaleAbmValue(a, g_skin.szDesk.cx); }
int GetDeskHeight(const ABM_WND *a) { return ScaleAbmValue(a, g_skin.szDesk.cy); }
int GetTitleBandGap(const ABM_WND *a) { return ScaleAbmValue(a, g_skin.nTitleBandGap); }
int GetSliderTop(const ABM_WND *a) { return ScaleAbmValue(a, g_skin.nSliderTop); }
int GetTitleSecondLineTop(const ABM_WND *a) { return ScaleAbmValue(a, g_skin.nTitleSecondLineTop); }
// The title starts as far from the left edge as the page area lies below the top.
int GetTitleLeft(const ABM_WND *a) { return GetPageAreaTop(a); }
// The button row's left is taken to pixels by dpi alone, without zoom. The page area's top is
// subtracted because that is where GetTitleLeft starts the title.
int GetTitleWidth(const ABM_WND *a) { return ByDpi(GetAbmButtonRowLeft(a)) - GetPageAreaTop(a); }

int GetCoverEdgeX(const ABM_WND *a)
{
    if (!RightToLeft(a)) return GetPageAreaRight(a);
    return GetPageAreaLeft(a) + GetPageAreaWidth(a) / 2;
}
int GetBackCoverEdgeX(const ABM_WND *a)
{
    if (RightToLeft(a)) return GetPageAreaLeft(a);
    return GetPageAreaLeft(a) + GetPageAreaWidth(a) / 2;
}

// Returns twice the x of the mark's centre; the two callers halve it after taking off or adding
// the mark's width. A desk of 640 gives 320, so a 32-pixel mark spans 144 to 176, centred on a
// quarter of the desk. Right to left it gives 960 and a span of 464 to 496, centred on three
// quarters.
static int CoverMarkCentre(const ABM_WND *a)
{
    return RightToLeft(a) ? GetDeskWidth(a) * 3 / 2 : GetDeskWidth(a) / 2;
}
int GetCoverMarkLeft(const ABM_WND *a) { return (CoverMarkCentre(a) - ScaleAbmValue(a, g_skin.szCoverMark.cx)) / 2; }
int GetCoverMarkRight(const ABM_WND *a) { return (ScaleAbmValue(a, g_skin.szCoverMark.cx) + CoverMarkCentre(a)) / 2; }
int GetCoverMarkTop(const ABM_WND *a) { return GetCoverBottom(a) - ScaleAbmValue(a, g_skin.szCoverMark.cy); }
int GetCoverMarkBottom(const ABM_WND *a) { return GetCoverBottom(a); }

// The slider's parts follow dpi but not zoom, so they keep their size when the album is zoomed.
int GetSliderTrackWidth(const ABM_WND *) { return ByDpi(100); }
int GetSliderTrackHeight(const ABM_WND *) { return ByDpi(4); }
int GetSliderKnobWidth(const ABM_WND *) { return ByDpi(8); }
int GetSliderKnobHeight(const ABM_WND *) { return ByDpi(14); }
// ptKnob.x is kept as for left-to-right paging and reflected only here, taking off the knob's
// width so that the result is still a left edge: desk 640, knob 8 and x 100 give 532.
int GetSliderKnobLeft(const ABM_WND *a)
{
    const ABM_VIEW *v = GetAbmView(a);
    int x = v ? v->ptKnob.x : 0;
    return RightToLeft(a) ? GetDeskWidth(a) - x - GetSliderKnobWidth(a) : x;
}
int GetSliderKnobTop(const ABM_WND *a)
{
    const ABM_VIEW *v = GetAbmView(a);
    return v ? v->ptKnob.y : 0;
}

// The width is scaled from the per-mille difference, not from two scaled edges, so left plus width
// can miss the scaled right by a pixel: of 610 units, 50 to 100 per mille gives left 31 and width
// 31, while 100 per mille alone is 61. In tree view each existing frame has the same cell,
// whatever its rectangle or the zoom.
int GetFrameWidth(const ABM_WND *a, int i)
{
    const ABM_FRAME *f = Frame(a, i);
    if (!f) return 0;
    if (IsTreeViewMode()) return ByDpi(kTreeCell);
    return Extent(a, f->rcFrame.right - f->rcFrame.left, GetPageAreaUnitWidth(a));
}
int GetFrameHeight(const ABM_WND *a, int i)
{
    const ABM_FRAME *f = Frame(a, i);
    if (!f) return 0;
    if (IsTreeViewMode()) return ByDpi(kTreeCell);
    return Extent(a, f->rcFrame.bottom - f->rcFrame.top, GetPageAreaUnitHeight(a));
}
// Measured from the page area's left and not mirrored; SetFramePositions does the mirroring for
// frames.
int GetFrameLeft(const ABM_WND *a, int i)
{
    const ABM_FRAME *f = Frame(a, i);
    return f ? Extent(a, f->rcFrame.left, GetPageAreaUnitWidth(a)) : 0;
}
int GetFrameTop(const ABM_WND *a, int i)
{
    const ABM_FRAME *f = Frame(a, i);
    return f ? Extent(a, f->rcFrame.top, GetPageAreaUnitHeight(a)) : 0;
}
int GetFrameBottom(const ABM_WND *a, int i)
{
    const ABM_FRAME *f = Frame(a, i);
    return f ? Extent(a, f->rcFrame.bottom, GetPageAreaUnitHeight(a)) : 0;
}
int GetFrameSubRectWidth(const ABM_WND *a, int i)
{
    const ABM_FRAME *f = Frame(a, i);
    return f ? Extent(a, f->rcMemo.right - f->rcMemo.left, GetPageAreaUnitWidth(a)) : 0;
}
int GetFrameSubRectHeight(const ABM_WND *a, int i)
{
    const ABM_FRAME *f = Frame(a, i);
    return f ? Extent(a, f->rcMemo.bottom - f->rcMemo.top, GetPageAreaUnitHeight(a)) : 0;
}
// Unlike GetFrameLeft, this mirrors by itself: a memo from 600 to 900 per mille starts at 100 in a
// right-to-left book. The result is relative to the page area, so callers add GetPageAreaLeft and
// must not mirror again.
int GetFrameSubRectLeft(const ABM_WND *a, int i)
{
    const ABM_FRAME *f = Frame(a, i);
    if (!f) return 0;
    return Extent(a, RightToLeft(a) ? 1000 - f->rcMemo.right : f->rcMemo.left, GetPageAreaUnitWidth(a));
}
int GetFrameSubRectRight(const ABM_WND *a, int i)
{
    const ABM_FRAME *f = Frame(a, i);
    if (!f) return 0;
    return Extent(a, RightToLeft(a) ? 1000 - f->rcMemo.left : f->rcMemo.right, GetPageAreaUnitWidth(a));
}
int GetFrameSubRectTop(const ABM_WND *a, int i)
{
    const ABM_FRAME *f = Frame(a, i);
    return f ? Extent(a, f->rcMemo.top, GetPageAreaUnitHeight(a)) : 0;
}
int GetFrameSubRectBottom(const ABM_WND *a, int i)
{
    const ABM_FRAME *f = Frame(a, i);
    return f ? Extent(a, f->rcMemo.bottom, GetPageAreaUnitHeight(a)) : 0;
}

int GetAbmWindowLeft(const ABM_WND *a) { return a->rcWnd.left; }
int GetAbmWindowTop(const ABM_WND *a) { return a->rcWnd.top; }

// Pages 2n and 2n+1 make one spread, so 4 and 5 both match as 2. Returns nNum, not a valid index,
// when no frame lies on the spread.
int GetSpreadTopFrame(const ABM_WND *a, int page)
{
    if (!a->lpFrame) return 0;
    for (int i = 0; i < a->nNum; ++i)
        if (a->lpFrame[i].nPage / 2 == page / 2) return i;
    return a->nNum;
}

int GetPageTopFrame(const ABM_WND *a, int i)
{
    if (!a->lpFrame || a->nNum <= 0) return 0;
    i = Clamp(a, i);
    for (int k = 0; k < a->nNum; ++k)
        if (a->lpFrame[k].nPage == a->lpFrame[i].nPage) return k;
    return i;
}

// An index past the end counts as two pages after the last frame's, that is, on the next spread:
// last page 6 gives 8. This keeps GetCurPage meaningful when nPageAtom equals nNum, the value
// GetNextPageTopFrame returns at the end.
int GetFramePage(const ABM_WND *a, int i)
{
    if (!a->lpFrame || a->nNum <= 0) return 0;
    if (i < 0) i = 0;
    if (i >= a->nNum) return a->lpFrame[a->nNum - 1].nPage + 2;
    return a->lpFrame[i].nPage;
}

int GetCurPage(const ABM_WND *a) { return GetFramePage(a, a->nPageAtom); }

// Looks for the first frame of the current page, even if nPageAtom stands in its middle, and steps
// back one. With pages 0,0,2,2,2 and nPageAtom 3 the hit is frame 2 and the result 1. On the first
// page the result is 0, the same as for a real frame 0.
int GetPrevPageLastFrame(const ABM_WND *a)
{
    if (!a->lpFrame) return 0;
    int page = GetCurPage(a);
    int i = a->nPageAtom;
    for (int k = 0; k < a->nPageAtom && k < a->nNum; ++k)
        if (a->lpFrame[k].nPage >= page) {
            i = k;
            break;
        }
    return i > 0 ? i - 1 : 0;
}

int GetNextPageTopFrame(const ABM_WND *a)
{
    if (!a->lpFrame) return 0;
    int page = GetCurPage(a);
    for (int k = a->nPageAtom + 1; k < a->nNum; ++k)
        if (a->lpFrame[k].nPage > page) return k;
    return a->nNum;
}

int GetPageFrameCount(const ABM_WND *a, int i)
{
    if (!a->lpFrame || a->nNum <= 0) return 0;
    int page = a->lpFrame[Clamp(a, i)].nPage;
    int n = 0;
    for (int k = 0; k < a->nNum; ++k) {
        // Stopping here relies on the frames being sorted by nPage; a frame of this page behind a
        // higher one would not be counted.
        if (a->lpFrame[k].nPage > page) break;
        if (a->lpFrame[k].nPage == page) ++n;
    }
    return n;
}

// One past the page's last frame. Adding a count to the first index is right only while a page's
// frames lie next to each other.
int GetPageEndFrame(const ABM_WND *a, int i)
{
    if (!a->lpFrame) return 0;
    return GetPageTopFrame(a, i) + GetPageFrameCount(a, i);
}

// The corners are tested before the sides because a corner point satisfies both. Points beyond the
// window count as on the nearest edge, as there is no outer limit.
int HitTestAbmWindowEdge(const ABM_WND *a, POINT pt)
{
    int w = GetPageWidth(a), h = GetPageHeight(a);
    bool l = pt.x < kEdgeBand, r = pt.x >= w - kEdgeBand, t = pt.y < kEdgeBand, b = pt.y >= h - kEdgeBand;
    if (l && t) return ABM_EDGE_TOP_LEFT;
    if (r && t) return ABM_EDGE_TOP_RIGHT;
    if (l && b) return ABM_EDGE_BOTTOM_LEFT;
    if (r && b) return ABM_EDGE_BOTTOM_RIGHT;
    if (t) return ABM_EDGE_TOP;
    if (l) return ABM_EDGE_LEFT;
    if (b) return ABM_EDGE_BOTTOM;
    if (r) return ABM_EDGE_RIGHT;
    return ABM_EDGE_NONE;
}

int IsPointAbovePageArea(const ABM_WND *a, POINT pt) { return pt.y < GetPageAreaTop(a); }
int IsPointOutsidePageRows(const ABM_WND *a, POINT pt)
{
    return pt.y < GetPageAreaTop(a) || pt.y >= GetPageAreaBottom(a);
}
int IsPointOnFocusMark(const ABM_WND *a, POINT pt)
{
    return pt.x >= GetFocusMarkLeft(a) && pt.x < GetFocusMarkRight(a) && pt.y >= GetFocusMarkTop(a) &&
           pt.y < GetFocusMarkBottom(a);
}

// Works on the memo rectangles, not the picture frames. Returns 1 to 4 for the top left, top
// right, bottom left and bottom right corner square, and 0 otherwise.
int HitTestFrameHandle(const ABM_WND *a, POINT pt, int *pnFrame)
{
    if (CoverShown(a) || g.bViewer || a->nAbmKind != 0 || a->FixThumb || a->nSelFrame > 0) return 0;
    if (pt.x < GetPageAreaLeft(a) || pt.x >= GetPageAreaRight(a) || pt.y < GetPageAreaTop(a) ||
        pt.y >= GetPageAreaBottom(a))
        return 0;
    int end = a->nPageAtom + GetPageFrameCount(a, a->nPageAtom);
    // GetPageFrameCount clamps its index, so for an nPageAtom past the end it counts the last
    // page; the nNum test keeps the loop off frames that do not exist.
    for (int k = a->nPageAtom; k < end && k < a->nNum; ++k) {
        int l = GetPageAreaLeft(a) + GetFrameSubRectLeft(a, k);
        int t = GetPageAreaTop(a) + GetFrameSubRectTop(a, k);
        int r = l + GetFrameSubRectWidth(a, k), b = t + GetFrameSubRectHeight(a, k);
        if (pt.x < l || pt.x >= r || pt.y < t || pt.y >= b) continue;
        // The first memo under the point decides, and a memo beneath it is not tried. Inside the
        // 8-pixel rim pnFrame is left untouched, but on the rim between two corners it is set
        // although the result is 0.
        if (pt.x >= l + kHandle && pt.x < r - kHandle && pt.y >= t + kHandle && pt.y < b - kHandle) return 0;
        if (pnFrame) *pnFrame = k;
        bool left = pt.x < l + kHandle, right = pt.x >= r - kHandle;
        bool top = pt.y < t + kHandle, bottom = pt.y >= b - kHandle;
        if (left && top) return 1;
        if (right && top) return 2;
        if (left && bottom) return 3;
        if (right && bottom) return 4;
        return 0;
    }
    return 0;
}

int HitTestDropMark(const ABM_WND *, POINT) { return -1; }
int IsPointOnTrashMark(const ABM_WND *, POINT) { return 0; }

// Must run again after the frames, nPageAtom, zoom or dpi change: painting and hit testing take
// positions from ptFrame, and FillPageLoadList reads a frame for each position without checking
// nNum. It also repairs bad rectangles in the album's own frames, even when there is no view.
int SetFramePositions(ABM_WND *a)
{
    ABM_VIEW *v = GetAbmView(a);
    if (!a->lpFrame || a->nNum <= 0) {
        if (v) v->nFramePositions = 0;
        return 0;
    }
    int n = GetPageFrameCount(a, a->nPageAtom);
    // A spread never gets more positions than the table holds; frames beyond it are not shown.
    if (n > ABM_SPREAD_MAX_FRAMES) n = ABM_SPREAD_MAX_FRAMES;
    for (int place = 0; place < n; ++place) {
        int k = a->nPageAtom + place;
        if (k >= a->nNum) {
            n = place;
            break;
        }
        SRECT &r = a->lpFrame[k].rcFrame;
        if (r.left > r.right) r.left = 333, r.right = 666;
        if (r.top > r.bottom) r.top = 333, r.bottom = 666;
        // The test is in pixels at the current zoom, the repair in per mille, so a small frame can
        // pass at a high zoom and be widened to 100 per mille at a low one.
        if (GetFrameWidth(a, k) < 8) r.right = int16_t(r.left + 100);
        if (GetFrameHeight(a, k) < 8) r.bottom = int16_t(r.top + 100);
        // Shifts the whole frame, keeping its size, so that a strip of the page area still holds
        // part of it: 980 to 1080 becomes 950 to 1050, and in the lines below -80 to 20 becomes
        // -50 to 50. The size repairs come first, so the shift works on final edges.
        if (r.left > 950) { int d = r.left - 950; r.left = int16_t(r.left - d); r.right = int16_t(r.right - d); }
        if (r.top > 950) { int d = r.top - 950; r.top = int16_t(r.top - d); r.bottom = int16_t(r.bottom - d); }
        if (r.right < 50) { int d = 50 - r.right; r.left = int16_t(r.left + d); r.right = int16_t(r.right + d); }
        if (r.bottom < 50) { int d = 50 - r.bottom; r.top = int16_t(r.top + d); r.bottom = int16_t(r.bottom + d); }
        int x = GetPageAreaLeft(a) + GetFrameLeft(a, k);
        // Reflects the frame in the full spread width, taking off its own width to get a left edge
        // again: 640 - 76 - 92 = 472.
        if (RightToLeft(a)) x = GetPageWidth(a) - x - GetFrameWidth(a, k);
        int y = GetPageAreaTop(a) + GetFrameTop(a, k);
        if (v) v->ptFrame[place] = POINT{x, y};
    }
    if (v) v->nFramePositions = n;
    return 1;
}
