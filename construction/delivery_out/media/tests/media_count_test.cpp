// Delivery size and the medium of every photo.
#include "media_fixture.h"
#include "platform/Corvell/image_checks.h"
#include "shared/caldrix/delivery_media.h"
#include "construction/delivery_out/common/delivery_session.h"
#include "construction/delivery_out/editions/edition_files.h"

using namespace media_test;

namespace {

struct SizeCase {
    long long photoBytes;
    long long drawingBytes;
    unsigned expectedMB;
};

} // namespace

TEST_F(DeliveryFixture, FileSizeRoundsUpToWholeMegabytesAndCountsPastFourGigabytes)
{
    const SizeCase cases[] = {
        {0, 0, 0},
        {1048576, 0, 1},
        {1048576, 1048576, 2},
        {1048576 * 3, 1, 4},
        {5LL << 30, 1LL << 30, 6 * 1024},
    };
    for (const SizeCase &c : cases) {
        Exec(L"delete from 写真ファイル情報");
        Exec(L"delete from 付加情報");
        AddPhoto({1, L"P0000001.JPG", L"a.jpg", files / L"a.jpg", c.photoBytes});
        if (c.drawingBytes) AddDrawing({1, 1, L"D0000001.JPG", L"d.jpg", files / L"d.jpg", c.drawingBytes});
        wchar_t folder[260];
        wcscpy(folder, files.path.c_str());
        EXPECT_EQ(KMDFileSizeGet(folder, 260), c.expectedMB) << c.photoBytes << " + " << c.drawingBytes;
        // The folder becomes the support-tool database's path even when that file is missing.
        EXPECT_EQ(std::wstring(folder), files / L"CALS.mdb");
    }
}

TEST_F(DeliveryFixture, FileSizeAddsTheSupportToolFilesAndStartsANewSession)
{
    AddPhoto({1, L"P0000001.JPG", L"a.jpg", files / L"a.jpg", 1048576});
    {
        JETDAO::CDaoDatabase cals;
        cals.Create((files / L"CALS.mdb").c_str());
        cals.Execute(L"create table CopyFiles (InPutFileSize INTEGER)");
        cals.Execute(L"insert into CopyFiles values (1048576), (1)");
        cals.Close();
    }
    CurrentDeliverySession().uiSerialNo = 77;
    CurrentDeliverySession().otherCopy.nPhase = 4;
    wchar_t folder[260];
    wcscpy(folder, (files.path + L"\\").c_str());
    EXPECT_EQ(KMDFileSizeGet(folder, 260), 3u);
    EXPECT_EQ(std::wstring(folder), files / L"CALS.mdb");
    EXPECT_EQ(CurrentDeliverySession().uiSerialNo, 0u);
    EXPECT_EQ(CurrentDeliverySession().otherCopy.nPhase, 1);
}

