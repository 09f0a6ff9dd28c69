// The grips of the page editors and the arithmetic of dragging them.
#include "main/composer/edit_grips.h"
#include "main/startup/globals.h"
#include "platform/Corvell/text_effects.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// One row of the grip table: the point lies in [x0, x1) x [y0, y1), offsets from the named
// reference of each axis.
enum Ref : unsigned char { L, R, CX, T, B, CY };
struct GripRow {
    int code;
    Ref xr;
    int x0, x1;
    Ref yr;
    int y0, y1;
    unsigned char kinds;  // bit per kind: 1 image, 2 text, 4 areas
};
constexpr unsigned char kImg = 1, kTxt = 2, kArea = 4;

// Tested in this order; the first row that holds the point wins.
constexpr GripRow kGripRows[] = {
    {GRIP_TOP_LEFT, L, -8, 8, T, -8, 8, kImg | kTxt | kArea},
    {GRIP_TOP_RIGHT, R, -8, 8, T, -8, 8, kImg | kTxt | kArea},
    {GRIP_BOTTOM_LEFT, L, -8, 8, B, -8, 8, kImg | kTxt | kArea},
    {GRIP_BOTTOM_RIGHT, R, -8, 8, B, -8, 8, kImg | kTxt | kArea},
    {10, L, 4, 16, T, -8, 4, kImg},
    {11, L, -8, 4, T, 4, 16, kImg},
    {13, R, -16, -4, T, -8, 4, kImg},
    {12, R, -4, 8, T, 4, 16, kImg},
    {14, L, -8, 4, B, -16, -4, kImg},
    {15, L, 4, 16, B, -4, 8, kImg},
    {17, R, -4, 8, B, -16, -4, kImg},
    {16, R, -16, -4, B, -4, 8, kImg},
    {GRIP_MIRROR_TB_TOP, CX, -6, 6, T, -12, 0, kImg},
    {GRIP_MIRROR_LR_LEFT, L, -12, 0, CY, -6, 6, kImg},
    {GRIP_MIRROR_LR_RIGHT, R, 0, 12, CY, -6, 6, kImg},
    {GRIP_MIRROR_TB_BOTTOM, CX, -6, 6, B, 0, 12, kImg},
};

int RefValue(Ref r, const RECT &rc)
{
    switch (r) {
    case L: return rc.left;
    case R: return rc.right;
    case CX: return rc.left + (rc.right - rc.left) / 2;
    case T: return rc.top;
    case B: return rc.bottom;
    case CY: return rc.top + (rc.bottom - rc.top) / 2;
    }
    return 0;
}

unsigned char KindBit(int kind)
{
    switch (kind) {
    case EOK_IMAGE: return kImg;
    case EOK_TEXT: return kTxt;
    case EOK_CATALOG:
    case EOK_ALBUM: return kArea;
    default: return 0;
    }
}

bool In(int v, int lo, int hi) { return v >= lo && v < hi; }

int Floor(double v) { return int(std::floor(v)); }

} // namespace

int HitTestGrip(POINT pt, const RECT &rc, int kind)
{
    const unsigned char bit = KindBit(kind);
    if (!bit) return GRIP_NONE;
    for (const GripRow &r : kGripRows) {
        if (!(r.kinds & bit)) continue;
        const int x = RefValue(r.xr, rc), y = RefValue(r.yr, rc);
        if (In(pt.x, x + r.x0, x + r.x1) && In(pt.y, y + r.y0, y + r.y1)) return r.code;
    }
    if (bit & (kImg | kArea)) {
        const bool xBand = In(pt.x, rc.left + 8, rc.right - 8), yBand = In(pt.y, rc.top + 8, rc.bottom - 8);
        if (xBand && In(pt.y, rc.top - 8, rc.top + 8)) return GRIP_TOP;
        if (xBand && In(pt.y, rc.bottom - 8, rc.bottom + 8)) return GRIP_BOTTOM;
        if (yBand && In(pt.x, rc.left - 8, rc.left + 8)) return GRIP_LEFT;
        if (yBand && In(pt.x, rc.right - 8, rc.right + 8)) return GRIP_RIGHT;
    }
    if (In(pt.x, rc.left, rc.right) && In(pt.y, rc.top, rc.bottom)) return GRIP_INSIDE;
    return GRIP_NONE;
}

