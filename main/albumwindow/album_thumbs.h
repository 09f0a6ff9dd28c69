// What the album storage uses of the album window's frame layout and animation (the frames'
// picture blocks are storage's own).
#pragma once
#include <windows.h>
#include "platform/Corvell/corvell.h"
#include "main/storage/album_animation_thread.h"
#include "main/storage/frame_picture_blocks.h"

struct ABM_WND;

// Repairs the frame layout of the album (free places, closed-up pages).
void NormalizeFramePages(ABM_WND *abm_w);
