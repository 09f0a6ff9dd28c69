// Painting an image window: the visible part of the picture at its zoom, white margins, the
// shooting-date stamp, the caption; scroll ranges, zoom steps and fitting the window.
#include "main/viewer/img_paint.h"
#include "main/albumwindow/album_bks_services.h"
#include "main/albumwindow/album_frame_extras.h"
#include "main/storage/abm_paths.h"
#include "main/startup/globals.h"
#include "main/startup/paths.h"
#include "main/storage/abm_wnd.h"
#include "main/viewer/img_handlers.h"
#include "main/viewer/img_items.h"
#include "main/viewer/img_wnd.h"
#include "main/viewer/magnifier.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include "shared/phase_clock.h"
#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

// Works from the picture, zoom and scroll position held in IMG_WND. ImgMsgPaint and
// RedrawImageWindow both lead to PaintImageWindow, which rebuilds the scaled view on each call,
// draws it, then adds the stamp, margins and caption. A zoom step updates zoom and scroll state
// under an ImgWndPause, drops the old view, paints once in fast mode and starts a timer.
// nHScrollPos and nVScrollPos count zoomed pixels, not picture pixels, so they must be recomputed
// whenever nZoom or the client size changes.
constexpr UINT kCaptionFile = 2530, kCaptionMemory = 2531, kCaptionMode = 2532, kZoomPercent = 2533,
               kZoomTimes = 2534, kAnimationMode = 1009, kComposeMode = 1010;

// Halves go towards positive infinity: 2.5 gives 3 and -2.5 gives -2.
int RoundHalfUp(double v) { return int(std::floor(v + 0.5)); }

// A text of the string table filled in; its "%s" are wide strings.
template <typename... A> void FormatText(wchar_t *buf, int cch, UINT id, A... args)
{
    // _snwprintf writes no terminator when the text fills its limit, so the last element is set to
    // 0 by hand. The argument types must match the conversions in the string table entry, which
    // the compiler cannot check.
    _snwprintf(buf, size_t(cch) - 1, LoadMyString(g.hInst, id), args...);
    buf[cch - 1] = 0;
}

int DibBits(const void *dib)
{
    // Expects the memory block to begin with its BITMAPINFOHEADER; null counts as 0 bits.
    return dib ? static_cast<const BITMAPINFOHEADER *>(dib)->biBitCount : 0;
}

// An effect preview takes the place of the picture while it is switched on and has been made. The
// result still belongs to the window record and must not be freed by the caller.
const void *ShownSource(const IMG_WND *rec)
{
    return rec->effect.bPreview && rec->effect.pPreviewDib ? rec->effect.pPreviewDib : rec->pDib;
}

void FillWhite(HDC hdc, int x, int y, int w, int h)
{
    // Callers pass client size minus picture size, which is negative when the picture is larger
    // than the client; such a margin is skipped.
    if (w > 0 && h > 0) DrawRect(hdc, x, y, w, h, RGB(255, 255, 255));
}

} // namespace

SIZE GetImgClientSize(const IMG_WND *rec)
{
    RECT r{};
    GetClientRect(rec->hWnd, &r);
    return {r.right, r.bottom};
}

// Builds pViewDib, the visible part already cropped and scaled to its size on screen. The old view
// goes first, so an early return leaves no stale one behind; PaintImageWindow then falls back to
// the source picture.
void MakeImgWndView(IMG_WND *rec)
{
    FreePtr(&rec->pViewDib);
    if (rec->bAnimation) return;
    const void *src = ShownSource(rec);
    if (!src) return;
    const SIZE z = GetZoomedImageSize(rec), c = GetImgClientSize(rec);
    const int w = std::min(c.cx, z.cx), h = std::min(c.cy, z.cy);
    if (w <= 0 || h <= 0) return;
    // An axis on which the picture fits the client ignores the scroll position.
    const int x = c.cx < z.cx ? rec->nHScrollPos : 0, y = c.cy < z.cy ? rec->nVScrollPos : 0;
    // The visible rectangle is turned back into picture pixels. The clamps below keep it inside
    // the picture, and it is at least one pixel wide and high, since at a high zoom both edges may
    // fall on the same picture pixel.
    RECT part{UnzoomImageValue(rec, x), UnzoomImageValue(rec, y), UnzoomImageValue(rec, x + w),
              UnzoomImageValue(rec, y + h)};
    const SIZE full = GetImgWndImageSize(rec);
    part.right = std::min<LONG>(part.right, full.cx);
    part.bottom = std::min<LONG>(part.bottom, full.cy);
    part.left = std::min<LONG>(part.left, full.cx - 1);
    part.top = std::min<LONG>(part.top, full.cy - 1);
    if (part.right <= part.left) part.right = part.left + 1;
    if (part.bottom <= part.top) part.bottom = part.top + 1;
    rec->pViewDib = GetScaledDibPart(src, &part, w, h, rec->bFastDraw ? 0 : 1);
}

