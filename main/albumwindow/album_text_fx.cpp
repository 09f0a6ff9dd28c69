// Free-form texts placed on the album's pages with the mouse.
#include "main/albumwindow/album_text_fx.h"
#include "main/albumwindow/album_geometry.h"
#include "main/albumwindow/album_loader_thread.h"
#include "main/albumwindow/album_mouse_loop.h"
#include "main/albumwindow/album_paint.h"
#include "main/albumwindow/album_window.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/albumwindow/album_view.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumcommands/insert_file.h"
#include "main/startup/globals.h"
#include "main/storage/abm_wnd.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include "platform/Corvell/text_effects.h"
#include <cmath>
#include <cstdlib>

using namespace abm_mouse;

namespace {

TEXTFX_OBJ *Edit(const ABM_WND *a)
{
    ABM_VIEW *v = GetAbmView(a);
    return v ? &v->textFx : nullptr;
}

void FreeEdit(TEXTFX_OBJ *fx)
{
    FreePtr(&fx->pGuide1);
    FreePtr(&fx->pGuide2);
    FreePtr(&fx->pszText);
    *fx = TEXTFX_OBJ{};
}

// The waiting text given up: its text goes and the pointer may leave the pages again.
void EndPlacing(ABM_WND *a)
{
    ABM_WND::FX_TEXT_PLACING &p = a->fxPlacing;
    if (!p.nState) return;
    FreePtr(&p.lpText);
    p.nState = 0;
    p.bSecond = 0;
    ClipCursor(nullptr);
}

RECT PageAreaOnScreen(const ABM_WND *a)
{
    RECT r = {GetPageAreaLeft(a), GetPageAreaTop(a), GetPageAreaRight(a), GetPageAreaBottom(a)};
    MapWindowPoints(a->hWnd, nullptr, reinterpret_cast<POINT *>(&r), 2);
    return r;
}

int Dpi() { return g.nDpi > 0 ? g.nDpi : 96; }

// A window pixel of the page area as thousandths of it, mirrored for albums that page right to
// left, with the same dpi and zoom as the frames are drawn at.
LONG PerMilleX(const ABM_WND *a, int x)
{
    long long px = a->PgngOrdr == 1 ? GetPageAreaRight(a) - x : x - GetPageAreaLeft(a);
    long long zoom = a->nZoom > 0 ? a->nZoom : 100;
    return LONG(px * 100000 * 96 / Dpi() / zoom / GetPageAreaUnitWidth(a));
}
LONG PerMilleY(const ABM_WND *a, int y)
{
    long long py = y - GetPageAreaTop(a);
    long long zoom = a->nZoom > 0 ? a->nZoom : 100;
    return LONG(py * 100000 * 96 / Dpi() / zoom / GetPageAreaUnitHeight(a));
}

// The colour of a packed DIB's top-left pixel (8, 24 or 32 bits).
COLORREF TopLeftColour(const void *dib, COLORREF fallback)
{
    const auto *h = static_cast<const BITMAPINFOHEADER *>(dib);
    if (!h || h->biWidth <= 0 || h->biHeight == 0) return fallback;
    const int bits = h->biBitCount;
    const DWORD colours = bits <= 8 ? (h->biClrUsed ? h->biClrUsed : 1u << bits) : 0;
    const auto *palette = reinterpret_cast<const RGBQUAD *>(reinterpret_cast<const BYTE *>(h) + h->biSize);
    const size_t stride = ((size_t(h->biWidth) * bits + 31) / 32) * 4;
    const BYTE *pixels = reinterpret_cast<const BYTE *>(palette + colours);
    const BYTE *row = h->biHeight > 0 ? pixels + stride * size_t(h->biHeight - 1) : pixels;
    if (bits == 8) {
        const BYTE i = row[0];
        return i < colours ? RGB(palette[i].rgbRed, palette[i].rgbGreen, palette[i].rgbBlue) : fallback;
    }
    if (bits == 24 || bits == 32) return RGB(row[2], row[1], row[0]);
    return fallback;
}

LONG Clamp1000(LONG v) { return v < 0 ? 0 : v > 1000 ? 1000 : v; }

} // namespace

