// Picture operations checked by their pixels: turns and mirrors of a 3 x 2 picture, cuts,
// bit counts, blends and transparent blits on memory contexts, shadows, bitmaps, windows,
// transparent colours of written GIF and PNG files, and file kinds.
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/image_checks.h"
#include "platform/Corvell/tests/test_folder.h"
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>

namespace {

std::wstring Fixture(const wchar_t *name) { return PictureFixture(name); }

// A negative height marks a picture stored from the top row down; the number of rows is its
// absolute value.
int Rows(const void *dib)
{
    auto *h = static_cast<const BITMAPINFOHEADER *>(dib);
    return h->biHeight < 0 ? -h->biHeight : h->biHeight;
}

// Gives the colour at x, y counted from the top-left corner, whichever way the rows are stored. It
// reads 8-bit pictures through their colour table and 24-bit and 32-bit ones directly, and checks
// no bounds.
COLORREF At(const void *dib, int x, int y)
{
    auto *h = static_cast<const BITMAPINFOHEADER *>(dib);
    int row = h->biHeight < 0 ? y : Rows(dib) - 1 - y;
    // Rows are padded to whole groups of four bytes: three 24-bit pixels are 72 bits, (72 + 31) /
    // 32 * 4 = 12 bytes.
    size_t stride = (size_t(h->biWidth) * h->biBitCount + 31) / 32 * 4;
    // A count of 0 in the header means the full table, 256 entries for 8 bits. The pixels start
    // after the table.
    size_t colours = h->biBitCount <= 8 ? (h->biClrUsed ? h->biClrUsed : 256u) : 0;
    const uint8_t *bits = static_cast<const uint8_t *>(dib) + h->biSize + colours * 4;
    if (h->biBitCount == 8) {
        const RGBQUAD &q = reinterpret_cast<const RGBQUAD *>(static_cast<const uint8_t *>(dib) + h->biSize)[bits[row * stride + x]];
        return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
    }
    const uint8_t *p = bits + row * stride + x * (h->biBitCount / 8);
    return RGB(p[2], p[1], p[0]);
}

// Writes with y counted from the top, but only into pictures stored bottom row first, with 24 or
// 32 bits and no colour table, as the pictures made here by CreateDib are.
void Set(void *dib, int x, int y, COLORREF c)
{
    auto *h = static_cast<const BITMAPINFOHEADER *>(dib);
    size_t stride = (size_t(h->biWidth) * h->biBitCount + 31) / 32 * 4;
    uint8_t *p = static_cast<uint8_t *>(dib) + h->biSize + (Rows(dib) - 1 - y) * stride + x * (h->biBitCount / 8);
    p[0] = GetBValue(c);
    p[1] = GetGValue(c);
    p[2] = GetRValue(c);
}

// Compares channel by channel, so a large error in one channel is not hidden by the other two.
bool Near(COLORREF a, COLORREF b, int tolerance)
{
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(GetRValue(a), GetRValue(b)) <= tolerance && d(GetGValue(a), GetGValue(b)) <= tolerance &&
           d(GetBValue(a), GetBValue(b)) <= tolerance;
}

// A, B, C on the top row and D, E, F below.
constexpr COLORREF A = RGB(255, 0, 0), B = RGB(0, 255, 0), C = RGB(0, 0, 255), D = RGB(255, 255, 0),
                   E = RGB(0, 255, 255), F = RGB(255, 0, 255);
// Six different colours, so a pixel that lands in the wrong place shows up. The caller frees the
// picture.
void *ThreeByTwo()
{
    void *d = CreateDib(3, 2, 24, 0);
    const COLORREF c[2][3] = {{A, B, C}, {D, E, F}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) Set(d, x, y, c[y][x]);
    return d;
}

// Turns a picture into rows of colours from the top down, so that two pictures compare equal by
// what they show, regardless of bit count, row order and padding.
std::vector<std::vector<COLORREF>> Grid(const void *dib)
{
    int w = 0, h = 0;
    GetDibSize(dib, &w, &h);
    std::vector<std::vector<COLORREF>> g(static_cast<size_t>(h), std::vector<COLORREF>(static_cast<size_t>(w)));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) g[size_t(y)][size_t(x)] = At(dib, x, y);
    return g;
}

// A memory context on a 32-bit top-down DIB section whose pixels a test reads directly.
struct Canvas {
    // Members are initialised in this order, so the context exists before the constructor's body
    // makes the bitmap for it.
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bmp = nullptr;
    HGDIOBJ old = nullptr;
    uint32_t *px = nullptr;
    int w, h;
    Canvas(int w_, int h_, COLORREF fill) : w(w_), h(h_)
    {
        BITMAPINFO bi = {};
        // The negative height stores the top row first, and 32-bit rows need no padding, so pixel
        // x, y is simply px[y * w + x].
        bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB};
        void *bits = nullptr;
        bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        px = static_cast<uint32_t *>(bits);
        // The context's first bitmap is remembered, because it has to be selected again before
        // ours can be deleted.
        old = SelectObject(dc, bmp);
        DrawRect(dc, 0, 0, w, h, fill);
    }
    ~Canvas()
    {
        // The order matters: a bitmap cannot be deleted while it is selected into a context.
        SelectObject(dc, old);
        DeleteObject(bmp);
        DeleteDC(dc);
    }
    COLORREF at(int x, int y)
    {
        // GDI may hold drawing calls back in a batch; without the flush the memory could still
        // show the old pixels.
        GdiFlush();
        // A pixel is stored as 0x00RRGGBB while a COLORREF has red in the low byte, so the
        // channels are taken apart and put together again.
        uint32_t v = px[y * w + x];
        return RGB(v >> 16 & 0xFF, v >> 8 & 0xFF, v & 0xFF);
    }
};

} // namespace

