#include "main/viewer/animation_watch.h"
#include "platform/Corvell/pictures.h"

int RunAnimationWatch(MY_THREAD *t, const ANIMATION_WATCH &w)
{
    while (!t->dwStop) {
        if (t->dwPause) {
            t->dwPauseAck = 1;
            Sleep(10);
            continue;
        }
        t->dwPauseAck = 0;
        EnterCriticalSection(&t->cs);
        const HWND view = *w.phWnd;
        if (view && *w.ppPicture && *w.pbAnimation && !t->nUser && IsItTheTimeToRedrawAnimation(*w.ppPicture)) {
            t->nUser = 1;
            PostMessageW(view, w.nMessage, 0, 0);
        }
        LeaveCriticalSection(&t->cs);
        Sleep(20);
    }
    return 0;
}

void AnimationAsked(MY_THREAD *t)
{
    AnimationLock lock(t);
    t->nUser = 0;
}
