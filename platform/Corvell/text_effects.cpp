// Free-form texts between two guide lines: laying the characters out along the guides,
// drawing and reshaping the guides, and the text as a picture.
#include "platform/Corvell/text_effects.h"
#include "platform/Corvell/picture_ops.h"
#include <windowsx.h>
#include <cmath>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
// Pixels to each side of a guide's end, one more than the drawn grip extends.
constexpr int kGripReach = 4;
constexpr int kRefHeight = 100;  // cell height at which characters are measured

struct PointD {
    double x, y;
};

// A guide as a path measured by its length, its points mapped from one rectangle to another.
class Path {
public:
    // Maps each point by scale and offset: from 0..100 to 50..250 gives sx 2 and ox 50, so 30
    // becomes 110. A missing or empty rectangle leaves the points as they are. Points that repeat
    // the one before are dropped, so no stored segment has zero length. len_[i] is the length of
    // the path up to pts_[i].
    Path(const POINT *p, int n, const RECT *to, const RECT *from)
    {
        double sx = 1, sy = 1, ox = 0, oy = 0;
        if (to && from && from->right > from->left && from->bottom > from->top) {
            sx = double(to->right - to->left) / (from->right - from->left);
            sy = double(to->bottom - to->top) / (from->bottom - from->top);
            ox = to->left - from->left * sx;
            oy = to->top - from->top * sy;
        }
        for (int i = 0; i < n; ++i) {
            PointD q = {p[i].x * sx + ox, p[i].y * sy + oy};
            if (!pts_.empty() && q.x == pts_.back().x && q.y == pts_.back().y) continue;
            len_.push_back(pts_.empty() ? 0 : len_.back() + std::hypot(q.x - pts_.back().x, q.y - pts_.back().y));
            pts_.push_back(q);
        }
    }
    // Must hold before at() is called, which reads two neighbouring points and the total length
    // unchecked.
    bool ok() const { return pts_.size() >= 2 && len_.back() > 0; }
    // The point at the share t (0 to 1) of the length.
    PointD at(double t) const
    {
        // Finds the segment in which the wanted length falls and interpolates there. For (0,0),
        // (30,0), (30,10) the lengths are 0, 30, 40; t = 0.875 asks for 35, which lies halfway
        // along the second segment, at (30,5).
        const double want = (t < 0 ? 0 : t > 1 ? 1 : t) * len_.back();
        size_t i = 1;
        while (i + 1 < pts_.size() && len_[i] < want) ++i;
        const double seg = len_[i] - len_[i - 1], f = seg > 0 ? (want - len_[i - 1]) / seg : 0;
        return {pts_[i - 1].x + (pts_[i].x - pts_[i - 1].x) * f, pts_[i - 1].y + (pts_[i].y - pts_[i - 1].y) * f};
    }

private:
    std::vector<PointD> pts_;
    std::vector<double> len_;
};

// Splits the text so that a surrogate pair stays one entry and is measured and drawn as a unit. A
// surrogate without its partner becomes an entry of its own, and null gives an empty list.
std::vector<std::wstring> Characters(const wchar_t *s)
{
    std::vector<std::wstring> out;
    for (; s && *s; ++s) {
        if (IS_HIGH_SURROGATE(*s) && IS_LOW_SURROGATE(s[1])) {
            out.emplace_back(s, 2);
            ++s;
        } else {
            out.emplace_back(1, *s);
        }
    }
    return out;
}

