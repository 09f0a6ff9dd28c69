// The BOX profile: an album's BOX, and the ranges after an album goes.
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "main/startup/globals.h"
#include "main/storage/box_profile.h"
#include "main/storage/box_profile_ranges.h"
#include "main/storage/tests/bookshelf_test_util.h"

using namespace bkstest;

namespace {

class BoxProfile : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = g;
        root_ = NewDir(L"box");
        wcscpy(g.bks.szDataDir, root_.c_str());
        g.bDataWritable = 1;
        GetBoxProfPath(path_, MAX_PATH);
        ResetBoxCache();
    }
    void TearDown() override
    {
        ResetBoxCache();
        RemoveTree(root_);
        g = saved_;
    }
    void Box(int n, int first, int count, const wchar_t *name = L"B")
    {
        std::wstring sec = L"BOX" + std::to_wstring(n);
        if (!Exists(path_)) WriteEmptyIni(path_);
        WritePrivateProfileStringW(sec.c_str(), L"NAME", name, path_);
        WritePrivateProfileStringW(sec.c_str(), L"ABMCNT", std::to_wstring(count).c_str(), path_);
        WritePrivateProfileStringW(sec.c_str(), L"ABMFR", std::to_wstring(first).c_str(), path_);
        WritePrivateProfileStringW(sec.c_str(), L"COLOR", L"1", path_);
        WritePrivateProfileStringW(L"COMMON", L"BOXCNT", std::to_wstring(n).c_str(), path_);
        ResetBoxCache();
    }
    int Count()
    {
        int n = -1;
        ReadBoxCount(path_, &n);
        return n;
    }
    GLOBAL_DATA saved_;
    std::wstring root_;
    wchar_t path_[MAX_PATH];
};

TEST_F(BoxProfile, FindsTheBoxOfAnAlbumWhateverWasFoundBefore)
{
    BOX_POS pos = {7, 7, 7, 7, 7, 7};
    EXPECT_FALSE(FindBoxOfAlbum(path_, 0, &pos));
    EXPECT_EQ(pos.nBox, 7);  // no BOXes: nothing is filled
    EXPECT_EQ(Count(), 0);

    Box(1, 0, 3);
    Box(2, 5, 2);
    Box(3, 10, 3);
    struct Case {
        int album, box, next, prev, place, first, last;
    } cases[] = {
        {4, 0, 2, 1, 0, 0, 0},
        {20, 0, 4, 3, 0, 0, 0},
        {6, 2, 3, 1, 2, 0, 1},
        {0, 1, 2, 0, 1, 1, 0},
        {11, 3, 4, 2, 2, 0, 0},
        {4, 0, 2, 1, 0, 0, 0},
    };
    for (const Case &k : cases) {
        BOX_POS p = {};
        EXPECT_EQ(FindBoxOfAlbum(path_, k.album, &p) != 0, k.box != 0) << k.album;
        EXPECT_EQ(p.nBox, k.box) << k.album;
        EXPECT_EQ(p.nNext, k.next) << k.album;
        EXPECT_EQ(p.nPrev, k.prev) << k.album;
        EXPECT_EQ(p.nPos, k.place) << k.album;
        EXPECT_EQ(p.bFirst, k.first) << k.album;
        EXPECT_EQ(p.bLast, k.last) << k.album;
    }
    int color = 0;
    EXPECT_FALSE(GetBoxColor(path_, 0, &color));
    EXPECT_FALSE(GetBoxColor(path_, 4, &color));
    EXPECT_TRUE(GetBoxColor(path_, 3, &color));
    EXPECT_EQ(color, 1);
}

// A bookshelf opening holds the profile while its albums come in: a change from outside is
// seen once the hold ends, one of ours at once.
TEST_F(BoxProfile, AHoldTakesTheProfileAsReadUntilOurOwnWriteOrItsEnd)
{
    Box(1, 0, 2);
    BOX_POS pos = {};
    ASSERT_TRUE(FindBoxOfAlbum(path_, 1, &pos));
    {
        BoxProfileHold hold(path_);
        // Another computer moves the BOX (one second later, so the write time differs too).
        Sleep(1100);
        WritePrivateProfileStringW(L"BOX1", L"ABMFR", L"5", path_);
        EXPECT_TRUE(FindBoxOfAlbum(path_, 1, &pos));
        EXPECT_EQ(pos.nPos, 2);
        EXPECT_EQ(Count(), 1);
        // A write of ours is read back within the hold, with the outside change.
        BOX_INFO more = {0, L"C", 1, 0, 1};
        ASSERT_TRUE(WriteBoxProfEntries(&more, 1, root_.c_str(), 9));
        EXPECT_EQ(Count(), 2);
        EXPECT_FALSE(FindBoxOfAlbum(path_, 1, &pos));
        EXPECT_TRUE(FindBoxOfAlbum(path_, 9, &pos));
        EXPECT_EQ(pos.nBox, 2);
        Sleep(1100);
        WritePrivateProfileStringW(L"COMMON", L"BOXCNT", L"1", path_);
        EXPECT_EQ(Count(), 2);
    }
    EXPECT_EQ(Count(), 1);
    EXPECT_TRUE(FindBoxOfAlbum(path_, 5, &pos));
    EXPECT_EQ(pos.nBox, 1);
}

