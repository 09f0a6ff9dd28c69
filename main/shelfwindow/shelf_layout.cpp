// Shelf geometry. Widths follow the album records and the BOX profile without invalidation:
// the spine edges worked out are kept and checked against what they hang on at each call.
#include "main/shelfwindow/shelf_layout.h"
#include "main/shelfwindow/shelf_state.h"
#include "main/shelfwindow/shelf_paint.h"
#include "main/shelfwindow/shelf_buttons.h"
#include "main/shelfwindow/shelf_bookend.h"
#include "main/shelfwindow/shelf_skin.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/bookshelf_view.h"
#include "main/storage/box_profile.h"
#include "main/storage/box_profile_ranges.h"
#include "platform/Corvell/corvell.h"
#include <cwchar>
#include <string>
#include <vector>

// Works out where each spine, the bookend and the header parts of the shelf lie, and turns pointer
// positions back into albums, BOXes and area codes. ComputeSpineWidth gives one album's width;
// Edges sums the widths into a kept list of left edges, which the position, visibility, scroll and
// drop methods read. Edges are unscrolled, so window positions come from subtracting
// g.bks.nScrollPos. GetShelfScrollMax must run after a layout change, because the hit tests and
// the slider read the g_shelf.nScrollMax it stores. The pointer loops keep control until the
// button is released or the capture is lost, and the album selection lives in g_shelf beside the
// focused album.
BKS_SHELF g_shelf;

// Scales a length given for 96 dpi, cutting the fraction: 20 at 144 dpi gives 30. A dpi still at 0
// counts as 96.
int Dpi96(int n) { return n * (g.nDpi ? g.nDpi : 96) / 96; }

namespace {

// Width and Height read the stored rectangle, not the live window, so rcBksWnd must be up to date
// before any geometry is asked for.
int Width() { return g_shelf.rcBksWnd.right - g_shelf.rcBksWnd.left; }
int Height() { return g_shelf.rcBksWnd.bottom - g_shelf.rcBksWnd.top; }
bool HaveWindow() { return g.hwndMain && IsWindow(g.hwndMain); }

void BoxPath(wchar_t *path) { GetBoxProfPath(path, MAX_PATH); }

} // namespace

// Grows with the frame count but flattens out below 2c. With c = 50, no frames give (10000 - 6000)
// / 100 = 40 and 200 frames give (10000 - 3000) / 100 = 70. The products come before the divisions
// to keep precision in integers.
int SpineWidthForFrames(int c, int n) { return (200 * c - 24000 * c / (n + 200)) / 100; }
// The frame formula for n = 5, times 2.5: c = 50 gives (10000 - 5853) * 2.5 / 100, cut to 103.
int ClosedBoxSpineWidth(int c) { return int((200 * c - 24000 * c / 205) * 2.5 / 100); }
// An eighth of the width of an album without frames: c = 50 gives 4000 / 800 = 5.
int BoxSpineExtra(int c) { return (200 * c - 24000 * c / 200) / 800; }
int SpineBaseForShelf(int shelfH) { return shelfH * 50 / BKS_REF_HEIGHT; }
// Scales the frame picture's width with the shelf height and rounds an odd result down, so 33
// becomes 32.
int FrameWidthForShelf(int w, int shelfH)
{
    int t = w * shelfH / BKS_REF_HEIGHT;
    return (t & 1) ? t - 1 : t;
}

ABM_WND *ShelfAlbum(int i)
{
    if (i < 0 || i >= g.nAbm || !g.lpAbm) return nullptr;
    return static_cast<ABM_WND *>(g.lpAbm) + i;
}

int GetClosedBoxSpineWidth() { return ClosedBoxSpineWidth(g_shelf.nSpineBase); }

