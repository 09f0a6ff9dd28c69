// Transfer files of the two versions before this one ("EXalbG5", "EXalbG7"), built in code from
// their byte layout: what the import takes from them, and the damaged ones it refuses.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "main/albumcommands/tests/abmcmd_test_util.h"
#include "main/storage/abm_file_scan.h"
#include "main/storage/abm_import.h"
#include "main/storage/tests/folder_snapshot.h"
#include "main/storage/tests/older_transfer_bytes.h"
#include "main/storage/tests/probe_file.h"
#include "shared/album_profile/album_records.h"
#include "shared/le_bytes.h"
#include "shared/testing/message_boxes.h"

using namespace abmcmdtest;
using namespace oldabmtest;
using testing_util::FixChecksum;
using testing_util::Snapshot;

namespace {

struct OldFrame {
    const wchar_t *file;         // empty: an empty frame
    std::string thumb, image, sound, memo, rtf, xml, draw;
    const char *drawExt = "";
    const wchar_t *soundExt = L"";
    uint32_t storedLen = 0;      // 0: the right unit length
};

// A file of layout "EXalbG7" (or "EXalbG5") with the given frames, the three covers section
// and, for G7, "kphotoInf.ini".
std::string BuildG7(const std::vector<OldFrame> &frames, const char *magic = "EXalbG7")
{
    std::string b(8192, '\0');
    memcpy(&b[0], magic, 8);
    Put32(b, 8, uint32_t(frames.size()));
    PutText(b, 12, L"旧版の工事アルバム");
    Put32(b, 140, 2);                       // cover
    Put32(b, 400, 7);                       // layout type
    Put32(b, 404, 5);                       // page surface
    PutText(b, 416 + 132 * 3, L"完成");     // bookmark 3
    b[416 + 132 * 3 + 128] = 1;             // its frame
    Put32(b, 4380, 80);                     // zoom
    Put32(b, 4380 + 32, 0);                 // protection mark
    PutText(b, 4420 + 28, L"ＭＳ 明朝");    // title font face
    PutText(b, 4568, L"著作権表示");
    Put32(b, 4920, 2);                      // plan flag of the source bookshelf
    Put32(b, 4924, 1);                      // kphotoInf.ini follows the covers
    for (const OldFrame &f : frames) {
        std::string u(468, '\0');
        ABM_FRAME rec = {};
        wcscpy(rec.szFile, f.file);
        wcscpy(rec.szText, f.soundExt);
        const uint32_t sizes[6] = {uint32_t(f.image.size()), uint32_t(f.sound.size()), uint32_t(f.memo.size()),
                                   uint32_t(f.rtf.size()), uint32_t(f.xml.size()), uint32_t(f.draw.size())};
        uint32_t len = 468 + uint32_t(f.thumb.size());
        for (int k = 0; k < 6; ++k) {
            Put32(u, 4 + 4 * k, sizes[k]);
            len += sizes[k];
        }
        Put32(u, 0, f.storedLen ? f.storedLen : len);
        memcpy(&u[28], f.drawExt, strlen(f.drawExt));
        Put32(u, 32, 436 + uint32_t(f.thumb.size()));
        AbmOldFrameToBytes(reinterpret_cast<uint8_t *>(&u[36]), rec);
        b += u;
        if (f.file[0] && !f.image.empty()) b += f.thumb + f.image + f.sound + f.memo + f.rtf + f.xml + f.draw;
    }
    b += ">>>bcrceparator<<<";
    std::string cover(4, '\0');
    Put32(cover, 0, 1);
    b += cover;
    Put32(cover, 0, 5);
    b += cover + "front";
    Put32(cover, 0, 0);
    b += cover + cover;                     // no back cover, no spine
    if (magic[6] == '7') {
        Put32(cover, 0, 1);
        b += cover;
        Put32(cover, 0, 9);
        b += cover + "[kphoto]\n";
    }
    b += std::string(4, '\0');
    FixChecksum(&b);
    return b;
}

std::vector<OldFrame> TwoFrames()
{
    OldFrame p{L"P001.JPG", "TH", "\xFF\xD8" "old-jpeg", "RIFF", Ansi(L"工事の文章"), "{\\rtf1 old}",
               Ansi(L"<写真情報/>"), "nsd-bytes", "nsd", L"wav"};
    OldFrame empty{L""};
    return {p, empty};
}

} // namespace

