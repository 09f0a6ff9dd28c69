// Temporary body until the page configuration is read (PENDING.md): 4 frames per spread and
// no slot layouts.
#include "main/albumprint/page_config.h"

int LoadPageConfig(const ABM_WND *, FRAME_LAYOUT_BLOCK **ppBlocks, uint8_t **ppDefFlags)
{
    if (ppBlocks) *ppBlocks = nullptr;
    if (ppDefFlags) *ppDefFlags = nullptr;
    return 4;
}
