// The building-repair output report and authenticity-check list, byte for byte.
#include <gtest/gtest.h>
#include "platform/Brisova/brisova.h"
#include "shared/caldrix/delivery_tree.h"
#include "shared/testing/program_folder.h"
#include "shared/testing/scratch.h"
#include "shared/testing/today.h"
#include <memory>
#include <string>

namespace {

// GetTempPathW ends its result with a backslash, so the name is joined on directly.
std::wstring TempFile(const wchar_t *name)
{
    wchar_t t[MAX_PATH];
    GetTempPathW(MAX_PATH, t);
    return std::wstring(t) + name;
}

// Has to equal the module's edited-photo string, or the rows using it would be treated as ordinary
// errors and not counted.
const std::wstring kEdited = L"編集・加工されています。";

// One row of the error list table. The value L"1" in hidden suppresses the photo's line while its
// headings remain; the strings are only pointed to.
struct FINDING {
    const wchar_t *albumPath, *albumName, *photo, *detail, *hidden, *bksNo, *bksName;
};

// Runs the report against real files in the temporary folder, because KXErrInfMake4 takes no path
// for its database or its results. Tests using these names cannot run side by side.
struct RepairReportTest : ::testing::Test {
    testing_util::ScratchDir shelf{L"repair"};
    std::wstring errorTxt = TempFile(L"ERROR.TXT"), listCsv = TempFile(L"信憑性チェック結果.CSV");
    std::wstring vurud = shelf / L"VURUD.XML";

    void SetUp() override
    {
        std::wstring db = TempFile(L"G_PHOTO.mdb");
        DeleteFileW(db.c_str());
        // Each test starts from a fresh copy of the database beside the test program, so rows
        // added by one test do not reach the next. A failed copy ends the test here.
        ASSERT_TRUE(CopyFileW((testing_util::ProgramDir() + L"\\G_PHOTO.mdb").c_str(), db.c_str(), FALSE));
        DeleteFileW(errorTxt.c_str());
        DeleteFileW(listCsv.c_str());
        // The project name contains 処理日時 on purpose: the list header exchanges that wording
        // wherever it stands, so the list is expected to show the name with チェック日時.
        testing_util::WriteBytes(vurud, testing_util::Utf16Bytes(L"<?xml version=\"1.0\"?>\r\n<工事情報>\r\n<工事番号>K-1</工事番号>\r\n"
                                                                 L"<工事名称>処理日時の庁舎</工事名称>\r\n</工事情報>\r\n"));
    }
    // Removes the shared names from the temporary folder again, so that a later test or program
    // does not pick up this test's results.
    void TearDown() override
    {
        DeleteFileW(TempFile(L"G_PHOTO.mdb").c_str());
        DeleteFileW(errorTxt.c_str());
        DeleteFileW(listCsv.c_str());
    }

    // Finding rows with the photo rows they name (delivery names P0000001.JPG, ... in order).
    void AddFindings(const std::vector<FINDING> &rows)
    {
        JETDAO::CDaoDatabase db;
        db.Open(TempFile(L"G_PHOTO.mdb").c_str());
        // Numbering restarts with each call, so a second call on the same database would give out
        // P0000001.JPG again.
        int serial = 0;
        for (const FINDING &f : rows) {
            wchar_t s[16], name[32];
            // The same number makes the serial and the delivery name: the first row becomes
            // 0000001 and P0000001.JPG.
            swprintf(s, 16, L"%07d", ++serial);
            swprintf(name, 32, L"P%07d.JPG", serial);
            db.Execute(L"INSERT INTO 写真ファイル情報 (シリアル番号, 写真ファイル名, 写真ファイル日本語名, FILEPATH, ALBUMNAME) "
                       L"VALUES (?, ?, ?, ?, ?)",
                       JETDAO::dbFailOnError,
                       {s, name, f.photo, std::wstring(f.albumPath) + L"\\" + f.photo, f.albumName});
            // This row carries only the photo's own name. The delivery name that the report prints
            // in brackets comes from the photo row inserted above.
            db.Execute(L"INSERT INTO エラーリスト (ALBUMPATH, ALBUMNAME, 写真ファイル日本語名, 詳細, 表示, BKSNO, BKSNAME) "
                       L"VALUES (?, ?, ?, ?, ?, ?, ?)",
                       JETDAO::dbFailOnError, {f.albumPath, f.albumName, f.photo, f.detail, f.hidden, f.bksNo, f.bksName});
        }
        // Closed before the report function opens the same file.
        db.Close();
    }