TEST(AbmTransferG5, AnOlderFileComesInWithItsTextsInUtf16)
{
    Shelf s;
    const std::wstring path = s.root / L"old.abm";
    testing_util::WriteString(path, BuildG7(TwoFrames()));
    int target = -1;
    ASSERT_EQ(ImportAbmFile(nullptr, path.c_str(), &target), 1);
    ABM_WND &a = Shelf::Album(target);
    EXPECT_STREQ(a.szName, L"旧版の工事アルバム");
    EXPECT_EQ(a.nZoom, 80);
    EXPECT_EQ(a.nLayout, 7);
    EXPECT_EQ(a.AbmSfc, 5);
    EXPECT_STREQ(a.bookmark[3].szText, L"完成");
    EXPECT_EQ(a.bookmark[3].nFrame, 1);
    EXPECT_STREQ(a.szCopyright, L"著作権表示");
    EXPECT_STREQ(a.AbmBkTtlF.lfFaceName, L"ＭＳ 明朝");
    const auto files = Snapshot(s.Folder(target));
    EXPECT_EQ(files.at(L"P001.JPG"), std::string("\xFF\xD8" "old-jpeg"));
    EXPECT_EQ(files.at(L"P001.wav"), "RIFF");
    EXPECT_EQ(files.at(L"P001.rtf"), "{\\rtf1 old}");
    EXPECT_EQ(files.at(L"P001.nsd"), "nsd-bytes");
    EXPECT_EQ(files.at(L"@FrCvr@"), "front");
    EXPECT_EQ(files.at(L"kphotoInf.ini"), "[kphoto]\n");
    const std::wstring memo = L"\xFEFF工事の文章", xml = L"\xFEFF<写真情報/>";
    EXPECT_EQ(files.at(L"P001.txt"), std::string(reinterpret_cast<const char *>(memo.data()), memo.size() * 2));
    EXPECT_EQ(files.at(L"P001.XML"), std::string(reinterpret_cast<const char *>(xml.data()), xml.size() * 2));
    ASSERT_EQ(LoadAlbumProfile(&a, 0, 1, 0), 1);
    ASSERT_EQ(a.nNum, 2);
    EXPECT_STREQ(a.lpFrame[0].szFile, L"P001.JPG");
    EXPECT_EQ(a.lpFrame[1].szFile[0], 0);
}

// The versions before this one kept thumbnails of their own making: a frame of such a file gets
// its thumbnail anew from the picture it brings; a picture that cannot be read keeps the stored one.
TEST(AbmTransferG5, AnOlderFilesThumbnailsAreMadeAnewFromThePictures)
{
    Shelf s;
    const std::wstring real = s.root / L"real.jpg";
    WritePicture(real);
    std::vector<OldFrame> frames = TwoFrames();
    frames[0].image = testing_util::ReadString(real);
    frames[0].thumb = "OLD-THUMBNAIL";
    OldFrame unreadable = TwoFrames()[0];
    unreadable.file = L"P002.JPG";
    unreadable.thumb = "KEPT";
    frames.push_back(unreadable);
    for (const char *magic : {"EXalbG5", "EXalbG7"}) {
        const std::wstring path = s.root / L"old.abm";
        testing_util::WriteString(path, BuildG7(frames, magic));
        int target = -1;
        ASSERT_EQ(ImportAbmFile(nullptr, path.c_str(), &target), 1) << magic;
        ABM_WND &a = Shelf::Album(target);
        ASSERT_EQ(LoadAlbumProfile(&a, 0, 1, 0), 1) << magic;
        ASSERT_EQ(a.nNum, 3) << magic;
        const ABM_FRAME &made = a.lpFrame[0], &kept = a.lpFrame[2];
        ASSERT_TRUE(made.hImage && made.hImage != ABM_THUMB_IN_FILE) << magic;
        const std::string thumb(static_cast<const char *>(made.hImage), GetPtrLen(made.hImage));
        EXPECT_NE(thumb, "OLD-THUMBNAIL") << magic;
        EXPECT_GT(thumb.size(), 40u) << magic;  // a picture block, not the old bytes
        ASSERT_TRUE(kept.hImage && kept.hImage != ABM_THUMB_IN_FILE) << magic;
        EXPECT_EQ(std::string(static_cast<const char *>(kept.hImage), GetPtrLen(kept.hImage)), "KEPT") << magic;
        SaveAlbumProfile(&a, 1, 0, 0);
    }
}

