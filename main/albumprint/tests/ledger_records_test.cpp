// The stored records: the album-print settings block and the page-configuration file, byte
// for byte, and how truncated or damaged files are refused.
#include <gtest/gtest.h>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include "ledger_fixture.h"
#include "main/albumprint/layout_files.h"
#include "main/albumprint/page_config.h"
#include "main/albumprint/page_config_file.h"
#include "main/albumprint/page_layout.h"
#include "main/albumprint/print_option.h"
#include "main/startup/globals.h"
#include "main/storage/abm_paths.h"
#include "main/storage/album_profile_ops.h"
#include "platform/Corvell/pictures.h"
#include "shared/testing/message_boxes.h"
#include "shared/testing/scratch.h"
#include "shared/testing/program_folder.h"
#include "shared/testing/picture_bytes.h"

namespace {

// The file is opened in binary so that no line-end translation changes the bytes. A file that
// cannot be opened yields an empty string, the same as a file of length 0, so tests that care
// about the difference look at the file attributes as well.
std::string ReadBytes(const std::wstring &path)
{
    std::ifstream f(path.c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Stores UTF-16 with the low byte first and without a terminator, so the caller must have zeroed
// the field beforehand. The full-width letter U+FF2D, for example, is stored as 2D FF, which shows
// up any loss of the high byte.
void PutText(uint8_t *at, const wchar_t *text)
{
    for (size_t i = 0; text[i]; ++i) {
        at[2 * i] = uint8_t(text[i]);
        at[2 * i + 1] = uint8_t(text[i] >> 8);
    }
}

TEST(PrntAbmOption, StoredBlockRoundTripsByteForByte)
{
    // Every numeric byte differs; the texts are terminated and zero after their end.
    uint8_t in[kPrntAbmOptionBytes];
    // Since 7 is odd, the pattern repeats only after 256 bytes, and neighbouring bytes differ by
    // 7. A field read from the wrong offset, or with its bytes swapped, therefore gets another
    // value. Bytes 4 to 7 are 1F 26 2D 34, so nRows must read as 0x342D261F.
    for (uint32_t i = 0; i < kPrntAbmOptionBytes; ++i) in[i] = uint8_t(i * 7 + 3);
    // Offsets are in bytes and lengths in wide characters. The last four are the face names of
    // four fonts stored 92 bytes apart from offset 32, each name starting 28 bytes into its font
    // and filling the remaining 64 bytes.
    struct Text {
        uint32_t off, chars;
        const wchar_t *text;
    } texts[] = {{444, 256, L"PDF"}, {984, 32, L"PDF"}, {1078, 32, L"A4"}, {1164, 96, L"wineps.drv"},
                 {32 + 28, 32, L"ＭＳ 明朝"}, {124 + 28, 32, L"游ゴシック"}, {216 + 28, 32, L"Arial"},
                 {308 + 28, 32, L"Courier"}};
    for (const Text &t : texts) {
        // The whole field is cleared before the text goes in, since the pattern bytes would
        // otherwise follow the text without a terminator. For the A4 field that is 64 bytes, of
        // which PutText then fills 4.
        memset(in + t.off, 0, 2 * t.chars);
        PutText(in + t.off, t.text);
    }
    PRNTABM_OPTION o;
    PrntAbmOptionFromBytes(o, in);
    uint8_t out[kPrntAbmOptionBytes];
    PrntAbmOptionToBytes(out, o);
    // Comparing the entire block covers fields and gaps that no check below names. The assertion
    // stops at the first difference, so the reported offset is the lowest one that failed.
    for (uint32_t i = 0; i < kPrntAbmOptionBytes; ++i) ASSERT_EQ(out[i], in[i]) << "offset " << i;
    // A few fields at their places.
    EXPECT_EQ(o.nRows, int32_t(uint32_t(in[4]) | uint32_t(in[5]) << 8 | uint32_t(in[6]) << 16 | uint32_t(in[7]) << 24));
    EXPECT_STREQ(o.szPrinter, L"PDF");
    EXPECT_STREQ(o.lfHeader.lfFaceName, L"游ゴシック");
    EXPECT_STREQ(o.szDriver, L"wineps.drv");
    EXPECT_EQ(uint16_t(o.dmCollate), uint16_t(in[1076] | in[1077] << 8));
    // The top byte is widened to unsigned before the shift: in[1375] is 0x9C, and shifting that by
    // 24 as a plain int would overflow into the sign bit.
    EXPECT_EQ(uint32_t(o.bLinesOnEmpty), uint32_t(in[1372] | in[1373] << 8 | in[1374] << 16 | uint32_t(in[1375]) << 24));
}

TEST(PrntAbmOption, DefaultsAndClamps)
{
    PRNTABM_OPTION o{};
    o.bDuplexMargin = 1;
    o.dmOrientation = 2;
    // With true as the second argument the duplex margin and the orientation survive the reset
    // while the layout values are replaced. The call without it further down clears the margin as
    // well.
    SetPrntAbmDefaults(o, true);
    EXPECT_EQ(o.nCols, 1);
    EXPECT_EQ(o.nRows, 3);
    EXPECT_EQ(o.nTextLines, 14);
    EXPECT_EQ(o.bDuplexMargin, 1);  // kept
    EXPECT_EQ(o.dmOrientation, 2);
    SetPrntAbmDefaults(o);
    EXPECT_EQ(o.bDuplexMargin, 0);

    // Rows and columns are pulled to the nearest limit, 1 or 16, so 17 and 40 both become 16. Text
    // lines and header size instead fall back to 14 and 50 when out of range: 50 lines become 14,
    // not 49. The last two rows hold values at or near the limits that must pass unchanged, among
    // them a header size of 0 and of 100. The print range ends as 0 whatever it was.
    struct Case {
        int32_t rows, cols, lines, header, range;
        int32_t wantRows, wantCols, wantLines, wantHeader;
    } cases[] = {
        {0, 0, 0, -1, 2, 1, 1, 14, 50},   {17, 40, 50, 101, 1, 16, 16, 14, 50},
        {16, 16, 49, 100, 0, 16, 16, 49, 100}, {3, 2, 1, 0, 0, 3, 2, 1, 0},
    };
    for (const Case &c : cases) {
        o.nRows = c.rows;
        o.nCols = c.cols;
        o.nTextLines = c.lines;
        o.nHeaderSize = c.header;
        o.nPrintRange = c.range;
        ClampPrntAbmOption(o);
        EXPECT_EQ(o.nRows, c.wantRows) << c.rows;
        EXPECT_EQ(o.nCols, c.wantCols) << c.cols;
        EXPECT_EQ(o.nTextLines, c.wantLines) << c.lines;
        EXPECT_EQ(o.nHeaderSize, c.wantHeader) << c.header;
        EXPECT_EQ(o.nPrintRange, 0);
    }
}

// A page configuration of `frames` frames, a thumbnail and `images` pictures.
PAGE_CONFIG_FILE SampleConfig(int frames, int images)
{
    // The frame and picture counts in the header are not filled in here. The tests rely on
    // WritePageConfigFile to store counts that match the vectors, so adding a record or picture
    // needs no second change.
    PAGE_CONFIG_FILE pc;
    for (int i = 0; i < frames; ++i) {
        ABM_FRAME f{};
        f.nPage = uint16_t(i / 2);
        // Each frame is shifted by its index, so a record read from the wrong slot is noticed.
        // Frame 0 is (10, 20, 300, 400) and frame 1 is (11, 21, 301, 401); later tests use these
        // numbers as literals, so changing them here breaks those expectations.
        SetSrect(&f.rcFrame, int16_t(10 + i), int16_t(20 + i), int16_t(300 + i), int16_t(400 + i));
        SetSrect(&f.rcMemo, 5, 6, 7, 8);
        f.lfMemo.lfHeight = -13;
        wcscpy(f.lfMemo.lfFaceName, L"Arial");
        f.crMemo = RGB(1, 2, 3 + i);
        SetFrameFlag(&f, 4, TRUE);
        // Flag 9 is set on even frames only, whereas flag 4 is set on all of them, so both states
        // of a flag go through the record.
        SetFrameFlag(&f, 9, i % 2 == 0);
        std::vector<uint8_t> rec(kPageCfgRecordSize);
        FrameToFileRecord(rec.data(), &f);
        pc.records.push_back(rec);
    }
    pc.thumb = testing_util::JpegBytes(40, 30, RGB(250, 246, 236));
    for (int i = 0; i < images; ++i) {
        pc.images.push_back(testing_util::JpegBytes(8 + i, 8, RGB(40 * i, 90, 160)));
        // Odd pictures carry -1 and even ones a real colour, so both forms of the transparent
        // colour are written and read back.
        pc.hdr.entry[i].crTransparent = i % 2 ? -1 : LONG(RGB(255, 0, 255));
        pc.hdr.entry[i].rc = SRECT{int16_t(i), 0, 500, 500};
    }
    return pc;
}

// Holds a scratch folder for as long as the object lives, so it must outlast every path taken from
// it. Path only joins names and creates nothing, which lets a test also ask for a file that does
// not exist.
struct ConfigFolder {
    testing_util::ScratchDir dir{L"pagecfg"};
    std::wstring Path(const wchar_t *name) const { return dir.path + L"\\" + name; }
};

TEST(PageConfigFile, WrittenFileReadsBackByteForByte)
{
    ConfigFolder folder;
    PAGE_CONFIG_FILE pc = SampleConfig(6, 3);
    const std::wstring path = folder.Path(L"six.gll");
    ASSERT_EQ(WritePageConfigFile(path.c_str(), pc), 1);
    const std::string bytes = ReadBytes(path);
    // The file has no padding: an 8224-byte header, 432 bytes per frame, the thumbnail, then the
    // pictures in order. With six frames the thumbnail starts at 8224 + 2592 = 10816. The offsets
    // edited by the other tests follow from this same sum.
    ASSERT_EQ(bytes.size(), 8224 + 6 * 432 + pc.thumb.size() + pc.images[0].size() + pc.images[1].size() +
                                pc.images[2].size());
    EXPECT_EQ(bytes.substr(0, 15), "tolvar_pagecfg0");
    PAGE_CONFIG_FILE back;
    ASSERT_EQ(ReadPageConfigFile(path.c_str(), &back, 1), PAGECFG_OK);
    EXPECT_EQ(back.hdr.nFrames, 6);
    EXPECT_EQ(back.hdr.nImages, 3);
    EXPECT_EQ(back.records, pc.records);
    EXPECT_EQ(back.thumb, pc.thumb);
    EXPECT_EQ(back.images, pc.images);
    EXPECT_EQ(back.hdr.entry[1].crTransparent, -1);
    EXPECT_EQ(back.hdr.entry[2].rc.left, 2);
    // The record's layout fields come back into a frame, its name and kind untouched.
    ABM_FRAME f{};
    wcscpy(f.szFile, L"keep.jpg");
    f.nKind = 7;
    // Record 3 was built with i = 3, which gives left 10 + 3 = 13, bottom 400 + 3 = 403, blue 3 +
    // 3 = 6, and flag 9 off because 3 is odd.
    FrameFromFileRecord(&f, back.records[3].data());
    EXPECT_STREQ(f.szFile, L"keep.jpg");
    EXPECT_EQ(f.nKind, 7u);
    EXPECT_EQ(f.rcFrame.left, 13);
    EXPECT_EQ(f.rcFrame.bottom, 403);
    EXPECT_EQ(f.lfMemo.lfHeight, -13);
    EXPECT_STREQ(f.lfMemo.lfFaceName, L"Arial");
    EXPECT_EQ(f.crMemo, RGB(1, 2, 6));
    EXPECT_TRUE(GetFrameFlag(&f, 4));
    EXPECT_FALSE(GetFrameFlag(&f, 9));
    // Writing what was read gives the same bytes.
    ASSERT_EQ(WritePageConfigFile(path.c_str(), back), 1);
    EXPECT_EQ(ReadBytes(path), bytes);
}

TEST(PageConfigFile, EveryTruncationIsRefused)
{
    ConfigFolder f;
    PAGE_CONFIG_FILE pc = SampleConfig(4, 2);
    const std::wstring path = f.Path(L"whole.gll"), cut = f.Path(L"cut.gll");
    ASSERT_EQ(WritePageConfigFile(path.c_str(), pc), 1);
    const std::string bytes = ReadBytes(path);
    // The cuts fall on or one byte before the boundaries of the format: nothing at all, inside the
    // tag, one byte short of the header, a header without records, inside the first record, one
    // byte short of the last record, of the thumbnail, of the first picture and of the second.
    const size_t lengths[] = {0, 15, 8223, 8224, 8224 + 431, 8224 + 4 * 432 - 1, 8224 + 4 * 432 + pc.thumb.size() - 1,
                              bytes.size() - pc.images[1].size() - 1, bytes.size() - 1};
    for (size_t len : lengths) {
        testing_util::WriteString(cut, bytes.substr(0, len));
        const PageCfgRead r = ReadPageConfigFile(cut.c_str(), nullptr, 1);
        EXPECT_EQ(r, PAGECFG_SHORT) << len;
        testing_util::BoxAnswerer boxes(IDOK);
        EXPECT_EQ(InstallLayoutFile(nullptr, cut.c_str()), 0) << len;
    }
    // Header and records alone suffice where only they are read.
    testing_util::WriteString(cut, bytes.substr(0, 8224 + 4 * 432));
    // The last argument chooses how much is read. With 0 the thumbnail and pictures may be absent,
    // while the same bytes would count as short with 1.
    EXPECT_EQ(ReadPageConfigFile(cut.c_str(), nullptr, 0), PAGECFG_OK);
    EXPECT_EQ(ReadPageConfigFile(f.Path(L"none.gll").c_str(), nullptr, 1), PAGECFG_MISSING);
}

TEST(PageConfigFile, CountsAndOffsetsOutOfBoundsAreRefused)
{
    ConfigFolder f;
    PAGE_CONFIG_FILE pc = SampleConfig(2, 1);
    const std::wstring path = f.Path(L"base.gll"), bad = f.Path(L"bad.gll");
    ASSERT_EQ(WritePageConfigFile(path.c_str(), pc), 1);
    const std::string bytes = ReadBytes(path);
    // Overwrites four bytes in place, so the file keeps its length and each case differs from the
    // valid file in a single header field.
    auto put = [](std::string &b, size_t off, int32_t v) { memcpy(&b[off], &v, 4); };
    // The header has the frame count at 16, the thumbnail's offset and size at 20 and 24, the
    // picture count at 28, and the first picture's offset and size at 32 and 36. PAGECFG_BAD
    // stands for values that contradict the format, PAGECFG_SHORT for plausible ones that need
    // more bytes than the file has. With two frames the thumbnail must start at 8224 + 864 = 9088,
    // so 9000 is bad, while 200 frames would need 94624 bytes and is short.
    struct Mutation {
        const char *what;
        size_t off;
        int32_t value;
        PageCfgRead want;
    } cases[] = {
        {"no frames", 16, 0, PAGECFG_BAD},
        {"negative frames", 16, -5, PAGECFG_BAD},
        {"too many frames", 16, 257, PAGECFG_BAD},
        {"frames past the end", 16, 200, PAGECFG_SHORT},
        {"33 images", 28, 33, PAGECFG_BAD},
        {"negative images", 28, -1, PAGECFG_BAD},
        {"thumbnail elsewhere", 20, 9000, PAGECFG_BAD},
        {"thumbnail past the end", 24, 1 << 30, PAGECFG_SHORT},
        {"negative thumbnail", 24, -100, PAGECFG_BAD},
        {"image offset inside the thumbnail", 32, 8224 + 2 * 432 + 10, PAGECFG_BAD},
        {"image past the end", 36, 1 << 30, PAGECFG_SHORT},
        {"negative image size", 36, -2, PAGECFG_BAD},
    };
    for (const Mutation &m : cases) {
        std::string b = bytes;
        put(b, m.off, m.value);
        testing_util::WriteString(bad, b);
        EXPECT_EQ(ReadPageConfigFile(bad.c_str(), nullptr, 1), m.want) << m.what;
        // The answerer is created inside the loop and before the call that may open a box, so each
        // case counts only its own messages.
        testing_util::BoxAnswerer boxes(IDOK);
        EXPECT_EQ(InstallLayoutFile(nullptr, bad.c_str()), 0) << m.what;
        EXPECT_EQ(boxes.Finish().size(), 1u) << m.what;  // the user is told
    }
}

// What no picture decodes from is refused: such a file is never installed. Every other value
// a record or a picture entry holds is taken as it stands: the album window lets a frame be
// dragged partly off the spread and saves the layout so, a picture placed past the spread is
// cut by the page, and a font or colour value is the frame's own. A frame without area or
// wholly off the spread is read as placed in the middle of the spread, as the album's opening
// places one; an empty, hidden or far-reaching memo only places text.
TEST(PageConfigFile, OnlyWhatDoesNotDecodeIsRefusedEveryValueIsTaken)
{
    ConfigFolder f;
    PAGE_CONFIG_FILE pc = SampleConfig(2, 1);
    const std::wstring path = f.Path(L"base.gll"), bad = f.Path(L"bad.gll");
    ASSERT_EQ(WritePageConfigFile(path.c_str(), pc), 1);
    ASSERT_EQ(CheckPageConfigFile(path.c_str()), PAGECFG_OK);
    const std::string bytes = ReadBytes(path);
    // The geometry begins 332 bytes into a record. From there the frame rectangle is at 2, the
    // memo rectangle at 10, the font weight at 36 and the memo colour at 80, which are the offsets
    // the edits below add.
    const size_t geom = 8224 + 432 + 332;  // the second frame's geometry
    const size_t thumb = 8224 + 2 * 432, image = thumb + pc.thumb.size();
    auto put16 = [](std::string &b, size_t off, int16_t v) { memcpy(&b[off], &v, 2); };
    auto put32 = [](std::string &b, size_t off, int32_t v) { memcpy(&b[off], &v, 4); };
    const struct {
        const char *what;
        std::function<void(std::string &)> edit;
    } refused[] = {
        {"a thumbnail that does not decode", [&](std::string &b) { put32(b, thumb, 0); }},
        {"a background picture that does not decode", [&](std::string &b) { put32(b, image, 0); }},
    };
    for (const auto &m : refused) {
        std::string b = bytes;
        m.edit(b);
        testing_util::WriteString(bad, b);
        EXPECT_EQ(CheckPageConfigFile(bad.c_str()), PAGECFG_BAD) << m.what;
        EXPECT_EQ(ReadPageConfigFile(bad.c_str(), nullptr, 0), PAGECFG_OK) << m.what;
        testing_util::BoxAnswerer boxes(IDOK);
        EXPECT_EQ(InstallLayoutFile(nullptr, bad.c_str()), 0) << m.what;
        EXPECT_EQ(boxes.Finish().size(), 1u) << m.what;
    }
    // Unaltered, the second frame is (11, 21, 301, 401), and edits outside its rectangle must
    // leave that as it is. A frame without area, such as left 11 with right 11, or wholly off the
    // spread comes back as (300, 300, 700, 700), whereas left -120 still overlaps the spread and
    // is kept.
    const struct {
        const char *what;
        std::function<void(std::string &)> edit;
        SRECT frame;  // the second frame as read
    } taken[] = {
        {"a frame partly left of the spread", [&](std::string &b) { put16(b, geom + 2, -120); }, {-120, 21, 301, 401}},
        {"a frame past the spread's bottom", [&](std::string &b) { put16(b, geom + 8, 1180); }, {11, 21, 301, 1180}},
        {"a frame wholly right of the spread",
         [&](std::string &b) { put16(b, geom + 2, 1100); put16(b, geom + 6, 1300); }, {300, 300, 700, 700}},
        {"an inverted frame", [&](std::string &b) { put16(b, geom + 2, 400); put16(b, geom + 6, 100); }, {300, 300, 700, 700}},
        {"a frame of no width", [&](std::string &b) { put16(b, geom + 6, 11); }, {300, 300, 700, 700}},
        {"a heavy font weight", [&](std::string &b) { put32(b, geom + 36, 5000); }, {11, 21, 301, 401}},
        {"a text colour with a high byte", [&](std::string &b) { put32(b, geom + 80, -2); }, {11, 21, 301, 401}},
        {"a picture placed past the spread", [&](std::string &b) { put16(b, 32 + 12 + 4, 1500); }, {11, 21, 301, 401}},
        {"a transparent colour with a high byte", [&](std::string &b) { put32(b, 32 + 8, 0x12000000); }, {11, 21, 301, 401}},
        {"an empty memo", [&](std::string &b) { for (int k = 0; k < 4; ++k) put16(b, geom + 10 + 2 * size_t(k), 0); }, {11, 21, 301, 401}},
        {"a hidden memo", [&](std::string &b) { for (int k = 0; k < 4; ++k) put16(b, geom + 10 + 2 * size_t(k), int16_t(~(100 + k))); }, {11, 21, 301, 401}},
        {"a memo beyond the spread", [&](std::string &b) { put16(b, geom + 16, 1099); }, {11, 21, 301, 401}},
    };
    for (const auto &t : taken) {
        std::string b = bytes;
        t.edit(b);
        testing_util::WriteString(bad, b);
        PAGE_CONFIG_FILE back;
        EXPECT_EQ(CheckPageConfigFile(bad.c_str(), &back), PAGECFG_OK) << t.what;
        // A failed expectation does not leave the loop, so without this test a refused file would
        // lead to indexing a record that is not there.
        if (back.records.size() != 2) continue;
        FRAME_GEOM g{};
        FrameGeomFromFile(&g, back.records[1].data() + 332);
        EXPECT_EQ(g.rcFrame.left, t.frame.left) << t.what;
        EXPECT_EQ(g.rcFrame.top, t.frame.top) << t.what;
        EXPECT_EQ(g.rcFrame.right, t.frame.right) << t.what;
        EXPECT_EQ(g.rcFrame.bottom, t.frame.bottom) << t.what;
        EXPECT_EQ(ReadBytes(bad), b) << t.what << ": the file is only read";
    }
}

// An album whose own configuration holds a frame the user dragged partly off the spread is
// laid out by it: the frame stays where the user put it and the file stays where it is.
TEST(PageConfigFile, AnAlbumConfigurationWithAFramePartlyOffTheSpreadIsApplied)
{
    ledgertest::LedgerShelf shelf(5);
    ABM_WND &a = shelf[0];
    wchar_t cfg[MAX_PATH];
    ASSERT_TRUE(GetAbmPageCfgPath(&a, cfg));
    PAGE_CONFIG_FILE pc = SampleConfig(2, 0);
    ASSERT_EQ(WritePageConfigFile(cfg, pc), 1);
    std::string b = ReadBytes(cfg);
    const int16_t off = -150;
    // Only the first frame's left edge is changed, two bytes into its geometry. Its right edge
    // stays 300, so part of the frame still lies on the spread.
    memcpy(&b[8224 + 332 + 2], &off, 2);
    testing_util::WriteString(cfg, b);
    // The profile is saved while the frames are still in memory, and they are released only
    // afterwards. What ApplyPageConfigToAlbum produces then has to come from the stored profile
    // and configuration. The tests below prepare their albums in the same order.
    SaveAlbumProfile(&a, 0, 0, 1);
    FreePtr(&a.lpFrame);
    {
        testing_util::BoxAnswerer boxes(IDOK);
        EXPECT_EQ(ApplyPageConfigToAlbum(&a, 0, 0), 1);
        EXPECT_TRUE(boxes.Finish().empty()) << "nothing to tell";
    }
    EXPECT_EQ(ReadBytes(cfg), b) << "the album's configuration stays";
    EXPECT_EQ(GetFileAttributesW((std::wstring(cfg) + L".bad").c_str()), INVALID_FILE_ATTRIBUTES);
    // Reloading shows that the new layout reached the stored profile and not just the window's
    // memory. The two configured frames repeat over six: frames 0, 2 and 4 take the moved
    // rectangle and frames 1, 3 and 5 the second one.
    ASSERT_TRUE(LoadAlbumProfile(&a, 0, 1, 0));
    ASSERT_EQ(a.nNum, 6);
    for (int k = 0; k < a.nNum; k += 2) {
        EXPECT_EQ(a.lpFrame[k].rcFrame.left, -150) << k;
        EXPECT_EQ(a.lpFrame[k].rcFrame.right, 300) << k;
        EXPECT_EQ(a.lpFrame[k + 1].rcFrame.left, 11) << k;
    }
    FRAME_GEOM *geoms = nullptr;
    // Two further readers of the same file must agree on the moved edge. LoadPageConfig returns
    // the number of frames, while ReadPageConfigFrames returns 1 and gives the number through its
    // last argument. The caller releases both arrays with FreePtr.
    ASSERT_EQ(LoadPageConfig(&a, &geoms, nullptr), 2);
    EXPECT_EQ(geoms[0].rcFrame.left, -150);
    FreePtr(&geoms);
    SRECT *frames = nullptr;
    int count = 0;
    ASSERT_EQ(ReadPageConfigFrames(&a, &frames, nullptr, &count), 1);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(frames[0].left, -150);
    FreePtr(&frames);
}

// An album whose own configuration is cut keeps its frames and its profile
// as they were; the file is kept aside and the album goes on with the built-in configuration.
TEST(PageConfigFile, ADamagedAlbumConfigurationIsNotApplied)
{
    ledgertest::LedgerShelf shelf(5);
    ABM_WND &a = shelf[0];
    wchar_t cfg[MAX_PATH];
    ASSERT_TRUE(GetAbmPageCfgPath(&a, cfg));
    PAGE_CONFIG_FILE pc = SampleConfig(2, 0);
    ASSERT_EQ(WritePageConfigFile(cfg, pc), 1);
    // The cut leaves 8756 bytes: the header, one full record and 100 of the second record's 432
    // bytes. The header still announces two frames, so the file is short even though its first
    // frame could be read.
    std::string b = ReadBytes(cfg).substr(0, 8224 + 432 + 100);  // the second record cut
    testing_util::WriteString(cfg, b);
    SaveAlbumProfile(&a, 0, 0, 1);
    FreePtr(&a.lpFrame);
    // Taken after the save and before the configuration is applied, so the comparison below covers
    // only what ApplyPageConfigToAlbum does.
    const std::string profile = ReadBytes(shelf.Profile(0));
    testing_util::BoxAnswerer boxes(IDOK);
    EXPECT_EQ(ApplyPageConfigToAlbum(&a, 0, 0), 0);
    EXPECT_EQ(boxes.Finish().size(), 1u) << "the user is told the file was set aside";
    EXPECT_EQ(ReadBytes(shelf.Profile(0)), profile) << "the album's profile is as it was";
    EXPECT_EQ(ReadBytes(std::wstring(cfg) + L".bad"), b) << "kept aside, not deleted";
    EXPECT_EQ(LoadPageConfig(&a, nullptr, nullptr), kDefaultPageConfigFrames);
}

// What the format allows is no damage: pictures counted with entry 0 at offset 0 (the file
// draws none) and a thumbnail or background picture the decoder cannot read (it goes
// undrawn). The album is laid out by such a file, and the file stays where it is.
TEST(PageConfigFile, AnAlbumConfigurationTheFormatAllowsIsAppliedAndKept)
{
    auto put32 = [](std::string &b, size_t off, int32_t v) { memcpy(&b[off], &v, 4); };
    const size_t thumb = 8224 + 2 * 432;
    // Applying an album's own configuration is more lenient than installing a layout: the
    // undecodable pictures that CheckPageConfigFile refuses are accepted here. The edit also
    // receives the configuration because the first picture's place depends on the thumbnail's
    // size.
    struct Case {
        const char *what;
        int images;
        std::function<void(std::string &, const PAGE_CONFIG_FILE &)> edit;
    } const cases[] = {
        {"three pictures counted, none placed", 0, [&](std::string &b, const PAGE_CONFIG_FILE &) { put32(b, 28, 3); }},
        {"a thumbnail that does not decode", 1, [&](std::string &b, const PAGE_CONFIG_FILE &) { put32(b, thumb, 0); }},
        {"a background picture that does not decode", 1,
         [&](std::string &b, const PAGE_CONFIG_FILE &pc) { put32(b, thumb + pc.thumb.size(), 0); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new shelf for every case keeps a configuration or profile from one case out of the
        // next.
        ledgertest::LedgerShelf shelf(5);
        ABM_WND &a = shelf[0];
        wchar_t cfg[MAX_PATH];
        ASSERT_TRUE(GetAbmPageCfgPath(&a, cfg));
        PAGE_CONFIG_FILE pc = SampleConfig(2, c.images);
        ASSERT_EQ(WritePageConfigFile(cfg, pc), 1);
        std::string b = ReadBytes(cfg);
        c.edit(b, pc);
        testing_util::WriteString(cfg, b);
        SaveAlbumProfile(&a, 0, 0, 1);
        FreePtr(&a.lpFrame);
        EXPECT_EQ(ApplyPageConfigToAlbum(&a, 0, 0), 1);
        EXPECT_EQ(a.nNum, 6) << "laid out two frames a spread";
        EXPECT_EQ(ReadBytes(cfg), b) << "the album's configuration stays as it was";
        EXPECT_EQ(GetFileAttributesW((std::wstring(cfg) + L".bad").c_str()), INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(LoadPageConfig(&a, nullptr, nullptr), 2);
    }
}

struct AlbumConfig : ledgertest::LedgerShelf {
    AlbumConfig() : ledgertest::LedgerShelf(4) {}
    std::wstring PageCfg()
    {
        wchar_t p[MAX_PATH];
        GetAbmPageCfgPath(&abm[0], p);
        return p;
    }
};

// A foreign file is kept aside and the user told where; one set aside later takes a numbered
// name, so the earlier one stays too.
TEST(PageConfigFile, AForeignFileIsKeptAsideNeverDeleted)
{
    AlbumConfig shelf;
    // At 9000 bytes the file is longer than the 8224-byte header, so it is its tag that gives it
    // away and not its length. The second file, cut to 100 bytes, is also too short for a header.
    std::string foreign(9000, 'x');
    memcpy(&foreign[0], "another_format!", 15);
    const std::string second = foreign.substr(0, 100);
    std::vector<std::wstring> texts;
    {
        testing_util::BoxAnswerer boxes(IDOK);
        testing_util::WriteString(shelf.PageCfg(), foreign);
        EXPECT_FALSE(IsPageConfigFile(shelf.PageCfg().c_str()));
        // The call that sets the file aside returns 0. Only the next call, which finds no
        // configuration at all, returns the built-in frame count, so a caller has to cope with 0
        // as a result.
        EXPECT_EQ(LoadPageConfig(&shelf.abm[0], nullptr, nullptr), 0);
        // The album goes on with the default configuration; the user's file is still there.
        EXPECT_EQ(GetFileAttributesW(shelf.PageCfg().c_str()), INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(ReadBytes(shelf.PageCfg() + L".bad"), foreign);
        EXPECT_EQ(LoadPageConfig(&shelf.abm[0], nullptr, nullptr), kDefaultPageConfigFrames);
        testing_util::WriteString(shelf.PageCfg(), second);
        FRAME_GEOM *geoms = nullptr;
        uint8_t *flags = nullptr;
        EXPECT_EQ(LoadPageConfig(&shelf.abm[0], &geoms, &flags), 0);
        texts = boxes.Finish();
    }
    EXPECT_EQ(ReadBytes(shelf.PageCfg() + L".bad"), foreign) << "the earlier file set aside was replaced";
    EXPECT_EQ(ReadBytes(shelf.PageCfg() + L".bad2"), second);
    ASSERT_EQ(texts.size(), 2u) << "each file set aside is told";
    // The closing bracket belongs to the search: the bare name ending in .bad would also be found
    // inside one ending in .bad2, and the check could not tell the two apart.
    EXPECT_NE(texts[0].find(shelf.PageCfg() + L".bad」"), std::wstring::npos) << texts[0];
    EXPECT_NE(texts[1].find(shelf.PageCfg() + L".bad2」"), std::wstring::npos) << texts[1];
}

TEST(PageConfigFile, HeaderSumFollowsTheFile)
{
    AlbumConfig shelf;
    // Without a configuration file the sum is 0.
    EXPECT_EQ(GetPageConfigSum(&shelf.abm[0]), 0);
    PAGE_CONFIG_FILE pc = SampleConfig(4, 0);
    ASSERT_EQ(WritePageConfigFile(shelf.PageCfg().c_str(), pc), 1);
    const std::string bytes = ReadBytes(shelf.PageCfg());
    uint16_t want = 0;
    // Each header byte counts as signed and is multiplied by its offset, and the total wraps at 16
    // bits. The first byte thus adds nothing, and a byte of FF at offset 20 adds -20. Records and
    // pictures are not summed themselves; going from four frames to six changes the sum through
    // the header, where the count at offset 16 alone adds 2 * 16 = 32.
    for (size_t i = 0; i < 8224; ++i) want = uint16_t(want + int(int8_t(bytes[i])) * int(i));
    EXPECT_EQ(GetPageConfigSum(&shelf.abm[0]), want);
    pc = SampleConfig(6, 0);
    ASSERT_EQ(WritePageConfigFile(shelf.PageCfg().c_str(), pc), 1);
    EXPECT_NE(GetPageConfigSum(&shelf.abm[0]), want);
}

TEST(LayoutFiles, ADroppedLayoutIsInstalledUnderAFreeName)
{
    AlbumConfig shelf;
    ConfigFolder f;
    PAGE_CONFIG_FILE pc = SampleConfig(3, 1);
    const std::wstring path = f.Path(L"mine.gll");
    ASSERT_EQ(WritePageConfigFile(path.c_str(), pc), 1);
    ASSERT_TRUE(IsPageConfigFile(path.c_str()));
    ASSERT_NE(InstallLayoutFile(nullptr, path.c_str()), 0);
    ASSERT_NE(InstallLayoutFile(nullptr, path.c_str()), 0);
    const std::wstring llist = std::wstring(g.szInstallDir) + L"\\LList";
    // The first install keeps the file's own name and bytes. The second must not overwrite it,
    // which the count of two files confirms.
    EXPECT_EQ(ReadBytes(llist + L"\\mine.gll"), ReadBytes(path));
    EXPECT_EQ(GetLayoutGroupFiles(nullptr, nullptr, L".", nullptr), 2);  // the second under a new name
}

TEST(LayoutFiles, TheBuildMakesTheDefaultLayouts)
{
    // The layouts the build draws into the program folder are whole page configurations.
    const std::wstring llist = testing_util::ProgramDir() + L"\\LList\\000";
    for (const wchar_t *name : {L"__def000.gll", L"__def006.gll", L"__def011.gll", L"__def014.gll", L"__def015.gll",
                                L"__def020.gll", L"__def021.gll"}) {
        PAGE_CONFIG_FILE pc;
        // Reading with 1 takes in the thumbnail and pictures too, so a layout file that was cut
        // while being written fails here.
        ASSERT_EQ(ReadPageConfigFile((llist + L"\\" + name).c_str(), &pc, 1), PAGECFG_OK) << name;
        EXPECT_GT(pc.thumb.size(), 100u) << name;
        // The returned bitmap belongs to the caller and is released with FreePtr.
        void *dib = LoadLayoutThumbnailDib((llist + L"\\" + name).c_str());
        EXPECT_NE(dib, nullptr) << name;
        FreePtr(&dib);
    }
    PAGE_CONFIG_FILE def;
    ASSERT_EQ(ReadPageConfigFile((llist + L"\\__def000.gll").c_str(), &def, 0), PAGECFG_OK);
    FRAME_GEOM builtIn[kDefaultPageConfigFrames];
    GetDefaultPageConfig(builtIn);
    // This has to be an assertion that ends the test, because the loop below uses the built-in
    // count to index the records read from the file.
    ASSERT_EQ(def.hdr.nFrames, kDefaultPageConfigFrames);
    for (int i = 0; i < kDefaultPageConfigFrames; ++i) {
        ABM_FRAME f{};
        FrameFromFileRecord(&f, def.records[size_t(i)].data());
        EXPECT_EQ(memcmp(&f.rcFrame, &builtIn[i].rcFrame, sizeof(SRECT)), 0) << i;
        EXPECT_EQ(memcmp(&f.rcMemo, &builtIn[i].rcMemo, sizeof(SRECT)), 0) << i;
    }
}

} // namespace
