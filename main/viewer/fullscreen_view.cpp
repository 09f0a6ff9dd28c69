// The full-screen photo view: one picture over the whole screen in a topmost borderless
// window, in one of three modes, with a close button; the arrow keys, the mouse buttons and
// the wheel step through the album's frames that hold existing pictures.
#include "main/viewer/fullscreen_view.h"
#include "main/viewer/animation_watch.h"
#include "main/viewer/viewer_services.h"
#include "main/viewer/img_paint.h"
#include "main/viewer/screen_tiles.h"
#include "main/albumcommands/frame_ops.h"
#include "main/design/album_skin.h"
#include "main/startup/globals.h"
#include "main/entry/media_playback.h"
#include "main/startup/sound_effects.h"
#include "main/startup/message_boxes.h"
#include "main/startup/table_class.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/frame_sound.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include "platform/scoped_handles.h"
#include <windowsx.h>
#include <cwchar>

namespace {

// One static state record serves a single view at a time, shared by the window handlers and an
// animation thread. Opening sets the mode, prepares the picture, and only then creates the window
// and starts the thread. Loading turns, fits and lays out a still picture once, so that painting
// just centres the result; an animation stays whole and its picture is fetched at each paint.
// Mouse clicks are posted as arrow keys, so stepping has one path, which pauses the thread while
// the picture is replaced. WM_DESTROY releases what opening acquired.
const wchar_t kViewClass[] = L"TAVRELON_V10_ZENIMG_WND";
constexpr UINT_PTR kForegroundTimer = 1;
constexpr UINT kForegroundMs = 50;
constexpr int kCloseMargin = 20;
// Posted by the animation thread when the animation's next picture is due.
constexpr UINT WM_ZEN_ANIMATION = WM_APP + 0x312;

// Zeroed at program start. The animation thread is given the addresses of hWnd, pDib and
// bAnimation, so the last two are replaced under ThreadPause while the view is open.
struct ZEN_VIEW {
    HWND hWnd;
    // Owned here. When bAnimation is set it is the whole animation, which must go through
    // GetDibFromAnimation before it can be drawn.
    void *pDib;
    int bAnimation;
    wchar_t szFile[MAX_PATH];
    ABM_WND *abm;
    int nFrame;
    int nMode;
    HBITMAP hTile;
    SIZE szTile;
    UINT_PTR nTimer;
    MY_THREAD thread;
    WHEEL_KEYS wheel;
} s_zen;

SIZE Screen() { return ProgramScreenSize(); }

// The box a still picture is fitted into: on a 1920x1080 screen, 1440x810 with the shadow and
// 1920x1080 when fitted. A width of 0 tells LoadZenImage to keep the picture's own size.
SIZE TargetSize(int mode)
{
    const SIZE s = Screen();
    if (mode == ZEN_MODE_SHADOW) return SIZE{3 * s.cx / 4, 3 * s.cy / 4};
    if (mode == ZEN_MODE_FIT) return s;
    return SIZE{0, 0};
}

// The picture laid out for the mode: over the tiles with a shadow, or repeated over the screen.
void *Compose(void *pic)
{
    const SIZE s = Screen();
    int w = 0, h = 0;
    if (!GetDibSize(pic, &w, &h)) return nullptr;
    ScopedGetDC screen(nullptr);
    OffScreenDC mem(screen, s.cx, s.cy);
    if (!mem.ok()) return nullptr;
    if (s_zen.nMode == ZEN_MODE_SHADOW) {
        // Adding w before halving keeps the width exact for odd differences: on 1920, a picture
        // 1441 wide runs from 239 to 1680.
        const RECT r = {(s.cx - w) / 2, (s.cy - h) / 2, (s.cx + w) / 2, (s.cy + h) / 2};
        DrawTiledBitmap(mem, s_zen.hTile, s_zen.szTile, s.cx, s.cy);
        DrawRectShadow(mem, r.left, r.top, r.right, r.bottom, 8, 8);
        DibBlt(mem, r.left, r.top, w, h, pic, 0, 0);
    } else {
        DrawCentredDibTiles(mem, pic, s.cx, s.cy);
    }
    // GDI may still hold drawing calls in its batch; they must be finished before the bitmap is
    // turned into a DIB.
    GdiFlush();
    return DibFromBitmap(mem.bitmap(), nullptr, 24);
}

// The file's picture for the view, turned by the album frame it is; 1 when it replaced the
// shown one.
int LoadZenImage(const wchar_t *path, ABM_WND *abm_w)
{
    // All work is done on a local block, and the shown picture is freed only once the new one is
    // ready, so a failed load leaves the old one in place.
    const SIZE target = TargetSize(s_zen.nMode);
    int anim = 0;
    MemBlock pic(LoadDibFromFile(path, &anim, target.cx > 0 ? &target : nullptr));
    if (pic && abm_w && abm_w->lpFrame && !anim)
        for (int k = 0; k < abm_w->nNum; ++k) {
            wchar_t f[MAX_PATH];
            if (!GetFrameFilePath(abm_w, k, f) || wcscmp(f, path)) continue;
            // Whole turns drop out here (360 gives 0), and 90 degrees is passed on as 9000. If
            // turning fails, the picture is shown unturned.
            if (const int degrees = abm_w->lpFrame[k].nRotation % 360)
                if (void *turned = RotateDib(pic.get(), degrees * 100, RGB(255, 255, 255))) pic.reset(turned);
            break;
        }
    if (!pic) return 0;
    lstrcpynW(s_zen.szFile, path, MAX_PATH);
    if (!anim && target.cx > 0) {
        void *fitted = GetJustifyedDib(pic.get(), target.cx, target.cy, 1, 1, 0);
        if (!fitted) return 0;
        pic.reset(fitted);
    }
    // A fitted picture needs no layout, since DrawZenImage fills the bars beside it. If the layout
    // fails, the bare picture is used in the same way.
    if (!anim && s_zen.nMode != ZEN_MODE_FIT)
        if (void *laid = Compose(pic.get())) pic.reset(laid);
    FreePtr(&s_zen.pDib);
    s_zen.pDib = pic.release();
    s_zen.bAnimation = anim;
    return 1;
}

// Must cover the whole screen area, because the window class has no background brush and the
// off-screen bitmap starts without a picture.
void DrawZenImage(HDC dc)
{
    const SIZE s = Screen();
    MemBlock frame;
    const void *pic = s_zen.pDib;
    if (!pic) return;
    if (s_zen.bAnimation) {
        // The lock keeps the animation thread out while the picture is taken. `frame` owns that
        // picture and has to outlive the drawing below.
        AnimationLock lock(&s_zen.thread);
        frame.reset(GetDibFromAnimation(s_zen.pDib, 1, -1));
        pic = frame.get();
        if (!pic) return;
    }
    int w = 0, h = 0;
    GetDibSize(pic, &w, &h);
    SetStretchBltMode(dc, COLORONCOLOR);
    DibBlt(dc, (s.cx - w) / 2, (s.cy - h) / 2, w, h, pic, 0, 0);
    // The rest of the screen in the colour around the picture.
    const COLORREF back = g.set.FulBkClr;
    // A 1440x1080 picture on 1920x1080 gives left 240, right 1680, top 0 and bottom 1080, so only
    // the two side bars are drawn. A picture laid out to screen size gets none.
    const int top = (s.cy - h) / 2, bottom = (s.cy + h) / 2, left = (s.cx - w) / 2, right = (s.cx + w) / 2;
    if (top > 0) DrawRect(dc, 0, 0, s.cx, top, back);
    if (bottom < s.cy) DrawRect(dc, 0, bottom, s.cx, s.cy - bottom, back);
    if (left > 0) DrawRect(dc, 0, top, left, bottom - top, back);
    if (right < s.cx) DrawRect(dc, right, top, s.cx - right, bottom - top, back);
    SIZE bs = {};
    if (HBITMAP close = GetCloseImgBitmap(&bs))
        MyBitBlt(dc, s.cx - bs.cx - kCloseMargin, kCloseMargin, bs.cx, bs.cy, close, 0, 0, 100, RGB(255, 255, 255));
    if (s_zen.abm) DrawFrameDateStamp(dc, s_zen.abm, s_zen.nFrame, s.cx, s.cy);
}

bool OnCloseButton(int x, int y)
{
    SIZE bs = {};
    GetCloseImgBitmap(&bs);
    return HitTestZenCloseButton(x, y, Screen().cx, bs);
}

void PlayFrameSound(ABM_WND *a, int k)
{
    if (!g.set.ImageSnd || !a || !HasFrameWav(a, k)) return;
    wchar_t wav[MAX_PATH];
    if (GetFrameWavPath(a, k, wav)) PlayMediaFile(s_zen.hWnd, wav);
}

// A frame that can be shown: it holds a picture whose file is there.
bool Qualifies(int k)
{
    wchar_t path[MAX_PATH];
    return HasFrameImage(s_zen.abm, k) && GetFrameFilePath(s_zen.abm, k, path) && CheckFileExistence(path) == 1;
}

// Fits Qualifies to the callback FindZenStep expects; the context is unused because the album
// comes from s_zen.
bool QualifiesThunk(void *, int k) { return Qualifies(k); }

// Needs an album: s_zen.abm is used unchecked, and the key handler closes a view without one
// before getting here.
void StepTo(bool forward)
{
    PlaySoundEffect(L"pushbtn.wav");
    ABM_WND *a = s_zen.abm;
    int k;
    {
        ThreadPause pause(&s_zen.thread);
        k = FindZenStep(s_zen.nFrame, a->nNum, forward, QualifiesThunk, nullptr);
    }
    // -1 means no frame can be shown; the current frame comes back when it is the only one that
    // can. Either way the picture stays.
    if (k < 0 || k == s_zen.nFrame) return;
    wchar_t path[MAX_PATH];
    int loaded;
    {
        // LoadZenImage frees and replaces the picture the animation thread watches, so the thread
        // must stand still until it returns.
        ThreadPause pause(&s_zen.thread);
        loaded = GetFrameFilePath(a, k, path) && LoadZenImage(path, a);
    }
    if (!loaded) {
        PostMessageW(s_zen.hWnd, WM_CLOSE, 0, 0);
        return;
    }
    // Set before the repaint, which takes the date stamp from this frame.
    s_zen.nFrame = k;
    InvalidateRect(s_zen.hWnd, nullptr, FALSE);
    PlayFrameSound(a, k);
}

LRESULT ZenImgMsgPaint(HWND hwnd, UINT, WPARAM, LPARAM)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    const SIZE s = Screen();
    // Drawn off screen and copied in one go, so the bars and button don't flicker. If there is no
    // bitmap, BeginPaint and EndPaint still validate the window, which stops WM_PAINT from
    // repeating.
    OffScreenDC mem(dc, s.cx, s.cy);
    if (mem.ok()) {
        DrawZenImage(mem);
        BitBlt(dc, 0, 0, s.cx, s.cy, mem, 0, 0, SRCCOPY);
    }
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT ZenImgMsgAnimation(HWND hwnd, UINT, WPARAM, LPARAM)
{
    AnimationAsked(&s_zen.thread);
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

LRESULT ZenImgMsgTimer(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    // The timer runs only if the first frame's sound was started on opening, and then ticks until
    // WM_DESTROY.
    if (wp == kForegroundTimer) SetForegroundWindow(hwnd);
    return 0;
}

LRESULT ZenImgMsgKeydown(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    // Without an album there is nothing to step through, so any key closes the view.
    if (wp == VK_ESCAPE || !s_zen.abm) {
        PostMessageW(hwnd, WM_CLOSE, 0, 0);
        return 0;
    }
    if (wp != VK_LEFT && wp != VK_RIGHT && wp != VK_UP && wp != VK_DOWN) return 0;
    StepTo(IsZenStepForward(UINT(wp), s_zen.abm->PgngOrdr));
    return 0;
}

// The key that steps that way in the album's page order.
WPARAM StepKey(bool forward)
{
    const bool rightToLeft = s_zen.abm && s_zen.abm->PgngOrdr == 1;
    // The inverse of IsZenStepForward: with page order 1, forward gives VK_LEFT, which that
    // function reads as forward again.
    return forward != rightToLeft ? VK_RIGHT : VK_LEFT;
}

LRESULT ZenImgMsgLbuttondown(HWND hwnd, UINT, WPARAM, LPARAM lp)
{
    if (OnCloseButton(GET_X_LPARAM(lp), GET_Y_LPARAM(lp))) PostMessageW(hwnd, WM_CLOSE, 0, 0);
    if (s_zen.abm) PostMessageW(hwnd, WM_KEYDOWN, StepKey(false), 0);
    return 0;
}

LRESULT ZenImgMsgRbuttondown(HWND hwnd, UINT, WPARAM, LPARAM)
{
    if (s_zen.abm) PostMessageW(hwnd, WM_KEYDOWN, StepKey(true), 0);
    return 0;
}

LRESULT ZenImgMsgMousewheel(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    WheelToArrowKeys(hwnd, wp, s_zen.wheel);
    return 0;
}

LRESULT ZenImgMsgMousemove(HWND, UINT, WPARAM, LPARAM lp)
{
    const bool hand = OnCloseButton(GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
    HCURSOR c = hand ? ProgramCursor(CUR_HAND) : nullptr;
    SetCursor(c ? c : LoadCursorW(nullptr, hand ? IDC_HAND : IDC_ARROW));
    return 0;
}

LRESULT ZenImgMsgDestroy(HWND hwnd, UINT, WPARAM, LPARAM)
{
    if (s_zen.nTimer) KillTimer(hwnd, kForegroundTimer);
    s_zen.nTimer = 0;
    // The thread has to end before the picture it watches is freed.
    KillMyThread(&s_zen.thread);
    FreePtr(&s_zen.pDib);
    s_zen.bAnimation = 0;
    if (s_zen.hTile) DeleteObject(s_zen.hTile);
    s_zen.hTile = nullptr;
    s_zen.hWnd = nullptr;
    s_zen.abm = nullptr;
    EnableIME(hwnd, TRUE);
    return 0;
}

constexpr MSG_HANDLER kViewTable[] = {
    {WM_PAINT, ZenImgMsgPaint},
    {WM_TIMER, ZenImgMsgTimer},
    {WM_KEYDOWN, ZenImgMsgKeydown},
    {WM_LBUTTONDOWN, ZenImgMsgLbuttondown},
    {WM_RBUTTONDOWN, ZenImgMsgRbuttondown},
    {WM_MOUSEWHEEL, ZenImgMsgMousewheel},
    {WM_MOUSEMOVE, ZenImgMsgMousemove},
    {WM_DESTROY, ZenImgMsgDestroy},
    {WM_ZEN_ANIMATION, ZenImgMsgAnimation},
    {0, nullptr},
};

int ZenImgThreadProc(MY_THREAD *t)
{
    // Addresses are passed rather than values, so the running thread sees the picture change after
    // a step.
    return RunAnimationWatch(t, ANIMATION_WATCH{&s_zen.hWnd, &s_zen.pDib, &s_zen.bAnimation, WM_ZEN_ANIMATION});
}

bool RegisterViewClass()
{
    return RegisterTableClassOnce(kViewClass, 0, nullptr, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)),
                                  TABLE_CLASS{kViewTable, nullptr, false, nullptr});
}

// For openings that fail before a window exists, when no WM_DESTROY will come to delete the tile.
void DropTile()
{
    if (s_zen.hTile) DeleteObject(s_zen.hTile);
    s_zen.hTile = nullptr;
}

} // namespace