// Does the drawing for both TextFx and CreateTextFxDib, which differ in target and font quality.
// It measures all characters at one reference size, turns the widths into shares of the guides,
// then makes a separate font for each character to fit its place. An incomplete text, or a guide
// without length, is refused before the context is touched.
BOOL DrawAlong(HDC hdc, const TEXTFX_OBJ *p, const RECT *to, const RECT *from, BYTE quality)
{
    if (!hdc || !IsTextFxComplete(p)) return FALSE;
    Path g1(p->pGuide1, p->nGuide1, to, from), g2(p->pGuide2, p->nGuide2, to, from);
    if (!g1.ok() || !g2.ok()) return FALSE;
    std::vector<std::wstring> chars = Characters(p->pszText);
    if (chars.size() > 128) chars.resize(128);
    // Widths at the reference size decide each character's share of the guides.
    LOGFONTW lf = p->lf;
    lf.lfHeight = kRefHeight;
    lf.lfWidth = 0;
    lf.lfEscapement = lf.lfOrientation = 0;
    lf.lfQuality = quality;
    HFONT ref = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(hdc, ref);
    TEXTMETRICW tm = {};
    GetTextMetricsW(hdc, &tm);
    std::vector<double> start(chars.size() + 1, 0);
    for (size_t i = 0; i < chars.size(); ++i) {
        SIZE sz = {};
        GetTextExtentPoint32W(hdc, chars[i].c_str(), int(chars[i].size()), &sz);
        // Running sum of widths: 50, 100, 50 gives 0, 50, 150, 200, so the middle character takes
        // the shares 0.25 to 0.75. The minimum of 1 keeps each share above zero, as the width
        // calculation below divides by it.
        start[i + 1] = start[i] + (sz.cx > 0 ? sz.cx : 1);
    }
    // A font must be out of the context before it is deleted; the loop below keeps the same order
    // for each character's font.
    SelectObject(hdc, old);
    DeleteObject(ref);
    const double total = start.back();
    if (total <= 0) return FALSE;
    // The guide on the upper side of the text is the one the characters hang from.
    const PointD a = g1.at(0.5), b = g2.at(0.5), d0 = g1.at(0.45), d1 = g1.at(0.55);
    // The sign of a cross product tells on which side of the first guide the second lies, with y
    // running down. A first guide running right (10,0) and a second 20 below give 10 * 20 = 200,
    // no swap; 20 above gives -200, and the second guide becomes the top. The direction in which
    // the first was drawn counts as well.
    const bool swap = (d1.x - d0.x) * (b.y - a.y) - (d1.y - d0.y) * (b.x - a.x) < 0;
    const Path &top = swap ? g2 : g1, &foot = swap ? g1 : g2;

    const int oldMode = SetBkMode(hdc, TRANSPARENT);
    const COLORREF oldColour = SetTextColor(hdc, p->cr);
    const UINT oldAlign = SetTextAlign(hdc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    for (size_t i = 0; i < chars.size(); ++i) {
        const double t0 = start[i] / total, t1 = start[i + 1] / total, tm0 = (t0 + t1) / 2;
        // The chord from p0 to p1 on the top guide gives the position, slope and width; the
        // distance between the guides at the middle of the share gives the height.
        const PointD p0 = top.at(t0), p1 = top.at(t1), mt = top.at(tm0), mf = foot.at(tm0);
        const double h = std::hypot(mf.x - mt.x, mf.y - mt.y), run = std::hypot(p1.x - p0.x, p1.y - p0.y);
        // Where the guides meet or the chord has no length there is no room for a character. It is
        // left out, and the others keep their places.
        if (h < 1 || run <= 0) continue;
        const double angle = std::atan2(p1.y - p0.y, p1.x - p0.x);
        LOGFONTW cf = p->lf;
        cf.lfHeight = LONG(h + 0.5);
        // The average width that makes this character's advance span its share of the guide.
        double width = tm.tmAveCharWidth * run / (start[i + 1] - start[i]);
        cf.lfWidth = LONG(width < 1 ? 1 : width + 0.5);
        // Negated because atan2 works here with y running down, while GDI turns anticlockwise. A
        // guide falling at 45 degrees to the right gives -450, in tenths of a degree.
        cf.lfEscapement = cf.lfOrientation = LONG(std::lround(-angle * 1800 / kPi));
        cf.lfQuality = quality;
        HFONT f = CreateFontIndirectW(&cf);
        HGDIOBJ o = SelectObject(hdc, f);
        TextOutW(hdc, int(std::lround(p0.x)), int(std::lround(p0.y)), chars[i].c_str(), int(chars[i].size()));
        SelectObject(hdc, o);
        DeleteObject(f);
    }
    SetTextAlign(hdc, oldAlign);
    SetTextColor(hdc, oldColour);
    SetBkMode(hdc, oldMode);
    return TRUE;
}

bool Near(POINT a, POINT b) { return std::abs(a.x - b.x) <= kGripReach && std::abs(a.y - b.y) <= kGripReach; }

// Even-odd test against the area between the guides (the first, then the second backwards).
bool Inside(POINT pt, const TEXTFX_OBJ *p)
{
    std::vector<POINT> poly(p->pGuide1, p->pGuide1 + p->nGuide1);
    for (int i = p->nGuide2 - 1; i >= 0; --i) poly.push_back(p->pGuide2[i]);
    bool in = false;
    // j trails i by one and starts at the last point, so the edge that closes the outline is
    // tested too.
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const POINT &a = poly[i], &b = poly[j];
        // The first comparison passes only edges that cross the height of pt. That rules out level
        // edges, whose division would be by zero, and counts a corner shared by two edges
        // correctly.
        if ((a.y > pt.y) != (b.y > pt.y) && pt.x < double(b.x - a.x) * (pt.y - a.y) / double(b.y - a.y) + a.x) in = !in;
    }
    return in;
}

