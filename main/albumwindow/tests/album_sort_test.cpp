// Frame sorting over a fixed layout and the layout repair at opening.
#include <gtest/gtest.h>
#include "album_fixture.h"
#include "main/albumwindow/album_sort.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/albumwindow/album_layout.h"
#include "main/startup/globals.h"
#include "main/storage/album_profile_ops.h"
#include "shared/album_profile/album_profile.h"
#include "shared/testing/message_boxes.h"
#include "platform/Corvell/corvell.h"
#include <climits>
#include <string>
#include <vector>

using namespace abmwtest;

TEST(AlbumSort, ContentsMovePlacesStay)
{
    MemAlbum m(5, 6, false);
    const wchar_t *names[] = {L"P10.JPG", L"P2.JPG", L"", L"P1.JPG", L"P2.JPG"};
    for (int k = 0; k < 5; ++k) {
        wcscpy(m.a.lpFrame[k].szFile, names[k]);
        m.a.lpFrame[k].nRotation = uint16_t(k);  // tells the frames apart
    }
    SRECT places[5];
    for (int k = 0; k < 5; ++k) places[k] = m.a.lpFrame[k].rcFrame;
    wcscpy(m.a.bookmark[3].szText, L"見出し");
    m.a.bookmark[3].nFrame = 0;  // marks "P10"
    ASSERT_TRUE(SortFrameRange(&m.a, 5, CompareFrameFileName, 0));
    const wchar_t *want[] = {L"P1.JPG", L"P2.JPG", L"P2.JPG", L"P10.JPG", L""};
    int rot[] = {3, 1, 4, 0, 2};  // equal names keep their order; the empty frame goes last
    for (int k = 0; k < 5; ++k) {
        EXPECT_STREQ(m.a.lpFrame[k].szFile, want[k]);
        EXPECT_EQ(m.a.lpFrame[k].nRotation, rot[k]);
        EXPECT_EQ(m.a.lpFrame[k].rcFrame.left, places[k].left);
        EXPECT_EQ(m.a.lpFrame[k].nSortWork, 0);
    }
    EXPECT_EQ(m.a.bookmark[3].nFrame, 3);
    ASSERT_TRUE(SortFrameRange(&m.a, 5, CompareFrameFileName, 1));
    EXPECT_STREQ(m.a.lpFrame[0].szFile, L"P10.JPG");
    EXPECT_STREQ(m.a.lpFrame[4].szFile, L"");
}

// The bookmarks follow their frames and their slots come in the frames' new order.
TEST(AlbumSort, BookmarkSlotsFollowTheSortedFrames)
{
    MemAlbum m(4, 6, false);
    const wchar_t *names[] = {L"P4.JPG", L"P3.JPG", L"P2.JPG", L"P1.JPG"};
    for (int k = 0; k < 4; ++k) wcscpy(m.a.lpFrame[k].szFile, names[k]);
    const struct {
        const wchar_t *text;
        int frame;
    } marks[] = {{L"一", 0}, {L"二", 1}, {L"四", 3}};
    for (int b = 0; b < 3; ++b) {
        wcscpy(m.a.bookmark[b].szText, marks[b].text);
        m.a.bookmark[b].nFrame = uint16_t(marks[b].frame);
    }
    ASSERT_TRUE(SortFrameRange(&m.a, 4, CompareFrameFileName, 0));
    const struct {
        const wchar_t *text;
        int frame;
    } want[] = {{L"四", 0}, {L"二", 2}, {L"一", 3}};
    for (int b = 0; b < 3; ++b) {
        EXPECT_STREQ(m.a.bookmark[b].szText, want[b].text) << b;
        EXPECT_EQ(m.a.bookmark[b].nFrame, want[b].frame) << b;
    }
}

TEST(AlbumSort, ShootingTimeOrder)
{
    MemAlbum m(3, 6, false);
    const wchar_t *times[] = {L"20240102101500", L"20231231", L"20240102090000"};
    for (int k = 0; k < 3; ++k) wcscpy(m.a.lpFrame[k].szShootDate, times[k]);
    ASSERT_TRUE(SortFrameRange(&m.a, 3, CompareFrameShotTime, 0));
    EXPECT_STREQ(m.a.lpFrame[0].szShootDate, L"20231231");
    EXPECT_STREQ(m.a.lpFrame[1].szShootDate, L"20240102090000");
    EXPECT_STREQ(m.a.lpFrame[2].szShootDate, L"20240102101500");
}

