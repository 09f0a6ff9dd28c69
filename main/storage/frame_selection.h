// The frame multi-selection of an album.
#pragma once

struct ABM_WND;

void ClearAbmSelection(ABM_WND *abm_w);