// Moves one end to the given point and the rest by a weight falling evenly by index, not by
// length. Moving the last of 5 points by 8 shifts them by 0, 2, 4, 6 and 8; the opposite end stays
// put.
void Bend(POINT *g, int n, POINT to, bool atEnd)
{
    if (n < 1) return;
    // A copy, since the loop changes the very point that the distance is taken from.
    const POINT from = atEnd ? g[n - 1] : g[0];
    const double dx = to.x - from.x, dy = to.y - from.y;
    for (int i = 0; i < n; ++i) {
        double w = n == 1 ? 1 : double(i) / (n - 1);
        if (!atEnd) w = 1 - w;
        g[i].x += LONG(std::lround(dx * w));
        g[i].y += LONG(std::lround(dy * w));
    }
}

HWND g_guideWindow;  // the window of the guide drawn last, repainted when the construction ends

} // namespace

CORVELL_API BOOL IsTextFxComplete(const TEXTFX_OBJ *p)
{
    return p && p->pGuide1 && p->pGuide2 && p->nGuide1 > 1 && p->nGuide2 > 1 && p->pszText && p->pszText[0];
}

CORVELL_API BOOL TextFx(HDC hdc, const TEXTFX_OBJ *p, const RECT *prcTarget, const RECT *prcView)
{
    // DrawAlong refuses a null p, but its arguments are evaluated first, hence the test here.
    return DrawAlong(hdc, p, prcTarget, prcView, p ? p->lf.lfQuality : BYTE(DEFAULT_QUALITY));
}

// Works on an unfinished text as well: each guide is drawn if it has points, and one with a single
// point shows only its grip.
CORVELL_API void TextFxShowGuide(HDC hdc, const TEXTFX_OBJ *p)
{
    if (!hdc || !p) return;
    HPEN dotted = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
    HGDIOBJ oldPen = SelectObject(hdc, dotted);
    HGDIOBJ oldBrush = SelectObject(hdc, GetStockObject(WHITE_BRUSH));
    // An opaque white background fills the gaps of the dotted pen, which keeps the line visible on
    // dark content.
    const int oldMode = SetBkMode(hdc, OPAQUE);
    const COLORREF oldBk = SetBkColor(hdc, RGB(255, 255, 255));
    const POINT *guides[2] = {p->pGuide1, p->pGuide2};
    const int counts[2] = {p->nGuide1, p->nGuide2};
    for (int k = 0; k < 2; ++k) {
        if (!guides[k] || counts[k] < 1) continue;
        if (counts[k] > 1) Polyline(hdc, guides[k], counts[k]);
        HGDIOBJ o = SelectObject(hdc, GetStockObject(BLACK_PEN));
        // Rectangle leaves out its right and bottom edges, so -3 and +4 make a square of 7 pixels
        // centred on the end.
        for (const POINT &e : {guides[k][0], guides[k][counts[k] - 1]})
            Rectangle(hdc, e.x - 3, e.y - 3, e.x + 4, e.y + 4);
        SelectObject(hdc, o);
    }
    SetBkColor(hdc, oldBk);
    SetBkMode(hdc, oldMode);
    SelectObject(hdc, oldBrush);
    SelectObject(hdc, oldPen);
    DeleteObject(dotted);
}

