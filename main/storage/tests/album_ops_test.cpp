// Album records loaded from and saved to their profiles, as the program does it.
#include <gtest/gtest.h>
#include "main/storage/album_profile_ops.h"
#include "shared/album_profile/album_profile.h"
#include "main/storage/abm_paths.h"
#include "main/startup/globals.h"
#include "platform/PROG/prog.h"
#include "shared/album_profile/tests/album_test_util.h"
#include "shared/testing/message_boxes.h"
#include "main/storage/tests/folder_snapshot.h"
#include <atomic>
#include <thread>

using namespace abmtest;

namespace {

// A bookshelf of `n` albums in a scratch data folder, each album folder made.
struct Shelf {
    ScratchDir data;
    ScratchDir temp;
    std::vector<ABM_WND> abm;
    explicit Shelf(int n, const wchar_t *name = L"abm_ops_") : data(name), temp(L"abm_ops_tmp_"), abm(size_t(n))
    {
        for (auto &a : abm) a = ABM_WND{};
        wcscpy(g.bks.szDataDir, data.path.c_str());
        wcscpy(g.szTempDir, temp.path.c_str());
        g.bDataWritable = 1;
        g.bViewer = 0;
        g.nDpi = 96;
        g.bks.bBrowsing = 0;
        g.lpAbm = abm.data();
        g.nAbm = n;
        for (int i = 0; i < n; ++i) CreateDirectoryW(Folder(i).c_str(), nullptr);
    }
    ~Shelf()
    {
        for (int i = 0; i < int(abm.size()); ++i) {
            for (int k = 0; abm[i].lpFrame && k < abm[i].nNum; ++k)
                if (abm[i].lpFrame[k].hImage != ABM_THUMB_IN_FILE) FreePtr(&abm[i].lpFrame[k].hImage);
            FreePtr(&abm[i].lpFrame);
            FreePtr(&abm[i].lpUnclaimed);
        }
        g.lpAbm = nullptr;
        g.nAbm = 0;
    }
    std::wstring Folder(int i) const { return data / std::to_wstring(i); }
    std::wstring Profile(int i) const { return Folder(i) + L"\\MMalbum"; }
    ABM_WND &operator[](int i) { return abm[size_t(i)]; }

    // Gives album i `n` frames in memory, frame k named "IMG_k.JPG" with page k / 2.
    void MakeFrames(int i, int n)
    {
        ABM_WND &a = abm[size_t(i)];
        a.nNum = n;
        a.lpFrame = static_cast<ABM_FRAME *>(AllocPtr(sizeof(ABM_FRAME) * size_t(n)));
        for (int k = 0; k < n; ++k) {
            wsprintfW(a.lpFrame[k].szFile, L"IMG_%d.JPG", k);
            a.lpFrame[k].nKind = 1;
            a.lpFrame[k].nPage = uint16_t(k / 2);
            SetSrect(&a.lpFrame[k].rcFrame, 100, 100, 400, 400);  // a valid place: opening keeps it
        }
    }
};

void *Block(size_t n, uint8_t fill)
{
    void *p = AllocPtr(n);
    memset(p, fill, n);
    return p;
}

} // namespace

// A profile read short (a damaged record length or count) opens with the frames before the
// damage; saving it used to make the loss permanent. The user is asked first, and the
// original stays beside as "MMalbum.bad".
TEST(AlbumOps, ShortReadProfilesAreNotSavedOverUnasked)
{
    Shelf shelf(1);
    ABM_WND &a = shelf[0];
    shelf.MakeFrames(0, 6);
    for (int k = 0; k < 6; ++k) a.lpFrame[k].hImage = Block(100, uint8_t(k));
    ASSERT_EQ(SaveAlbumProfile(&a, TRUE, FALSE, TRUE), 1);
    const auto full = ReadAll(shelf.Profile(0));
    auto longSecond = full;
    Put32(longSecond, 10240 + 984, 0x7FFFFFFF);
    auto lowCount = full;
    Put32(lowCount, 8, 2);
    struct {
        const char *what;
        std::vector<uint8_t> bytes;
        int frames;
    } cases[] = {{"second length 0x7FFFFFFF", longSecond, 1}, {"count 2 of 6", lowCount, 2}};
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (int answer : {IDNO, IDYES}) {
            WriteAll(shelf.Profile(0), c.bytes);
            DeleteFileW((shelf.Profile(0) + L".bad").c_str());
            ASSERT_EQ(LoadAlbumProfile(&a, FALSE, TRUE, FALSE), 1);
            EXPECT_EQ(a.nNum, c.frames);
            testing_util::BoxAnswerer answerer(answer);
            const int saved = SaveAlbumProfile(&a, TRUE, FALSE, TRUE);
            EXPECT_EQ(answerer.Seen(), 1);
            if (answer == IDNO) {
                EXPECT_EQ(saved, 0);
                EXPECT_EQ(ReadAll(shelf.Profile(0)), c.bytes) << "the profile stays as it was";
                EXPECT_FALSE(Exists(shelf.Profile(0) + L".bad"));
            } else {
                EXPECT_EQ(saved, 1);
                EXPECT_EQ(ReadAll(shelf.Profile(0) + L".bad"), c.bytes) << "the original is kept";
                EXPECT_EQ(Get32(ReadAll(shelf.Profile(0)), 8), uint32_t(c.frames));
            }
        }
        // Once saved with consent the profile is whole again: the next save asks nothing.
        ASSERT_EQ(LoadAlbumProfile(&a, FALSE, TRUE, FALSE), 1);
        testing_util::BoxAnswerer answerer(IDNO);
        EXPECT_EQ(SaveAlbumProfile(&a, TRUE, FALSE, TRUE), 1);
        EXPECT_EQ(answerer.Seen(), 0);
    }
}

