// The slide show's run: the list of pictures, the show window and its own message loop, the
// clock that advances the pictures, the actions of the panel's buttons, and loading, fitting
// and putting a picture on the screen.
#include "main/viewer/slideshow.h"
#include "main/viewer/screen_tiles.h"
#include "main/viewer/viewer_commands.h"
#include "main/albumcommands/frame_full_dib.h"
#include "main/albumcommands/frame_ops.h"
#include "main/entry/modal_loop.h"
#include "main/startup/globals.h"
#include "main/startup/media_types.h"
#include "main/startup/table_class.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/frame_selection.h"
#include "platform/Corvell/album_files.h"
#include "platform/Corvell/image_checks.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include "platform/Corvell/transitions.h"
#include "platform/scoped_handles.h"
#include "shared/phase_clock.h"
#include <mmsystem.h>
#include <vfw.h>
#include <cstdlib>

SLIDESHOW_STATE g_sld;

namespace {

const wchar_t kShowClass[] = L"TAVRELON_V10_SLIDESHOW_WND";

bool IsMovieKind(unsigned kind) { return kind == 59 || kind == 4097 || kind == 4098; }

int CurrentFrame() { return g_sld.nPos >= 0 && g_sld.nPos < g_sld.nList ? g_sld.pList[g_sld.nPos] : -1; }

bool ClockRuns() { return g_sld.nClockTimer != 0; }

bool StartClock()
{
    g_sld.nClockTimer = SetTimer(g_sld.hWnd, SLD_CLOCK_TIMER, SLD_TICK_MS, nullptr);
    return g_sld.nClockTimer != 0;
}

void StopClock()
{
    if (g_sld.nClockTimer) KillTimer(g_sld.hWnd, g_sld.nClockTimer);
    g_sld.nClockTimer = 0;
}

void EndShow()
{
    StopSlideBgm(0);
    if (g_sld.hWnd) PostMessageW(g_sld.hWnd, WM_CLOSE, 0, 0);
}

// Button b selected and highlighted, the one highlighted before back to normal.
void SelectButton(int b)
{
    g_sld.nSelBtn = b;
    g_sld.nHiBtn = b;
    g_sld.nBtnState[b] = SLD_STATE_SELECTED;
}

// After a picture its full time starts now; after a movie the next tick may advance at once.
void RestartTimeAfter(int shown)
{
    if (shown > 0) {
        g_sld.nRemain = g_sld.set.nTime;
        g_sld.dwStart = GetTickCount();
    } else {
        g_sld.nRemain = 0;
        g_sld.dwStart = 0;
    }
}

// Loads and shows the current position's frame with the animation thread paused; 0 when the
// picture could not be loaded. The show may have ended meanwhile (a transition lets messages run).
int LoadAndShow(int *pShown)
{
    ThreadPause pause(&g_sld.thread);
    if (!LoadSlideImage()) return 0;
    *pShown = ShowSlideImage();
    return 1;
}

bool ShowGone() { return !g_sld.hWnd || !IsWindow(g_sld.hWnd); }

int PlayAction()
{
    g_sld.nBtnState[SLD_BTN_PLAY] = SLD_STATE_DISABLED;
    g_sld.nBtnState[SLD_BTN_PAUSE] = SLD_STATE_NORMAL;
    SelectButton(SLD_BTN_PAUSE);
    RedrawSlideCtrlPanel();
    if (g_sld.bSound && g_sld.set.bBgm && !g_sld.hBgm) StartSlideBgm();
    if (g_sld.bTitle) {
        int shown = 0;
        if (!LoadAndShow(&shown)) return 0;
        if (ShowGone()) return 1;
        RestartTimeAfter(shown);
        PlayFrameVoice();
        if (!StartClock()) return 0;
        g_sld.bTitle = 0;
    } else {
        // Going on after a pause: the clock is set back by the time already shown, and counts
        // down from the full time again, so that a second pause takes the right share off.
        g_sld.dwStart = GetTickCount() - DWORD(g_sld.set.nTime - g_sld.nRemain) * 1000;
        g_sld.nRemain = g_sld.set.nTime;
        if (!StartClock()) return 0;
    }
    RedrawSlideCtrlPanel();
    return 1;
}

int PauseAction()
{
    g_sld.nBtnState[SLD_BTN_PAUSE] = SLD_STATE_DISABLED;
    g_sld.nBtnState[SLD_BTN_PLAY] = SLD_STATE_NORMAL;
    SelectButton(SLD_BTN_PLAY);
    RedrawSlideCtrlPanel();
    const bool running = ClockRuns();
    StopClock();
    if (running) {
        g_sld.dwPause = GetTickCount();
        g_sld.nRemain -= int((g_sld.dwPause - g_sld.dwStart) / 1000);
        if (g_sld.nRemain < 0) g_sld.nRemain = 0;
    }
    StopSlideBgm(0);
    return 1;
}

int StopAction()
{
    g_sld.bTitle = 1;
    StopClock();
    g_sld.nRemain = 0;
    RedrawSlideCtrlPanel();
    g_sld.nBtnState[SLD_BTN_STOP] = SLD_STATE_NORMAL;
    g_sld.nBtnState[SLD_BTN_PAUSE] = SLD_STATE_DISABLED;
    g_sld.nBtnState[SLD_BTN_PLAY] = SLD_STATE_NORMAL;
    SelectButton(SLD_BTN_PLAY);
    g_sld.nPos = 0;
    StopSlideBgm(0);
    RedrawSlideCtrlPanel();
    return 1;
}

int StepAction(bool next)
{
    const bool running = ClockRuns();
    const SLIDE_STEP step = SlideStepPosition(next, g_sld.nPos, g_sld.nList, g_sld.set.bRepeat != 0, g_sld.bTitle != 0);
    if (!step.moved) {
        // At an end without repeating: a running clock only starts the countdown again.
        if (running) {
            StopClock();
            g_sld.dwStart = GetTickCount();
            g_sld.nRemain = g_sld.set.nTime;
            if (!StartClock()) return 0;
        }
        return 1;
    }
    StopClock();
    g_sld.bTitle = step.bTitle;
    g_sld.nPos = step.nPos;
    int shown = 0;
    if (!LoadAndShow(&shown)) return 0;
    if (ShowGone()) return 1;
    if (running) {
        RestartTimeAfter(shown);
        if (!StartClock()) return 0;
    }
    RedrawSlideCtrlPanel();
    PlayFrameVoice();
    return 1;
}

// The current position's frame back to the title screen, after the last picture.
void BackToTitle()
{
    g_sld.dwStart = GetTickCount();
    g_sld.bTitle = 1;
    g_sld.nPos = 0;
    g_sld.nRemain = 0;
    {
        ThreadPause pause(&g_sld.thread);
        FreePtr(&g_sld.pDib);
        g_sld.bAnimation = 0;
    }
    StopSlideBgm(1);
    InvalidateRect(g_sld.hWnd, nullptr, FALSE);
    g_sld.nBtnState[SLD_BTN_PAUSE] = SLD_STATE_DISABLED;
    g_sld.nBtnState[SLD_BTN_PLAY] = SLD_STATE_NORMAL;
    SelectButton(SLD_BTN_PLAY);
    RedrawSlideCtrlPanel();
}

void Advance()
{
    if (g_sld.set.bRepeat) g_sld.nPos = g_sld.nPos + 1 >= g_sld.nList ? 0 : g_sld.nPos + 1;
    else ++g_sld.nPos;
    int shown = 0;
    if (!LoadAndShow(&shown)) {
        EndShow();
        return;
    }
    if (ShowGone()) return;
    g_sld.nRemain = shown > 0 ? g_sld.set.nTime : 1;
    g_sld.dwStart = GetTickCount();
    RedrawSlideCtrlPanel();
    PlayFrameVoice();
    if (!StartClock()) EndShow();
}

// Input that arrived while the clock waited: Esc or the right button end the show.
bool TakeWaitingAbort()
{
    MSG m;
    if (PeekMessageW(&m, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) {
        if (m.wParam == VK_ESCAPE) return true;
    } else if (PeekMessageW(&m, nullptr, WM_RBUTTONDOWN, WM_RBUTTONDOWN, PM_REMOVE)) {
        return true;
    }
    return false;
}

LRESULT SlideShowMsgTimer(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    if (TakeWaitingAbort()) {
        EndShow();
        return 0;
    }
    if (wp == SLD_MOVIE_TIMER) {
        KillTimer(hwnd, SLD_MOVIE_TIMER);
        g_sld.nMovieTimer = 0;
        if (g_sld.hMov) g_sld.nMovieTimer = SetTimer(hwnd, SLD_MOVIE_TIMER, SLD_TICK_MS, nullptr);
        else DoSlideShowAction();
        return 0;
    }
    if (wp != SLD_CLOCK_TIMER || g_sld.bDragging) return 0;
    RedrawSlideCtrlPanel();
    if (g_sld.set.bHideCtrlPanel) SetCursor(nullptr);
    SLIDE_CLOCK_IN in{};
    in.bTitle = g_sld.bTitle;
    in.bHidePanel = g_sld.set.bHideCtrlPanel;
    in.bVoicePlaying = g_sld.bVoicePlaying;
    in.bRepeat = g_sld.set.bRepeat;
    in.bAutoKind = g_sld.nKind == SLD_KIND_AUTO;
    in.dwElapsed = GetTickCount() - g_sld.dwStart;
    in.nTime = g_sld.set.nTime;
    in.nPos = g_sld.nPos;
    in.nList = g_sld.nList;
    switch (SlideClockStep(in)) {
    case SCS_WAIT: return 0;
    case SCS_AUTO_START:
        g_sld.bTitle = 0;
        StopClock();
        g_sld.nSelBtn = SLD_BTN_PLAY;
        DoSlideShowAction();
        return 0;
    case SCS_CLOSE:
        StopClock();
        g_sld.nRemain = 0;
        PostMessageW(hwnd, WM_CLOSE, 0, 0);
        return 0;
    case SCS_TITLE:
        StopClock();
        g_sld.nRemain = 0;
        BackToTitle();
        return 0;
    case SCS_ADVANCE:
        StopClock();
        g_sld.nRemain = 0;
        Advance();
        return 0;
    }
    return 0;
}

LRESULT SlideShowMsgCreate(HWND hwnd, UINT, WPARAM, LPARAM)
{
    g_sld.hWnd = hwnd;
    g_sld.bTitle = 1;
    g_sld.nPos = 0;
    g_sld.nBgmIndex = 0;
    g_sld.bVoicePlaying = 0;
    g_sld.nRemain = 0;
    g_sld.pDib = nullptr;
    g_sld.dwStart = GetTickCount();
    if (!CreateSlideCtrlPanel(hwnd)) return -1;
    SetClassLongPtrW(hwnd, GCLP_HCURSOR,
                     LONG_PTR(g_sld.set.bHideCtrlPanel ? nullptr : LoadCursorW(nullptr, IDC_ARROW)));
    if (g_sld.set.bHideCtrlPanel) {
        g_sld.nPos = -1;
        if (!StartClock()) return -1;
    }
    return 0;
}

LRESULT SlideShowMsgPaint(HWND hwnd, UINT, WPARAM, LPARAM)
{
    PAINTSTRUCT ps;
    PhaseClock painting("slide show: window paint");
    HDC dc = BeginPaint(hwnd, &ps);
    DrawSlideShow(dc, 1, nullptr);
    EndPaint(hwnd, &ps);
    painting.Stop();
    if (g_sld.nKind == SLD_KIND_AUTO && GetFocus() != hwnd) SetFocus(hwnd);
    return 0;
}

// The show window taking the input (a click on the picture) comes up over its panel where the
// program stacks the windows itself: the panel goes back over it once the activation is done.
LRESULT SlideShowMsgActivate(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (LOWORD(wp) != WA_INACTIVE && IsWindowVisible(hwnd) && g_sld.hPanel && IsWindowVisible(g_sld.hPanel))
        PostMessageW(hwnd, WM_SLD_PANEL_FRONT, 0, 0);
    return DefWindowProcW(hwnd, msg, wp, lp);
}

LRESULT SlideShowMsgPanelFront(HWND, UINT, WPARAM, LPARAM)
{
    ShowSlideCtrlPanel();
    return 0;
}

// The arrows step, other keys go to the panel (its Enter acts also while it is hidden).
LRESULT SlideShowMsgKeydown(HWND hwnd, UINT, WPARAM wp, LPARAM lp)
{
    if (wp == VK_ESCAPE) {
        EndShow();
        return 0;
    }
    // A transition lets messages run: nothing starts another step inside it.
    if (g_sld.bTransition) return 0;
    switch (wp) {
    case VK_LEFT:
    case VK_UP: g_sld.nSelBtn = SLD_BTN_PREV; DoSlideShowAction(); break;
    case VK_RIGHT:
    case VK_DOWN: g_sld.nSelBtn = SLD_BTN_NEXT; DoSlideShowAction(); break;
    default:
        if (g_sld.hPanel) PostMessageW(g_sld.hPanel, WM_KEYDOWN, wp, lp);
        break;
    }
    (void)hwnd;
    return 0;
}

LRESULT SlideShowMsgLbuttondown(HWND, UINT, WPARAM, LPARAM)
{
    if (g_sld.bTransition) return 0;
    g_sld.nSelBtn = SLD_BTN_PREV;
    DoSlideShowAction();
    return 0;
}

LRESULT SlideShowMsgRbuttondown(HWND, UINT, WPARAM, LPARAM)
{
    if (g_sld.bTransition) return 0;
    g_sld.nSelBtn = SLD_BTN_NEXT;
    DoSlideShowAction();
    return 0;
}

LRESULT SlideShowMsgMousewheel(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    WheelToArrowKeys(hwnd, wp, g_sld.wheel);
    return 0;
}

LRESULT SlideShowMsgMousemove(HWND, UINT, WPARAM, LPARAM) { return 0; }

LRESULT SlideShowMsgClose(HWND hwnd, UINT, WPARAM, LPARAM)
{
    StopSlideBgm(1);
    if (g_sld.hMov) g_sld.nMovStop = 1;
    DestroyWindow(hwnd);
    return 0;
}

LRESULT SlideShowMsgDestroy(HWND hwnd, UINT, WPARAM, LPARAM)
{
    StopSlideBgm(1);
    if (g_sld.hPanel) DestroyWindow(g_sld.hPanel);
    StopFrameVoice(1);
    KillMyThread(&g_sld.thread);
    StopClock();
    if (g_sld.nMovieTimer) KillTimer(hwnd, g_sld.nMovieTimer);
    g_sld.nMovieTimer = 0;
    FreePtr(&g_sld.pDib);
    g_sld.bAnimation = 0;
    FreeSlideCoverPhoto();
    g_sld.hWnd = nullptr;
    if (g_sld.hMov) g_sld.nMovStop = 1;
    return 0;
}

constexpr MSG_HANDLER kShowTable[] = {
    {WM_CREATE, SlideShowMsgCreate},
    {WM_PAINT, SlideShowMsgPaint},
    {WM_ACTIVATE, SlideShowMsgActivate},
    {WM_KEYDOWN, SlideShowMsgKeydown},
    {WM_MOUSEMOVE, SlideShowMsgMousemove},
    {WM_LBUTTONDOWN, SlideShowMsgLbuttondown},
    {WM_RBUTTONDOWN, SlideShowMsgRbuttondown},
    {WM_MOUSEWHEEL, SlideShowMsgMousewheel},
    {MCIWNDM_NOTIFYMODE, SlideShowMsgNotifyMode},
    {WM_TIMER, SlideShowMsgTimer},
    {WM_CLOSE, SlideShowMsgClose},
    {WM_DESTROY, SlideShowMsgDestroy},
    {WM_SLD_ANIMATION, SlideShowMsgAnimation},
    {WM_SLD_PANEL_FRONT, SlideShowMsgPanelFront},
    {WM_SLD_MCI_STOPPED, SlideShowMsgMciStopped},
    {0, nullptr},
};

bool RegisterShowClass()
{
    return RegisterTableClassOnce(kShowClass, 0, nullptr, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)), TABLE_CLASS{kShowTable, nullptr, false, nullptr});
}

