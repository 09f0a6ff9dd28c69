// Photo information from the blackboard: a stand-in for the metadata reader answers for the
// pictures whose names say so; only those frames get new information.
#include <gtest/gtest.h>
#include "photoinfo_fixture.h"
#include "main/albumcommands/tests/box_answerer.h"
#include "main/photoinfo/delivery_commands.h"
#include "main/startup/globals.h"
#include "main/storage/album_profile_ops.h"
#include "shared/caldrix.h"
#include "shared/photo_inf.h"
#include "shared/testing/utf16_files.h"

using namespace photoinfotest;

namespace {

int __cdecl FakeReader(const wchar_t *file, PHOTO_INF *inf)
{
    if (!wcsstr(file, L"BB")) return 0;
    wcscpy(inf->写真_大分類, L"工事");
    wcscpy(inf->写真区分, L"施工状況写真");
    wcscpy(inf->工種, L"道路土工");
    wcscpy(inf->種別, L"掘削工");
    wcscpy(inf->写真タイトル, L"黒板の題名");
    wcscpy(inf->撮影年月日, L"2026-12-01");
    inf->代表写真 = 1;
    return 1;
}

struct BlackboardShelf : PhotoShelf {
    explicit BlackboardShelf(int plan) : PhotoShelf(plan)
    {
        g.pfnLumetra = reinterpret_cast<FARPROC>(&FakeReader);
        WritePicture(Folder(album) + L"\\BB1.JPG");
        wcscpy(A().lpFrame[1].szFile, L"BB1.JPG");
        A().lpFrame[1].nKind = 1;
        for (const wchar_t *n : {L"P0.XML", L"BB1.XML"})
            KXPhotoInfSetJacic(Info(n).c_str(), L"工事", L"着手前及び完成写真", L"", L"", L"", L"元の題名", L"", L"", L"",
                               L"", L"", 0, 0);
    }
    ~BlackboardShelf() { g.pfnLumetra = nullptr; }
    PHOTO_INF Read(const wchar_t *n)
    {
        PHOTO_INF inf{};
        EXPECT_TRUE(KXPhotoInfGet(Info(n).c_str(), &inf));
        return inf;
    }
};

TEST(Blackboard, OnlyFramesWithBlackboardDataGetNewInformation)
{
    BlackboardShelf shelf(16);
    {
        abmcmdtest::BoxAnswerer boxes(IDYES);
        EXPECT_EQ(ReplacePhotoInfoFromBlackboard(nullptr, &shelf.A(), -1), 1);
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.Text(0), L"この操作の結果、アルバム内の全ての工事写真情報が小黒板情報で置き換えられますがよろしいですか？");
    }
    EXPECT_STREQ(shelf.Read(L"BB1.XML").写真タイトル, L"黒板の題名");
    EXPECT_STREQ(shelf.Read(L"BB1.XML").種別, L"掘削工");
    EXPECT_STREQ(shelf.Read(L"P0.XML").写真タイトル, L"元の題名") << "no blackboard data: kept";
}

// A frame whose information file is a drawing's keeps it, however long the drawing's title and
// reserve: the test that tells a drawing from a photo reads them into room enough.
TEST(Blackboard, ADrawingsInformationIsNeverReplaced)
{
    BlackboardShelf shelf(16);
    const std::wstring drawing = shelf.Info(L"BB1.XML");
    ASSERT_TRUE(DeleteFileW(drawing.c_str()));
    ASSERT_TRUE(KXSankouzuSet(shelf.Info(L"P0.XML").c_str(), L"P0.JPG", drawing.c_str(), L"BB1.JPG"));
    const std::wstring longText(3000, L'図');
    ASSERT_EQ(KXSankouzuInfSet(drawing.c_str(), longText.c_str(), longText.c_str()), 1);
    const std::wstring before = testing_util::ReadUtf16Text(drawing);
    EXPECT_EQ(SetPhotoInfoFromBlackboard(&shelf.A(), 1), 0);
    EXPECT_EQ(testing_util::ReadUtf16Text(drawing), before);
}