// An older profile converted in place at bookshelf opening: a damaged record length or count
// once made the album open empty with its profile moved aside. It opens with the frames read
// whole, and the old profile stays beside it.
TEST(AlbumOps, DamagedOlderProfilesOpenWithTheFramesReadWholeAndAreKeptBeside)
{
    auto OldProfile = [](int32_t count, uint32_t secondLength) {
        std::vector<uint8_t> p(8192, 0);
        PutAscii(p, 0, "MMalbuG");
        Put32(p, 8, uint32_t(count));
        for (int i = 0; i < 6; ++i) {
            std::vector<uint8_t> r(436 + 30, 0);
            Put32(r, 0, i == 1 && secondLength ? secondLength : 436 + 30);
            PutAscii(r, 8, "a.jpg");
            Put32(r, 4 + 264, 1);
            p.insert(p.end(), r.begin(), r.end());
        }
        return p;
    };
    struct {
        std::vector<uint8_t> bytes;
        int frames;
    } cases[] = {{OldProfile(6, 0x7FFFFFFF), 1}, {OldProfile(2, 0), 2}};
    for (auto &c : cases) {
        Shelf shelf(1);
        WriteAll(shelf.Profile(0), c.bytes);
        std::vector<uint8_t> hdr(10240);
        EXPECT_EQ(ReadAbmProfileHdr(hdr.data(), 0), 1);
        EXPECT_EQ(int(Get32(hdr, 8)), c.frames);
        EXPECT_EQ(ReadAll(shelf.Profile(0) + L".bad"), c.bytes) << "kept beside whole";
        ABM_WND &a = shelf[0];
        a.nNum = c.frames;
        ASSERT_EQ(LoadAlbumProfile(&a, 0, 0, 0), 1);
        EXPECT_EQ(a.nNum, c.frames);
        EXPECT_STREQ(a.lpFrame[0].szFile, L"a.jpg");
        FreeAlbumFrames(&a);
    }
}