// The frames the show goes through: the album window's selection when it has one, else every
// frame; only those that hold a picture.
void BuildList(ABM_WND *a)
{
    const bool selection = HasAbmMultiSelection(a) != 0;
    const int n = selection ? a->nSelFrame + 1 : a->nNum;
    g_sld.pList = static_cast<int *>(AllocPtr(sizeof(int) * size_t(n > 0 ? n : 1)));
    g_sld.nList = 0;
    if (!g_sld.pList) return;
    for (int i = 0; i < n; ++i) {
        const int k = selection ? GetAbmSelectedFrame(a, i) : i;
        if (HasFrameImage(a, k)) g_sld.pList[g_sld.nList++] = k;
    }
}

int CrtRand() { return rand(); }

// The screen saver is off for the run only: the change is not written to the user's settings,
// so a show that ends abnormally leaves them as they were, and the end of the run restores it.
class ScreenSaverOff {
public:
    ScreenSaverOff()
    {
        SystemParametersInfoW(SPI_GETSCREENSAVEACTIVE, 0, &m_active, 0);
        SystemParametersInfoW(SPI_SETSCREENSAVEACTIVE, FALSE, nullptr, 0);
    }
    ~ScreenSaverOff() { SystemParametersInfoW(SPI_SETSCREENSAVEACTIVE, m_active, nullptr, 0); }
    ScreenSaverOff(const ScreenSaverOff &) = delete;
    ScreenSaverOff &operator=(const ScreenSaverOff &) = delete;

private:
    BOOL m_active = FALSE;
};

