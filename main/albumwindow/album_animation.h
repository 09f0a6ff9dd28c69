// Playing the animated pictures of the shown spreads: the album-animation thread hands each
// frame whose next picture is due to DrawFrameAnimation, which draws it straight into the
// album window.
#pragma once
#include <windows.h>
#include "platform/Corvell/corvell.h"

struct ABM_WND;

// What the frame painter leaves in the animation thread's user value for an animated frame:
// n pictures of one size stacked top to bottom in one DIB, the rectangle of one picture in it
// and where the frame's picture lies in the window.
struct ABM_FRAME_STRIP {
    void *pDib;
    int n;
    RECT rcSource;  // (0, 0, w, h)
    RECT rcDest;    // window pixels
};

// The frame's next picture as a strip in t->nUser (left unset when the frame holds no playing
// animation or no picture can be made). The frame's animation moves on only through
// IsItTheTimeToRedrawAnimation.
void MakeFrameAnimationStrip(MY_THREAD *t, ABM_WND *abm_w, int nFrame);
void FreeFrameAnimationStrip(ABM_FRAME_STRIP **pps);

// The part of `dest` that lies inside the page area (left + 1 .. right - 1, top .. bottom) and
// the offset of that part inside the picture.
void ClipToPageArea(const RECT &area, RECT *dest, POINT *srcOffset);

// Plays the frame's due pictures into its window, 5 ms apart; called by the album-animation
// thread inside its critical section. 1 when played or nothing was to play, 0 when a stop or
// pause request of the thread cut it short.
int DrawFrameAnimation(MY_THREAD *t, ABM_WND *abm_w, int nFrame);
// The animations of the album start over; those whose frame says not to play by itself when
// its page is turned to (frame flag 8) hold their first picture.
void RestartFrameAnimations(ABM_WND *abm_w);
// Restarts the one frame's animation, as a click on it does.
void RestartFrameAnimation(ABM_WND *abm_w, int nFrame);
// Whether an animation of the shown spread still plays.
bool IsPageAnimationPlaying(const ABM_WND *abm_w);

// Calls to DrawFrameAnimation that cut a play short: the number of strips freed that way.
long GetCutAnimationPlays();
