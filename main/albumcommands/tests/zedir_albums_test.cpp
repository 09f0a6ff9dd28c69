// Albums from the hierarchy tool's list "new.dat".
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "main/albumcommands/tests/abmcmd_test_util.h"
#include "main/albumcommands/tests/box_answerer.h"
#include "main/storage/abm_paths.h"
#include "main/storage/album_profile_ops.h"
#include "main/albumcommands/zedir_albums.h"
#include "shared/caldrix/photodb.h"
#include "shared/photo_inf.h"

using namespace abmcmdtest;

namespace {

void Put(const std::wstring &dat, const wchar_t *section, const wchar_t *key, const wchar_t *value)
{
    WritePrivateProfileStringW(section, key, value, dat.c_str());
}

std::wstring Ini(const std::wstring &file, const wchar_t *section, const wchar_t *key)
{
    wchar_t v[256] = L"";
    GetPrivateProfileStringW(section, key, L"", v, 256, file.c_str());
    return v;
}

} // namespace

TEST(ZedirAlbums, PathsAreCutIntoLevelsAndBookmarksReadUpToTheFirstGap)
{
    testing_util::ScratchDir d(L"newdat");
    const std::wstring dat = d / L"new.dat";
    testing_util::WriteString(dat, std::string("\xFF\xFE", 2));
    Put(dat, L"album0", L"bookmark0", L"b0");
    Put(dat, L"album0", L"bookmark1", L"b1\\c1");
    Put(dat, L"album0", L"bookmark3", L"after the gap");
    auto e = std::make_unique<NEW_DAT_ALBUM>();
    // A surrogate pair carries its second unit past a separator; a long piece is cut to 127.
    const std::wstring kaisou = L"工種\\種別\\𠮷\\細別\\" + std::wstring(130, L'x') + L"\\六\\";
    ReadNewDatAlbum(L"album0", kaisou.c_str(), dat.c_str(), e.get());
    EXPECT_EQ(e->nLevels, 7);
    EXPECT_STREQ(e->level[0], L"工種");
    EXPECT_STREQ(e->level[2], L"𠮷");
    EXPECT_EQ(std::wstring(e->level[4]), std::wstring(127, L'x'));
    EXPECT_STREQ(e->name, L"") << "a path ending in a separator has an empty title";
    EXPECT_EQ(e->nBookmarks, 2);
    EXPECT_STREQ(e->bookmark[1], L"b1\\c1");
}

TEST(ZedirAlbums, EachEntryBecomesAnAlbumWithDividerPagesAndTheListGoes)
{
    Shelf s;
    const std::wstring dat = s.data + L"\\new.dat";
    WriteUtf16Ini(dat);
    Put(dat, L"album0", L"kaisou", L"道路土工\\掘削工");
    Put(dat, L"album0", L"bookmark0", L"土砂掘削");
    Put(dat, L"album0", L"bookmark1", L"軟岩掘削\\着手前");
    Put(dat, L"album1", L"kaisou", L"舗装工");
    Put(dat, L"album3", L"kaisou", L"after the gap");
    KjCreateZedirAlbums();
    EXPECT_EQ(GetFileAttributesW(dat.c_str()), INVALID_FILE_ATTRIBUTES);
    ASSERT_EQ(g.nAbm, 2);
    ABM_WND &a = Shelf::Album(0);
    EXPECT_STREQ(a.szName, L"掘削工");
    EXPECT_STREQ(Shelf::Album(1).szName, L"舗装工");
    EXPECT_STREQ(a.bookmark[0].szText, L"土砂掘削");
    EXPECT_EQ(a.bookmark[0].nFrame, 0);
    EXPECT_STREQ(a.bookmark[1].szText, L"着手前");
    EXPECT_EQ(a.bookmark[1].nFrame, 1);
    EXPECT_GE(a.nNum, 2);
    const std::wstring ini = s.Folder(0) + L"\\" ABM_KPHOTOINF_INI;
    EXPECT_EQ(Ini(ini, L"ALBUMXML", L"0"), L"道路土工");
    EXPECT_EQ(Ini(ini, L"ALBUMXML", L"1"), L"掘削工");
    // The second bookmark's pieces continue the album's path: 細別 then the title's level.
    if (!a.lpFrame) { ASSERT_EQ(LoadAlbumProfile(&a, 0, 0, 0), 1); }
    EXPECT_NE(a.lpFrame[0].szFile[0], 0) << "the divider picture";
    wchar_t xml[MAX_PATH] = L"";
    ASSERT_GT(GetFrameXmlPath(&a, 1, xml), 0);
    auto inf = std::make_unique<PHOTO_INF>();
    ASSERT_TRUE(KXPhotoInfGet(xml, inf.get()));
    EXPECT_STREQ(inf->写真_大分類, L"道路土工");
    EXPECT_STREQ(inf->写真区分, L"掘削工");
    EXPECT_STREQ(inf->工種, L"軟岩掘削");
    EXPECT_STREQ(inf->種別, L"着手前");
}

