// Temporary body until the page configuration is read (PENDING.md): every album has the page
// configuration the album window uses when an album has no layout file, its slots with their
// frame and memo rectangles, and no default frame flags.
#include "main/albumprint/page_config.h"
#include "main/albumwindow/album_layout.h"
#include "main/storage/abm_wnd.h"
#include "platform/Corvell/corvell.h"

int LoadPageConfig(const ABM_WND *abm_w, FRAME_LAYOUT_BLOCK **ppBlocks, uint8_t **ppDefFlags)
{
    if (ppDefFlags) *ppDefFlags = nullptr;
    int n = 0;
    const ABM_PAGE_SLOT *slots = GetAbmPageSlots(abm_w, &n);
    if (ppBlocks) {
        auto *blocks = static_cast<FRAME_LAYOUT_BLOCK *>(AllocPtr(sizeof(FRAME_LAYOUT_BLOCK) * size_t(n)));
        for (int k = 0; blocks && k < n; ++k) {
            blocks[k] = FRAME_LAYOUT_BLOCK{};
            blocks[k].rcFrame = slots[k].rcFrame;
            blocks[k].rcMemo = slots[k].rcMemo;
            if (abm_w) blocks[k].lfMemo = abm_w->AbmTxtF;
        }
        *ppBlocks = blocks;
    }
    return n;
}