// A stored shooting time that is no real time is read from the picture's file, and kept.
TEST(AlbumSort, ShootingTimeReadFromTheFileWhenTheStoredOneIsWrong)
{
    ScratchShelf shelf(3);
    ABM_WND &a = shelf[0];
    wchar_t dir[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, dir);
    std::wstring photo = std::wstring(dir) + L"\\corvell_pictures\\photo.jpg";  // shot 2021-06-15 09:30:45
    ASSERT_TRUE(CopyFileW(photo.c_str(), (shelf.Folder(0) + L"\\PHOTO.JPG").c_str(), FALSE));
    wcscpy(a.lpFrame[0].szFile, L"PHOTO.JPG");
    wcscpy(a.lpFrame[0].szShootDate, L"20211399000000");  // month 13
    wcscpy(a.lpFrame[1].szShootDate, L"20220101120000");
    wcscpy(a.lpFrame[2].szShootDate, L"20200101000000");
    ASSERT_TRUE(SortFrameRange(&a, 3, CompareFrameShotTime, 0));
    EXPECT_STREQ(a.lpFrame[0].szShootDate, L"20200101000000");
    EXPECT_STREQ(a.lpFrame[1].szFile, L"PHOTO.JPG");
    EXPECT_STREQ(a.lpFrame[1].szShootDate, L"20210615093045");
    EXPECT_STREQ(a.lpFrame[2].szShootDate, L"20220101120000");
}

TEST(AlbumSort, FileSizeAndTimeFromTheFolder)
{
    ScratchShelf shelf(3);
    ABM_WND &a = shelf[0];
    const char *bodies[] = {"12345", "1", "123"};
    for (int k = 0; k < 3; ++k) {
        wsprintfW(a.lpFrame[k].szFile, L"F%d.JPG", k);
        HANDLE h = CreateFileW((shelf.Folder(0) + L"\\" + a.lpFrame[k].szFile).c_str(), GENERIC_WRITE, 0, nullptr,
                               CREATE_ALWAYS, 0, nullptr);
        DWORD n;
        WriteFile(h, bodies[k], DWORD(strlen(bodies[k])), &n, nullptr);
        FILETIME ft{DWORD(1000000 * (3 - k)), 30000000};
        SetFileTime(h, nullptr, nullptr, &ft);
        CloseHandle(h);
    }
    ASSERT_TRUE(SortFrameRange(&a, 3, CompareFrameFileSize, 0));
    EXPECT_STREQ(a.lpFrame[0].szFile, L"F1.JPG");
    EXPECT_STREQ(a.lpFrame[2].szFile, L"F0.JPG");
    ASSERT_TRUE(SortFrameRange(&a, 3, CompareFrameFileTime, 0));
    EXPECT_STREQ(a.lpFrame[0].szFile, L"F2.JPG");
    EXPECT_STREQ(a.lpFrame[2].szFile, L"F0.JPG");
}

TEST(AlbumLayoutRepair, GapsCloseAndEmptyLayoutsAreLaidOutAfresh)
{
    MemAlbum m(3, 6, false);
    m.a.lpFrame[0].nPage = 0;
    m.a.lpFrame[1].nPage = 6;
    m.a.lpFrame[2].nPage = 6;
    NormalizeFramePages(&m.a);
    EXPECT_EQ(m.a.lpFrame[0].nPage, 0);
    EXPECT_EQ(m.a.lpFrame[1].nPage, 2);
    EXPECT_EQ(m.a.lpFrame[2].nPage, 2);

    MemAlbum e(8, 6, false);
    for (int k = 0; k < 8; ++k) SetSrectEmpty(&e.a.lpFrame[k].rcFrame);
    NormalizeFramePages(&e.a);
    const std::vector<ABM_PAGE_SLOT> slotList = GetAbmPageSlots(&e.a);
    const ABM_PAGE_SLOT *slots = slotList.data();
    const int n = int(slotList.size());
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(e.a.lpFrame[k].nPage, k / n * 2);
        EXPECT_EQ(e.a.lpFrame[k].rcFrame.left, slots[k % n].rcFrame.left);
    }

    // An invalid frame among valid ones goes after them onto the next free slots.
    MemAlbum v(3, 6, false);
    v.a.lpFrame[0].nPage = 0x8001;  // negative
    v.a.lpFrame[1].nPage = 0;
    v.a.lpFrame[2].nPage = 0;
    wcscpy(v.a.lpFrame[0].szFile, L"BAD.JPG");
    NormalizeFramePages(&v.a);
    EXPECT_STREQ(v.a.lpFrame[2].szFile, L"BAD.JPG");
    EXPECT_EQ(v.a.lpFrame[2].nPage, 2);
}

