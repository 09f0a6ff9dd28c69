// The transparent colour picked on the picture for the transparent GIF and PNG conversions:
// while the pointer moves, the window shows a hatch wherever the picture has the colour under
// it; a left click takes that colour, a right click or Escape gives up.
#include "main/viewer/img_effects.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/viewer/img_paint.h"
#include "main/viewer/img_wnd.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"

namespace {

constexpr UINT kHowToPick = 1226;
constexpr COLORREF kHatch = RGB(128, 128, 128);  // 8421504

IMG_WND *Rec(HWND hwnd)
{
    IMG_WND *rec = nullptr;
    return FindImageWndRec(hwnd, &rec) ? rec : nullptr;
}

// The working picture drawn with its pixels of one colour left out over a hatch, as a GDI
// bitmap of the picture's size, stretched over the window at its zoom and scroll position.
class HatchView {
public:
    HatchView(HWND hwnd, HBITMAP picture, const void *dib) : hwnd_(hwnd), picture_(picture), full_(ChangeDibFormat(dib, 24))
    {
        GetDibSize(dib, &w_, &h_);
        HDC screen = GetDC(hwnd);
        canvasDc_ = CreateCompatibleDC(screen);
        canvas_ = CreateCompatibleBitmap(screen, w_, h_);
        ReleaseDC(hwnd, screen);
        if (canvas_) oldCanvas_ = SelectObject(canvasDc_, canvas_);
    }
    ~HatchView()
    {
        if (oldCanvas_) SelectObject(canvasDc_, oldCanvas_);
        if (canvas_) DeleteObject(canvas_);
        DeleteDC(canvasDc_);
        FreePtr(&full_);
    }
    HatchView(const HatchView &) = delete;
    HatchView &operator=(const HatchView &) = delete;
    bool ok() const { return canvas_ && canvasDc_ && full_; }
    int w() const { return w_; }
    int h() const { return h_; }
    // The colour of picture pixel (x, y) inside the picture.
    COLORREF At(int x, int y) const
    {
        const size_t stride = (size_t(w_) * 3 + 3) / 4 * 4;
        const uint8_t *p = static_cast<const uint8_t *>(full_) + sizeof(BITMAPINFOHEADER) + size_t(h_ - 1 - y) * stride + size_t(x) * 3;
        return RGB(p[2], p[1], p[0]);
    }

    void Show(const IMG_WND *rec, COLORREF transparent)
    {
        RECT all{0, 0, w_, h_};
        FillRect(canvasDc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        HBRUSH hatch = CreateHatchBrush(HS_BDIAGONAL, kHatch);
        const int oldMode = SetBkMode(canvasDc_, TRANSPARENT);
        FillRect(canvasDc_, &all, hatch);
        SetBkMode(canvasDc_, oldMode);
        DeleteObject(hatch);
        // Leaving the colour out lets the hatch show where the picture would be transparent.
        MyBitBlt(canvasDc_, 0, 0, w_, h_, picture_, 0, 0, 100, LONG(transparent));
        const SIZE z = GetZoomedImageSize(rec);
        HDC dc = GetDC(hwnd_);
        const int oldStretch = SetStretchBltMode(dc, COLORONCOLOR);
        StretchBlt(dc, -rec->nHScrollPos, -rec->nVScrollPos, z.cx, z.cy, canvasDc_, 0, 0, w_, h_, SRCCOPY);
        SetStretchBltMode(dc, oldStretch);
        ReleaseDC(hwnd_, dc);
    }

private:
    HWND hwnd_;
    int w_ = 0, h_ = 0;
    HBITMAP picture_;
    void *full_;  // the working picture in full colour, for the colour under the pointer
    HDC canvasDc_ = nullptr;
    HBITMAP canvas_ = nullptr;
    HGDIOBJ oldCanvas_ = nullptr;
};

// The mouse captured and the cursor confined to the window's client area while it lives.
class PointerHold {
public:
    explicit PointerHold(HWND hwnd) : old_(GetCursor())
    {
        RECT r;
        GetClientRect(hwnd, &r);
        MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT *>(&r), 2);
        SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        ClipCursor(&r);
        SetCursor(LoadCursorW(nullptr, IDC_CROSS));
        SetCapture(hwnd);
    }
    ~PointerHold()
    {
        ReleaseCapture();
        ClipCursor(nullptr);
        SetCursor(old_ ? old_ : LoadCursorW(nullptr, IDC_ARROW));
    }
    PointerHold(const PointerHold &) = delete;
    PointerHold &operator=(const PointerHold &) = delete;

private:
    HCURSOR old_;
};

bool IsInput(UINT msg)
{
    return (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) || (msg >= WM_KEYFIRST && msg <= WM_KEYLAST) ||
           (msg >= WM_NCMOUSEMOVE && msg <= WM_NCXBUTTONDBLCLK);
}

} // namespace