TEST(AlbumOps, SaveThenLoadKeepsFramesAndThumbnails)
{
    Shelf shelf(2);
    ABM_WND &a = shelf[1];
    wcscpy(a.szName, L"第2工区");
    a.nLayout = 7;
    a.XmlView = 1;
    a.jpegq = 85;
    shelf.MakeFrames(1, 6);
    a.lpFrame[2].hImage = Block(500, 0x5A);
    a.lpFrame[4].hImage = Block(20, 0x11);
    SetFrameFlag(&a.lpFrame[3], FRMFLAG_MEMO, TRUE);
    ASSERT_EQ(SaveAlbumProfile(&a, TRUE, FALSE, TRUE), 1);
    EXPECT_EQ(a.lpFrame, nullptr) << "bFreeMem releases the frames";
    auto bytes = ReadAll(shelf.Profile(1));
    ASSERT_EQ(bytes.size(), 10240u + 6 * 884 + 520);
    EXPECT_EQ(Get32(bytes, 10240 + 2 * 884), 884u + 500);

    a.nNum = 0;
    a.XmlView = 0;
    ASSERT_EQ(LoadAlbumProfile(&a, FALSE, TRUE, FALSE), 1);
    ASSERT_EQ(a.nNum, 6);
    ASSERT_NE(a.lpFrame, nullptr);
    EXPECT_STREQ(a.lpFrame[5].szFile, L"IMG_5.JPG");
    EXPECT_EQ(a.lpFrame[5].nPage, 2);
    ASSERT_NE(a.lpFrame[2].hImage, nullptr);
    EXPECT_EQ(GetPtrLen(a.lpFrame[2].hImage), 500u);
    EXPECT_EQ(static_cast<uint8_t *>(a.lpFrame[2].hImage)[499], 0x5A);
    EXPECT_EQ(GetPtrLen(a.lpFrame[4].hImage), 20u);
    EXPECT_TRUE(GetFrameFlag(&a.lpFrame[3], FRMFLAG_MEMO));
    EXPECT_TRUE(GetFrameFlag(&a.lpFrame[0], FRMFLAG_LOADED_A));
    EXPECT_TRUE(GetFrameFlag(&a.lpFrame[0], FRMFLAG_LOADED_B));
    EXPECT_EQ(a.XmlView, 1) << "taken from the current header";
    EXPECT_EQ(a.jpegq, 85);
    EXPECT_EQ(a.nThumbCx, 136) << "an empty cell size gets the default";
    EXPECT_EQ(a.nThumbCy, 96);
}

// Thumbnails left in the file are marked, and such an album is released without writing.
TEST(AlbumOps, ThumbnailsLeftInTheFile)
{
    Shelf shelf(1);
    ABM_WND &a = shelf[0];
    shelf.MakeFrames(0, 3);
    a.lpFrame[1].hImage = Block(64, 1);
    ASSERT_EQ(SaveAlbumProfile(&a, TRUE, FALSE, TRUE), 1);
    auto before = ReadAll(shelf.Profile(0));
    ASSERT_EQ(LoadAlbumProfile(&a, FALSE, FALSE, FALSE), 1);
    EXPECT_EQ(a.lpFrame[1].hImage, ABM_THUMB_IN_FILE);
    EXPECT_EQ(a.lpFrame[0].hImage, nullptr);
    ASSERT_EQ(SaveAlbumProfile(&a, TRUE, FALSE, FALSE), 1);
    EXPECT_EQ(a.lpFrame, nullptr);
    EXPECT_EQ(ReadAll(shelf.Profile(0)), before) << "bSaveThumb 0 writes nothing";
    ASSERT_EQ(SaveAlbumProfile(&a, TRUE, FALSE, TRUE), 1);
    EXPECT_EQ(ReadAll(shelf.Profile(0)), before) << "frames that are not loaded are not saved away";
}

// A profile without thumbnails is read whatever its layout type, so that saving the album
// afterwards cannot replace its frames by empty ones.
TEST(AlbumOps, ProfileWithoutThumbnailsOfAnyLayoutType)
{
    for (int layout : {7, 3}) {
        Shelf shelf(1);
        ABM_WND &a = shelf[0];
        a.nLayout = layout;
        shelf.MakeFrames(0, 6);
        ASSERT_EQ(SaveAlbumProfile(&a, TRUE, FALSE, TRUE), 1);
        ASSERT_EQ(ReadAll(shelf.Profile(0)).size(), 10240u + 6 * 884);
        ASSERT_EQ(LoadAlbumProfile(&a, FALSE, TRUE, FALSE), 1) << layout;
        ASSERT_EQ(a.nNum, 6);
        EXPECT_STREQ(a.lpFrame[4].szFile, L"IMG_4.JPG") << "layout " << layout;
        ASSERT_EQ(SaveAlbumProfile(&a, TRUE, FALSE, TRUE), 1);
        ALBUMPROFILEHDRG9 h;
        std::vector<ABM_PROFILE_FRAME> frames;
        ASSERT_EQ(ReadAbmProfileFile(shelf.Profile(0).c_str(), &h, &frames), 1);
        ASSERT_EQ(frames.size(), 6u);
        EXPECT_STREQ(frames[4].frame.szFile, L"IMG_4.JPG") << "layout " << layout;
    }
}

