// Older "MMalbum" layouts, built byte by byte at their offsets, converted to the current one;
// and the current layout written back in the previous form.
#include <gtest/gtest.h>
#include "shared/album_profile/album_profile.h"
#include "album_test_util.h"

using namespace abmtest;

namespace {

// A 436-byte older record head: u32 length (436 + thumbnail), then the 432-byte record.
std::vector<uint8_t> OldRecord(const char *file, uint32_t kind, uint16_t page, uint32_t thumbLen)
{
    std::vector<uint8_t> r(436 + thumbLen, 0);
    Put32(r, 0, 436 + thumbLen);
    PutAscii(r, 4 + 4, file);
    Put32(r, 4 + 264, kind);
    Put16(r, 4 + 332, page);
    Put16(r, 4 + 334, 100);   // frame rectangle left
    Put16(r, 4 + 338, 500);   // right
    Put32(r, 4 + 416 - 4, RGB(10, 20, 30));
    for (uint32_t i = 0; i < thumbLen; ++i) r[436 + i] = uint8_t(i * 7);
    return r;
}

void Append(std::vector<uint8_t> &a, const std::vector<uint8_t> &b) { a.insert(a.end(), b.begin(), b.end()); }

std::vector<uint8_t> HeaderBytes(const char *magic, size_t size, int32_t frames)
{
    std::vector<uint8_t> h(size, 0);
    PutAscii(h, 0, magic);
    Put32(h, 8, uint32_t(frames));
    return h;
}

struct Converted {
    int result = 0, converted = 0, error = 0;
    std::vector<uint8_t> bytes;
};

Converted ConvertInPlace(const ScratchDir &dir, const std::vector<uint8_t> &profile)
{
    std::wstring path = dir / L"MMalbum";
    WriteAll(path, profile);
    ScratchDir temp(L"abm_cvt_temp_");
    Converted c;
    c.result = ConvertAbmProfileToG9(path.c_str(), path.c_str(), temp.path.c_str(), &c.converted, &c.error);
    c.bytes = ReadAll(path);
    return c;
}

} // namespace

TEST(AlbumConvert, FirstLayoutOfNoFramesGetsItsNameOnly)
{
    ScratchDir dir(L"abm_cvt1_");
    auto h = HeaderBytes("MMalbum", 140, 0);
    PutBytes(h, 12, kSjisKojiShashin);
    Converted c = ConvertInPlace(dir, h);
    ASSERT_EQ(c.result, 1);
    EXPECT_EQ(c.converted, 1);
    ASSERT_EQ(c.bytes.size(), 10240u);
    EXPECT_EQ(std::string(reinterpret_cast<char *>(c.bytes.data())), "MMabmG9");
    EXPECT_EQ(GetW(c.bytes, 12, 128), L"工事写真");
    for (size_t i = 268; i < 10240; ++i) ASSERT_EQ(c.bytes[i], 0) << "offset " << i;
    EXPECT_FALSE(Exists(dir / L"MMalbum.tmp"));
}

// The small layouts: each field lands at its current offset.
TEST(AlbumConvert, SecondAndThirdLayouts)
{
    ScratchDir dir(L"abm_cvt23_");
    auto h1 = HeaderBytes("MMalbu1", 144, 0);
    Put32(h1, 140, 4);
    Converted c = ConvertInPlace(dir, h1);
    ASSERT_EQ(c.result, 1);
    EXPECT_EQ(Get32(c.bytes, 268), 4u) << "cover";

    auto h2 = HeaderBytes("MMalbu2", 256, 0);
    Put32(h2, 140, 2);
    Put32(h2, 144, 5);  // layout type
    Put32(h2, 148, 6);  // page surface
    PutAscii(h2, 152, "Bookmark");  // start of the previous layout's bookmark area
    c = ConvertInPlace(dir, h2);
    ASSERT_EQ(c.result, 1);
    EXPECT_EQ(Get32(c.bytes, 268), 2u);
    EXPECT_EQ(Get32(c.bytes, 272), 5u);
    EXPECT_EQ(Get32(c.bytes, 276), 6u);
    EXPECT_EQ(GetW(c.bytes, 280, 128), L"Bookmark");
}

