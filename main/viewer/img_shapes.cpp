// Shapes drawn on an image window's picture: a settings dialog (shape, colour, line width,
// arrow heads), the shape's rectangle dragged with the rubber band, and the shape drawn into a
// picture of its own that joins the window's composed items.
#include "main/viewer/img_shapes.h"
#include "main/startup/globals.h"
#include "main/storage/frame_media.h"
#include "main/viewer/img_items.h"
#include "main/viewer/img_trim.h"
#include "main/viewer/img_wnd.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include "platform/scoped_handles.h"
#include <algorithm>
#include <cmath>
#include <commctrl.h>
#include <iterator>

SHAPE_SETTING g_shapeSetting;

namespace {

constexpr int kLine = 31111, kEllipse = 31112, kRectangle = 31113, kArrowStart = 31122, kArrowEnd = 31123,
              kWidth = 31131;
constexpr double kArrowLen = 30, kArrowAngle = 30, kPi = 3.14159265358979323846;

struct SHAPE_COLOUR {
    int id;
    COLORREF cr;
};
constexpr SHAPE_COLOUR kColours[] = {
    {31141, RGB(0, 0, 0)},     {31142, RGB(0, 0, 255)},   {31143, RGB(0, 255, 0)},   {31144, RGB(0, 255, 255)},
    {31145, RGB(255, 0, 0)},   {31146, RGB(255, 0, 255)}, {31147, RGB(255, 255, 0)}, {31148, RGB(255, 255, 255)},
};

bool s_defaults = false;
HBRUSH s_brushes[std::size(kColours)];

void EnableArrows(HWND hdlg, bool on)
{
    EnableWindow(GetDlgItem(hdlg, kArrowStart), on);
    EnableWindow(GetDlgItem(hdlg, kArrowEnd), on);
}

void InitDialog(HWND hdlg, SHAPE_SETTING *s)
{
    SetWindowLongPtrW(hdlg, DWLP_USER, LONG_PTR(s));
    for (size_t i = 0; i < std::size(kColours); ++i) {
        // Each colour button shows only its colour.
        SetDlgItemTextW(hdlg, kColours[i].id, L"\u3000\u3000\u3000\u3000");
        s_brushes[i] = CreateSolidBrush(kColours[i].cr);
        if (kColours[i].cr == s->crPen) CheckRadioButton(hdlg, kColours[0].id, kColours[std::size(kColours) - 1].id, kColours[i].id);
    }
    CheckRadioButton(hdlg, kLine, kRectangle, s->nShape == 5 ? kEllipse : s->nShape == 6 ? kRectangle : kLine);
    EnableArrows(hdlg, s->nShape == 4);
    CheckDlgButton(hdlg, kArrowStart, (s->nArrow & 1) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(hdlg, kArrowEnd, (s->nArrow & 2) ? BST_CHECKED : BST_UNCHECKED);
    HWND bar = GetDlgItem(hdlg, kWidth);
    SendMessageW(bar, TBM_SETRANGE, TRUE, MAKELPARAM(0, 4));
    SendMessageW(bar, TBM_SETTICFREQ, 1, 0);
    SendMessageW(bar, TBM_SETPOS, TRUE, s->nPenWidth / 2);
    POINT p;
    GetCursorPos(&p);
    SetWindowPos(hdlg, nullptr, p.x - 5, p.y - 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FreeBrushes()
{
    for (HBRUSH &b : s_brushes) {
        if (b) DeleteObject(b);
        b = nullptr;
    }
}

// The box of a line from (0, 0) to (w, h) that holds both ends and the four arrow-head tips,
// whether or not they are drawn, widened by half the pen: its left, top, right and bottom
// relative to the start point.
RECT LineBox(int w, int h, int penWidth, double *pAngle)
{
    const double len = std::sqrt(double(w) * w + double(h) * h);
    double a = len > 0 ? std::acos(w / len) * 180 / kPi : 0;
    if (h < 0) a = 360 - a;
    *pAngle = a;
    const double r1 = (a - kArrowAngle) * kPi / 180, r2 = (a + kArrowAngle) * kPi / 180;
    const double xs[6] = {0, double(w), kArrowLen * std::cos(r1), kArrowLen * std::cos(r2), w - kArrowLen * std::cos(r1),
                          w - kArrowLen * std::cos(r2)};
    const double ys[6] = {0, double(h), kArrowLen * std::sin(r1), kArrowLen * std::sin(r2), h - kArrowLen * std::sin(r1),
                          h - kArrowLen * std::sin(r2)};
    const double half = penWidth / 2.0;
    return RECT{LONG(std::lround(*std::min_element(xs, xs + 6) - half)), LONG(std::lround(*std::min_element(ys, ys + 6) - half)),
                LONG(std::lround(*std::max_element(xs, xs + 6) + half)), LONG(std::lround(*std::max_element(ys, ys + 6) + half))};
}

void Stroke(HDC dc, double x0, double y0, double x1, double y1)
{
    const POINT p[2] = {{LONG(std::lround(x0)), LONG(std::lround(y0))}, {LONG(std::lround(x1)), LONG(std::lround(y1))}};
    Polyline(dc, p, 2);
}

} // namespace

INT_PTR CALLBACK ShapeSettingDialogProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp)
{
    auto *s = reinterpret_cast<SHAPE_SETTING *>(GetWindowLongPtrW(hdlg, DWLP_USER));
    switch (msg) {
    case WM_INITDIALOG: InitDialog(hdlg, reinterpret_cast<SHAPE_SETTING *>(lp)); return TRUE;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        for (size_t i = 0; i < std::size(kColours); ++i)
            if (GetDlgCtrlID(HWND(lp)) == kColours[i].id && s_brushes[i]) {
                HDC dc = HDC(wp);
                SetBkMode(dc, TRANSPARENT);
                SetTextColor(dc, kColours[i].cr ^ 0xFFFFFF);
                SetBkColor(dc, kColours[i].cr);
                return INT_PTR(s_brushes[i]);
            }
        return FALSE;
    case WM_HSCROLL:
        if (HWND(lp) == GetDlgItem(hdlg, kWidth) && s) s->nPenWidth = int(SendMessageW(HWND(lp), TBM_GETPOS, 0, 0)) * 2;
        return TRUE;
    case WM_COMMAND: {
        const int id = LOWORD(wp);
        if (id == IDOK || id == IDCANCEL) {
            EndDialog(hdlg, id == IDOK ? IDOK : 0);
            return TRUE;
        }
        if (!s || HIWORD(wp) != BN_CLICKED) return TRUE;
        if (id >= kLine && id <= kRectangle) {
            s->nShape = id == kLine ? 4 : id == kEllipse ? 5 : 6;
            EnableArrows(hdlg, s->nShape == 4);
        } else if (id == kArrowStart || id == kArrowEnd) {
            const int bit = id == kArrowStart ? 1 : 2;
            s->nArrow = IsDlgButtonChecked(hdlg, id) == BST_CHECKED ? (s->nArrow | bit) : (s->nArrow & ~bit);
        } else {
            for (const SHAPE_COLOUR &c : kColours)
                if (c.id == id) {
                    s->crPen = c.cr;
                    InvalidateRect(hdlg, nullptr, TRUE);
                }
        }
        return TRUE;
    }
    case WM_CLOSE: EndDialog(hdlg, 0); return TRUE;
    default: return FALSE;
    }
}

int AddShapeItem(HWND, IMG_WND *rec, int nShape, int nPenStyle, int nPenWidth, COLORREF crPen, int nArrow, RECT rc)
{
    if (!rec || rec->nZoom <= 0) return 0;
    if (nShape != 4) rc = RECT{std::min(rc.left, rc.right), std::min(rc.top, rc.bottom), std::max(rc.left, rc.right),
                                              std::max(rc.top, rc.bottom)};
    const double scale = 100.0 / rec->nZoom;
    const int w = int((rc.right - rc.left) * scale), h = int((rc.bottom - rc.top) * scale);
    RECT box{0, 0, std::abs(w), std::abs(h)};  // relative to the start point
    double angle = 0;
    if (nShape == 4) box = LineBox(w, h, nPenWidth, &angle);
    if (!GetStillImageType(rec->szFile) || rec->bAnimation) return 0;
    if ((nShape == 4 && w == 0 && h == 0) || (nShape != 4 && (w == 0 || h == 0))) return 0;  // nothing to draw
    const int bw = std::max<LONG>(1, box.right - box.left), bh = std::max<LONG>(1, box.bottom - box.top);
    void *pic = nullptr;
    {
        WaitCursor wait;
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        ScopedGetDC screen(nullptr);
        ScopedMemDC mem(screen);
        BITMAPINFO bi{};
        bi.bmiHeader = {sizeof(BITMAPINFOHEADER), bw, bh, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
        void *bits = nullptr;
        HBITMAP bmp = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!bmp) return 0;
        HGDIOBJ oldBmp = SelectObject(mem.get(), bmp);
        DrawRect(mem.get(), 0, 0, bw, bh, face);
        HPEN pen = CreatePen(nPenStyle, nPenWidth, crPen);
        HBRUSH brush = CreateSolidBrush(face);
        HGDIOBJ oldPen = SelectObject(mem.get(), pen), oldBrush = SelectObject(mem.get(), brush);
        switch (nShape) {
        case 1: Stroke(mem.get(), 0, 0, w, h); break;
        case 2: Stroke(mem.get(), 0, h / 2, w, h / 2); break;
        case 3: Stroke(mem.get(), w / 2, 0, w / 2, h); break;
        case 4: {
            const double sx = -box.left, sy = -box.top, ex = sx + w, ey = sy + h;
            const double r1 = (angle - kArrowAngle) * kPi / 180, r2 = (angle + kArrowAngle) * kPi / 180;
            Stroke(mem.get(), sx, sy, ex, ey);
            if (nArrow & 1) {
                Stroke(mem.get(), sx, sy, sx + kArrowLen * std::cos(r1), sy + kArrowLen * std::sin(r1));
                Stroke(mem.get(), sx, sy, sx + kArrowLen * std::cos(r2), sy + kArrowLen * std::sin(r2));
            }
            if (nArrow & 2) {
                Stroke(mem.get(), ex, ey, ex - kArrowLen * std::cos(r1), ey - kArrowLen * std::sin(r1));
                Stroke(mem.get(), ex, ey, ex - kArrowLen * std::cos(r2), ey - kArrowLen * std::sin(r2));
            }
            break;
        }
        case 5: Ellipse(mem.get(), 0, 0, w, h); break;
        default: Rectangle(mem.get(), 0, 0, w, h); break;
        }
        SelectObject(mem.get(), oldPen);
        SelectObject(mem.get(), oldBrush);
        DeleteObject(pen);
        DeleteObject(brush);
        SelectObject(mem.get(), oldBmp);
        pic = DibFromBitmap(bmp, nullptr, 24);
        DeleteObject(bmp);
        if (!pic) return 0;
        const LONG x = LONG(rc.left * 100LL / rec->nZoom), y = LONG(rc.top * 100LL / rec->nZoom);
        const RECT item{x + box.left, y + box.top, x + box.left + bw, y + box.top + bh};
        return AppendComposedItem(rec, pic, item, LONG(face));
    }
}

int DrawShapeCmdProc(HWND owner, IMG_WND *rec)
{
    if (!rec) return 0;
    if (!s_defaults) {
        g_shapeSetting = SHAPE_SETTING{4, PS_INSIDEFRAME, 0, RGB(0, 0, 0), 0, 30};
        s_defaults = true;
    }
    const HWND hwnd = rec->hWnd;
    const INT_PTR ok = DialogBoxParamW(g.hInst, L"SHAPESETTING", owner, ShapeSettingDialogProc, LPARAM(&g_shapeSetting));
    FreeBrushes();
    if (ok != IDOK || !FindImageWndRec(hwnd, &rec)) return 0;
    RECT rc{};
    const int confirmed = TrackShapeRect(rec, rec->pDib, &rc, g_shapeSetting.nShape);
    if (confirmed && FindImageWndRec(hwnd, &rec))
        AddShapeItem(owner, rec, g_shapeSetting.nShape, g_shapeSetting.nPenStyle, g_shapeSetting.nPenWidth,
                     g_shapeSetting.crPen, g_shapeSetting.nArrow, rc);
    return confirmed;
}