TEST(PictureOps, QuarterTurnsAndMirrorsMoveEveryPixel)
{
    void *src = ThreeByTwo();
    using G = std::vector<std::vector<COLORREF>>;
    // Angles are in hundredths of a degree and positive ones turn clockwise: after 9000 the left
    // column D, A, read from the bottom up, is the new top row. All results are made here, before
    // the loop, and each is freed in the loop.
    const struct { const char *name; void *dib; G want; } cases[] = {
        {"90", RotateDib(src, 9000, 0), {{D, A}, {E, B}, {F, C}}},
        {"180", RotateDib(src, 18000, 0), {{F, E, D}, {C, B, A}}},
        {"270", RotateDib(src, 27000, 0), {{C, F}, {B, E}, {A, D}}},
        {"-90", RotateDib(src, -9000, 0), {{C, F}, {B, E}, {A, D}}},
        {"360", RotateDib(src, 36000, 0), {{A, B, C}, {D, E, F}}},
        {"3d kind 9", Get3dTransformedDib(src, std::vector<int32_t>{CORVELL_3D_ROTATE, 9000, 0, 0, 0, 0, 0, 0, 0, 0, 0}.data()),
         {{D, A}, {E, B}, {F, C}}},
        {"quarter clockwise", Rotate90CW(src), {{D, A}, {E, B}, {F, C}}},
        {"quarter anticlockwise", Rotate90CCW(src), {{C, F}, {B, E}, {A, D}}},
        {"mirror left-right", MirrorHorz(src), {{C, B, A}, {F, E, D}}},
        {"mirror top-bottom", MirrorVert(src), {{D, E, F}, {A, B, C}}},
    };
    for (const auto &c : cases) {
        ASSERT_NE(c.dib, nullptr) << c.name;
        EXPECT_EQ(Grid(c.dib), c.want) << c.name;
        void *d = c.dib;
        FreePtr(&d);
    }
    // An unknown kind gives null, not a copy of the picture.
    const int32_t unknown[CORVELL_3D_PARAMS] = {23};
    EXPECT_EQ(Get3dTransformedDib(src, unknown), nullptr);
    EXPECT_EQ(RotateDib(nullptr, 9000, 0), nullptr);
    EXPECT_EQ(Rotate90CW(nullptr), nullptr);
    EXPECT_EQ(Rotate90CCW(nullptr), nullptr);
    // Starts as an empty rectangle away from the origin, so the success below must set all four
    // sides and the failure must empty it again.
    RECT rc = {1, 1, 1, 1};
    EXPECT_TRUE(GetDibRect(src, &rc));
    // The temporary vector lives until the end of the whole expression, long enough for EqualRect
    // to read its data.
    EXPECT_TRUE(EqualRect(&rc, std::vector<RECT>{{0, 0, 3, 2}}.data()));
    EXPECT_FALSE(GetDibRect(nullptr, &rc));
    EXPECT_TRUE(IsRectEmpty(&rc));
    FreePtr(&src);
}

