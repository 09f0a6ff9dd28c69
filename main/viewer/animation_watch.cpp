/*
 * Polls a view's animation from its thread, posts one request when the next picture is due, and
 * takes no further one until AnimationAsked clears nUser, the flag both sides share.
 */
#include "main/viewer/animation_watch.h"
#include "platform/Corvell/pictures.h"

namespace {

void Watch(MY_THREAD *t, void *ctx)
{
    const ANIMATION_WATCH &w = *static_cast<const ANIMATION_WATCH *>(ctx);
    const HWND view = *w.phWnd;
    if (view && *w.ppPicture && *w.pbAnimation && !t->nUser && IsItTheTimeToRedrawAnimation(*w.ppPicture)) {
        t->nUser = 1;
        PostMessageW(view, w.nMessage, 0, 0);
    }
}

} // namespace

int RunAnimationWatch(MY_THREAD *t, const ANIMATION_WATCH &w)
{
    ANIMATION_WATCH copy = w;
    return RunMyThreadSteps(t, Watch, &copy, 20);
}

void AnimationAsked(MY_THREAD *t)
{
    AnimationLock lock(t);
    t->nUser = 0;
}
