// The image window's filters checked on small pictures whose result follows from the
// operation: point filters on known colours, neighbourhood filters on a single bright pixel,
// the colour correction, and colour reduction with every palette and dithering mode.
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/tests/test_folder.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <vector>

namespace {

using Rows = std::vector<std::vector<COLORREF>>;

// A 24-bit picture of the rows (top row first).
void *Make(const Rows &rows)
{
    const int h = int(rows.size()), w = int(rows[0].size());
    void *dib = CreateDib(w, h, 24, 0);
    auto *bih = static_cast<BITMAPINFOHEADER *>(dib);
    const size_t stride = (size_t(w) * 3 + 3) / 4 * 4;
    uint8_t *bits = static_cast<uint8_t *>(dib) + bih->biSize;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t *p = bits + size_t(h - 1 - y) * stride + size_t(x) * 3;
            p[0] = GetBValue(rows[size_t(y)][size_t(x)]);
            p[1] = GetGValue(rows[size_t(y)][size_t(x)]);
            p[2] = GetRValue(rows[size_t(y)][size_t(x)]);
        }
    return dib;
}

// The colours of any picture the library makes, through its own full-colour copy.
Rows Read(const void *dib)
{
    void *full = ChangeDibFormat(dib, 24);
    Rows rows;
    if (!full) return rows;
    int w = 0, h = 0;
    GetDibSize(full, &w, &h);
    const size_t stride = (size_t(w) * 3 + 3) / 4 * 4;
    const uint8_t *bits = static_cast<const uint8_t *>(full) + sizeof(BITMAPINFOHEADER);
    rows.assign(size_t(h), std::vector<COLORREF>(size_t(w)));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t *p = bits + size_t(h - 1 - y) * stride + size_t(x) * 3;
            rows[size_t(y)][size_t(x)] = RGB(p[2], p[1], p[0]);
        }
    FreePtr(&full);
    return rows;
}

Rows Filled(int w, int h, COLORREF c) { return Rows(size_t(h), std::vector<COLORREF>(size_t(w), c)); }

// A w x h picture of the background with one pixel of another colour at (cx, cy).
Rows Dot(int w, int h, COLORREF back, int cx, int cy, COLORREF dot)
{
    Rows r = Filled(w, h, back);
    r[size_t(cy)][size_t(cx)] = dot;
    return r;
}

Rows Filter(const Rows &in, int kind, int p1, int p2 = 0, int bits = 24, int flags = 0)
{
    void *out = GetFilteredBitmap(Make(in), kind, p1, p2, bits, flags, 0);
    Rows r = out ? Read(out) : Rows{};
    FreePtr(&out);
    return r;
}

COLORREF Grey(int v) { return RGB(v, v, v); }

struct PointCase {
    const char *what;
    int kind, p1, p2;
    COLORREF in, out;
};