TEST(PictureOps, AFreeTurnEnlargesTheCanvasWithTheBackgroundInTheCorners)
{
    void *red = CreateDib(40, 20, 24, RGB(255, 0, 0));
    void *t = RotateDib(red, 4500, RGB(0, 0, 255));
    ASSERT_NE(t, nullptr);
    int w = 0, h = 0;
    GetDibSize(t, &w, &h);
    // 60 / 1.4142 = 42.4, rounded up to 43, for both sides.
    const int side = int(std::ceil(60 / std::sqrt(2.0)));  // (40 + 20) x cos 45
    EXPECT_EQ(w, side);
    EXPECT_EQ(h, side);
    EXPECT_EQ(At(t, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(At(t, w - 1, h - 1), RGB(0, 0, 255));
    EXPECT_EQ(At(t, w / 2, h / 2), RGB(255, 0, 0));
    // Clockwise: the picture's long side runs from the top-left to the bottom-right.
    EXPECT_EQ(At(t, w / 4 + 1, h / 4 + 1), RGB(255, 0, 0));
    // With a side of 43 this is pixel (33, 9), in the upper right, and the red one before it is
    // (11, 11), in the upper left. A turn the other way would swap the two colours.
    EXPECT_EQ(At(t, w * 3 / 4 + 1, h / 4 - 1), RGB(0, 0, 255));
    FreePtr(&t);
    FreePtr(&red);
}

TEST(PictureOps, DeformationsMosaicDiffusionAndEarthquake)
{
    // Columns of 0, 40, 80, ... in red; rows of 0, 30, 60, ... in green.
    void *src = CreateDib(6, 4, 24, 0);
    // The colour of a pixel tells where it came from: red / 40 is its column and green / 30 its
    // row.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) Set(src, x, y, RGB(x * 40, y * 30, 100));
    // Lays out a parameter block: the kind first, then the kind's own first parameter, and the
    // background colour at index 9.
    auto block = [](int kind, int p1, COLORREF back) {
        return std::vector<int32_t>{kind, p1, 0, 0, 0, 0, 0, 0, 0, int32_t(back), 0};
    };
    void *m = Get3dTransformedDib(src, block(CORVELL_3D_MOSAIC, 4, 0).data());
    ASSERT_NE(m, nullptr);
    // Red is the mean of 0, 40, 80 and 120, which is 60; green is the mean of 0, 30, 60 and 90,
    // which is 45.
    EXPECT_EQ(At(m, 0, 0), RGB(60, 45, 100)) << "the mean of the 4 x 4 square";
    EXPECT_EQ(At(m, 3, 3), RGB(60, 45, 100));
    // Only columns 4 and 5 are left for this square, so red is (160 + 200) / 2 = 180.
    EXPECT_EQ(At(m, 4, 0), RGB(180, 45, 100)) << "the square cut by the edge";
    FreePtr(&m);
    // A square size of 0 is refused with null.
    EXPECT_EQ(Get3dTransformedDib(src, block(CORVELL_3D_MOSAIC, 0, 0).data()), nullptr);

    void *d = Get3dTransformedDib(src, block(CORVELL_3D_DIFFUSE, 1, 0).data());
    ASSERT_NE(d, nullptr);
    int moved = 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            COLORREF c = At(d, x, y);
            // Gives the source column and row of the pixel; with strength 1 neither may be more
            // than one away from where the pixel is now.
            const int fx = GetRValue(c) / 40, fy = GetGValue(c) / 30;
            EXPECT_LE(std::abs(fx - x), 1) << x << "," << y;
            EXPECT_LE(std::abs(fy - y), 1) << x << "," << y;
            moved += fx != x || fy != y;
        }
    // Without this an unchanged copy would pass too.
    EXPECT_GT(moved, 0);
    FreePtr(&d);

    // Earthquake: each row is its source row moved sideways, the background where it left.
    void *e = Get3dTransformedDib(src, block(CORVELL_3D_EARTHQUAKE, 2, RGB(0, 0, 255)).data());
    ASSERT_NE(e, nullptr);
    for (int y = 0; y < 4; ++y) {
        // 99 means that no picture pixel of this row has been seen yet; it lies outside the
        // allowed shifts of -2 to 2.
        int shift = 99;
        for (int x = 0; x < 6; ++x) {
            COLORREF c = At(e, x, y);
            // Picture pixels have a blue of 100, so pure blue can only be the background at the
            // end the row moved away from.
            if (c == RGB(0, 0, 255)) continue;
            EXPECT_EQ(GetGValue(c), y * 30) << "rows stay rows";
            // A pixel now at column 3 with red 40 came from column 1, so its row moved by 2.
            int s = x - GetRValue(c) / 40;
            if (shift == 99) shift = s;
            EXPECT_EQ(s, shift) << "one shift a row";
            EXPECT_LE(std::abs(s), 2);
        }
    }
    FreePtr(&e);
    FreePtr(&src);
}

TEST(PictureOps, DeformationsLensesWavesAndEllipses)
{
    // Red grows by 4 a column, green by 4 a row.
    void *src = CreateDib(64, 64, 24, 0);
    // Again the colour names the source: red / 4 is the column and green / 4 the row, while blue
    // stays at 50 to set the picture apart from the background's 255.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) Set(src, x, y, RGB(x * 4, y * 4, 50));
    auto run = [&](std::vector<int32_t> v) {
        // The short lists in the tests are filled up with zeros to the full block before the
        // background goes in at index 9.
        v.resize(CORVELL_3D_PARAMS, 0);
        v[9] = int32_t(RGB(0, 0, 255));
        return Get3dTransformedDib(src, v.data());
    };
    // In the sphere case the pixel at column 48 is 16 from the centre, half the radius of 32, and
    // shows what was 8 from it: column 40, red 160. The cylinder at 90 degrees does the same
    // across its vertical line, so the row stays 10 and green 40. For the ellipse with half axes
    // 30 and 10, a point 18 to the side is inside and one 18 below is outside.
    const struct { const char *name; std::vector<int32_t> block; POINT at; COLORREF want; } cases[] = {
        {"sphere, half the radius right of the centre: from a quarter", {CORVELL_3D_SPHERE, 32, 32, 32}, {48, 32}, RGB(160, 128, 50)},
        {"sphere, the centre stays", {CORVELL_3D_SPHERE, 32, 32, 32}, {32, 32}, RGB(128, 128, 50)},
        {"sphere, outside the radius", {CORVELL_3D_SPHERE, 20, 32, 32}, {60, 60}, RGB(240, 240, 50)},
        {"cylinder across a vertical line", {CORVELL_3D_CYLINDER, 32, 32, 32, 0, 90}, {48, 10}, RGB(160, 40, 50)},
        {"cylinder, beyond its width", {CORVELL_3D_CYLINDER, 8, 32, 32, 0, 90}, {50, 10}, RGB(200, 40, 50)},
        {"waves of no height", {CORVELL_3D_WAVE1, 32, 32, 100, 0}, {13, 7}, RGB(52, 28, 50)},
        {"straight waves of no height", {CORVELL_3D_WAVE2, 32, 32, 100, 0, 45}, {13, 7}, RGB(52, 28, 50)},
        {"ellipse, inside", {CORVELL_3D_ELLIPSE, 32, 32, 30, 10}, {50, 32}, RGB(200, 128, 50)},
        {"ellipse, outside", {CORVELL_3D_ELLIPSE, 32, 32, 30, 10}, {32, 50}, RGB(0, 0, 255)},
        {"soft ellipse, well inside", {CORVELL_3D_ELLIPSE_BLUR, 32, 32, 30, 30}, {40, 32}, RGB(160, 128, 50)},
        {"soft ellipse, outside", {CORVELL_3D_ELLIPSE_BLUR, 32, 32, 30, 30}, {2, 2}, RGB(0, 0, 255)},
    };
    for (const auto &c : cases) {
        void *d = run(c.block);
        ASSERT_NE(d, nullptr) << c.name;
        // A step of one column or row changes a channel by 4, so a tolerance of 5 allows a pixel
        // to be one place off but not two.
        EXPECT_TRUE(Near(At(d, c.at.x, c.at.y), c.want, 5)) << c.name << ": " << std::hex << At(d, c.at.x, c.at.y);
        FreePtr(&d);
    }
    // Waves with a height move pixels; the soft edge mixes picture and background.
    void *w = run({CORVELL_3D_WAVE1, 32, 32, 100, 4});
    ASSERT_NE(w, nullptr);
    int moved = 0;
    // Compares the middle row with the source; more than 10 of its 64 pixels must differ.
    for (int x = 0; x < 64; ++x) moved += At(w, x, 32) != At(src, x, 32);
    EXPECT_GT(moved, 10);
    FreePtr(&w);
    void *soft = run({CORVELL_3D_ELLIPSE_BLUR, 32, 32, 30, 30});
    // 27 of the 30 to the edge, inside the fading band: blue must lie between the picture's 50 and
    // the background's 255.
    COLORREF edge = At(soft, 32 + 27, 32);
    EXPECT_GT(GetBValue(edge), 50);
    EXPECT_LT(GetBValue(edge), 255);
    FreePtr(&soft);
    // The variant: a stronger lens, waves half a wave on, a wider fading edge.
    auto variant = [&](std::vector<int32_t> v, int n) {
        v.resize(CORVELL_3D_PARAMS, 0);
        // Index 9 holds the background and index 10 the variant; the cases above leave the variant
        // at 0.
        v[9] = int32_t(RGB(0, 0, 255));
        v[10] = n;
        return Get3dTransformedDib(src, v.data());
    };
    void *strong = variant({CORVELL_3D_SPHERE, 32, 32, 32}, 2);
    // Red 144 is column 36, only 4 from the centre, where variant 0 showed column 40 at the same
    // place.
    EXPECT_TRUE(Near(At(strong, 48, 32), RGB(144, 128, 50), 5)) << "from an eighth of the radius: " << std::hex << At(strong, 48, 32);
    FreePtr(&strong);
    // Both have the same waves; only the variant differs, so differing pixels show that it has an
    // effect.
    void *w0 = variant({CORVELL_3D_WAVE1, 32, 32, 100, 4}, 0), *w4 = variant({CORVELL_3D_WAVE1, 32, 32, 100, 4}, 4);
    int differ = 0;
    for (int x = 0; x < 64; ++x) differ += At(w0, x, 32) != At(w4, x, 32);
    EXPECT_GT(differ, 10);
    FreePtr(&w0);
    FreePtr(&w4);
    void *wide = variant({CORVELL_3D_ELLIPSE_BLUR, 32, 32, 30, 30}, 7);
    // The pixel is 8 from the centre. In variant 0 it kept the picture's blue of about 50, so a
    // value above 60 means that background is mixed in.
    EXPECT_GT(GetBValue(At(wide, 40, 32)), 60) << "already fading where variant 0 keeps the picture";
    FreePtr(&wide);
    // A radius of 0 gives null, like an unknown kind.
    EXPECT_EQ(run({CORVELL_3D_SPHERE, 0, 32, 32}), nullptr) << "no radius";
    EXPECT_EQ(run({10, 5}), nullptr) << "an unknown kind";
    FreePtr(&src);
}

TEST(PictureOps, CalcRotMeasuresTheTurnAboutTheCentre)
{
    const RECT rc = {0, 0, 100, 100};
    // Cut after 14 decimals; the error is far smaller than the 1e-9 allowed below.
    const double pi = 3.14159265358979;
    // The turn goes from the pressed point to the present one, as seen from the centre (50, 50),
    // in radians and positive clockwise. A half turn is expected as plus pi, and a point on the
    // centre has no direction and counts as no turn.
    const struct { POINT now, press; double want; } cases[] = {
        {{100, 50}, {50, 0}, pi / 2},   // from above the centre to its right: a quarter clockwise
        {{0, 50}, {50, 0}, -pi / 2},
        {{50, 100}, {50, 0}, pi},
        {{90, 90}, {90, 90}, 0},
        {{50, 50}, {90, 90}, 0},        // the centre itself
    };
    for (const auto &c : cases) EXPECT_NEAR(CalcRot(&rc, c.now, c.press), c.want, 1e-9) << c.now.x << "," << c.now.y;
}

TEST(PictureOps, CropCutsToThePicture)
{
    void *src = ThreeByTwo();
    void *out = nullptr;
    // Right and bottom are not included: columns 1 and 2 of row 0, which are B and C.
    RECT inside = {1, 0, 3, 1};
    ASSERT_TRUE(CropDib(src, &inside, &out));
    EXPECT_EQ(Grid(out), (std::vector<std::vector<COLORREF>>{{B, C}}));
    FreePtr(&out);
    // Reaches past the 3 x 2 picture on two sides; what remains is column 2 of row 1, the single
    // pixel F.
    RECT over = {2, 1, 10, 10};
    ASSERT_TRUE(CropDib(src, &over, &out));
    EXPECT_EQ(Grid(out), (std::vector<std::vector<COLORREF>>{{F}}));
    FreePtr(&out);
    // Starts at column 3, just past the last one, so nothing remains: the call fails and hands out
    // no picture.
    RECT beyond = {3, 0, 5, 2};
    EXPECT_FALSE(CropDib(src, &beyond, &out));
    EXPECT_EQ(out, nullptr);
    FreePtr(&src);
}

TEST(PictureOps, EraseTransparentMarginCutsTheEdgesOfTheColourOnly)
{
    const COLORREF key = RGB(240, 240, 240), ink = RGB(10, 20, 200);
    void *src = CreateDib(9, 7, 24, key);
    ASSERT_TRUE(src);
    Set(src, 3, 2, ink);
    Set(src, 5, 4, ink);  // a key-coloured pixel between the two stays
    // The ink at (3, 2) and (5, 4) bounds what stays: columns 3 to 5 and rows 2 to 4, a 3 x 3
    // picture.
    void *out = EraseTransparentMargin(src, key);
    ASSERT_TRUE(out);
    EXPECT_EQ(Grid(out), (std::vector<std::vector<COLORREF>>{{ink, key, key}, {key, key, key}, {key, key, ink}}));
    FreePtr(&out);
    void *blank = CreateDib(4, 4, 24, key);
    // A picture of the margin colour alone gives null instead of an empty picture.
    EXPECT_EQ(EraseTransparentMargin(blank, key), nullptr) << "nothing but the colour";
    void *full = EraseTransparentMargin(blank, ink);
    ASSERT_TRUE(full);
    EXPECT_EQ(Rows(full), 4) << "no margin of another colour";
    FreePtr(&full);
    FreePtr(&blank);
    FreePtr(&src);
}

TEST(PictureOps, BitCountsKeepFewColoursExactlyAndReduceMany)
{
    void *src = ThreeByTwo();
    for (int bits : {8, 24, 32}) {
        void *c = ChangeDibFormat(src, bits);
        ASSERT_NE(c, nullptr) << bits;
        EXPECT_EQ(static_cast<BITMAPINFOHEADER *>(c)->biBitCount, bits);
        // Six colours fit into a table of 256, so even the 8-bit form must keep each of them
        // exactly.
        EXPECT_EQ(Grid(c), Grid(src)) << bits;
        void *back = ChangeDibFormat(c, 24);
        EXPECT_EQ(Grid(back), Grid(src)) << bits << " back to 24";
        FreePtr(&back);
        FreePtr(&c);
    }
    // 16 bits are not offered and give null.
    EXPECT_EQ(ChangeDibFormat(src, 16), nullptr);
    FreePtr(&src);

    // 4,096 colours in an 8-bit picture: every pixel keeps close to its colour.
    void *many = CreateDib(64, 64, 24, 0);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) Set(many, x, y, RGB(x * 4, y * 4, (x + y) * 2));
    void *eight = ChangeDibFormat(many, 8);
    ASSERT_NE(eight, nullptr);
    int worst = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            COLORREF a = At(many, x, y), b = At(eight, x, y);
            // Keeps the largest error of any single channel over all pixels, so one badly matched
            // pixel is enough to fail.
            worst = std::max({worst, std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                              std::abs(GetBValue(a) - GetBValue(b))});
        }
    EXPECT_LE(worst, 40);
    FreePtr(&eight);
    FreePtr(&many);
}