// Frames already in page order are left as they are; any frame out of it still sends the whole
// album through the repair (frames told apart by their rotation field).
TEST(AlbumLayoutRepair, OnlyFramesOutOfOrderAreRepaired)
{
    struct Case {
        const char *name;
        uint16_t pages[4];
        uint16_t wantPages[4];
        uint16_t wantOrder[4];
    } cases[] = {
        {"in order, pages shared", {0, 0, 2, 4}, {0, 0, 2, 4}, {0, 1, 2, 3}},
        {"first page above 0", {2, 2, 4, 4}, {0, 0, 2, 2}, {0, 1, 2, 3}},
        {"a gap", {0, 2, 6, 6}, {0, 2, 4, 4}, {0, 1, 2, 3}},
        {"out of order", {2, 0, 0, 4}, {0, 0, 2, 4}, {1, 2, 0, 3}},
        {"a frame without a page last", {0, 0, 2, 32767}, {0, 0, 2, 4}, {0, 1, 2, 3}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MemAlbum m(4, 6, false);
        for (int k = 0; k < 4; ++k) {
            m.a.lpFrame[k].nPage = c.pages[k];
            m.a.lpFrame[k].nRotation = uint16_t(k);
        }
        NormalizeFramePages(&m.a);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(m.a.lpFrame[k].nPage, c.wantPages[k]) << k;
            EXPECT_EQ(m.a.lpFrame[k].nRotation, c.wantOrder[k]) << k;
        }
    }
    // A frame whose place lies off the page is repaired though the pages are in order: it takes
    // the next free slot after the others.
    MemAlbum r(2, 6, false);
    r.a.lpFrame[0].nPage = r.a.lpFrame[1].nPage = 0;
    r.a.lpFrame[1].rcFrame.left = 1200;
    NormalizeFramePages(&r.a);
    EXPECT_LE(r.a.lpFrame[1].rcFrame.left, 999);
    EXPECT_EQ(r.a.lpFrame[1].nPage, 2);
}

// An album sorted while its window is closed is sorted once its profile is written: a profile
// that cannot be written leaves the album as it was and the sort answers that it failed.
TEST(AlbumSort, AClosedAlbumWhoseProfileCannotBeWrittenIsNotSorted)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    FreeAlbumFrames(&a);
    ASSERT_EQ(a.lpFrame, nullptr);
    auto firstFile = [&] {
        ALBUMPROFILEHDRG9 hdr{};
        std::vector<ABM_PROFILE_FRAME> frames;
        ReadAbmProfileFile(shelf.Profile(0).c_str(), &hdr, &frames);
        return frames.empty() ? std::wstring() : std::wstring(frames[0].frame.szFile);
    };
    const std::wstring blocker = shelf.Profile(0) + L".tmp";
    ASSERT_TRUE(CreateDirectoryW(blocker.c_str(), nullptr));
    {
        testing_util::BoxAnswerer boxes;
        EXPECT_FALSE(SortAbmFrames(&a, 0, 1));
        boxes.Finish();
        EXPECT_GE(boxes.Seen(), 1);
    }
    EXPECT_EQ(firstFile(), L"IMG_0.BMP");
    RemoveDirectoryW(blocker.c_str());
    EXPECT_TRUE(SortAbmFrames(&a, 0, 1));
    EXPECT_EQ(firstFile(), L"IMG_5.BMP");
}

