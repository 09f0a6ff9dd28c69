// The printed ledger's pictures decoded ahead: whatever order the cells are taken in (a
// skipped page, a second copy from the start, a cell taken twice), each is the picture the
// frame's own reader gives, and cells without a picture or file give none.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstring>
#include "ledger_fixture.h"
#include "main/albumcommands/frame_full_dib.h"
#include "main/albumprint/ledger_pictures.h"
#include "platform/Corvell/corvell.h"

using namespace ledgertest;

namespace {

bool SameDib(void *a, void *b)
{
    if (!a || !b) return a == b;
    return GetPtrLen(a) == GetPtrLen(b) && memcmp(a, b, GetPtrLen(a)) == 0;
}

} // namespace

TEST(LedgerPictures, EachCellGetsItsFramesPictureInAnyOrder)
{
    LedgerShelf shelf(8);
    ABM_WND *a = &shelf.abm[0];
    // Frame 3's file is gone; the cell after frame 1 has no picture.
    ASSERT_TRUE(DeleteFileW((shelf.Folder(0) + L"\\IMG_3.BMP").c_str()));
    const std::vector<int> cells = {0, 1, -1, 2, 3, 4, 5, 6, 7};
    const SIZE want{60, 40};
    std::vector<void *> expected;
    for (int k : cells) expected.push_back(k < 0 ? nullptr : GetFrameFullDib(nullptr, a, k, nullptr, &want, nullptr, 0));
    ASSERT_NE(expected[0], nullptr);
    EXPECT_EQ(expected[4], nullptr);
    {
        LedgerPicturesAhead ahead(a, cells, want);
        // The first page, a skipped one, the last, then a second copy from the start, and one
        // cell again; past the end there is nothing.
        for (size_t i : {0u, 1u, 2u, 6u, 7u, 8u, 0u, 1u, 3u, 4u, 4u, 5u}) {
            void *got = ahead.Take(i);
            EXPECT_TRUE(SameDib(got, expected[i])) << "cell " << i;
            FreePtr(&got);
        }
        EXPECT_EQ(ahead.Take(cells.size()), nullptr);
        // Left with pictures read ahead and not taken: the destructor frees them.
    }
    for (void *&d : expected) FreePtr(&d);
}