TEST(Filters, PointFiltersMapKnownColours)
{
    const PointCase cases[] = {
        {"negative", CORVELL_FILTER_NEGATIVE, 0, 0, RGB(10, 20, 30), RGB(245, 235, 225)},
        {"grey of red", CORVELL_FILTER_GREY, 0, 0, RGB(255, 0, 0), Grey(76)},
        {"grey of green", CORVELL_FILTER_GREY, 0, 0, RGB(0, 255, 0), Grey(150)},
        {"grey of blue", CORVELL_FILTER_GREY, 0, 0, RGB(0, 0, 255), Grey(29)},
        {"grey of white", CORVELL_FILTER_GREY, 0, 0, Grey(255), Grey(255)},
        {"brightness up to the top", CORVELL_FILTER_BRIGHTNESS, 100, 0, RGB(10, 200, 255), Grey(255)},
        {"brightness down by half", CORVELL_FILTER_BRIGHTNESS, -50, 0, RGB(200, 100, 128), RGB(72, 0, 0)},
        {"brightness 0", CORVELL_FILTER_BRIGHTNESS, 0, 0, RGB(1, 2, 3), RGB(1, 2, 3)},
        {"contrast -100 is flat grey", CORVELL_FILTER_CONTRAST, -100, 0, RGB(0, 90, 255), Grey(128)},
        {"contrast 50 doubles", CORVELL_FILTER_CONTRAST, 50, 0, RGB(100, 200, 128), RGB(73, 255, 129)},
        {"contrast 100 thresholds", CORVELL_FILTER_CONTRAST, 100, 0, RGB(127, 128, 0), RGB(0, 255, 0)},
        {"gamma 2 lifts the darks", CORVELL_FILTER_GAMMA, 200, 0, RGB(64, 0, 255), RGB(128, 0, 255)},
        {"gamma 1 keeps", CORVELL_FILTER_GAMMA, 100, 0, RGB(64, 1, 254), RGB(64, 1, 254)},
        {"posterize 2 levels", CORVELL_FILTER_POSTERIZE, 2, 0, RGB(127, 128, 255), RGB(0, 255, 255)},
        {"posterize 3 levels", CORVELL_FILTER_POSTERIZE, 3, 0, RGB(63, 64, 200), RGB(0, 128, 255)},
        {"hue 120 turns red to green", CORVELL_FILTER_HUE, 120, 0, RGB(255, 0, 0), RGB(0, 255, 0)},
        {"hue 240 turns red to blue", CORVELL_FILTER_HUE, 240, 0, RGB(255, 0, 0), RGB(0, 0, 255)},
        {"hue 60 turns red to yellow", CORVELL_FILTER_HUE, 60, 0, RGB(255, 0, 0), RGB(255, 255, 0)},
        {"hue leaves grey", CORVELL_FILTER_HUE, 90, 0, Grey(77), Grey(77)},
        {"hue 30 of a brown at 20 degrees", CORVELL_FILTER_HUE, 30, 0, RGB(200, 100, 50), RGB(200, 175, 50)},
        {"hue 200 of the same brown", CORVELL_FILTER_HUE, 200, 0, RGB(200, 100, 50), RGB(50, 100, 200)},
        {"hue -90 is 270", CORVELL_FILTER_HUE, -90, 0, RGB(200, 100, 50), RGB(175, 50, 200)},
        {"hue halfway up rounds up", CORVELL_FILTER_HUE, 90, 0, RGB(11, 10, 10), RGB(11, 11, 10)},
        {"saturation -100 is grey", CORVELL_FILTER_SATURATION, -100, 0, RGB(255, 0, 0), Grey(76)},
        {"saturation 100 doubles the colour", CORVELL_FILTER_SATURATION, 100, 0, RGB(200, 100, 100), RGB(255, 70, 70)},
    };
    for (const PointCase &c : cases) {
        Rows out = Filter(Filled(2, 2, c.in), c.kind, c.p1, c.p2);
        ASSERT_EQ(out.size(), 2u) << c.what;
        for (const auto &row : out)
            for (COLORREF px : row)
                EXPECT_EQ(px, c.out) << c.what << ": got " << int(GetRValue(px)) << "," << int(GetGValue(px)) << ","
                                     << int(GetBValue(px));
    }
}

TEST(Filters, EqualizationSpreadsEachChannelOverTheWholeRange)
{
    // Two values per channel, half the pixels each: the lower goes to 0 and the higher to 255.
    Rows in = {{RGB(10, 100, 7), RGB(10, 100, 7)}, {RGB(20, 101, 250), RGB(20, 101, 250)}};
    EXPECT_EQ(Filter(in, CORVELL_FILTER_EQUALIZE, 0), (Rows{{RGB(0, 0, 0), RGB(0, 0, 0)}, {Grey(255), Grey(255)}}));
    // A single value has nothing to spread and stays.
    EXPECT_EQ(Filter(Filled(3, 1, RGB(40, 50, 60)), CORVELL_FILTER_EQUALIZE, 0), Filled(3, 1, RGB(40, 50, 60)));
}