void EndRun()
{
    FreePtr(&g_sld.pList);
    g_sld.nList = 0;
    FreeSlideShowResources();
    g_sld.abm = nullptr;
}

} // namespace

// ---------------------------------------------------------------------------------------
// The rules.

void ShuffleSlideList(int *list, int n, int (*rnd)())
{
    for (int i = 0; i < n; ++i) {
        const int r = int((long long)rnd() * n >> 15);
        if (r != i && r >= 0 && r < n) {
            const int t = list[i];
            list[i] = list[r];
            list[r] = t;
        }
    }
}

SIZE FitSlideImageSize(SIZE pic, int W, int H, int bResizeSmall)
{
    long long w = pic.cx, h = pic.cy;
    if (w <= 0 || h <= 0) return pic;
    if (w > W || h > H || bResizeSmall) {
        if (w * H <= h * W) {
            w = w * H / h;
            h = H;
        } else {
            h = h * W / w;
            w = W;
        }
    }
    return SIZE{LONG(w > 0 ? w : 1), LONG(h > 0 ? h : 1)};
}

SLIDE_CLOCK_STEP SlideClockStep(const SLIDE_CLOCK_IN &in)
{
    if (in.bTitle && in.dwElapsed < 2000) return SCS_WAIT;
    if (in.dwElapsed < DWORD(in.nTime) * 1000 || in.bVoicePlaying) return SCS_WAIT;
    if (in.bHidePanel && in.bTitle) return SCS_AUTO_START;
    const bool last = in.nPos >= in.nList - 1;
    if (in.bAutoKind && in.nPos != -1 && last) return SCS_CLOSE;
    if (!in.bRepeat && last) return SCS_TITLE;
    return SCS_ADVANCE;
}

