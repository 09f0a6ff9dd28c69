// "MMalbum" as a file: record lengths, truncation, damaged headers and safe replacement.
#include <gtest/gtest.h>
#include "shared/album_profile/album_profile.h"
#include "album_test_util.h"

using namespace abmtest;

namespace {

// Value-initialisation zeroes the fields not set here. The copy into szName is unbounded, so a
// test's name has to fit there with its terminator.
ALBUMPROFILEHDRG9 Header(const wchar_t *name)
{
    ALBUMPROFILEHDRG9 h{};
    wcscpy(h.szName, name);
    h.nLayout = 7;
    h.AbmSfc = 3;
    h.nZoom = 125;
    return h;
}

// Makes n frames without file names or thumbnails, two to a page: for n = 6 the integer division
// gives pages 0, 0, 1, 1, 2, 2. A test then fills in only the frames it cares about.
std::vector<ABM_PROFILE_FRAME> Frames(int n)
{
    std::vector<ABM_PROFILE_FRAME> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        v[i].frame = ABM_FRAME{};
        v[i].frame.nPage = uint16_t(i / 2);
    }
    return v;
}

} // namespace

TEST(AlbumProfileFile, SixEmptyFramesRoundTrip)
{
    ScratchDir dir(L"abm_six_");
    std::wstring path = dir / L"MMalbum";
    ASSERT_EQ(WriteAbmProfileFile(path.c_str(), dir.path.c_str(), Header(L"新しいアルバム"), Frames(6)), 1);
    auto bytes = ReadAll(path);
    // A fixed 10240-byte header, then 884 bytes for each frame without a thumbnail: 15544 bytes
    // for six.
    ASSERT_EQ(bytes.size(), 10240u + 6 * 884);
    EXPECT_EQ(Get32(bytes, 8), 6u);
    // Each record opens with its own length, which counts the length field too. The fixed stride
    // of 884 holds only because no frame here has a thumbnail.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Get32(bytes, 10240 + i * 884), 884u);
    EXPECT_FALSE(Exists(path + L".tmp"));

    ALBUMPROFILEHDRG9 h;
    std::vector<ABM_PROFILE_FRAME> frames;
    // Starts as unknown, so the G9 value expected below can only have come from the reader.
    AbmLayout layout = ABM_LAYOUT_UNKNOWN;
    ASSERT_EQ(ReadAbmProfileFile(path.c_str(), &h, &frames, &layout), 1);
    EXPECT_EQ(layout, ABM_LAYOUT_G9);
    EXPECT_STREQ(h.szName, L"新しいアルバム");
    ASSERT_EQ(frames.size(), 6u);
    EXPECT_EQ(frames[5].frame.nPage, 2);
}

TEST(AlbumProfileFile, ThumbnailFollowsItsRecord)
{
    ScratchDir dir(L"abm_thumb_");
    std::wstring path = dir / L"MMalbum";
    auto frames = Frames(3);
    wcscpy(frames[1].frame.szFile, L"写真.jpg");
    frames[1].thumb.assign(1000, 0xAB);
    wcscpy(frames[2].frame.szFile, L"次.jpg");
    ASSERT_EQ(WriteAbmProfileFile(path.c_str(), dir.path.c_str(), Header(L"x"), frames), 1);
    auto bytes = ReadAll(path);
    ASSERT_EQ(bytes.size(), 10240u + 3 * 884 + 1000);
    // The stored length covers head and thumbnail together, 1884 here. The thumbnail size is
    // therefore the length minus 884, and the next record starts straight after the thumbnail
    // bytes, at 10240 + 884 + 1884 = 13008.
    EXPECT_EQ(Get32(bytes, 10240 + 884), 884u + 1000);
    size_t third = 10240 + 2 * 884 + 1000;
    EXPECT_EQ(Get32(bytes, third), 884u);
    // The file name starts eight bytes into the record, the first four being the length.
    EXPECT_EQ(GetW(bytes, third + 4 + 4, 260), L"次.jpg");

    ALBUMPROFILEHDRG9 h;
    std::vector<ABM_PROFILE_FRAME> back;
    ASSERT_EQ(ReadAbmProfileFile(path.c_str(), &h, &back), 1);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[1].thumb, frames[1].thumb);
    EXPECT_STREQ(back[2].frame.szFile, L"次.jpg");
}

