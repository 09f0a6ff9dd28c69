// Rubber bands over an image window's picture: the trim rectangle and the outline of a shape.
// The user presses where the rectangle starts, drags to its other corner (the picture scrolls
// when the pointer rests on the window's edge), may grab a corner again to correct it, and
// confirms with a click inside. Outlines are drawn by inversion, so drawing one twice erases it.
#include "main/viewer/img_trim.h"
#include "main/startup/globals.h"
#include "main/viewer/img_paint.h"
#include "main/viewer/img_wnd.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include "platform/scoped_handles.h"
#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

constexpr int kCornerReach = 4;    // a corner is grabbed within 4 pixels of it
constexpr int kMinTrim = 4;        // a trim rectangle needs 4 pixels on one side at least
constexpr int kThinShape = 4;      // a shape this thin is grabbed near its middle line
constexpr int kThinReach = 9;

IMG_WND *Rec(HWND hwnd)
{
    IMG_WND *rec = nullptr;
    return FindImageWndRec(hwnd, &rec) ? rec : nullptr;
}

POINT ParamPoint(LPARAM lp) { return POINT{short(LOWORD(lp)), short(HIWORD(lp))}; }

void Invert(HDC dc, int x, int y, int w, int h)
{
    if (w > 0 && h > 0) PatBlt(dc, x, y, w, h, DSTINVERT);
}

// A frame `thick` pixels wide inside the rectangle, by inversion (each pixel once).
void InvertFrame(HDC dc, const RECT &r, int thick)
{
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0) return;
    if (w <= 2 * thick || h <= 2 * thick) {
        Invert(dc, r.left, r.top, w, h);
        return;
    }
    Invert(dc, r.left, r.top, w, thick);
    Invert(dc, r.left, r.bottom - thick, w, thick);
    Invert(dc, r.left, r.top + thick, thick, h - 2 * thick);
    Invert(dc, r.right - thick, r.top + thick, thick, h - 2 * thick);
}

