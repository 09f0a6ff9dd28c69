// Byte layouts of the album profile's records, checked against literal offsets.
#include <gtest/gtest.h>
#include "shared/album_profile/album_records.h"
#include "album_test_util.h"

using namespace abmtest;

namespace {

// Fills album profile records with known values, turns them into bytes and reads those bytes at
// literal offsets, so a moved or resized field fails at its own number. SampleFrame builds the
// frame that two of the tests start from, and SameFrame compares it after the way back. Where a
// target is filled with 0xEE first, a byte the writer skips shows up. The later tests begin with
// hand-made 8-bit records, convert them to the wide form and back, and compare whole buffers.
ABM_FRAME SampleFrame()
{
    ABM_FRAME f{};
    // Non-null on purpose: the zero expected at offset 0 then proves that the writer drops the
    // handle.
    f.hImage = reinterpret_cast<void *>(uintptr_t(0x12345678abcdULL));
    wcscpy(f.szFile, L"現場写真_0001.JPG");
    f.nKind = ABM_KIND_LINK;
    f.dwReserved[0] = 0x11111111;
    f.dwReserved[1] = 0x22222222;
    f.dwReserved[2] = 0x33333333;
    f.dwMediaId = 0xCAFEBABE;
    // The bytes of both times differ from one another, so swapped halves or a wrong byte order
    // cannot pass.
    f.ftFile[0] = {0x01020304, 0x05060708};
    f.ftFile[1] = {0x0A0B0C0D, 0x0E0F1011};
    wcscpy(f.szText, L"wav");
    wcscpy(f.szShootDate, L"20231015123045");  // 14 characters, no room for a terminator in the file
    f.hCell = reinterpret_cast<HWND>(uintptr_t(0x7777));
    f.nPage = 12;
    SetSrect(&f.rcFrame, 100, 200, 500, -1);
    // The complements are negative coordinates: ~532 is -533. A reader that widened the 16-bit
    // edges without their sign would fail on them.
    SetSrect(&f.rcMemo, ~532, ~100, ~732, ~400);
    f.lfMemo.lfHeight = -16;
    f.lfMemo.lfWeight = 700;
    f.lfMemo.lfCharSet = SHIFTJIS_CHARSET;
    wcscpy(f.lfMemo.lfFaceName, L"ＭＳ Ｐゴシック");
    f.crMemo = RGB(1, 2, 3);
    f.nRotation = 270;
    f.nSortWork = -5;
    SetFrameFlag(&f, FRMFLAG_SOUND, TRUE);
    SetFrameFlag(&f, FRMFLAG_DRAWING, TRUE);
    f.abFlags[100] = 0x5A;  // reserved bytes of the area survive too
    return f;
}

// Leaves out hImage and hCell, which are not stored. The counts cover the four 16-bit edges of a
// rectangle (8 bytes) and the numeric head of the font before its face name (28 bytes). Texts are
// compared up to their terminator, so leftovers behind it do not matter.
bool SameFrame(const ABM_FRAME &a, const ABM_FRAME &b)
{
    return wcscmp(a.szFile, b.szFile) == 0 && a.nKind == b.nKind && a.dwMediaId == b.dwMediaId &&
           memcmp(a.dwReserved, b.dwReserved, sizeof a.dwReserved) == 0 &&
           memcmp(a.ftFile, b.ftFile, sizeof a.ftFile) == 0 && wcscmp(a.szText, b.szText) == 0 &&
           wcscmp(a.szShootDate, b.szShootDate) == 0 && a.nPage == b.nPage &&
           memcmp(&a.rcFrame, &b.rcFrame, 8) == 0 && memcmp(&a.rcMemo, &b.rcMemo, 8) == 0 &&
           memcmp(&a.lfMemo, &b.lfMemo, 28) == 0 && wcscmp(a.lfMemo.lfFaceName, b.lfMemo.lfFaceName) == 0 &&
           a.crMemo == b.crMemo && a.nRotation == b.nRotation && a.nSortWork == b.nSortWork &&
           memcmp(a.abFlags, b.abFlags, sizeof a.abFlags) == 0;
}

} // namespace