// A sorted album without a window has its spine made again at the next paint, whether its frames
// were read for the sort or were already in memory.
TEST(AlbumSort, AClosedAlbumsSpineIsMadeAgain)
{
    ScratchShelf shelf(3);
    for (bool loaded : {true, false}) {
        ABM_WND &a = shelf[0];
        if (!loaded) FreeAlbumFrames(&a);
        ASSERT_EQ(a.lpFrame != nullptr, loaded);
        a.bSpineRedraw = 0;
        EXPECT_TRUE(SortAbmFrames(&a, 0, loaded ? 1 : 0));
        EXPECT_EQ(a.bSpineRedraw, 1) << (loaded ? "frames in memory" : "frames read for the sort");
    }
}

// The album order services: keys ranked by a list that grows by the keys it lacks (an empty key
// ranks last), an entry moved to an earlier place, folders renamed by an order with or without
// stopping at the first failure, and titles compared as a person reads their numbers.
TEST(AlbumOrderServices, RanksMovesRenamesAndTitles)
{
    wchar_t(*list)[255] = nullptr;
    int count = 0;
    EXPECT_EQ(AddUniqueString(nullptr, L"", &list, &count), INT_MAX);
    EXPECT_EQ(AddUniqueString(nullptr, L"掘削", nullptr, &count), INT_MAX);
    EXPECT_EQ(AddUniqueString(nullptr, L"掘削", &list, &count), 0);
    EXPECT_EQ(AddUniqueString(nullptr, L"舗装", &list, &count), 1);
    EXPECT_EQ(AddUniqueString(nullptr, L"掘削", &list, &count), 0);
    EXPECT_EQ(count, 2) << "the same key twice adds nothing";
    const std::wstring longKey(300, L'x');
    EXPECT_EQ(AddUniqueString(nullptr, longKey.c_str(), &list, &count), 2);
    EXPECT_EQ(wcslen(list[2]), 254u);
    FreePtr(&list);

    ABM_ORDER_ENTRY entries[5] = {};
    for (int i = 0; i < 5; ++i) entries[i].nAbm = i;
    MoveListEntry(entries, 3, 1);
    const int moved[] = {0, 3, 1, 2, 4};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(entries[i].nAbm, moved[i]) << i;

    std::vector<ABM_WND> abm(3);
    const wchar_t *titles[] = {L"工区10", L"工区2", L"工区1"};
    for (int i = 0; i < 3; ++i) wcscpy(abm[size_t(i)].szName, titles[i]);
    void *keptAbm = g.lpAbm;
    const int keptCount = g.nAbm;
    wchar_t keptDir[MAX_PATH];
    wcscpy(keptDir, g.bks.szDataDir);
    g.lpAbm = abm.data();
    g.nAbm = 3;
    wcscpy(g.bks.szDataDir, L"D:\\shelf");
    EXPECT_GT(CompareAbmTitle(0, 1, 0), 0) << "10 after 2";
    EXPECT_LT(CompareAbmTitle(0, 1, 1), 0);
    EXPECT_LT(CompareAbmTitle(2, 1, 0), 0);

    static std::vector<std::wstring> renames;
    static int failAt;
    auto mover = [](const wchar_t *from, const wchar_t *to) -> BOOL {
        renames.push_back(std::wstring(from) + L">" + to);
        return int(renames.size()) != failAt;
    };
    ABM_ORDER_ENTRY order[3] = {};
    order[0].nAbm = 2, order[1].nAbm = 0, order[2].nAbm = 1;
    renames.clear();
    failAt = 0;
    EXPECT_TRUE(RenameAbmDirs(order, L"temp", L"", 1, mover));
    const std::vector<std::wstring> want = {L"D:\\shelf\\temp2>D:\\shelf\\0", L"D:\\shelf\\temp0>D:\\shelf\\1",
                                            L"D:\\shelf\\temp1>D:\\shelf\\2"};
    EXPECT_EQ(renames, want);
    renames.clear();
    failAt = 2;
    EXPECT_FALSE(RenameAbmDirs(nullptr, L"", L"temp", 1, mover));
    EXPECT_EQ(renames.size(), 2u) << "the first failure stops";
    renames.clear();
    EXPECT_TRUE(RenameAbmDirs(nullptr, L"", L"temp", 0, mover));
    EXPECT_EQ(renames.size(), 3u) << "without stopping every folder is tried";
    g.lpAbm = keptAbm;
    g.nAbm = keptCount;
    wcscpy(g.bks.szDataDir, keptDir);
}
