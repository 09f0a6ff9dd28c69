// The album skin: its parts cut from the album pack's strips, a user's override picture, and a
// failed load that leaves nothing half loaded.
#include <gtest/gtest.h>
#include "main/design/album_skin.h"
#include "main/design/design_packs.h"
#include "design_fixture.h"
#include "platform/scoped_handles.h"

using namespace designtest;

namespace {

// CLR_INVALID stands both for a bitmap that could not be selected and for a point outside it. A
// bitmap can be in only one device context at a time, so the one passed here must not be selected
// elsewhere.
COLORREF BitmapPixel(HBITMAP hbm, int x, int y)
{
    ScopedGetDC screen(nullptr);
    BitmapDC dc(screen, hbm);
    return dc.ok() ? GetPixel(dc, x, y) : CLR_INVALID;
}

// Frees the skin whatever a test left behind, so that the next test loads its own.
struct SkinScope {
    SkinScope() { FreeAlbumDesign(); }
    ~SkinScope() { FreeAlbumDesign(); }
};

} // namespace

TEST(AlbumSkin, ThePartsAreCutFromTheStripsOfTheAlbumPack)
{
    ProgramFolder prog(L"skin");
    ASSERT_TRUE(prog.CopyFromBuild(L"RESABM.GPT", L"RESABM.GPT"));
    // Declared after the program folder and so destroyed before it: the skin is given up while its
    // pack still exists.
    SkinScope scope;
    ASSERT_EQ(LoadAlbumDesign(), 1);
    const ABM_SKIN &s = GetAlbumSkin();
    EXPECT_TRUE(s.bLoaded);
    EXPECT_EQ(s.szSurface.cx, 48);
    EXPECT_EQ(s.szSurface.cy, 48) << "eight bands stacked: one band's height";
    EXPECT_EQ(s.szMountColumn.cx, 24) << "eight bands side by side: one band's width";
    EXPECT_EQ(s.szPageCurl.cx, 28) << "half a curl band";
    EXPECT_EQ(s.szButtonCell.cx, 24);
    EXPECT_EQ(s.szButtonCell.cy, 28);
    EXPECT_EQ(s.szWndButtonCell.cx, 24) << "square cells as high as the picture";
    EXPECT_EQ(s.szDesk.cx, 640);
    EXPECT_EQ(s.rcFocus.right - s.rcFocus.left, 16) << "two marks side by side";
    // An assertion that stops the test, because the next line reads through the pointer.
    ASSERT_TRUE(s.lpBookmarkColors);
    EXPECT_EQ(s.lpBookmarkColors[13], RGB(255, 255, 160));

    // Mount design 5 is the sixth band of each strip.
    HMODULE pack = LoadDesignPackFile(prog.Path(L"RESABM.GPT").c_str());
    ASSERT_TRUE(pack);
    HBITMAP strip = GetBitmapFromRawDataRes(reinterpret_cast<HINSTANCE>(pack), L"ABMSFC");
    HBITMAP columns = GetBitmapFromRawDataRes(reinterpret_cast<HINSTANCE>(pack), L"ABMSFCM");
    // Bands are 48 rows high, so band 5 starts at strip row 240; the first, an inner and the last
    // row are compared with strip rows 240, 257 and 287.
    for (int y : {0, 17, 47}) EXPECT_EQ(BitmapPixel(s.hbmSurface[5], 3, y), BitmapPixel(strip, 3, 5 * 48 + y)) << y;
    // These bands lie side by side, so the offset goes into x instead: 5 * 24 = column 120, with
    // the row unchanged.
    EXPECT_EQ(BitmapPixel(s.hbmMountColumn[5], 0, 9), BitmapPixel(columns, 5 * 24, 9));
    // The comparisons with the strip would also hold if all bands looked alike, so two designs are
    // compared with each other.
    EXPECT_NE(BitmapPixel(s.hbmSurface[5], 3, 17), BitmapPixel(s.hbmSurface[2], 3, 17)) << "each design its own paper";
    // The two strips belong to this test; the skin's own bitmaps are left to FreeAlbumDesign.
    DeleteObject(strip);
    DeleteObject(columns);
    FreeDesignPack(pack);
    // The attachment sheet on the paper: its green is gone, the paper shows there.
    EXPECT_EQ(BitmapPixel(s.hbmButtonFace[5], 0, 0), BitmapPixel(s.hbmSurface[5], 0, 0));

    void *preview = ComposeMountDesignImage(5);
    EXPECT_TRUE(preview);
    FreePtr(&preview);
    // The scope's destructor calls this once more, so freeing has to work when nothing is loaded.
    FreeAlbumDesign();
    EXPECT_FALSE(GetAlbumSkin().bLoaded);
    EXPECT_EQ(ComposeMountDesignImage(5), nullptr) << "nothing without a skin";
}

TEST(AlbumSkin, AnOverridePictureInResReplacesThePacksPart)
{
    ProgramFolder prog(L"skinres");
    ASSERT_TRUE(prog.CopyFromBuild(L"RESABM.GPT", L"RESABM.GPT"));
    prog.Write(L"RES\\desk.bmp", "");
    ASSERT_TRUE(WriteColourPicture(prog.Path(L"RES\\desk.bmp"), 640, 480, RGB(10, 120, 30)));
    SkinScope scope;
    ASSERT_EQ(LoadAlbumDesign(), 1);
    EXPECT_EQ(BitmapPixel(GetAlbumSkin().hbmDesk, 100, 100), RGB(10, 120, 30));
    EXPECT_NE(BitmapPixel(GetAlbumSkin().hbmDeskHL, 100, 10), RGB(10, 120, 30)) << "the other parts stay the pack's";
}

TEST(AlbumSkin, APackLackingAPartLoadsNothingAndTheNextLoadStartsAfresh)
{
    ProgramFolder prog(L"skinbad");
    ASSERT_TRUE(prog.CopyFromBuild(L"RESABM.GPT", L"RESABM.GPT"));
    ASSERT_TRUE(CopyFileW((testing_util::TestExeFolder() + L"design_packs\\album_nocurl_pack.gpt").c_str(),
                          prog.Path(L"resabm_nocurl.gpt").c_str(), FALSE));
    // Both packs lie in the program folder, so this key alone decides which one the next load
    // opens.
    prog.SetKey(L"abmres", L"resabm_nocurl.gpt");
    SkinScope scope;
    EXPECT_EQ(LoadAlbumDesign(), 0) << "no page-curl template";
    EXPECT_FALSE(GetAlbumSkin().bLoaded);
    EXPECT_EQ(GetAlbumSkin().hbmDesk, nullptr) << "nothing of it is left loaded";
    prog.SetKey(L"abmres", L"RESABM.GPT");
    EXPECT_EQ(LoadAlbumDesign(), 1) << "a later load needs no free first";
    // The curls are the part the first pack lacked, so finding the last of them shows that the
    // second load read the other pack.
    EXPECT_TRUE(GetAlbumSkin().hbmPageCurl[7]);
}