// The frame layout is the album window's, yet a profile read with no window open is laid out
// all the same: an album of an older layout type takes a page configuration of its own (type
// 7), a frame without a valid place takes the next free slot, and the others keep theirs.
TEST(AlbumOps, AProfileReadWithNoWindowOpenIsLaidOut)
{
    Shelf shelf(1);
    ABM_WND &a = shelf[0];
    a.nLayout = 3;
    shelf.MakeFrames(0, 3);
    SetSrect(&a.lpFrame[2].rcFrame, 0, 0, 0, 0);
    ASSERT_EQ(SaveAlbumProfile(&a, TRUE, FALSE, TRUE), 1);
    ASSERT_EQ(LoadAlbumProfile(&a, FALSE, TRUE, FALSE), 1);
    ASSERT_EQ(a.nNum, 3);
    EXPECT_EQ(a.nLayout, 7);
    EXPECT_FALSE(IsSrectEmpty(&a.lpFrame[2].rcFrame));
    EXPECT_EQ(a.lpFrame[2].nPage, 2) << "the spread after the last placed frame";
    EXPECT_EQ(a.lpFrame[1].rcFrame.left, 100);
    EXPECT_EQ(a.lpFrame[1].rcFrame.bottom, 400);
    EXPECT_EQ(a.lpFrame[1].nPage, 0);
}

TEST(AlbumOps, TruncatedAndDamagedProfilesAreKept)
{
    Shelf shelf(1);
    ABM_WND &a = shelf[0];
    shelf.MakeFrames(0, 4);
    for (int k = 0; k < 4; ++k) a.lpFrame[k].hImage = Block(100, uint8_t(k));
    ASSERT_EQ(SaveAlbumProfile(&a, TRUE, FALSE, TRUE), 1);
    auto full = ReadAll(shelf.Profile(0));

    // Cut inside frame 2: the two whole frames open.
    auto cut = std::vector<uint8_t>(full.begin(), full.begin() + 10240 + 2 * 984 + 300);
    WriteAll(shelf.Profile(0), cut);
    ASSERT_EQ(LoadAlbumProfile(&a, FALSE, TRUE, FALSE), 1);
    EXPECT_EQ(a.nNum, 2);
    EXPECT_EQ(ReadAll(shelf.Profile(0)), cut) << "opening never rewrites the profile";
    for (int k = 0; k < a.nNum; ++k) FreePtr(&a.lpFrame[k].hImage);
    FreePtr(&a.lpFrame);

    std::vector<uint8_t> newer(full);
    memcpy(newer.data(), "MMabmH1", 8);
    struct {
        const char *what;
        std::vector<uint8_t> bytes;
        bool badHeader;
    } cases[] = {{"cut inside the first frame", std::vector<uint8_t>(full.begin(), full.begin() + 10240 + 500), false},
                 {"empty", {}, true},
                 {"short header", std::vector<uint8_t>(full.begin(), full.begin() + 3000), true},
                 {"newer version", newer, true}};
    for (auto &c : cases) {
        WriteAll(shelf.Profile(0), c.bytes);
        a.nNum = 4;
        EXPECT_EQ(LoadAlbumProfile(&a, FALSE, TRUE, FALSE), 0) << c.what;
        EXPECT_EQ(a.lpFrame, nullptr) << c.what;
        EXPECT_EQ(a.nNum, 4) << c.what;
        EXPECT_EQ(ReadAll(shelf.Profile(0)), c.bytes) << c.what << ": kept as it was";
        if (!c.badHeader) continue;
        EXPECT_EQ(SaveToAlbumProfile(nullptr, &a), 0) << c.what;
        EXPECT_EQ(ReadAll(shelf.Profile(0)), c.bytes) << c.what << ": header not written over it";
    }
}

TEST(AlbumOps, ViewerModeAndReadOnlyDataNeverTouchTheFile)
{
    Shelf shelf(1);
    ABM_WND &a = shelf[0];
    shelf.MakeFrames(0, 2);
    ASSERT_EQ(SaveAlbumProfile(&a, FALSE, FALSE, TRUE), 1);
    auto before = ReadAll(shelf.Profile(0));
    wcscpy(a.szName, L"変更");
    for (int mode = 0; mode < 2; ++mode) {
        g.bViewer = mode == 0;
        g.bDataWritable = mode == 1 ? 0 : 1;
        EXPECT_EQ(SaveAlbumProfile(&a, FALSE, FALSE, TRUE), 1);
        ABM_FRAME *frames = a.lpFrame;
        a.lpFrame = nullptr;
        EXPECT_EQ(SaveToAlbumProfile(nullptr, &a), 1);
        a.lpFrame = frames;
        EXPECT_EQ(ReadAll(shelf.Profile(0)), before) << "mode " << mode;
    }
}