// "MMalbu3" is the fourth layout cut at 1024 bytes with its bookmark frames stored / 4.
TEST(AlbumConvert, ThirdLayoutBookmarkFramesTimesFour)
{
    ScratchDir dir(L"abm_cvt3_");
    auto h = HeaderBytes("MMalbu3", 1024, 0);
    PutAscii(h, 152, "Start");
    Put16(h, 152 + 30, 5);
    h[152 + 32] = 2;
    PutAscii(h, 152 + 34 * 9, "Last");
    Put16(h, 152 + 34 * 9 + 30, 7);
    Put32(h, 492, 200);       // thumbnail width
    PutAscii(h, 500, "D:\\LINK");
    Put32(h, 776, 150);       // zoom
    PutAscii(h, 964, "(c)");  // copyright
    Converted c = ConvertInPlace(dir, h);
    ASSERT_EQ(c.result, 1);
    EXPECT_EQ(GetW(c.bytes, 280, 128), L"Start");
    EXPECT_EQ(Get16(c.bytes, 280 + 256), 20u);
    EXPECT_EQ(c.bytes[280 + 258], 2);
    EXPECT_EQ(GetW(c.bytes, 280 + 9 * 260, 128), L"Last");
    EXPECT_EQ(Get16(c.bytes, 280 + 9 * 260 + 256), 28u);
    EXPECT_EQ(GetW(c.bytes, 280 + 10 * 260, 128), L"") << "bookmarks past the tenth stay empty";
    EXPECT_EQ(Get32(c.bytes, 8080), 200u);
    EXPECT_EQ(GetW(c.bytes, 8088, 260), L"D:\\LINK");
    EXPECT_EQ(Get32(c.bytes, 8624), 150u);
    EXPECT_EQ(GetW(c.bytes, 8876, 128), L"(c)");
}

