// What the export wizard derives from the standard code, and the summary and hand-off file.
#include <gtest/gtest.h>
#include "shared/testing/scratch.h"
#include "shared/testing/utf16_files.h"
#include "VC_MODULE/Quillout/quillout_pages.h"
#include "VC_MODULE/Quillout/quillout_tables.h"

namespace {

// The table ties each standard code to a photo edition, a page order and a photo standard name,
// which do not follow from one another: 90 has edition 0 yet takes the index-file order, and 25
// has edition 7 but no name. The unlisted 999 shows the fallback: 0, ORDER_OTHER and an empty
// string.
TEST(QuilloutTables, EditionsPagesAndNames)
{
    const struct {
        int code, edition;
        QuilloutPageOrder order;
        const wchar_t *photoStd;
    } rows[] = {
        {1, 1, ORDER_OTHER, L"デジタル写真管理情報基準(案) 平成14年7月 国土交通省"},
        {4, 1, ORDER_BUILDING, L""},
        {8, 6, ORDER_OTHER, L"工事記録写真等撮影要領　平成18年7月"},
        {16, 8, ORDER_INDEX_FILE, L"土木201009-01"},
        {25, 7, ORDER_INDEX_FILE, L""},
        {28, 0, ORDER_OTHER, L""},
        {31, 0, ORDER_BUILDING, L""},
        {74, 9, ORDER_INDEX_FILE, L"農村振興電通201103-01"},
        {90, 0, ORDER_INDEX_FILE, L""},
        {306, 13, ORDER_INDEX_FILE, L"首都高機械200904-01"},
        {581, 20, ORDER_INDEX_FILE, L"機械201603-01"},
        {802, 41, ORDER_INDEX_FILE, L"工事記録写真等撮影要領 平成29年7月"},
        {999, 0, ORDER_OTHER, L""},
    };
    for (const auto &r : rows) {
        EXPECT_EQ(PhotoEditionOf(r.code), r.edition) << r.code;
        EXPECT_EQ(PageOrderOf(r.code), r.order) << r.code;
        EXPECT_STREQ(PhotoStdNameOf(r.code), r.photoStd) << r.code;
    }
    EXPECT_STREQ(IndexStdNameOf(11), L"土木200406-01");
    // The edition comes first and the code second. With edition 0 the text depends on the code
    // alone, as 28 and 90 show.
    EXPECT_STREQ(SummaryPhotoStandard(0, 28), L"国土交通省　営繕工事写真撮影要領（平成24年版）");
    EXPECT_STREQ(SummaryPhotoStandard(8, 16), L"国土交通省　デジタル写真管理情報基準(H22.9版)");
    EXPECT_STREQ(SummaryPhotoStandard(0, 90), L"NEXCO 工事記録写真等撮影要領 (H24.7版)");  // the standard name itself
    EXPECT_TRUE(WritesOtherDataKeys(81));
    EXPECT_FALSE(WritesOtherDataKeys(17));
    EXPECT_FALSE(WritesOtherDataKeys(802));
}

TEST(QuilloutTables, SummaryRowsFollowTheOptions)
{
    QuilloutState s;
    s.m_nStandard = 4;
    s.m_nPhotoEdition = 1;
    s.m_strOutputDir = L"C:\\out";
    s.m_bKeepNames = 0;
    s.m_bRenameSerial = 1;
    s.m_bXmlOnly = 1;
    auto rows = SummaryRows(s);
    // An assertion that ends the test here, since the indexing of rows[8] below needs all nine
    // rows.
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[1].second, L"国土交通省　営繕工事電子納品要領（案）(H14.11版)");
    EXPECT_EQ(rows[8].second, L"画像ファイル名をPnnnnnnn.jpgの連番で付け直す。");

    // The same state goes on, so m_bXmlOnly is still 1 from the first part and only the stylesheet
    // switch decides whether its row appears.
    s.m_nStandard = 16;
    s.m_nPhotoEdition = 8;
    s.m_bStyleSheet = 0;  // XML only is listed only inside the stylesheet block
    s.m_bCooperate = 1;
    rows = SummaryRows(s);
    // The size row stays in the list with an empty text, so the rows after it keep their
    // positions.
    EXPECT_EQ(rows[7].second, L"");  // no size under cooperation
    EXPECT_EQ(rows[9].second, L"開始メディア番号 ： 1");
    EXPECT_EQ(rows.size(), 10u);
    s.m_bStyleSheet = 1;
    s.m_nSheetFormat = 3;
    rows = SummaryRows(s);
    EXPECT_EQ(rows.back().second, L"XMLファイルのみ出力する");
    EXPECT_EQ(rows[rows.size() - 2].second, L"スタイルシート書式 ： 写真管理情報を表示する（検索機能付き）");
}

// Gives each test a fresh state and a hand-off file in a scratch folder that already holds one
// key, as WriteOutputHandOff adds to an existing file.
struct HandOff : ::testing::Test {
    testing_util::ScratchDir dir{L"quillout_handoff"};
    QuilloutState s;
    void SetUp() override
    {
        s.m_strOutputXml = dir.path + L"\\G_OUTPUTXML.dat";
        // The file starts as UTF-16 because the Windows profile functions write Unicode only into
        // a file that is already Unicode; the Japanese folder name depends on it.
        testing_util::WriteBytes(s.m_strOutputXml, testing_util::Utf16Bytes(L"[OPTION]\r\nphototype=1\r\n"));
        s.m_strOutputDir = L"C:\\出力先";
        wcscpy(s.m_szOtherFlags, L"10100");
    }
    std::wstring Key(const wchar_t *sec, const wchar_t *key)
    {
        wchar_t v[300] = L"<none>";
        GetPrivateProfileStringW(sec, key, L"<none>", v, 300, s.m_strOutputXml.c_str());
        return v;
    }
};