// A drawing whose information file holds only its photo links (as linking leaves it, before any
// title) is passed over like any drawing: the run ends as done, nothing reported, the file kept.
TEST(Blackboard, ADrawingWithOnlyItsLinksIsPassedOverSilently)
{
    BlackboardShelf shelf(16);
    const std::wstring drawing = shelf.Info(L"BB1.XML");
    ASSERT_TRUE(DeleteFileW(drawing.c_str()));
    ASSERT_TRUE(KXSankouzuSet(shelf.Info(L"P0.XML").c_str(), L"P0.JPG", drawing.c_str(), L"BB1.JPG"));
    const std::wstring before = testing_util::ReadUtf16Text(drawing);
    {
        abmcmdtest::BoxAnswerer boxes(IDYES);
        EXPECT_EQ(ReplacePhotoInfoFromBlackboard(nullptr, &shelf.A(), -1), 1);
        EXPECT_EQ(boxes.Count(), 1) << "only the question";
    }
    EXPECT_EQ(testing_util::ReadUtf16Text(drawing), before);
    // The same with the album's frames not in memory.
    ASSERT_TRUE(SaveAlbumProfile(&shelf.A(), 1, 0, 0));
    EXPECT_EQ(SetPhotoInfoFromBlackboard(&shelf.A(), 1), 0);
    EXPECT_EQ(testing_util::ReadUtf16Text(drawing), before);
    ASSERT_TRUE(LoadAlbumProfile(&shelf.A(), 0, 1, 0));
}

TEST(Blackboard, DeclinedOrNoReaderChangesNothingAndBuildingRepairKeepsOnlyItsItems)
{
    BlackboardShelf shelf(31);
    {
        abmcmdtest::BoxAnswerer boxes(IDNO);
        EXPECT_EQ(ReplacePhotoInfoFromBlackboard(nullptr, &shelf.A(), 1), 1);
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.Text(0), L"この操作の結果、現在の工事写真情報は小黒板情報で置き換えられますがよろしいですか？");
    }
    EXPECT_STREQ(shelf.Read(L"BB1.XML").写真タイトル, L"元の題名");
    g.pfnLumetra = nullptr;
    {
        abmcmdtest::BoxAnswerer boxes(IDYES);
        EXPECT_EQ(ReplacePhotoInfoFromBlackboard(nullptr, &shelf.A(), 1), 0) << "without the reader nothing is done";
        ASSERT_EQ(boxes.Count(), 1) << "nothing is asked, the user is told";
        EXPECT_EQ(boxes.Text(0), L"小黒板情報を読み取る機能が見つからないため、小黒板情報を取り込めません。");
    }
    EXPECT_STREQ(shelf.Read(L"BB1.XML").写真タイトル, L"元の題名");
    g.pfnLumetra = reinterpret_cast<FARPROC>(&FakeReader);
    {
        abmcmdtest::BoxAnswerer boxes(IDYES);
        EXPECT_EQ(ReplacePhotoInfoFromBlackboard(nullptr, &shelf.A(), 1), 1);
    }
    PHOTO_INF r = shelf.Read(L"BB1.XML");
    EXPECT_STREQ(r.工種, L"道路土工");
    // Plan 31 has no 種別 or title: the blackboard's are not taken. (The library's writer keeps
    // a former value where the new one is empty, so the old title stays; reported.)
    EXPECT_STRNE(r.種別, L"掘削工");
    EXPECT_STRNE(r.写真タイトル, L"黒板の題名");
    // An information file that cannot be written is a failure the user hears of.
    ASSERT_TRUE(DeleteFileW(shelf.Info(L"BB1.XML").c_str()));
    ASSERT_TRUE(CreateDirectoryW(shelf.Info(L"BB1.XML").c_str(), nullptr));
    {
        abmcmdtest::BoxAnswerer boxes(IDYES);
        EXPECT_EQ(ReplacePhotoInfoFromBlackboard(nullptr, &shelf.A(), -1), 0);
        ASSERT_EQ(boxes.Count(), 2);
        EXPECT_EQ(boxes.Text(1), L"1枚の写真の工事写真情報を書き込めませんでした。");
    }
    RemoveDirectoryW(shelf.Info(L"BB1.XML").c_str());
    shelf.A().nAbmKind = 1;
    EXPECT_EQ(ReplacePhotoInfoFromBlackboard(nullptr, &shelf.A(), 1), 0) << "a protected album";
    shelf.A().nAbmKind = 0;
}

} // namespace