TEST(PictureOps, DibSynBlendsAndLeavesTheTransparentColourOut)
{
    void *base = CreateDib(4, 4, 24, RGB(255, 255, 255));
    void *item = CreateDib(2, 2, 24, RGB(0, 0, 0));
    Set(item, 1, 1, RGB(255, 0, 0));
    RECT rc = {1, 1, 3, 3};
    // Kept only to compare the addresses; it must not be read or freed after the call, which
    // replaces base.
    void *before = base;
    // Black at 50 % over white is about 128. The item fits the rectangle without scaling, so its
    // red pixel (1, 1) falls on (2, 2) of the base and is left out as the transparent colour.
    ASSERT_TRUE(DibSyn(&base, &rc, item, 50, LONG(RGB(255, 0, 0))));
    EXPECT_NE(base, before) << "a new picture replaces the old";
    EXPECT_TRUE(Near(At(base, 1, 1), RGB(128, 128, 128), 1)) << std::hex << At(base, 1, 1);
    EXPECT_EQ(At(base, 2, 2), RGB(255, 255, 255)) << "the transparent pixel";
    EXPECT_EQ(At(base, 0, 0), RGB(255, 255, 255)) << "outside the rectangle";
    EXPECT_EQ(At(base, 3, 3), RGB(255, 255, 255));

    // Stretched at full opacity into a rectangle partly outside the picture.
    void *green = CreateDib(2, 2, 24, RGB(0, 160, 0));
    // The green square is stretched to 4 x 4, of which only the 2 x 2 inside the picture can be
    // drawn. Here -1 stands for no transparent colour.
    RECT big = {2, 2, 6, 6};
    ASSERT_TRUE(DibSyn(&base, &big, green, 100, -1));
    EXPECT_EQ(At(base, 2, 2), RGB(0, 160, 0));
    EXPECT_EQ(At(base, 3, 3), RGB(0, 160, 0));
    EXPECT_EQ(At(base, 1, 1), RGB(128, 128, 128));
    FreePtr(&green);
    // Has no width, so the call is refused.
    RECT empty = {2, 2, 2, 4};
    EXPECT_FALSE(DibSyn(&base, &empty, item, 100, -1));
    FreePtr(&item);
    FreePtr(&base);
}

