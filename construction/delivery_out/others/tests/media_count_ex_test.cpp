// KXMediaCountEx: photos numbered after the other deliverables, over a copy of the program
// folder's photo database.
#include "shared/caldrix/delivery_others.h"
#include "shared/caldrix/delivery_media.h"
#include "construction/delivery_out/others/tests/others_fixture.h"
#include <vector>

using namespace others_test;

namespace {

struct MediaCountEx : OthersFixture {
    std::wstring photoDb = TempFilePath(L"G_PHOTO.mdb");

    void SetUp() override
    {
        OthersFixture::SetUp();
        ASSERT_TRUE(CopyFileW((cals_fixture::CalsWinPath(ORV_PROGRAM_DIR) + L"\\G_PHOTO.mdb").c_str(), photoDb.c_str(), FALSE))
            << "the photo database template is missing from the program folder";
        SetFileAttributesW(photoDb.c_str(), FILE_ATTRIBUTE_NORMAL);
        WriteOutputInt(L"XMLOUT", L"size", 1);
    }
    void TearDown() override
    {
        DeleteFileW(photoDb.c_str());
        OthersFixture::TearDown();
    }
    void Exec(const std::wstring &sql, const JETDAO::CDaoParams &params = {})
    {
        JETDAO::CDaoDatabase d;
        d.Open(photoDb.c_str());
        d.Execute(sql.c_str(), JETDAO::dbFailOnError, params);
        d.Close();
    }
    void Photo(int serial, long long bytes, const std::wstring &drawing = L"", long long drawingBytes = 0)
    {
        wchar_t s[8];
        swprintf(s, 8, L"%07d", serial);
        Exec(L"INSERT INTO 写真ファイル情報 (シリアル番号, 写真ファイル名, FILEPATH, FILESIZE, メディア番号) VALUES (?, ?, ?, ?, 0)",
             {s, std::wstring(L"P") + s + L".JPG", work / (std::wstring(s) + L".jpg"), bytes});
        if (!drawing.empty())
            Exec(L"INSERT INTO 付加情報 (シリアル番号, id, FILEPATH, FILESIZE) VALUES (?, 1, ?, ?)", {s, drawing, drawingBytes});
    }
    std::vector<long long> Media()
    {
        std::vector<long long> out;
        JETDAO::CDaoDatabase d;
        d.Open(photoDb.c_str());
        JETDAO::CDaoRecordset rs(&d);
        rs.Open(JETDAO::dbOpenSnapshot, L"SELECT メディア番号 FROM 写真ファイル情報 ORDER BY シリアル番号", JETDAO::dbReadOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            JETDAO::CDaoVariant v = rs.GetFieldValue(0);
            out.push_back(v.vt == VT_I4 ? v.lVal : v.vt == VT_I8 ? v.llVal : -99);
        }
        return out;
    }
    int CountEx(int sizeMB = 1, const std::wstring &path = L"")
    {
        cals.Close();
        return KXMediaCountEx(sizeMB, 21, 1, (path.empty() ? calsPath : path).c_str());
    }
    // Meeting records of five 500 KB files: two per medium, the last one alone on medium 3.
    void FiveLargeMeetingFiles()
    {
        cals.Register(L"20");
        WriteOutputText(L"OPTION", L"othrsDataCreateFlag", L"01000");
        cals.Add(L"MEET1", {{L"ID", 1}, {L"シリアル番号", L"1"}});
        for (int id = 1; id <= 5; ++id)
            cals.Add(L"MEET3", {{L"ID", id}, {L"ParentsID", L"1"}, {L"打合せ簿オリジナルファイル名", L"M"},
                                {L"InPutFile", Source(L"m" + std::to_wstring(id), 500 * kKB)}});
    }
};

TEST_F(MediaCountEx, WithoutASupportToolDatabaseItIsThePlainCount)
{
    Photo(1, 600 * kKB);
    Photo(2, 600 * kKB);
    Photo(3, 100 * kKB);
    const int plain = KXMediaCount(1, 21, 1);
    const std::vector<long long> plainMedia = Media();
    Exec(L"UPDATE 写真ファイル情報 SET メディア番号 = 0");
    EXPECT_EQ(CountEx(1, work / L"none.mdb"), plain);
    EXPECT_EQ(Media(), plainMedia);
}

TEST_F(MediaCountEx, PhotosFollowTheOtherDeliverables)
{
    FiveLargeMeetingFiles();
    Photo(1, 300 * kKB);
    Photo(2, 300 * kKB);
    EXPECT_EQ(CountEx(), 4);
    EXPECT_EQ(Media(), (std::vector<long long>{3, 4}));
}

TEST_F(MediaCountEx, StoredNumbersMakePhotoXmlNameTheMediumOfThePhoto)
{
    FiveLargeMeetingFiles();
    Photo(1, 300 * kKB);
    Photo(2, 300 * kKB);
    // Without the other deliverables the photos start on the first medium; PHOTO.XML adds one
    // to the stored number unless "xml" and "folder" are both 1.
    struct { int xml, folder; std::vector<long long> stored; } cases[] = {
        {0, 1, {0, 0}},
        {1, 0, {0, 0}},
        {1, 1, {1, 1}},
    };
    WriteOutputInt(L"OPTION", L"othrsData", 0);
    for (const auto &c : cases) {
        WriteOutputInt(L"OPTION", L"xml", c.xml);
        WriteOutputInt(L"OPTION", L"folder", c.folder);
        EXPECT_EQ(CountEx(), 1) << c.xml << c.folder;
        EXPECT_EQ(Media(), c.stored) << c.xml << c.folder;
    }
}

TEST_F(MediaCountEx, WithoutPhotosTheResultIsWhereTheOtherDeliverablesEnd)
{
    FiveLargeMeetingFiles();
    WriteOutputInt(L"OPTION", L"media", 2);
    EXPECT_EQ(CountEx(), 4);
}

TEST_F(MediaCountEx, ADrawingSharedOnOneMediumCountsOnce)
{
    const std::wstring drawing = work / L"shared.bmp";
    Photo(1, 100 * kKB, drawing, 500 * kKB);
    Photo(2, 100 * kKB, drawing, 500 * kKB);
    Photo(3, 400 * kKB, drawing, 500 * kKB);  // does not fit: on medium 2 the drawing counts again
    // The numbers are stored less PHOTO.XML's offset; the drawing is found on its medium
    // whatever the offset is.
    struct { int othrsData, xml, folder; std::vector<long long> stored; } cases[] = {
        {1, 0, 0, {1, 1, 2}},
        {0, 0, 1, {0, 0, 1}},
        {0, 1, 1, {1, 1, 2}},
    };
    for (const auto &c : cases) {
        WriteOutputInt(L"OPTION", L"othrsData", c.othrsData);
        WriteOutputInt(L"OPTION", L"xml", c.xml);
        WriteOutputInt(L"OPTION", L"folder", c.folder);
        Exec(L"UPDATE 写真ファイル情報 SET メディア番号 = 0");
        EXPECT_EQ(CountEx(), 2) << c.othrsData << c.xml << c.folder;
        EXPECT_EQ(Media(), c.stored) << c.othrsData << c.xml << c.folder;
    }
}

TEST_F(MediaCountEx, WhatCanNeverFitFailsTheCount)
{
    Photo(1, 100 * kKB);
    EXPECT_EQ(CountEx(0), -1);
    Photo(2, 1100 * kKB);
    EXPECT_EQ(CountEx(1), -1);
    // A file of the other deliverables larger than a medium fails it before any photo is numbered.
    Exec(L"DELETE FROM 写真ファイル情報");
    Photo(1, 100 * kKB);
    cals.Register(L"20");
    WriteOutputText(L"OPTION", L"othrsDataCreateFlag", L"01000");
    cals.Add(L"MEET3", {{L"ID", 1}, {L"ParentsID", L"1"}, {L"InPutFile", Source(L"huge", 1100 * kKB)}});
    EXPECT_EQ(CountEx(), -1);
    EXPECT_EQ(Media(), (std::vector<long long>{0}));
}

} // namespace

