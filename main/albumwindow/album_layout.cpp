// The page configuration used when an album has no layout file of its own: three frames on
// each page, each with its memo beside it.
#include "main/albumwindow/album_layout.h"
#include "main/storage/abm_wnd.h"

namespace {

constexpr ABM_PAGE_SLOT kDefaultSlots[] = {
    {{30, 40, 250, 310}, {270, 40, 480, 310}},    {{30, 360, 250, 630}, {270, 360, 480, 630}},
    {{30, 680, 250, 950}, {270, 680, 480, 950}},  {{520, 40, 740, 310}, {760, 40, 970, 310}},
    {{520, 360, 740, 630}, {760, 360, 970, 630}}, {{520, 680, 740, 950}, {760, 680, 970, 950}},
};

} // namespace

const ABM_PAGE_SLOT *GetAbmPageSlots(const ABM_WND *, int *pn)
{
    *pn = int(sizeof(kDefaultSlots) / sizeof(kDefaultSlots[0]));
    return kDefaultSlots;
}

void TakePageSlot(ABM_FRAME *f, const ABM_PAGE_SLOT &slot, int page)
{
    f->rcFrame = slot.rcFrame;
    f->rcMemo = slot.rcMemo;
    f->nPage = uint16_t(page);
}
