// Placing one frame on its spread: corners, edges and page halves, fitting the frame to its
// picture, to the page height or width, to the picture's own size or to the spread.
#include "main/albumcommands/abm_frame_commands.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumcommands/frame_pos_dialog.h"
#include "main/albumwindow/album_geometry.h"
#include "main/albumwindow/album_pictures.h"
#include "main/albumwindow/album_view.h"
#include "main/startup/message_boxes.h"
#include "main/startup/globals.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/pictures.h"
#include <algorithm>
#include <utility>

namespace {

// Enough steps for any frame to meet its picture; a frame that never does stops there.
constexpr int kMaxFitSteps = 4000;

// Frame coordinates are 16 bits: a value beyond them stops at the edge instead of coming back
// round on the other side.
int16_t S16(long v) { return int16_t(v < -32768 ? -32768 : v > 32767 ? 32767 : v); }

// A span of `length` about the doubled centre `centre2`, as long as 16 bits hold it there.
void SpanAbout(long centre2, long length, int16_t *lo, int16_t *hi)
{
    const long room = std::min(2L * 32767 - centre2, centre2 + 2L * 32768);  // twice the half-span that fits
    if (length > room) length = room;
    if (length < 0) length = 0;
    const long from = (centre2 - length) / 2;
    *lo = S16(from);
    *hi = S16(from + length);
}

// The size the frame's picture is drawn at inside the frame as it is now.
SIZE DrawnSize(const ABM_WND *a, int n, SIZE pic)
{
    const int turn = a->lpFrame[n].nRotation % 360;
    if (turn == 90 || turn == 270) std::swap(pic.cx, pic.cy);
    return FitPictureSize(pic, SIZE{GetFrameWidth(a, n), GetFrameHeight(a, n)});
}

int HalfGapX(const ABM_WND *a, int n, SIZE drawn) { return (GetFrameWidth(a, n) - drawn.cx) / 2; }
int HalfGapY(const ABM_WND *a, int n, SIZE drawn) { return (GetFrameHeight(a, n) - drawn.cy) / 2; }

// Shrinks or grows the frame about its centre until it meets the drawn picture.
void FitAroundPicture(ABM_WND *a, int n, SIZE drawn)
{
    SRECT &r = a->lpFrame[n].rcFrame;
    for (int k = 0; k < kMaxFitSteps && HalfGapX(a, n, drawn) > 0 && r.right - r.left > 2; ++k) ++r.left, --r.right;
    for (int k = 0; k < kMaxFitSteps && HalfGapX(a, n, drawn) < 0; ++k) --r.left, ++r.right;
    for (int k = 0; k < kMaxFitSteps && HalfGapY(a, n, drawn) > 0 && r.bottom - r.top > 2; ++k) ++r.top, --r.bottom;
    for (int k = 0; k < kMaxFitSteps && HalfGapY(a, n, drawn) < 0; ++k) --r.top, ++r.bottom;
}

// The horizontal and vertical parts of the fifteen move commands 20570-20584.
void MoveFrame(SRECT &r, int nCmd, bool rtl)
{
    const int W = r.right - r.left, H = r.bottom - r.top;
    const int column = (nCmd - 20570) % 5, row = (nCmd - 20570) / 5;
    int left = 0;
    switch (column) {
    case 0: left = rtl ? 1000 - W : 0; break;
    case 1: left = rtl ? 500 : 500 - W; break;
    case 2: left = (1000 - W) / 2; break;
    case 3: left = rtl ? 500 - W : 500; break;
    case 4: left = rtl ? 0 : 1000 - W; break;
    }
    r.left = S16(left);
    r.right = S16(column == 2 ? (1000 + W) / 2 : left + W);
    const int top = row == 0 ? 0 : row == 1 ? (1000 - H) / 2 : 1000 - H;
    r.top = S16(top);
    r.bottom = S16(row == 1 ? (1000 + H) / 2 : top + H);
}

// 20585 and 20586: the frame spans the page height (or half the spread's width) and its other
// side follows the picture, ending two or three pixels beyond it.
void FitToPage(ABM_WND *a, int n, SIZE pic, bool height)
{
    SRECT &r = a->lpFrame[n].rcFrame;
    if (pic.cx <= 0 || pic.cy <= 0) {
        r = SRECT{0, 0, 1000, 1000};
        return;
    }
    // The free side starts well beyond the picture's proportion (the spread is seldom square),
    // so that the picture meets the fixed side and the loops below close the free one round it.
    if (height)
        r = SRECT{0, 0, S16(long(double(pic.cx) / pic.cy * 1000.0 + 500.0 + 0.5)), 1000};
    else
        r = SRECT{0, 0, 500, S16(long(double(pic.cy) / pic.cx * 500.0 + 500.0 + 0.5))};
    const SIZE drawn = DrawnSize(a, n, pic);
    int16_t &edge = height ? r.right : r.bottom;
    const int16_t start = height ? r.left : r.top;
    auto gap = [&] { return height ? HalfGapX(a, n, drawn) : HalfGapY(a, n, drawn); };
    for (int k = 0; k < kMaxFitSteps && gap() > 0 && edge > start + 1; ++k) --edge;
    for (int k = 0; k < kMaxFitSteps && gap() <= 0 && edge < 32767; ++k) ++edge;
}

// 20639: the frame takes the picture's own size at the album's zoom, keeping its centre.
void FitToPictureSize(ABM_WND *a, int n, SIZE pic)
{
    const int uw = GetPageAreaUnitWidth(a), uh = GetPageAreaUnitHeight(a);
    if (pic.cx <= 0 || pic.cy <= 0 || uw <= 0 || uh <= 0 || a->nZoom <= 0) return;
    SRECT &r = a->lpFrame[n].rcFrame;
    const double scale = 100000.0 / a->nZoom;
    const double wd = double(pic.cx) / uw * scale + 0.5, hd = double(pic.cy) / uh * scale + 0.5;
    const long w = wd > 1e6 ? 1000000L : long(wd), h = hd > 1e6 ? 1000000L : long(hd);
    const long left = r.left - (w + r.left - r.right) / 2, top = r.top - (h + r.top - r.bottom) / 2;
    // A picture too large for the coordinates keeps the frame's centre and stops at their edge.
    if (left >= -32768 && left + w <= 32767 && top >= -32768 && top + h <= 32767) {
        r = SRECT{S16(left), S16(top), S16(left + w), S16(top + h)};
        return;
    }
    const long cx2 = long(r.left) + r.right, cy2 = long(r.top) + r.bottom;
    SpanAbout(cx2, w, &r.left, &r.right);
    SpanAbout(cy2, h, &r.top, &r.bottom);
}

// 20644: the picture covers the whole spread and overflows it in one direction.
void CoverSpread(ABM_WND *a, int n, SIZE pic)
{
    SRECT &r = a->lpFrame[n].rcFrame;
    const int uw = GetPageAreaUnitWidth(a), uh = GetPageAreaUnitHeight(a);
    if (pic.cx <= 0 || pic.cy <= 0 || uw <= 0 || uh <= 0) {
        r = SRECT{0, 0, 1000, 1000};
        return;
    }
    const double x = double(pic.cx) / uw, y = double(pic.cy) / uh;
    // The overflow stops where the coordinates end, on both sides alike.
    constexpr double kLongest = 2.0 * (32767 - 500);
    if (y < x) {
        const long k = long(std::min(x / y * 1000.0 + 0.5, kLongest));
        r = SRECT{S16((1000 - k) / 2), 0, S16((k - 1000) / 2 + 1000), 1000};
    } else {
        const long k = long(std::min(y / x * 1000.0 + 0.5, kLongest));
        r = SRECT{0, S16((1000 - k) / 2), 1000, S16((k - 1000) / 2 + 1000)};
    }
}

bool IsPlacementCommand(int nCmd)
{
    return (nCmd >= 20570 && nCmd <= 20586) || nCmd == 20592 || nCmd == 20593 || nCmd == 20639 ||
           (nCmd >= 20644 && nCmd <= 20647);
}

} // namespace

