// The ".abm" header: the album settings at their offsets and back, and the recognition of a
// Velmora book the bookshelf already holds.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "main/startup/globals.h"
#include "main/storage/abm_export_header.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/album_transfer.h"
#include "main/storage/tests/bookshelf_test_util.h"
#include "shared/le_bytes.h"

using namespace le;

using namespace bkstest;

namespace {

// Fills a cleared record with values that can be told apart, such as layout 5, thumbnail width 120
// and zoom 80, so that a field written at another's offset shows up.
ABM_WND SampleAlbum()
{
    ABM_WND a = {};
    wcscpy(a.szName, L"第２工区 橋脚");
    a.nCover = 3;
    a.nLayout = 5;
    a.AbmSfc = 2;
    a.nThumbCx = 120;
    a.nThumbCy = 90;
    a.nZoom = 80;
    a.HideCurl = 1;
    a.Play1Snd = 1;
    a.ThumbType = 2;
    a.YokoTitle = 1;
    wcscpy(a.AbmTxtF.lfFaceName, L"ＭＳ ゴシック");
    a.AbmTxtF.lfHeight = -13;
    a.nShelfThumbFrame = 4;
    wcscpy(a.szDescription, L"説明");
    a.DspIco = 1;
    a.bBgmOnOpen = 1;
    a.jpegq = 85;
    a.tc = RGB(1, 2, 3);
    a.ndselr = 7;
    wcscpy(a.bookmark[2].szText, L"しおり");
    wcscpy(a.szVelmoraId, L"0123456789ABCDEF0123456789ABCDEF");
    return a;
}

TEST(AbmExportHeader, SettingsStandAtTheirOffsetsAndComeBack)
{
    ABM_WND a = SampleAlbum();
    ABM_EXPORT_HDR_INFO info = {6, 0, 1, 0, 1, 41, 1, 0};
    // Filled with 0xCC, so that a byte the writer leaves out reads as 204. Without this the zero
    // checks below would pass on bytes that were never written.
    std::vector<uint8_t> b(ABM_EXPORT_HDR_SIZE, 0xCC);
    BuildAbmExportHeader(b.data(), a, info);
    // The length 8 takes in the zero after the seven letters, which is part of the mark.
    EXPECT_EQ(std::string(reinterpret_cast<char *>(b.data()), 8), std::string("EXalbG9\0", 8));
    EXPECT_EQ(U32(&b[8]), 6u);
    EXPECT_EQ(std::wstring(reinterpret_cast<wchar_t *>(&b[12])), a.szName);
    EXPECT_EQ(U32(&b[528]), 5u);
    EXPECT_EQ(U32(&b[536]), 120u);
    EXPECT_EQ(U32(&b[8344]), 1u);
    EXPECT_EQ(U32(&b[8348]), 80u);
    EXPECT_EQ(U32(&b[8380]), 0u);
    EXPECT_EQ(U32(&b[8592]), 4u);
    EXPECT_EQ(U32(&b[9120]), 1u);
    EXPECT_EQ(U32(&b[9124]), 1u);
    EXPECT_EQ(U32(&b[9156]), 85u);
    EXPECT_EQ(U32(&b[9172]), 7u);
    EXPECT_EQ(U32(&b[9240]), 41u);
    EXPECT_EQ(U32(&b[9244]), 1u);
    // The sample album does have an identifier, 32 characters or 64 bytes, which is just the span
    // from 9176 to 9239. The zeros therefore come from the writer and not from an empty source.
    for (uint32_t i = 9176; i < 9240; ++i) ASSERT_EQ(b[i], 0) << i;  // identifier written empty
    for (uint32_t i = 9248; i < ABM_EXPORT_HDR_SIZE; ++i) ASSERT_EQ(b[i], 0) << i;

    ABM_WND back = {};
    ABM_EXPORT_HDR_INFO got = {};
    ASSERT_TRUE(ParseAbmExportHeader(b.data(), b.size(), &back, &got));
    EXPECT_STREQ(back.szName, a.szName);
    EXPECT_EQ(back.nLayout, 5);
    EXPECT_EQ(back.nThumbCy, 90);
    EXPECT_EQ(back.ThumbType, 2);
    EXPECT_EQ(back.Play1Snd, 0);  // never taken from the file
    EXPECT_STREQ(back.AbmTxtF.lfFaceName, L"ＭＳ ゴシック");
    EXPECT_EQ(back.AbmTxtF.lfHeight, -13);
    EXPECT_STREQ(back.szDescription, L"説明");
    EXPECT_STREQ(back.bookmark[2].szText, L"しおり");
    EXPECT_EQ(back.tc, RGB(1, 2, 3));
    EXPECT_EQ(got.nFrames, 6u);
    EXPECT_EQ(got.nPlanFlag, 41);
    EXPECT_TRUE(got.bBgm);
    EXPECT_FALSE(got.bHtml);

    // An older protection mark makes the album a book of kind 1.
    PutU32(&b[8380], 1);
    ASSERT_TRUE(ParseAbmExportHeader(b.data(), b.size(), &back, &got));
    EXPECT_EQ(back.nAbmKind, 1);
    // Other magics and short buffers are no header of this layout.
    EXPECT_FALSE(ParseAbmExportHeader(b.data(), ABM_EXPORT_HDR_SIZE - 1, &back, &got));
    // Seven letters and their zero, 8 bytes in all. The buffer has its full size again, so the
    // mark alone must cause the refusal.
    memcpy(b.data(), "MMabmG9", 8);
    EXPECT_FALSE(ParseAbmExportHeader(b.data(), b.size(), &back, &got));
}

// ExistSameVelmora gets no album list as an argument, so the fixture puts three albums into `g`
// and gives the old contents back after each test.
class SameVelmora : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = g;
        root_ = NewDir(L"velmora");
        albums_.assign(3, ABM_WND{});
        // Albums 0 and 1 share their name and differ in kind. A search that looked at names alone
        // would stop at index 0 instead of 1.
        wcscpy(albums_[0].szName, L"図鑑");
        albums_[0].nAbmKind = 0;
        wcscpy(albums_[1].szName, L"図鑑");
        albums_[1].nAbmKind = 2;
        wcscpy(albums_[2].szName, L"別名");
        albums_[2].nAbmKind = 3;
        wcscpy(albums_[2].szVelmoraId, L"0123456789ABCDEF0123456789ABCDEF");
        // Points into the vector, which must not grow or be reassigned while a test runs.
        g.lpAbm = albums_.data();
        g.nAbm = 3;
    }
    void TearDown() override
    {
        RemoveTree(root_);
        // Takes the pointer into albums_ out of `g` before the vector is destroyed with the
        // fixture.
        g = saved_;
    }
    // Writes a header and a few bytes after it to a new file and returns its path. `cut` is
    // applied last and gives the file's whole length in bytes, 0 meaning uncut.
    std::wstring File(const ABM_WND &a, bool locked = false, uint32_t cut = 0)
    {
        std::vector<uint8_t> b(ABM_EXPORT_LOCKED_HDR_SIZE + 4);
        ABM_EXPORT_HDR_INFO info = {};
        info.bLocked = locked;
        BuildAbmExportHeader(b.data(), a, info);
        // The identifier is written empty by this writer; books made elsewhere carry it.
        memcpy(&b[9176], a.szVelmoraId, 64);
        // The buffer was made for the longer, locked header; an ordinary file ends 4 bytes after
        // the shorter one.
        if (!locked) b.resize(ABM_EXPORT_HDR_SIZE + 4);
        if (cut) b.resize(cut);
        // The running number gives each call its own file, so several files can be used in one
        // test.
        std::wstring p = Join(root_, L"book" + std::to_wstring(++n_) + L".abm");
        WriteText(p, std::string(b.begin(), b.end()));
        return p;
    }
    GLOBAL_DATA saved_;
    std::wstring root_;
    std::vector<ABM_WND> albums_;
    int n_ = 0;
};

