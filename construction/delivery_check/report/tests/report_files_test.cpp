/*
 * Checks the text builders and file writers of the check reports apart from a full report run. The
 * builders are compared as whole strings; the writers are read back as bytes or text, since the
 * mark at the start and the removal of earlier files matter as much as the wording.
 * WriteCheckReportFiles works on fixed paths in the temporary folder, so its test ends by removing
 * both files.
 */
#include "construction/delivery_check/report/report_files.h"
#include "construction/delivery_check/report/tests/report_fixture.h"

namespace {

using namespace report_fixture;

// The third field is the day of the week, so 5 is the day and the header shows 2026/03/05.
const SYSTEMTIME kDay{2026, 3, 0, 5, 10, 0, 0, 0};

TEST(ReportFiles, HeaderInBothForms)
{
    EXPECT_EQ(ReportHeaderText(false, kDay, L"K-0012", L"橋梁補修工事", StandardHeaderLine(26)),
              L"Tavrelon　Seldarin18　電子納品データ出力結果\r\n"
              L"処理日時：　2026/03/05\r\n"
              L"工事番号：　K-0012\r\n"
              L"工事名称：　橋梁補修工事\r\n" +
                  StandardHeaderLine(26));
    // The construction's own name keeps the words the authenticity form renames.
    EXPECT_EQ(ReportHeaderText(true, kDay, L"1", L"処理日時と電子納品データ出力結果の工事", L"準拠する要領：　X"),
              L"Tavrelon　Seldarin18　信憑性チェック\r\n"
              L"チェック日時：　2026/03/05\r\n"
              L"工事番号：　1\r\n"
              L"工事名称：　処理日時と電子納品データ出力結果の工事\r\n"
              L"準拠する要領：　X");
    EXPECT_EQ(StandardHeaderLine(4444), L"準拠する要領：　［要領不明］");
    EXPECT_NE(StandardHeaderLine(26), L"準拠する要領：　［要領不明］");
}

TEST(ReportFiles, AuthenticityAndErrorTexts)
{
    const std::wstring h = L"H";
    const std::wstring banner = L"H\r\n\r\n＊＊＊＊＊信憑性チェック＊＊＊＊＊\r\n\r\n";
    // Zero photos and zero errors are worded differently: the first had nothing to check, the
    // second found nothing among 7 photos.
    EXPECT_EQ(AuthenticityReportText(h, 0, 0, L""), banner + L"信頼性チェック対象写真枚数：　0枚\r\n信憑性チェック対処写真はありません。\r\n");
    EXPECT_EQ(AuthenticityReportText(h, 7, 0, L""), banner + L"信頼性チェック対象写真枚数：　7枚\r\n信憑性チェックエラーはありません。\r\n");
    EXPECT_EQ(AuthenticityReportText(h, 7, 2, L"　P0000001.JPG\r\n　P0000004.JPG\r\n"),
              banner + L"信頼性チェック対象写真枚数：　7枚\r\n信憑性チェックエラー：　2枚\r\n\r\n"
                       L"信憑性チェックエラーが検出された写真\r\n　P0000001.JPG\r\n　P0000004.JPG\r\n");
    EXPECT_EQ(ErrorReportText(h, L"    工事名称    x\r\n"), L"H\r\n\r\n＊＊＊＊＊エラー情報＊＊＊＊＊\r\n\r\n    工事名称    x\r\n");
}

TEST(ReportFiles, FilesAreUtf16WithMarkAndReplaceEarlierOnes)
{
    testing_util::ScratchDir dir(L"reportfiles");
    std::wstring path = dir / L"GXTemp";
    ASSERT_TRUE(WriteReportFile(path, L""));
    EXPECT_EQ(testing_util::ReadString(path), std::string("\xFF\xFE", 2));
    ASSERT_TRUE(WriteReportFile(path, L"A\r\n"));
    // The literal is split because A would otherwise be read as part of the hex escape. The length
    // 8 is the two-byte mark plus three two-byte characters, and passing it keeps the zero bytes.
    EXPECT_EQ(testing_util::ReadString(path), std::string("\xFF\xFE" "A\0\r\0\n\0", 8));
    // A file held open by another cannot be written: that is a failure, not a silent skip.
    HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_FALSE(WriteReportFile(path, L"B"));
    CloseHandle(held);
    // Missing parent folders are not created.
    EXPECT_FALSE(WriteReportFile(dir / L"no\\such\\folder\\x", L"B"));
}

TEST(ReportFiles, ErrorReportExistsExactlyWhenThereAreErrors)
{
    if (!JapaneseFileNamesWork()) GTEST_SKIP() << "the host locale cannot hold Japanese file names";
    std::wstring error = TempPath(kErrorReportFileName), csv = TempPath(kAuthenticityReportFileName);
    ASSERT_TRUE(WriteCheckReportFiles(L"E", L"A", L"finding\r\n", 1, 0, L""));
    EXPECT_EQ(ReadReport(error), L"E\r\n\r\n＊＊＊＊＊エラー情報＊＊＊＊＊\r\n\r\nfinding\r\n");
    EXPECT_TRUE(ReadReport(csv).starts_with(L"A\r\n\r\n＊＊＊＊＊信憑性チェック＊＊＊＊＊"));
    // An empty error text removes the report of the call before, while the authenticity report is
    // still there afterwards.
    ASSERT_TRUE(WriteCheckReportFiles(L"E", L"A", L"", 1, 0, L""));
    EXPECT_EQ(ReadReport(error), L"<missing>");
    EXPECT_NE(ReadReport(csv), L"<missing>");

    // An earlier report that cannot be removed fails the write.
    WriteReportFile(error, L"old");
    HANDLE held = CreateFileW(error.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    // Share mode 0 also denies deletion, so the old report stays and the call must say so.
    EXPECT_FALSE(WriteCheckReportFiles(L"E", L"A", L"", 1, 0, L""));
    CloseHandle(held);
    EXPECT_TRUE(RemoveEarlierReportFiles());
    EXPECT_FALSE(Exists(error));
    EXPECT_FALSE(Exists(csv));
}

} // namespace
