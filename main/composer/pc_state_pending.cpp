// Temporary bodies until the print composer is built (PENDING.md): no composer opens, so there
// is no state and its page view holds no object; a state a test stands in is recognised.
#include "main/composer/pc_state.h"

namespace {
PC_STATE *g_pc;
}

PC_STATE *GetPcState() { return g_pc; }
void SetPcStateForTests(PC_STATE *state) { g_pc = state; }

BOOL IsPcWindow(HWND hwnd)
{
    if (!g_pc || !hwnd) return FALSE;
    if (hwnd == g_pc->hwndFrame || hwnd == g_pc->hwndView) return TRUE;
    for (HWND b : g_pc->hwndButton)
        if (b && b == hwnd) return TRUE;
    return FALSE;
}

int PcHitTestHandle(POINT, const RECT *, int) { return 0; }
int PcTextFromPoint(POINT, RECT *) { return -1; }
int PcImageFromPoint(POINT, RECT *) { return -1; }
BOOL PcCatalogAreaFromPoint(POINT, RECT *) { return FALSE; }
BOOL PcAlbumAreaFromPoint(POINT, RECT *) { return FALSE; }