// The kind has to agree as well as the name. For kind 3 the identifier decides: 何でも is found at
// index 2 by its identifier, while 別名, that album's own name, is not found when the last character
// differs.
TEST_F(SameVelmora, BooksAreFoundByNameOrIdentifierOrdinaryAlbumsNever)
{
    struct Case {
        const char *what;
        const wchar_t *name, *id;
        int kind;
        int found;  // album index, -1 none
    } cases[] = {
        {"ordinary album of the same name", L"図鑑", L"", 0, -1},
        {"kind 2 by name", L"図鑑", L"", 2, 1},
        {"kind 1 of that name: no kind 1 album", L"図鑑", L"", 1, -1},
        {"kind 3 by identifier, names differ", L"何でも", L"0123456789ABCDEF0123456789ABCDEF", 3, 2},
        {"kind 3, another identifier", L"別名", L"0123456789ABCDEF0123456789ABCDEX", 3, -1},
    };
    for (const Case &c : cases) {
        ABM_WND a = {};
        wcscpy(a.szName, c.name);
        wcscpy(a.szVelmoraId, c.id);
        a.nAbmKind = c.kind;
        // 99 is neither an index nor -1, so the check shows that the function sets the result also
        // when nothing matches.
        int hit = 99;
        int r = ExistSameVelmora(nullptr, File(a).c_str(), &hit);
        EXPECT_EQ(r, c.found >= 0 ? 1 : 0) << c.what;
        EXPECT_EQ(hit, c.found) << c.what;
    }
}

