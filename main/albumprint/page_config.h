// What the album commands use of an album's page configuration ("PageCfg").
#pragma once
#include <windows.h>
#include "shared/album_profile/abm_frame.h"

struct ABM_WND;

// The layout of one slot of a spread: the frame record members it gives a frame.
struct FRAME_LAYOUT_BLOCK {
    uint16_t nPage;
    SRECT rcFrame, rcMemo;
    LOGFONTW lfMemo;
    COLORREF crMemo;
};

// Frames per spread of the album's page configuration (4 when it has none). With the out
// arguments, one layout block and one set of default frame flags (FRAME_FLAG_AREA_SIZE bytes)
// per slot, in new blocks the caller frees (FreePtr); none when there are none.
int LoadPageConfig(const ABM_WND *abm_w, FRAME_LAYOUT_BLOCK **ppBlocks, uint8_t **ppDefFlags);