// The list is read by the profile functions, which take it in the ANSI code page as much as in
// UTF-16 with its mark: the hierarchy information program writes UTF-16 so that every name
// comes through, and a list in the code page still makes the same albums.
TEST(ZedirAlbums, AListInTheCodePageMakesTheSameAlbums)
{
    Shelf s;
    const std::wstring dat = s.data + L"\\new.dat";
    // Made by the profile writer on no file: text in the ANSI code page, no mark.
    Put(dat, L"album0", L"kaisou", L"道路土工\\掘削工");
    Put(dat, L"album0", L"bookmark0", L"土砂掘削");
    Put(dat, L"album1", L"kaisou", L"舗装工");
    const std::string bytes = testing_util::ReadString(dat);
    ASSERT_FALSE(bytes.empty());
    ASSERT_NE(bytes.substr(0, 2), std::string("\xFF\xFE", 2)) << "an ANSI file";
    ASSERT_NE(bytes.find("\x93\xB9\x98\x48"), std::string::npos) << "道路 in code page 932";
    KjCreateZedirAlbums();
    EXPECT_EQ(GetFileAttributesW(dat.c_str()), INVALID_FILE_ATTRIBUTES);
    ASSERT_EQ(g.nAbm, 2);
    EXPECT_STREQ(Shelf::Album(0).szName, L"掘削工");
    EXPECT_STREQ(Shelf::Album(0).bookmark[0].szText, L"土砂掘削");
    EXPECT_STREQ(Shelf::Album(1).szName, L"舗装工");
    const std::wstring ini = s.Folder(0) + L"\\" ABM_KPHOTOINF_INI;
    EXPECT_EQ(Ini(ini, L"ALBUMXML", L"0"), L"道路土工");
}

// A hierarchy path longer than a level name is read whole: the album is named by its last level.
TEST(ZedirAlbums, ALongHierarchyPathKeepsItsLastLevel)
{
    Shelf s;
    const std::wstring dat = s.data + L"\\new.dat";
    WriteUtf16Ini(dat);
    const std::wstring path = L"建築工事\\" + std::wstring(100, L'あ') + L"\\" + std::wstring(100, L'い') + L"\\外壁";
    Put(dat, L"album0", L"kaisou", path.c_str());
    KjCreateZedirAlbums();
    ASSERT_EQ(g.nAbm, 1);
    EXPECT_STREQ(Shelf::Album(0).szName, L"外壁");
    const std::wstring ini = s.Folder(0) + L"\\" ABM_KPHOTOINF_INI;
    EXPECT_EQ(Ini(ini, L"ALBUMXML", L"3"), L"外壁");
}