// Every pixel of `out` is `back` except those `expect` names.
void ExpectAround(const Rows &out, COLORREF back, const std::function<bool(int, int, COLORREF *)> &expect,
                  const char *what)
{
    ASSERT_FALSE(out.empty()) << what;
    for (size_t y = 0; y < out.size(); ++y)
        for (size_t x = 0; x < out[y].size(); ++x) {
            COLORREF want = back;
            expect(int(x), int(y), &want);
            EXPECT_EQ(out[y][x], want) << what << " at " << x << "," << y << ": got " << int(GetRValue(out[y][x]));
        }
}

int Dist(int x, int y) { return std::max(std::abs(x - 3), std::abs(y - 3)); }  // from the centre of 7 x 7

TEST(Filters, NeighbourhoodFiltersOnASingleBrightPixel)
{
    const Rows dot = Dot(7, 7, Grey(0), 3, 3, Grey(255));
    // The mean spreads the pixel evenly over the square about it, and nowhere else.
    ExpectAround(Filter(dot, CORVELL_FILTER_MEAN, 1), Grey(0),
                 [](int x, int y, COLORREF *c) { if (Dist(x, y) <= 1) *c = Grey(28); return true; }, "mean r1");
    ExpectAround(Filter(dot, CORVELL_FILTER_MEAN, 2), Grey(0),
                 [](int x, int y, COLORREF *c) { if (Dist(x, y) <= 2) *c = Grey(10); return true; }, "mean r2");
    // The median removes it.
    ExpectAround(Filter(dot, CORVELL_FILTER_MEDIAN, 1), Grey(0), [](int, int, COLORREF *) { return true; }, "median r1");
    ExpectAround(Filter(dot, CORVELL_FILTER_MEDIAN, 3), Grey(0), [](int, int, COLORREF *) { return true; }, "median r3");
    // So does oil paint, whose level of the square is the background's.
    ExpectAround(Filter(Dot(7, 7, Grey(100), 3, 3, Grey(200)), CORVELL_FILTER_OIL, 3), Grey(100),
                 [](int, int, COLORREF *) { return true; }, "oil paint");

    // On grey 100 with a centre of 136: sharpening by 4 (k = 1) pushes the centre up by its
    // difference from the mean (32) and the neighbours down by theirs (4); edge enhancement
    // takes ten times a value less its square.
    const Rows soft = Dot(7, 7, Grey(100), 3, 3, Grey(136));
    ExpectAround(Filter(soft, CORVELL_FILTER_SHARPEN, 4), Grey(100),
                 [](int x, int y, COLORREF *c) { if (Dist(x, y) == 1) *c = Grey(96); if (Dist(x, y) == 0) *c = Grey(168); return true; },
                 "sharpen 4");
    ExpectAround(Filter(soft, CORVELL_FILTER_SHARPEN, -10), Grey(100),
                 [](int x, int y, COLORREF *c) { if (Dist(x, y) == 1) *c = Grey(104); if (Dist(x, y) == 0) *c = Grey(104); return true; },
                 "sharpen -10 gives the mean");
    ExpectAround(Filter(Dot(7, 7, Grey(100), 3, 3, Grey(250)), CORVELL_FILTER_SHARPEN, 10), Grey(100),
                 [](int x, int y, COLORREF *c) { if (Dist(x, y) == 1) *c = Grey(58); if (Dist(x, y) == 0) *c = Grey(255); return true; },
                 "sharpen 10 clamps at white");
    ExpectAround(Filter(soft, CORVELL_FILTER_EDGES, 0), Grey(100),
                 [](int x, int y, COLORREF *c) { if (Dist(x, y) == 1) *c = Grey(64); if (Dist(x, y) == 0) *c = Grey(255); return true; },
                 "edges");
    // Uniform pictures stay as they are; so does a picture without a neighbour (1 x 1).
    for (int kind : {CORVELL_FILTER_MEAN, CORVELL_FILTER_MEDIAN, CORVELL_FILTER_SHARPEN, CORVELL_FILTER_EDGES, CORVELL_FILTER_OIL}) {
        EXPECT_EQ(Filter(Filled(5, 4, RGB(30, 60, 90)), kind, kind == CORVELL_FILTER_OIL ? 3 : 2), Filled(5, 4, RGB(30, 60, 90))) << kind;
        EXPECT_EQ(Filter(Filled(1, 1, RGB(30, 60, 90)), kind, kind == CORVELL_FILTER_OIL ? 10 : 2), Filled(1, 1, RGB(30, 60, 90))) << kind;
    }
}