TEST_F(SameVelmora, FilesThatAreNoTransferFileNeverMatch)
{
    // A copy of the kind 2 album, which matches when its file is whole. The refusals below thus
    // come from the file and not from the settings in it.
    ABM_WND a = albums_[1];
    int hit = 99;
    EXPECT_EQ(ExistSameVelmora(nullptr, File(a, true).c_str(), &hit), 1);  // locked: the block follows
    // The ordinary header is complete here, but the file ends 10 bytes into what a locked one
    // needs after it. The next file ends at 5000, inside the header itself.
    EXPECT_EQ(ExistSameVelmora(nullptr, File(a, true, ABM_EXPORT_HDR_SIZE + 10).c_str(), &hit), 0);
    EXPECT_EQ(ExistSameVelmora(nullptr, File(a, false, 5000).c_str(), &hit), 0);
    EXPECT_EQ(ExistSameVelmora(nullptr, Join(root_, L"none.abm").c_str(), &hit), 0);
    // The first call found index 1, so -1 proves that a later call without a match reset it.
    EXPECT_EQ(hit, -1);
}

} // namespace

namespace {

TEST(AbmExportUnit, SizesAndTheDrawingExtensionOverlapTheRecordLength)
{
    std::vector<uint8_t> frame(880);
    // A changing pattern, so that a frame record shifted by a few bytes does not compare equal.
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = uint8_t(i * 7);
    ABM_EXPORT_UNIT u = {1000, 20, 30, 0, 40, 0, 500, {}};
    uint8_t b[ABM_EXPORT_UNIT_SIZE];
    BuildAbmExportUnit(b, u, frame.data());
    // The unit's total length: 916 fixed bytes and the sizes of the parts, here 2506.
    EXPECT_EQ(U32(b), 916u + 500 + 1000 + 20 + 30 + 40);
    // The record length counts its own 4 bytes, the 880 of the frame and the thumbnail: 884 + 500
    // = 1384. The frame starts right after it at 36, and 36 + 880 gives the 916 above.
    EXPECT_EQ(U32(b + 32), 884u + 500);
    EXPECT_EQ(memcmp(b + 36, frame.data(), 880), 0);
    ABM_EXPORT_UNIT back = {};
    std::vector<uint8_t> frameBack(880);
    ASSERT_TRUE(ParseAbmExportUnit(b, &back, frameBack.data()));
    EXPECT_EQ(back.dwThumbSize, 500u);
    EXPECT_EQ(back.dwXmlSize, 40u);
    EXPECT_EQ(frameBack, frame);

    ABM_EXPORT_UNIT d = {1000, 0, 0, 0, 0, 77, 0, {L'n', L's', L'd', 0}};
    BuildAbmExportUnit(b, d, frame.data());
    // The extension takes two bytes a character from offset 28, so its third letter falls on 32,
    // where the record length stood in the unit before. Its terminating zero follows at 34.
    EXPECT_EQ(std::wstring(reinterpret_cast<wchar_t *>(b + 28), 3), L"nsd");
    EXPECT_EQ(U16(b + 34), 0);
    ASSERT_TRUE(ParseAbmExportUnit(b, &back, nullptr));
    EXPECT_STREQ(back.szDrawExt, L"nsd");
    // With a drawing the bytes at 32 are letters, so no thumbnail size may be worked out from
    // them; the 500 of the earlier unit must be gone too.
    EXPECT_EQ(back.dwThumbSize, 0u);

    // With all sizes 0 only the fixed lengths remain, and such a unit is still accepted.
    ABM_EXPORT_UNIT e = {};
    BuildAbmExportUnit(b, e, frame.data());
    EXPECT_EQ(U32(b), 916u);
    EXPECT_EQ(U32(b + 32), 884u);
    EXPECT_TRUE(ParseAbmExportUnit(b, &back, nullptr));
}

TEST(AbmExportUnit, DamagedUnitsAreRefused)
{
    std::vector<uint8_t> frame(880);
    uint8_t good[ABM_EXPORT_UNIT_SIZE];
    ABM_EXPORT_UNIT d = {1000, 0, 0, 0, 0, 77, 0, {L'x', L'l', L's', 0}};
    BuildAbmExportUnit(good, d, frame.data());
    // Each case overwrites a few bytes of the good unit at offset `at`. The extension xls starts
    // at 28, so a dot there makes .ls, a backslash at 30 makes x\s, and an x at 34 replaces the
    // terminating zero.
    struct Case {
        const char *what;
        uint32_t at;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"sizes above the unit", 4, {0xFF, 0xFF, 0xFF, 0x7F}},
        {"unit shorter than its header", 0, {0x10, 0, 0, 0}},
        {"drawing extension with a dot", 28, {'.', 0}},
        {"drawing extension leaving the folder", 30, {'\\', 0}},
        {"unterminated extension", 34, {'x', 0}},
        {"empty unit with bytes after it", 4, {0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        uint8_t b[ABM_EXPORT_UNIT_SIZE];
        // A new copy for each case, so that the damage of one does not cause the refusal of the
        // next.
        memcpy(b, good, sizeof b);
        memcpy(b + c.at, c.bytes.data(), c.bytes.size());
        ABM_EXPORT_UNIT u = {};
        EXPECT_FALSE(ParseAbmExportUnit(b, &u, nullptr)) << c.what;
    }
}

} // namespace
