// Temporary body until the frame multi-selection is built (PENDING.md).
#include "main/storage/frame_selection.h"
#include "main/storage/abm_wnd.h"

void ClearAbmSelection(ABM_WND *abm_w) { abm_w->nSelFrame = 0; }
