// Composer and greeting-card files: what the writer writes reads back unchanged and is written
// again byte for byte; the old versions convert; a short or damaged file is refused whole.
#include <gtest/gtest.h>
#include "main/composer/composer_files.h"
#include "main/composer/pc_file_format.h"
#include "platform/Corvell/picture_ops.h"
#include "shared/album_profile/album_records.h"
#include "shared/le_bytes.h"
#include "shared/testing/scratch.h"
#include <cstring>
#include <string>
#include <vector>

using testing_util::ReadBytes;
using testing_util::ScratchDir;
using testing_util::WriteBytes;

namespace {

// Puts a copy of the string, terminator included, into a block from AllocPtr. The text fields need
// such a block because ~Page hands them to FreePtr, which a literal's own storage could not go
// through.
wchar_t *Text(const wchar_t *s)
{
    auto *t = static_cast<wchar_t *>(AllocPtr((wcslen(s) + 1) * sizeof(wchar_t)));
    wcscpy(t, s);
    return t;
}

// Returns a bare block of points, so the caller must set the matching guide count by hand. Four
// points make a block of 32 bytes.
POINT *Points(std::initializer_list<POINT> pts)
{
    auto *p = static_cast<POINT *>(AllocPtr(pts.size() * sizeof(POINT)));
    std::copy(pts.begin(), pts.end(), p);
    return p;
}

// A page of two pictures, two texts and a free-form text, and a layout block of known bytes.
struct Page {
    std::vector<PC_IMAGE> images;
    std::vector<PC_TEXT> texts;
    std::vector<PC_FXTEXT> fx;
    // The parentheses matter: they ask for PC_LAYOUT_BLOCK_SIZE bytes, where braces would make a
    // vector of one element.
    std::vector<uint8_t> layout = std::vector<uint8_t>(PC_LAYOUT_BLOCK_SIZE);
    Page()
    {
        // Neighbouring bytes differ by 7 and the run repeats after 256 bytes, so a block read back
        // a few bytes off does not compare equal. It begins 3, 10, 17; byte 36 is 255 and byte 37
        // wraps round to 6.
        for (size_t i = 0; i < layout.size(); ++i) layout[i] = uint8_t(i * 7 + 3);
        PC_IMAGE a = {CreateDib(40, 30, 24, RGB(200, 10, 10)), {100, 120, 600, 500}, -1, 0, 0, nullptr};
        // Differs from the first picture in each stored field: a transparent colour instead of -1,
        // the background flag set, page 2, and a left edge below zero. At 17 pixels of 24 bits a
        // row is 51 bytes, padded to 52, so row padding is stored as well; the 120-byte rows of
        // the first picture need none.
        PC_IMAGE b = {CreateDib(17, 23, 24, RGB(0, 255, 0)), {-50, 400, 300, 1200}, RGB(0, 255, 0), 1, 2, nullptr};
        images = {a, b};
        // The empty braces zero the whole LOGFONTW. ExpectSame compares the font with memcmp, so
        // the unused characters after the face name must have known values too.
        PC_TEXT t1 = {{50, 550, 950, 950}, Text(L"工事名 : 道路改良\r\n撮影日 : 2026/12/01"), {}, RGB(0, 0, 0), 0, 1, 1};
        wcscpy(t1.lf.lfFaceName, L"ＭＳ ゴシック");
        t1.lf.lfHeight = 20;
        PC_TEXT t2 = {{700, 20, 760, 300}, Text(L"縦書き"), {}, RGB(10, 20, 30), 1, 0, 0};
        t2.lf.lfHeight = -32;
        t2.lf.lfItalic = 1;
        texts = {t1, t2};
        PC_FXTEXT f = {};
        f.pGuide1 = Points({{10, 10}, {20, 15}, {30, 20}, {40, 22}});
        f.pGuide2 = Points({{10, 40}, {20, 45}, {30, 50}, {40, 52}, {50, 55}});
        // The two guides have different lengths, 4 and 5, so that swapped counts or swapped point
        // lists show up. Each count must agree with the list made above.
        f.nGuide1 = 4;
        f.nGuide2 = 5;
        f.pszText = Text(L"自由な文字");
        f.lf.lfHeight = 12;
        f.cr = RGB(1, 2, 3);
        SetFxTextPage(f, 3);
        fx = {f};
    }
    // The page owns the blocks its records point to. Pass a Page by reference: a copy would hold
    // the same pointers, and both destructors would free them.
    ~Page()
    {
        for (auto &o : images) FreePtr(&o.lpDib);
        for (auto &o : texts) FreePtr(&o.lpText);
        for (auto &o : fx) {
            FreePtr(&o.pGuide1);
            FreePtr(&o.pGuide2);
            FreePtr(&o.pszText);
        }
    }
    // Writes this page and returns the writer's PCF_ code. Tests that expect a save to fail pass
    // another orientation and paper colour, so a save that went through after all would change the
    // bytes of the file.
    int Write(const std::wstring &path, bool card, int orientation = 1, COLORREF paper = RGB(250, 240, 230)) const
    {
        return WritePcFileContent(path.c_str(), card, orientation, paper, layout.data(), images.data(), int(images.size()),
                                  texts.data(), int(texts.size()), fx.data(), int(fx.size()));
    }
};

// Compares field by field, because the pointers in the records differ after a read and what counts
// is the blocks behind them. An ASSERT here leaves this function but not the test that called it.
// It expects the page to have one free-form text with guides of 4 and 5 points.
void ExpectSame(const Page &p, const PC_FILE_CONTENT &c)
{
    ASSERT_EQ(c.images.size(), p.images.size());
    for (size_t i = 0; i < p.images.size(); ++i) {
        const PC_IMAGE &a = p.images[i], &b = c.images[i];
        EXPECT_TRUE(EqualRect(&a.rc, &b.rc)) << i;
        EXPECT_EQ(a.crTransparent, b.crTransparent);
        EXPECT_EQ(a.bBackground, b.bBackground);
        EXPECT_EQ(a.nPage, b.nPage);
        // The lengths must agree before memcmp runs, or it could read past the end of the shorter
        // block.
        ASSERT_EQ(GetPtrLen(a.lpDib), GetPtrLen(b.lpDib));
        EXPECT_EQ(memcmp(a.lpDib, b.lpDib, GetPtrLen(a.lpDib)), 0);
        EXPECT_EQ(b.lpDib2, nullptr);
    }
    ASSERT_EQ(c.texts.size(), p.texts.size());
    for (size_t i = 0; i < p.texts.size(); ++i) {
        const PC_TEXT &a = p.texts[i], &b = c.texts[i];
        EXPECT_STREQ(a.lpText, b.lpText);
        EXPECT_TRUE(EqualRect(&a.rc, &b.rc));
        EXPECT_EQ(memcmp(&a.lf, &b.lf, sizeof a.lf), 0);
        EXPECT_EQ(a.cr, b.cr);
        EXPECT_EQ(a.bVertical, b.bVertical);
        EXPECT_EQ(a.nPage, b.nPage);
        EXPECT_EQ(a.bColon, b.bColon);
    }
    ASSERT_EQ(c.fxTexts.size(), p.fx.size());
    const PC_FXTEXT &a = p.fx[0], &b = c.fxTexts[0];
    EXPECT_STREQ(a.pszText, b.pszText);
    // Both counts are asserted first, since the comparisons of the guide points below read exactly
    // 4 and 5 points.
    ASSERT_EQ(b.nGuide1, 4);
    ASSERT_EQ(b.nGuide2, 5);
    EXPECT_EQ(memcmp(a.pGuide1, b.pGuide1, 4 * sizeof(POINT)), 0);
    EXPECT_EQ(memcmp(a.pGuide2, b.pGuide2, 5 * sizeof(POINT)), 0);
    EXPECT_EQ(GetFxTextPage(b), 3);
    EXPECT_EQ(b.cr, a.cr);
    ASSERT_TRUE(c.bHasLayout);
    EXPECT_EQ(c.layout, p.layout);
}

TEST(PcFile, RecordSizesAndLayoutOffsets)
{
    // Checked while compiling: the file layout rests on these sizes, and the damage test works out
    // its offsets from the first two.
    static_assert(PC_FILE_HEADER_SIZE == 32772 && PC_OBJECT_RECORD_SIZE == 256 && CLG_OPTION_SIZE == 1024);
    PC_TEXT t = {{1, 2, 3, 4}, nullptr, {}, 0x00112233, 1, 7, 1};
    t.lf.lfHeight = -9;
    uint8_t rec[256];
    PcTextToBytes(rec, t);
    // The rectangle opens a text record, so its bottom edge, 4, is at byte 12. LOGFONTW is 92
    // bytes long, which puts the colour after it at 20 + 92 = 112.
    EXPECT_EQ(le::I32(rec + 12), 4);
    EXPECT_EQ(le::I32(rec + 20), -9) << "LOGFONTW at 20";
    EXPECT_EQ(le::U32(rec + 112), 0x00112233u);
    EXPECT_EQ(le::I32(rec + 116), 1);
    EXPECT_EQ(le::I32(rec + 120), 7);
    EXPECT_EQ(le::I32(rec + 124), 1);
    PC_IMAGE img = {nullptr, {5, 6, 7, 8}, -1, 1, 4, nullptr};
    PcImageToBytes(rec, img);
    // In a picture record the rectangle starts at byte 4, after the four bytes of the block
    // reference.
    EXPECT_EQ(le::I32(rec + 4), 5);
    EXPECT_EQ(le::I32(rec + 20), -1);
    EXPECT_EQ(le::I32(rec + 24), 1);
    EXPECT_EQ(le::I32(rec + 28), 4);
    // The buffer is used again without clearing, and the text record left its left edge, 1, in
    // these bytes. Zero therefore shows that PcImageToBytes wrote them.
    EXPECT_EQ(le::U32(rec + 0), 0u) << "block references are not stored";
}

TEST(PcFile, WrittenFilesReadBackAndWriteAgainByteForByte)
{
    ScratchDir dir(L"pcfile");
    const Page page;
    struct Kind {
        bool card;
        const wchar_t *name;
        // What GetCptFileVersion and IsGcdFile answer. Each gives 0 for the other kind of file, so
        // a card has version 0 here although reading it reports nVersion 5.
        int version, gcd;
    } kinds[] = {{false, L"page.cpt", 5, 0}, {true, L"card.gcd", 0, 4}};
    for (const Kind &k : kinds) {
        const std::wstring path = dir / k.name, again = dir / (std::wstring(L"again_") + k.name);
        ASSERT_EQ(page.Write(path, k.card), PCF_OK);
        EXPECT_EQ(GetCptFileVersion(path.c_str()), k.version);
        EXPECT_EQ(IsGcdFile(path.c_str()), k.gcd);
        PC_FILE_CONTENT c;
        ASSERT_EQ(ReadPcFileContent(path.c_str(), k.card, &c), PCF_OK);
        EXPECT_EQ(c.nVersion, 5);
        EXPECT_EQ(c.nOrientation, 1);
        EXPECT_EQ(c.crPaper, RGB(250, 240, 230));
        ExpectSame(page, c);
        // Writes from the content just read and not from the page, so a value lost or altered in
        // reading would show as a difference between the two files.
        ASSERT_EQ(WritePcFileContent(again.c_str(), k.card, c.nOrientation, c.crPaper, c.layout.data(), c.images.data(),
                                     int(c.images.size()), c.texts.data(), int(c.texts.size()), c.fxTexts.data(),
                                     int(c.fxTexts.size())),
                  PCF_OK);
        EXPECT_EQ(ReadBytes(path), ReadBytes(again)) << k.name;
        // A file of the other kind is refused with its own reason.
        PC_FILE_CONTENT other;
        EXPECT_EQ(ReadPcFileContent(path.c_str(), !k.card, &other), k.card ? PCF_NOT_PC : PCF_NOT_CARD);
    }
    const std::vector<uint8_t> bytes = ReadBytes(dir / L"page.cpt");
    // Compares 17 bytes: the sixteen of the tag and the zero after it.
    EXPECT_EQ(memcmp(bytes.data(), "nycfileheader005", 17), 0);
    // The header holds the picture count at byte 20, the text count at 24 and the free-form text
    // count at 36. The damage test overwrites these same places.
    EXPECT_EQ(le::U32(bytes.data() + 20), 2u);
    EXPECT_EQ(le::U32(bytes.data() + 24), 2u);
    EXPECT_EQ(le::U32(bytes.data() + 36), 1u);
    // The writer ends with a second copy of the layout block.
    EXPECT_EQ(memcmp(bytes.data() + bytes.size() - PC_LAYOUT_BLOCK_SIZE, page.layout.data(), PC_LAYOUT_BLOCK_SIZE), 0);
    EXPECT_EQ(GetCptFileVersion((dir / L"missing.cpt").c_str()), 0);
}

TEST(PcFile, FailedWriteLeavesTheOldFile)
{
    ScratchDir dir(L"pcfile_keep");
    const Page page;
    const std::wstring path = dir / L"keep.cpt";
    ASSERT_EQ(page.Write(path, false), PCF_OK);
    const std::vector<uint8_t> before = ReadBytes(path);
    // The target is held open without sharing, so the finished file cannot take its place.
    HANDLE lock = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    EXPECT_NE(page.Write(path, false, 0, RGB(1, 1, 1)), PCF_OK);
    // The handle shares nothing, so it has to be closed before ReadBytes can open the file again.
    CloseHandle(lock);
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_EQ(GetFileAttributesW((path + L".writing").c_str()), INVALID_FILE_ATTRIBUTES) << "no half-written file left";
    // The parent folder does not exist, so there is nowhere to create a file, and the writer
    // reports that with its own code.
    EXPECT_EQ(page.Write(dir / L"no\\such\\folder\\x.cpt", false), PCF_CREATE);
}

// A file of the user's that carries the name of the file being written is neither overwritten
// nor removed, whether the save completes or not; a read-only file is refused as a file that
// cannot be created and stays as it was.
TEST(PcFile, SavingKeepsOtherFilesAndRefusesAReadOnlyOne)
{
    ScratchDir dir(L"pcfile_names");
    const Page page;
    const std::wstring path = dir / L"mine.cpt";
    // Takes the name the writer would otherwise use for its unfinished file. The checks on
    // .writing1 below look for leftovers under the next name.
    testing_util::WriteString(path + L".writing", "the user's own");
    ASSERT_EQ(page.Write(path, false), PCF_OK);
    EXPECT_EQ(testing_util::ReadString(path + L".writing"), "the user's own");
    HANDLE lock = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    EXPECT_NE(page.Write(path, false, 0, RGB(1, 1, 1)), PCF_OK);
    CloseHandle(lock);
    EXPECT_EQ(testing_util::ReadString(path + L".writing"), "the user's own") << "kept after a failed save";
    EXPECT_EQ(GetFileAttributesW((path + L".writing1").c_str()), INVALID_FILE_ATTRIBUTES) << "no half-written file left";

    const std::vector<uint8_t> before = ReadBytes(path);
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(page.Write(path, false, 0, RGB(1, 1, 1)), PCF_CREATE);
    // The attribute is cleared again because Windows refuses to delete a read-only file, which
    // would get in the way of emptying the scratch folder.
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_EQ(GetFileAttributesW((path + L".writing1").c_str()), INVALID_FILE_ATTRIBUTES);
}

// A stored picture of any uncompressed depth the library draws reads back, 16- and 32-bit ones
// with their colour masks too; one whose pixels are cut short is damaged.
TEST(PcFile, PicturesOfEveryUncompressedDepthReadBack)
{
    ScratchDir dir(L"pcfile_depths");
    // Builds a packed picture of 5 by 3 pixels: the header, then extra bytes for the colour masks,
    // then the rows. cut leaves that many bytes off the end while the header still promises the
    // full height. The caller frees the block.
    auto dib = [](int bits, DWORD compression, size_t extra, int cut = 0) {
        const int w = 5, h = 3;
        // Rows are padded to a multiple of four bytes. At 16 bits, 5 pixels are 80 bits, and (80 +
        // 31) / 32 * 4 gives 12 bytes; three rows with header and masks then make 40 + 12 + 36 =
        // 88 bytes.
        const size_t stride = (size_t(w) * size_t(bits) + 31) / 32 * 4;
        const size_t len = sizeof(BITMAPINFOHEADER) + extra + stride * h - size_t(cut);
        auto *b = static_cast<uint8_t *>(AllocPtr(len));
        auto *bih = reinterpret_cast<BITMAPINFOHEADER *>(b);
        bih->biSize = sizeof(BITMAPINFOHEADER);
        bih->biWidth = w;
        bih->biHeight = h;
        bih->biPlanes = 1;
        bih->biBitCount = WORD(bits);
        bih->biCompression = compression;
        if (compression == BI_BITFIELDS) {
            const uint32_t m16[3] = {0xF800, 0x07E0, 0x001F}, m32[3] = {0xFF0000, 0xFF00, 0xFF};
            // The three masks fill the 12 bytes right behind the header, so a case with
            // BI_BITFIELDS must set extra to 12. With less, the loop below would write pixels over
            // them.
            memcpy(b + sizeof(BITMAPINFOHEADER), bits == 16 ? m16 : m32, 12);
        }
        for (size_t i = sizeof(BITMAPINFOHEADER) + extra; i < len; ++i) b[i] = uint8_t(i * 13);
        return static_cast<void *>(b);
    };
    struct Case {
        const char *what;
        int bits;
        DWORD compression;
        size_t extra;
        int cut;
        // The result expected from reading. Writing succeeds in each case, the damaged ones
        // included: the picture is judged when it is read. Masks belong to 16- and 32-bit
        // pictures, so a 24-bit one that claims them is refused.
        int result;
    } const cases[] = {
        {"16-bit", 16, BI_RGB, 0, 0, PCF_OK},
        {"16-bit with masks", 16, BI_BITFIELDS, 12, 0, PCF_OK},
        {"32-bit with masks", 32, BI_BITFIELDS, 12, 0, PCF_OK},
        {"masks but pixels short", 16, BI_BITFIELDS, 12, 4, PCF_DAMAGED},
        {"24-bit with masks", 24, BI_BITFIELDS, 12, 0, PCF_DAMAGED},
    };
    for (const Case &c : cases) {
        PC_IMAGE o = {dib(c.bits, c.compression, c.extra, c.cut), {100, 100, 500, 400}, -1, 0, 0, nullptr};
        const std::wstring path = dir / L"depth.cpt";
        std::vector<uint8_t> layout(PC_LAYOUT_BLOCK_SIZE);
        ASSERT_EQ(WritePcFileContent(path.c_str(), false, 1, RGB(255, 255, 255), layout.data(), &o, 1, nullptr, 0, nullptr, 0),
                  PCF_OK);
        PC_FILE_CONTENT back;
        EXPECT_EQ(ReadPcFileContent(path.c_str(), false, &back), c.result) << c.what;
        if (c.result == PCF_OK) {
            ASSERT_EQ(back.images.size(), 1u) << c.what;
            ASSERT_EQ(GetPtrLen(back.images[0].lpDib), GetPtrLen(o.lpDib)) << c.what;
            EXPECT_EQ(memcmp(back.images[0].lpDib, o.lpDib, GetPtrLen(o.lpDib)), 0) << c.what;
        }
        FreePtr(&o.lpDib);
    }
}

TEST(PcFile, ShortAndDamagedFilesAreRefusedWhole)
{
    ScratchDir dir(L"pcfile_damage");
    const Page page;
    const std::wstring path = dir / L"good.cpt", bad = dir / L"bad.cpt";
    ASSERT_EQ(page.Write(path, false), PCF_OK);
    const std::vector<uint8_t> good = ReadBytes(path);
    // Each object is its record, a byte count and that many bytes.
    auto next = [&](size_t at) { return at + 260 + le::U32(good.data() + at + 256); };
    // Two steps pass the pictures and two more the texts. These offsets depend on the page having
    // two of each.
    const size_t image0 = PC_FILE_HEADER_SIZE, text0 = next(next(image0)), fx0 = next(next(text0));
    const size_t end = good.size() - PC_LAYOUT_BLOCK_SIZE;  // the readers stop before the second copy
    // Truncated anywhere before the end of the last guide point.
    const size_t cuts[] = {0, 15, 16, 200, PC_FILE_HEADER_SIZE - 1, image0 + 100, image0 + 258, text0 + 3, end - 1};
    for (size_t cut : cuts) {
        WriteBytes(bad, std::vector<uint8_t>(good.begin(), good.begin() + std::ptrdiff_t(cut)));
        PC_FILE_CONTENT c;
        const int r = ReadPcFileContent(bad.c_str(), false, &c);
        // Below 16 bytes there is no whole tag to judge, so the file is short. From 16 on the tag
        // is recognised and what is missing behind it counts as damage.
        EXPECT_EQ(r, cut < 16 ? PCF_SHORT : PCF_DAMAGED) << "cut at " << cut;
        EXPECT_TRUE(c.images.empty() && c.texts.empty() && c.fxTexts.empty()) << cut;
    }
    WriteBytes(bad, std::vector<uint8_t>(good.begin(), good.begin() + std::ptrdiff_t(end)));
    PC_FILE_CONTENT withoutCopy;
    EXPECT_EQ(ReadPcFileContent(bad.c_str(), false, &withoutCopy), PCF_OK) << "the second layout copy is not read";

    // Counts and lengths the file does not hold.
    struct Mutation {
        const char *what;
        // Offset in the file of the 32-bit value to replace. In a picture object, 256 is the byte
        // count, 260 the size field of the bitmap header and 264 its width.
        size_t at;
        uint32_t value;
    } mutations[] = {
        {"image count", 20, 0xFFFFFFFFu},
        {"text count", 24, 100000},
        {"free-form count", 36, 0x7FFFFFFF},
        {"picture length", image0 + 256, 0xFFFFFFF0u},
        {"picture header", image0 + 260, 12},
        {"picture width", image0 + 260 + 4, 0},
        {"text length", text0 + 256, 0x80000000u},
    };
    for (const Mutation &m : mutations) {
        // Starts from the good bytes each time, so the refusal is due to this one change.
        std::vector<uint8_t> b = good;
        le::PutU32(b.data() + m.at, m.value);
        WriteBytes(bad, b);
        PC_FILE_CONTENT c;
        EXPECT_EQ(ReadPcFileContent(bad.c_str(), false, &c), PCF_DAMAGED) << m.what;
        EXPECT_TRUE(c.images.empty() && c.texts.empty() && c.fxTexts.empty()) << m.what;
    }
    // A guide count past the file, and a negative one.
    for (uint32_t count : {0x10000000u, 0xFFFFFFFFu}) {
        std::vector<uint8_t> b = good;
        le::PutU32(b.data() + fx0 + 8, count);
        WriteBytes(bad, b);
        PC_FILE_CONTENT c;
        EXPECT_EQ(ReadPcFileContent(bad.c_str(), false, &c), PCF_DAMAGED) << count;
    }
    std::vector<uint8_t> other = good;
    // An unknown number at the end of the tag makes the file foreign, not damaged, although the
    // rest of it is intact.
    memcpy(other.data(), "nycfileheader006", 16);
    WriteBytes(bad, other);
    PC_FILE_CONTENT c;
    EXPECT_EQ(ReadPcFileContent(bad.c_str(), false, &c), PCF_NOT_PC);
    EXPECT_EQ(GetCptFileVersion(bad.c_str()), 0);
}

// An old-layout record or block built in code: LOGFONTA faces and texts in the system code page.
std::vector<uint8_t> AnsiBytes(const wchar_t *s)
{
    // With -1 the length includes the terminator. An empty string gives 1 and a failed call 0, and
    // both end as an empty vector.
    const int n = WideCharToMultiByte(CP_ACP, 0, s, -1, nullptr, 0, nullptr, nullptr);
    std::vector<uint8_t> out(size_t(n > 0 ? n - 1 : 0));
    if (n > 1) WideCharToMultiByte(CP_ACP, 0, s, -1, reinterpret_cast<char *>(out.data()), n, nullptr, nullptr);
    return out;
}

// Writes the height and the face name of a LOGFONTA, whose face starts at byte 28. At most 31 of
// the 32 face bytes are filled and no terminator is written, so the buffer must be zeroed
// beforehand.
void PutLogFontA(uint8_t *p, int height, const wchar_t *face)
{
    le::PutI32(p, height);
    const std::vector<uint8_t> a = AnsiBytes(face);
    memcpy(p + 28, a.data(), std::min<size_t>(a.size(), 31));
}

void Append(std::vector<uint8_t> &b, const void *p, size_t n)
{
    const auto *q = static_cast<const uint8_t *>(p);
    b.insert(b.end(), q, q + n);
}
void AppendU32(std::vector<uint8_t> &b, uint32_t v)
{
    uint8_t x[4];
    le::PutU32(x, v);
    Append(b, x, 4);
}

TEST(PcFile, OldVersionsConvert)
{
    ScratchDir dir(L"pcfile_old");
    // Version 1: a 256-byte header, one old text on page 5 that lands on page 0, one empty text.
    std::vector<uint8_t> v1(256, 0);
    memcpy(v1.data(), "nycfileheader001", 16);
    le::PutU32(v1.data() + 24, 2);
    le::PutU32(v1.data() + 32, RGB(1, 2, 3));
    for (const wchar_t *s : {L"旧い文章\r\n二行目", L""}) {
        uint8_t rec[256] = {};
        le::PutI32(rec, 100);
        PutLogFontA(rec + 20, 18, L"ＭＳ 明朝");
        // The old font is 60 bytes long, so the colour follows at 20 + 60 = 80, where the present
        // record has it at 112.
        le::PutU32(rec + 80, RGB(9, 8, 7));
        le::PutI32(rec + 84, 1);
        le::PutI32(rec + 88, 5);
        Append(v1, rec, 256);
        const std::vector<uint8_t> t = AnsiBytes(s);
        // The count covers the bytes without a terminator. The empty text stores 0 and nothing
        // after it, and must still read back as an empty string, not as a null pointer.
        AppendU32(v1, uint32_t(t.size()));
        Append(v1, t.data(), t.size());
    }
    WriteBytes(dir / L"v1.cpt", v1);
    EXPECT_EQ(GetCptFileVersion((dir / L"v1.cpt").c_str()), 1);
    PC_FILE_CONTENT c1;
    ASSERT_EQ(ReadPcFileContent((dir / L"v1.cpt").c_str(), false, &c1), PCF_OK);
    EXPECT_FALSE(c1.bHasLayout) << "the composer keeps its own block";
    ASSERT_EQ(c1.texts.size(), 2u);
    EXPECT_STREQ(c1.texts[0].lpText, L"旧い文章\r\n二行目");
    EXPECT_STREQ(c1.texts[0].lf.lfFaceName, L"ＭＳ 明朝");
    EXPECT_EQ(c1.texts[0].lf.lfHeight, 18);
    EXPECT_EQ(c1.texts[0].cr, RGB(9, 8, 7));
    EXPECT_EQ(c1.texts[0].bVertical, 1);
    EXPECT_EQ(c1.texts[0].nPage, 0);
    EXPECT_STREQ(c1.texts[1].lpText, L"");
    EXPECT_EQ(c1.crPaper, RGB(1, 2, 3));

    // Version 4 and the old greeting card: the old layout block and an old free-form text.
    for (const char *magic : {"nycfileheader004", "gcdfileheader001"}) {
        std::vector<uint8_t> v4(PC_FILE_HEADER_SIZE, 0);
        memcpy(v4.data(), magic, 16);
        // One free-form text, with the orientation at byte 28. The picture and text counts stay 0,
        // so its record follows the header directly.
        le::PutU32(v4.data() + 36, 1);
        le::PutI32(v4.data() + 28, 1);
        uint8_t *blk = v4.data() + 40;
        le::PutI32(blk, 11);
        le::PutI32(blk + 4, 22);
        PutLogFontA(blk + 8, 24, L"ゴシック");
        le::PutU32(blk + 8 + 60, RGB(4, 5, 6));
        // Each old font is 32 bytes shorter than a LOGFONTW, so places further on move by a
        // growing distance when converted: 984 becomes 1496, 16 times 32 further, and 1472 becomes
        // 2240, 24 times 32 further.
        PutLogFontA(blk + 984, 30, L"Arial");
        le::PutU32(blk + 1044, RGB(7, 7, 7));
        le::PutI32(blk + 1472, 33);
        le::PutI32(blk + 1476, 44);
        // The grid moves from 1496 to 2264 as a whole. Offsets inside it stay the same up to the
        // texts at 1336, whose slots grow from 8 bytes to 8 wide characters, or 16 bytes.
        uint8_t *grid = blk + 1496;
        le::PutI32(grid + 704, 55);  // a rectangle of the second block of thirty-five
        memset(grid + 1264, 0xAB, 48);  // not carried over
        le::PutI32(grid + 1312, 66);
        const std::vector<uint8_t> text = AnsiBytes(L"日曜");
        memcpy(grid + 1336, text.data(), text.size());
        grid[1336 + 8] = 0;  // second text: first byte 0, later bytes not
        grid[1336 + 9] = 'x';
        uint8_t rec[256] = {};
        le::PutI32(rec + 8, 4);
        le::PutI32(rec + 12, 4);
        PutLogFontA(rec + 20, 16, L"ＭＳ ゴシック");
        le::PutU32(rec + 80, RGB(3, 3, 3));
        le::PutI32(rec + 84, 2);
        Append(v4, rec, 256);
        const std::vector<uint8_t> t = AnsiBytes(L"かな");
        AppendU32(v4, uint32_t(t.size()));
        Append(v4, t.data(), t.size());
        // Eight points, four for each guide as the record says. Point i is (10i, 10i + 5), so the
        // last point of the second guide is i = 7, with y = 75.
        for (int i = 0; i < 8; ++i) AppendU32(v4, uint32_t(i * 10)), AppendU32(v4, uint32_t(i * 10 + 5));
        const bool card = magic[0] == 'g';
        const std::wstring path = dir / (card ? L"old.gcd" : L"v4.cpt");
        WriteBytes(path, v4);
        // Old and new cards both answer 4 here; it is nVersion after reading that tells them
        // apart, 4 against 5.
        EXPECT_EQ(IsGcdFile(path.c_str()), card ? 4 : 0);
        PC_FILE_CONTENT c;
        ASSERT_EQ(ReadPcFileContent(path.c_str(), card, &c), PCF_OK) << magic;
        EXPECT_EQ(c.nVersion, 4);
        EXPECT_EQ(c.nOrientation, 1);
        ASSERT_EQ(c.fxTexts.size(), 1u);
        EXPECT_STREQ(c.fxTexts[0].pszText, L"かな");
        EXPECT_STREQ(c.fxTexts[0].lf.lfFaceName, L"ＭＳ ゴシック");
        EXPECT_EQ(GetFxTextPage(c.fxTexts[0]), 2);
        EXPECT_EQ(c.fxTexts[0].pGuide2[3].y, 75);
        const uint8_t *nb = c.layout.data();
        EXPECT_EQ(le::I32(nb), 11);
        EXPECT_EQ(le::I32(nb + 4), 22);
        LOGFONTW lf;
        LogFontWFromBytes(lf, nb + 8);
        EXPECT_STREQ(lf.lfFaceName, L"ゴシック");
        EXPECT_EQ(lf.lfHeight, 24);
        EXPECT_EQ(le::U32(nb + 8 + 92), RGB(4, 5, 6));
        LogFontWFromBytes(lf, nb + 1496);
        EXPECT_STREQ(lf.lfFaceName, L"Arial");
        EXPECT_EQ(le::U32(nb + 1588), RGB(7, 7, 7));
        EXPECT_EQ(le::I32(nb + 2240), 33);
        EXPECT_EQ(le::I32(nb + 2244), 44);
        const uint8_t *ng = nb + 2264;
        EXPECT_EQ(le::I32(ng + 704), 55);
        EXPECT_EQ(ng[1264], 0);
        EXPECT_EQ(le::I32(ng + 1312), 66);
        // Room for the 8 characters of a slot and a terminator, as a full slot need not hold one.
        wchar_t w[9];
        le::GetWStr(ng + 1336, 8, w, 9);
        EXPECT_STREQ(w, L"日曜");
        le::GetWStr(ng + 1336 + 16, 8, w, 9);
        EXPECT_STREQ(w, L"") << "a text whose first byte is 0 stays empty";
        // The second character of the second text: the x left behind the zero in the old slot must
        // not be carried over.
        EXPECT_EQ(ng[1336 + 16 + 2], 0);
    }
}

} // namespace