int GripCommand(int code)
{
    switch (code) {
    case 10: case 12: case 14: case 16: return CMD_TURN_CW;
    case 11: case 13: case 15: case 17: return CMD_TURN_CCW;
    case GRIP_MIRROR_LR_LEFT: case GRIP_MIRROR_LR_RIGHT: return CMD_MIRROR_LR;
    case GRIP_MIRROR_TB_TOP: case GRIP_MIRROR_TB_BOTTOM: return CMD_MIRROR_TB;
    default: return 0;
    }
}

HCURSOR GripCursor(int code)
{
    switch (code) {
    case GRIP_TOP_LEFT: case GRIP_BOTTOM_RIGHT: return LoadCursorW(nullptr, IDC_SIZENWSE);
    case GRIP_TOP_RIGHT: case GRIP_BOTTOM_LEFT: return LoadCursorW(nullptr, IDC_SIZENESW);
    case GRIP_LEFT: case GRIP_RIGHT: return LoadCursorW(nullptr, IDC_SIZEWE);
    case GRIP_TOP: case GRIP_BOTTOM: return LoadCursorW(nullptr, IDC_SIZENS);
    case GRIP_INSIDE: case TEXTFX_BODY: return ProgramCursor(CUR_HAND2, IDC_SIZEALL);
    case 10: case 17: return ProgramCursor(CUR_ARW_NE, IDC_SIZENESW);
    case 11: case 16: return ProgramCursor(CUR_ARW_SW, IDC_SIZENESW);
    case 12: case 15: return ProgramCursor(CUR_ARW_SE, IDC_SIZENWSE);
    case 13: case 14: return ProgramCursor(CUR_ARW_NW, IDC_SIZENWSE);
    case GRIP_MIRROR_LR_LEFT: case GRIP_MIRROR_LR_RIGHT: case GRIP_MIRROR_TB_TOP: case GRIP_MIRROR_TB_BOTTOM:
        return ProgramCursor(CUR_FLIP, IDC_HAND);
    case TEXTFX_GUIDE1_START: case TEXTFX_GUIDE1_END: case TEXTFX_GUIDE2_START: case TEXTFX_GUIDE2_END:
        return ProgramCursor(CUR_HAND, IDC_HAND);
    default: return nullptr;
    }
}

void SetGripCursor(int code)
{
    if (HCURSOR c = GripCursor(code)) SetCursor(c);
}

RECT GripConfinement(int code, const RECT &rc, int cx, int cy)
{
    RECT r = {0, 0, cx, cy};
    switch (code) {
    case GRIP_TOP_LEFT: r = {0, 0, rc.right - 8, rc.bottom - 8}; break;
    case GRIP_TOP_RIGHT: r = {rc.left + 8, 0, cx, rc.bottom - 8}; break;
    case GRIP_BOTTOM_LEFT: r = {0, rc.top + 8, rc.right - 8, cy}; break;
    case GRIP_BOTTOM_RIGHT: r = {rc.left + 8, rc.top + 8, cx, cy}; break;
    case GRIP_LEFT: r = {0, rc.top, rc.right - 8, rc.bottom}; break;
    case GRIP_RIGHT: r = {rc.left + 8, rc.top, cx, rc.bottom}; break;
    case GRIP_TOP: r = {rc.left, 0, rc.right, rc.bottom - 8}; break;
    case GRIP_BOTTOM: r = {rc.left, rc.top + 8, rc.right, cy}; break;
    default: break;
    }
    r.left = std::clamp<LONG>(r.left, 0, cx);
    r.right = std::clamp<LONG>(r.right, 0, cx);
    r.top = std::clamp<LONG>(r.top, 0, cy);
    r.bottom = std::clamp<LONG>(r.bottom, 0, cy);
    return r;
}

bool PastDragThreshold(POINT press, POINT now, int threshold)
{
    const double dx = now.x - press.x, dy = now.y - press.y;
    return dx * dx + dy * dy >= double(threshold) * threshold;
}