TEST(Filters, MedianKeepsWhatFillsMoreThanHalfItsSquare)
{
    // A white stripe three pixels wide on black fills 6 of 9 and 15 of 25 at its edge columns:
    // the 3 x 3 and 5 x 5 medians keep it whole; in a 7 x 7 square it is 21 of 49 and goes.
    Rows stripe = Filled(9, 5, Grey(0));
    for (auto &row : stripe)
        for (int x = 3; x <= 5; ++x) row[size_t(x)] = Grey(255);
    EXPECT_EQ(Filter(stripe, CORVELL_FILTER_MEDIAN, 1), stripe);
    EXPECT_EQ(Filter(stripe, CORVELL_FILTER_MEDIAN, 2), stripe);
    EXPECT_EQ(Filter(stripe, CORVELL_FILTER_MEDIAN, 3), Filled(9, 5, Grey(0)));
}

TEST(Filters, MedianOfEachChannelIsTheMiddleValueOfItsSquare)
{
    // Channels that differ everywhere, on a picture narrower and lower than the larger squares:
    // each channel's median is taken on its own, with the edge pixels repeated outwards.
    Rows in = Filled(9, 6, 0);
    unsigned seed = 12345;
    for (auto &row : in)
        for (COLORREF &px : row) {
            seed = seed * 1103515245u + 12345u;
            px = RGB((seed >> 8) & 255, (seed >> 16) & 255, (seed >> 24) & 255);
        }
    const int h = int(in.size()), w = int(in[0].size());
    for (int r : {2, 3, 6}) {
        Rows want = in;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::vector<int> ch[3];
                for (int dy = -r; dy <= r; ++dy)
                    for (int dx = -r; dx <= r; ++dx) {
                        const COLORREF c = in[size_t(std::clamp(y + dy, 0, h - 1))][size_t(std::clamp(x + dx, 0, w - 1))];
                        ch[0].push_back(GetRValue(c));
                        ch[1].push_back(GetGValue(c));
                        ch[2].push_back(GetBValue(c));
                    }
                for (auto &v : ch) std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
                want[size_t(y)][size_t(x)] = RGB(ch[0][ch[0].size() / 2], ch[1][ch[1].size() / 2], ch[2][ch[2].size() / 2]);
            }
        EXPECT_EQ(Filter(in, CORVELL_FILTER_MEDIAN, r), want) << "radius " << r;
    }
}