// "MMalbu4": every block of the fourth layout, and no bookmark made out of other fields.
TEST(AlbumConvert, FourthLayoutEveryBlock)
{
    ScratchDir dir(L"abm_cvt4_");
    auto h = HeaderBytes("MMalbu4", 4096, 0);
    PutBytes(h, 12, kSjisKojiShashin);
    Put32(h, 140, 1);
    Put32(h, 144, 7);
    Put32(h, 148, 3);
    Put32(h, 492, 136);
    Put32(h, 496, 96);
    // A long linked folder would reach into the previous layout's bookmark texts if copied
    // as it lies.
    std::string longDir = "E:\\";
    longDir += std::string(200, 'p');
    PutAscii(h, 500, longDir.c_str());
    Put32(h, 760, 1);
    Put32(h, 772, 4);         // window rectangle bottom
    for (int i = 0; i < 10; ++i) Put32(h, 776 + 4 * i, 100 + i);
    Put32(h, 816, uint32_t(-18));
    PutBytes(h, 816 + 28, kSjisKojiShashin);
    Put32(h, 876 + 16, 700);  // text font weight
    for (int i = 0; i < 5; ++i) Put32(h, 944 + 4 * i, 200 + i);
    PutBytes(h, 964, kSjisKojiShashin);
    PutAscii(h, 964 + 128, "desc");
    for (int i = 0; i < 14; ++i) Put32(h, 1220 + 4 * i, 300 + i);
    PutAscii(h, 1276, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");  // all 32 bytes
    Converted c = ConvertInPlace(dir, h);
    ASSERT_EQ(c.result, 1);
    auto &b = c.bytes;
    EXPECT_EQ(GetW(b, 12, 128), L"工事写真");
    EXPECT_EQ(Get32(b, 268), 1u);
    EXPECT_EQ(Get32(b, 272), 7u);
    EXPECT_EQ(Get32(b, 276), 3u);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(GetW(b, 280 + i * 260, 128), L"") << "bookmark " << i;
    EXPECT_EQ(Get32(b, 8080), 136u);
    EXPECT_EQ(Get32(b, 8084), 96u);
    EXPECT_EQ(GetW(b, 8088, 260), std::wstring(longDir.begin(), longDir.end()));
    EXPECT_EQ(Get32(b, 8608), 1u);
    EXPECT_EQ(Get32(b, 8620), 4u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Get32(b, 8624 + 4 * i), 100u + i);
    EXPECT_EQ(int32_t(Get32(b, 8664)), -18);
    EXPECT_EQ(GetW(b, 8664 + 28, 32), L"工事写真");
    EXPECT_EQ(Get32(b, 8756 + 16), 700u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Get32(b, 8856 + 4 * i), 200u + i);
    EXPECT_EQ(GetW(b, 8876, 128), L"工事写真");
    EXPECT_EQ(GetW(b, 9132, 128), L"desc");
    for (int i = 0; i < 14; ++i) EXPECT_EQ(Get32(b, 9388 + 4 * i), 300u + i);
    EXPECT_EQ(GetW(b, 9444, 32), L"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
}

// The previous layout with frame records: kinds, names, geometry and thumbnails carried; a
// record cut short lowers the count.
TEST(AlbumConvert, PreviousLayoutFrames)
{
    ScratchDir dir(L"abm_cvtG_");
    auto p = HeaderBytes("MMalbuG", 8192, 3);
    Append(p, OldRecord("a.jpg", 1, 0, 0));
    Append(p, OldRecord("C:\\outside\\b.jpg", ABM_KIND_LINK, 1, 300));
    std::vector<uint8_t> third = OldRecord("c.jpg", 1, 2, 0);
    PutBytes(third, 4 + 4, kSjisShashinJpg);
    Append(p, third);

    Converted c = ConvertInPlace(dir, p);
    ASSERT_EQ(c.result, 1);
    EXPECT_EQ(Get32(c.bytes, 8), 3u);
    ASSERT_EQ(c.bytes.size(), 10240u + 3 * 884 + 300);
    size_t r0 = 10240, r1 = r0 + 884, r2 = r1 + 884 + 300;
    EXPECT_EQ(Get32(c.bytes, r0), 884u);
    EXPECT_EQ(Get32(c.bytes, r1), 884u + 300) << "older length + 448";
    EXPECT_EQ(GetW(c.bytes, r1 + 4 + 4, 260), L"C:\\outside\\b.jpg");
    EXPECT_EQ(Get32(c.bytes, r1 + 4 + 524), ABM_KIND_LINK);
    EXPECT_EQ(Get16(c.bytes, r1 + 4 + 620), 1u);
    EXPECT_EQ(Get16(c.bytes, r1 + 4 + 622), 100u);
    EXPECT_EQ(Get16(c.bytes, r1 + 4 + 626), 500u);
    EXPECT_EQ(Get32(c.bytes, r1 + 4 + 732), RGB(10, 20, 30));
    EXPECT_EQ(c.bytes[r1 + 884 + 299], uint8_t(299 * 7)) << "thumbnail bytes copied";
    EXPECT_EQ(GetW(c.bytes, r2 + 4 + 4, 260), L"写真.jpg");
}

// A damaged record length or frame count: the frames read whole are converted with the count
// lowered to them, and the old profile, which may hold more, stays beside as "MMalbum.bad".
TEST(AlbumConvert, DamagedRecordsOrCountsKeepTheFramesReadWholeAndTheOldProfileBeside)
{
    ScratchDir dir(L"abm_cvtdmg_");
    auto Profile = [](int32_t count, int records, int cutLast, uint32_t secondLength) {
        auto p = HeaderBytes("MMalbuG", 8192, count);
        for (int i = 0; i < records; ++i) {
            auto r = OldRecord("a.jpg", 1, uint16_t(i), 40);
            if (i == 1 && secondLength) Put32(r, 0, secondLength);
            if (i == records - 1 && cutLast) r.resize(size_t(cutLast));
            Append(p, r);
        }
        return p;
    };
    struct {
        const char *what;
        std::vector<uint8_t> bytes;
        uint32_t frames;  // read whole
    } cases[] = {
        {"cut inside the last record", Profile(6, 6, 100, 0), 5},
        {"second length 0x7FFFFFFF", Profile(6, 6, 0, 0x7FFFFFFF), 1},
        {"second length too short", Profile(6, 6, 0, 10), 1},
        {"count above the records", Profile(8, 6, 0, 0), 6},
        {"count below the records", Profile(2, 6, 0, 0), 2},
        {"negative count", Profile(-1, 6, 0, 0), 0},
    };
    const std::wstring bad = dir / L"MMalbum.bad";
    for (auto &k : cases) {
        DeleteFileW(bad.c_str());
        Converted c = ConvertInPlace(dir, k.bytes);
        EXPECT_EQ(c.result, 1) << k.what;
        EXPECT_EQ(c.error, ABMERR_DAMAGED) << k.what;
        EXPECT_EQ(c.converted, 1) << k.what;
        ASSERT_GE(c.bytes.size(), 10240u) << k.what;
        EXPECT_EQ(std::string(reinterpret_cast<char *>(c.bytes.data())), "MMabmG9") << k.what;
        EXPECT_EQ(Get32(c.bytes, 8), k.frames) << k.what;
        EXPECT_EQ(c.bytes.size(), 10240u + k.frames * (884u + 40u)) << k.what << ": only whole records";
        EXPECT_EQ(ReadAll(bad), k.bytes) << k.what << ": the old profile kept beside";
    }
    // A second damaged conversion keeps the first copy and takes a free name.
    ConvertInPlace(dir, Profile(6, 6, 100, 0));
    EXPECT_TRUE(Exists(dir / L"MMalbum.bad2"));
    DeleteFileW(bad.c_str());
    DeleteFileW((dir / L"MMalbum.bad2").c_str());
    Converted whole = ConvertInPlace(dir, Profile(6, 6, 0, 0));
    EXPECT_EQ(whole.result, 1);
    EXPECT_EQ(whole.error, ABMERR_NONE);
    EXPECT_EQ(Get32(whole.bytes, 8), 6u);
    EXPECT_FALSE(Exists(bad)) << "a whole profile leaves no copy";
}

// Damaged or unknown profiles are never removed by the conversion.
TEST(AlbumConvert, UnknownEmptyAndCurrentProfilesAreLeftAlone)
{
    ScratchDir dir(L"abm_cvtbad_");
    auto newer = HeaderBytes("MMabmH1", 10240, 3);
    auto shortG = HeaderBytes("MMalbuG", 8192, 0);
    shortG.resize(5000);
    auto current = HeaderBytes("MMabmG9", 10240, 0);
    struct {
        const char *what;
        std::vector<uint8_t> bytes;
        int result, error;
    } cases[] = {{"empty", {}, 0, ABMERR_HEADER},
                 {"newer", newer, 0, ABMERR_MAGIC},
                 {"short previous header", shortG, 0, ABMERR_HEADER},
                 {"current", current, 1, ABMERR_NONE}};
    for (auto &k : cases) {
        Converted c = ConvertInPlace(dir, k.bytes);
        EXPECT_EQ(c.result, k.result) << k.what;
        EXPECT_EQ(c.error, k.error) << k.what;
        EXPECT_EQ(c.converted, 0) << k.what;
        EXPECT_EQ(c.bytes, k.bytes) << k.what << ": file unchanged";
    }
}

TEST(AlbumConvert, FailedConversionKeepsTheInput)
{
    ScratchDir dir(L"abm_cvtfail_");
    std::wstring path = dir / L"MMalbum";
    auto p = HeaderBytes("MMalbuG", 8192, 1);
    Append(p, OldRecord("a.jpg", 1, 0, 10));
    WriteAll(path, p);
    int converted = 0, error = 0;
    std::wstring noSuchDir = dir / L"no\\such\\folder";
    EXPECT_EQ(ConvertAbmProfileToG9(path.c_str(), path.c_str(), noSuchDir.c_str(), &converted, &error), 0);
    EXPECT_EQ(error, ABMERR_CREATE);
    EXPECT_EQ(ReadAll(path), p);
}

namespace {

// Frames 0..4 of a fourth-layout album; frame 3 shows IMG_0001.JPG and carries the memo and
// sound flags asked for, frame 4 has a thumbnail too, frame 1 has none. Beside it the files of
// the oldest naming: "3.txt" always, "3.wav" with `wav`, "1.txt", and with `clash` another
// "IMG_0001.txt".
std::vector<uint8_t> OldestNamedAlbum(const ScratchDir &dir, bool memoFlag, bool soundFlag, bool wav, bool clash)
{
    auto p = HeaderBytes("MMalbu4", 4096, 5);
    for (int i = 0; i < 5; ++i) {
        bool mine = i == 3;
        char name[16] = "IMG_0001.JPG";
        if (!mine) wsprintfA(name, "P%d.JPG", i);
        auto r = OldRecord(name, 1, 0, mine || i == 4 ? 20 : 0);
        if (mine) r[4 + 268] = uint8_t((memoFlag ? 1 << FRMFLAG_MEMO : 0) | (soundFlag ? 1 << FRMFLAG_SOUND : 0));
        Append(p, r);
    }
    WriteAll(dir / L"IMG_0001.JPG", {1, 2, 3});
    WriteAll(dir / L"3.txt", {'m'});
    if (wav) WriteAll(dir / L"3.wav", {'w'});
    if (clash) WriteAll(dir / L"IMG_0001.txt", {'o', 't', 'h', 'e', 'r'});
    WriteAll(dir / L"1.txt", {'x'});
    return p;
}

} // namespace

// Attachments of the oldest naming ("%d.txt", "%d.wav" by frame index) follow the picture's
// name where the frame's flags say it has them; only frames with a stored thumbnail are looked
// at, and a file of that naming the frame does not claim is nobody's to move.
TEST(AlbumConvert, OldestAttachmentNamesFollowThePicture)
{
    struct {
        const char *what;
        bool clash;
        bool memo, sound;
        const wchar_t *picture, *memoFile, *wav;
    } cases[] = {
        {"memo", false, true, false, L"IMG_0001.JPG", L"IMG_0001.txt", nullptr},
        {"memo and sound", false, true, true, L"IMG_0001.JPG", L"IMG_0001.txt", L"IMG_0001.wav"},
        {"memo name taken", true, true, false, L"IMG_0001(2).JPG", L"IMG_0001(2).txt", nullptr},
        {"memo name taken, sound follows", true, true, true, L"IMG_0001(2).JPG", L"IMG_0001(2).txt", L"IMG_0001(2).wav"},
        {"sound only: the stray memo stays", false, false, true, L"IMG_0001.JPG", nullptr, L"IMG_0001.wav"},
        {"no flags: both stray files stay", true, false, false, L"IMG_0001.JPG", nullptr, nullptr},
    };
    for (auto &k : cases) {
        ScratchDir dir(L"abm_cvtatt_");
        Converted c = ConvertInPlace(dir, OldestNamedAlbum(dir, k.memo, k.sound, true, k.clash));
        ASSERT_EQ(c.result, 1) << k.what;
        size_t r3 = 10240 + 3 * 884;
        EXPECT_EQ(GetW(c.bytes, r3 + 4 + 4, 260), k.picture) << k.what;
        EXPECT_TRUE(Exists(dir / k.picture)) << k.what;
        if (k.memoFile) {
            EXPECT_EQ(ReadAll(dir / k.memoFile), std::vector<uint8_t>({'m'})) << k.what;
            EXPECT_FALSE(Exists(dir / L"3.txt")) << k.what;
        } else {
            EXPECT_EQ(ReadAll(dir / L"3.txt"), std::vector<uint8_t>({'m'})) << k.what;
            if (!k.clash) {
                EXPECT_FALSE(Exists(dir / L"IMG_0001.txt")) << k.what;
            }
        }
        if (k.wav) {
            EXPECT_EQ(ReadAll(dir / k.wav), std::vector<uint8_t>({'w'})) << k.what;
            EXPECT_FALSE(Exists(dir / L"3.wav")) << k.what;
        } else {
            EXPECT_EQ(ReadAll(dir / L"3.wav"), std::vector<uint8_t>({'w'})) << k.what;
            EXPECT_FALSE(Exists(dir / L"IMG_0001.wav")) << k.what;
        }
        if (k.clash) {
            EXPECT_EQ(ReadAll(dir / L"IMG_0001.txt").size(), 5u) << k.what << ": the other file is kept";
        }
        EXPECT_FALSE(Exists(dir / L"IMG_0001.xxx")) << k.what;
        EXPECT_FALSE(Exists(dir / L"IMG_0001.yyy")) << k.what;
        EXPECT_TRUE(Exists(dir / L"1.txt")) << k.what;
    }
}

// A converted profile that cannot take the old one's place leaves the album as it was: the old
// profile names the old files, so the memo, the sound and the picture keep their old names.
TEST(AlbumConvert, AProfileThatCannotBeReplacedLeavesTheAttachmentsWhereTheyWere)
{
    for (bool clash : {false, true}) {
        SCOPED_TRACE(clash ? "the memo's name was taken: the picture would move" : "plain renames");
        ScratchDir dir(L"abm_cvtundo_");
        const auto p = OldestNamedAlbum(dir, true, true, true, clash);
        const std::wstring path = dir / L"MMalbum";
        WriteAll(path, p);
        // The copy beside the profile cannot be made: a folder holds its name.
        ASSERT_TRUE(CreateDirectoryW((path + L".tmp").c_str(), nullptr));
        ScratchDir temp(L"abm_cvt_temp_");
        int converted = 0, error = 0;
        EXPECT_EQ(ConvertAbmProfileToG9(path.c_str(), path.c_str(), temp.path.c_str(), &converted, &error), 0);
        EXPECT_EQ(error, ABMERR_REPLACE);
        EXPECT_EQ(converted, 0);
        EXPECT_EQ(ReadAll(path), p) << "the old profile stays";
        EXPECT_EQ(ReadAll(dir / L"IMG_0001.JPG"), std::vector<uint8_t>({1, 2, 3}));
        EXPECT_EQ(ReadAll(dir / L"3.txt"), std::vector<uint8_t>({'m'}));
        EXPECT_EQ(ReadAll(dir / L"3.wav"), std::vector<uint8_t>({'w'}));
        for (const wchar_t *gone : {L"IMG_0001(2).JPG", L"IMG_0001(2).txt", L"IMG_0001(2).wav", L"IMG_0001.wav",
                                    L"IMG_0001.xxx", L"IMG_0001.yyy"})
            EXPECT_FALSE(Exists(dir / gone)) << gone;
        if (clash) {
            EXPECT_EQ(ReadAll(dir / L"IMG_0001.txt").size(), 5u);
        } else {
            EXPECT_FALSE(Exists(dir / L"IMG_0001.txt"));
        }
        RemoveDirectoryW((path + L".tmp").c_str());
    }
}

// A stored name that leads out of the album folder moves no memo or sound there: neither in
// the conversion of an older layout nor in the one to the previous layout.
TEST(AlbumConvert, AttachmentsNeverLeaveTheAlbumFolder)
{
    const char *names[] = {"../../x.jpg", "..\\..\\x.jpg", "sub/../../x.jpg", "./../x.jpg", "sub\\..\\..\\x.jpg",
                           "NUL.jpg", "C:x.jpg"};
    for (const char *name : names) {
        SCOPED_TRACE(name);
        ScratchDir root(L"abm_cvtout_");
        const std::wstring shelf = root / L"shelf", album = shelf + L"\\album";
        CreateDirectoryW(shelf.c_str(), nullptr);
        CreateDirectoryW(album.c_str(), nullptr);
        auto p = HeaderBytes("MMalbu4", 4096, 1);
        Append(p, OldRecord(name, 1, 0, 20));
        WriteAll(album + L"\\0.txt", {'m'});
        WriteAll(album + L"\\0.wav", {'w'});
        const std::wstring profile = album + L"\\MMalbum";
        WriteAll(profile, p);
        ScratchDir temp(L"abm_cvt_temp_");
        int converted = 0, error = 0;
        EXPECT_EQ(ConvertAbmProfileToG9(profile.c_str(), profile.c_str(), temp.path.c_str(), &converted, &error), 1);
        EXPECT_TRUE(Exists(album + L"\\0.txt"));
        EXPECT_TRUE(Exists(album + L"\\0.wav"));
        for (const std::wstring &d : {root.path, shelf, album})
            for (const wchar_t *leaf : {L"\\x.txt", L"\\x.wav", L"\\x.xxx", L"\\x.yyy"})
                EXPECT_FALSE(Exists(d + leaf));

        // The current profile with the memo flag, written back in the previous layout.
        ALBUMPROFILEHDRG9 h{};
        std::vector<ABM_PROFILE_FRAME> frames(1);
        frames[0].frame = ABM_FRAME{};
        MultiByteToWideChar(CP_ACP, 0, name, -1, frames[0].frame.szFile, 260);
        frames[0].frame.nKind = 1;
        SetFrameFlag(&frames[0].frame, FRMFLAG_MEMO, TRUE);
        frames[0].thumb.assign(10, 1);
        ASSERT_EQ(WriteAbmProfileFile(profile.c_str(), temp.path.c_str(), h, frames), 1);
        std::vector<uint8_t> g;
        EXPECT_EQ(ConvertAbmProfileToG(&g, profile.c_str(), &error), 1);
        EXPECT_TRUE(Exists(album + L"\\0.txt"));
        for (const std::wstring &d : {root.path, shelf, album})
            for (const wchar_t *leaf : {L"\\x.txt", L"\\x.xxx"}) EXPECT_FALSE(Exists(d + leaf));
    }
}

// The current layout written as the previous one: 8192 + sum of (436 + thumbnail) bytes.
TEST(AlbumConvert, CurrentToPreviousLayout)
{
    ScratchDir dir(L"abm_cvt9to8_");
    std::wstring path = dir / L"MMalbum";
    ALBUMPROFILEHDRG9 h{};
    wcscpy(h.szName, L"工事写真");
    h.nCover = 2;
    h.XmlView = 1;
    wcscpy(h.bookmark[0].szText, L"工事写真");
    h.bookmark[0].nFrame = 2;
    std::vector<ABM_PROFILE_FRAME> frames(3);
    for (auto &f : frames) f.frame = ABM_FRAME{};
    wcscpy(frames[0].frame.szFile, L"写真.jpg");
    frames[0].frame.nKind = 1;
    frames[1].thumb.assign(77, 0x42);
    wcscpy(frames[1].frame.szFile, L"b.jpg");
    frames[2].frame.nPage = 9;
    ASSERT_EQ(WriteAbmProfileFile(path.c_str(), dir.path.c_str(), h, frames), 1);
    auto before = ReadAll(path);

    std::vector<uint8_t> g;
    int error = 0;
    ASSERT_EQ(ConvertAbmProfileToG(&g, path.c_str(), &error), 1);
    ASSERT_EQ(g.size(), 8192u + 3 * 436 + 77);
    EXPECT_EQ(std::string(reinterpret_cast<char *>(g.data())), "MMalbuG");
    EXPECT_EQ(Get32(g, 8), 3u);
    EXPECT_EQ(std::vector<uint8_t>(g.begin() + 12, g.begin() + 21),
              std::vector<uint8_t>({0x8D, 0x48, 0x8E, 0x96, 0x8E, 0xCA, 0x90, 0x5E, 0}));
    EXPECT_EQ(Get32(g, 140), 2u);
    EXPECT_EQ(g[152], 0x8D) << "bookmark text in code page 932";
    EXPECT_EQ(Get16(g, 152 + 128), 2u);
    EXPECT_EQ(Get32(g, 4928), 1u) << "XmlView";
    size_t r0 = 8192, r1 = r0 + 436, r2 = r1 + 436 + 77;
    EXPECT_EQ(Get32(g, r0), 436u);
    EXPECT_EQ(std::vector<uint8_t>(g.begin() + r0 + 8, g.begin() + r0 + 17),
              std::vector<uint8_t>({0x8E, 0xCA, 0x90, 0x5E, '.', 'j', 'p', 'g', 0}));
    EXPECT_EQ(Get32(g, r1), 436u + 77) << "current length - 448";
    EXPECT_EQ(g[r1 + 436 + 76], 0x42);
    EXPECT_EQ(Get16(g, r2 + 4 + 332), 9u);
    EXPECT_EQ(ReadAll(path), before) << "the profile itself is not changed";

    // And back: the previous layout converts to what it came from.
    std::wstring old = dir / L"old";
    WriteAll(old, g);
    ScratchDir temp(L"abm_cvt9to8_t_");
    int converted = 0;
    ASSERT_EQ(ConvertAbmProfileToG9(old.c_str(), old.c_str(), temp.path.c_str(), &converted, &error), 1);
    ALBUMPROFILEHDRG9 back;
    std::vector<ABM_PROFILE_FRAME> backFrames;
    ASSERT_EQ(ReadAbmProfileFile(old.c_str(), &back, &backFrames), 1);
    EXPECT_STREQ(back.szName, L"工事写真");
    EXPECT_STREQ(back.bookmark[0].szText, L"工事写真");
    ASSERT_EQ(backFrames.size(), 3u);
    EXPECT_STREQ(backFrames[0].frame.szFile, L"写真.jpg");
    EXPECT_EQ(backFrames[1].thumb, frames[1].thumb);
    EXPECT_EQ(backFrames[2].frame.nPage, 9);
}

// An older album keeps its frames' flags (sound, memo, animation and the rest) in the three
// words at record byte 268. Each path that reads or writes the older record carries them: the
// profile read, the conversion to the current layout, and the conversion back.
TEST(AlbumConvert, OlderRecordsKeepTheirFrameFlags)
{
    struct Case {
        int flag;
        const char *what;
    };
    const Case cases[] = {{FRMFLAG_SOUND, "sound"}, {FRMFLAG_MEMO, "memo"}, {FRMFLAG_ANIMATED, "animation"},
                          {FRMFLAG_MOVIE, "movie"}, {FRMFLAG_PHOTOXML, "photo information"},
                          {FRMFLAG_DRAWING, "drawing"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir(L"abm_cvt_flags_");
        auto p = HeaderBytes("MMalbuG", 8192, 2);
        std::vector<uint8_t> flagged = OldRecord("a.jpg", 1, 0, 0), plain = OldRecord("b.jpg", 1, 0, 0);
        flagged[4 + 268 + c.flag / 8] = uint8_t(1 << (c.flag % 8));
        Put32(flagged, 4 + 280, 0x5151);  // media id, after the flag words
        Append(p, flagged);
        Append(p, plain);
        const std::wstring path = dir / L"MMalbum";
        ASSERT_TRUE(WriteAll(path, p));

        // The profile read.
        ALBUMPROFILEHDRG9 h;
        std::vector<ABM_PROFILE_FRAME> frames;
        ASSERT_EQ(ReadAbmProfileFile(path.c_str(), &h, &frames), 1);
        ASSERT_EQ(frames.size(), 2u);
        EXPECT_TRUE(GetFrameFlag(&frames[0].frame, c.flag));
        EXPECT_EQ(frames[0].frame.dwMediaId, 0x5151u);
        for (int other = 0; other < FRAME_FLAG_COUNT; ++other) {
            if (other != c.flag) {
                EXPECT_FALSE(GetFrameFlag(&frames[0].frame, other)) << other;
            }
            EXPECT_FALSE(GetFrameFlag(&frames[1].frame, other)) << other;
        }

        // The conversion to the current layout: the flag lies in the record's flag area.
        Converted cv = ConvertInPlace(dir, p);
        ASSERT_EQ(cv.result, 1);
        const size_t r0 = 10240;
        EXPECT_EQ(cv.bytes[r0 + 4 + 744 + c.flag / 8], uint8_t(1 << (c.flag % 8)));
        EXPECT_EQ(Get32(cv.bytes, r0 + 4 + 540), 0x5151u);

        // And back to the previous layout: the flag words are where the older record keeps them.
        std::vector<uint8_t> g;
        int error = 0;
        ASSERT_EQ(ConvertAbmProfileToG(&g, path.c_str(), &error), 1);
        ASSERT_GE(g.size(), 8192u + 436);
        EXPECT_EQ(std::vector<uint8_t>(g.begin() + 8192 + 4 + 268, g.begin() + 8192 + 4 + 284),
                  std::vector<uint8_t>(flagged.begin() + 4 + 268, flagged.begin() + 4 + 284));
    }
}