    static std::wstring Today() { return testing_util::TodayText(); }
    // The report header with the standard line of the plan flag.
    std::wstring Header(const std::wstring &standard, const wchar_t *number = L"K-1", const wchar_t *name = L"処理日時の庁舎")
    {
        // Ends without a line break, like the header in the code under test. Number and name can
        // be replaced for a run whose items could not be read.
        return L"Tavrelon　Seldarin18　電子納品データ出力結果\r\n処理日時：　" + Today() + L"\r\n工事番号：　" + number +
               L"\r\n工事名称：　" + name + standard;
    }
    static std::wstring ListHeader(std::wstring header)
    {
        // Makes the same two replacements over the whole header as the report does, project name
        // included.
        for (auto [from, to] : {std::pair<std::wstring, std::wstring>{L"電子納品データ出力結果", L"信憑性チェック"},
                                {L"処理日時", L"チェック日時"}})
            for (size_t p = 0; (p = header.find(from, p)) != std::wstring::npos; p += to.size()) header.replace(p, from.size(), to);
        return header + L"\r\n\r\n＊＊＊＊＊信憑性チェック＊＊＊＊＊\r\n\r\n";
    }
    // Turns the expected text into file bytes, so comparisons cover the encoding as well as the
    // wording.
    static std::string File(const std::wstring &text) { return testing_util::Utf16String(text); }
    static std::string Read(const std::wstring &path) { return testing_util::ReadString(path); }
    // A missing file and an empty one must be told apart, which comparing contents could not be
    // relied on to do.
    bool Exists(const std::wstring &path) const { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
};

const std::wstring kLine4 = L"\r\n準拠する基準（案）：　 国土交通省 官庁営繕事業 工事完成図書の電子納品要領（案）(H14.11版)";
const std::wstring kLine31 = L"\r\n準拠する基準：　 国土交通省 営繕工事写真撮影要領(平成28年版)";

} // namespace

TEST_F(RepairReportTest, NoFindingsGiveTheListAloneAndRemoveAStaleReport)
{
    // Planted to show that a run without findings removes the report of an earlier run.
    testing_util::WriteString(errorTxt, "old report");
    EXPECT_EQ(KXErrInfMake4(vurud.c_str(), 4), 0);
    EXPECT_FALSE(Exists(errorTxt));
    EXPECT_EQ(Read(listCsv), File(ListHeader(Header(kLine4)) +
                                  L"信憑性チェック対象写真枚数：　0枚\r\n信憑性チェック対処写真はありません。\r\n"));

    // Two unedited photos raise the count to 2 but add no line or heading, so there is still no
    // ERROR.TXT and the return value stays 0.
    AddFindings({{L"C:\\a1", L"外壁", L"a.JPG", L"未編集", L"0", L"000001", L"本棚"},
                 {L"C:\\a1", L"外壁", L"b.JPG", L"未編集", L"0", L"000001", L"本棚"}});
    EXPECT_EQ(KXErrInfMake4(vurud.c_str(), 4), 0);
    EXPECT_FALSE(Exists(errorTxt));
    EXPECT_EQ(Read(listCsv), File(ListHeader(Header(kLine4)) +
                                  L"信憑性チェック対象写真枚数：　2枚\r\n信憑性チェックエラーはありません。\r\n"));
}

TEST_F(RepairReportTest, FindingsStandUnderTheirBookshelfAndAlbumHeadings)
{
    // The rows take each path through the sorting: one only counted, one edited, one ordinary
    // error, one suppressed by L"1", and an edited one on another bookshelf. The first two also
    // show that the folder part of the own name is dropped.
    AddFindings({{L"C:\\a1", L"外壁", L"sub\\IMG1.JPG", L"未編集", L"0", L"000001", L"本棚A"},
                 {L"C:\\a1", L"外壁", L"sub\\IMG2.JPG", kEdited.c_str(), L"0", L"000001", L"本棚A"},
                 {L"C:\\a1", L"外壁", L"IMG3.JPG", L"画像形式がJPEGではありません。", L"0", L"000001", L"本棚A"},
                 {L"C:\\a2", L"屋上", L"IMG4.JPG", L"Exif情報がありません。", L"1", L"000001", L"本棚A"},
                 {L"C:\\b1", L"別棟", L"IMG5.JPG", kEdited.c_str(), L"0", L"000002", L"本棚B"}});
    EXPECT_EQ(KXErrInfMake4(vurud.c_str(), 4), 1);
    // 屋上 stands as a heading without a line because its only photo is suppressed. IMG1.JPG is
    // unedited and does not appear.
    EXPECT_EQ(Read(errorTxt), File(Header(kLine4) + L"\r\n\r\n＊＊＊＊＊エラー情報＊＊＊＊＊\r\n\r\n"
                                                    L" 000001本棚A\r\n"
                                                    L"  外壁\r\n"
                                                    L"    IMG2.JPG[P0000002.JPG]    編集・加工されています。\r\n"
                                                    L"    IMG3.JPG[P0000003.JPG]    画像形式がJPEGではありません。\r\n"
                                                    L"  屋上\r\n"
                                                    L" 000002本棚B\r\n"
                                                    L"  別棟\r\n"
                                                    L"    IMG5.JPG[P0000005.JPG]    編集・加工されています。\r\n"));
    // One unedited and two edited photos make 3 checked and 2 errors. This list has headings of
    // its own, so 屋上, which has no edited photo, is absent.
    EXPECT_EQ(Read(listCsv), File(ListHeader(Header(kLine4)) +
                                  L"信憑性チェック対象写真枚数：　3枚\r\n信憑性チェックエラー：　2枚\r\n\r\n"
                                  L"信憑性チェックエラーが検出された写真\r\n"
                                  L"\r\n 000001本棚A\r\n\r\n  外壁\r\n　　IMG2.JPG[P0000002.JPG]\r\n"
                                  L"\r\n 000002本棚B\r\n\r\n  別棟\r\n　　IMG5.JPG[P0000005.JPG]\r\n"));
}

TEST_F(RepairReportTest, Plan31ReadsBothQueriesAndCountsTheSecond)
{
    // Both queries return these rows. Counting both would give 4 photos and 2 errors, while the
    // expected list says 2 and 1.
    AddFindings({{L"C:\\a1", L"外壁", L"IMG1.JPG", kEdited.c_str(), L"0", L"000001", L"本棚"},
                 {L"C:\\a2", L"屋上", L"IMG2.JPG", L"未編集", L"0", L"000001", L"本棚"}});
    EXPECT_EQ(KXErrInfMake4(vurud.c_str(), 31), 1);
    // The second query goes on under the headings the first one left.
    EXPECT_EQ(Read(errorTxt), File(Header(kLine31) + L"\r\n\r\n＊＊＊＊＊エラー情報＊＊＊＊＊\r\n\r\n"
                                                     L" 000001本棚\r\n  外壁\r\n"
                                                     L"    IMG1.JPG[P0000001.JPG]    編集・加工されています。\r\n"
                                                     L"    IMG1.JPG[P0000001.JPG]    編集・加工されています。\r\n"));
    // The edited photo's line stands twice although the error count is 1, as the lists are kept
    // when the counters restart.
    EXPECT_EQ(Read(listCsv), File(ListHeader(Header(kLine31)) +
                                  L"信憑性チェック対象写真枚数：　2枚\r\n信憑性チェックエラー：　1枚\r\n\r\n"
                                  L"信憑性チェックエラーが検出された写真\r\n"
                                  L"\r\n 000001本棚\r\n\r\n  外壁\r\n　　IMG1.JPG[P0000001.JPG]\r\n"
                                  L"　　IMG1.JPG[P0000001.JPG]\r\n"));
    // Plan flag 28 has its own standard line and reads the building-repair query alone.
    EXPECT_EQ(KXErrInfMake4(vurud.c_str(), 28), 1);
    // The line appears once here, which also shows that the previous call's report was replaced
    // and not extended.
    EXPECT_EQ(Read(errorTxt), File(Header(L"\r\n準拠する基準：　 国土交通省 営繕工事写真撮影要領(平成24年版)") +
                                   L"\r\n\r\n＊＊＊＊＊エラー情報＊＊＊＊＊\r\n\r\n 000001本棚\r\n  外壁\r\n"
                                   L"    IMG1.JPG[P0000001.JPG]    編集・加工されています。\r\n"));
}

TEST_F(RepairReportTest, UnreadableDatabaseLeavesNoStaleFilesAndUnreadableInfoLeavesItemsEmpty)
{
    AddFindings({{L"C:\\a1", L"外壁", L"IMG1.JPG", L"画像形式がJPEGではありません。", L"0", L"000001", L"本棚"}});
    std::wstring missing = shelf / L"missing.xml";
    // An unreadable information file is no failure: the finding is still reported, with number and
    // name empty in the header.
    EXPECT_EQ(KXErrInfMake4(missing.c_str(), 4), 1);
    // Compares only the leading bytes, as this check is about the header and not the findings
    // after it.
    EXPECT_EQ(Read(errorTxt).substr(0, File(Header(kLine4, L"", L"")).size()), File(Header(kLine4, L"", L"")));

    // The call above has just written both files, so their absence below shows that they are
    // removed before the database is opened.
    DeleteFileW(TempFile(L"G_PHOTO.mdb").c_str());
    EXPECT_EQ(KXErrInfMake4(vurud.c_str(), 4), 0);
    EXPECT_FALSE(Exists(errorTxt));
    EXPECT_FALSE(Exists(listCsv));
}
