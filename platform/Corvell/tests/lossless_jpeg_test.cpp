// Lossless JPEG: pictures written read back pixel for pixel at every size and depth, are told
// apart from other JPEGs by their kind, and open through every loader; streams of the process
// written by other means (other predictors, restart markers, more bits a sample, one component
// a scan) read as they should; damaged and cut-off files fail cleanly and quickly.
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include "platform/Corvell/tests/test_folder.h"
#include <gtest/gtest.h>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using Pixel = std::function<COLORREF(int x, int y)>;

void *Picture(int w, int h, const Pixel &pixel)
{
    void *d = CreateDib(w, h, 24, 0);
    auto *bih = static_cast<BITMAPINFOHEADER *>(d);
    const size_t stride = (size_t(w) * 3 + 3) & ~size_t(3);
    uint8_t *bits = static_cast<uint8_t *>(d) + bih->biSize;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t *p = bits + size_t(h - 1 - y) * stride + size_t(x) * 3;
            const COLORREF c = pixel(x, y);
            p[0] = GetBValue(c), p[1] = GetGValue(c), p[2] = GetRValue(c);
        }
    return d;
}

// Every pixel of a DIB of any depth, top row first.
std::vector<COLORREF> Pixels(const void *dib)
{
    auto *h = static_cast<const BITMAPINFOHEADER *>(dib);
    const int w = h->biWidth, rows = h->biHeight < 0 ? -h->biHeight : h->biHeight;
    const size_t stride = (size_t(w) * h->biBitCount + 31) / 32 * 4;
    const size_t colours = h->biBitCount <= 8 ? (h->biClrUsed ? h->biClrUsed : 256u) : 0;
    const auto *base = static_cast<const uint8_t *>(dib);
    const uint8_t *bits = base + h->biSize + colours * 4;
    std::vector<COLORREF> out;
    for (int y = 0; y < rows; ++y) {
        const uint8_t *row = bits + size_t(h->biHeight < 0 ? y : rows - 1 - y) * stride;
        for (int x = 0; x < w; ++x) {
            if (h->biBitCount <= 8) {
                const unsigned i = h->biBitCount == 8 ? row[x] : (row[x / 2] >> (x % 2 ? 0 : 4)) & 15;
                const RGBQUAD &q = reinterpret_cast<const RGBQUAD *>(base + h->biSize)[i];
                out.push_back(RGB(q.rgbRed, q.rgbGreen, q.rgbBlue));
            } else {
                const uint8_t *p = row + size_t(x) * (h->biBitCount / 8);
                out.push_back(RGB(p[2], p[1], p[0]));
            }
        }
    }
    return out;
}

SIZE SizeOf(const void *dib)
{
    int w = 0, h = 0;
    GetDibSize(dib, &w, &h);
    return SIZE{w, h};
}

// Pseudo-random but repeatable values.
uint32_t Noise(uint32_t x, uint32_t y, uint32_t salt = 0)
{
    uint32_t v = x * 73856093u ^ y * 19349663u ^ salt * 83492791u;
    v ^= v >> 13, v *= 0x5bd1e995u, v ^= v >> 15;
    return v;
}

// A photo: smooth gradients with grain; flat: one colour; edges: black and white alternating,
// the largest differences of both signs.
COLORREF Photo(int x, int y)
{
    const uint32_t n = Noise(uint32_t(x), uint32_t(y));
    return RGB((x * 5 + int(n % 9)) & 255, (y * 7 + int(n >> 8) % 13) & 255, ((x + y) * 3 + int(n >> 16) % 5) & 255);
}
COLORREF Flat(int, int) { return RGB(200, 123, 45); }
COLORREF Edges(int x, int y) { return (x + y) % 2 ? RGB(255, 255, 255) : RGB(0, 0, 0); }
COLORREF Random(int x, int y) { return COLORREF(Noise(uint32_t(x), uint32_t(y), 7) & 0xFFFFFF); }

bool HasMarker(const std::string &s, uint8_t m)
{
    for (size_t i = 0; i + 1 < s.size(); ++i)
        if (uint8_t(s[i]) == 0xFF && uint8_t(s[i + 1]) == m) return true;
    return false;
}