namespace {

// Works out one width from scratch, without the memo, so that Edges can call it while filling the
// memo. A result of 0 means that the album takes no room on the shelf.
int ComputeSpineWidth(int nAbm)
{
    ABM_WND *a = ShelfAlbum(nAbm);
    if (!a || !HaveWindow()) return 0;
    if (g.bks.nPlanFlag == 4 && a->bKaisouHidden) return 0;
    int c = g_shelf.nSpineBase, m = g_shelf.nMargin;
    wchar_t path[MAX_PATH];
    BoxPath(path);
    BOX_POS pos = {};
    bool inBox = FindBoxOfAlbum(path, nAbm, &pos) != 0;
    bool open = inBox && IsBoxOpen(pos.nBox);
    // A closed BOX is drawn as one spine: its first album carries the whole width and the others
    // get 0, so sums over all albums stay right.
    if (inBox && !open) return pos.bFirst ? GetClosedBoxSpineWidth() : 0;
    int w;
    if (a->nAbmKind != 0 || a->stdwdt) {
        int cx = 0, cy = 0, hin = Height() - 2 * m;
        // A cover keeps its proportions at the inner height. Without a measurable cover the width
        // falls back to 68/600 of that height, and the cy > 0 test also guards the division.
        w = GetSpineCoverSize(nAbm, &cx, &cy) && cy > 0 ? hin * cx / cy : hin * 68 / 600;
    } else {
        w = SpineWidthForFrames(c, a->nNum);
    }
    if (open) {
        // The two tests are separate on purpose: an album alone in its BOX is both first and last
        // and gets the extra width twice.
        if (pos.bFirst) w += BoxSpineExtra(c);
        if (pos.bLast) w += BoxSpineExtra(c);
    }
    return w;
}

// The spine edges last worked out, x[i] the left edge of album i. They stay good while the
// window, the spine metrics, the BOX values (the same reading of the BOX profile, which is
// read again whenever the file or the bookshelf changes and after every write of ours), the
// open BOXes and the inputs of every album before the one asked for are as they were; a spine
// with a cover picture is measured again each time. So every answer is the one a fresh
// working-out would give. While a ShelfLayoutFreeze lives nothing is checked.
struct SPINE_INPUT {
    int nNum, nAbmKind, stdwdt, bHidden;
    // The comparison covers every field, so an input added to ComputeSpineWidth must also be added
    // to this struct, or a change of it would leave old edges in use.
    bool operator==(const SPINE_INPUT &) const = default;
};
// x has one entry more than in: album i spans x[i] to x[i + 1], and the last entry is where the
// next album would start. Whoever cuts or extends one list must do the same to the other.
struct LAYOUT_MEMO {
    int H = 0, c = 0, m = 0, plan = 0;
    bool bValid = false;
    std::wstring boxPath;
    unsigned nBoxGeneration = 0;
    std::vector<char> open;
    std::vector<SPINE_INPUT> in;
    std::vector<int> x{0};
};
LAYOUT_MEMO s_memo;
// Counts the nested freeze scopes; the flag below tells whether the memo was already checked once
// within the outermost scope.
int s_nFrozen;
bool s_bFrozenChecked;

SPINE_INPUT InputOf(const ABM_WND *a) { return {a->nNum, a->nAbmKind, a->stdwdt, a->bKaisouHidden}; }
bool HasCoverWidth(const ABM_WND *a) { return a->nAbmKind != 0 || a->stdwdt; }

// The memo, emptied when anything the widths of all albums hang on changed.
void CheckMemoGlobals()
{
    wchar_t path[MAX_PATH];
    BoxPath(path);
    int boxes = GetBoxCount(path);  // reads the file again when it changed
    // Taken after GetBoxCount, since that call may read the file again; a number fetched earlier
    // could belong to the reading before.
    unsigned generation = GetBoxProfileGeneration();
    std::vector<char> open(static_cast<size_t>(boxes), 0);
    // BOX numbers start at 1, the vector at 0.
    for (int k = 1; k <= boxes; ++k) open[size_t(k - 1)] = IsBoxOpen(k) ? 1 : 0;
    LAYOUT_MEMO &t = s_memo;
    if (t.bValid && t.H == Height() && t.c == g_shelf.nSpineBase && t.m == g_shelf.nMargin &&
        t.plan == g.bks.nPlanFlag && !_wcsicmp(t.boxPath.c_str(), path) && t.nBoxGeneration == generation &&
        t.open == open)
        return;
    t.bValid = true;
    t.H = Height();
    t.c = g_shelf.nSpineBase;
    t.m = g_shelf.nMargin;
    t.plan = g.bks.nPlanFlag;
    t.boxPath = path;
    t.nBoxGeneration = generation;
    t.open = std::move(open);
    t.in.clear();
    // The first edge is the margin, so even an empty shelf has one valid entry in x.
    t.x.assign(1, g_shelf.nMargin);
}

// Edges good for albums 0 ... n - 1 (x[0] ... x[n]).
const std::vector<int> &Edges(int n)
{
    if (n > g.nAbm) n = g.nAbm;
    if (n < 0) n = 0;
    LAYOUT_MEMO &t = s_memo;
    // Outside a freeze each call checks; inside one only the first call does, which spares loops
    // over all albums a full comparison at every step.
    if (!s_nFrozen || !s_bFrozenChecked) {
        CheckMemoGlobals();
        s_bFrozenChecked = s_nFrozen != 0;
        size_t keep = 0;
        // Albums beyond the array, or whose inputs changed, end the good part.
        while (keep < t.in.size() && int(keep) < g.nAbm) {
            const ABM_WND *a = ShelfAlbum(int(keep));
            // One changed width shifts all edges after it, so the good part ends here. With edges
            // 10, 50, 100, 160 and a change in album 1, only 10 and 50 stay.
            if (!(InputOf(a) == t.in[keep])) break;
            // The size of a cover picture is not among the kept inputs, so its width is measured
            // again and compared with the distance between the two edges.
            if (HasCoverWidth(a) && ComputeSpineWidth(int(keep)) != t.x[keep + 1] - t.x[keep]) break;
            ++keep;
        }
        t.in.resize(keep);
        t.x.resize(keep + 1);
    }
    // Only the albums asked for are worked out, so a call for an early album doesn't measure the
    // covers of those behind it.
    while (int(t.in.size()) < n) {
        int i = int(t.in.size());
        t.in.push_back(InputOf(ShelfAlbum(i)));
        t.x.push_back(t.x.back() + ComputeSpineWidth(i));
    }
    return t.x;
}

} // namespace

ShelfLayoutFreeze::ShelfLayoutFreeze()
{
    // Only the outermost scope asks for a new check; a nested one goes on with the edges already
    // checked.
    if (s_nFrozen++ == 0) s_bFrozenChecked = false;
}
ShelfLayoutFreeze::~ShelfLayoutFreeze() { --s_nFrozen; }

int GetAlbumSpineWidth(int nAbm)
{
    // An index outside the albums or a missing window must not reach the edge list;
    // ComputeSpineWidth answers 0 for both.
    if (nAbm < 0 || nAbm >= g.nAbm || !HaveWindow()) return ComputeSpineWidth(nAbm);
    const std::vector<int> &x = Edges(nAbm + 1);
    return x[size_t(nAbm) + 1] - x[size_t(nAbm)];
}

