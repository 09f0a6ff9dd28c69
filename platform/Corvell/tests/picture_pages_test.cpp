// Pages of a multi-page TIFF, icons of pictures, and a photo's shooting data and photo
// information carried to the JPEG that replaces it.
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/tests/test_folder.h"
#include "platform/Corvell/pictures.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::wstring Fixture(const wchar_t *name) { return PictureFixture(name); }

COLORREF Centre(const void *dib)
{
    int w = 0, h = 0;
    GetDibSize(dib, &w, &h);
    auto *bih = static_cast<const BITMAPINFOHEADER *>(dib);
    const size_t stride = (size_t(w) * 3 + 3) / 4 * 4;
    const uint8_t *p = reinterpret_cast<const uint8_t *>(bih + 1) + size_t(h - 1 - h / 2) * stride + size_t(w / 2) * 3;
    return RGB(p[2], p[1], p[0]);
}

TEST(PicturePages, EachPageOfATiffReadsOnItsOwn)
{
    const std::wstring tif = Fixture(L"pages.tif");
    EXPECT_EQ(GetTotalPageNum(tif.c_str()), 3);
    struct Case {
        int page, w, h;
        COLORREF colour;
    } cases[] = {{0, 20, 10, RGB(255, 0, 0)}, {1, 30, 15, RGB(0, 255, 0)}, {2, 40, 20, RGB(0, 0, 255)}};
    for (const Case &c : cases) {
        void *dib = DibFromMultipageImageFile(tif.c_str(), c.page);
        ASSERT_TRUE(dib) << c.page;
        int w = 0, h = 0;
        GetDibSize(dib, &w, &h);
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
        EXPECT_EQ(Centre(dib), c.colour) << c.page;
        FreePtr(&dib);
    }
    EXPECT_EQ(DibFromMultipageImageFile(tif.c_str(), 3), nullptr) << "no fourth page";
    EXPECT_EQ(DibFromMultipageImageFile(tif.c_str(), -1), nullptr);
    // Other pictures have one page; what cannot be read has none.
    EXPECT_EQ(GetTotalPageNum(Fixture(L"photo.jpg").c_str()), 1);
    void *first = DibFromMultipageImageFile(Fixture(L"photo.jpg").c_str(), 0);
    EXPECT_TRUE(first);
    FreePtr(&first);
    EXPECT_EQ(DibFromMultipageImageFile(Fixture(L"photo.jpg").c_str(), 1), nullptr);
    EXPECT_EQ(GetTotalPageNum(Fixture(L"missing.tif").c_str()), 0);
}

TEST(PicturePages, AnIconHoldsThePictureFittedIntoItsSquare)
{
    void *wide = CreateDib(64, 16, 24, RGB(200, 10, 10));
    HICON icon = CreateIconFromDib(wide, nullptr);
    ASSERT_TRUE(icon);
    ICONINFO ii{};
    ASSERT_TRUE(GetIconInfo(icon, &ii));
    BITMAP bm{};
    GetObjectW(ii.hbmColor, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 32);
    EXPECT_EQ(bm.bmHeight, 32);
    // Drawn on white: the picture's band across the middle, the rest of the square untouched.
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, 32, 32);
    HGDIOBJ old = SelectObject(mem, bmp);
    PatBlt(mem, 0, 0, 32, 32, WHITENESS);
    DrawIconEx(mem, 0, 0, icon, 32, 32, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(GetPixel(mem, 16, 16), RGB(200, 10, 10));
    EXPECT_EQ(GetPixel(mem, 16, 2), RGB(255, 255, 255));
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    DeleteObject(ii.hbmColor);
    DeleteObject(ii.hbmMask);
    DestroyIcon(icon);
    EXPECT_EQ(CreateIconFromDib(nullptr, nullptr), nullptr);
    FreePtr(&wide);
}

TEST(JpegMetadata, TheReplacingJpegTakesTheShootingDataAndKeepsItsPixels)
{
    TestFolder dir;
    const std::wstring photo = Fixture(L"photo.jpg"), made = dir.path + L"\\made.jpg";
    ASSERT_EQ(GetJpegMetadataKinds(photo.c_str()) & CORVELL_META_EXIF, CORVELL_META_EXIF);
    void *green = CreateDib(64, 48, 24, RGB(0, 200, 0));
    ASSERT_TRUE(SaveImage(made.c_str(), green, CORVELL_IMG_JPEG, 90, -1, 1));
    EXPECT_EQ(GetJpegMetadataKinds(made.c_str()), 0) << "an encoder writes pixels only";
    ASSERT_TRUE(CopyJpegMetadata(photo.c_str(), made.c_str()));
    EXPECT_EQ(GetJpegMetadataKinds(made.c_str()) & CORVELL_META_EXIF, CORVELL_META_EXIF);
    wchar_t time[15] = {};
    ASSERT_TRUE(ImageTimeStr(made.c_str(), time));
    EXPECT_EQ(std::wstring(time, 14), L"20210615093045");
    EXPECT_EQ(IsImage(made.c_str()), CORVELL_KIND_EXIF_JPEG);
    void *back = DibFromFile(made.c_str(), nullptr, nullptr);
    ASSERT_TRUE(back);
    int w = 0, h = 0;
    GetDibSize(back, &w, &h);
    EXPECT_EQ(w, 64) << "the pixels are the new file's";
    EXPECT_NEAR(GetGValue(Centre(back)), 200, 8);
    FreePtr(&back);

    // No JPEG on either side: refused, nothing changed.
    const std::wstring bmp = dir.path + L"\\plain.bmp";
    ASSERT_TRUE(SaveDib(bmp.c_str(), green));
    const ULONGLONG size = GetFileLen(bmp.c_str());
    EXPECT_FALSE(CopyJpegMetadata(photo.c_str(), bmp.c_str()));
    EXPECT_EQ(GetFileLen(bmp.c_str()), size);
    EXPECT_FALSE(CopyJpegMetadata(bmp.c_str(), made.c_str()));
    FreePtr(&green);
}

} // namespace