TEST(LosslessJpeg, PicturesWrittenReadBackPixelForPixel)
{
    TestFolder dir;
    const struct {
        int w, h;
        COLORREF (*pixel)(int, int);
        const char *what;
    } cases[] = {
        {1, 1, Photo, "one pixel"},       {1, 9, Photo, "one column"},     {9, 1, Photo, "one row"},
        {17, 5, Photo, "odd width"},      {64, 48, Photo, "photo"},         {33, 31, Flat, "flat"},
        {16, 16, Edges, "edges"},         {40, 25, Random, "random"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        void *pic = Picture(c.w, c.h, c.pixel);
        const std::wstring path = dir / L"pic.jpg";
        ASSERT_TRUE(SaveDibWithLosslessJpeg(path.c_str(), pic));
        const std::string file = ReadBytes(path);
        EXPECT_TRUE(HasMarker(file, 0xC3)) << "a lossless frame";
        EXPECT_FALSE(HasMarker(file, 0xC0) || HasMarker(file, 0xC1) || HasMarker(file, 0xC2));
        EXPECT_EQ(IsImage(path.c_str()), CORVELL_KIND_LOSSLESS_JPEG);
        EXPECT_TRUE(IsJpegFile(path.c_str()));
        int w = 0, h = 0;
        EXPECT_TRUE(GetImageSize(path.c_str(), &w, &h));
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
        void *back = DibFromFile(path.c_str(), nullptr, nullptr);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(Pixels(back), Pixels(pic));
        FreePtr(&back);
        back = DibFromMemoryImage(file.data(), DWORD(file.size()));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(Pixels(back), Pixels(pic));
        FreePtr(&back);
        FreePtr(&pic);
    }
    // A flat picture takes far less than its pixels; a random one little more than them.
    void *flat = Picture(200, 100, Flat), *random = Picture(200, 100, Random);
    ASSERT_TRUE(SaveDibWithLosslessJpeg((dir / L"flat.jpg").c_str(), flat));
    ASSERT_TRUE(SaveDibWithLosslessJpeg((dir / L"random.jpg").c_str(), random));
    EXPECT_LT(ReadBytes(dir / L"flat.jpg").size(), 200u * 100 * 3 / 6);
    EXPECT_LT(ReadBytes(dir / L"random.jpg").size(), 200u * 100 * 3 * 3 / 2);
    FreePtr(&flat);
    FreePtr(&random);
}

// A 4-bit picture of sixteen colours, each pixel's colour from its place.
void *SixteenColours(int w, int h)
{
    const size_t stride = (size_t(w) * 4 + 31) / 32 * 4;
    void *d = AllocPtr(sizeof(BITMAPINFOHEADER) + 16 * 4 + stride * size_t(h));
    auto *bih = static_cast<BITMAPINFOHEADER *>(d);
    *bih = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), w, h, 1, 4, BI_RGB, DWORD(stride * size_t(h)), 0, 0, 16, 0};
    auto *palette = reinterpret_cast<RGBQUAD *>(bih + 1);
    for (int i = 0; i < 16; ++i) palette[i] = RGBQUAD{uint8_t(i * 16), uint8_t(255 - i * 9), uint8_t(i * 37 % 256), 0};
    uint8_t *bits = reinterpret_cast<uint8_t *>(palette + 16);
    memset(bits, 0, stride * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t v = uint8_t(Noise(uint32_t(x), uint32_t(y)) % 16);
            bits[size_t(y) * stride + size_t(x / 2)] |= uint8_t(x % 2 ? v : v << 4);
        }
    return d;
}

