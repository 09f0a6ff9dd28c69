// The bookshelf arranged by the albums' classification values: the order, the renumbered album
// folders on disk, the BOXes written, and a failed rename that puts every folder back.
#include <gtest/gtest.h>
#include "abmcmd_test_util.h"
#include "box_answerer.h"
#include "main/albumcommands/abm_arrange.h"
#include "main/albumcommands/abm_bks_commands.h"
#include "main/startup/profile_writers.h"
#include "main/storage/box_profile.h"

using namespace abmcmdtest;

namespace {

using Values = std::vector<std::wstring>;

// Albums whose key "1" holds the values, each folder marked with a file of its first number.
void MakeAlbums(Shelf &shelf, const Values &values)
{
    for (size_t k = 0; k < values.size(); ++k) {
        int i = shelf.AddAlbum((L"アルバム" + std::to_wstring(k)).c_str(), 6, 0);
        std::wstring ini = shelf.Folder(i) + L"\\kphotoInf.ini";
        WriteUtf16Ini(ini);
        if (!values[k].empty()) SetProfileString(L"ALBUMXML", L"1", values[k].c_str(), ini.c_str());
        WriteFile(shelf.Folder(i) + L"\\from" + std::to_wstring(k) + L".txt", "x");
    }
}

bool Holds(const Shelf &shelf, int folder, int from) { return Exists(shelf.Folder(folder) + L"\\from" + std::to_wstring(from) + L".txt"); }

int s_moves, s_failAt;
BOOL WINAPI FailingMove(const wchar_t *from, const wchar_t *to) { return ++s_moves == s_failAt ? FALSE : MoveFileW(from, to); }

} // namespace

TEST(ArrangeAlbums, ValuesRankByTheHierarchyThenByFirstAppearanceAndEmptyLast)
{
    const struct {
        Values values, hierarchy;
        std::vector<int> want;
    } cases[] = {
        {{L"B", L"", L"A", L"B"}, {L"A", L"B"}, {2, 0, 3, 1}},
        {{L"C", L"A", L"B"}, {L"A", L"B"}, {1, 2, 0}},
        {{L"D", L"", L"C", L"D"}, {}, {0, 3, 2, 1}},
        {{L"A", L"A"}, {L"B", L"A", L"A"}, {0, 1}},
    };
    for (const auto &c : cases) EXPECT_EQ(OrderByHierarchy(c.values, c.hierarchy), c.want);
}

// Without a hierarchy database the values keep the order they first come in; each run of one
// value becomes a BOX named by its first 32 characters, the albums without a value stay out.
TEST(ArrangeAlbums, TheFoldersAreRenumberedAndEachRunOfOneValueGetsItsBox)
{
    Shelf shelf;
    const std::wstring longValue(40, L'工');
    MakeAlbums(shelf, {L"B", L"", longValue, L"B"});
    {
        BoxAnswerer boxes(IDOK);  // the hierarchy reader tells that its database is missing
        ASSERT_EQ(ArrangeAlbumsByHierarchy(nullptr, 20946), 1);
        EXPECT_EQ(boxes.Count(), 1);
    }
    EXPECT_TRUE(Holds(shelf, 0, 0));
    EXPECT_TRUE(Holds(shelf, 1, 3));
    EXPECT_TRUE(Holds(shelf, 2, 2));
    EXPECT_TRUE(Holds(shelf, 3, 1));
    EXPECT_FALSE(Exists(shelf.data + L"\\temp0"));
    wchar_t prof[MAX_PATH];
    ASSERT_TRUE(GetBoxProfPath(prof, MAX_PATH));
    ASSERT_EQ(GetBoxCount(prof), 2);
    wchar_t name[BOX_NAME_CHARS];
    ASSERT_TRUE(GetBoxName(prof, 1, name));
    EXPECT_STREQ(name, L"B");
    ASSERT_TRUE(GetBoxName(prof, 2, name));
    EXPECT_EQ(std::wstring(name), longValue.substr(0, 32));
    BOX_POS pos{};
    ASSERT_TRUE(FindBoxOfAlbum(prof, 1, &pos));
    EXPECT_EQ(pos.nBox, 1);
    EXPECT_TRUE(pos.bLast);
    ASSERT_TRUE(FindBoxOfAlbum(prof, 2, &pos));
    EXPECT_EQ(pos.nBox, 2);
    EXPECT_FALSE(FindBoxOfAlbum(prof, 3, &pos) && pos.nBox != 0) << "no value, no BOX";
}

// A rename that fails while the folders move aside or while they take their new numbers puts
// every folder back under its own number; the BOXes stay as they were.
TEST(ArrangeAlbums, AFailedRenameLeavesNoFolderUnderATemporaryName)
{
    for (int failAt : {3, 6}) {  // the third folder moving aside; the second taking its place
        Shelf shelf;
        MakeAlbums(shelf, {L"B", L"A", L"", L"A"});
        wchar_t prof[MAX_PATH];
        ASSERT_TRUE(GetBoxProfPath(prof, MAX_PATH));
        WriteFile(prof, std::string("\xFF\xFE", 2));
        s_moves = 0;
        s_failAt = failAt;
        SetArrangeFolderMover(FailingMove);
        {
            BoxAnswerer ok(IDOK);
            EXPECT_EQ(ArrangeAlbumsByHierarchy(nullptr, 20946), 0) << failAt;
            ASSERT_EQ(ok.Count(), 2) << "the missing hierarchy database, then the failure";
            EXPECT_NE(ok.Text(1).find(L"ファイルの書き込みに失敗しました。"), std::wstring::npos);
        }
        SetArrangeFolderMover(nullptr);
        for (int k = 0; k < 4; ++k) {
            EXPECT_TRUE(Holds(shelf, k, k)) << failAt << " folder " << k;
            EXPECT_FALSE(Exists(shelf.data + L"\\temp" + std::to_wstring(k))) << failAt;
        }
        EXPECT_TRUE(Exists(prof)) << "the BOXes are not touched";
    }
}

TEST(SortAlbums, TitlesSortByTheirNumbersAsAPersonReadsThem)
{
    Shelf shelf;
    for (const wchar_t *t : {L"Album 10", L"Album 2", L"Album 1"}) shelf.AddAlbum(t, 6, 0);
    ASSERT_EQ(SortAlbumsCmdProc(nullptr, 20598), 1);
    EXPECT_STREQ(Shelf::Album(0).szName, L"Album 1");
    EXPECT_STREQ(Shelf::Album(1).szName, L"Album 2");
    EXPECT_STREQ(Shelf::Album(2).szName, L"Album 10");
    ASSERT_EQ(SortAlbumsCmdProc(nullptr, 20597), 1);
    EXPECT_STREQ(Shelf::Album(0).szName, L"Album 10");
    EXPECT_STREQ(Shelf::Album(2).szName, L"Album 1");
}