TEST(Filters, OilPaintTakesTheMeanColourOfTheCommonestGreyLevel)
{
    // A picture of few grey levels, so that levels tie as well as win; each pixel takes the mean
    // colour of the level most pixels of its square fall in (20 levels over the grey, the
    // darker on a tie), with the edge pixels repeated outwards.
    const COLORREF palette[] = {RGB(250, 10, 10), RGB(10, 250, 10), RGB(200, 200, 40), RGB(30, 30, 30), RGB(60, 20, 90)};
    Rows in = Filled(11, 7, 0);
    unsigned seed = 99;
    for (auto &row : in)
        for (COLORREF &px : row) {
            seed = seed * 1103515245u + 12345u;
            px = palette[(seed >> 16) % 5];
            if ((seed >> 8) & 1) px += RGB(3, 2, 1);  // the same level, another colour
        }
    auto levelOf = [](COLORREF c) { return (299 * GetRValue(c) + 587 * GetGValue(c) + 114 * GetBValue(c) + 500) / 1000 * 20 / 256; };
    const int h = int(in.size()), w = int(in[0].size());
    for (int size : {3, 5, 10}) {
        const int r = size / 2;
        Rows want = in;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                unsigned count[20] = {}, sum[20][3] = {};
                for (int dy = -r; dy <= r; ++dy)
                    for (int dx = -r; dx <= r; ++dx) {
                        const COLORREF c = in[size_t(std::clamp(y + dy, 0, h - 1))][size_t(std::clamp(x + dx, 0, w - 1))];
                        const int l = levelOf(c);
                        ++count[l];
                        sum[l][0] += GetRValue(c);
                        sum[l][1] += GetGValue(c);
                        sum[l][2] += GetBValue(c);
                    }
                const int best = int(std::max_element(count, count + 20) - count);
                const unsigned n = count[best];
                want[size_t(y)][size_t(x)] = RGB((sum[best][0] + n / 2) / n, (sum[best][1] + n / 2) / n, (sum[best][2] + n / 2) / n);
            }
        EXPECT_EQ(Filter(in, CORVELL_FILTER_OIL, size), want) << "size " << size;
    }
}

TEST(Filters, EmbossLightsTheEdgesFacingTheLight)
{
    // Black on the left, white on the right: with the light from the left the first white
    // column is bright, from the right the last black column is dark, elsewhere middle grey.
    Rows step = Filled(6, 3, Grey(0));
    for (auto &row : step)
        for (int x = 3; x < 6; ++x) row[size_t(x)] = Grey(255);
    struct { int direction, strength, column; COLORREF c; } cases[] = {
        {2, 50, 3, Grey(255)}, {6, 50, 2, Grey(0)}, {2, 10, 3, Grey(179)}, {0, 50, -1, Grey(128)}, {2, 0, -1, Grey(128)},
    };
    for (const auto &c : cases) {
        Rows out = Filter(step, CORVELL_FILTER_EMBOSS, c.strength, c.direction);
        ASSERT_EQ(out.size(), 3u);
        for (const auto &row : out)
            for (int x = 0; x < 6; ++x)
                EXPECT_EQ(row[size_t(x)], x == c.column ? c.c : Grey(128)) << "direction " << c.direction << " x " << x;
    }
}

TEST(Filters, NoiseStaysInItsChannelAndAmountAndRepeatsItself)
{
    const Rows flat = Filled(16, 16, Grey(128));
    EXPECT_EQ(Filter(flat, CORVELL_FILTER_NOISE, 0, 0), flat);
    Rows red = Filter(flat, CORVELL_FILTER_NOISE, 50, 1);
    int changed = 0;
    for (const auto &row : red)
        for (COLORREF c : row) {
            EXPECT_EQ(GetGValue(c), 128);
            EXPECT_EQ(GetBValue(c), 128);
            EXPECT_LE(std::abs(int(GetRValue(c)) - 128), 63);
            changed += GetRValue(c) != 128;
        }
    EXPECT_GT(changed, 200);
    EXPECT_EQ(Filter(flat, CORVELL_FILTER_NOISE, 50, 1), red);
    Rows all = Filter(flat, CORVELL_FILTER_NOISE, 100, 0);
    int blues = 0;
    for (const auto &row : all)
        for (COLORREF c : row) blues += GetBValue(c) != 128;
    EXPECT_GT(blues, 200);
}

