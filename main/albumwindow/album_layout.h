// The page configuration an album's frames are laid out by: layout slots per spread.
#pragma once
#include "platform/Corvell/corvell.h"

struct ABM_WND;
struct ABM_FRAME;

struct ABM_PAGE_SLOT {
    SRECT rcFrame;
    SRECT rcMemo;
};

// The slots of one spread for the album (at least one); *pn gets their number.
const ABM_PAGE_SLOT *GetAbmPageSlots(const ABM_WND *abm_w, int *pn);
// Gives frame f the geometry of slot `slot` on spread `page`.
void TakePageSlot(ABM_FRAME *f, const ABM_PAGE_SLOT &slot, int page);
