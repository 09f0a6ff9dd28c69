/*
 * Loads small pictures from the test program's own resources and checks that the bitmap and the
 * PNG one give the same size and corner colours. PixelAt reads the returned DIB directly and
 * allows for either row order, so the checks hold whichever one the loader picks. Resource names
 * that cannot be turned into a picture must give null.
 */
#include "platform/Corvell/corvell.h"
#include <gtest/gtest.h>

namespace {

HINSTANCE Self() { return GetModuleHandleW(nullptr); }

// The colour of a pixel counted from the picture's top-left, from any 24- or 32-bit DIB.
COLORREF PixelAt(const void *dib, int x, int y)
{
    auto *h = static_cast<const BITMAPINFOHEADER *>(dib);
    int height = h->biHeight < 0 ? -h->biHeight : h->biHeight;
    // A positive height stores the bottom row first: with two rows, y = 0 is read from row 1.
    int row = h->biHeight < 0 ? y : height - 1 - y;
    // Rows are padded to whole 32-bit units: three 24-bit pixels are 72 bits, so (72 + 31) / 32 *
    // 4 gives 12 bytes.
    size_t stride = (size_t(h->biWidth) * h->biBitCount + 31) / 32 * 4;
    const uint8_t *px = static_cast<const uint8_t *>(dib) + h->biSize + row * stride + x * (h->biBitCount / 8);
    return RGB(px[2], px[1], px[0]);
}

} // namespace

TEST(RawDataPictures, BitmapAndPngResourcesBecomeTheSamePicture)
{
    for (const wchar_t *name : {L"TINYBMP", L"TINYPNG"}) {
        void *dib = GetDibFromRawDataRes(Self(), name);
        ASSERT_NE(dib, nullptr) << name;
        int w = 0, h = 0;
        ASSERT_TRUE(GetDibSize(dib, &w, &h));
        EXPECT_EQ(w, 3);
        EXPECT_EQ(h, 2);
        EXPECT_EQ(PixelAt(dib, 0, 0), RGB(255, 255, 255)) << name;
        EXPECT_EQ(PixelAt(dib, 2, 0), RGB(128, 128, 128)) << name;
        EXPECT_EQ(PixelAt(dib, 0, 1), RGB(255, 0, 0)) << name;
        EXPECT_EQ(PixelAt(dib, 2, 1), RGB(0, 0, 255)) << name;
        FreePtr(&dib);
    }
    HBITMAP bmp = GetBitmapFromRawDataRes(Self(), L"TINYBMP");
    ASSERT_NE(bmp, nullptr);
    BITMAP bm;
    GetObjectW(bmp, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 3);
    EXPECT_EQ(bm.bmHeight, 2);
    DeleteObject(bmp);
}

TEST(RawDataPictures, MissingOrBrokenResourcesGiveNothing)
{
    EXPECT_EQ(GetDibFromRawDataRes(Self(), L"NOSUCHPICTURE"), nullptr);
    EXPECT_EQ(GetDibFromRawDataRes(Self(), L"BROKENBMP"), nullptr);
    EXPECT_EQ(GetBitmapFromRawDataRes(Self(), L"NOSUCHPICTURE"), nullptr);
    // Starting from 7 shows that the failing call itself writes the zeros.
    int w = 7, h = 7;
    EXPECT_FALSE(GetDibSize(nullptr, &w, &h));
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
}