SLIDE_STEP SlideStepPosition(bool next, int pos, int n, bool repeat, bool title)
{
    if (n <= 0) return SLIDE_STEP{false, pos, title};
    // Next on the title screen always shows the first picture, also of a one-picture show.
    if (next && title) return SLIDE_STEP{true, 0, false};
    const bool edge = next ? pos >= n - 1 : pos < 1;
    if (edge) {
        if (!repeat) return SLIDE_STEP{false, pos, title};
        pos = pos < n - 1 ? n + 1 : -1;
    }
    pos += next ? 1 : -1;
    if (pos < 0) pos = 0;
    if (pos > n - 1) pos = n - 1;
    return SLIDE_STEP{true, pos, false};
}

// ---------------------------------------------------------------------------------------
// Actions, loading and showing.

int DoSlideShowAction()
{
    if (g_sld.hMov) {
        g_sld.nMovStop = 1;
        if (!g_sld.nMovieTimer && g_sld.hWnd)
            g_sld.nMovieTimer = SetTimer(g_sld.hWnd, SLD_MOVIE_TIMER, SLD_TICK_MS, nullptr);
        return 1;
    }
    if (g_sld.bVoicePlaying) StopFrameVoice(0);
    switch (g_sld.nSelBtn) {
    case SLD_BTN_CLOSE: EndShow(); return 1;
    case SLD_BTN_PLAY: return PlayAction();
    case SLD_BTN_PAUSE: return PauseAction();
    case SLD_BTN_STOP: return StopAction();
    case SLD_BTN_PREV: return StepAction(false);
    case SLD_BTN_NEXT: return StepAction(true);
    default: return 1;
    }
}