// "%dx%d" of the rectangle in picture pixels, white on black, inverted onto the window.
void InvertLabel(HDC dc, const IMG_WND *rec, const RECT &r)
{
    wchar_t text[32];
    swprintf(text, 32, L"%dx%d", UnzoomImageValue(rec, r.right - r.left), UnzoomImageValue(rec, r.bottom - r.top));
    const int n = int(wcslen(text));
    ScopedMemDC mem(dc);
    HFONT font = CreateFontW(14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_ROMAN, L"Times New Roman");
    HGDIOBJ oldFont = SelectObject(mem.get(), font);
    SIZE ext{};
    GetTextExtentPoint32W(mem.get(), text, n, &ext);
    HBITMAP bmp = ext.cx > 0 && ext.cy > 0 ? CreateCompatibleBitmap(dc, ext.cx, ext.cy) : nullptr;
    if (bmp) {
        HGDIOBJ oldBmp = SelectObject(mem.get(), bmp);
        RECT all{0, 0, ext.cx, ext.cy};
        FillRect(mem.get(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        SetTextColor(mem.get(), RGB(255, 255, 255));
        SetBkMode(mem.get(), TRANSPARENT);
        TextOutW(mem.get(), 0, 0, text, n);
        BitBlt(dc, (r.left + r.right - ext.cx) / 2, (r.top + r.bottom - ext.cy) / 2, ext.cx, ext.cy, mem.get(), 0, 0, SRCINVERT);
        SelectObject(mem.get(), oldBmp);
        DeleteObject(bmp);
    }
    SelectObject(mem.get(), oldFont);
    DeleteObject(font);
}

RECT Normalised(POINT a, POINT b)
{
    return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

int Width(const RECT &r) { return r.right - r.left; }
int Height(const RECT &r) { return r.bottom - r.top; }

bool Near(LONG p, LONG corner) { return p >= corner - kCornerReach && p < corner + kCornerReach; }

POINT CornerPoint(const RECT &r, int code)
{
    switch (code) {
    case 1: return {r.left, r.top};
    case 2: return {r.right, r.top};
    case 3: return {r.right, r.bottom};
    default: return {r.left, r.bottom};
    }
}

// Near a thin shape: within `reach` of the middle of a rectangle at most `thin` wide or high.
bool NearThin(const RECT &r, POINT p, int thin, int reach)
{
    return (Width(r) <= thin && std::abs(p.x - (r.left + r.right) / 2) <= reach) ||
           (Height(r) <= thin && std::abs(p.y - (r.top + r.bottom) / 2) <= reach);
}

// One rubber band on the window: its rectangle in client coordinates, drawn or not.
class RubberBand {
public:
    RubberBand(HWND hwnd, int shapeKind) : hwnd_(hwnd), shape_(shapeKind), oldCursor_(GetCursor())
    {
        RECT r;
        GetClientRect(hwnd, &r);
        client_ = r;
        MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT *>(&r), 2);
        SetCursor(LoadCursorW(nullptr, IDC_CROSS));
        SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        ClipCursor(&r);
        SetCapture(hwnd);
    }
    ~RubberBand() { Release(); }
    RubberBand(const RubberBand &) = delete;
    RubberBand &operator=(const RubberBand &) = delete;

    void Release()
    {
        if (released_) return;
        released_ = true;
        if (drawn_) Toggle();
        ReleaseCapture();
        ClipCursor(nullptr);
        SetCursor(oldCursor_ ? oldCursor_ : LoadCursorW(nullptr, IDC_ARROW));
    }

    // The result: 1 confirmed, 0 cancelled, -1 too small (trim).
    int Run()
    {
        MSG m;
        // First press.
        for (;;) {
            if (!Next(&m)) return 0;
            // Only a left press ends this phase.
            if (m.message == WM_MOUSEMOVE) ShowPoint(ParamPoint(m.lParam));
            else if (m.message == WM_LBUTTONDOWN) break;
        }
        anchor_ = corner_ = ParamPoint(m.lParam);
        for (;;) {
            if (!Drag()) return 0;
            const RECT r = Rect();
            if (!shape_ && Width(r) < kMinTrim && Height(r) < kMinTrim) return -1;
            const int next = Correct();
            if (next <= 0) return next == 0 ? 1 : 0;
            // A corner was grabbed: its opposite is the anchor and the drag goes on.
            const int opposite = next == 1 ? 3 : next == 2 ? 4 : next == 3 ? 1 : 2;
            anchor_ = CornerPoint(r, opposite);
            corner_ = CornerPoint(r, next);
            POINT screen = corner_;
            ClientToScreen(hwnd_, &screen);
            SetCursorPos(screen.x, screen.y);
        }
    }

    POINT anchor() const { return anchor_; }
    POINT corner() const { return corner_; }
    RECT Rect() const { return Normalised(anchor_, corner_); }

private:
    // The next message of interest; painting goes on meanwhile (the outline drawn again on the
    // fresh picture), other input is dropped. False when the loop has to end.
    bool Next(MSG *m)
    {
        for (;;) {
            const BOOL got = GetMessageW(m, nullptr, 0, 0);
            if (got <= 0) {
                if (got == 0) PostQuitMessage(int(m->wParam));
                return false;
            }
            if (!Rec(hwnd_)) return false;
            if (m->message == WM_PAINT) {
                if (m->hwnd == hwnd_ && drawn_) {
                    // The whole client is painted again, so the outline is wholly gone first.
                    InvalidateRect(hwnd_, nullptr, FALSE);
                    drawn_ = false;
                    DispatchMessageW(m);
                    Toggle();
                } else {
                    DispatchMessageW(m);
                }
                continue;
            }
            if ((m->message >= WM_MOUSEFIRST && m->message <= WM_MOUSELAST) || m->message == WM_KEYDOWN) return true;
            if (m->message == WM_TIMER || m->message == WM_SETCURSOR || m->message < WM_KEYFIRST) {
                // Timers and window management keep running; keyboard and menus wait.
                TranslateMessage(m);
                DispatchMessageW(m);
            }
        }
    }

    void Toggle()
    {
        IMG_WND *rec = Rec(hwnd_);
        if (!rec) return;
        if (shape_) DrawShapeOutline(hwnd_, rec, RECT{anchor_.x, anchor_.y, corner_.x, corner_.y}, shape_);
        else DrawTrimOutline(hwnd_, rec, Rect(), TRUE);
        drawn_ = !drawn_;
    }

    void Show() { if (!drawn_) Toggle(); }
    void Hide() { if (drawn_) Toggle(); }

    void Caption(const wchar_t *text) { SetWindowTextW(hwnd_, text); }

    POINT PicturePoint(POINT p) const
    {
        IMG_WND *rec = Rec(hwnd_);
        return rec ? POINT{UnzoomImageValue(rec, p.x + rec->nHScrollPos), UnzoomImageValue(rec, p.y + rec->nVScrollPos)} : p;
    }

    void ShowPoint(POINT p)
    {
        const POINT q = PicturePoint(p);
        wchar_t t[64];
        swprintf(t, 64, L"(%d,%d)", int(q.x), int(q.y));
        Caption(t);
    }

    void ShowRect()
    {
        const RECT r = Rect();
        const POINT a = PicturePoint({r.left, r.top}), b = PicturePoint({r.right, r.bottom});
        wchar_t t[96];
        swprintf(t, 96, L"(%d,%d)-(%d,%d)", int(a.x), int(a.y), int(b.x), int(b.y));
        Caption(t);
    }

    // One step of automatic scrolling when the pointer rests on an edge; false when none.
    bool ScrollStep(POINT p)
    {
        IMG_WND *rec = Rec(hwnd_);
        if (!rec) return false;
        const int lastX = int(client_.right) - 1, lastY = int(client_.bottom) - 1;
        const int oldH = rec->nHScrollPos, oldV = rec->nVScrollPos;
        if (p.x >= lastX && rec->nHScrollPos < rec->nHScrollMax) SendMessageW(hwnd_, WM_HSCROLL, SB_LINERIGHT, 0);
        else if (p.x <= 0 && rec->nHScrollPos > 0) SendMessageW(hwnd_, WM_HSCROLL, SB_LINELEFT, 0);
        if (p.y >= lastY && rec->nVScrollPos < rec->nVScrollMax) SendMessageW(hwnd_, WM_VSCROLL, SB_LINEDOWN, 0);
        else if (p.y <= 0 && rec->nVScrollPos > 0) SendMessageW(hwnd_, WM_VSCROLL, SB_LINEUP, 0);
        if (!(rec = Rec(hwnd_))) return false;
        const int dx = rec->nHScrollPos - oldH, dy = rec->nVScrollPos - oldV;
        if (!dx && !dy) return false;
        // The anchor stays on its picture point.
        anchor_.x -= dx;
        anchor_.y -= dy;
        drawn_ = false;  // the redraw below paints over the outline
        RedrawImageWindow(rec, 0);
        Show();
        ShowRect();
        return true;
    }

    // While the pointer stays on an edge (and nothing else happens) the picture scrolls.
    void AutoScroll(POINT p)
    {
        MSG peek;
        while (ScrollStep(p)) {
            if (PeekMessageW(&peek, hwnd_, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE)) break;
            POINT now;
            GetCursorPos(&now);
            ScreenToClient(hwnd_, &now);
            if (!PtInRect(&client_, now)) break;
            Hide();
            corner_ = now;
            Show();
            p = now;
        }
    }

    // The drag to the other corner; false when cancelled.
    bool Drag()
    {
        MSG m;
        Show();
        for (;;) {
            if (!Next(&m)) return false;
            if (m.message == WM_RBUTTONDOWN) return false;
            if (m.message != WM_MOUSEMOVE && m.message != WM_LBUTTONUP) continue;
            Hide();
            corner_ = ParamPoint(m.lParam);
            Show();
            ShowRect();
            if (m.message == WM_LBUTTONUP) return true;
            AutoScroll(corner_);
        }
    }

    int CornerUnder(POINT p) const
    {
        const RECT r = Rect();
        if (Near(p.x, r.left) && Near(p.y, r.top)) return 1;
        if (Near(p.x, r.right) && Near(p.y, r.bottom)) return 3;
        if (Near(p.x, r.left) && Near(p.y, r.bottom)) return 4;
        if (Near(p.x, r.right) && Near(p.y, r.top)) return 2;
        return 0;
    }

    // The correction: 0 confirmed, -1 cancelled, 1 to 4 the corner grabbed.
    int Correct()
    {
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
        MSG m;
        for (;;) {
            if (!Next(&m)) return -1;
            const POINT p = ParamPoint(m.lParam);
            const RECT r = Rect();
            switch (m.message) {
            case WM_MOUSEMOVE: {
                const int c = CornerUnder(p);
                if (c == 1 || c == 3) SetCursor(LoadCursorW(nullptr, IDC_SIZENWSE));
                else if (c) SetCursor(LoadCursorW(nullptr, IDC_SIZENESW));
                else if (PtInRect(&r, p) || (shape_ && NearThin(r, p, kThinShape, kThinReach))) SetCursor(ProgramCursor(CUR_HAND, IDC_HAND));
                else SetCursor(LoadCursorW(nullptr, IDC_ARROW));
                break;
            }
            case WM_KEYDOWN:
                if (m.wParam == VK_ESCAPE) return -1;
                break;
            case WM_LBUTTONDOWN: {
                if (const int c = CornerUnder(p)) {
                    Hide();
                    return c;
                }
                if (shape_ && NearThin(r, p, kThinShape, kThinReach)) return 0;
                if (PtInRect(&r, p)) {
                    Hide();
                    return 0;
                }
                return -1;
            }
            default: break;
            }
        }
    }

    HWND hwnd_;
    int shape_;  // 0 the trim rectangle, else the shape kind
    HCURSOR oldCursor_;
    RECT client_{};
    POINT anchor_{}, corner_{};
    bool drawn_ = false, released_ = false;
};

void Repaint(HWND hwnd)
{
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
}

} // namespace

void DrawTrimOutline(HWND hwnd, const IMG_WND *rec, RECT rc, BOOL bLabel)
{
    const RECT r = Normalised({rc.left, rc.top}, {rc.right, rc.bottom});
    if (Width(r) < kMinTrim || Height(r) < kMinTrim) return;
    ScopedGetDC dc(hwnd);
    InvertFrame(dc, r, 2);
    if (bLabel) InvertLabel(dc, rec, r);
}

void DrawShapeOutline(HWND hwnd, const IMG_WND *, RECT rc, int nKind)
{
    ScopedGetDC dc(hwnd);
    const RECT r = Normalised({rc.left, rc.top}, {rc.right, rc.bottom});
    if (nKind >= 1 && nKind <= 4) {
        const double dx = rc.right - rc.left, dy = rc.bottom - rc.top;
        const int n = int(std::sqrt(dx * dx + dy * dy));
        for (int i = 0; i < n; ++i)
            Invert(dc, rc.left + int(dx * i / n), rc.top + int(dy * i / n), 1, 1);
    } else if (nKind == 5) {
        const double rx = Width(r) / 2.0, ry = Height(r) / 2.0, cx = r.left + rx, cy = r.top + ry;
        const int n = int((rx + ry) * 3.14159265358979323846);
        for (int i = 0; i < n; ++i) {
            const double a = 2 * 3.14159265358979323846 * i / n;
            Invert(dc, int(cx + rx * std::cos(a)), int(cy + ry * std::sin(a)), 1, 1);
        }
        InvertFrame(dc, r, 1);
    } else if (nKind == 6) {
        InvertFrame(dc, r, 2);
    }
}

int TrackTrimRect(IMG_WND *rec, const void *pDib, void **ppCropped, RECT *prc)
{
    if (ppCropped) *ppCropped = nullptr;
    if (!rec) return 0;
    const HWND hwnd = rec->hWnd;
    RubberBand band(hwnd, 0);
    const int result = band.Run();
    band.Release();
    if (result <= 0) {
        Repaint(hwnd);
        return result < 0 ? 0 : 1;
    }
    WaitCursor wait;
    if (!(rec = Rec(hwnd))) return 0;
    RECT r = band.Rect();
    OffsetRect(&r, rec->nHScrollPos, rec->nVScrollPos);
    if (prc) *prc = r;
    RECT whole = {};
    GetDibRect(pDib, &whole);
    const int w = whole.right, h = whole.bottom;
    RECT px{UnzoomImageValue(rec, r.left), UnzoomImageValue(rec, r.top), std::min(UnzoomImageValue(rec, r.right), w),
            std::min(UnzoomImageValue(rec, r.bottom), h)};
    void *cut = nullptr;
    if (px.left < 0 || px.top < 0 || px.left >= w || px.top >= h || px.right <= px.left || px.bottom <= px.top ||
        !CropDib(pDib, &px, &cut)) {
        FreePtr(&cut);
        Repaint(hwnd);
        return 0;
    }
    if (ppCropped) *ppCropped = cut;
    else FreePtr(&cut);
    return 1;
}

int TrackShapeRect(IMG_WND *rec, const void *, RECT *prc, int nKind)
{
    if (!rec || !prc) return 0;
    const HWND hwnd = rec->hWnd;
    RubberBand band(hwnd, nKind);
    const int result = band.Run();
    band.Release();
    if (result <= 0) {
        Repaint(hwnd);
        return 0;
    }
    WaitCursor wait;
    if (!(rec = Rec(hwnd))) return 0;
    const POINT a = band.anchor(), b = band.corner();
    *prc = RECT{a.x + rec->nHScrollPos, a.y + rec->nVScrollPos, b.x + rec->nHScrollPos, b.y + rec->nVScrollPos};
    return 1;
}
