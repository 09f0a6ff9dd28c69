// The BOX profile: an album's BOX, and the ranges after an album goes.
#include <gtest/gtest.h>
#include <string>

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

} // namespace