TEST(PictureOps, BlitsOnAContextWithOpacityTransparencyAndSourceRectangles)
{
    // A picture whose top half is red and bottom half blue, with a green key pixel.
    void *pic = CreateDib(4, 4, 24, RGB(255, 0, 0));
    // Row 0 and row 1 stay red, rows 2 and 3 turn blue, so a source rectangle counted from the
    // wrong end shows the wrong colour.
    for (int x = 0; x < 4; ++x) Set(pic, x, 2, RGB(0, 0, 255)), Set(pic, x, 3, RGB(0, 0, 255));
    Set(pic, 0, 0, RGB(0, 255, 0));
    {
        Canvas cv(8, 8, RGB(255, 255, 255));
        // The bottom half only, stretched over 8 x 4: the source rectangle counts from the top.
        ASSERT_TRUE(StretchDibBlt(cv.dc, 0, 0, 8, 4, pic, 0, 2, 4, 2));
        EXPECT_EQ(cv.at(3, 2), RGB(0, 0, 255));
        EXPECT_EQ(cv.at(3, 5), RGB(255, 255, 255));
        // The same through the blending path, at 50 % over white.
        ASSERT_TRUE(MyDibBlt(cv.dc, 0, 4, 8, 4, pic, 0, 2, 4, 2, 50, -1, 1));
        EXPECT_TRUE(Near(cv.at(3, 6), RGB(128, 128, 255), 1)) << std::hex << cv.at(3, 6);
    }
    {
        Canvas cv(4, 4, RGB(255, 255, 255));
        ASSERT_TRUE(MyDibBlt(cv.dc, 0, 0, 4, 4, pic, 0, 0, 4, 4, 100, LONG(RGB(0, 255, 0)), 1));
        EXPECT_EQ(cv.at(0, 0), RGB(255, 255, 255)) << "the transparent colour leaves the context alone";
        EXPECT_EQ(cv.at(1, 0), RGB(255, 0, 0));
        EXPECT_EQ(cv.at(1, 3), RGB(0, 0, 255));
        // Unscaled part of the picture: (1, 1) to (3, 3) at (0, 0).
        ASSERT_TRUE(DibBlt(cv.dc, 0, 0, 2, 2, pic, 1, 1));
        EXPECT_EQ(cv.at(0, 0), RGB(255, 0, 0));
        EXPECT_EQ(cv.at(1, 1), RGB(0, 0, 255));
        // A target without width is refused, and so is a missing picture below.
        EXPECT_FALSE(MyDibBlt(cv.dc, 0, 0, 0, 4, pic, 0, 0, 4, 4, 100, -1, 1));
        EXPECT_FALSE(MyDibBlt(cv.dc, 0, 0, 4, 4, nullptr, 0, 0, 4, 4, 100, -1, 1));
    }
    // A GDI bitmap of the picture, its copy, and blits from it.
    HBITMAP hbm = BitmapFromDib(pic, nullptr);
    ASSERT_NE(hbm, nullptr);
    HBITMAP copy = CopyBitmap(hbm);
    ASSERT_NE(copy, nullptr);
    // Asks for 24 bits whatever the bitmap uses, so the grids can be compared directly.
    void *again = DibFromBitmap(copy, nullptr, 24);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Grid(again), Grid(pic));
    FreePtr(&again);
    // A part from an origin: cut when the size is the part's, stretched when it is not.
    {
        // The size comes first, then the origin. From (1, 2) of the 4 x 4 bitmap exactly 3 x 2
        // pixels remain, the size asked for, so they are cut without scaling.
        HBITMAP part = CropBitmap2(copy, {3, 2}, {1, 2});
        ASSERT_NE(part, nullptr);
        void *d = DibFromBitmap(part, nullptr, 24);
        ASSERT_NE(d, nullptr);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) EXPECT_EQ(At(d, x, y), At(pic, x + 1, y + 2)) << x << "," << y;
        FreePtr(&d);
        DeleteObject(part);
        // The part from (0, 0) is the whole 4 x 4 bitmap, so 8 x 8 doubles it and target column 5
        // shows source column 2.
        HBITMAP twice = CropBitmap2(copy, {8, 8}, {0, 0});
        ASSERT_NE(twice, nullptr);
        d = DibFromBitmap(twice, nullptr, 24);
        ASSERT_NE(d, nullptr);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) EXPECT_EQ(At(d, x, y), At(pic, x / 2, y / 2)) << x << "," << y;
        FreePtr(&d);
        DeleteObject(twice);
        // Column 4 is one past the last, so there is no part to cut.
        EXPECT_EQ(CropBitmap2(copy, {2, 2}, {4, 0}), nullptr) << "origin outside";
        EXPECT_EQ(CropBitmap2(copy, {0, 2}, {0, 0}), nullptr);
        EXPECT_EQ(CropBitmap2(nullptr, {2, 2}, {0, 0}), nullptr);
    }
    {
        Canvas cv(4, 4, RGB(0, 0, 0));
        // 75 % of red over black is 255 * 0.75 = 191; the green pixel at (0, 0) is skipped and
        // stays black.
        ASSERT_TRUE(MyBitBlt(cv.dc, 0, 0, 4, 4, copy, 0, 0, 75, LONG(RGB(0, 255, 0))));
        EXPECT_EQ(cv.at(0, 0), RGB(0, 0, 0));
        EXPECT_TRUE(Near(cv.at(2, 0), RGB(191, 0, 0), 1)) << std::hex << cv.at(2, 0);
        // Stretches the two lower rows over all four, so even the top row is blue now.
        ASSERT_TRUE(MyBitBlt2(cv.dc, 0, 0, 4, 4, copy, 0, 2, 4, 2, 100, -1));
        EXPECT_EQ(cv.at(0, 0), RGB(0, 0, 255));
    }
    DeleteObject(copy);
    DeleteObject(hbm);
    FreePtr(&pic);
}