TEST(AbmTransferG5, AUnitLengthTooLargeForItsRecordIsReadByTheRecord)
{
    Shelf s;
    std::vector<OldFrame> frames = TwoFrames();
    frames[0].drawExt = "";
    frames[0].draw.clear();
    frames[0].storedLen = 468 + 1000000;   // more thumbnail than picture
    const std::wstring path = s.root / L"old.abm";
    testing_util::WriteString(path, BuildG7(frames, "EXalbG5"));
    ABM_SCAN *scan = new ABM_SCAN;
    EXPECT_EQ(ScanAbmFile(path.c_str(), scan), ABM_SCAN_OK);
    EXPECT_EQ(scan->nLayoutCode, 103);
    ASSERT_EQ(scan->units.size(), 2u);
    EXPECT_EQ(scan->units[0].u.dwThumbSize, 2u);
    // "EXalbG5" files carry no "kphotoInf.ini", whatever the word the later layout uses holds.
    EXPECT_FALSE(scan->kphotoInf.bPresent);
    delete scan;
}

TEST(AbmTransferG5, DamagedOlderFilesRestoreNothing)
{
    Shelf s;
    const std::string good = BuildG7(TwoFrames());
    const auto before = Snapshot(s.data);
    const std::wstring path = s.root / L"bad.abm";
    std::vector<std::string> bad;
    for (size_t cut : {size_t(8), size_t(8192), size_t(8192 + 468), good.size() / 2, good.size() - 1})
        bad.push_back(good.substr(0, cut));
    std::string flipped = good;
    flipped[8192 + 470] ^= 0x33;            // a thumbnail byte: the checksum no longer holds
    bad.push_back(flipped);
    std::string evil = good;                // a frame named outside the album, checksum mended
    ABM_FRAME rec = {};
    wcscpy(rec.szFile, L"..\\..\\evil.exe");
    AbmOldFrameToBytes(reinterpret_cast<uint8_t *>(&evil[8192 + 36]), rec);
    FixChecksum(&evil);
    bad.push_back(evil);
    testing_util::BoxAnswerer boxes(IDOK);
    for (size_t k = 0; k < bad.size(); ++k) {
        testing_util::WriteString(path, bad[k]);
        int target = -1;
        EXPECT_EQ(ImportAbmFile(nullptr, path.c_str(), &target), 0) << k;
        EXPECT_EQ(Snapshot(s.data), before) << k;
    }
}

// Both older layouts through the scan at every length they can be cut to and with flipped
// bytes whose checksum is made to match: nothing but bare names inside the album gets through.
TEST(AbmTransferG5, EveryTruncationIsRefusedAndFlipsNameOnlyBareFiles)
{
    Shelf s;
    ABM_SCAN *scan = new ABM_SCAN;
    for (const char *magic : {"EXalbG5", "EXalbG7"}) {
        const std::string good = BuildG7(TwoFrames(), magic);
        testing_util::ProbeFile probe(s.root / L"probe.abm", good);
        ASSERT_EQ(ScanAbmFile(probe.path().c_str(), scan), ABM_SCAN_OK) << magic;
        size_t refused = 0;
        for (size_t n = good.size(); n-- > 0;) {
            probe.Truncate(n);
            refused += ScanAbmFile(probe.path().c_str(), scan) != ABM_SCAN_OK;
        }
        EXPECT_EQ(refused, good.size()) << magic;
        probe.Reset();
        std::mt19937 rng(20261217);
        int accepted = 0;
        for (int t = 0; t < 1500; ++t) {
            std::string m = good;
            const size_t at = rng() % (m.size() - 4);
            m[at] = char(m[at] ^ (1 + rng() % 255));
            probe.PutByte(at, m[at]);
            probe.PutChecksum(m, CalcCheckSum);
            if (ScanAbmFile(probe.path().c_str(), scan) == ABM_SCAN_OK) {
                ++accepted;
                for (const ABM_SCAN_UNIT &u : scan->units) {
                    ABM_FRAME f = {};
                    AbmFrameFromBytes(f, u.frame);
                    if (u.u.dwImageSize) { EXPECT_TRUE(IsSafeBareFileName(f.szFile)) << magic << " " << at; }
                }
            }
            probe.PutByte(at, good[at]);
            probe.PutChecksum(good, CalcCheckSum);
        }
        printf("[ figures ] .abm older layout %s: %zu of %zu truncations refused, %d of 1500 flips with a "
               "matching checksum accepted, each naming only bare files\n", magic, refused, good.size(), accepted);
    }
    delete scan;
}