// nAbm may equal the album count: the result is then the right edge of the last spine, where the
// bookend begins. Larger values are treated the same, and negative ones give the margin.
int GetAlbumSpineX(int nAbm)
{
    int n = nAbm < g.nAbm ? nAbm : g.nAbm;
    if (n < 0) n = 0;
    if (!HaveWindow()) return g_shelf.nMargin;
    return Edges(n)[size_t(n)];
}

// The rectangle is in window coordinates and clipped to the margins. For a spine scrolled out of
// view its left is not less than its right, which Windows treats as an empty rectangle.
void GetAlbumSpineRect(int nAbm, RECT *prc)
{
    int W = Width(), H = Height(), m = g_shelf.nMargin, Hh = Dpi96(BKS_HEADER_HEIGHT);
    int x = GetAlbumSpineX(nAbm) - g.bks.nScrollPos, w = GetAlbumSpineWidth(nAbm);
    SetRect(prc, x > m ? x : m, Hh + m, x + w < W - m ? x + w : W - m, H - m);
}

// Tells whether any part of the spine lies in view, but hands out the unscrolled x; subtract the
// scroll position before drawing with it. On FALSE the outputs are left as they were, and an album
// of width 0 within view still gives TRUE.
BOOL GetAlbumSpinePos(int nAbm, int *pnWidth, int *pnX)
{
    if (!HaveWindow() || !ShelfAlbum(nAbm)) return FALSE;
    int x = GetAlbumSpineX(nAbm), w = GetAlbumSpineWidth(nAbm), s = x - g.bks.nScrollPos;
    if (s > Width() - g_shelf.nMargin || s + w <= g_shelf.nMargin) return FALSE;
    if (pnWidth) *pnWidth = w;
    if (pnX) *pnX = x;
    return TRUE;
}

// A spine counts as visible when it fits wholly between the margins, or when it is so wide that it
// fills the whole space between them. A partly cut spine does not count.
BOOL IsAlbumSpineVisible(int nAbm)
{
    if (!HaveWindow()) return FALSE;
    int m = g_shelf.nMargin, right = Width() - m;
    int x, w;
    if (nAbm == -1) {
        x = 0;
        w = g_shelf.nSpineBase;
    } else {
        if (!ShelfAlbum(nAbm)) return FALSE;
        x = GetAlbumSpineX(nAbm) - g.bks.nScrollPos;
        w = GetAlbumSpineWidth(nAbm);
    }
    return (x >= m && x + w <= right) || (x <= m && x + w >= right);
}

// 1 means cut at the left, 2 cut at the right, 0 neither. The left is tested first, so a spine cut
// at both ends gives 1.
int GetAlbumSpineOverflow(int nAbm)
{
    if (!HaveWindow() || !ShelfAlbum(nAbm)) return 0;
    int m = g_shelf.nMargin, x = GetAlbumSpineX(nAbm) - g.bks.nScrollPos, w = GetAlbumSpineWidth(nAbm);
    if (x < m) return 1;
    if (x + w > Width() - m) return 2;
    return 0;
}

// Walks the spines from the left, adding widths until the point is covered. Albums of width 0 are
// never returned, so a point on a closed BOX gives its first album. The height is limited only
// downwards: a point in the header above a spine still finds its album, and callers that care must
// test y themselves.
int GetAlbumFromShelfPoint(POINT pt)
{
    ShelfLayoutFreeze frozen;
    if (!HaveWindow()) return -1;
    int m = g_shelf.nMargin, Hh = Dpi96(BKS_HEADER_HEIGHT);
    int x = pt.x + g.bks.nScrollPos;
    if (pt.y > Hh + g_shelf.nShelfHeight || m >= x) return -1;
    int right = m;
    for (int i = 0; i < g.nAbm; ++i) {
        int w = GetAlbumSpineWidth(i);
        right += w;
        if (w && right >= x) return i;
    }
    return -1;
}

// Returns the scroll range and stores it as well. With edges ending at 910, a shelf height of 520
// and a margin of 10, the content is 910 + 500 = 1410, so a window 800 wide can scroll by 610.
// Without a window the stored value is left alone.
int GetShelfScrollMax()
{
    ShelfLayoutFreeze frozen;
    if (!HaveWindow()) return 0;
    // The right edge of the last spine (the margin and every spine's width), then the bookend.
    int m = g_shelf.nMargin, content = GetAlbumSpineX(g.nAbm);
    content += g_shelf.nShelfHeight - 2 * m;
    int max = content - Width();
    g_shelf.nScrollMax = max > 0 ? max : 0;
    return g_shelf.nScrollMax;
}

