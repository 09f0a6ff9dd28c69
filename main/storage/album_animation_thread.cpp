/*
 * Hands out one function-local MY_THREAD, so every caller shares the same object.
 */
#include "main/storage/album_animation_thread.h"

MY_THREAD *GetAlbumAnimationThread()
{
    static MY_THREAD thread;
    return &thread;
}