// Palette and 32-bit pictures keep their colours; a grey palette picture is written as one grey
// component and still reads back as its greys.
TEST(LosslessJpeg, EveryDepthKeepsItsColours)
{
    TestFolder dir;
    void *pic = Picture(37, 21, Photo);
    void *eight = ChangeDibFormat(pic, 8);
    void *four = SixteenColours(29, 11);
    void *thirtyTwo = ChangeDibFormat(pic, 32);
    void *grey = Picture(23, 19, [](int x, int y) {
        const int v = int(Noise(uint32_t(x), uint32_t(y)) % 256);
        return RGB(v, v, v);
    });
    void *grey8 = ChangeDibFormat(grey, 8);
    ASSERT_TRUE(eight && four && thirtyTwo && grey8);
    const std::wstring path = dir / L"depth.jpg";
    for (void *source : {eight, four, thirtyTwo, grey8}) {
        SCOPED_TRACE(static_cast<const BITMAPINFOHEADER *>(source)->biBitCount);
        ASSERT_TRUE(SaveImage(path.c_str(), source, CORVELL_KIND_LOSSLESS_JPEG, 0, -1, 1));
        EXPECT_EQ(IsImage(path.c_str()), CORVELL_KIND_LOSSLESS_JPEG);
        void *back = DibFromFile(path.c_str(), nullptr, nullptr);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(Pixels(back), Pixels(source));
        FreePtr(&back);
    }
    // The grey picture: a frame of one component (its frame header's component count).
    const std::string file = ReadBytes(path);
    const size_t sof = file.find("\xFF\xC3");
    ASSERT_NE(sof, std::string::npos);
    EXPECT_EQ(uint8_t(file[sof + 9]), 1);
    // 32-bit pixels under explicit colour masks (as pasted pictures come): written in full colour.
    {
        const auto *h = static_cast<const BITMAPINFOHEADER *>(thirtyTwo);
        const size_t bits = GetPtrLen(thirtyTwo) - h->biSize;
        auto *masked = static_cast<uint8_t *>(AllocPtr(sizeof(BITMAPINFOHEADER) + 12 + bits));
        ASSERT_NE(masked, nullptr);
        BITMAPINFOHEADER mh = *h;
        mh.biSize = sizeof mh;
        mh.biCompression = BI_BITFIELDS;
        memcpy(masked, &mh, sizeof mh);
        const uint32_t masks[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};
        memcpy(masked + sizeof mh, masks, sizeof masks);
        memcpy(masked + sizeof mh + 12, reinterpret_cast<const uint8_t *>(thirtyTwo) + h->biSize, bits);
        const std::wstring maskedPath = dir / L"masked.jpg";
        ASSERT_TRUE(SaveDibWithLosslessJpeg(maskedPath.c_str(), masked));
        EXPECT_EQ(IsImage(maskedPath.c_str()), CORVELL_KIND_LOSSLESS_JPEG);
        void *back = DibFromFile(maskedPath.c_str(), nullptr, nullptr);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(Pixels(back), Pixels(thirtyTwo));
        FreePtr(&back);
        void *m = masked;
        FreePtr(&m);
    }
    for (void *d : {pic, eight, four, thirtyTwo, grey, grey8}) FreePtr(&d);
    EXPECT_FALSE(SaveDibWithLosslessJpeg(path.c_str(), nullptr));
    EXPECT_FALSE(SaveDibWithLosslessJpeg(L"", pic));
}