// The transparent blit that never reads the target picks the pixels MyDibBlt picks, enlarged
// and reduced, and draws into a metafile (as onto a printer) with the transparent pixels left
// to what lies below.
TEST(PictureOps, TransparentBlitWithoutReadingTheTarget)
{
    // Red in the two upper rows and blue in the lowest, with one transparent pixel in each row.
    void *pic = CreateDib(5, 3, 24, RGB(200, 10, 10));
    for (int x = 0; x < 5; ++x) Set(pic, x, 2, RGB(10, 10, 200));
    Set(pic, 0, 0, RGB(0, 255, 0));
    Set(pic, 3, 1, RGB(0, 255, 0));
    Set(pic, 4, 2, RGB(0, 255, 0));
    const LONG key = LONG(RGB(0, 255, 0));
    // One enlargement, one reduction, and one enlargement of only the part from (1, 1). The sizes
    // are no whole multiples, apart from the height of the last, so any difference in rounding
    // between the two functions shows.
    const struct { int w, h, sx, sy, sw, sh; } blits[] = {{13, 7, 0, 0, 5, 3}, {3, 2, 0, 0, 5, 3}, {9, 9, 1, 1, 4, 2}};
    for (const auto &b : blits) {
        // With -1 the green pixels are ordinary ones and must be drawn.
        for (LONG colour : {key, LONG(-1)}) {
            Canvas one(16, 12, RGB(255, 255, 255)), two(16, 12, RGB(255, 255, 255));
            ASSERT_TRUE(MyDibBlt(one.dc, 2, 1, b.w, b.h, pic, b.sx, b.sy, b.sw, b.sh, 100, colour, 0));
            ASSERT_TRUE(MyDibBlt2(two.dc, 2, 1, b.w, b.h, pic, b.sx, b.sy, b.sw, b.sh, colour));
            for (int y = 0; y < 12; ++y)
                for (int x = 0; x < 16; ++x)
                    ASSERT_EQ(one.at(x, y), two.at(x, y)) << b.w << "x" << b.h << " " << colour << " at " << x << "," << y;
        }
    }
    // Without a file name the metafile is kept in memory.
    HDC rec = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(rec);
    // Recorded first, so yellow lies below the picture. The canvas it is played on is black, which
    // tells a transparent place from one where nothing was drawn.
    DrawRect(rec, 0, 0, 10, 6, RGB(255, 255, 0));
    ASSERT_TRUE(MyDibBlt2(rec, 0, 0, 10, 6, pic, 0, 0, 5, 3, key));
    HENHMETAFILE emf = CloseEnhMetaFile(rec);
    ASSERT_TRUE(emf);
    Canvas cv(10, 6, RGB(0, 0, 0));
    const RECT all = {0, 0, 10, 6};
    ASSERT_TRUE(PlayEnhMetaFile(cv.dc, emf, &all));
    DeleteEnhMetaFile(emf);
    EXPECT_EQ(cv.at(0, 0), RGB(255, 255, 0)) << "what lies below shows where the picture is transparent";
    // (7, 3) falls on source column 7 * 5 / 10 = 3 and row 3 * 3 / 6 = 1, the second transparent
    // pixel.
    EXPECT_EQ(cv.at(7, 3), RGB(255, 255, 0));
    EXPECT_EQ(cv.at(2, 0), RGB(200, 10, 10));
    EXPECT_EQ(cv.at(3, 5), RGB(10, 10, 200));
    EXPECT_FALSE(MyDibBlt2(cv.dc, 0, 0, 4, 4, nullptr, 0, 0, 4, 4, key));
    EXPECT_FALSE(MyDibBlt2(cv.dc, 0, 0, 0, 4, pic, 0, 0, 4, 4, key));
    FreePtr(&pic);
}

TEST(PictureOps, ShadowsDarkenOnlyTheBandsBesideTheRectangle)
{
    Canvas cv(40, 40, RGB(200, 200, 200));
    // DrawRect takes a width and a height: it fills 10 to 19, and (20, 20) stays grey.
    DrawRect(cv.dc, 10, 10, 10, 10, RGB(255, 0, 0));
    EXPECT_EQ(cv.at(10, 10), RGB(255, 0, 0));
    EXPECT_EQ(cv.at(19, 19), RGB(255, 0, 0));
    EXPECT_EQ(cv.at(20, 20), RGB(200, 200, 200));
    // Here the third and fourth numbers are the right and bottom edges, not a size. Moved by 8
    // each way, the shadow reaches from 18 to 28, so (24, 15) lies above it and (28, 28) just past
    // it.
    DrawRectShadow(cv.dc, 10, 10, 20, 20, 8, 8);
    EXPECT_EQ(cv.at(15, 15), RGB(255, 0, 0)) << "the rectangle itself";
    EXPECT_EQ(cv.at(28, 28), RGB(200, 200, 200)) << "beyond the shadow";
    EXPECT_EQ(cv.at(15, 5), RGB(200, 200, 200)) << "above it";
    EXPECT_EQ(cv.at(24, 15), RGB(200, 200, 200)) << "beside the rectangle, above the moved shadow";
    // One pixel well inside the shadow and one at its last column and row; the fading must leave
    // the outer one lighter.
    COLORREF inner = cv.at(22, 22), edge = cv.at(27, 27);
    EXPECT_LT(GetRValue(inner), 120);
    EXPECT_LT(GetRValue(inner), GetRValue(edge)) << "soft towards its edge";
    EXPECT_LT(GetRValue(edge), 200);
    EXPECT_EQ(GetRValue(inner), GetBValue(inner)) << "darkened, not tinted";
}

namespace {
// Fills the client area with one known green that the test can look for in the picture.
LRESULT CALLBACK PaintGreen(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        // BeginPaint also marks the area as painted; without it Windows would keep sending
        // WM_PAINT.
        HDC dc = BeginPaint(hwnd, &ps);
        RECT rc;
        GetClientRect(hwnd, &rc);
        DrawRect(dc, 0, 0, rc.right, rc.bottom, RGB(0, 128, 0));
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}
} // namespace

TEST(PictureOps, APictureOfAWindowIsWhatTheScreenShows)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = PaintGreen;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"CorvellPictureOpsTest";
    RegisterClassW(&wc);
    // Topmost, so that other windows do not cover it while its picture is taken from the screen.
    HWND hwnd = CreateWindowExW(WS_EX_TOPMOST, wc.lpszClassName, L"撮影", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 200, 150,
                                nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(hwnd, nullptr);
    UpdateWindow(hwnd);
    // Handles messages for about 20 x 20 ms, giving the window time to be painted and to appear on
    // the screen.
    for (int i = 0; i < 20; ++i) {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
        Sleep(20);
    }
    RECT client, whole;
    GetClientRect(hwnd, &client);
    GetWindowRect(hwnd, &whole);
    // 0 takes the client area and 1 the whole window with its frame and title.
    void *inner = DibFromWindow(hwnd, 0);
    void *all = DibFromWindow(hwnd, 1);
    ASSERT_NE(inner, nullptr);
    ASSERT_NE(all, nullptr);
    int w = 0, h = 0;
    GetDibSize(inner, &w, &h);
    // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
    EXPECT_EQ(w, client.right);
    EXPECT_EQ(h, client.bottom);
    EXPECT_EQ(At(inner, w / 2, h / 2), RGB(0, 128, 0));
    GetDibSize(all, &w, &h);
    EXPECT_EQ(w, whole.right - whole.left);
    EXPECT_EQ(h, whole.bottom - whole.top);
    FreePtr(&inner);
    FreePtr(&all);
    DestroyWindow(hwnd);
    // The handle no longer names a window, which gives null.
    EXPECT_EQ(DibFromWindow(hwnd, 1), nullptr);
}

