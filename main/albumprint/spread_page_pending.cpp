// Temporary body until spreads travel as blocks (PENDING.md): no spread can be copied or pasted.
#include "main/albumprint/spread_page.h"

int CopySpreadPage(ABM_WND *, void **ppBlock)
{
    if (ppBlock) *ppBlock = nullptr;
    return 0;
}

int PasteSpreadPage(ABM_WND *, const void *) { return 0; }