void ProjectOnDiagonal(int code, const RECT &rc0, double x, double y, double *px, double *py)
{
    *px = x;
    *py = y;
    const double w = rc0.right - rc0.left, h = rc0.bottom - rc0.top;
    if (w == 0 || h == 0) return;
    double k, c;
    if (code == GRIP_TOP_LEFT || code == GRIP_BOTTOM_RIGHT) {
        k = h / w;
        c = rc0.top - rc0.left * k;
    } else if (code == GRIP_TOP_RIGHT || code == GRIP_BOTTOM_LEFT) {
        k = -h / w;
        c = rc0.top - rc0.right * k;
    } else {
        return;
    }
    // The line y = k x + c and the mirror line through the point meet half way.
    const double a = y + k * x;
    *px = (a - c) / k / 2;
    *py = (a + c) / 2;
}

RECT ResizeByGrip(int code, const RECT &rc0, POINT pt)
{
    RECT r = rc0;
    switch (code) {
    case GRIP_TOP_LEFT: r.left = pt.x, r.top = pt.y; break;
    case GRIP_TOP_RIGHT: r.right = pt.x, r.top = pt.y; break;
    case GRIP_BOTTOM_LEFT: r.left = pt.x, r.bottom = pt.y; break;
    case GRIP_BOTTOM_RIGHT: r.right = pt.x, r.bottom = pt.y; break;
    case GRIP_LEFT: r.left = pt.x; break;
    case GRIP_RIGHT: r.right = pt.x; break;
    case GRIP_TOP: r.top = pt.y; break;
    case GRIP_BOTTOM: r.bottom = pt.y; break;
    default: break;
    }
    return r;
}

RECT MoveByOffset(const RECT &rc0, int dx, int dy, bool oneAxis)
{
    if (oneAxis) {
        const long long w = rc0.right - rc0.left, h = rc0.bottom - rc0.top;
        if (std::llabs(dx) * h < std::llabs(dy) * w) dx = 0;
        else dy = 0;
    }
    return RECT{rc0.left + dx, rc0.top + dy, rc0.right + dx, rc0.bottom + dy};
}

int ScaleFontHeight(int fontHeight, int newHeight, int oldHeight)
{
    if (!oldHeight) return fontHeight;
    return Floor(double(fontHeight) * newHeight / oldHeight + 0.5);
}

RECT TurnRectQuarter(const RECT &rc)
{
    const int x = rc.left, y = rc.top, w = rc.right - rc.left, h = rc.bottom - rc.top;
    return RECT{x + (w - h) / 2, y + (h - w) / 2, x + (w + h) / 2, y + (w + h) / 2};
}

RECT TurnRectQuarterKeepSize(const RECT &rc)
{
    const int x = rc.left, y = rc.top, w = rc.right - rc.left, h = rc.bottom - rc.top;
    const int left = x + (w - h) / 2, top = y + (h - w) / 2;
    return RECT{left, top, left + h, top + w};
}

int PerMilleToPixel(int v, int extent) { return Floor(double(v) * extent / 1000 + 0.5); }

int PixelToPerMille(int d, int extent) { return extent ? Floor(double(d) * 1000 / extent + 0.5) : 0; }

RECT PerMilleRectToPixels(const RECT &pm, const RECT &target)
{
    const int w = target.right - target.left, h = target.bottom - target.top;
    return RECT{PerMilleToPixel(pm.left, w) + target.left, PerMilleToPixel(pm.top, h) + target.top,
                PerMilleToPixel(pm.right, w) + target.left, PerMilleToPixel(pm.bottom, h) + target.top};
}

RECT PerMilleRectToPlace(const RECT &pm, const RECT &target)
{
    const int w = target.right - target.left, h = target.bottom - target.top;
    const int x = PerMilleToPixel(pm.left, w) + target.left, y = PerMilleToPixel(pm.top, h) + target.top;
    return RECT{x, y, x + PerMilleToPixel(pm.right - pm.left, w), y + PerMilleToPixel(pm.bottom - pm.top, h)};
}

RECT PixelRectToPerMille(const RECT &px, int cx, int cy)
{
    return RECT{PixelToPerMille(px.left, cx), PixelToPerMille(px.top, cy), PixelToPerMille(px.right, cx),
                PixelToPerMille(px.bottom, cy)};
}
