// The slide show of an album: its one state for the run, the show window's clock and actions,
// its painting, its music, frame sounds and movies, and its control panel. RunSlideShow
// (viewer_commands.h) owns the run and its message loop.
#pragma once
#include <windows.h>
#include "main/viewer/screen_tiles.h"
#include "main/viewer/slideshow_settings.h"
#include "platform/Corvell/corvell.h"

struct ABM_WND;

// The panel's buttons, their states and the show's timers.
enum : int {
    SLD_BTN_HANDLE, SLD_BTN_PREV, SLD_BTN_PLAY, SLD_BTN_PAUSE, SLD_BTN_STOP, SLD_BTN_NEXT, SLD_BTN_CLOSE, SLD_BTN_COUNT
};
enum : int { SLD_STATE_NORMAL, SLD_STATE_DISABLED, SLD_STATE_SELECTED, SLD_STATE_PRESSED };
constexpr UINT_PTR SLD_CLOCK_TIMER = 10, SLD_MOVIE_TIMER = 11;
constexpr UINT SLD_TICK_MS = 200;
// The kind of run that plays by itself and ends after the last picture.
constexpr int SLD_KIND_AUTO = 8;
constexpr int SLD_PANEL_W = 210, SLD_PANEL_H = 20;
// Posted by the animation thread when the animation's next picture is due.
constexpr UINT WM_SLD_ANIMATION = WM_APP + 0x310;
// The stop of one of the show's MCI windows, handled once its notification has returned.
constexpr UINT WM_SLD_MCI_STOPPED = WM_APP + 0x311;
// The panel brought back over the show window once the show window has taken the input.
constexpr UINT WM_SLD_PANEL_FRONT = WM_APP + 0x313;

struct SLIDESHOW_STATE {
    ABM_WND *abm;
    wchar_t szAbmName[128];
    int bOwnTitleColour;
    COLORREF crTitle;
    int *pList;            // frame indexes of the album, in showing order
    int nList;
    int nPos;              // position in the list; -1 before the first picture of a run by itself
    int bTitle;            // the title screen shows
    void *pDib;            // the current picture; none for a movie frame
    int bAnimation;
    DWORD dwStart;         // tick at which the current picture's time began
    DWORD dwPause;
    int nRemain;           // seconds left, as the panel shows them
    UINT_PTR nClockTimer, nMovieTimer;
    int nBtnState[SLD_BTN_COUNT];
    int nSelBtn, nHiBtn;
    int bTransition;
    int bDragging;
    int nKind;
    int bSound;
    int W, H;
    MY_THREAD thread;
    // Music, frame sounds, movies.
    HWND hBgm;
    int nBgmIndex;
    HWND hVoice;
    int bVoicePlaying;
    void *hMov;
    volatile LONG nMovStop;
    // The panel's picture and caption font.
    HBITMAP hPanelBmp;
    HFONT hCaptionFont;
    wchar_t szProfile[MAX_PATH];
    HWND hWnd, hPanel;
    SLIDESHOW_SETTINGS set;
    WHEEL_KEYS wheel;
    // The title screen's cover photo, made at its first paint.
    void *pCoverDib;
    RECT rcCover;
    int bCoverMade;
};
extern SLIDESHOW_STATE g_sld;

// The show's rules, kept free of windows.
// Shuffles the list once: for each i, r = (rnd() * n) >> 15 (rnd gives 0 .. 32767); i and r swap.
void ShuffleSlideList(int *pList, int n, int (*rnd)());
// A picture's size on a W x H screen: reduced to fit when larger, enlarged when bResizeSmall.
SIZE FitSlideImageSize(SIZE pic, int W, int H, int bResizeSmall);
// What a tick of the clock does.
enum SLIDE_CLOCK_STEP { SCS_WAIT, SCS_AUTO_START, SCS_CLOSE, SCS_TITLE, SCS_ADVANCE };
struct SLIDE_CLOCK_IN {
    int bTitle, bHidePanel, bVoicePlaying, bRepeat, bAutoKind;
    DWORD dwElapsed;  // since the clock's start
    int nTime, nPos, nList;
};
SLIDE_CLOCK_STEP SlideClockStep(const SLIDE_CLOCK_IN &in);
// Where the previous or next button goes from a position; moved false when it stays.
struct SLIDE_STEP {
    bool moved;
    int nPos;
    bool bTitle;
};
SLIDE_STEP SlideStepPosition(bool bNext, int nPos, int nList, bool bRepeat, bool bTitle);
// The title of the album cut into at most five lines by its width in pixels (one line up to 460).
int SplitSlideTitle(const wchar_t *pszName, int nWidth, wchar_t lines[5][128]);

// The run (slideshow_run.cpp).
int DoSlideShowAction();
int LoadSlideImage();
int ShowSlideImage();
// Painting (slideshow_paint.cpp).
void DrawSlideShow(HDC hdc, int bPaint, MY_THREAD *t);
void DrawSlideText(HDC hdc);
int SlideShowThreadProc(MY_THREAD *t);
LRESULT SlideShowMsgAnimation(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
void FreeSlideCoverPhoto();
// Music, frame sounds and movies (slideshow_media.cpp).
void StartSlideBgm();
void StopSlideBgm(int bFade);
int PlayFrameVoice();
void StopFrameVoice(int bCloseWindow);
void PlaySlideMovie(const wchar_t *path);
int GetSlideBgmFile(wchar_t *path, int n);
LRESULT SlideShowMsgNotifyMode(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT SlideShowMsgMciStopped(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// The control panel (slideshow_panel.cpp).
int LoadSlideShowResources();
void FreeSlideShowResources();
bool RegisterSlideCtrlPanelClass();
// The panel is made hidden with the show window; it is shown once the show window is, so that
// it lies over it on the display too.
int CreateSlideCtrlPanel(HWND hShow);
// Shows the panel (unless it is to stay hidden) over the show window, or brings it back over it.
void ShowSlideCtrlPanel();
int RedrawSlideCtrlPanel();
void DrawSlideCtrlPanel(HDC hdc);
// The caption "%d/%d - %d sec." as the panel shows it now.
void GetSlideCaption(wchar_t *out, int cch);
// The next selectable button among 1 .. 6 from `from`, leftwards or rightwards.
int NextSlideButton(const int *states, int from, bool bRight);
// The button under a client point of the panel, -1 none.
int SlideButtonAt(int x, int y);

// Reads the settings for a run of the kind (0 with the dialog, SLD_KIND_AUTO by itself).
void LoadSlideShowSettings();
// SLIDESHOWCONFIGDIALOG: 1 when the user starts the show.
INT_PTR RunSlideShowConfigDialog(HWND owner);
// The entries of the album's music list (0 when it has none).
int CountSlideBgm(ABM_WND *abm_w);