// SaveToAlbumProfile rewrites only the header: the frame records stay byte for byte.
TEST(AlbumOps, HeaderOnlyRewrite)
{
    Shelf shelf(1);
    ABM_WND &a = shelf[0];
    shelf.MakeFrames(0, 3);
    a.lpFrame[0].hImage = Block(3000, 0x77);
    ASSERT_EQ(SaveAlbumProfile(&a, TRUE, FALSE, TRUE), 1);
    auto before = ReadAll(shelf.Profile(0));
    // Bytes the album record does not hold: the reserved ones stay, the old protection mark
    // is not written again.
    auto put = [&](size_t at, const char *bytes, size_t n) { memcpy(before.data() + at, bytes, n); };
    put(8848, "RESERVED", 8);
    put(9512, "TAIL", 4);
    put(10236, "LAST", 4);
    put(8656, "\1\0\0\0", 4);
    WriteAll(shelf.Profile(0), before);
    wcscpy(a.szName, L"名前を変えた");
    a.nCover = 4;
    ASSERT_EQ(SaveToAlbumProfile(nullptr, &a), 1);
    auto after = ReadAll(shelf.Profile(0));
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(GetW(after, 12, 128), L"名前を変えた");
    EXPECT_EQ(Get32(after, 268), 4u);
    EXPECT_TRUE(std::equal(before.begin() + 10240, before.end(), after.begin() + 10240));
    auto at = [&](size_t from, size_t n) { return std::string(after.begin() + from, after.begin() + from + n); };
    EXPECT_EQ(at(8848, 8), "RESERVED");
    EXPECT_EQ(at(9512, 4), "TAIL");
    EXPECT_EQ(at(10236, 4), "LAST");
    EXPECT_EQ(Get32(after, 8656), 0u);
    EXPECT_FALSE(Exists(shelf.Profile(0) + L".tmp"));

    shelf.MakeFrames(0, 3);
    EXPECT_EQ(SaveToAlbumProfile(nullptr, &a), 1) << "an open album is left to SaveAlbumProfile";
    EXPECT_EQ(ReadAll(shelf.Profile(0)), after);
}

// A save that cannot replace the profile says so and leaves the old one in place. The frames
// that were to leave memory with the save (as at the program's end) are still there while the
// user reads the message.
TEST(AlbumOps, FailedSaveKeepsTheOldProfile)
{
    Shelf shelf(1);
    ABM_WND &a = shelf[0];
    shelf.MakeFrames(0, 2);
    ASSERT_EQ(SaveAlbumProfile(&a, FALSE, FALSE, TRUE), 1);
    auto before = ReadAll(shelf.Profile(0));
    HANDLE held = CreateFileW(shelf.Profile(0).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    {
        std::atomic<bool> framesWhileShown{false};
        testing_util::BoxAnswerer closer(IDOK, [&](HWND) { framesWhileShown = a.lpFrame != nullptr; });
        EXPECT_EQ(SaveAlbumProfile(&a, TRUE, FALSE, TRUE), 0);
        EXPECT_TRUE(closer.Seen()) << "the failure is shown";
        EXPECT_TRUE(framesWhileShown) << "the frames are let go only after the message";
        const std::vector<std::wstring> texts = closer.Finish();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0], L"ファイルの書き込みに失敗しました。\r\nディスク容量が足りない可能性があります。");
    }
    CloseHandle(held);
    EXPECT_EQ(a.lpFrame, nullptr);
    EXPECT_EQ(ReadAll(shelf.Profile(0)), before);
    EXPECT_FALSE(Exists(shelf.Profile(0) + L".tmp"));
}

TEST(AlbumOps, UnclaimedFilesOfTheAlbumFolder)
{
    Shelf shelf(1);
    ABM_WND &a = shelf[0];
    shelf.MakeFrames(0, 2);
    a.lpFrame[0].hImage = Block(10, 1);
    a.lpFrame[1].hImage = Block(10, 2);
    ASSERT_EQ(SaveAlbumProfile(&a, TRUE, FALSE, TRUE), 1);
    for (const wchar_t *f : {L"IMG_0.JPG", L"IMG_0.txt", L"img_1.xml", L"stray.doc"}) WriteAll(shelf.Folder(0) + L"\\" + f, {1});
    ASSERT_EQ(LoadAlbumProfile(&a, FALSE, TRUE, TRUE), 1);
    std::vector<std::wstring> left;
    for (int i = 0; i < a.nUnclaimed; ++i) left.push_back(a.lpUnclaimed[i]);
    EXPECT_NE(std::find(left.begin(), left.end(), L"stray.doc"), left.end());
    EXPECT_EQ(std::find(left.begin(), left.end(), L"IMG_0.txt"), left.end());
    EXPECT_EQ(std::find(left.begin(), left.end(), L"img_1.xml"), left.end()) << "claimed without regard to case";
}