void GetZoomText(const IMG_WND *rec, wchar_t *buf, int cch)
{
    // The two strings take different argument types: an int percentage below 200, a double from
    // 200 on. A zoom of 250 passes 2.55.
    if (rec->nZoom < 200)
        FormatText(buf, cch, kZoomPercent, rec->nZoom);
    else
        FormatText(buf, cch, kZoomTimes, rec->nZoom / 100.0 + 0.05);
}

void GetImgWndCaption(const IMG_WND *rec, const void *drawn, wchar_t *buf, int cch)
{
    wchar_t zoom[64];
    GetZoomText(rec, zoom, 64);
    // Animations and pictures with composed items show only the mode and the zoom; file name,
    // dimensions, colours and size are left out.
    if (rec->bAbmMulti || rec->nItemNum > 0) {
        FormatText(buf, cch, kCaptionMode,
                 LoadMyString(g.hInst, rec->bAbmMulti ? kAnimationMode : kComposeMode), zoom);
        return;
    }
    const bool preview = rec->effect.bPreview && rec->effect.pPreviewDib;
    const bool onDisk = CheckFileExistence(rec->szFile) == 1;
    const bool inMemory = !onDisk || rec->pUndoDib || preview;
    const void *measured = preview ? rec->effect.pPreviewDib : drawn;
    const double bytes = inMemory ? double(GetPtrLen(measured)) : double(GetFileLen(rec->szFile));
    wchar_t size[64] = L"";
    GetByteSizeString(bytes / 1024.0 / 1024.0, size);
    const SIZE s = GetImgWndImageSize(rec);
    // A picture of more than 24 bits per pixel has no more colours than one of 24.
    const int bits = std::min(DibBits(drawn), 24);
    // The cap at 24 also keeps the shift within an int: 8 bits give 256 and 24 give 16777216,
    // while a shift by 32 would be undefined.
    const int colours = bits > 0 ? 1 << bits : 0;
    // The file's name: only the name in the bookshelf's data folder, else the long path. A
    // picture held in memory (changed, previewed or without its file) shows none.
    wchar_t name[MAX_PATH] = L"";
    if (!inMemory && IsInBksDataDir(rec->szFile))
        lstrcpynW(name, GetFileName(rec->szFile), MAX_PATH);
    else if (!inMemory && !GetLongPath(rec->szFile, name))
        lstrcpynW(name, rec->szFile, MAX_PATH);
    // Both strings receive the same arguments in the same order, so a change to the list has to be
    // made in both.
    FormatText(buf, cch, inMemory ? kCaptionMemory : kCaptionFile, name, zoom, int(s.cx), int(s.cy), colours, size);
}