// A profile cut inside frame k keeps the k whole frames; a record length that cannot be true
// ends the walk instead of being taken as a thumbnail length.
TEST(AlbumProfileFile, TruncatedAndImpossibleRecords)
{
    ScratchDir dir(L"abm_trunc_");
    std::wstring path = dir / L"MMalbum";
    ASSERT_EQ(WriteAbmProfileFile(path.c_str(), dir.path.c_str(), Header(L"x"), Frames(5)), 1);
    auto full = ReadAll(path);
    // The cuts fall 100 bytes into the fourth record, exactly between two records, inside the
    // first record, and right after the header. The header still says five frames in every case,
    // so the reader has to go by the bytes present, and a short list still counts as a successful
    // read.
    struct {
        size_t cut;
        size_t frames;
    } cases[] = {{10240 + 3 * 884 + 100, 3}, {10240 + 2 * 884, 2}, {10240 + 400, 0}, {10240, 0}};
    for (auto &c : cases) {
        WriteAll(path, std::vector<uint8_t>(full.begin(), full.begin() + c.cut));
        ALBUMPROFILEHDRG9 h;
        std::vector<ABM_PROFILE_FRAME> frames;
        ASSERT_EQ(ReadAbmProfileFile(path.c_str(), &h, &frames), 1);
        EXPECT_EQ(frames.size(), c.frames) << "cut at " << c.cut;
        EXPECT_EQ(ReadAll(path).size(), c.cut) << "reading never changes the file";
    }
    auto bad = full;
    Put32(bad, 10240 + 884, 12);  // second record claims to be shorter than its head
    WriteAll(path, bad);
    ALBUMPROFILEHDRG9 h;
    std::vector<ABM_PROFILE_FRAME> frames;
    ASSERT_EQ(ReadAbmProfileFile(path.c_str(), &h, &frames), 1);
    EXPECT_EQ(frames.size(), 1u);
    Put32(bad, 10240 + 884, 0x7FFFFFFF);  // and one that runs past the end of the file
    WriteAll(path, bad);
    // frames still holds the result of the previous read, so a size of 1 also shows that the
    // reader replaces the list rather than appending to it.
    ASSERT_EQ(ReadAbmProfileFile(path.c_str(), &h, &frames), 1);
    EXPECT_EQ(frames.size(), 1u);
}

TEST(AlbumProfileFile, DamagedHeadersAreReportedAndKept)
{
    ScratchDir dir(L"abm_bad_");
    std::wstring path = dir / L"MMalbum";
    // Longer than a full 10240-byte header, so the magic alone can be the reason for refusal. Byte
    // 7 is zeroed below because the fill would otherwise leave a space where the terminator
    // belongs.
    std::vector<uint8_t> newer(12000, 0x20);
    PutAscii(newer, 0, "MMabmH1");
    newer[7] = 0;
    // A known magic with too few bytes behind it gives the header error, not the magic error.
    std::vector<uint8_t> shortG9(5000);
    PutAscii(shortG9, 0, "MMabmG9");
    std::vector<uint8_t> shortOld(100);
    PutAscii(shortOld, 0, "MMalbu1");
    struct {
        const char *what;
        std::vector<uint8_t> bytes;
        int error;
    } cases[] = {{"empty", {}, ABMERR_HEADER},
                 {"newer magic", newer, ABMERR_MAGIC},
                 {"short current header", shortG9, ABMERR_HEADER},
                 {"short older header", shortOld, ABMERR_HEADER}};
    for (auto &c : cases) {
        ASSERT_TRUE(WriteAll(path, c.bytes));
        ABM_PROFILE_READER r;
        EXPECT_EQ(OpenAbmProfile(&r, path.c_str()), 0) << c.what;
        EXPECT_EQ(r.nError, c.error) << c.what;
        CloseAbmProfile(&r);
        EXPECT_EQ(ReadAll(path), c.bytes) << c.what << " left as it was";
    }
    ABM_PROFILE_READER r;
    EXPECT_EQ(OpenAbmProfile(&r, (dir / L"missing").c_str()), 0);
    EXPECT_EQ(r.nError, ABMERR_OPEN);

    wchar_t moved[MAX_PATH];
    // The file at path is still the last case of the loop, shortOld, which is why .bad is expected
    // to hold those bytes. Reordering the cases would change that.
    ASSERT_EQ(KeepBadAbmProfile(path.c_str(), moved, MAX_PATH), 1);
    EXPECT_EQ(std::wstring(moved), path + L".bad");
    WriteAll(path, newer);
    ASSERT_EQ(KeepBadAbmProfile(path.c_str(), moved, MAX_PATH), 1);
    EXPECT_EQ(std::wstring(moved), path + L".bad2") << "an earlier kept profile is not overwritten";
    EXPECT_EQ(ReadAll(path + L".bad2"), newer);
    EXPECT_EQ(ReadAll(path + L".bad"), shortOld);
}