TEST_F(HandOff, BuildingRepairWithSerialNames)
{
    s.m_nStandard = 4;
    s.m_bRenameSerial = 1;
    s.m_bKeepNames = 0;
    ASSERT_TRUE(WriteOutputHandOff(s));
    const std::wstring text = testing_util::ReadUtf16Text(s.m_strOutputXml);
    // Compared as raw text to pin the order of the keys too. The size of 600 is the state's own
    // default, as nothing here sets it.
    EXPECT_NE(text.find(L"[XMLOUT]\r\nfoldertype=4\r\nphototype=1\r\ntype=1\r\nfolder=C:\\出力先\r\nsize=600\r\n"), std::wstring::npos) << text;
    EXPECT_EQ(text.find(L"tekiyou="), std::wstring::npos);
    EXPECT_EQ(Key(L"OPTION", L"phototype"), L"1");  // the main program's keys stay
    EXPECT_EQ(Key(L"OPTION", L"media"), L"1");
    EXPECT_EQ(Key(L"OPTION", L"EXECCOOPERATIONHELP"), L"-1");
    EXPECT_EQ(Key(L"OPTION", L"othrsData"), L"<none>");
    EXPECT_EQ(Key(L"OPTION", L"sheet"), L"<none>");
}

TEST_F(HandOff, CooperationAndTheRemarkLine)
{
    s.m_nStandard = 8;
    ASSERT_TRUE(WriteOutputHandOff(s));
    EXPECT_NE(testing_util::ReadUtf16Text(s.m_strOutputXml).find(L"tekiyou=\r\n"), std::wstring::npos);

    // Writes the starting file again, so no key of the first hand-off can satisfy the checks
    // below. The state keeps whatever SetUp does not assign.
    SetUp();
    s.m_nStandard = 21;
    s.m_bCooperate = 1;
    s.m_cooperatorIds[2] = 7;
    // An index into m_cooperatorIds, not an id: slot 2 holds 7, and 7 is what EXECCOOPERATIONHELP
    // must show.
    s.m_nCooperatorSel = 2;
    s.m_bBrowser = s.m_bStyleSheet = 1;
    s.m_nSheetFormat = 2;
    s.m_bOtherData = 1;
    ASSERT_TRUE(WriteOutputHandOff(s));
    // Cooperation replaces the split size, so 65536 is written instead of 600.
    EXPECT_EQ(Key(L"XMLOUT", L"size"), L"65536");
    EXPECT_EQ(Key(L"OPTION", L"EXECCOOPERATIONHELP"), L"7");
    EXPECT_EQ(Key(L"OPTION", L"BROWSER"), L"0");
    EXPECT_EQ(Key(L"OPTION", L"sheet"), L"2");
    EXPECT_EQ(Key(L"OPTION", L"othrsData"), L"1");
    EXPECT_EQ(Key(L"OPTION", L"folder"), L"1");
    EXPECT_EQ(Key(L"OPTION", L"othrsDataCreateFlag"), L"10100");
}

TEST_F(HandOff, MissingFileIsAFailure)
{
    DeleteFileW(s.m_strOutputXml.c_str());
    EXPECT_FALSE(WriteOutputHandOff(s));
    // The profile functions create a file that does not exist, so a failed hand-off must also
    // leave none behind.
    EXPECT_EQ(GetFileAttributesW(s.m_strOutputXml.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(QuilloutTables, ReportLinesKeepALongLineWhole)
{
    // 1339 characters with a limit of 639 a line give pieces of 639, 639 and 61; with the title,
    // the blank line and the last line that makes six.
    const std::wstring longLine = std::wstring(639, L'あ') + std::wstring(700, L'い');
    const std::vector<std::wstring> lines = ReportLines(L"工事名称  河川\r\n\r\n" + longLine + L"\r\n末尾");
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], L"工事名称  河川");
    EXPECT_EQ(lines[1], L"");
    EXPECT_EQ(lines[2], std::wstring(639, L'あ'));
    EXPECT_EQ(lines[3], std::wstring(639, L'い'));
    EXPECT_EQ(lines[4], std::wstring(61, L'い'));
    EXPECT_EQ(lines[5], L"末尾");
    // A line of exactly 639 leaves no empty piece after it, and the closing line break adds no
    // line.
    EXPECT_EQ(ReportLines(std::wstring(639, L'x') + L"\r\n").size(), 1u);
}

TEST(QuilloutFolder, PathForm)
{
    testing_util::ScratchDir dir(L"quillout_form");
    // A real file, so that a well-formed path is refused for naming a file.
    testing_util::WriteBytes(dir.path + L"\\file.txt", "x", 1);
    // A closing backslash is accepted only for the drive root, and a surrogate pair counts as a
    // valid name.
    const struct {
        std::wstring path;
        bool good;
    } rows[] = {
        {L"C:\\", true},           {L"C:\\out\\data", true},  {L"C:", false},
        {L"C:\\out\\", false},     {L"C:\\out\\\\x", false},  {L"C:\\o*t", false},
        {L"C:\\a?b", false},       {L"CX\\abc", false},        {dir.path + L"\\file.txt", false},
        {L"C:\\写真\xD842\xDFB7", true},
    };
    for (const auto &r : rows) EXPECT_EQ(CheckOutputPathForm(r.path).empty(), r.good) << r.path;
    EXPECT_NE(CheckOutputPathForm(L"C:").find(L"再入力してください。"), std::wstring::npos);
}

} // namespace