bool HitTestZenCloseButton(int x, int y, int W, SIZE button)
{
    // Both edges count as hits: for a 32x32 button on a 1920 wide screen, x from 1868 to 1900 and
    // y from 20 to 52. The margin must match the one DrawZenImage uses.
    return x >= W - button.cx - kCloseMargin && x <= W - kCloseMargin && y >= kCloseMargin &&
           y <= button.cy + kCloseMargin;
}

bool IsZenStepForward(UINT vk, int nPageOrder)
{
    if (vk == VK_DOWN) return true;
    if (vk == VK_UP) return false;
    // Page order 1 swaps left and right but not up and down. Any other key would be taken as
    // VK_LEFT, so the caller filters first.
    return (vk == VK_RIGHT) == (nPageOrder != 1);
}

int FindZenStep(int current, int n, bool forward, bool (*qualifies)(void *ctx, int k), void *ctx)
{
    if (n <= 0) return -1;
    // Forward: after the current frame to the end, then from the start to it; backward the
    // other way round. The current frame comes last: it answers when no other one does.
    for (int i = 1; i <= n; ++i) {
        // The remainder of a negative number is negative in C++, hence the added n. With n = 5 and
        // current = 1, backward visits 0, 4, 3, 2, 1.
        const int k = forward ? (current + i) % n : ((current - i) % n + n) % n;
        if (qualifies(ctx, k)) return k;
    }
    return -1;
}