// An album that cannot be made costs neither the ones after it nor the list: the user is told
// which are missing, and the list keeps just those entries, bookmarks and all, for a later run.
TEST(ZedirAlbums, AlbumsThatCannotBeMadeAreNamedAndStayInTheList)
{
    Shelf s;
    const std::wstring dat = s.data + L"\\new.dat";
    WriteUtf16Ini(dat);
    Put(dat, L"album0", L"kaisou", L"道路土工\\掘削工");
    Put(dat, L"album1", L"kaisou", L"舗装工");
    Put(dat, L"album2", L"kaisou", L"区画線工\\𠮷線");
    Put(dat, L"album2", L"bookmark0", L"着手前");
    // A file where the second album's folder would go: that album and the next cannot be made.
    const std::wstring blocker = s.Folder(1);
    testing_util::WriteString(blocker, "x");
    {
        BoxAnswerer boxes(IDOK);
        KjCreateZedirAlbums();
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.Text(0), L"次のアルバムを作成できませんでした。\r\n舗装工\r\n区画線工\\𠮷線");
    }
    ASSERT_EQ(g.nAbm, 1);
    EXPECT_STREQ(Shelf::Album(0).szName, L"掘削工");
    ASSERT_NE(GetFileAttributesW(dat.c_str()), INVALID_FILE_ATTRIBUTES) << "the list is not lost";
    EXPECT_EQ(Ini(dat, L"album0", L"kaisou"), L"舗装工");
    EXPECT_EQ(Ini(dat, L"album1", L"kaisou"), L"区画線工\\𠮷線");
    EXPECT_EQ(Ini(dat, L"album1", L"bookmark0"), L"着手前");
    EXPECT_EQ(Ini(dat, L"album2", L"kaisou"), L"");

    // Once the folder can be made, the rest of the list makes the missing albums and goes.
    DeleteFileW(blocker.c_str());
    {
        BoxAnswerer boxes(IDOK);
        KjCreateZedirAlbums();
        EXPECT_EQ(boxes.Count(), 0);
    }
    ASSERT_EQ(g.nAbm, 3);
    EXPECT_STREQ(Shelf::Album(1).szName, L"舗装工");
    EXPECT_STREQ(Shelf::Album(2).szName, L"𠮷線");
    EXPECT_STREQ(Shelf::Album(2).bookmark[0].szText, L"着手前");
    EXPECT_EQ(GetFileAttributesW(dat.c_str()), INVALID_FILE_ATTRIBUTES);
}

// The dividers put in open each album's window, which takes the frames read for them: every
// divider reaches the profile, and the album is left closed with no frames kept in memory.
TEST(ZedirAlbums, DividerPagesReachTheProfileAndTheAlbumIsLeftClosed)
{
    Shelf s;
    const std::wstring dat = s.data + L"\\new.dat";
    WriteUtf16Ini(dat);
    Put(dat, L"album0", L"kaisou", L"道路土工\\掘削工");
    Put(dat, L"album0", L"bookmark0", L"土砂掘削");
    Put(dat, L"album0", L"bookmark1", L"軟岩掘削");
    Put(dat, L"album0", L"bookmark2", L"硬岩掘削\\完了");
    Put(dat, L"album1", L"kaisou", L"舗装工");
    Put(dat, L"album1", L"bookmark0", L"上層路盤");
    KjCreateZedirAlbums();
    ASSERT_EQ(g.nAbm, 2);
    const int dividers[] = {3, 1};
    for (int n = 0; n < 2; ++n) {
        ABM_WND &a = Shelf::Album(n);
        EXPECT_FALSE(a.hWnd) << "album " << n;
        EXPECT_FALSE(a.lpFrame) << "album " << n;
        if (a.lpFrame) FreeAlbumFrames(&a);
        ASSERT_EQ(LoadAlbumProfile(&a, 0, 0, 0), 1);
        ASSERT_GE(a.nNum, dividers[n]);
        for (int q = 0; q < dividers[n]; ++q) EXPECT_NE(a.lpFrame[q].szFile[0], 0) << "album " << n << " divider " << q;
        FreeAlbumFrames(&a);
    }
}
