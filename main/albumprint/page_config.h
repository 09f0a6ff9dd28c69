// An album's page configuration ("PageCfg" in its folder, else the built-in four-frame one):
// frames per spread and where each frame and its memo sit.
#pragma once
#include <windows.h>
#include "main/albumprint/page_config_file.h"

struct ABM_WND;
struct ABM_FRAME;

constexpr int kDefaultPageConfigFrames = 4;
// The built-in configuration (the font is the default face at height 12).
void GetDefaultPageConfig(FRAME_GEOM (&out)[kDefaultPageConfigFrames]);

// Of a frame flag area, only the flags that belong to the frame's place (IsLayoutFrameFlag) are
// kept; every other bit (the marks of attachments, pictures and checks) is cleared. What a page
// configuration carries and hands out of its frames.
void KeepLayoutFrameFlags(uint8_t *flagArea);
// Gives a frame the layout flags of a configuration's flag area, set or clear as stored; the
// frame's other flags stay as they are.
void PutLayoutFrameFlags(ABM_FRAME *frame, const uint8_t *flagArea);

// Frames per spread of the album's page configuration (4 without a file), or 0 when the file
// cannot be read (a foreign or damaged one is kept aside as "PageCfg.bad"). With the out
// arguments, one geometry (carrying the album's frame-font height) and one default flag area
// (FRAME_FLAG_AREA_SIZE bytes, the layout flags only: KeepLayoutFrameFlags) per frame, in new
// blocks the caller frees (FreePtr); the built-in configuration's areas are all clear.
int LoadPageConfig(const ABM_WND *abm_w, FRAME_GEOM **ppGeoms, uint8_t **ppDefFlags);
// The album's configuration file (none: the built-in one) read whole and every value in its
// range; 0 for a damaged one, which is then kept aside as "PageCfg.bad". A thumbnail or
// background picture that does not decode is no damage to the layout: it only goes undrawn.
int CheckAlbumPageConfig(const ABM_WND *abm_w);
// The frame and memo rectangles of the album's configuration for the album window's slots.
int ReadPageConfigFrames(const ABM_WND *abm_w, SRECT **ppFrames, SRECT **ppMemos, int *pnCount);