TEST(Filters, ColourCorrectionAddsPerChannelAndTakesOnlyFullColour)
{
    void *in = Make(Filled(2, 1, RGB(100, 100, 100)));
    void *out = ManupilateDibRGB(in, 10, -20, 300);
    EXPECT_EQ(Read(out), Filled(2, 1, RGB(110, 80, 255)));
    EXPECT_EQ(Read(in), Filled(2, 1, RGB(100, 100, 100))) << "the source is left as it was";
    void *eight = ChangeDibFormat(in, 8);
    EXPECT_EQ(ManupilateDibRGB(eight, 1, 1, 1), nullptr);
    EXPECT_EQ(ManupilateDibRGB(nullptr, 1, 1, 1), nullptr);
    FreePtr(&eight);
    FreePtr(&out);
    FreePtr(&in);
}

TEST(Filters, UnknownKindsAndNoPictureGiveNothing)
{
    for (int kind : {0, 1, 2, 8, 21, 22, 23, 99}) EXPECT_EQ(GetFilteredBitmap(Make(Filled(2, 2, 0)), kind, 0, 0, 24, 0, 0), nullptr) << kind;
    EXPECT_EQ(GetFilteredBitmap(nullptr, CORVELL_FILTER_NEGATIVE, 0, 0, 24, 0, 0), nullptr);
    // An 8-bit picture is filtered as its full-colour copy.
    void *eight = ChangeDibFormat(Make(Filled(2, 2, RGB(0, 0, 255))), 8);
    void *out = GetFilteredBitmap(eight, CORVELL_FILTER_NEGATIVE, 0, 0, 24, 0, 0);
    EXPECT_EQ(GetDibBitCount(out), 24);
    EXPECT_EQ(Read(out), Filled(2, 2, RGB(255, 255, 0)));
    FreePtr(&out);
}

int BitsOf(const Rows &in, int bits, int flags)
{
    void *out = GetFilteredBitmap(Make(in), CORVELL_FILTER_REDUCE, 0, 0, bits, flags, 0);
    int n = GetDibBitCount(out);
    FreePtr(&out);
    return n;
}

TEST(Filters, ColourReductionPalettesWithoutDithering)
{
    const Rows in = {{RGB(10, 10, 10), RGB(240, 240, 240), RGB(255, 0, 0), RGB(130, 0, 0)}};
    struct { int bits, flags; Rows out; } cases[] = {
        {1, CORVELL_REDUCE_FIXED, {{Grey(0), Grey(255), Grey(0), Grey(0)}}},
        {4, CORVELL_REDUCE_FIXED, {{Grey(0), Grey(255), RGB(255, 0, 0), RGB(128, 0, 0)}}},
        {8, CORVELL_REDUCE_FIXED, {{Grey(12), Grey(242), RGB(255, 0, 0), RGB(153, 0, 0)}}},
        {8, CORVELL_REDUCE_OPTIMISED, in},  // four colours fit exactly
        {4, CORVELL_REDUCE_OPTIMISED, in},
        {1, CORVELL_REDUCE_SYSTEM, {{Grey(0), Grey(255), Grey(0), Grey(0)}}},
        {24, CORVELL_REDUCE_FULL, in},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Filter(in, CORVELL_FILTER_REDUCE, 0, 0, c.bits, c.flags), c.out) << c.bits << " bits, flags " << c.flags;
        EXPECT_EQ(BitsOf(in, c.bits, c.flags), c.bits);
    }
    // Optimised to two colours: the dark two and the light two each share one.
    Rows two = Filter(in, CORVELL_FILTER_REDUCE, 0, 0, 1, CORVELL_REDUCE_OPTIMISED);
    ASSERT_EQ(two.size(), 1u);
    EXPECT_EQ(two[0][0], two[0][3]);
    EXPECT_EQ(two[0][1], two[0][2]);
    EXPECT_NE(two[0][0], two[0][1]);
    // The system palette at 8 bits gives only colours of the stock palette.
    PALETTEENTRY pe[256];
    UINT n = GetPaletteEntries(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), 0, 256, pe);
    Rows sys = Filter({{RGB(1, 2, 3), RGB(200, 10, 90), RGB(250, 250, 200)}}, CORVELL_FILTER_REDUCE, 0, 0, 8, CORVELL_REDUCE_SYSTEM);
    ASSERT_EQ(sys.size(), 1u);
    for (COLORREF c : sys[0]) {
        bool found = false;
        for (UINT i = 0; i < n; ++i) found |= RGB(pe[i].peRed, pe[i].peGreen, pe[i].peBlue) == c;
        EXPECT_TRUE(found) << std::hex << c;
    }
}