// The loaders that shrink (thumbnails) and the facts of the file come from the lossless reader
// too; an ordinary JPEG keeps its own kinds.
TEST(LosslessJpeg, KindsFactsAndThumbnails)
{
    TestFolder dir;
    void *pic = Picture(120, 80, Photo);
    const std::wstring lossless = dir / L"l.jpg", baseline = dir / L"b.jpg";
    ASSERT_TRUE(SaveImage(lossless.c_str(), pic, CORVELL_KIND_LOSSLESS_JPEG, 0, -1, 1));
    ASSERT_TRUE(SaveImage(baseline.c_str(), pic, CORVELL_KIND_JPEG, 90, -1, 1));
    EXPECT_EQ(IsImage(baseline.c_str()), CORVELL_KIND_JPEG);
    int album = -1, key = -1, image = -1;
    GetFileKinds(lossless.c_str(), &album, &key, &image);
    EXPECT_EQ(image, CORVELL_KIND_LOSSLESS_JPEG);
    EXPECT_EQ(key, 0);
    CORVELL_IMAGE_PARAM param{};
    ASSERT_TRUE(GetImageParam(lossless.c_str(), &param));
    EXPECT_EQ(param.nWidth, 120);
    EXPECT_EQ(param.nHeight, 80);
    BITMAPINFOHEADER bih{};
    ASSERT_TRUE(GetDibInfoFromFile(lossless.c_str(), &bih));
    EXPECT_EQ(bih.biWidth, 120);
    const SIZE want{30, 30};
    void *thumb = DibFromFile(lossless.c_str(), nullptr, &want);
    ASSERT_NE(thumb, nullptr);
    EXPECT_EQ(SizeOf(thumb).cx, 30);
    EXPECT_EQ(SizeOf(thumb).cy, 20);
    // The shrunk picture is the picture: the top-left corner keeps its colour closely.
    const COLORREF corner = Pixels(thumb)[0];
    EXPECT_LT(abs(int(GetRValue(corner)) - int(GetRValue(Photo(1, 1)))), 24);
    FreePtr(&thumb);
    // A file larger than the head the kind and size readers take at first: they answer from
    // the head as from the whole file.
    void *big = Picture(400, 300, Random);
    const std::wstring large = dir / L"large.jpg";
    ASSERT_TRUE(SaveDibWithLosslessJpeg(large.c_str(), big));
    FreePtr(&big);
    ASSERT_GT(ReadBytes(large).size(), 256u * 1024);
    GetFileKinds(large.c_str(), &album, &key, &image);
    EXPECT_EQ(image, CORVELL_KIND_LOSSLESS_JPEG);
    int w = 0, h = 0;
    EXPECT_TRUE(GetImageSizeUnlessKeyFile(large.c_str(), &key, &w, &h));
    EXPECT_EQ(w, 400);
    EXPECT_EQ(h, 300);
    int animation = -1;
    void *whole = DibFromFile(lossless.c_str(), &animation, nullptr);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(animation, 0);
    EXPECT_EQ(GetTotalPageNum(lossless.c_str()), 1);
    FreePtr(&whole);
    FreePtr(&pic);
}

// A small writer of the process with the choices ours never makes: predictor, point transform,
// precision, restart interval, one component a scan. Its table gives every category a code of
// five bits.
struct Options {
    int precision = 8, predictor = 1, pointTransform = 0, restart = 0, components = 3;
    bool interleaved = true;
};

std::string Write(int w, int h, const Options &o, const std::function<unsigned(int c, int x, int y)> &sample)
{
    std::string s = "\xFF\xD8";
    auto put16 = [&](unsigned v) { s += char(v >> 8), s += char(v & 255); };
    s += "\xFF\xC3";
    put16(8 + 3 * unsigned(o.components));
    s += char(o.precision);
    put16(unsigned(h)), put16(unsigned(w));
    s += char(o.components);
    for (int c = 0; c < o.components; ++c) s += char(c + 1), s += '\x11', s += '\0';
    s += "\xFF\xC4";
    put16(2 + 17 + 17);
    s += '\0';
    for (int len = 1; len <= 16; ++len) s += char(len == 5 ? 17 : 0);
    for (int v = 0; v <= 16; ++v) s += char(v);
    if (o.restart) s += "\xFF\xDD", put16(4), put16(unsigned(o.restart));
    uint64_t acc = 0;
    int count = 0;
    auto bits = [&](uint32_t v, int n) {
        for (int i = n - 1; i >= 0; --i) {
            acc = acc << 1 | ((v >> i) & 1);
            if (++count == 8) {
                s += char(acc & 255);
                if ((acc & 255) == 255) s += '\0';
                acc = 0, count = 0;
            }
        }
    };
    auto flush = [&]() {
        while (count) bits(1, 1);
    };
    const int scans = o.interleaved ? 1 : o.components;
    for (int scan = 0; scan < scans; ++scan) {
        const int first = o.interleaved ? 0 : scan, last = o.interleaved ? o.components : scan + 1;
        s += "\xFF\xDA";
        put16(6 + 2 * unsigned(last - first));
        s += char(last - first);
        for (int c = first; c < last; ++c) s += char(c + 1), s += '\0';
        s += char(o.predictor), s += '\0', s += char(o.pointTransform);
        auto value = [&](int c, int x, int y) { return int(sample(c, x, y) >> o.pointTransform); };
        int mcu = 0, rst = 0, rowStart = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x, ++mcu) {
                if (o.restart && mcu && mcu % o.restart == 0) {
                    flush();
                    s += '\xFF', s += char(0xD0 + rst), rst = (rst + 1) & 7;
                    rowStart = y;
                }
                const bool startOver = mcu % (o.restart ? o.restart : w * h) == 0;
                for (int c = first; c < last; ++c) {
                    int pred;
                    if (startOver) pred = 1 << (o.precision - o.pointTransform - 1);
                    else if (y == rowStart) pred = value(c, x - 1, y);
                    else if (x == 0) pred = value(c, 0, y - 1);
                    else {
                        const int a = value(c, x - 1, y), b = value(c, x, y - 1), cc = value(c, x - 1, y - 1);
                        switch (o.predictor) {
                        case 1: pred = a; break;
                        case 2: pred = b; break;
                        case 3: pred = cc; break;
                        case 4: pred = a + b - cc; break;
                        case 5: pred = a + ((b - cc) >> 1); break;
                        case 6: pred = b + ((a - cc) >> 1); break;
                        default: pred = (a + b) >> 1; break;
                        }
                    }
                    int d = (value(c, x, y) - pred) & 0xFFFF;
                    if (d >= 32768) d -= 65536;
                    int cat = 0;
                    for (unsigned m = unsigned(d < 0 ? -d : d); m; m >>= 1) ++cat;
                    bits(uint32_t(cat), 5);
                    if (cat && cat < 16) bits(uint32_t(d < 0 ? d - 1 : d) & ((1u << cat) - 1), cat);
                }
            }
        flush();
    }
    s += "\xFF\xD9";
    return s;
}