// The support tool's own file (not a database of ours) holds nothing that can be delivered: the
// photos' size stands, and no engine error is shown (the other-deliverable copy tells the user).
TEST_F(DeliveryFixture, FileSizeCountsThePhotosBesideASupportToolFileItCannotRead)
{
    AddPhoto({1, L"P0000001.JPG", L"a.jpg", files / L"a.jpg", 1048576 + 1});
    const std::string foreign = std::string("\0\1\0\0Standard Jet DB\0", 23) + std::string(4000, 'x');
    HANDLE h = CreateFileW((files / L"CALS.mdb").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD done = 0;
    WriteFile(h, foreign.data(), DWORD(foreign.size()), &done, nullptr);
    CloseHandle(h);
    DaoErrorBoxCloser closer;
    wchar_t folder[260];
    wcscpy(folder, files.path.c_str());
    EXPECT_EQ(KMDFileSizeGet(folder, 260), 2u);
    EXPECT_EQ(std::wstring(folder), files / L"CALS.mdb");
    EXPECT_EQ(closer.Seen(), 0);
}

TEST_F(DeliveryFixture, FileSizeReportsADatabaseErrorAsZero)
{
    DeleteFileW(db.c_str());
    DaoErrorBoxCloser closer;
    wchar_t folder[260];
    wcscpy(folder, files.path.c_str());
    EXPECT_EQ(KMDFileSizeGet(folder, 260), 0u);
    EXPECT_GE(closer.Seen(), 1);
}

// Photos of a medium of 1 MB (1,024 KB) without fixed files (plan flag 3 names none, and no
// Photo.xml lies in the temporary folder). Sizes are given in KB on the medium, S + 1.
struct CountCase {
    const char *what;
    std::vector<int> photoKB;
    std::vector<std::wstring> media;  // メディア番号 written
    int result;
};

TEST_F(DeliveryFixture, MediaCountFillsMediaInOrderAndStartsLaterMediaOneKilobyteBelowZero)
{
    const CountCase cases[] = {
        {"empty table", {}, {}, 1},
        {"exact fit", {1024}, {L"0"}, 1},
        {"second medium starts at -1", {512, 512, 512, 513}, {L"0", L"0", L"1", L"1"}, 2},
        {"first medium starts at 0", {512, 513}, {L"0", L"1"}, 2},
        {"three media", {700, 700, 700}, {L"0", L"1", L"2"}, 3},
        {"too large", {300, 1025}, {L"0", L"0"}, -1},
    };
    for (const CountCase &c : cases) {
        Exec(L"delete from 写真ファイル情報");
        for (size_t i = 0; i < c.photoKB.size(); ++i)
            AddPhoto({int(i + 1), L"P" + SerialText(int(i + 1)) + L".JPG", L"x.jpg", files / L"x.jpg",
                      (c.photoKB[i] - 1) * 1024LL, 0});
        EXPECT_EQ(KXMediaCount(1, 3, KXMEDIA_OUTPUT_FOLDER), c.result) << c.what;
        if (c.result > 0) { EXPECT_EQ(Column(L"メディア番号"), c.media) << c.what; }
    }
}

TEST_F(DeliveryFixture, MediaCountNumbersFromTheFirstMediumOfTheHandOffFileWithoutCuttingDigits)
{
    WriteOutputInt(L"OPTION", L"media", 100);
    for (int i = 1; i <= 2; ++i) AddPhoto({i, L"P" + SerialText(i) + L".JPG", L"x.jpg", files / L"x.jpg", 700 * 1024, 0});
    EXPECT_EQ(KXMediaCount(1, 3, KXMEDIA_OUTPUT_FOLDER), 101);
    EXPECT_EQ(Column(L"メディア番号"), (std::vector<std::wstring>{L"99", L"100"}));

    Exec(L"delete from 写真ファイル情報");
    WriteOutputInt(L"OPTION", L"media", 3);
    EXPECT_EQ(KXMediaCount(1, 3, KXMEDIA_OUTPUT_FOLDER), 3) << "no photos: the first medium's number";
    EXPECT_EQ(KXMediaCount(1, 4, KXMEDIA_OUTPUT_FOLDER), 1) << "the hierarchy edition into a folder: one medium";
}

TEST_F(DeliveryFixture, MediaCountDrawingTestsAndSharedDrawings)
{
    // A photo that fills an empty medium exactly fits alone but not with a drawing.
    AddPhoto({1, L"P0000001.JPG", L"a.jpg", files / L"a.jpg", 1023 * 1024});
    EXPECT_EQ(KXMediaCount(1, 3, KXMEDIA_OUTPUT_FOLDER), 1);
    AddDrawing({1, 1, L"D0000001.JPG", L"d.jpg", files / L"d.jpg", 10});
    EXPECT_EQ(KXMediaCount(1, 3, KXMEDIA_OUTPUT_FOLDER), KXMEDIACOUNT_TOO_LARGE);

    // A drawing of 400 KB shared by three photos of 100 KB: counted once on the first medium
    // (101 + 401 + 101 + 101 = 704), then again with the first photo that uses it on the
    // second medium.
    Exec(L"delete from 写真ファイル情報");
    Exec(L"delete from 付加情報");
    for (int i = 1; i <= 3; ++i) {
        AddPhoto({i, L"P" + SerialText(i) + L".JPG", L"x.jpg", files / L"x.jpg", 100 * 1024});
        AddDrawing({i, 1, L"D0000001.JPG", L"d.jpg", files / L"shared.jpg", 400 * 1024});
    }
    AddPhoto({4, L"P0000004.JPG", L"x.jpg", files / L"x.jpg", 400 * 1024});  // 704 + 401 > 1024
    AddPhoto({5, L"P0000005.JPG", L"x.jpg", files / L"x.jpg", 100 * 1024});
    AddDrawing({5, 1, L"D0000001.JPG", L"d.jpg", files / L"shared.jpg", 400 * 1024});
    EXPECT_EQ(KXMediaCount(1, 3, KXMEDIA_OUTPUT_FOLDER), 2);
    // Medium 1: 400 + 1 - 1 = 400; photo 5 with the drawing again: 400 + 101 + 401 = 902.
    EXPECT_EQ(Column(L"メディア番号"), (std::vector<std::wstring>{L"0", L"0", L"0", L"1", L"1"}));
    // Had the drawing not been counted again on medium 1, a photo of 500 KB more would fit.
    AddPhoto({6, L"P0000006.JPG", L"x.jpg", files / L"x.jpg", 200 * 1024});  // 902 + 201 > 1024
    EXPECT_EQ(KXMediaCount(1, 3, KXMEDIA_OUTPUT_FOLDER), 3);
}

TEST_F(DeliveryFixture, MediaCountCountsTheFixedFilesOfEveryMedium)
{
    // Photo.xml and the edition's index file in the temporary folder, and the edition's DTDs
    // where the library finds them (beside the running program, when they are there).
    MakeFile(TempFilePath(L"Photo.xml"), 200 * 1024);
    MakeFile(TempFilePath(L"INDEX_C.XML"), 100 * 1024);
    wchar_t indexDtd[260], tempIndex[260], indexXsl[260], photoDtd[260], photoXsl[260];
    GetEditionDtdPaths(26, indexDtd, tempIndex, indexXsl, photoDtd, photoXsl);
    const int dtdKB = int(SizeOnMediumKB(testing_util::ReadBytes(indexDtd).size(), 1024) +
                          SizeOnMediumKB(testing_util::ReadBytes(photoDtd).size(), 1024));
    const int rest = 1024 - 300 - dtdKB - 400;
    AddPhoto({1, L"P0000001.JPG", L"x.jpg", files / L"x.jpg", 399 * 1024});          // 400 KB
    AddPhoto({2, L"P0000002.JPG", L"x.jpg", files / L"x.jpg", (rest - 1) * 1024LL});  // the rest
    EXPECT_EQ(KXMediaCount(1, 26, KXMEDIA_OUTPUT_FOLDER), 1) << "300 + DTDs + 400 + the rest fills the medium exactly";
    MakeFile(TempFilePath(L"INDEX_C.XML"), 101 * 1024);
    EXPECT_EQ(KXMediaCount(1, 26, KXMEDIA_OUTPUT_FOLDER), 2);
    EXPECT_EQ(Column(L"メディア番号"), (std::vector<std::wstring>{L"0", L"1"}));
    DeleteFileW(TempFilePath(L"Photo.xml").c_str());
    DeleteFileW(TempFilePath(L"INDEX_C.XML").c_str());
}

TEST_F(DeliveryFixture, MediaCountOfTheHierarchyEditionNumbersMediaAsTheFolderTreeCopySelectsThem)
{
    for (int i = 1; i <= 3; ++i) {
        AddPhoto({i, L"P" + SerialText(i) + L".JPG", L"x.jpg", files / L"x.jpg", 700 * 1024, 40 + i});
    }
    // Into a folder: one medium, every row 1, メディア番号 (the hierarchy item) untouched.
    EXPECT_EQ(KXMediaCount(1, 4, KXMEDIA_OUTPUT_FOLDER), 1);
    EXPECT_EQ(Column(L"写真ファイル情報予備"), (std::vector<std::wstring>{L"1", L"1", L"1"}));
    EXPECT_EQ(Column(L"メディア番号"), (std::vector<std::wstring>{L"41", L"42", L"43"}));
    // Removable media: the copy is called with the media 1..n and must find the photos of
    // each, the first medium's included.
    EXPECT_EQ(KXMediaCount(1, 4, KXMEDIA_OUTPUT_REMOVABLE), 3);
    EXPECT_EQ(Column(L"写真ファイル情報予備"), (std::vector<std::wstring>{L"1", L"2", L"3"}));
    EXPECT_EQ(Column(L"メディア番号"), (std::vector<std::wstring>{L"41", L"42", L"43"}));
}

TEST_F(DeliveryFixture, MediaCountGivesZeroOnADatabaseError)
{
    DeleteFileW(db.c_str());
    EXPECT_EQ(KXMediaCount(1, 3, KXMEDIA_OUTPUT_FOLDER), KXMEDIACOUNT_DB_ERROR);
}

TEST_F(DeliveryFixture, MediaCountLeavesTheReservedFramePlaceholderOut)
{
    // The middle photo is a reserved frame's placeholder: it goes onto no medium, whatever
    // size its row records, so the three fit one medium.
    std::wstring placeholder = files / L"frame.jpg";
    ASSERT_TRUE(CreateReserveImageFile(placeholder.c_str()));
    AddPhoto({1, L"P0000001.JPG", L"x.jpg", files / L"x.jpg", 699 * 1024LL, 0});
    AddPhoto({2, L"P0000002.JPG", L"frame.jpg", placeholder, 699 * 1024LL, 0});
    AddPhoto({3, L"P0000003.JPG", L"y.jpg", files / L"y.jpg", 299 * 1024LL, 0});
    EXPECT_EQ(KXMediaCount(1, 3, KXMEDIA_OUTPUT_FOLDER), 1);
    EXPECT_EQ(Column(L"メディア番号"), (std::vector<std::wstring>{L"0", L"0", L"0"}));
}