// Runs its own message loop and returns only when the stroke has ended, so other windows' messages
// are dispatched from inside this call. The points are gathered in a local vector, and the
// caller's block is replaced only after the new one has been allocated and filled.
CORVELL_API BOOL TextFxGetGuideLine(HWND hWnd, POINT **ppPoints, int *pnPoints, int nWhich)
{
    if (!hWnd || !ppPoints || !pnPoints) return FALSE;
    std::vector<POINT> pts;
    POINT start;
    GetCursorPos(&start);
    ScreenToClient(hWnd, &start);
    pts.push_back(start);
    g_guideWindow = hWnd;
    SetCapture(hWnd);
    HDC dc = GetDC(hWnd);
    HPEN pen = CreatePen(nWhich == 2 ? PS_DASH : PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    bool cancelled = false;
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        if (m.message == WM_MOUSEMOVE && m.hwnd == hWnd) {
            // The signed macros matter: with the mouse captured, positions left of or above the
            // window arrive as negative numbers.
            POINT q = {GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
            // Mouse moves can arrive without a change of position; those add no point.
            if (q.x != pts.back().x || q.y != pts.back().y) {
                MoveToEx(dc, pts.back().x, pts.back().y, nullptr);
                LineTo(dc, q.x, q.y);
                pts.push_back(q);
            }
        } else if (m.message == WM_LBUTTONUP) {
            if (m.hwnd == hWnd) {
                POINT q = {GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
                if (q.x != pts.back().x || q.y != pts.back().y) pts.push_back(q);
            }
            break;
        } else if ((m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE) || m.message == WM_RBUTTONDOWN) {
            cancelled = true;
            break;
        } else {
            TranslateMessage(&m);
            DispatchMessageW(&m);
            // Only a dispatched message can lead to the capture being lost unnoticed, so the test
            // stands after the dispatch.
            if (GetCapture() != hWnd) {  // taken away (another window, a dialog)
                cancelled = true;
                break;
            }
        }
    }
    // The quit message was taken by this loop; it is posted again so that the outer loop ends too.
    if (m.message == WM_QUIT) PostQuitMessage(int(m.wParam));
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    ReleaseDC(hWnd, dc);
    if (GetCapture() == hWnd) ReleaseCapture();
    if (cancelled || pts.size() < 2) return FALSE;
    auto *block = static_cast<POINT *>(AllocPtr(pts.size() * sizeof(POINT)));
    if (!block) return FALSE;
    memcpy(block, pts.data(), pts.size() * sizeof(POINT));
    // FreePtr takes the address of a void pointer, so the old block goes through a local of that
    // type.
    void *old = *ppPoints;
    FreePtr(&old);
    *ppPoints = block;
    *pnPoints = int(pts.size());
    return TRUE;
}

CORVELL_API void TextFxDelTemp(void)
{
    // The window may have been destroyed since the guide was drawn. Clearing the handle afterwards
    // makes a second call do nothing.
    if (g_guideWindow && IsWindow(g_guideWindow)) InvalidateRect(g_guideWindow, nullptr, TRUE);
    g_guideWindow = nullptr;
}

// The ends are tested before the area, since they lie on its outline. Where ends coincide, the
// first guide wins over the second, and a start over an end of the same guide.
CORVELL_API int TextFxPortionFromPoint(POINT pt, const TEXTFX_OBJ *p)
{
    if (!p || !p->pGuide1 || !p->pGuide2 || p->nGuide1 < 1 || p->nGuide2 < 1) return 0;
    if (Near(pt, p->pGuide1[0])) return TEXTFX_GUIDE1_START;
    if (Near(pt, p->pGuide1[p->nGuide1 - 1])) return TEXTFX_GUIDE1_END;
    if (Near(pt, p->pGuide2[0])) return TEXTFX_GUIDE2_START;
    if (Near(pt, p->pGuide2[p->nGuide2 - 1])) return TEXTFX_GUIDE2_END;
    return Inside(pt, p) ? TEXTFX_BODY : 0;
}

CORVELL_API int TextFxGetNumFromPoint(POINT pt, int nCount, const TEXTFX_OBJ *pArray)
{
    // Backwards, because later texts lie on top. A null array or a count of 0 ends in -1.
    for (int i = nCount - 1; pArray && i >= 0; --i)
        if (TextFxPortionFromPoint(pt, &pArray[i])) return i;
    return -1;
}

CORVELL_API int TextFxPortionFromPoint2(POINT pt, int nCount, const TEXTFX_OBJ *pArray)
{
    int i = TextFxGetNumFromPoint(pt, nCount, pArray);
    return i < 0 ? 0 : TextFxPortionFromPoint(pt, &pArray[i]);
}

// Changes the points in place and repaints nothing. An unknown code, including the 0 that stands
// for no hit, returns FALSE and leaves the guides as they were.
CORVELL_API BOOL TextFxMargeGuideOffset(POINT pt, int nCode, TEXTFX_OBJ *p)
{
    if (!p || !p->pGuide1 || !p->pGuide2) return FALSE;
    switch (nCode) {
    case TEXTFX_GUIDE1_START: Bend(p->pGuide1, p->nGuide1, pt, false); return TRUE;
    case TEXTFX_GUIDE1_END: Bend(p->pGuide1, p->nGuide1, pt, true); return TRUE;
    case TEXTFX_GUIDE2_START: Bend(p->pGuide2, p->nGuide2, pt, false); return TRUE;
    case TEXTFX_GUIDE2_END: Bend(p->pGuide2, p->nGuide2, pt, true); return TRUE;
    case TEXTFX_BODY:
        for (int i = 0; i < p->nGuide1; ++i) p->pGuide1[i].x += pt.x, p->pGuide1[i].y += pt.y;
        for (int i = 0; i < p->nGuide2; ++i) p->pGuide2[i].x += pt.x, p->pGuide2[i].y += pt.y;
        return TRUE;
    default: return FALSE;
    }
}

CORVELL_API void *CreateTextFxDib(const TEXTFX_OBJ *p, COLORREF *pcrTransparent, RECT *prcBound)
{
    if (!IsTextFxComplete(p)) return nullptr;
    RECT b = {LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
    for (const auto &[g, n] : {std::pair{p->pGuide1, p->nGuide1}, std::pair{p->pGuide2, p->nGuide2}})
        for (int i = 0; i < n; ++i) {
            b.left = std::min(b.left, g[i].x);
            b.top = std::min(b.top, g[i].y);
            // The right and bottom edges are exclusive: points from x = 10 to 109 give 10 and 110,
            // a width of 100.
            b.right = std::max(b.right, g[i].x + 1);
            b.bottom = std::max(b.bottom, g[i].y + 1);
        }
    const int w = b.right - b.left, h = b.bottom - b.top;
    // A background colour the text does not use; characters are drawn without smoothing so
    // that no pixel mixes the two.
    const COLORREF key = p->cr == RGB(255, 0, 255) ? RGB(0, 255, 0) : RGB(255, 0, 255);
    HDC mem = CreateCompatibleDC(nullptr);
    BITMAPINFO bi = {};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, h, 1, 24, BI_RGB};
    void *bits = nullptr;
    HBITMAP bmp = mem && w > 0 && h > 0 ? CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
    void *dib = nullptr;
    if (bmp) {
        HGDIOBJ old = SelectObject(mem, bmp);
        DrawRect(mem, 0, 0, w, h, key);
        // Same size as b, so the mapping only shifts the guides to the picture's corner, without
        // scaling.
        const RECT to = {0, 0, w, h};
        if (DrawAlong(mem, p, &to, &b, NONANTIALIASED_QUALITY)) {
            // Pending GDI drawing has to reach the bitmap, and the bitmap has to leave the
            // context, before its pixels are read. Setting old to null keeps the cleanup below
            // from selecting it again.
            GdiFlush();
            SelectObject(mem, old);
            old = nullptr;
            dib = DibFromBitmap(bmp, nullptr, 24);
        }
        if (old) SelectObject(mem, old);
        DeleteObject(bmp);
    }
    if (mem) DeleteDC(mem);
    // The outputs are written only when a picture was made; on failure the caller's values stay as
    // they were.
    if (dib) {
        if (pcrTransparent) *pcrTransparent = key;
        if (prcBound) *prcBound = b;
    }
    return dib;
}