namespace {

// The DTDs of the other deliverables come from the program folder of the running executable.
TEST_F(MediaCountEx, TheOtherDeliverablesDtdsAreMeasuredBesideTheProgram)
{
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring program = exe;
    program.resize(program.find_last_of(L'\\'));
    const std::wstring folders[] = {program + L"\\DTD", program + L"\\DTD\\CALS", program + L"\\DTD\\CALS\\MLIT"};
    for (const std::wstring &f : folders) CreateDirectoryW(f.c_str(), nullptr);
    const std::wstring dtdFile = folders[2] + L"\\MEET03.DTD";
    const bool existed = Exists(dtdFile);
    if (!existed) MakeFileOf(dtdFile, 400 * kKB);

    FiveLargeMeetingFiles();
    Photo(1, 300 * kKB);
    const int result = CountEx();
    if (!existed) {
        DeleteFileW(dtdFile.c_str());
        for (int i = 2; i >= 0; --i) RemoveDirectoryW(folders[i].c_str());  // only when empty
        // 401 KB of DTD beside the document on every medium leaves room for one meeting file
        // each: five files end on medium 5, and the photo no longer fits beside the last one.
        EXPECT_EQ(result, 6);
        EXPECT_EQ(Media(), (std::vector<long long>{6}));
    }
}

} // namespace