void DropFrameDisplayPicture(ABM_WND *a, int n)
{
    ABM_VIEW *v = GetAbmView(a);
    const int place = n - a->nPageAtom;
    if (!v || place < 0 || place >= ABM_SPREAD_MAX_FRAMES) return;
    FreePtr(&v->load[place].pDisplay);
    v->load[place].pSource = nullptr;
}

int SetFramePositionCmdProc(HWND owner, ABM_WND *a, int n, int nCmd)
{
    if (!a || !a->lpFrame || n < 0 || n >= a->nNum || !IsPlacementCommand(nCmd)) return 0;
    SIZE pic{0, 0}, drawn{0, 0};
    if (HasFrameImage(a, n)) {
        wchar_t path[MAX_PATH];
        int w = 0, h = 0;
        if (!GetFrameFilePath(a, n, path) || !GetImageSize(path, &w, &h)) return 0;
        pic = SIZE{w, h};
        drawn = DrawnSize(a, n, pic);
    } else if (nCmd == 20585 || nCmd == 20586 || nCmd == 20639) {
        ShowErrorMessage3(owner, L"この機能は空きフレームでは実行できません。", nullptr, 0);
        return 0;
    }
    {
        AbmAnimationPause pause;
        if (pic.cx > 0) FitAroundPicture(a, n, drawn);
        SRECT &r = a->lpFrame[n].rcFrame;
        const bool rtl = a->PgngOrdr == 1;
        if (nCmd <= 20584) MoveFrame(r, nCmd, rtl);
        else if (nCmd == 20585 || nCmd == 20586) FitToPage(a, n, pic, nCmd == 20585);
        else if (nCmd == 20639) FitToPictureSize(a, n, pic);
        else if (nCmd == 20644) CoverSpread(a, n, pic);
        else if (nCmd == 20593 || nCmd == 20645) r = SRECT{0, 0, 1000, 1000};
        else if (nCmd == 20646) r = rtl ? SRECT{500, 0, 1000, 1000} : SRECT{0, 0, 500, 1000};
        else if (nCmd == 20647) r = rtl ? SRECT{0, 0, 500, 1000} : SRECT{500, 0, 1000, 1000};
    }
    // The dialog writes the frame itself, under its own pause.
    if (nCmd == 20592) {
        a->nFocus = n;
        DialogBoxParamW(g.hInst, L"FRAMEPOSDIALOG", owner, FramePosDlgProc, reinterpret_cast<LPARAM>(a));
    }
    {
        AbmAnimationPause pause;
        DropFrameDisplayPicture(a, n);
        SetFramePositions(a);
    }
    if (a->hWnd) InvalidateRect(a->hWnd, nullptr, FALSE);
    return 1;
}