TEST(AlbumRecords, FrameFieldsLieAtTheirOffsets)
{
    ABM_FRAME f = SampleFrame();
    // The fill makes the zeros expected below meaningful: a handle or padding byte the writer
    // passed over would still read 0xEE.
    std::vector<uint8_t> b(ABM_FRAME_SIZE, 0xEE);
    AbmFrameToBytes(b.data(), f);
    EXPECT_EQ(Get32(b, 0), 0u) << "a live picture handle is not stored";
    EXPECT_EQ(GetW(b, 4, 260), L"現場写真_0001.JPG");
    EXPECT_EQ(Get32(b, 524), 4100u);
    EXPECT_EQ(Get32(b, 528), 0x11111111u);
    EXPECT_EQ(Get32(b, 536), 0x33333333u);
    EXPECT_EQ(Get32(b, 540), 0xCAFEBABEu);
    EXPECT_EQ(Get32(b, 544), 0x01020304u);
    // High half of the second time: 544 + 8 for the first time + 4 for the low half.
    EXPECT_EQ(Get32(b, 556), 0x0E0F1011u);
    EXPECT_EQ(GetW(b, 560, 14), L"wav");
    // The 14 units run from 588 to 615, right up to the cell window at 616. GetW stops by count
    // here, as no zero unit ends the text.
    EXPECT_EQ(GetW(b, 588, 14), L"20231015123045");
    EXPECT_EQ(Get16(b, 616), 0u) << "the cell window is not stored";
    EXPECT_EQ(Get16(b, 620), 12u);
    EXPECT_EQ(Get16(b, 622), 100u);
    EXPECT_EQ(Get16(b, 628), 0xFFFFu);
    EXPECT_EQ(int16_t(Get16(b, 630)), ~532);
    EXPECT_EQ(int32_t(Get32(b, 640)), -16);
    EXPECT_EQ(Get32(b, 656), 700u);
    EXPECT_EQ(b[663], SHIFTJIS_CHARSET);
    EXPECT_EQ(GetW(b, 668, 32), L"ＭＳ Ｐゴシック");
    EXPECT_EQ(Get32(b, 732), RGB(1, 2, 3));
    EXPECT_EQ(Get16(b, 736), 270u);
    EXPECT_EQ(int32_t(Get32(b, 740)), -5);
    EXPECT_EQ(b[744], 0x01) << "flag 0";
    // Flags are packed eight to a byte, lowest bit first: flag 23 is bit 7 of byte 2, so 744 + 2
    // holds 0x80.
    EXPECT_EQ(b[746], 0x80) << "flag 23";
    EXPECT_EQ(b[844], 0x5A);
    // The memo rectangle ends at 638 and the font starts at 640, which leaves two bytes of
    // padding.
    EXPECT_EQ(b[638], 0) << "padding is zero";

    ABM_FRAME back{};
    // Starts non-null so that the reader has to clear it; a reader that merely skipped the field
    // would leave 1 here.
    back.hImage = reinterpret_cast<void *>(1);
    AbmFrameFromBytes(back, b.data());
    EXPECT_TRUE(SameFrame(f, back));
    EXPECT_EQ(back.hImage, nullptr) << "a stored handle is never taken as live";
    EXPECT_EQ(back.hCell, nullptr);
}

TEST(AlbumRecords, BookmarkAndFontLayouts)
{
    ABM_BOOKMARK bm{};
    wcscpy(bm.szText, L"基礎工事");
    bm.nFrame = 0x1234;
    bm.nStyle = 16;
    std::vector<uint8_t> b(ABM_BOOKMARK_SIZE);
    AbmBookmarkToBytes(b.data(), bm);
    EXPECT_EQ(GetW(b, 0, 128), L"基礎工事");
    // The text takes 128 units of two bytes, which puts the frame number at 256 and the style at
    // 258.
    EXPECT_EQ(Get16(b, 256), 0x1234u);
    EXPECT_EQ(b[258], 16);

    // LOGFONTA and LOGFONTW share the 28-byte head; the face name goes through code page 932.
    LOGFONTW lf{};
    lf.lfHeight = -12;
    lf.lfItalic = 1;
    wcscpy(lf.lfFaceName, L"写真");
    std::vector<uint8_t> a(LOGFONTA_SIZE), w(LOGFONTW_SIZE);
    LogFontAToBytes(a.data(), lf);
    LogFontWToBytes(w.data(), lf);
    EXPECT_EQ(memcmp(a.data(), w.data(), 28), 0);
    // Two double-byte characters and the terminator, five bytes from 28 to 32.
    EXPECT_EQ(std::vector<uint8_t>(a.begin() + 28, a.begin() + 33), std::vector<uint8_t>({0x8E, 0xCA, 0x90, 0x5E, 0}));
    LOGFONTW back{};
    LogFontAFromBytes(back, a.data());
    EXPECT_STREQ(back.lfFaceName, L"写真");
    EXPECT_EQ(back.lfHeight, -12);
}