int LoadSlideImage()
{
    const int k = CurrentFrame();
    if (k < 0 || !g_sld.abm) return 0;
    HCURSOR old = SetCursor(g_sld.set.bHideCtrlPanel ? nullptr : LoadCursorW(nullptr, IDC_WAIT));
    wchar_t path[MAX_PATH] = L"";
    GetFrameFilePath(g_sld.abm, k, path);
    PhaseClock kind("slide show: file kind");
    const bool movie = IsMovieKind(GetMediaFileType(path));
    kind.Stop();
    // A movie frame plays in the step instead of showing a picture.
    if (movie) {
        SetCursor(old);
        FreePtr(&g_sld.pDib);
        g_sld.bAnimation = 0;
        return 1;
    }
    int anim = 0;
    // A picture larger than the screen comes already reduced to it (a camera JPEG is then
    // decoded at a fraction of its size); the fitting below only enlarges or evens out.
    const SIZE screen = {g_sld.W, g_sld.H};
    PhaseClock decoding("slide show: decode at the screen's size");
    void *pic = GetFrameFullDib(g_sld.hWnd, g_sld.abm, k, &anim, &screen, nullptr, 0);
    decoding.Stop();
    int w = 0, h = 0;
    if (pic) (anim ? GetAnimationSize(pic, &w, &h) : GetDibSize(pic, &w, &h));
    if (!pic || w <= 0 || h <= 0) {
        FreePtr(&pic);
        SetCursor(old);
        return 0;
    }
    if (!anim) {
        PhaseClock fitting("slide show: fit to the screen");
        const SIZE fit = FitSlideImageSize(SIZE{w, h}, g_sld.W, g_sld.H, g_sld.set.bResizeSmall);
        if (fit.cx != w || fit.cy != h)
            if (void *resized = GetModifyedDib(pic, fit.cx, fit.cy, 1, 1)) {
                FreePtr(&pic);
                pic = resized;
            }
    }
    SetCursor(old);
    FreePtr(&g_sld.pDib);
    g_sld.pDib = pic;
    g_sld.bAnimation = anim;
    return 1;
}