// The bookend picture stands at x 3 of its frame with its bottom on the frame's bottom; the
// frame (R = shelfH - 2m wide) is drawn right of the last spine and scaled from the back panel.
BOOL GetBookendRect(RECT *prc)
{
    // Emptied first, so that each early FALSE leaves the caller an empty rectangle and not old
    // values.
    SetRectEmpty(prc);
    if (!HaveWindow()) return FALSE;
    int bw = 0, bh = 0;
    if (!GetBookendPictureSize(&bw, &bh) || bw <= 0 || bh <= 0) return FALSE;
    int panelW = g_shelf.nBookendWidth, panelH = g_shelf.nBookendHeight;
    if (panelW <= 0 || panelH <= 0) return FALSE;
    int m = g_shelf.nMargin, H = Height(), Hh = Dpi96(BKS_HEADER_HEIGHT);
    int R = g_shelf.nShelfHeight - 2 * m;
    int x0 = GetAlbumSpineX(g.nAbm) - g.bks.nScrollPos;
    int srcW = GetBookendPanelSourceWidth(), srcH = GetBookendPanelSourceHeight();
    if (srcW <= 0 || srcH <= 0) return FALSE;
    int destH = H - m - (Hh + m);
    // The picture's place on the unscaled panel, scaled as the painter scales the frame: with
    // room to spare right of the bookend, the frame's last 1/pi is stretched to the window's
    // right edge and the rest into R - R/pi; otherwise the whole frame goes into R.
    const int W = Width(), FW = panelW;
    const double pi = 3.14159265359;
    // The split is found by cutting to whole pixels. A frame 600 wide has a tail of 190 and a
    // split at 410; with R = 500 the part before the split fills 341 pixels and the tail stretches
    // from there to W.
    const int tail = int(FW / pi), rtail = int(R / pi), split = FW - tail;
    const bool stretched = x0 + R < W && tail > 0 && split > 0;
    auto place = [&](int px) {
        if (!stretched) return x0 + px * R / srcW;
        // 64-bit products keep the column exact until the one division at the end; rounding it to
        // a frame column first could move the picture by several pixels once stretched.
        const long long fx = (long long)px * FW;  // frame column times srcW
        if (fx <= (long long)split * srcW) return x0 + int(fx * (R - rtail) / ((long long)split * srcW));
        const int from = x0 + R - rtail;
        return from + int((fx - (long long)split * srcW) * (W - from) / ((long long)tail * srcW));
    };
    int left = place(3), right = place(3 + bw);
    // The picture stands on the bottom, so the empty panel height above it, scaled, gives its top:
    // 300 of 600 panel rows free with destH 400 puts it 200 below the frame's top.
    int top = Hh + m + (srcH - bh) * destH / srcH, bottom = H - m;
    SetRect(prc, left, top, right, bottom);
    return TRUE;
}

BOOL IsPointOnBookend(POINT pt)
{
    RECT rc;
    return GetBookendRect(&rc) && PtInRect(&rc, pt);
}

BOOL IsPointOnShelf(POINT pt)
{
    // Needed before the hit test, whose answer 0 without a window is the same value as
    // SHELF_AREA_INTERIOR.
    if (!HaveWindow()) return FALSE;
    RECT rc;
    GetClientRect(g.hwndMain, &rc);
    return PtInRect(&rc, pt) && HitTestBookshelf(pt) == SHELF_AREA_INTERIOR;
}

// The areas overlap and the first match wins, so the order matters: the slider lies over
// everything, the arrows lie within the bottom edge, and the corners must come before the edges
// they share.
int HitTestShelfArea(const SHELF_HIT_INPUT &in, int x, int y)
{
    auto d = [&](int n) { return n * in.dpi / 96; };
    int W = in.W, H = in.H, m = in.m, Wf = in.Wf, Hh = d(BKS_HEADER_HEIGHT);
    // A tick of 0 means that the slider is not shown, so its place must then be hit as whatever
    // lies below it.
    if (in.nScrollMax != 0 && in.dwSliderTick != 0 && in.nSliderY < y && y <= in.nSliderY + SHELF_SLIDER_BAR &&
        in.nSliderX < x && x <= in.nSliderX + SHELF_SLIDER_THUMB + SHELF_SLIDER_TRACK)
        return SHELF_AREA_SLIDER;
    bool nameRow = d(54) < y && y < Hh - 3;
    if (nameRow && d(20) < x && x < W - d(7) - in.sw - 25) return SHELF_AREA_BKS_NAME;
    if (nameRow && W - d(7) - in.sw < x && x < W - 8) return SHELF_AREA_STD_NAME;
    // Each arrow is m wide and starts half a margin further in: with m = 20 the left one covers x
    // 30 to 49. An arrow answers only while there is something left to scroll to on its side.
    if (in.nScrollMax != 0 && in.nScrollPos != 0 && y >= H - m && m + m / 2 <= x && x < m + 3 * m / 2)
        return SHELF_AREA_ARROW_LEFT;
    if (in.nScrollMax != 0 && in.nScrollPos < in.nScrollMax && y >= H - m && W - m - Wf + m / 2 <= x &&
        x < W - m - Wf + 3 * m / 2)
        return SHELF_AREA_ARROW_RIGHT;
    if (d(17) <= x && x < d(17) + in.nPlateW && d(6) <= y && y < d(6) + in.nPlateH) return SHELF_AREA_PLATE;
    if (x < m && y < Hh + m) return SHELF_AREA_CORNER_TL;
    if (x >= W - m && y < Hh + m) return SHELF_AREA_CORNER_TR;
    if (x < m && y >= H - m) return SHELF_AREA_CORNER_BL;
    if (x >= W - m && y >= H - m) return SHELF_AREA_CORNER_BR;
    if (x < m) return SHELF_AREA_EDGE_LEFT;
    if (x >= W - m) return SHELF_AREA_EDGE_RIGHT;
    if (y < Hh + m) return SHELF_AREA_HEADER;
    if (y >= H - m) return SHELF_AREA_BOTTOM;
    return SHELF_AREA_INTERIOR;
}