// Every field of the current header, set to a distinct value, found at its offset.
TEST(AlbumRecords, CurrentHeaderOffsets)
{
    ALBUMPROFILEHDRG9 h{};
    h.nNum = 7;
    wcscpy(h.szName, L"第1工区アルバム");
    h.nCover = 5;
    h.nLayout = 6;
    h.AbmSfc = 3;
    // The last of the 30 bookmarks shows the record size as well: 280 + 29 * 260 = 7820, and its
    // end at 8080 is where the thumbnail width begins.
    wcscpy(h.bookmark[29].szText, L"最後");
    h.bookmark[29].nFrame = 99;
    h.nThumbCx = 136;
    h.nThumbCy = 96;
    wcscpy(h.szLinkDir, L"D:\\写真");
    // Four 32-bit edges from 8608, so the bottom edge lies at 8608 + 12 = 8620.
    h.rcWnd = {10, 20, 30, 40};
    h.nZoom = 125;
    h.YokoTitle = 1;
    h.nProtectMark = 0;
    wcscpy(h.AbmTxtF.lfFaceName, L"メイリオ");
    h.Opening = 1;
    h.FixThumb = 2;
    wcscpy(h.szCopyright, L"著作");
    wcscpy(h.szDescription, L"説明");
    h.DspIco = 3;
    h.jpegq = 80;
    h.tc = 0x00FF8040;
    h.ndselr = 4;
    wcscpy(h.szVelmoraId, L"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");  // all 32 characters
    h.XmlView = 1;
    std::vector<uint8_t> b(ABM_HDR_G9_SIZE, 0xEE);
    AbmHdrG9ToBytes(b.data(), h);

    EXPECT_EQ(std::string(reinterpret_cast<char *>(b.data())), "MMabmG9");
    EXPECT_EQ(b[7], 0);
    // The entry for the bookmark's frame number reads 32 bits at 8076, so it also takes in the
    // style byte and the byte after it; 99 comes out because both are zero. The zero expected at
    // 8656 counts as written because the buffer held 0xEE before.
    struct {
        size_t off;
        uint32_t value;
    } ints[] = {{8, 7}, {268, 5}, {272, 6}, {276, 3}, {280 + 29 * 260 + 256, 99}, {8080, 136}, {8084, 96},
                {8608, 10}, {8620, 40}, {8624, 125}, {8656, 0}, {8660, 1}, {8856, 1}, {8872, 2}, {9388, 3},
                {9424, 80}, {9436, 0x00FF8040}, {9440, 4}, {9508, 1}};
    for (auto &c : ints) EXPECT_EQ(Get32(b, c.off), c.value) << "offset " << c.off;
    EXPECT_EQ(GetW(b, 12, 128), L"第1工区アルバム");
    EXPECT_EQ(GetW(b, 280 + 29 * 260, 128), L"最後");
    EXPECT_EQ(GetW(b, 8088, 260), L"D:\\写真");
    EXPECT_EQ(GetW(b, 8756 + 28, 32), L"メイリオ");
    EXPECT_EQ(GetW(b, 8876, 128), L"著作");
    EXPECT_EQ(GetW(b, 9132, 128), L"説明");
    EXPECT_EQ(GetW(b, 9444, 32), L"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
    // The identifier fills 9444 to 9507 and XmlView follows at 9508, so a terminator written after
    // the 32nd unit would land in the next field.
    EXPECT_EQ(Get16(b, 9506), uint16_t('5')) << "32nd unit of the identifier, no terminator";
    // ASSERT ends the test at the first wrong byte instead of reporting up to 728 of them.
    for (size_t i = 9512; i < ABM_HDR_G9_SIZE; ++i) ASSERT_EQ(b[i], 0) << "reserved byte " << i;

    ALBUMPROFILEHDRG9 back;
    AbmHdrG9FromBytes(back, b.data());
    EXPECT_EQ(back.nNum, 7);
    EXPECT_STREQ(back.szName, h.szName);
    // The file has no terminator for this text, so the reader must add one behind the 32nd
    // character for the comparison to end.
    EXPECT_STREQ(back.szVelmoraId, h.szVelmoraId);
    EXPECT_EQ(back.rcWnd.bottom, 40);
    EXPECT_STREQ(back.AbmTxtF.lfFaceName, L"メイリオ");
    EXPECT_EQ(back.tc, 0x00FF8040u);
}

TEST(AlbumRecords, LayoutsByMagic)
{
    struct {
        const char *magic;
        uint32_t size;
    } cases[] = {{"MMalbum", 140}, {"MMalbu1", 144}, {"MMalbu2", 256}, {"MMalbu3", 1024},
                 {"MMalbu4", 4096}, {"MMalbuG", 8192}, {"MMabmG9", 10240}};
    for (auto &c : cases) {
        uint8_t m[8] = {};
        // Copies the seven letters; the eighth byte stays zero and belongs to the magic, as the
        // unterminated case below shows.
        memcpy(m, c.magic, 7);
        const ABM_LAYOUT_INFO *l = FindAbmLayout(m);
        // Must be an ASSERT, since the next line dereferences the result.
        ASSERT_NE(l, nullptr) << c.magic;
        EXPECT_EQ(l->nHdrSize, c.size) << c.magic;
    }
    // An unknown magic gets no layout at all, even when it differs from a known one just in its
    // last two characters.
    uint8_t newer[8] = {'M', 'M', 'a', 'b', 'm', 'H', '1', 0};
    EXPECT_EQ(FindAbmLayout(newer), nullptr);
    uint8_t unterminated[8] = {'M', 'M', 'a', 'b', 'm', 'G', '9', 'x'};
    EXPECT_EQ(FindAbmLayout(unterminated), nullptr);
}

// The previous layout's 8-bit texts go through code page 932 both ways; a cut never splits a
// double-byte character.
TEST(AlbumRecords, PreviousHeaderTextsUseTheAnsiCodePage)
{
    // Zero-filled, because the whole buffer is compared after the round trip: bytes not set here
    // have to come back as zero.
    std::vector<uint8_t> g(ABM_HDR_G_SIZE);
    PutAscii(g, 0, "MMalbuG");
    Put32(g, 8, 3);
    PutBytes(g, 12, kSjisKojiShashin);
    PutBytes(g, 152, kSjisKojiShashin);  // bookmark 0
    // An 8-bit bookmark text takes 128 bytes, so the frame number follows at 128 and the style at
    // 130, against 256 and 258 in the current layout.
    Put16(g, 152 + 128, 2);
    g[152 + 130] = 4;
    PutBytes(g, 4120, {'C', ':', '\\'});
    PutBytes(g, 4120 + 3, kSjisKojiShashin);
    PutBytes(g, 4496 + 28, kSjisKojiShashin);  // text font face
    Put32(g, 4928, 1);                        // XmlView
    std::vector<uint8_t> g9(ABM_HDR_G9_SIZE);
    ASSERT_EQ(ConvertAbmHdrGToG9(g9.data(), g.data()), 1);
    EXPECT_EQ(GetW(g9, 12, 128), L"工事写真");
    EXPECT_EQ(GetW(g9, 280, 128), L"工事写真");
    EXPECT_EQ(Get16(g9, 280 + 256), 2u);
    EXPECT_EQ(g9[280 + 258], 4);
    EXPECT_EQ(GetW(g9, 8088, 260), L"C:\\工事写真");
    EXPECT_EQ(GetW(g9, 8756 + 28, 32), L"工事写真");
    EXPECT_EQ(Get32(g9, 9508), 1u);

    std::vector<uint8_t> again(ABM_HDR_G_SIZE);
    ASSERT_EQ(ConvertAbmHdrG9ToG(again.data(), g9.data()), 1);
    EXPECT_EQ(again, g) << "previous layout survives the round trip";

    ALBUMPROFILEHDRG9 h{};
    // 127 characters need 254 bytes in code page 932, twice what the 128-byte field can take.
    // Whole characters fit up to 63 * 2 = 126 bytes; byte 126 would hold just the first half of
    // the 64th and stays zero.
    for (int i = 0; i < 127; ++i) h.szName[i] = L'写';
    AbmHdrGToBytes(g.data(), h);
    EXPECT_EQ(g[12 + 124], 0x8E) << "63 characters fit in 127 bytes";
    EXPECT_EQ(g[12 + 125], 0xCA);
    EXPECT_EQ(g[12 + 126], 0) << "the 64th would be split";
    EXPECT_EQ(g[12 + 127], 0);
    // A null on either side is answered with 0, where a finished conversion returns 1.
    EXPECT_EQ(ConvertAbmHdrGToG9(nullptr, g.data()), 0);
    EXPECT_EQ(ConvertAbmHdrG9ToG(g.data(), nullptr), 0);
}

TEST(AlbumRecords, OlderFrameRecord)
{
    std::vector<uint8_t> r(ABM_OLD_FRAME_SIZE);
    Put32(r, 0, 0xDEADBEEF);
    PutBytes(r, 4, kSjisShashinJpg);
    Put32(r, 264, ABM_KIND_LINK);
    Put32(r, 280, 0x1234);           // media id
    Put32(r, 284, 0xAAAA0001);       // first file time
    // The 14 digits end at 327, and the cell window starts at 328 with the non-zero byte 0x44. A
    // reader that looked for a terminator would add a "D" to the date.
    PutAscii(r, 314, "20010203040506");
    Put32(r, 328, 0x4444);           // cell window
    Put16(r, 332, 3);                // page
    Put16(r, 334, 100);
    // The memo rectangle starts at 342, behind the frame rectangle at 334, so its bottom edge is
    // at 342 + 6.
    Put16(r, 348, 400);              // memo bottom
    Put32(r, 352, uint32_t(-20));    // font height
    PutBytes(r, 352 + 28, kSjisKojiShashin);
    Put32(r, 412, RGB(9, 8, 7));
    Put16(r, 416, 90);
    ABM_FRAME f{};
    AbmOldFrameFromBytes(f, r.data());
    EXPECT_STREQ(f.szFile, L"写真.jpg");
    EXPECT_EQ(f.nKind, ABM_KIND_LINK) << "the kind is carried, a link stays a link";
    EXPECT_EQ(f.dwMediaId, 0x1234u);
    EXPECT_EQ(f.ftFile[0].dwLowDateTime, 0xAAAA0001u);
    EXPECT_STREQ(f.szShootDate, L"20010203040506");
    EXPECT_EQ(f.hImage, nullptr);
    EXPECT_EQ(f.hCell, nullptr);
    EXPECT_EQ(f.nPage, 3);
    EXPECT_EQ(f.rcFrame.left, 100);
    EXPECT_EQ(f.rcMemo.bottom, 400);
    EXPECT_EQ(f.lfMemo.lfHeight, -20);
    EXPECT_STREQ(f.lfMemo.lfFaceName, L"工事写真");
    EXPECT_EQ(f.crMemo, RGB(9, 8, 7));
    EXPECT_EQ(f.nRotation, 90);

    std::vector<uint8_t> back(ABM_OLD_FRAME_SIZE, 0xEE);
    AbmOldFrameToBytes(back.data(), f);
    // The handles were set to non-zero values above and are written as zero, so the expected
    // record is adjusted before the comparison. The 0xEE fill of the target makes unset bytes and
    // padding count too.
    Put32(r, 0, 0);
    Put32(r, 328, 0);
    EXPECT_EQ(back, r) << "same bytes but the two handles";

    // Taken into a frame that holds more than the record: what the record lacks stays.
    ABM_FRAME held = SampleFrame();
    FrameRecordAToW(r.data(), &held);
    EXPECT_STREQ(held.szFile, L"写真.jpg");
    EXPECT_EQ(held.nKind, ABM_KIND_LINK);
    EXPECT_EQ(held.nRotation, 90);
    // The sort value and the flag area have no place in the older record, so the values from
    // SampleFrame must still be there.
    EXPECT_EQ(held.nSortWork, -5);
    EXPECT_EQ(held.abFlags[100], 0x5A);
    EXPECT_STREQ(held.szText, L"wav") << "an empty sound extension in the record keeps the frame's";
    // Null on either side must do nothing; the name checked afterwards shows that the held frame
    // was not cleared.
    FrameRecordAToW(nullptr, &held);
    FrameRecordAToW(r.data(), nullptr);
    EXPECT_STREQ(held.szFile, L"写真.jpg");
}