int IsAbmTextFxPlacing(const ABM_WND *a) { return a && a->fxPlacing.nState == 1 && GetAbmView(a); }

int IsAbmTextFxEditing(const ABM_WND *a)
{
    const TEXTFX_OBJ *fx = Edit(a);
    return fx && IsTextFxComplete(fx);
}

int ToggleTextFxGuide(ABM_WND *a, HWND hwnd)
{
    TEXTFX_OBJ *fx = Edit(a);
    if (!fx || !IsAbmTextFxPlacing(a)) return 0;
    ABM_WND::FX_TEXT_PLACING &p = a->fxPlacing;
    const bool first = p.bSecond != 0;  // set: the next guide drawn is the first
    POINT **points = first ? &fx->pGuide1 : &fx->pGuide2;
    int32_t *count = first ? &fx->nGuide1 : &fx->nGuide2;
    int n = 0;
    if (!TextFxGetGuideLine(hwnd, points, &n, first ? 1 : 2) || n < 2) {
        // Nothing drawn: the text is given up with whatever guide it had.
        TextFxDelTemp();
        FreeEdit(fx);
        EndPlacing(a);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 1;
    }
    *count = n;
    if (first) {
        p.bSecond = 0;
        return 1;  // the first line stays shown until the second is drawn
    }
    // Both lines: the text stands between them and is edited on the page.
    fx->pszText = p.lpText;
    p.lpText = nullptr;
    fx->lf = p.lf;
    fx->cr = p.cr;
    EndPlacing(a);
    TextFxDelTemp();
    InvalidateRect(hwnd, nullptr, FALSE);
    return 1;
}

int AbmTextFxPortion(const ABM_WND *a, POINT pt)
{
    return IsAbmTextFxEditing(a) ? TextFxPortionFromPoint(pt, Edit(a)) : 0;
}

int TrackTextFxGuide(ABM_WND *a, POINT pt, int part)
{
    TEXTFX_OBJ *fx = Edit(a);
    ABM_VIEW *v = GetAbmView(a);
    if (!fx || !v || !a->hWnd) return 1;
    HWND hwnd = a->hWnd;
    POINT p = pt, last = pt;
    {
        Capture cap(hwnd);
        RECT area = PageAreaOnScreen(a);
        cap.clipped = ClipCursor(&area) != 0;
        Step s;
        // A press that does not move 4 pixels is no drag.
        while ((s = NextMouse(hwnd, &p)) == Step::Move && std::hypot(double(p.x - pt.x), double(p.y - pt.y)) < 4) {}
        if (s == Step::Move) {
            const bool body = part == TEXTFX_BODY;
            SetCursor(ProgramCursor(body ? CUR_HAND2 : CUR_HAND) ? ProgramCursor(body ? CUR_HAND2 : CUR_HAND)
                                                             : LoadCursorW(nullptr, body ? IDC_SIZEALL : IDC_HAND));
            v->nDragState = 0x10003;
            // The body's step; with Shift held only its larger part, so that the text keeps its
            // line or its column.
            auto step = [&]() {
                POINT d = {p.x - last.x, p.y - last.y};
                if (GetKeyState(VK_SHIFT) < 0) (std::abs(d.x) >= std::abs(d.y) ? d.y : d.x) = 0;
                return d;
            };
            do {
                if (body) {
                    TextFxMargeGuideOffset(step(), TEXTFX_BODY, fx);
                    last = p;
                } else {
                    TextFxMargeGuideOffset(p, part, fx);
                }
                RedrawAlbumWindow(a, nullptr);
            } while ((s = NextMouse(hwnd, &p)) == Step::Move);
            // The release point is the last step of the drag.
            if (s == Step::Up) {
                if (body) TextFxMargeGuideOffset(step(), TEXTFX_BODY, fx);
                else TextFxMargeGuideOffset(p, part, fx);
            }
            v->nDragState = 0;
        }
    }
    if (IsWindow(hwnd)) InvalidateRect(hwnd, nullptr, FALSE);
    return 1;
}

