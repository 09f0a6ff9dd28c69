// Animated frame pictures played into the album window by the album-animation thread.
#include "main/albumwindow/album_animation.h"
#include "main/albumwindow/album_geometry.h"
#include "main/albumwindow/album_paint.h"
#include "main/albumwindow/album_pictures.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/albumwindow/album_view.h"
#include "main/albumcommands/frame_ops.h"
#include "main/storage/abm_wnd.h"
#include "platform/Corvell/pictures.h"
#include <atomic>

namespace {

// Atomic because the playing thread raises it while GetCutAnimationPlays reads it without entering
// that thread's critical section.
std::atomic<long> g_cutPlays{0};

// The order of the tests matters: hImage can be null or ABM_THUMB_IN_FILE instead of a picture,
// and both are ruled out before GetPtrLen and GetFramePictureKind get the pointer.
bool HoldsAnimation(const ABM_FRAME &f)
{
    return f.hImage && f.hImage != ABM_THUMB_IN_FILE && GetFrameFlag(&f, FRMFLAG_ANIMATED) &&
           GetFramePictureKind(f.hImage, GetPtrLen(f.hImage)) == FRMPIC_ANIMATION;
}

// Draws picture k of the strip (rows k*h .. k*h + h - 1 from the top) over w x h of the DC.
void DrawStripPicture(HDC dc, const ABM_FRAME_STRIP &s, int k, int w, int h)
{
    const auto *bih = static_cast<const BITMAPINFOHEADER *>(s.pDib);
    int pw = s.rcSource.right - s.rcSource.left, ph = s.rcSource.bottom - s.rcSource.top;
    // The sign of biHeight only tells the row order, so the row count is its absolute value. With
    // two pictures of 100 rows, total is 200: bottom-up, picture 0 starts at source row 100 and
    // picture 1 at row 0.
    int total = bih->biHeight < 0 ? -bih->biHeight : bih->biHeight;
    const BYTE *bits = reinterpret_cast<const BYTE *>(bih) + bih->biSize + bih->biClrUsed * sizeof(RGBQUAD);
    // A bottom-up DIB counts its source rows from the bottom.
    int y = bih->biHeight < 0 ? ph * k : total - ph * (k + 1);
    StretchDIBits(dc, 0, 0, w, h, 0, y, pw, ph, bits, reinterpret_cast<const BITMAPINFO *>(bih), DIB_RGB_COLORS,
                  SRCCOPY);
}

} // namespace

void FreeFrameAnimationStrip(ABM_FRAME_STRIP **pps)
{
    if (!pps || !*pps) return;
    // The pixels go first, since the pointer to them lives in the block freed next.
    FreePtr(&(*pps)->pDib);
    FreePtr(pps);
}

void MakeFrameAnimationStrip(MY_THREAD *t, ABM_WND *a, int k)
{
    if (!t || !a || !a->lpFrame || k < 0 || k >= a->nNum || !HoldsAnimation(a->lpFrame[k])) return;
    RECT pic = GetFrameImageRect(a, k);
    int w = pic.right - pic.left, h = pic.bottom - pic.top;
    if (w <= 0 || h <= 0) return;
    void *cur = GetDibFromAnimation(a->lpFrame[k].hImage, 1, -1);
    if (!cur) return;
    void *fitted = GetModifyedDib(cur, w, h, 1, 1);
    // The unscaled picture is finished with whether or not the fitting worked, so it is freed
    // before the result is tested.
    FreePtr(&cur);
    if (!fitted) return;
    auto *s = static_cast<ABM_FRAME_STRIP *>(AllocPtr(sizeof(ABM_FRAME_STRIP)));
    if (!s) return FreePtr(&fitted);
    *s = ABM_FRAME_STRIP{fitted, 1, RECT{0, 0, w, h}, pic};
    // Ownership of the strip passes to the thread's user value; DrawFrameAnimation takes it from
    // there and frees it.
    t->nUser = reinterpret_cast<INT_PTR>(s);
}

// Only cuts at the left and top move the offset. With area (0, 0, 500, 400) and d (-10, -5, 200,
// 150), d becomes (1, 0, 200, 150) and off (11, 5). A picture wholly outside leaves d with right
// <= left or bottom <= top, which the caller must test.
void ClipToPageArea(const RECT &area, RECT *d, POINT *off)
{
    *off = POINT{0, 0};
    if (d->left < area.left + 1) {
        off->x = area.left + 1 - d->left;
        d->left = area.left + 1;
    }
    if (d->top < area.top) {
        off->y = area.top - d->top;
        d->top = area.top;
    }
    if (d->right > area.right - 1) d->right = area.right - 1;
    if (d->bottom > area.bottom) d->bottom = area.bottom;
}