void GetShelfHitInput(SHELF_HIT_INPUT *in)
{
    *in = SHELF_HIT_INPUT{};
    in->W = Width();
    in->H = Height();
    in->m = g_shelf.nMargin;
    in->Wf = g_shelf.nFrameWidth;
    in->dpi = g.nDpi ? g.nDpi : 96;
    in->nScrollPos = g.bks.nScrollPos;
    in->nScrollMax = g_shelf.nScrollMax;
    in->dwSliderTick = g_shelf.dwSliderTick;
    in->nSliderX = g_shelf.nSliderX;
    in->nSliderY = g_shelf.nSliderY;
    in->sw = GetStandardNameWidth();
    // Without a plate picture the size is 0, so no point can fall on the plate.
    in->nPlateW = g_shelf.hbmPlate ? g_shelf.nPlateW : 0;
    in->nPlateH = g_shelf.hbmPlate ? g_shelf.nPlateH : 0;
}

int HitTestBookshelf(POINT pt)
{
    if (!HaveWindow()) return 0;
    SHELF_HIT_INPUT in;
    GetShelfHitInput(&in);
    return HitTestShelfArea(in, pt.x, pt.y);
}

// Uses the same bounds as the slider test in HitTestShelfArea; change both together, or a press
// reported as the slider would find nothing here.
int HitTestShelfSlider(POINT pt)
{
    if (!HaveWindow() || !g_shelf.nScrollMax || !g_shelf.dwSliderTick) return 0;
    if (!(g_shelf.nSliderY < pt.y && pt.y <= g_shelf.nSliderY + SHELF_SLIDER_BAR && g_shelf.nSliderX < pt.x &&
          pt.x <= g_shelf.nSliderX + SHELF_SLIDER_THUMB + SHELF_SLIDER_TRACK))
        return 0;
    if (pt.x < g_shelf.nSliderThumbX) return 100;
    if (pt.x < g_shelf.nSliderThumbX + SHELF_SLIDER_THUMB) return 1;
    return 101;
}

// A closed BOX takes its whole slot below the header; the caption area of an open one is the
// lower quarter of the inner shelf over its albums.
int HitTestBoxArea(POINT pt, int *pnBox)
{
    // Cleared first, so the caller reads BOX 0 whenever the answer is FALSE.
    if (pnBox) *pnBox = 0;
    int a = GetAlbumFromShelfPoint(pt);
    if (a < 0) return FALSE;
    wchar_t path[MAX_PATH];
    BoxPath(path);
    BOX_POS pos = {};
    if (!FindBoxOfAlbum(path, a, &pos)) return FALSE;
    int H = Height(), m = g_shelf.nMargin, Hh = Dpi96(BKS_HEADER_HEIGHT);
    int inner = H - 2 * m - Hh;
    bool open = IsBoxOpen(pos.nBox) != 0;
    if (pt.y >= H - m) return FALSE;
    // With H = 600, m = 10 and a header of 80 the inner height is 500, so an open BOX answers for
    // y 466 to 589 and a closed one for 91 to 589.
    if (open ? pt.y <= H - m - inner / 4 : pt.y <= m + Hh) return FALSE;
    if (pnBox) *pnBox = pos.nBox;
    return TRUE;
}