int CommitTextFx(ABM_WND *a)
{
    TEXTFX_OBJ *fx = Edit(a);
    if (!fx || !IsTextFxComplete(fx) || !a->lpFrame) {
        if (fx) FreeEdit(fx);
        return 0;
    }
    HWND hwnd = a->hWnd;
    const int fixed = a->FixThumb;
    a->FixThumb = 0;  // the new frame goes where the text stood, whatever the layout says
    int made = 0;
    COLORREF cr = RGB(255, 255, 255);
    RECT bound{};
    void *dib = CreateTextFxDib(fx, &cr, &bound);
    if (dib) {
        if (void *small = ChangeDibFormat(dib, 8)) {
            FreePtr(&dib);
            dib = small;
            cr = TopLeftColour(dib, cr);
        }
    }
    wchar_t png[MAX_PATH] = {};
    bool written = false;
    if (dib && CreateTolvarTempFileName(g.szTempDir, png) && ChangeFileExtension(png, L"png"))
        written = SaveImage(png, dib, CORVELL_IMG_PNG, 75, LONG(cr), 1) != 0;
    if (written) {
        StopAbmLoader(a);
        const int pos = a->nPageAtom;
        if (InsertEmptyFrame(hwnd, a, pos) && pos < a->nNum) {
            ABM_FRAME &f = a->lpFrame[pos];
            LONG l = Clamp1000(PerMilleX(a, a->PgngOrdr == 1 ? bound.right : bound.left));
            LONG r = Clamp1000(PerMilleX(a, a->PgngOrdr == 1 ? bound.left : bound.right));
            SetSrect(&f.rcFrame, l, Clamp1000(PerMilleY(a, bound.top)), r, Clamp1000(PerMilleY(a, bound.bottom)));
            f.nRotation = 0;
            ImageTimeStr(png, f.szShootDate);
            SetSrectEmpty(&f.rcMemo);
            if (ABM_VIEW *v = GetAbmView(a)) FreePtr(&v->load[0].pDisplay);
            SetFramePositions(a);
            made = InsertFileToFrame(hwnd, png, a, pos, 0, 0, 1) ? 1 : 0;
        }
    }
    a->FixThumb = fixed;
    FreePtr(&dib);
    if (png[0] && GetFileAttributesW(png) != INVALID_FILE_ATTRIBUTES) DeleteFileW(png);
    FreeEdit(fx);
    if (hwnd && IsWindow(hwnd)) RedrawAlbumWindow(a, nullptr);
    return made;
}

void EndAbmTextFxStates(ABM_WND *a)
{
    if (!a) return;
    if (IsAbmTextFxPlacing(a)) {
        TextFxDelTemp();
        if (TEXTFX_OBJ *fx = Edit(a)) FreeEdit(fx);
        EndPlacing(a);
    }
    if (IsAbmTextFxEditing(a)) CommitTextFx(a);
}

void DrawAbmTextFx(HDC hdc, ABM_WND *a)
{
    ABM_VIEW *v = GetAbmView(a);
    if (!v || !IsTextFxComplete(&v->textFx)) return;
    TextFxShowGuide(hdc, &v->textFx);
    RECT rc;
    GetClientRect(a->hWnd, &rc);
    TextFx(hdc, &v->textFx, &rc, &rc);
}

void FreeAbmTextFx(ABM_WND *a)
{
    if (TEXTFX_OBJ *fx = Edit(a)) FreeEdit(fx);
    if (a) EndPlacing(a);
}