TEST(LosslessJpeg, StreamsOfOtherWritersRead)
{
    const int w = 13, h = 7;
    const struct {
        Options o;
        const char *what;
    } cases[] = {
        {{8, 2, 0, 0, 3, true}, "predictor 2"},
        {{8, 3, 0, 0, 3, true}, "predictor 3"},
        {{8, 4, 0, 0, 3, true}, "predictor 4"},
        {{8, 5, 0, 0, 3, true}, "predictor 5"},
        {{8, 6, 0, 0, 3, true}, "predictor 6"},
        {{8, 7, 0, 0, 3, true}, "predictor 7"},
        {{8, 1, 0, 13, 3, true}, "a restart every line"},
        {{8, 4, 0, 26, 3, true}, "a restart every two lines"},
        {{8, 1, 0, 0, 3, false}, "a scan a component"},
        {{12, 4, 0, 0, 3, true}, "12 bits"},
        {{16, 6, 0, 0, 1, true}, "16 bits grey"},
        {{8, 1, 2, 0, 3, true}, "point transform"},
        {{2, 1, 0, 0, 1, true}, "2 bits grey"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const int p = c.o.precision;
        auto sample = [&](int comp, int x, int y) {
            // The first sample 0 makes the largest difference of 16 bits from the first prediction.
            if (x == 0 && y == 0 && comp == 0) return 0u;
            return unsigned(Noise(uint32_t(x), uint32_t(y), uint32_t(comp)) % (1u << p));
        };
        const std::string file = Write(w, h, c.o, sample);
        void *dib = DibFromMemoryImage(file.data(), DWORD(file.size()));
        ASSERT_NE(dib, nullptr);
        ASSERT_EQ(SizeOf(dib).cx, w);
        ASSERT_EQ(SizeOf(dib).cy, h);
        const std::vector<COLORREF> got = Pixels(dib);
        FreePtr(&dib);
        int wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                auto shown = [&](int comp) {
                    const unsigned v = sample(comp, x, y) >> c.o.pointTransform << c.o.pointTransform;
                    return p >= 8 ? int(v >> (p - 8)) : int(v * 255 / ((1u << p) - 1));
                };
                const COLORREF want = c.o.components == 1 ? RGB(shown(0), shown(0), shown(0))
                                                          : RGB(shown(0), shown(1), shown(2));
                if (got[size_t(y * w + x)] != want) ++wrong;
            }
        EXPECT_EQ(wrong, 0);
    }
}

