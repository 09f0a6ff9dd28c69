// The album-animation thread: it plays the animated pictures of every open album window and
// reads their frame arrays, so every change of a frame array or of the album array pauses it.
#pragma once
#include "platform/Corvell/corvell.h"
#include "platform/scoped_handles.h"

// The one album-animation thread of the program (started by the first album window).
MY_THREAD *GetAlbumAnimationThread();

// The album-animation thread paused for the lifetime of the object.
struct AbmAnimationPause : ThreadPause {
    AbmAnimationPause() : ThreadPause(GetAlbumAnimationThread()) {}
};