TEST(PictureOps, WrittenGifAndPngKeepTheirTransparentColour)
{
    TestFolder dir;
    // A few colours, one of them the transparent colour.
    void *pic = CreateDib(20, 10, 24, RGB(0, 0, 128));
    for (int x = 0; x < 20; ++x) Set(pic, x, 0, RGB(255, 0, 255)), Set(pic, x, 9, RGB(250, 250, 10));
    const COLORREF key = RGB(255, 0, 255);
    for (int kind : {CORVELL_IMG_GIF, CORVELL_IMG_PNG}) {
        std::wstring path = dir / (kind == CORVELL_IMG_GIF ? L"clear.gif" : L"clear.png");
        ASSERT_TRUE(SaveImage(path.c_str(), pic, kind, 0, LONG(key), 1)) << kind;
        // The colour comes back as a COLORREF, or -1 when the file has none.
        EXPECT_EQ(GetTransparentColor(path.c_str()), LONG(key)) << kind;
        void *back = DibFromFile(path.c_str(), nullptr, nullptr);
        ASSERT_NE(back, nullptr) << kind;
        EXPECT_EQ(Grid(back), Grid(pic)) << kind << ": transparent pixels read back in the transparent colour";
        FreePtr(&back);
        // Without a transparent colour the file has none.
        ASSERT_TRUE(SaveImage(path.c_str(), pic, kind, 0, -1, 1));
        EXPECT_EQ(GetTransparentColor(path.c_str()), -1) << kind;
    }
    FreePtr(&pic);

    // Many colours: the GIF's palette is reduced, its codes run past a full code table.
    void *noisy = CreateDib(160, 120, 24, 0);
    // A fixed start value makes the noise, and so the result, the same on every run.
    uint32_t seed = 7;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x) {
            seed = seed * 1103515245u + 12345u;
            Set(noisy, x, y, RGB(x * 255 / 159, y * 255 / 119, (seed >> 16) & 0xFF));
        }
    std::wstring gif = dir / L"noisy.gif";
    ASSERT_TRUE(SaveImage(gif.c_str(), noisy, CORVELL_IMG_GIF, 0, -1, 1));
    void *back = DibFromFile(gif.c_str(), nullptr, nullptr);
    ASSERT_NE(back, nullptr);
    int w = 0, h = 0;
    GetDibSize(back, &w, &h);
    // Checks both sizes with one number: 160 * 1000 + 120.
    EXPECT_EQ(w * 1000 + h, 160120);
    long err = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x) err += std::abs(GetRValue(At(back, x, y)) - GetRValue(At(noisy, x, y)));
    // The sum is divided by the 19,200 pixels; single pixels may be further off, since the palette
    // cannot hold all the colours.
    EXPECT_LT(err / (160 * 120), 24) << "mean red error";
    FreePtr(&back);
    FreePtr(&noisy);

    // Damaged GIF and PNG headers (cut, zero-sized, huge) answer at once, without a colour.
    for (const wchar_t *f : {L"cut.gif", L"huge.gif", L"zero_frame.gif", L"huge_frame.gif", L"cut.png", L"zero.png", L"huge.png",
                             L"text.png"}) {
        // The time limit catches a reader that trusts the sizes in a damaged header and works
        // through them.
        DWORD t0 = GetTickCount();
        EXPECT_EQ(GetTransparentColor(Fixture(f).c_str()), -1) << f;
        EXPECT_LT(GetTickCount() - t0, 1000u) << f;
    }
    using namespace std::string_literals;
    // The s suffix keeps the length of the literal; without it the string would end at its first
    // zero byte.
    const std::string head = "GIF89a\x02\0\x02\0\x80\0\0"s;  // a palette of two entries follows
    ASSERT_TRUE(WriteBytes(dir / L"short.gif", head + "\xff\0"s));  // cut inside it
    EXPECT_EQ(GetTransparentColor((dir / L"short.gif").c_str()), -1);
    ASSERT_TRUE(WriteBytes(dir / L"index.gif", head + "\xff\0\0\0\0\0"s + "\x21\xf9\x04\x01\0\0\x09\0"s +
                                                   "\x2c\0\0\0\0\x02\0\x02\0\0"s));  // entry 9 of 2
    EXPECT_EQ(GetTransparentColor((dir / L"index.gif").c_str()), -1);
    ASSERT_TRUE(WriteBytes(dir / L"red.gif", head + "\xff\0\0\0\0\0"s + "\x21\xf9\x04\x01\0\0\0\0"s +
                                                 "\x2c\0\0\0\0\x02\0\x02\0\0"s));  // entry 0, red
    EXPECT_EQ(GetTransparentColor((dir / L"red.gif").c_str()), LONG(RGB(255, 0, 0)));

    // Files of other kinds and graded alpha state no transparent colour.
    for (const wchar_t *f : {L"alpha.png", L"anim.gif", L"photo.jpg", L"plain.bmp", L"missing.gif"})
        EXPECT_EQ(GetTransparentColor(Fixture(f).c_str()), -1) << f;
}

// The picture saved to keep its colours reads back pixel for pixel, whatever its colours and
// depth; the file is a lossless JPEG and says so by its content.
TEST(PictureOps, PicturesSavedLosslesslyReadBackExactly)
{
    TestFolder dir;
    void *pic = CreateDib(40, 30, 24, 0);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) Set(pic, x, y, RGB(x * 6 + 1, y * 8 + 3, (x * y) % 251));
    // The same picture with a colour table, so the saving is tested for both depths. It is reduced
    // before the comparison, and only its own colours have to come back.
    void *eight = ChangeDibFormat(pic, 8);
    ASSERT_NE(eight, nullptr);
    const std::wstring path = dir / L"back.jpg";
    for (void *source : {pic, eight}) {
        ASSERT_TRUE(SaveDibWithLosslessJpeg(path.c_str(), source));
        EXPECT_EQ(IsImage(path.c_str()), CORVELL_KIND_LOSSLESS_JPEG);
        EXPECT_TRUE(IsJpegFile(path.c_str()));
        void *back = DibFromFile(path.c_str(), nullptr, nullptr);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(Grid(back), Grid(source));
        FreePtr(&back);
    }
    EXPECT_FALSE(SaveDibWithLosslessJpeg(path.c_str(), nullptr));
    EXPECT_FALSE(SaveDibWithLosslessJpeg(L"", pic));
    // The JPEG test by content.
    const std::wstring jpg = dir / L"photo.png";
    ASSERT_TRUE(SaveDibWithJFIF(jpg.c_str(), pic, 90));
    EXPECT_TRUE(IsJpegFile(jpg.c_str()));
    EXPECT_FALSE(IsJpegFile((dir / L"missing.jpg").c_str()));
    EXPECT_FALSE(IsJpegFile(nullptr));
    // A picture in a global memory handle, freed and cleared.
    HGLOBAL h = PtrToHandle(eight);
    ASSERT_TRUE(h);
    FreeH(&h);
    EXPECT_EQ(h, nullptr);
    // The first call cleared the handle, so this one finds null, and even a null address is
    // accepted.
    FreeH(&h);
    FreeH(nullptr);
    FreePtr(&pic);
}