BOOL IsFullScreenWindow(HWND hwnd)
{
    wchar_t name[257] = L"";
    return hwnd && GetClassNameW(hwnd, name, 257) && !wcscmp(name, kViewClass);
}

HWND GetZenImgWindow() { return s_zen.hWnd; }
// Keeps the last frame number after the view closes, so it means something only while
// GetZenImgWindow is not null.
int GetZenImgFrame() { return s_zen.nFrame; }
// The view keeps ownership; the pointer is good only until the next step or the closing of the
// window.
const void *GetZenImgPicture() { return s_zen.pDib; }

int CreateZenImgWindow(HWND owner, const wchar_t *path, ABM_WND *abm_w, int nFrame, int nMode)
{
    // An open view is left as it is, even if another path or mode is asked for.
    if (s_zen.hWnd) return 1;
    if (!path) return 0;
    // The mode and the tile must be in place before LoadZenImage, which sizes and lays out the
    // picture by them.
    s_zen.nMode = nMode;
    if (nMode == ZEN_MODE_SHADOW) {
        s_zen.hTile = GetBitmapFromRawDataRes(nullptr, L"SHADOWBK");
        if (!s_zen.hTile || !GetBitmapSize(s_zen.hTile, &s_zen.szTile)) {
            DropTile();
            return 0;
        }
    }
    if (!LoadZenImage(path, abm_w)) {
        DropTile();
        return 0;
    }
    const SIZE s = Screen();
    HWND hwnd = RegisterViewClass() ? CreateWindowExW(WS_EX_TOPMOST, kViewClass, L"", WS_POPUP, 0, 0, s.cx, s.cy, nullptr,
                                                      nullptr, g.hInst, nullptr)
                                    : nullptr;
    if (!hwnd) {
        DropTile();
        ShowErrorMessage(owner, 1605);
        FreePtr(&s_zen.pDib);
        return 0;
    }
    // Set before the thread starts, as the thread is given the address of this handle, and before
    // PlayFrameSound, which passes it on.
    s_zen.hWnd = hwnd;
    if (!s_zen.thread.hThread) {
        s_zen.thread = MY_THREAD{};
        s_zen.thread.pfnBody = ZenImgThreadProc;
        CreateMyThread(&s_zen.thread);
    }
    EnableIME(hwnd, FALSE);
    // Must precede UpdateWindow, which paints at once and needs the album and frame for the date
    // stamp.
    s_zen.abm = abm_w;
    s_zen.nFrame = nFrame;
    s_zen.wheel = WHEEL_KEYS{};
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    if (g.set.ImageSnd && abm_w && HasFrameWav(abm_w, nFrame)) {
        PlayFrameSound(abm_w, nFrame);
        s_zen.nTimer = SetTimer(hwnd, kForegroundTimer, kForegroundMs, nullptr);
    }
    return 1;
}
