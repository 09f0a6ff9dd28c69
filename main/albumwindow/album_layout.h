// The page configuration an album's frames are laid out by: layout slots per spread.
#pragma once
#include <vector>
#include "platform/Corvell/corvell.h"

struct ABM_WND;
struct ABM_FRAME;

struct ABM_PAGE_SLOT {
    SRECT rcFrame;
    SRECT rcMemo;
};

// The slots of one spread of the album, from its page configuration (never none: a missing or
// unreadable configuration gives the built-in one).
std::vector<ABM_PAGE_SLOT> GetAbmPageSlots(const ABM_WND *abm_w);
// Gives frame f the geometry of slot `slot` on spread `page`.
void TakePageSlot(ABM_FRAME *f, const ABM_PAGE_SLOT &slot, int page);