// A write that cannot finish leaves the old profile exactly as it was.
TEST(AlbumProfileFile, FailedWriteKeepsTheOldProfile)
{
    ScratchDir dir(L"abm_fail_");
    std::wstring path = dir / L"MMalbum";
    ASSERT_EQ(WriteAbmProfileFile(path.c_str(), dir.path.c_str(), Header(L"元のアルバム"), Frames(6)), 1);
    auto before = ReadAll(path);

    // The temporary file cannot be made: a folder holds its name.
    ASSERT_TRUE(CreateDirectoryW((path + L".tmp").c_str(), nullptr));
    ABM_PROFILE_WRITER w;
    EXPECT_EQ(BeginAbmProfileWrite(&w, path.c_str(), dir.path.c_str()), 0);
    EXPECT_EQ(w.nError, ABMERR_CREATE);
    // The folder has to go before the next write, which needs the same temporary name.
    RemoveDirectoryW((path + L".tmp").c_str());
    EXPECT_EQ(ReadAll(path), before);

    // The profile cannot be replaced while another program holds it without sharing.
    HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(WriteAbmProfileFile(path.c_str(), dir.path.c_str(), Header(L"新"), Frames(1)), 0);
    CloseHandle(held);
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_FALSE(Exists(path + L".tmp")) << "the temporary file is removed";

    // A write error after the header: the half-written temporary file never replaces it.
    ASSERT_EQ(BeginAbmProfileWrite(&w, path.c_str(), dir.path.c_str()), 1);
    WriteAbmHeader(&w, Header(L"途中"));
    // Sets the error by hand to stand for a failed write. Commit has to look at nError, since a
    // header with no frames is otherwise a valid profile that commits.
    w.nError = ABMERR_WRITE;
    EXPECT_EQ(CommitAbmProfileWrite(&w), 0);
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_FALSE(Exists(path + L".tmp"));
}

// Written locally and moved, as for a network drive.
TEST(AlbumProfileFile, LocalWriteThenMove)
{
    ScratchDir dir(L"abm_net_");
    ScratchDir local(L"abm_local_");
    std::wstring path = dir / L"MMalbum";
    ABM_PROFILE_WRITER w;
    // With TRUE the temporary file goes into the folder given as third argument instead of beside
    // the profile.
    ASSERT_EQ(BeginAbmProfileWrite(&w, path.c_str(), local.path.c_str(), TRUE), 1);
    EXPECT_EQ(_wcsnicmp(w.szTemp, local.path.c_str(), local.path.size()), 0);
    WriteAbmHeader(&w, Header(L"共有"));
    ASSERT_EQ(CommitAbmProfileWrite(&w), 1);
    EXPECT_EQ(ReadAll(path).size(), 10240u);
    EXPECT_FALSE(Exists(path + L".tmp"));

    // A move that fails leaves its own error to report, and no temporary file behind.
    const std::wstring gone = dir / L"gone\\MMalbum";
    // The target folder does not exist, yet beginning succeeds because the temporary file is made
    // in the local folder. The failure appears only at the commit.
    ASSERT_EQ(BeginAbmProfileWrite(&w, gone.c_str(), local.path.c_str(), TRUE), 1);
    const std::wstring temp = w.szTemp;
    WriteAbmHeader(&w, Header(L"共有"));
    // Cleared so that the code checked below must come from the commit. Removing the temporary
    // file afterwards must not overwrite the error of the failed move.
    SetLastError(0);
    EXPECT_EQ(CommitAbmProfileWrite(&w), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(w.nError, ABMERR_MOVE);
    EXPECT_FALSE(Exists(temp));
}