TEST_F(BoxProfile, RemovingAnAlbumFollowsTheRanges)
{
    Box(1, 0, 3, L"一");
    Box(2, 5, 1, L"二");
    Box(3, 10, 3, L"三");
    OpenBoxOnShelf(3);
    UpdateBoxProfForRemove(1);  // BOX 1 shrinks, the later BOXes move down
    int first = 0, count = 0;
    GetBoxAbmRange(path_, 1, &first, &count);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(count, 2);
    GetBoxAbmRange(path_, 2, &first, &count);
    EXPECT_EQ(first, 4);

    UpdateBoxProfForRemove(4);  // the only album of BOX 2: the BOX goes, BOX 3 becomes 2 and stays open
    EXPECT_EQ(Count(), 2);
    wchar_t name[BOX_NAME_CHARS];
    GetBoxName(path_, 2, name);
    EXPECT_STREQ(name, L"三");
    GetBoxAbmRange(path_, 2, &first, &count);
    EXPECT_EQ(first, 8);
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(IsBoxOpen(2));
    EXPECT_FALSE(IsBoxOpen(3));

    UpdateBoxProfForRemove(0);
    UpdateBoxProfForRemove(0);
    UpdateBoxProfForRemove(6);
    UpdateBoxProfForRemove(6);
    UpdateBoxProfForRemove(6);  // the last album of the last BOX: the file goes
    EXPECT_EQ(Count(), 0);
    EXPECT_FALSE(Exists(path_));
}

// A bookshelf whose data folder cannot be written (a read-only share, a viewer): the file
// stays as it was, and the BOX ranges still follow the albums for as long as the bookshelf
// stays open, so that the shelf does not show albums in BOXes they are not in.
TEST_F(BoxProfile, RangesFollowTheAlbumsWhereTheFileCannotBeWritten)
{
    Box(1, 0, 3, L"一");
    Box(2, 5, 1, L"二");
    Box(3, 10, 3, L"三");
    const std::string before = ReadAll(path_);
    g.bDataWritable = 0;
    OpenBoxOnShelf(3);
    const unsigned generation = GetBoxProfileGeneration();
    UpdateBoxProfForRemove(1);
    EXPECT_NE(GetBoxProfileGeneration(), generation);
    int first = 0, count = 0;
    GetBoxAbmRange(path_, 1, &first, &count);
    EXPECT_EQ(std::make_pair(first, count), std::make_pair(0, 2));
    GetBoxAbmRange(path_, 2, &first, &count);
    EXPECT_EQ(std::make_pair(first, count), std::make_pair(4, 1));
    BOX_POS pos = {};
    EXPECT_FALSE(FindBoxOfAlbum(path_, 2, &pos));
    EXPECT_EQ(pos.nNext, 2);

    UpdateBoxProfForRemove(4);  // BOX 2 goes; BOX 3 takes its number and stays open
    EXPECT_EQ(Count(), 2);
    wchar_t name[BOX_NAME_CHARS];
    GetBoxName(path_, 2, name);
    EXPECT_STREQ(name, L"三");
    GetBoxAbmRange(path_, 2, &first, &count);
    EXPECT_EQ(std::make_pair(first, count), std::make_pair(8, 3));
    EXPECT_TRUE(IsBoxOpen(2));
    EXPECT_FALSE(IsBoxOpen(3));
    int color = 0;
    EXPECT_FALSE(GetBoxColor(path_, 3, &color));

    // A new BOX and a moved album are shown as well.
    g.nAbm = 20;
    EXPECT_EQ(InsertBox(path_, L"新", 15, 2, 1, FALSE), 3);
    EXPECT_EQ(Count(), 3);
    UpdateBoxProfForMove(path_, 0, 18, FALSE);
    GetBoxAbmRange(path_, 1, &first, &count);
    EXPECT_EQ(std::make_pair(first, count), std::make_pair(0, 1));
    GetBoxAbmRange(path_, 3, &first, &count);
    EXPECT_EQ(std::make_pair(first, count), std::make_pair(14, 1));

    // Every BOX emptied: none is shown, and the file is not deleted.
    for (int album : {0, 6, 6, 6, 10}) UpdateBoxProfForRemove(album);
    EXPECT_EQ(Count(), 0);
    EXPECT_FALSE(FindBoxOfAlbum(path_, 0, &pos));
    EXPECT_EQ(ReadAll(path_), before);
    EXPECT_FALSE(Exists(path_ + std::wstring(L".~wr")));
}

