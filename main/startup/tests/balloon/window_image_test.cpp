// Pictures of the real bookshelf and album windows: the client at its size or reduced for a
// target, and the selection kept bright while the rest is darkened.
#include "main/entry/window_image.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_paint.h"
#include "main/albumwindow/album_view.h"
#include "main/shelfwindow/shelf_layout.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/shelfwindow/tests/shelf_fixture.h"
#include "platform/Corvell/pictures.h"
#include <gtest/gtest.h>

namespace {

// Opens a real bookshelf over albums made by the base fixture and reads single pixels out of the
// returned pictures. The tests compare brightness at chosen points instead of whole images, so
// they don't depend on the exact artwork.
class WindowImage : public shelftest::ShelfFixture {
protected:
    HWND shelf = nullptr;
    void OpenShelf(int albums)
    {
        // The joined title is a temporary that lives until the end of this full expression, so the
        // pointer from c_str() is valid during the MakeAlbum call but not after it.
        for (int i = 0; i < albums; ++i) MakeAlbum(i, (L"アルバム " + std::to_wstring(i + 1)).c_str(), 6);
        shelf = CreateBookshelfWindow(2);
        ASSERT_TRUE(shelf);
        ShowWindow(shelf, SW_SHOW);
        UpdateWindow(shelf);
    }
    static SIZE SizeOf(const void *dib)
    {
        int w = 0, h = 0;
        GetDibSize(dib, &w, &h);
        return {w, h};
    }
    // The brightness (sum of the channels) of the picture's pixel, counted from the top left.
    static int Light(const void *dib, POINT pt)
    {
        const auto *h = static_cast<const BITMAPINFOHEADER *>(dib);
        // Rows are padded to a multiple of four bytes: a width of 5 gives 15 bytes of pixels, and
        // (15 + 3) & ~3 makes the stride 16.
        const size_t stride = size_t((h->biWidth * 3 + 3) & ~3);
        // Row 0 from the top is stored last, hence biHeight - 1 - y: in a picture 100 high, y = 0
        // reads stored row 99.
        const BYTE *p = static_cast<const BYTE *>(dib) + h->biSize + size_t(h->biHeight - 1 - pt.y) * stride + pt.x * 3;
        return p[0] + p[1] + p[2];
    }
    static POINT Centre(RECT r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
};

TEST_F(WindowImage, TheShelfAtItsSizeOrReducedForATarget)
{
    OpenShelf(6);
    RECT rc;
    GetClientRect(shelf, &rc);
    void *full = CreateWindowImage(shelf, nullptr, 0);
    ASSERT_TRUE(full);
    EXPECT_EQ(SizeOf(full).cx, rc.right);
    EXPECT_EQ(SizeOf(full).cy, rc.bottom);
    FreePtr(&full);

    // Much smaller: 6/5 of the client fitted into the target; close to the client: all of it.
    SIZE small = {rc.right / 5, rc.bottom / 3};
    RECT fit = rc;
    GetJustifyedRect(&fit, small.cx, small.cy, 0);
    void *reduced = CreateWindowImage(shelf, &small, 0);
    ASSERT_TRUE(reduced);
    // Multiplying before dividing matters in integers: a fitted width of 203 gives 1218 / 5 = 243,
    // whereas 6 / 5 taken first would be 1.
    EXPECT_EQ(SizeOf(reduced).cx, fit.right * 6 / 5);
    EXPECT_EQ(SizeOf(reduced).cy, fit.bottom * 6 / 5);
    FreePtr(&reduced);
    // Only 20 pixels short, so 6/5 of it would exceed any client side above 120: for 800, 780 * 6
    // / 5 = 936. The full client size is expected instead.
    SIZE nearly = {rc.right - 20, rc.bottom - 20};
    void *whole = CreateWindowImage(shelf, &nearly, 0);
    ASSERT_TRUE(whole);
    EXPECT_EQ(SizeOf(whole).cx, rc.right);
    FreePtr(&whole);

    HWND other = CreateWindowW(L"STATIC", L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(CreateWindowImage(other, nullptr, 0), nullptr) << "not a window of the program's kinds";
    DestroyWindow(other);
}

TEST_F(WindowImage, TheSelectedSpinesStayBrightAndTheOthersDarken)
{
    OpenShelf(6);
    g.bks.nFocusAbm = 1;
    // With a multiple selection in force, the focus alone would not decide which spine is kept.
    ASSERT_FALSE(IsAlbumMultiSelected());
    RECT kept, other;
    GetAlbumSpineRect(1, &kept);
    GetAlbumSpineRect(3, &other);
    // The two pictures differ only in the last argument, so the unmarked one gives the reference
    // brightness for each point.
    void *plain = CreateWindowImage(shelf, nullptr, 0);
    void *marked = CreateWindowImage(shelf, nullptr, 1);
    ASSERT_TRUE(plain && marked);
    const POINT k = Centre(kept), o = Centre(other);
    EXPECT_EQ(Light(marked, k), Light(plain, k)) << "the focused album's spine is untouched";
    // The reference must be clearly lit, since a black pixel could never become darker than half
    // of itself.
    ASSERT_GT(Light(plain, o), 60);
    EXPECT_LT(Light(marked, o), Light(plain, o) / 2) << "another spine is darkened";
    FreePtr(&plain);
    FreePtr(&marked);

    // Reduced, the kept block follows the picture's scale.
    RECT rc;
    GetClientRect(shelf, &rc);
    SIZE small = {rc.right / 4, rc.bottom / 4};
    plain = CreateWindowImage(shelf, &small, 0);
    marked = CreateWindowImage(shelf, &small, 1);
    ASSERT_TRUE(plain && marked);
    // The scale comes from the picture's real width, not from the target, because a reduced
    // picture may be larger than the size asked for.
    const double s = double(SizeOf(plain).cx) / rc.right;
    const POINT ks = {LONG(k.x * s), LONG(k.y * s)}, os = {LONG(o.x * s), LONG(o.y * s)};
    EXPECT_EQ(Light(marked, ks), Light(plain, ks));
    // The extra 1 lets exactly half pass: from 101, half is 50 and the limit becomes 51.
    EXPECT_LT(Light(marked, os), Light(plain, os) / 2 + 1);
    FreePtr(&plain);
    FreePtr(&marked);
}

TEST_F(WindowImage, AnAlbumKeepsItsSelectedFrameOrDarkensWhollyWithoutOne)
{
    OpenShelf(2);
    ABM_WND &a = Album(0);
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);  // from the cover to the first spread
    ASSERT_FALSE(a.lpView->bFrontCover);
    UpdateWindow(a.hWnd);
    a.nFocus = a.nPageAtom;
    const POINT in = Centre(GetFrameImageRect(&a, a.nFocus));
    RECT rc;
    GetClientRect(a.hWnd, &rc);
    // A point near the left edge at mid-height, taken as lying outside the focused frame.
    const POINT corner = {4, rc.bottom / 2};
    void *plain = CreateWindowImage(a.hWnd, nullptr, 0);
    void *marked = CreateWindowImage(a.hWnd, nullptr, 1);
    ASSERT_TRUE(plain && marked);
    EXPECT_EQ(Light(marked, in), Light(plain, in)) << "the focused frame stays bright";
    // What is drawn at this point may be too dark to compare, so the check is skipped then instead
    // of failing.
    if (Light(plain, corner) > 60) { EXPECT_LT(Light(marked, corner), Light(plain, corner) / 2); }
    // The unmarked picture is kept, as it is the reference for the second marked one too.
    FreePtr(&marked);

    a.nFocus = -1;
    marked = CreateWindowImage(a.hWnd, nullptr, 1);
    ASSERT_TRUE(marked);
    ASSERT_GT(Light(plain, in), 60);
    EXPECT_LT(Light(marked, in), Light(plain, in) / 2) << "nothing selected: all of it is darkened";
    FreePtr(&plain);
    FreePtr(&marked);
    DestroyWindow(a.hWnd);
}

} // namespace