// Puts the shooting date in the bottom right corner of a w by h area. Having nothing to stamp
// counts as success: 0 comes back only when the first font cannot be had.
int DrawFrameDateStamp(HDC hdc, ABM_WND *a, int nFrame, int w, int h)
{
    if (!a || a->nAbmKind || !g.set.DspDate || !a->lpFrame || nFrame < 0 || nFrame >= a->nNum) return 1;
    wchar_t path[MAX_PATH] = L"", text[64] = L"";
    GetFrameFilePath(a, nFrame, path);
    GetFrameShotDate(a, nFrame, text, path);
    if (!text[0]) return 1;
    LOGFONTW lf{};
    if (!GetDefFont(&lf, 28)) return 0;
    HFONT font = CreateFontIndirectW(&lf);
    if (!font) return 0;
    HGDIOBJ old = SelectObject(hdc, font);
    SIZE t{};
    GetTextExtentPoint32W(hdc, text, int(wcslen(text)), &t);
    // The box is 1.4 times the text's width and 1.2 times its height, which leaves a border around
    // the centred date.
    int boxW = t.cx * 14 / 10, boxH = t.cy * 12 / 10;
    int height = 28;
    // Smaller fonts until the box fits the visible width.
    for (int k = 0; boxW > w && height > 0; ++k) {
        // Scales the height by the overshoot: with w 100, boxW 140 and height 28 it becomes 20. If
        // the new box is still 105 wide, the next round gives 100 * 20 / 105 = 19, less k = 1, so
        // 18. The height falls each round, so the loop ends; at 0 or below no date is drawn.
        height = boxW > 0 ? w * height / boxW - k : 0;
        if (height <= 0) break;
        lf.lfHeight = height;
        HFONT smaller = CreateFontIndirectW(&lf);
        if (!smaller) break;
        // The new font is selected before the old one is deleted, because a font must not be
        // deleted while a device context holds it.
        SelectObject(hdc, smaller);
        DeleteObject(font);
        font = smaller;
        GetTextExtentPoint32W(hdc, text, int(wcslen(text)), &t);
        boxW = t.cx * 14 / 10;
        boxH = t.cy * 12 / 10;
    }
    if (height > 0) {
        RECT box{w - boxW, h - boxH, w, h};
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, RGB(255, 128, 0));
        DrawTextW(hdc, text, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    SelectObject(hdc, old);
    DeleteObject(font);
    return 1;
}

// Returns 0 when there is nothing to draw. With anim given, the window must be an animation, as
// only then is frame made, and the scaled frame passes to the caller through anim->pDib; otherwise
// it is freed here. nItemMode goes on to PaintComposedItems as its frames-only flag.
int PaintImageWindow(HDC hdc, IMG_WND *rec, int bCaption, int nItemMode, IMG_ANIM_FRAME *anim)
{
    if (rec) FreePtr(&rec->pViewDib);
    if (!hdc || !rec || !FindImageWindowHandle(rec->hWnd)) return 0;
    const SIZE z = GetZoomedImageSize(rec), c = GetImgClientSize(rec);
    const int visW = std::min(c.cx, z.cx), visH = std::min(c.cy, z.cy);
    void *frame = nullptr;        // the animation's current picture at the zoom
    const void *drawn = nullptr;  // what is drawn: the view, the frame or the picture itself
    if (rec->bAnimation) {
        void *cur = rec->pDib ? GetDibFromAnimation(rec->pDib, 1, -1) : nullptr;
        if (cur) {
            frame = GetModifyedDib(cur, z.cx, z.cy, 1, 1);
            FreePtr(&cur);
        }
        drawn = frame;
    } else {
        MakeImgWndView(rec);
        drawn = rec->pViewDib ? rec->pViewDib : ShownSource(rec);
    }
    if (!drawn) {
        FreePtr(&frame);
        return 0;
    }
    if (anim) {
        // The animation's current picture is drawn here; the strip handed to the animation
        // thread holds the pictures that follow it (none more than this one), for the thread
        // to play and free. While the smooth redraw is pending the frame is left undrawn.
        if (!rec->nRedrawTimer) DibBlt(hdc, 0, 0, visW, visH, frame, c.cx < z.cx ? rec->nHScrollPos : 0, c.cy < z.cy ? rec->nVScrollPos : 0);
        if (rec->nAbm >= 0) DrawFrameDateStamp(hdc, ImgWndAlbum(rec), rec->nFrame, visW, visH);
        anim->pDib = frame;
        anim->n = 1;
        anim->rcFrame = {0, 0, z.cx, z.cy};
        anim->rcVisible = {0, 0, visW, visH};
        // The right strip has the full client height and the lower one only the picture's width,
        // so the corner is filled once. A 500 x 400 picture in an 800 x 600 client gets 300 x 600
        // on the right and 500 x 200 below.
        FillWhite(hdc, z.cx, 0, c.cx - z.cx, c.cy);
        FillWhite(hdc, 0, z.cy, std::min(c.cx, z.cx), c.cy - z.cy);
        return 1;
    }
    if (rec->nItemNum > 0) {
        PaintComposedItems(rec, hdc, drawn, nItemMode);
    } else if (rec->pViewDib) {
        // The view is already cropped to the scroll position, so it is copied from 0, 0. An
        // animation frame is the whole picture at the zoom and needs the scroll offsets instead.
        DibBlt(hdc, 0, 0, visW, visH, rec->pViewDib, 0, 0);
    } else if (frame && !rec->nRedrawTimer) {
        DibBlt(hdc, 0, 0, visW, visH, frame, c.cx < z.cx ? rec->nHScrollPos : 0, c.cy < z.cy ? rec->nVScrollPos : 0);
    } else if (!frame) {
        // Reached when no view could be made: the whole source picture is stretched over the
        // visible area.
        StretchDibBlt(hdc, 0, 0, visW, visH, drawn, 0, 0, GetImgWndImageSize(rec).cx, GetImgWndImageSize(rec).cy);
    }
    if (rec->nAbm >= 0) DrawFrameDateStamp(hdc, ImgWndAlbum(rec), rec->nFrame, visW, visH);
    FillWhite(hdc, z.cx, 0, c.cx - z.cx, c.cy);
    FillWhite(hdc, 0, z.cy, std::min(c.cx, z.cx), c.cy - z.cy);
    if (bCaption) {
        wchar_t caption[MAX_PATH + 200];
        GetImgWndCaption(rec, drawn, caption, int(std::size(caption)));
        SetWindowTextW(rec->hWnd, caption);
    }
    if (!rec->bAnimation && GetForegroundWindow() == rec->hWnd) ShowScopeWindow(rec);
    FreePtr(&frame);
    return 1;
}

int RedrawImageWindow(IMG_WND *rec, int bCaption)
{
    if (!rec || !GetImgWndCount()) return 0;
    // Declared before the DC, so it is destroyed after it: the DC is released while the pause
    // still holds.
    ImgWndPause pause;
    ScopedGetDC dc(rec->hWnd);
    return PaintImageWindow(dc.get(), rec, bCaption, 0, nullptr);
}

// Paints at once with the fast scaling, then sets the timer for the later redraw. bFastDraw holds
// for this one paint only. Setting the timer again under the same id restarts it, so quick
// successive calls keep putting the later redraw off.
void RedrawImageWindowFast(IMG_WND *rec)
{
    rec->bFastDraw = 1;
    RedrawImageWindow(rec, 1);
    rec->bFastDraw = 0;
    rec->nRedrawTimer = int(SetTimer(rec->hWnd, IMG_TIMER_REDRAW, IMG_REDRAW_MS, nullptr));
}

int UpdateImgWndScrollBars(IMG_WND *rec)
{
    if (rec->bImageOnly) return 1;
    RECT wr{};
    GetWindowRect(rec->hWnd, &wr);
    const SIZE z = GetZoomedImageSize(rec);
    const int fw = GetSystemMetrics(SM_CXFRAME), fh = GetSystemMetrics(SM_CYFRAME), cap = GetSystemMetrics(SM_CYCAPTION);
    // Measured from the outer window less frame and caption, not from the client, so bars already
    // showing do not influence whether bars are needed.
    const bool scrolls = z.cx > (wr.right - wr.left) - 2 * fw || z.cy > (wr.bottom - wr.top) - 2 * fh - cap;
    // The bars are compared with what they show: a new window's bars start at 0 to 100.
    auto set = [&](int bar, int &pos, int &max, int newPos, int newMax, int page) {
        SCROLLINFO now{sizeof now, SIF_RANGE | SIF_PAGE | SIF_POS};
        GetScrollInfo(rec->hWnd, bar, &now);
        // Windows lets a bar travel to nMax - nPage + 1. A picture 1000 wide in a client of 600
        // has newMax 400, stored as nMax 999 with page 600, and 999 - 600 + 1 gives 400 back.
        const int shownMax = now.nPage ? now.nMax - int(now.nPage) + 1 : 0;
        pos = newPos;
        max = newMax;
        // The record is updated before this return, so it is right even when the bar is left
        // alone. The last test catches a new window's bar: with page 0 its shownMax is 0, like a
        // bar not needed, yet its nMax is 100 and has to be set to 0 to hide it.
        if (now.nPos == newPos && shownMax == newMax && (newMax == 0) == (now.nMax == 0)) return;
        SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, newMax ? newMax + page - 1 : 0, UINT(newMax ? page : 0),
                      newPos, 0};
        SetScrollInfo(rec->hWnd, bar, &si, TRUE);
    };
    // A bar that comes or goes changes the client: the ranges are taken again then.
    for (int pass = 0; pass < 3; ++pass) {
        const SIZE c = GetImgClientSize(rec);
        int hMax = 0, vMax = 0, hPos = 0, vPos = 0;
        if (scrolls) {
            vMax = std::max<int>(0, z.cy - c.cy);
            hMax = std::max<int>(0, z.cx - c.cx);
            vPos = std::clamp(rec->nVScrollPos, 0, vMax);
            hPos = std::clamp(rec->nHScrollPos, 0, hMax);
        }
        set(SB_VERT, rec->nVScrollPos, rec->nVScrollMax, vPos, vMax, c.cy);
        set(SB_HORZ, rec->nHScrollPos, rec->nHScrollMax, hPos, hMax, c.cx);
        const SIZE after = GetImgClientSize(rec);
        if (after.cx == c.cx && after.cy == c.cy) break;
    }
    InvalidateScopeWindow();
    return 1;
}