// A tab page takes the window colour for itself and its texts and buttons, unless its own
// procedure answers with a colour of its own.
TEST(PictureOps, TabPagesTakeTheTabBodyGround)
{
    // Static, because the dialog procedure below is a lambda without captures.
    static HBRUSH own = CreateSolidBrush(RGB(1, 2, 3));
    // A dialog template in memory without controls; the three zero words after it mean no menu,
    // the standard dialog class and an empty title.
    struct {
        DLGTEMPLATE t;
        WORD menu, cls, title;
    } tmpl = {{WS_POPUP, 0, 0, 0, 0, 100, 50}, 0, 0, 0};
    auto proc = [](HWND, UINT msg, WPARAM, LPARAM lp) -> INT_PTR {
        if (msg == WM_INITDIALOG) return TRUE;
        // For the colour messages a dialog procedure returns its brush directly. The 7 is no
        // window, only a mark by which the test asks for the page's own answer.
        if (msg == WM_CTLCOLORSTATIC && lp == 7) return INT_PTR(own);
        return FALSE;
    };
    HWND page = CreateDialogIndirectParamW(nullptr, &tmpl.t, nullptr, proc, 0);
    ASSERT_TRUE(page);
    HDC dc = GetDC(page);
    // Asked before TabBkgroundColor changes the page, to prove at the end that the window colour
    // was not there already.
    const LRESULT before = SendMessageW(page, WM_CTLCOLORDLG, WPARAM(dc), 0);
    TabBkgroundColor(page);
    const HBRUSH window = GetSysColorBrush(COLOR_WINDOW);
    EXPECT_EQ(HBRUSH(SendMessageW(page, WM_CTLCOLORDLG, WPARAM(dc), 0)), window);
    EXPECT_EQ(HBRUSH(SendMessageW(page, WM_CTLCOLORSTATIC, WPARAM(dc), 0)), window);
    // Texts draw their own background, so the context's colour has to change along with the brush.
    EXPECT_EQ(GetBkColor(dc), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(HBRUSH(SendMessageW(page, WM_CTLCOLORBTN, WPARAM(dc), 0)), window);
    // The procedure answers this one itself, and its brush must win over the tab colour.
    EXPECT_EQ(HBRUSH(SendMessageW(page, WM_CTLCOLORSTATIC, WPARAM(dc), 7)), own);
    EXPECT_NE(HBRUSH(before), window) << "a page of its own answers the dialog ground";
    ReleaseDC(page, dc);
    DestroyWindow(page);
    TabBkgroundColor(nullptr);
}

TEST(PictureOps, FileKindsFromContentAndMovieExtensions)
{
    TestFolder dir;
    // Named .bmp but reported as reserved: the content decides, not the extension.
    ASSERT_TRUE(CreateReserveImageFile((dir / L"reserved.bmp").c_str()));
    ASSERT_TRUE(WriteBytes(dir / L"clip.avi", "RIFF....AVI "));
    ASSERT_TRUE(WriteBytes(dir / L"clip.MOV", "....moov"));
    ASSERT_TRUE(WriteBytes(dir / L"site.url", "[InternetShortcut]\r\nURL=http://example.invalid/\r\n"));
    ASSERT_TRUE(WriteBytes(dir / L"bad.url", "nothing"));
    // Has the right extension but no JPEG content, so it must count as no picture.
    ASSERT_TRUE(WriteBytes(dir / L"fake.jpg", "JPEG"));
    ASSERT_TRUE(WriteBytes(dir / L"empty.png", ""));
    // Kind 0 covers all that is not recognised: an unsupported format, contents that do not fit
    // the name, an empty or missing file and a folder.
    const struct { std::wstring path; int kind; } cases[] = {
        {Fixture(L"photo.jpg"), CORVELL_KIND_EXIF_JPEG},
        {Fixture(L"no_exif.jpg"), CORVELL_KIND_JPEG},
        {Fixture(L"alpha.png"), CORVELL_KIND_PNG},
        {Fixture(L"anim.gif"), CORVELL_KIND_GIF},
        {Fixture(L"drawing_200.tif"), CORVELL_KIND_TIFF},
        {Fixture(L"plain.bmp"), CORVELL_KIND_BMP},
        {Fixture(L"picture.jp2"), 0},
        {dir / L"reserved.bmp", CORVELL_KIND_RESERVED},
        {dir / L"clip.avi", CORVELL_KIND_MOVIE},
        {dir / L"clip.MOV", CORVELL_KIND_MOVIE_QT},
        {dir / L"site.url", CORVELL_KIND_URL_LINK},
        {dir / L"bad.url", 0},
        {dir / L"fake.jpg", 0},
        {dir / L"empty.png", 0},
        {dir / L"missing.jpg", 0},
        {dir.path, 0},
    };
    for (const auto &c : cases) EXPECT_EQ(IsImage(c.path.c_str()), c.kind) << c.path.c_str();
    for (int k : {5, 10, 98, 101, 4104, CORVELL_IMG_JPEG}) EXPECT_TRUE(IsJpegFormat(k)) << k;
    for (int k : {0, 2, 6, 75, 4105}) EXPECT_FALSE(IsJpegFormat(k)) << k;

    // What IsImage reports, SaveImage writes.
    void *pic = CreateDib(8, 8, 24, RGB(10, 200, 30));
    for (int kind : {CORVELL_KIND_JPEG, CORVELL_KIND_EXIF_JPEG, CORVELL_KIND_TIFF, CORVELL_KIND_BMP, CORVELL_KIND_GIF, CORVELL_KIND_PNG}) {
        // The name has no extension, so IsImage can go only by what SaveImage wrote.
        std::wstring path = dir / (L"kind" + std::to_wstring(kind));
        ASSERT_TRUE(SaveImage(path.c_str(), pic, kind, 0, -1, 1)) << kind;
        int got = IsImage(path.c_str());
        // The Exif kind is accepted for saving, but this picture brings no Exif data and reads
        // back as a plain JPEG.
        EXPECT_EQ(got, kind == CORVELL_KIND_EXIF_JPEG ? CORVELL_KIND_JPEG : kind) << kind;
    }
    FreePtr(&pic);
}