void AdjustBookshelfWindowSize()
{
    if (!HaveWindow()) return;
    RECT rc;
    GetClientRect(g.hwndMain, &rc);
    int w = rc.right, h = rc.bottom;
    bool small = w < Dpi96(BKS_MIN_WIDTH) || h < Dpi96(BKS_MIN_HEIGHT);
    if (w < Dpi96(BKS_MIN_WIDTH)) w = Dpi96(BKS_MIN_WIDTH);
    if (h < Dpi96(BKS_MIN_HEIGHT)) h = Dpi96(BKS_MIN_HEIGHT);
    if (small) SetWindowPos(g.hwndMain, nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Uses the client rectangle of the previous call, so it must come before the new one is
    // stored: after growing, only the newly uncovered strip is left to paint.
    ValidateRect(g.hwndMain, &g_shelf.rcPrevClient);
    SetRect(&g_shelf.rcPrevClient, 0, 0, w, h);
}

namespace {

void SetAreaCursor(int code)
{
    LPCWSTR sys = nullptr;
    HCURSOR own = nullptr;
    switch (code) {
    case SHELF_AREA_ARROW_LEFT:
    case SHELF_AREA_ARROW_RIGHT:
    case SHELF_AREA_SLIDER: own = ProgramCursor(CUR_HAND); break;
    case SHELF_AREA_EDGE_LEFT:
    case SHELF_AREA_EDGE_RIGHT: sys = IDC_SIZEWE; break;
    case SHELF_AREA_BOTTOM: sys = IDC_SIZENS; break;
    case SHELF_AREA_CORNER_BL: sys = IDC_SIZENESW; break;
    case SHELF_AREA_CORNER_BR: sys = IDC_SIZENWSE; break;
    default: own = ProgramCursor(CUR_HAND2); break;
    }
    // When a program cursor can't be had, the system arrow takes its place.
    SetCursor(sys ? LoadCursorW(nullptr, sys) : own ? own : LoadCursorW(nullptr, IDC_ARROW));
}

// The focus follows the view after a scroll, one album at a time.
void FollowFocus(int oldPos)
{
    ShelfLayoutFreeze frozen;
    if (IsAlbumSpineVisible(g.bks.nFocusAbm)) return;
    if (g.bks.nScrollPos > oldPos)
        while (g.bks.nFocusAbm < g.nAbm - 1 && !IsAlbumSpineVisible(g.bks.nFocusAbm)) ++g.bks.nFocusAbm;
    else if (g.bks.nScrollPos < oldPos)
        while (g.bks.nFocusAbm > 0 && !IsAlbumSpineVisible(g.bks.nFocusAbm)) --g.bks.nFocusAbm;
}

} // namespace

// Runs its own message loop for a press on the frame: it moves or sizes the window, or watches a
// held arrow. An arrow scrolls one line right away, before the loop; a press on the slider leaves
// the loop at once and goes on in TrackShelfSlider.
void TrackBookshelfFrame(HWND hwnd, POINT pt, int code)
{
    // Taken before the first scroll, so the 200 ms count from the press itself and include the
    // time for drawing.
    DWORD pressTick = GetTickCount();
    SetAreaCursor(code);
    if (code == SHELF_AREA_ARROW_LEFT || code == SHELF_AREA_ARROW_RIGHT)
        SendMessageW(hwnd, WM_HSCROLL, code == SHELF_AREA_ARROW_LEFT ? SB_LINELEFT : SB_LINERIGHT, 0);
    ShowBksButtons(FALSE);
    SetCapture(hwnd);
    POINT ref;
    GetCursorPos(&ref);
    for (bool done = false; !done;) {
        if (code == SHELF_AREA_ARROW_LEFT || code == SHELF_AREA_ARROW_RIGHT) {
            POINT cur;
            GetCursorPos(&cur);
            ScreenToClient(hwnd, &cur);
            if (HitTestBookshelf(cur) == code) {
                SetCursor(ProgramCursor(CUR_HAND));
                // Held past 200 ms the slider shows on this arrow's side and stays for as long
                // as the arrow is held: its hiding counts from the last pass.
                if (GetTickCount() - pressTick > 200) {
                    const bool change = !g_shelf.dwSliderTick || g_shelf.nSliderSide != code;
                    g_shelf.dwSliderTick = GetTickCount();
                    // Setting a timer with the same window and number replaces it, so the repeated
                    // passes don't pile up timers.
                    g_shelf.nSliderTimer = SetTimer(hwnd, BKS_TIMER_SLIDER, 100, nullptr);
                    g_shelf.nSliderSide = code;
                    // Only a change is drawn: the shelf does not scroll while the arrow is held.
                    if (change) RedrawBookshelf(-1, 0, nullptr);
                }
            } else {
                SetCursor(LoadCursorW(nullptr, IDC_ARROW));
            }
        }
        if (code == SHELF_AREA_SLIDER) {
            g_shelf.dwSliderTick = GetTickCount();
            SetCursor(LoadCursorW(nullptr, IDC_ARROW));
            break;
        }
        if (GetCapture() != hwnd) break;  // a lost capture ends the loop too
        MSG msg;
        if (PeekMessageW(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
            if (msg.message == WM_LBUTTONUP) break;
            if (msg.message != WM_MOUSEMOVE) continue;
            POINT cur;
            // Screen coordinates are used because the window moves under the pointer; client
            // coordinates would shift along with it and spoil the distance.
            GetCursorPos(&cur);
            RECT r;
            GetWindowRect(hwnd, &r);
            int dx = cur.x - ref.x, dy = cur.y - ref.y;
            int w = r.right - r.left, h = r.bottom - r.top, left = r.left, top = r.top;
            int minW = g_shelf.nShelfHeight * 2 / 3;
            // Heights are at least 96 and even: 90 becomes 96, 101 becomes 100.
            auto newHeight = [&](int hh) { hh = hh <= 95 ? 96 : hh; return hh & ~1; };
            switch (code) {
            case SHELF_AREA_EDGE_LEFT:
            case SHELF_AREA_CORNER_BL:
                left += dx;
                w -= dx;
                if (w < minW) w = minW;
                if (code == SHELF_AREA_CORNER_BL) h = newHeight(h + dy);
                break;
            case SHELF_AREA_EDGE_RIGHT:
            case SHELF_AREA_CORNER_BR:
                w += dx;
                if (w < minW) w = minW;
                if (code == SHELF_AREA_CORNER_BR) h = newHeight(h + dy);
                break;
            case SHELF_AREA_BOTTOM: h = newHeight(h + dy); break;
            case SHELF_AREA_HEADER:
            case SHELF_AREA_CORNER_TL:
            case SHELF_AREA_CORNER_TR:
            case SHELF_AREA_PLATE:
            case SHELF_AREA_BKS_NAME:
            case SHELF_AREA_STD_NAME:
                left += dx;
                top += dy;
                break;
            default: SetCursor(LoadCursorW(nullptr, IDC_ARROW)); break;
            }
            if (left != r.left || top != r.top || w != r.right - r.left || h != r.bottom - r.top)
                MoveWindow(hwnd, left, top, w, h, TRUE);
            // Each step measures from the last position handled, matching the window rectangle
            // read anew at every move.
            ref = cur;
        } else {
            // The mouse filter above passes paint messages over, so they are fetched here to keep
            // windows drawn during the loop.
            if (PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessageW(&msg);
            Sleep(5);
        }
    }
    ReleaseCapture();
    // The window may have a new size, so the buttons are placed again before they are shown.
    LayoutBksButtons();
    ShowBksButtons(TRUE);
    // Must follow ReleaseCapture, since the slider loop takes a capture of its own.
    if (code == SHELF_AREA_SLIDER) TrackShelfSlider(hwnd, pt);
    InvalidateRect(hwnd, nullptr, FALSE);
}

// Measures from half a thumb inside the slider, so the pointer stands for the thumb's middle.
// Points before or beyond the track give 0 or the maximum; halfway along it, a maximum of 600
// gives 300. The division in double keeps the fraction.
int SliderPosToScroll(int x, int nSliderX, int nScrollMax)
{
    int start = nSliderX + SHELF_SLIDER_THUMB / 2;
    if (x <= start) return 0;
    if (x > start + SHELF_SLIDER_TRACK) return nScrollMax;
    int pos = int(double(x - start) / SHELF_SLIDER_TRACK * nScrollMax);
    return pos > nScrollMax ? nScrollMax : pos;
}

// A press on the thumb drags until release, a press beside it jumps straight to that place. FALSE
// means that the point was off the slider and nothing changed.
BOOL TrackShelfSlider(HWND hwnd, POINT pt)
{
    int k = HitTestShelfSlider(pt);
    if (k == 0) return FALSE;
    int oldPos = g.bks.nScrollPos;
    if (k == 1) {
        SetCapture(hwnd);
        SetCursor(ProgramCursor(CUR_HAND));  // the hand from the press on, not only once it moves
        for (;;) {
            if (GetCapture() != hwnd) break;
            MSG msg;
            if (!PeekMessageW(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
                Sleep(5);
                continue;
            }
            if (msg.message == WM_LBUTTONUP) break;
            if (msg.message != WM_MOUSEMOVE) continue;
            SetCursor(ProgramCursor(CUR_HAND));
            g_shelf.dwSliderTick = GetTickCount();
            // While the mouse is captured x can be negative left of the window. The cast to short
            // keeps the sign: 0xFFFF becomes -1 and scrolls to 0, where 65535 would jump to the
            // far end.
            g.bks.nScrollPos = SliderPosToScroll(short(LOWORD(msg.lParam)), g_shelf.nSliderX, g_shelf.nScrollMax);
            RedrawBookshelf(-1, 0, nullptr);
        }
        ReleaseCapture();
    } else {
        g_shelf.dwSliderTick = GetTickCount();
        g.bks.nScrollPos = SliderPosToScroll(pt.x, g_shelf.nSliderX, g_shelf.nScrollMax);
    }
    // Done once at the end with the position from before the drag, so the direction is that of the
    // whole movement.
    FollowFocus(oldPos);
    InvalidateRect(hwnd, nullptr, FALSE);
    return TRUE;
}

// Gives the album at whose place a drop would land and sets the matching cursor. -2 means that no
// drop is possible here. Right of all spines the last album is returned, the same value as for a
// drop on it, and an empty shelf gives -1. The no-drop cursor of a multi-selection does not change
// the returned index.
int GetAlbumDropIndex(POINT pt, int nDragged)
{
    ShelfLayoutFreeze frozen;
    RECT rc = {};
    if (g.hwndMain) GetClientRect(g.hwndMain, &rc);
    if (pt.y < rc.top || pt.y > rc.bottom || (!g.bDataWritable && !g.bViewer)) {
        SetCursor(LoadCursorW(nullptr, IDC_NO));
        return -2;
    }
    int x = pt.x + g.bks.nScrollPos, right = g_shelf.nMargin, k = -1;
    bool beyond = true;
    if (x < right) {
        k = 0;
        beyond = false;
    } else {
        for (int i = 0; i < g.nAbm; ++i) {
            right += GetAlbumSpineWidth(i);
            // A spine ends before its right edge: with a margin of 10 and a first width of 40, x =
            // 50 already belongs to the next album.
            if (x < right) {
                k = i;
                beyond = false;
                break;
            }
        }
    }
    if (beyond) k = g.nAbm - 1;
    HCURSOR cur;
    if (IsAlbumMultiSelected()) {
        int left = beyond ? g.nAbm - 1 : k - 1;
        // Only right of a selected album; the focused album is not in the list.
        cur = left >= 0 && IsAlbumSelected(left) ? ProgramCursor(CUR_HAND) : LoadCursorW(nullptr, IDC_NO);
    } else if (g.bViewer) {
        cur = LoadCursorW(nullptr, IDC_ARROW);
    } else {
        cur = !beyond && k == nDragged ? ProgramCursor(CUR_HAND) : ProgramCursor(CUR_DRAGMOVE);
    }
    SetCursor(cur ? cur : LoadCursorW(nullptr, IDC_ARROW));
    return k;
}

// Describes the focused album, or its BOX when that is closed or the pointer is in the lower
// quarter of the shelf. The text is empty without a focused album. chars counts the closing zero
// and must be at least 1.
void GetBksStatusText(wchar_t *out, int chars, POINT ptCursor)
{
    out[0] = 0;
    ABM_WND *a = ShelfAlbum(g.bks.nFocusAbm);
    if (!a) return;
    wchar_t path[MAX_PATH];
    BoxPath(path);
    BOX_POS pos = {};
    if (FindBoxOfAlbum(path, g.bks.nFocusAbm, &pos)) {
        int H = Height(), m = g_shelf.nMargin;
        if (!IsBoxOpen(pos.nBox) || ptCursor.y > (H - m) * 3 / 4) {
            wchar_t name[BOX_NAME_CHARS];
            int first = 0, count = 0;
            GetBoxName(path, pos.nBox, name);
            GetBoxAbmRange(path, pos.nBox, &first, &count);
            _snwprintf(out, size_t(chars) - 1, L"%ls(%d冊)", name, count);
            // _snwprintf writes no closing zero when the text is cut, so it is set by hand after
            // each call.
            out[chars - 1] = 0;
            return;
        }
    }
    _snwprintf(out, size_t(chars) - 1, LoadMyString(g.hInst, 2475), a->szName, a->nNum, g.bks.nFocusAbm + 1, g.nAbm);
    out[chars - 1] = 0;
    if (a->nAbmKind >= 1 && a->nAbmKind <= 3) {
        size_t n = wcslen(out);
        // Appends behind the text already there, with the room reduced by its length; kinds 1 to 3
        // take strings 2482 to 2484.
        _snwprintf(out + n, size_t(chars) - n - 1, L", %ls", LoadMyString(g.hInst, 2481 + a->nAbmKind));
        out[chars - 1] = 0;
    }
}

void ClearAlbumSelection()
{
    // The count alone decides what is selected, so setting it to 0 empties the selection whatever
    // becomes of the buffer.
    g_shelf.nAbmSelect = 0;
    if (g_shelf.pAbmSelect) {
        void *p = ReAllocPtr(g_shelf.pAbmSelect, 0);
        if (p) g_shelf.pAbmSelect = static_cast<int *>(p);
    }
    if (g.hwndMain) InvalidateRect(g.hwndMain, nullptr, FALSE);
}

// Counts from 0 in shelf order and includes the focused album, which the list leaves out. With
// focus 3 and albums 1 and 5 selected, n = 0, 1, 2 give 1, 3, 5. Beyond that the result is 0,
// which can't be told from album 0, so keep n at most nAbmSelect.
int GetNthSelectedAlbum(int n)
{
    int k = 0;
    for (int i = 0; i < g.nAbm; ++i)
        if (i == g.bks.nFocusAbm || IsAlbumSelected(i)) {
            if (k == n) return i;
            ++k;
        }
    return 0;
}

BOOL IsAlbumSelected(int nAbm)
{
    for (int i = 0; i < g_shelf.nAbmSelect; ++i)
        if (g_shelf.pAbmSelect[i] == nAbm) return TRUE;
    return FALSE;
}

BOOL IsAlbumMultiSelected() { return g_shelf.nAbmSelect > 0; }

int GetShelfContextAlbum()
{
    // The album the last menu of the shelf was opened over (the tree view opens none).
    if (!IsTreeViewMode() && g.bks.nRClickAbm >= 0 && g.bks.nRClickAbm < g.nAbm) return g.bks.nRClickAbm;
    // Else the album whose window has the focus.
    const HWND active = GetActiveWindow();
    ABM_WND *albums = static_cast<ABM_WND *>(g.lpAbm);
    for (int i = 0; active && albums && i < g.nAbm; ++i)
        if (albums[i].hWnd && (albums[i].hWnd == active || IsChild(albums[i].hWnd, active))) return i;
    return -1;
}

// Sorts ascending in place by exchanging; the time grows with the square of the count.
void SortAlbumSelection()
{
    int *p = g_shelf.pAbmSelect;
    for (int i = 0; i + 1 < g_shelf.nAbmSelect; ++i)
        for (int j = i + 1; j < g_shelf.nAbmSelect; ++j)
            if (p[j] < p[i]) {
                int t = p[i];
                p[i] = p[j];
                p[j] = t;
            }
}

// Ctrl adds the album or takes it out, Shift replaces the selection with the run up to the focused
// album. FALSE covers a refused call and a failure, but also a selection that has just become
// empty, so it doesn't mean that nothing changed.
BOOL ExtendAlbumSelection(HWND owner, int nAbm, BOOL bShift, BOOL bCtrl)
{
    // Exactly one of the two keys must be down; the negations make differing nonzero values
    // compare as equal.
    if (!g_shelf.pAbmSelect || nAbm == g.bks.nFocusAbm || (!bShift == !bCtrl) || g.bViewer) return FALSE;
    int count = g_shelf.nAbmSelect;
    // Room for either case: Ctrl adds at most one entry to the old ones, and a Shift run is
    // shorter than the album count. Working on a copy keeps the old list readable until the new
    // one is complete.
    int *list = static_cast<int *>(AllocPtr(sizeof(int) * (size_t(count) + size_t(g.nAbm) + 1)));
    if (!list) {
        ShowErrorMessage(owner, IDS_NO_MEMORY);
        return FALSE;
    }
    for (int i = 0; i < count; ++i) list[i] = g_shelf.pAbmSelect[i];
    if (bCtrl) {
        int at = -1;
        for (int i = 0; i < count; ++i)
            if (list[i] == nAbm) at = i;
        if (at >= 0) {
            // Closes the gap left by the album taken out.
            for (int i = at + 1; i < count; ++i) list[i - 1] = list[i];
            --count;
        } else {
            list[count++] = nAbm;
        }
    } else {
        count = 0;
        int step = nAbm < g.bks.nFocusAbm ? 1 : -1;
        // Runs from the clicked album towards the focus and stops short of it, which keeps the
        // focused album out of the list. Focus 5 and a click on 8 give 8, 7, 6, which the sort
        // below turns round.
        for (int i = nAbm; i != g.bks.nFocusAbm; i += step) list[count++] = i;
    }
    void *p = ReAllocPtr(g_shelf.pAbmSelect, sizeof(int) * size_t(count));
    if (!p && count) {
        FreePtr(&list);
        ShowErrorMessage(owner, IDS_NO_MEMORY);
        return FALSE;
    }
    g_shelf.pAbmSelect = static_cast<int *>(p);
    for (int i = 0; i < count; ++i) g_shelf.pAbmSelect[i] = list[i];
    g_shelf.nAbmSelect = count;
    FreePtr(&list);
    if (count == 0) return FALSE;
    SortAlbumSelection();
    return TRUE;
}
