// What the album storage uses of the album window's thumbnails, frame layout and animation.
#pragma once
#include <windows.h>
#include "platform/Corvell/corvell.h"
#include "main/storage/album_animation_thread.h"

struct ABM_WND;

// Stores the picture handle (a block, none, or the marker 1) as the frame's picture.
void SetFrameThumb(ABM_WND *abm_w, int nFrame, void *hImage);
// Releases the frame's picture block and clears its handle.
void FreeFrameThumb(ABM_WND *abm_w, int nFrame);
// A new thumbnail block made from the picture file, none when it cannot be made; *pbAnimated
// tells whether the picture is animated.
void *CreateFrameThumb(HWND owner, ABM_WND *abm_w, int nFrame, const wchar_t *path, int reserved, int *pbAnimated);
// Repairs the frame layout of the album (free places, closed-up pages).
void NormalizeFramePages(ABM_WND *abm_w);