// A frame's picture is its own even when the profile stores no thumbnail of it and none can be
// made: the album window would otherwise move the picture out of its album as a stray.
TEST(AlbumOps, PicturesWithoutThumbnailsAreClaimed)
{
    Shelf shelf(1);
    ABM_WND &a = shelf[0];
    shelf.MakeFrames(0, 2);
    ASSERT_EQ(SaveAlbumProfile(&a, TRUE, FALSE, TRUE), 1);
    for (const wchar_t *f : {L"IMG_0.JPG", L"IMG_1.JPG", L"stray.doc"}) WriteAll(shelf.Folder(0) + L"\\" + f, {1});
    ASSERT_EQ(LoadAlbumProfile(&a, FALSE, TRUE, TRUE), 1);
    std::vector<std::wstring> left;
    for (int i = 0; i < a.nUnclaimed; ++i) left.push_back(a.lpUnclaimed[i]);
    EXPECT_EQ(std::find(left.begin(), left.end(), L"IMG_0.JPG"), left.end());
    EXPECT_EQ(std::find(left.begin(), left.end(), L"IMG_1.JPG"), left.end());
    EXPECT_NE(std::find(left.begin(), left.end(), L"stray.doc"), left.end());
}

// A frame owns its picture's name with any extension, not every name that begins like it.
TEST(AlbumOps, FramesClaimTheirNameNotItsPrefix)
{
    Shelf shelf(1);
    ABM_WND &a = shelf[0];
    shelf.MakeFrames(0, 2);
    ASSERT_EQ(SaveAlbumProfile(&a, TRUE, FALSE, TRUE), 1);
    struct Case {
        const wchar_t *name;
        bool claimed;
    } cases[] = {
        {L"IMG_1.JPG", true},  {L"IMG_1.wav", true},    {L"IMG_1", true},        {L"IMG_12.JPG", false},
        {L"IMG_10.txt", false}, {L"IMG_1x.doc", false}, {L"IMG_1 (2).JPG", false}, {L"IMG_0.XML", true},
    };
    for (const Case &c : cases) WriteAll(shelf.Folder(0) + L"\\" + c.name, {1});
    ASSERT_EQ(LoadAlbumProfile(&a, FALSE, TRUE, TRUE), 1);
    std::vector<std::wstring> left;
    for (int i = 0; i < a.nUnclaimed; ++i) left.push_back(a.lpUnclaimed[i]);
    for (const Case &c : cases)
        EXPECT_EQ(std::find(left.begin(), left.end(), c.name) == left.end(), c.claimed) << "case " << (&c - cases);
}

// At bookshelf open: older profiles are converted in place; unusable ones are moved aside
// before a new profile can take their place.
TEST(AlbumOps, HeaderAtBookshelfOpen)
{
    Shelf shelf(3);
    std::vector<uint8_t> old(140);
    PutAscii(old, 0, "MMalbum");
    PutBytes(old, 12, kSjisKojiShashin);
    WriteAll(shelf.Profile(0), old);
    WriteAll(shelf.Folder(0) + L"\\3.TXT", {'a', 'b'});
    std::vector<uint8_t> empty;
    WriteAll(shelf.Profile(1), empty);

    g_bProfileConverted = 0;
    std::vector<uint8_t> hdr(10240);
    ASSERT_EQ(ReadAbmProfileHdr(hdr.data(), 0), 1);
    EXPECT_EQ(GetW(hdr, 12, 128), L"工事写真");
    EXPECT_EQ(ReadAll(shelf.Profile(0)).size(), 10240u);
    EXPECT_EQ(g_bProfileConverted, 1);
    auto txt = ReadAll(shelf.Folder(0) + L"\\3.TXT");
    ASSERT_GE(txt.size(), 2u);
    EXPECT_EQ(txt[0], 0xFF) << "the album's texts are UTF-16 now";
    EXPECT_EQ(txt[1], 0xFE);

    EXPECT_EQ(ReadAbmProfileHdr(hdr.data(), 1), 0);
    EXPECT_FALSE(Exists(shelf.Profile(1)));
    EXPECT_TRUE(Exists(shelf.Profile(1) + L".bad")) << "kept aside, not deleted";

    EXPECT_EQ(ReadAbmProfileHdr(hdr.data(), 2), 0) << "no profile";
    EXPECT_FALSE(Exists(shelf.Profile(2) + L".bad"));

    void *block = nullptr;
    DWORD len = MMalbum9ToMMalbum8(&block, shelf.Profile(0).c_str(), 0);
    EXPECT_EQ(len, 8192u);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(memcmp(block, "MMalbuG", 8), 0);
    FreePtr(&block);
}