int ShowSlideImage()
{
    const int k = CurrentFrame();
    wchar_t path[MAX_PATH] = L"", decoded[MAX_PATH] = L"";
    if (k >= 0 && g_sld.abm) GetFrameFilePath(g_sld.abm, k, path);
    if (path[0] && IsKeyFile(path) && GetKeyDecodedFile(path, decoded)) lstrcpynW(path, decoded, MAX_PATH);
    RECT rc = {0, 0, g_sld.W, g_sld.H};
    GetClientRect(g_sld.hWnd, &rc);
    int result = 1;
    if (path[0] && IsMovieKind(unsigned(IsImage(path)))) {
        TurnOver(g_sld.hWnd, nullptr, &rc, g_sld.set.clrBack);
        PlaySlideMovie(path);
        result = -1;
    } else if (g_sld.pDib) {
        MemBlock frame(g_sld.bAnimation ? GetDibFromAnimation(g_sld.pDib, 1, -1) : nullptr);
        const void *pic = g_sld.bAnimation ? frame.get() : g_sld.pDib;
        MemBlock tiled;
        if (pic && g_sld.set.bTiling) {
            ScopedGetDC screen(nullptr);
            OffScreenDC mem(screen, g_sld.W, g_sld.H);
            if (mem.ok()) {
                DrawCentredDibTiles(mem, pic, g_sld.W, g_sld.H);
                GdiFlush();
                tiled.reset(DibFromBitmap(mem.bitmap(), nullptr, 24));
                if (tiled) pic = tiled.get();
            }
        }
        if (g_sld.set.bEffect) {
            g_sld.bTransition = 1;
            CallTOfunctionAtRandom(g_sld.hWnd, pic, &rc, g_sld.set.clrBack, 0);
            g_sld.bTransition = 0;
            if (!g_sld.set.bHideCtrlPanel) SetCursor(LoadCursorW(nullptr, IDC_ARROW));
        } else {
            PhaseClock putting("slide show: put on the window");
            TurnOver(g_sld.hWnd, pic, &rc, g_sld.set.clrBack);
        }
    }
    if (decoded[0]) {
        SetFileAttributesW(decoded, FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(decoded);
    }
    if (g_sld.hWnd) InvalidateRect(g_sld.hWnd, nullptr, FALSE);
    return result;
}

// ---------------------------------------------------------------------------------------
// The run.

void LoadSlideShowSettings()
{
    // The record read is written back as "Data1" in every mode (a failed write is no matter).
    ReadSlideShowProfile(g_sld.szProfile, g_sld.set, true);
    if (g_sld.set.nTime == 0) g_sld.set.nTime = 1;
    if (g_sld.nKind == SLD_KIND_AUTO) {
        g_sld.set.bHideCtrlPanel = 1;
        g_sld.set.bRepeat = 0;
    }
}

int RunSlideShow(HWND owner, int nType, ABM_WND *abm_w)
{
    if (IsPaletteMode()) {
        DispErrorMessage(GetFocus(), g.hInst, 1723);
        return 0;
    }
    if (g_sld.hWnd) return 1;  // a show owns the message loop already
    g_sld.bSound = sndPlaySoundW(nullptr, 0) ? 1 : 0;
    g_sld.nKind = nType;
    lstrcpynW(g_sld.szProfile, g.szProfile, MAX_PATH);
    SetPcdSize(int(GetPrivateProfileIntW(L"common", L"PcdSize", 3, g.szProfile)));
    g_sld.W = GetSystemMetrics(SM_CXSCREEN);
    g_sld.H = GetSystemMetrics(SM_CYSCREEN);
    if (!abm_w) return 1;
    g_sld.abm = abm_w;
    if (!LoadSlideShowResources()) {
        g_sld.abm = nullptr;
        return 1;
    }
    BuildList(abm_w);
    lstrcpynW(g_sld.szAbmName, abm_w->szName, 128);
    g_sld.bOwnTitleColour = abm_w->ftc;
    g_sld.crTitle = abm_w->tc;
    if (g_sld.nList == 0) {
        EndRun();
        return 1;
    }
    if (nType != SLD_KIND_AUTO) {
        if (RunSlideShowConfigDialog(GetFocus()) != IDOK) {
            EndRun();
            return 1;
        }
        WriteSlideShowProfile(g_sld.szProfile, g_sld.set);
    }
    if (!RegisterShowClass() || !RegisterSlideCtrlPanelClass()) {
        EndRun();
        return 1;
    }
    if (g_sld.set.bRandom) {
        srand(GetTickCount());
        ShuffleSlideList(g_sld.pList, g_sld.nList, CrtRand);
    }
    g_sld.bTransition = 0;
    g_sld.bDragging = 0;
    g_sld.wheel = WHEEL_KEYS{};
    g_sld.thread = MY_THREAD{};
    g_sld.thread.pfnBody = SlideShowThreadProc;
    HWND hwnd = CreateWindowExW(0, kShowClass, L"", WS_POPUP | WS_CLIPCHILDREN, 0, 0, g_sld.W, g_sld.H, owner, nullptr,
                                g.hInst, nullptr);
    if (!hwnd) {
        g_sld.hWnd = nullptr;
        EndRun();
        return 1;
    }
    {
        ScreenSaverOff saver;
        CreateMyThread(&g_sld.thread);
        ShowWindow(hwnd, SW_SHOWNORMAL);
        UpdateWindow(hwnd);
        ShowSlideCtrlPanel();
        EnableIME(hwnd, FALSE);
        ModalLoopHooks hooks;
        hooks.balloonHelp = false;
        const ModalLoopEnd end = RunModalLoop(g_sld.hWnd, hooks);
        // The program is ending: the show goes with it, and the quit goes on to the main loop.
        if (g_sld.hWnd && IsWindow(g_sld.hWnd)) DestroyWindow(g_sld.hWnd);
        RepostQuit(end);
    }
    KillMyThread(&g_sld.thread);
    EndRun();
    return 1;
}