// An image-only window takes exactly the picture's size. A normal window adds frame and caption,
// or takes the work area's full extent on an axis where the picture does not fit; maximized and
// minimized windows keep their size. Without bCenter the top left corner stays put.
void FitImageWindowSize(IMG_WND *rec, SIZE zoomed, int bCenter)
{
    const RECT wa = GetImgWorkArea();
    const int waW = wa.right - wa.left, waH = wa.bottom - wa.top;
    RECT wr{};
    GetWindowRect(rec->hWnd, &wr);
    const int curW = wr.right - wr.left, curH = wr.bottom - wr.top;
    auto place = [&](int w, int h) {
        const int x = bCenter ? wa.left + (waW - w) / 2 : wr.left, y = bCenter ? wa.top + (waH - h) / 2 : wr.top;
        SetWindowPos(rec->hWnd, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    };
    if (rec->bImageOnly) {
        if (curW != zoomed.cx || curH != zoomed.cy) place(zoomed.cx, zoomed.cy);
    } else if (!IsIconic(rec->hWnd)) {
        if (IsZoomed(rec->hWnd)) {
            UpdateImgWndScrollBars(rec);
        } else {
            const int fw = GetSystemMetrics(SM_CXFRAME), fh = GetSystemMetrics(SM_CYFRAME),
                      cap = GetSystemMetrics(SM_CYCAPTION);
            const bool fitsW = zoomed.cx < waW - 2 * fw, fitsH = zoomed.cy < waH - 2 * fh - cap;
            int w = fitsW ? zoomed.cx + 2 * fw : waW;
            int h = fitsH ? zoomed.cy + 2 * fh + cap : waH;
            // When both axes fit there is nothing to scroll, and the old offsets are cleared
            // before the window is resized.
            if (fitsW && fitsH) rec->nHScrollPos = rec->nHScrollMax = rec->nVScrollPos = rec->nVScrollMax = 0;
            w = std::max(w, IMG_MIN_TRACK);
            h = std::max(h, IMG_MIN_TRACK);
            if (w != curW || h != curH) place(w, h);
            UpdateImgWndScrollBars(rec);
        }
    }
    InvalidateRect(rec->hWnd, nullptr, FALSE);
}

// Zooms so that the picture point under the client point stays there as far as the scroll ranges
// allow. nValue is a percentage step for zooming in or out, otherwise the new zoom itself. Steps
// are relative and do not cancel: 10 in takes 100 to 110, 10 out then gives 99.
int ZoomImageWindow(IMG_WND *rec, POINT client, int nKind, int nValue, int bMoveCursor)
{
    if (nKind == IMG_ZOOM_OUT && rec->nZoom <= IMG_ZOOM_MIN) return 1;
    rec->bZooming = 1;
    // A pending redraw belongs to the old zoom. Clearing nRedrawTimer also lets the fast paint
    // below draw an animation's frame, which is held back while it is set.
    KillTimer(rec->hWnd, IMG_TIMER_REDRAW);
    rec->nRedrawTimer = 0;
    const SIZE before = GetZoomedImageSize(rec);
    // The anchor is kept as a fraction of the zoomed picture and must be taken before nZoom
    // changes. With width 1000, scroll 200 and client x 300, fx is 0.5; at double zoom ax is 1000
    // and the scroll becomes 700, so the point is at 300 again.
    const double fx = double(client.x + rec->nHScrollPos) / before.cx, fy = double(client.y + rec->nVScrollPos) / before.cy;
    int ax = 0, ay = 0;
    {
        ImgWndPause pause;
        if (nKind == IMG_ZOOM_IN)
            rec->nZoom = RoundHalfUp(rec->nZoom * (1.0 + nValue / 100.0));
        else if (nKind == IMG_ZOOM_OUT)
            rec->nZoom = RoundHalfUp(rec->nZoom * (1.0 - nValue / 100.0));
        else
            rec->nZoom = nValue;
        rec->nZoom = std::clamp(rec->nZoom, IMG_ZOOM_MIN, IMG_ZOOM_MAX);
        const SIZE z = GetZoomedImageSize(rec);
        ax = RoundHalfUp(z.cx * fx);
        ay = RoundHalfUp(z.cy * fy);
        // A scroll bar that comes or goes changes the client: the ranges are taken again then.
        for (int pass = 0; pass < 3; ++pass) {
            const SIZE c = GetImgClientSize(rec);
            rec->nHScrollMax = std::max<int>(0, z.cx - c.cx);
            rec->nVScrollMax = std::max<int>(0, z.cy - c.cy);
            rec->nHScrollPos = std::clamp<int>(ax - client.x, 0, rec->nHScrollMax);
            rec->nVScrollPos = std::clamp<int>(ay - client.y, 0, rec->nVScrollMax);
            // An image-only window has no bars to set, so its client cannot change and one pass is
            // enough.
            if (rec->bImageOnly) break;
            SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS};
            si.nMax = rec->nHScrollMax ? rec->nHScrollMax + c.cx - 1 : 0;
            si.nPage = UINT(rec->nHScrollMax ? c.cx : 0);
            si.nPos = rec->nHScrollPos;
            SetScrollInfo(rec->hWnd, SB_HORZ, &si, TRUE);
            si.nMax = rec->nVScrollMax ? rec->nVScrollMax + c.cy - 1 : 0;
            si.nPage = UINT(rec->nVScrollMax ? c.cy : 0);
            si.nPos = rec->nVScrollPos;
            SetScrollInfo(rec->hWnd, SB_VERT, &si, TRUE);
            const SIZE after = GetImgClientSize(rec);
            if (after.cx == c.cx && after.cy == c.cy) break;
        }
        FreePtr(&rec->pViewDib);
    }
    ShowScopeWindow(GetForegroundWindow() == rec->hWnd ? rec : nullptr);
    if (bMoveCursor) {
        // Clamping may have kept the anchor from staying under the pointer, so the pointer is
        // moved to it. A picture narrower than the client has scroll 0, and the point simply lies
        // at ax.
        POINT p{ax - rec->nHScrollPos, ay - rec->nVScrollPos};
        ClientToScreen(rec->hWnd, &p);
        SetCursorPos(p.x, p.y);
    }
    RedrawImageWindowFast(rec);
    rec->bZooming = 0;
    return 1;
}

LRESULT ImgMsgPaint(HWND hwnd, UINT, WPARAM, LPARAM)
{
    if (!GetUpdateRect(hwnd, nullptr, FALSE)) return 0;
    IMG_WND *rec = nullptr;
    FindImageWndRec(hwnd, &rec);
    ImgWndPause pause;
    PAINTSTRUCT ps;
    PhaseClock painting("image window: paint");
    HDC dc = BeginPaint(hwnd, &ps);
    // BeginPaint and EndPaint run even without a record: they validate the update region, and
    // without them Windows would keep sending WM_PAINT.
    if (rec) PaintImageWindow(dc, rec, 1, 0, nullptr);
    EndPaint(hwnd, &ps);
    return 0;
}