// A good older profile whose conversion fails for a passing reason (no temporary file, the copy
// beside it blocked) stays where it is, untouched and not set aside as damaged; the album is
// neither loaded nor saved over at this opening, and the next opening converts it.
TEST(AlbumOps, AnOlderProfileThatCannotBeConvertedNowWaitsForTheNextOpening)
{
    enum class Obstacle { NoTempFolder, CopyBesideBlocked };
    for (Obstacle how : {Obstacle::NoTempFolder, Obstacle::CopyBesideBlocked}) {
        SCOPED_TRACE(int(how));
        Shelf shelf(1);
        std::vector<uint8_t> old(140);
        PutAscii(old, 0, "MMalbum");
        PutBytes(old, 12, kSjisKojiShashin);
        WriteAll(shelf.Profile(0), old);
        const std::wstring temp = g.szTempDir, blocker = shelf.Profile(0) + L".tmp";
        if (how == Obstacle::NoTempFolder) wcscpy(g.szTempDir, (temp + L"\\gone").c_str());
        else CreateDirectoryW(blocker.c_str(), nullptr);

        std::vector<uint8_t> hdr(10240);
        std::vector<std::wstring> told;
        {
            testing_util::BoxAnswerer boxes;
            EXPECT_EQ(ReadAbmProfileHdr(hdr.data(), 0), 0);
            ABM_WND &a = shelf[0];
            EXPECT_EQ(LoadAlbumProfile(&a, FALSE, TRUE, FALSE), 0) << "not loaded under a blank header";
            told = boxes.Finish();
        }
        {
            // A save refused is a failure the caller does not tell again: the save tells it.
            testing_util::BoxAnswerer boxes;
            EXPECT_EQ(SaveAlbumProfile(&shelf[0], FALSE, FALSE, TRUE), 0) << "not written over";
            EXPECT_EQ(boxes.Finish().size(), 1u) << "the refused save is told";
        }
        {
            // Nor is the header alone written over the older layout, and that is told as well.
            testing_util::BoxAnswerer boxes;
            ASSERT_EQ(shelf[0].lpFrame, nullptr);
            EXPECT_EQ(SaveToAlbumProfile(nullptr, &shelf[0]), 0) << "header not written over";
            const std::vector<std::wstring> texts = boxes.Finish();
            ASSERT_EQ(texts.size(), 1u) << "the refused header save is told";
            EXPECT_NE(texts[0].find(L"ファイルの書き込みに失敗しました。"), std::wstring::npos) << texts[0];
        }
        EXPECT_EQ(ReadAll(shelf.Profile(0)), old) << "the profile is where it was, as it was";
        EXPECT_FALSE(Exists(shelf.Profile(0) + L".bad")) << "a whole profile is not set aside";
        EXPECT_EQ(told.size(), 1u) << "the user is told once";

        wcscpy(g.szTempDir, temp.c_str());
        RemoveDirectoryW(blocker.c_str());
        ASSERT_EQ(ReadAbmProfileHdr(hdr.data(), 0), 1) << "converted at the next opening";
        EXPECT_EQ(GetW(hdr, 12, 128), L"工事写真");
        EXPECT_EQ(ReadAll(shelf.Profile(0)).size(), 10240u);
    }
}