TEST(Filters, EveryDitheringKeepsTheMeanOfAGreyArea)
{
    // Mid grey reduced to black and white: about half the pixels white, in a pattern; without
    // dithering every pixel goes the same way.
    const Rows grey = Filled(32, 32, Grey(128));
    for (int dither : {CORVELL_DITHER_FLOYD_STEINBERG, CORVELL_DITHER_STUCKI, CORVELL_DITHER_BURKES, CORVELL_DITHER_SIERRA,
                       CORVELL_DITHER_STEVENSON_ARCE, CORVELL_DITHER_JARVIS, CORVELL_DITHER_ORDERED}) {
        Rows out = Filter(grey, CORVELL_FILTER_REDUCE, 0, 0, 1, CORVELL_REDUCE_FIXED | dither);
        ASSERT_EQ(out.size(), 32u) << std::hex << dither;
        int white = 0;
        for (const auto &row : out)
            for (COLORREF c : row) {
                EXPECT_TRUE(c == Grey(0) || c == Grey(255));
                white += c == Grey(255);
            }
        EXPECT_NEAR(white, 512, 40) << std::hex << dither;
    }
    Rows plain = Filter(grey, CORVELL_FILTER_REDUCE, 0, 0, 1, CORVELL_REDUCE_FIXED);
    EXPECT_TRUE(plain == Filled(32, 32, Grey(0)) || plain == Filled(32, 32, Grey(255)));
}

TEST(Filters, ReducedPicturesGoOnThroughTheOtherOperationsAndFiles)
{
    Rows in = Filled(9, 5, RGB(250, 250, 250));
    for (int y = 1; y <= 3; ++y)
        for (int x = 3; x <= 5; ++x) in[size_t(y)][size_t(x)] = RGB(0, 0, 0);
    for (int bits : {1, 4}) {
        void *reduced = GetFilteredBitmap(Make(in), CORVELL_FILTER_REDUCE, 0, 0, bits, CORVELL_REDUCE_FIXED, 0);
        ASSERT_EQ(GetDibBitCount(reduced), bits);
        void *turned = RotateDib(reduced, 18000, 0);
        Rows t = Read(turned);
        ASSERT_EQ(t.size(), 5u);
        EXPECT_EQ(t[2][4], Grey(0));
        EXPECT_EQ(t[0][0], Grey(255));
        TestFolder dir;
        for (const wchar_t *name : {L"r.bmp", L"r.jpg", L"r.png", L"r.gif"}) {
            std::wstring path = dir / name;
            const int kind = name[2] == L'b' ? 6 : name[2] == L'j' ? 8192 : name[2] == L'p' ? 75 : 2;
            ASSERT_TRUE(SaveImage(path.c_str(), reduced, kind, 90, -1, 1)) << path.c_str();
            void *back = DibFromFile(path.c_str(), nullptr, nullptr);
            Rows b = Read(back);
            ASSERT_EQ(b.size(), 5u) << path.c_str();
            EXPECT_LT(GetRValue(b[2][4]), 60) << path.c_str();
            EXPECT_GT(GetRValue(b[0][0]), 200) << path.c_str();
            FreePtr(&back);
        }
        FreePtr(&turned);
        FreePtr(&reduced);
    }
}

} // namespace