// Damage: every cut of a written file and every byte changed give no picture or a picture of
// the file's size, never a crash or a hang; nothing of the file is touched.
TEST(LosslessJpeg, DamagedFilesFailCleanly)
{
    TestFolder dir;
    void *pic = Picture(24, 18, Photo);
    const std::wstring path = dir / L"whole.jpg";
    ASSERT_TRUE(SaveDibWithLosslessJpeg(path.c_str(), pic));
    FreePtr(&pic);
    const std::string file = ReadBytes(path);
    const DWORD t0 = GetTickCount();
    for (size_t n = 0; n < file.size(); ++n) {
        void *dib = DibFromMemoryImage(file.data(), DWORD(n));
        EXPECT_EQ(dib, nullptr) << "cut at " << n;
        FreePtr(&dib);
    }
    // A cut file on disk: no picture, no size wrongly claimed beyond its frame, the file unchanged.
    const std::wstring cut = dir / L"cut.jpg";
    const std::string half = file.substr(0, file.size() / 2);
    ASSERT_TRUE(WriteBytes(cut, half));
    EXPECT_EQ(DibFromFile(cut.c_str(), nullptr, nullptr), nullptr);
    const SIZE want{8, 8};
    EXPECT_EQ(DibFromFile(cut.c_str(), nullptr, &want), nullptr);
    EXPECT_EQ(ReadBytes(cut), half);
    for (size_t i = 0; i < file.size(); ++i) {
        for (uint8_t v : {uint8_t(file[i] ^ 0xFF), uint8_t(0), uint8_t(0xFF)}) {
            std::string bad = file;
            bad[i] = char(v);
            void *dib = DibFromMemoryImage(bad.data(), DWORD(bad.size()));
            if (dib) {
                const SIZE s = SizeOf(dib);
                EXPECT_TRUE(s.cx > 0 && s.cy > 0 && s.cx <= 0xFFFF && s.cy <= 0xFFFF) << "byte " << i;
            }
            FreePtr(&dib);
        }
    }
    EXPECT_LT(GetTickCount() - t0, 20000u);
}

// Hostile headers: each is refused before anything is decoded.
TEST(LosslessJpeg, HostileHeadersAreRefused)
{
    Options o;
    auto sample = [](int c, int x, int y) { return unsigned(Noise(uint32_t(x), uint32_t(y), uint32_t(c)) % 256); };
    const std::string good = Write(5, 4, o, sample);
    void *decoded = DibFromMemoryImage(good.data(), DWORD(good.size()));
    ASSERT_NE(decoded, nullptr);
    FreePtr(&decoded);
    const size_t sof = good.find("\xFF\xC3"), dht = good.find("\xFF\xC4"), sos = good.find("\xFF\xDA");
    auto with = [&](std::string s, size_t at, uint8_t v) {
        s[at] = char(v);
        return s;
    };
    const struct {
        std::string file;
        const char *what;
    } cases[] = {
        {with(good, sof + 4, 1), "precision 1"},
        {with(good, sof + 4, 17), "precision 17"},
        {with(good, sof + 6, 0), "height 0"},
        {with(good, sof + 9, 2), "two components"},
        {with(good, sof + 11, 0x21), "subsampled component"},
        {with(good, sos + 2 + 2 + 1 + 1, 0x10), "scan uses an undefined table"},
        {with(good, sos + 2 + 2 + 1 + 6, 0), "predictor 0"},
        {with(good, sos + 2 + 2 + 1 + 6, 8), "predictor 8"},
        {with(good, sos + 2 + 2 + 1 + 4, 9), "scan names an unknown component"},
        {with(with(good, dht + 9, 0), dht + 8, 17), "table with more codes than bits"},
        {with(good, sof + 1, 0xC7), "a hierarchical frame"},
    };
    for (const auto &c : cases) {
        void *dib = DibFromMemoryImage(c.file.data(), DWORD(c.file.size()));
        EXPECT_EQ(dib, nullptr) << c.what;
        FreePtr(&dib);
    }
    // Beyond the picture limits: 65535 x 65535 is refused without a decode.
    std::string huge = good;
    huge[sof + 5] = huge[sof + 6] = huge[sof + 7] = huge[sof + 8] = '\xFF';
    const DWORD t0 = GetTickCount();
    EXPECT_EQ(DibFromMemoryImage(huge.data(), DWORD(huge.size())), nullptr);
    EXPECT_LT(GetTickCount() - t0, 1000u);
}

} // namespace