// The previous-layout copy of a live album leaves the album as it is. Pictures named by number
// ("1.JPG" in frame 0, "2.JPG" in frame 1) each with its memo looked like the oldest naming,
// where frame 1's memo was "1.txt": the copy moved frame 0's memo towards frame 1 and, finding
// "2.txt" there, moved frame 1's picture to a new name the live profile never learnt.
TEST(AlbumOps, PreviousLayoutCopyChangesNothingInTheAlbum)
{
    Shelf shelf(1);
    ABM_WND &a = shelf[0];
    shelf.MakeFrames(0, 3);
    const wchar_t *names[] = {L"1.JPG", L"2.JPG", L"0.JPG"};
    for (int k = 0; k < 3; ++k) {
        wcscpy(a.lpFrame[k].szFile, names[k]);
        a.lpFrame[k].hImage = Block(8, uint8_t(k + 1));
        SetFrameFlag(&a.lpFrame[k], FRMFLAG_MEMO, TRUE);
        SetFrameFlag(&a.lpFrame[k], FRMFLAG_SOUND, k == 1);
        std::wstring stem = std::to_wstring((k + 1) % 3);
        WriteAll(shelf.Folder(0) + L"\\" + names[k], {uint8_t('p'), uint8_t(k)});
        WriteAll(shelf.Folder(0) + L"\\" + stem + L".txt", {0xFF, 0xFE, uint8_t('m'), uint8_t(k)});
    }
    WriteAll(shelf.Folder(0) + L"\\2.wav", {'w'});
    ASSERT_EQ(SaveAlbumProfile(&a, FALSE, FALSE, TRUE), 1);
    const auto before = testing_util::Snapshot(shelf.Folder(0));

    void *block = nullptr;
    DWORD len = MMalbum9ToMMalbum8(&block, shelf.Profile(0).c_str(), 0);
    ASSERT_GT(len, 8192u);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(testing_util::Snapshot(shelf.Folder(0)), before) << "no file of the album moved, the profile as it was";
    // Each older record names the picture the live album names.
    const uint8_t *b = static_cast<const uint8_t *>(block);
    size_t at = 8192;
    for (int k = 0; k < 3 && at + 436 <= len; ++k) {
        std::string file(reinterpret_cast<const char *>(b + at + 8));
        EXPECT_EQ(std::wstring(file.begin(), file.end()), names[k]) << "frame " << k;
        uint32_t l = 0;
        memcpy(&l, b + at, 4);
        at += l;
    }
    EXPECT_EQ(at, size_t(len));
    FreePtr(&block);
}

// Japanese album names, folders and picture names all the way through.
TEST(AlbumOps, JapaneseFolderAndFileNames)
{
    if (!JapaneseNamesWork()) GTEST_SKIP() << "this machine's Wine cannot make files with Japanese names";
    Shelf shelf(1, L"写真データ_");
    ABM_WND &a = shelf[0];
    wcscpy(a.szName, L"橋梁下部工");
    shelf.MakeFrames(0, 1);
    wcscpy(a.lpFrame[0].szFile, L"橋脚_01.JPG");
    a.lpFrame[0].hImage = Block(8, 1);
    WriteAll(shelf.Folder(0) + L"\\橋脚_01.JPG", {1, 2, 3});
    WriteAll(shelf.Folder(0) + L"\\橋脚_01.txt", {0xFF, 0xFE, 'a', 0});
    ASSERT_EQ(SaveAlbumProfile(&a, TRUE, FALSE, TRUE), 1);
    ASSERT_EQ(LoadAlbumProfile(&a, FALSE, TRUE, TRUE), 1);
    EXPECT_STREQ(a.lpFrame[0].szFile, L"橋脚_01.JPG");
    wchar_t p[MAX_PATH];
    ASSERT_EQ(GetFrameTxtPath(&a, 0, p), 1);
    EXPECT_EQ(std::wstring(p), shelf.Folder(0) + L"\\橋脚_01.txt");
    for (int i = 0; i < a.nUnclaimed; ++i) EXPECT_STRNE(a.lpUnclaimed[i], L"橋脚_01.txt");
}

// The progress display appears for albums of more than 128 frames only, from the start of the
// save or read however quick it is.
TEST(AlbumOps, ProgressForLargeAlbumsOnly)
{
    for (int n : {128, 129}) {
        Shelf shelf(1);
        ABM_WND &a = shelf[0];
        shelf.MakeFrames(0, n);
        for (int k = 0; k < n; ++k) a.lpFrame[k].hImage = Block(20000, uint8_t(k));
        std::atomic<bool> stop{false}, seen{false};
        std::thread watch([&] {
            while (!stop) {
                if (GetProgBarWindow()) seen = true;
                Sleep(0);
            }
        });
        EXPECT_EQ(SaveAlbumProfile(&a, TRUE, TRUE, TRUE), 1);
        const bool saving = seen;
        seen = false;
        EXPECT_EQ(GetProgBarWindow(), nullptr) << "ended with the save";
        EXPECT_EQ(LoadAlbumProfile(&a, TRUE, TRUE, FALSE), 1);
        stop = true;
        watch.join();
        EXPECT_EQ(saving, n > 128) << n << " frames saved";
        EXPECT_EQ(bool(seen), n > 128) << n << " frames read";
        EXPECT_EQ(GetProgBarWindow(), nullptr) << "ended with the read";
        EXPECT_EQ(a.nNum, n);
    }
}
