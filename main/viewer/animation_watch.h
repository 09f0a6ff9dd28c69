// The animation threads of the full-screen views. They never draw: every 20 ms, when the
// view shows an animation whose next picture is due, they ask the view's window by a posted
// message, which it handles on its own thread (once, until AnimationAsked clears the request).
#pragma once
#include <windows.h>
#include "platform/Corvell/corvell.h"

struct ANIMATION_WATCH {
    HWND *phWnd;       // the view's window, none while it is closed
    void **ppPicture;  // the shown picture, an animation block when *pbAnimation
    int *pbAnimation;
    UINT nMessage;     // posted to the window when the next picture is due
};

// The body of such a thread.
int RunAnimationWatch(MY_THREAD *t, const ANIMATION_WATCH &w);
// The window took the request: the next due picture may be asked for.
void AnimationAsked(MY_THREAD *t);

// Held while the window reads or moves on the animation's playing state, which the thread
// also moves on (nothing when the thread was never started).
class AnimationLock {
public:
    explicit AnimationLock(MY_THREAD *t) : m_t(t && t->dwCsReady ? t : nullptr)
    {
        if (m_t) EnterCriticalSection(&m_t->cs);
    }
    ~AnimationLock()
    {
        if (m_t) LeaveCriticalSection(&m_t->cs);
    }
    AnimationLock(const AnimationLock &) = delete;
    AnimationLock &operator=(const AnimationLock &) = delete;

private:
    MY_THREAD *m_t;
};