int PickTransparentColor(IMG_WND *rec, int nKind)
{
    const HWND hwnd = rec->hWnd;
    rec->effect.bPreview = 1;
    void *work = nKind == 1 && GetDibBitCount(rec->pDib) > 8 ? ChangeDibFormat(rec->pDib, 8) : GetPtrCopy(rec->pDib);
    HBITMAP bmp = work ? BitmapFromDib(work, nullptr) : nullptr;
    if (!bmp) {
        FreePtr(&work);
        return 0;
    }
    ShowInformation(hwnd, kHowToPick);
    int result = -1;
    LONG picked = -1;
    {
        HatchView view(hwnd, bmp, work);
        const int w = view.w(), h = view.h();
        PointerHold hold(hwnd);
        if (!view.ok()) result = 0;
        // The colour of the picture pixel under a client point, -1 outside the picture. The
        // scroll position is in zoomed pixels, so it is added before the point is taken back
        // to picture pixels.
        auto colourAt = [&](LPARAM lp) -> LONG {
            IMG_WND *r = Rec(hwnd);
            if (!r || r->nZoom <= 0) return -1;
            const long long zx = short(LOWORD(lp)) + r->nHScrollPos, zy = short(HIWORD(lp)) + r->nVScrollPos;
            if (zx < 0 || zy < 0) return -1;
            const int x = int(zx * 100 / r->nZoom), y = int(zy * 100 / r->nZoom);
            return x < w && y < h ? LONG(view.At(x, y)) : -1;
        };
        while (result < 0) {
            MSG m;
            const BOOL got = GetMessageW(&m, nullptr, 0, 0);
            if (got <= 0) {
                if (got == 0) PostQuitMessage(int(m.wParam));
                result = 0;
                break;
            }
            if (!Rec(hwnd) || GetCapture() != hwnd) {
                result = 0;  // the window went, or another window took the mouse
                break;
            }
            switch (m.message) {
            case WM_MOUSEMOVE: {
                const LONG c = colourAt(m.lParam);
                if (c != -1) {
                    picked = c;
                    view.Show(Rec(hwnd), COLORREF(c));
                }
                break;
            }
            case WM_LBUTTONDOWN: {
                const LONG c = colourAt(m.lParam);
                if (c != -1) picked = c;
                if (picked != -1) result = 1;
                break;
            }
            case WM_RBUTTONDOWN: result = 0; break;
            case WM_KEYDOWN:
                if (m.wParam == VK_ESCAPE) result = 0;
                break;
            default:
                // Painting and the program's other work go on; other input waits for the pick.
                if (!IsInput(m.message)) {
                    TranslateMessage(&m);
                    DispatchMessageW(&m);
                    // The window's own painting covers the hatch: it is shown again at once.
                    if (m.message == WM_PAINT && m.hwnd == hwnd && picked != -1)
                        if (IMG_WND *r = Rec(hwnd)) view.Show(r, COLORREF(picked));
                }
                break;
            }
        }
    }
    DeleteObject(bmp);
    rec = Rec(hwnd);
    if (result == 1 && rec) {
        rec->effect.nEffectParam1 = int(picked);
        FreePtr(&rec->effect.pPreviewDib);
        rec->effect.pPreviewDib = work;
        return 1;
    }
    FreePtr(&work);
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
    return 0;
}