int DrawFrameAnimation(MY_THREAD *t, ABM_WND *a, int k)
{
    ABM_VIEW *v = GetAbmView(a);
    if (!v || !a->hWnd || !a->lpFrame || k < 0 || k >= a->nNum) return 1;
    RECT pic = GetFrameImageRect(a, k);
    if (IsRectEmpty(&pic)) return 1;
    // MakeFrameAnimationStrip leaves nUser alone when it makes nothing, so without this an old
    // value would be taken for a strip.
    t->nUser = 0;
    HDC wdc = GetDC(a->hWnd);
    if (!wdc) return 1;
    MakeFrameAnimationStrip(t, a, k);
    auto *s = reinterpret_cast<ABM_FRAME_STRIP *>(t->nUser);
    t->nUser = 0;
    if (!s) return ReleaseDC(a->hWnd, wdc), 1;
    int dw = s->rcDest.right - s->rcDest.left, dh = s->rcDest.bottom - s->rcDest.top;
    HBITMAP bmp = dw > 0 && dh > 0 ? CreateCompatibleBitmap(wdc, dw, dh) : nullptr;
    HDC mem = bmp ? CreateCompatibleDC(wdc) : nullptr;
    ReleaseDC(a->hWnd, wdc);
    if (!mem) {
        if (bmp) DeleteObject(bmp);
        FreeFrameAnimationStrip(&s);
        return 1;
    }
    HGDIOBJ old = SelectObject(mem, bmp);
    SetStretchBltMode(mem, COLORONCOLOR);
    // Stays set while the lock is open in the loop below; a cut play leaves by break, not return,
    // so that the reset and the cleanup after the loop still run.
    v->bPaintSuspended = 1;
    RECT area = {GetPageAreaLeft(a), GetPageAreaTop(a), GetPageAreaRight(a), GetPageAreaBottom(a)};
    RECT d = s->rcDest;
    POINT off;
    ClipToPageArea(area, &d, &off);
    // The page curls the picture covers are drawn again over every picture of the play.
    bool curls[2] = {};
    for (int next = 0; next < 2; ++next) {
        RECT c = GetPageCurlRect(a, next), hit;
        curls[next] = IsPageCurlShown(a, next) && IntersectRect(&hit, &c, &s->rcDest);
    }
    int answer = 1;
    for (int j = 0; j < s->n; ++j) {
        // The section is left during the sleep so that other threads can enter it, and the stop
        // and pause requests are read only after it is entered again. The caller must hold it
        // exactly once, or it would stay locked here.
        LeaveCriticalSection(&t->cs);
        Sleep(5);
        EnterCriticalSection(&t->cs);
        if (t->dwStop || t->dwPause) {
            answer = 0;
            ++g_cutPlays;
            break;
        }
        DrawStripPicture(mem, *s, j, dw, dh);
        for (int next = 0; next < 2; ++next) {
            if (!curls[next]) continue;
            POINT org;
            // The curl is drawn in window coordinates, so the origin is shifted to put the
            // picture's corner at (0, 0) of the bitmap: with rcDest.left 300, window x 320 lands
            // on 20. It is put back because the strip drawing and the BitBlt count from the
            // bitmap's own corner.
            SetViewportOrgEx(mem, -s->rcDest.left, -s->rcDest.top, &org);
            DrawPageCurl(mem, a, next);
            SetViewportOrgEx(mem, org.x, org.y, nullptr);
        }
        if (d.right > d.left && d.bottom > d.top && IsWindow(a->hWnd)) {
            if (HDC dc = GetDC(a->hWnd)) {
                BitBlt(dc, d.left, d.top, d.right - d.left, d.bottom - d.top, mem, off.x, off.y, SRCCOPY);
                ReleaseDC(a->hWnd, dc);
            }
        }
    }
    v->bPaintSuspended = 0;
    FreeFrameAnimationStrip(&s);
    // The bitmap has to be out of the DC before DeleteObject can delete it.
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(bmp);
    return answer;
}

void RestartFrameAnimations(ABM_WND *a)
{
    if (!a || !a->lpFrame) return;
    for (int k = 0; k < a->nNum; ++k) {
        const ABM_FRAME &f = a->lpFrame[k];
        if (HoldsAnimation(f)) ResetJpegAnimationCount(f.hImage, !GetFrameFlag(&f, FRMFLAG_ANIM_HOLD));
    }
}

void RestartFrameAnimation(ABM_WND *a, int k)
{
    if (!a || !a->lpFrame || k < 0 || k >= a->nNum || !HoldsAnimation(a->lpFrame[k])) return;
    // Lives until the function returns, so it spans both the wait and the reset.
    AbmAnimationPause pause;
    Sleep(100);
    // Passes 1 without looking at FRMFLAG_ANIM_HOLD, unlike RestartFrameAnimations.
    ResetJpegAnimationCount(a->lpFrame[k].hImage, 1);
}

bool IsPageAnimationPlaying(const ABM_WND *a)
{
    const ABM_VIEW *v = GetAbmView(a);
    if (!a || !a->lpFrame || !v || a->nPageAtom < 0 || a->nPageAtom >= a->nNum) return false;
    int page = a->lpFrame[a->nPageAtom].nPage;
    // Relies on a page's frames lying next to each other: the scan starts at nPageAtom and ends at
    // the first frame of another page. A shown cover or a minimised window gives false.
    for (int k = a->nPageAtom; k < a->nNum && !v->bFrontCover && !v->bBackCover; ++k) {
        if (a->hWnd && IsIconic(a->hWnd)) break;
        const ABM_FRAME &f = a->lpFrame[k];
        if (f.nPage != page) break;
        if (HasFrameImage(a, k) && HoldsAnimation(f) && IsPlayingJpegAnimation(f.hImage)) return true;
    }
    return false;
}

// One count for all albums that is not set back here, so a single span is measured as the
// difference of two readings.
long GetCutAnimationPlays() { return g_cutPlays; }