// The shelf and tree commands ask for the file to be read again after their changes; on a
// bookshelf whose file cannot be written that would put the BOXes back where the file has them.
TEST_F(BoxProfile, ReadingAgainKeepsTheRangesTheFileCouldNotTake)
{
    Box(1, 0, 3, L"一");
    Box(2, 5, 2, L"二");
    g.bDataWritable = 0;
    UpdateBoxProfForRemove(1);
    SetBoxName(path_, 2, L"改");
    InvalidateBoxCache();
    int first = 0, count = 0;
    GetBoxAbmRange(path_, 1, &first, &count);
    EXPECT_EQ(std::make_pair(first, count), std::make_pair(0, 2));
    GetBoxAbmRange(path_, 2, &first, &count);
    EXPECT_EQ(std::make_pair(first, count), std::make_pair(4, 2));
    wchar_t name[BOX_NAME_CHARS];
    GetBoxName(path_, 2, name);
    EXPECT_STREQ(name, L"改");

    // Values copied before a change come back when the change is taken back.
    {
        BoxCacheCopy copy;
        UpdateBoxProfForRemove(0);
        GetBoxAbmRange(path_, 1, &first, &count);
        EXPECT_EQ(count, 1);
        copy.Restore();
    }
    GetBoxAbmRange(path_, 1, &first, &count);
    EXPECT_EQ(std::make_pair(first, count), std::make_pair(0, 2));

    // Another bookshelf opened: what its file says.
    ResetBoxCache();
    GetBoxAbmRange(path_, 1, &first, &count);
    EXPECT_EQ(std::make_pair(first, count), std::make_pair(0, 3));
}

} // namespace

namespace {

class BoxRanges : public BoxProfile {
protected:
    void SetUp() override
    {
        BoxProfile::SetUp();
        g.nAbm = 30;
    }
    std::pair<int, int> Range(int n)
    {
        int first = 0, count = 0;
        GetBoxAbmRange(path_, n, &first, &count);
        return {first, count};
    }
    std::wstring Name(int n)
    {
        wchar_t name[BOX_NAME_CHARS];
        GetBoxName(path_, n, name);
        return name;
    }
};

using R = std::pair<int, int>;

TEST_F(BoxRanges, InsertingAtAFirstAlbumShiftsOrGrowsTheBox)
{
    Box(1, 0, 3);
    Box(2, 5, 2);
    UpdateBoxProfForInsert(path_, 5, FALSE);
    EXPECT_EQ(Range(2), R(6, 2));
    EXPECT_EQ(Range(1), R(0, 3));
    UpdateBoxProfForInsert(path_, 6, TRUE);
    EXPECT_EQ(Range(2), R(6, 3));
    UpdateBoxProfForInsert(path_, 4, TRUE);  // in no BOX: only the later BOXes move
    EXPECT_EQ(Range(1), R(0, 3));
    EXPECT_EQ(Range(2), R(7, 3));
}

TEST_F(BoxRanges, MovesFollowTheAlbum)
{
    struct Case {
        const char *what;
        int from, to, join;
        std::vector<R> after;
    } cases[] = {
        {"out of a BOX towards the front", 7, 2, 0, {R(6, 4)}},
        {"into a BOX from the front", 2, 7, 1, {R(4, 6)}},
        {"beside a BOX from the front", 2, 7, 0, {R(4, 5)}},
        {"out of a BOX towards the back", 6, 12, 0, {R(5, 4)}},
        {"across the BOX, both outside", 2, 12, 0, {R(4, 5)}},
        {"both after the BOX", 12, 15, 1, {R(5, 5)}},
    };
    for (const Case &c : cases) {
        Box(1, 5, 5);
        UpdateBoxProfForMove(path_, c.from, c.to, c.join);
        for (size_t k = 0; k < c.after.size(); ++k) EXPECT_EQ(Range(int(k) + 1), c.after[k]) << c.what;
        DeleteFileW(path_);
        ResetBoxCache();
    }
}

TEST_F(BoxRanges, MovingTheOnlyAlbumOutRemovesTheBoxAndRenumbersTheLaterOnes)
{
    Box(1, 0, 2, L"一");
    Box(2, 4, 1, L"二");
    Box(3, 8, 2, L"三");
    OpenBoxOnShelf(3);
    UpdateBoxProfForMove(path_, 4, 0, FALSE);
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(Range(1), R(1, 2));
    EXPECT_EQ(Range(2), R(8, 2));
    EXPECT_EQ(Name(2), L"三");
    EXPECT_TRUE(IsBoxOpen(2));
    EXPECT_FALSE(IsBoxOpen(3));
}

TEST_F(BoxRanges, InsertBoxFindsItsPlaceAndKeepsOpenStates)
{
    Box(1, 0, 2, L"一");
    Box(2, 8, 2, L"二");
    OpenBoxOnShelf(2);
    EXPECT_EQ(InsertBox(path_, L"新", 4, 3, 2, FALSE), 2);
    EXPECT_EQ(Count(), 3);
    EXPECT_EQ(Name(2), L"新");
    EXPECT_EQ(Range(2), R(4, 2));
    EXPECT_EQ(Name(3), L"二");
    EXPECT_FALSE(IsBoxOpen(2));
    EXPECT_TRUE(IsBoxOpen(3));
    int color = 0;
    GetBoxColor(path_, 2, &color);
    EXPECT_EQ(color, 3);
    EXPECT_EQ(InsertBox(path_, L"末", 20, 1, 1, TRUE), 4);
    EXPECT_TRUE(IsBoxOpen(4));
    EXPECT_EQ(InsertBox(path_, L"外", 31, 1, 1, TRUE), 0);  // beyond the shelf
    EXPECT_EQ(Count(), 4);
}

TEST_F(BoxRanges, AClosedLastBoxNumberStartsClosedWhenMadeAgain)
{
    Box(1, 0, 1);
    Box(2, 3, 1);
    OpenBoxOnShelf(2);
    UpdateBoxProfForRemove(3);
    EXPECT_EQ(Count(), 1);
    EXPECT_FALSE(IsBoxOpen(2));
    EXPECT_EQ(InsertBox(path_, L"再", 5, 1, 1, FALSE), 2);
    EXPECT_FALSE(IsBoxOpen(2));
}

TEST_F(BoxRanges, MoveListMovesEveryAlbumIntoTheNewBox)
{
    // A BOX made of albums 2, 7 and 9 while another covers 4-5: the new BOX ends up with 2-4,
    // the other one at 6-7.
    Box(1, 4, 2, L"既");
    ASSERT_EQ(InsertBox(path_, L"新", 2, 1, 1, TRUE), 1);
    int list[] = {9, 7};
    UpdateBoxProfForMoveList(path_, list, 2, 2, TRUE);
    EXPECT_EQ(list[0], 7);  // sorted in place
    EXPECT_EQ(Range(1), R(2, 3));
    EXPECT_EQ(Range(2), R(6, 2));
}

TEST_F(BoxRanges, SectionsWrittenForCopiedAlbumsFollowTheFileThere)
{
    std::wstring other = Join(root_, L"other");
    MakeDir(other);
    std::wstring otherPath = Join(other, L"BOXPROF.DAT");
    BOX_INFO info[2] = {{0, L"甲", 2, 0, 3}, {0, L"乙", 4, 5, 1}};
    EXPECT_FALSE(WriteBoxProfEntries(info, 0, other.c_str(), 10));
    EXPECT_TRUE(WriteBoxProfEntries(info, 2, other.c_str(), 10));
    EXPECT_TRUE(WriteBoxProfEntries(info, 1, other.c_str(), 20));
    EXPECT_EQ(GetPrivateProfileIntW(L"COMMON", L"BOXCNT", 0, otherPath.c_str()), 3u);
    EXPECT_EQ(GetPrivateProfileIntW(L"BOX2", L"ABMFR", 0, otherPath.c_str()), 15u);
    EXPECT_EQ(GetPrivateProfileIntW(L"BOX3", L"ABMFR", 0, otherPath.c_str()), 20u);
    EXPECT_EQ(GetPrivateProfileIntW(L"BOX3", L"ABMCNT", 0, otherPath.c_str()), 3u);
    wchar_t ver[16] = {}, name[8] = {};
    GetPrivateProfileStringW(L"VERSION", L"VER", L"", ver, 16, otherPath.c_str());
    GetPrivateProfileStringW(L"BOX2", L"NAME", L"", name, 8, otherPath.c_str());
    EXPECT_NE(std::wstring(ver), L"");
    EXPECT_STREQ(name, L"乙");
    EXPECT_EQ(ReadAll(otherPath).substr(0, 2), std::string("\xFF\xFE", 2));
    EXPECT_EQ(Count(), 0);  // the open bookshelf's file is not touched
}

} // namespace
