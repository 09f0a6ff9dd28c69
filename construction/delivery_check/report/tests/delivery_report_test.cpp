/*
 * Drives a full report run through KXInfMake and compares the files it leaves behind. Its inputs
 * are the construction information WriteBookshelf puts on a scratch shelf, the photo findings
 * MakePhotoDb stores in the temporary folder, and the output settings file. Report() turns them
 * into a listing, an authenticity report and, when there are findings, an error report, which the
 * reading helpers fetch back as text. The shelf has to be written before Report() runs. Database,
 * settings and reports lie at fixed paths shared by the tests, so these must not run side by side.
 */
#include "shared/caldrix/delivery_check.h"
#include "construction/delivery_check/listing/listing.h"
#include "construction/delivery_check/report/tests/report_fixture.h"
#include "construction/delivery_check/report/report_texts.h"
#include "construction/delivery_out/common/delivery_options.h"

namespace {

using namespace report_fixture;

constexpr wchar_t kEdited[] = L"編集・加工されています。";

// IMG_0001 is unedited and stays out of the listing, IMG_0002 is listed only when jname is 1, and
// IMG_0003 is listed either way. MakePhotoDb numbers the photos in this order, so the second
// becomes P0000002.JPG.
const std::vector<PhotoFinding> kFindings = {
    {L"C:\\本棚\\A1", L"基礎工", L"IMG_0001.JPG", L"未編集", L"0", L"000001", L"本棚A", L""},
    {L"C:\\本棚\\A1", L"基礎工", L"IMG_0002.JPG", kEdited, L"1", L"000001", L"本棚A", L""},
    {L"C:\\本棚\\A2", L"上部工", L"IMG_0003.JPG", L"画像形式がJPEGではありません。", L"0", L"000001", L"本棚A", L""},
};

class DeliveryReport : public ::testing::Test {
protected:
    testing_util::ScratchDir shelf{L"shelf"};
    std::wstring codeFolder = ProgramDir();
    // Five characters and the terminator. The x marks let a test tell flags left alone from flags
    // set to 0 or 1.
    wchar_t flags[6] = L"xxxxx";
    bool japaneseNames = JapaneseFileNamesWork();

    static void SetUpTestSuite() { PlaceCharacterList(); }
    void SetUp() override
    {
        // Settings written by an earlier test, such as the folder option, would otherwise carry
        // over into this one.
        DeleteFileW(OutputSettingsPath().c_str());
        MakePhotoDb(kFindings);
    }
    // Returns 1 for a finished report and 0 for a failed one. With jname 0 the listing leaves out
    // the edited photo; with 1 it names it. cals may stay null when no support tool database takes
    // part.
    unsigned char Report(int planFlag, const wchar_t *cals = nullptr, int jname = 0)
    {
        return KXInfMake(shelf.path.c_str(), planFlag, 0, L"", L"", 0, L"", cals, codeFolder.c_str(), jname, flags);
    }
    std::wstring Listing() { return ReadReport(TempPath(kListingFileName)); }
    std::wstring Errors() { return ReadReport(TempPath(kErrorReportFileName)); }
    std::wstring Authenticity() { return ReadReport(TempPath(kAuthenticityReportFileName)); }
    // Builds the expected head of either report; the two forms differ in the title and the date
    // label. It ends without a line break, so the expected texts go on with their own.
    std::wstring Header(bool authenticity, int planFlag)
    {
        return std::wstring(L"Tavrelon　Seldarin18　") + (authenticity ? L"信憑性チェック" : L"電子納品データ出力結果") +
               (authenticity ? L"\r\nチェック日時：　" : L"\r\n処理日時：　") + TodayText() +
               L"\r\n工事番号：　K-0012\r\n工事名称：　橋梁補修工事\r\n" + StandardHeaderLine(planFlag);
    }
};

const std::wstring kSoftwareBlock = L"    ソフトウェア情報\r\n"
                                    L"      ソフトウェア名      Tavrelon　Seldarin \r\n"
                                    L"      バージョン情報      Ver18.0.0\r\n"
                                    L"      メーカ名            Istrelco株式会社\r\n"
                                    L"      メーカ連絡先        〒100-0005 東京都千代田区丸の内1-1-1 Istrelco株式会社 サポートセンター TEL 03-0000-0000\r\n";

TEST_F(DeliveryReport, PhotoOnlyEditionGolden)
{
    ASSERT_TRUE(WriteBookshelf(shelf.path, 3, *SampleConstruction()));
    ASSERT_EQ(Report(3), 1);
    // The whole text is compared, so a changed order or space fails here. IMG_0002 is missing
    // because jname is 0, yet its album heading 基礎工 still appears.
    EXPECT_EQ(Listing(),
              L"＊＊＊＊＊  写真情報にエラーがあります。\r\n"
              L"\r\n"
              L"準拠する要領          国土交通省　デジタル写真のみ形式　H14.7版(平成１４年７月デジタル写真管理情報基準(案)準拠)\r\n"
              L"  基礎情報\r\n"
              L"    写真フォルダ名      PHOTO/PIC\r\n"
              L"    参考図フォルダ名    PHOTO/DRA\r\n"
              L"    適用基準            デジタル写真管理情報基準(案)平成14年7月国土交通省--**KJJH**--\r\n" +
                  kSoftwareBlock +
                  L"  工事情報\r\n"
                  L"  工事件名等\r\n"
                  L"    発注年度            2018\r\n"
                  L"    工事番号            K-0012\r\n"
                  L"    河川路線名等        一般国道1号\r\n"
                  L"    工事名称            橋梁補修工事\r\n"
                  L"    工事箇所            東京都千代田区\r\n"
                  L"    工期開始日            2018-01-24\r\n"
                  L"    工期終了日            2018-03-31\r\n"
                  L"  発注者情報\r\n"
                  L"    発注者-大分類       国土交通省\r\n"
                  L"    発注者-中分類       関東地方整備局\r\n"
                  L"    発注者-小分類       東京国道事務所\r\n"
                  L"    発注者コード        10101001\r\n"
                  L"  請負者情報\r\n"
                  L"    請負者名            株式会社見本建設\r\n"
                  L"    請負者コード        123456\r\n"
                  L"    請負者備考          \r\n"
                  L"\r\n"
                  L"！写真情報エラー    --**B004**--  \r\n"
                  L" 000001本棚A\r\n"
                  L"  基礎工\r\n"
                  L"  上部工\r\n"
                  L"    IMG_0003.JPG    画像形式がJPEGではありません。\r\n");
    if (!japaneseNames) GTEST_SKIP() << "the host locale cannot hold the authenticity report's name";
    // The error report drops the --**B004**-- mark of the listing and adds the delivery name in
    // brackets; IMG_0003 is the third photo stored, hence P0000003.JPG.
    EXPECT_EQ(Errors(), Header(false, 3) +
                            L"\r\n\r\n＊＊＊＊＊エラー情報＊＊＊＊＊\r\n\r\n"
                            L"  \r\n！写真情報エラー    \r\n"
                            L" 000001本棚A\r\n  基礎工\r\n  上部工\r\n"
                            L"    IMG_0003.JPG[P0000003.JPG]    画像形式がJPEGではありません。\r\n");
    // Two of the three photos count as checked. Only the edited one is an authenticity error; the
    // format finding of IMG_0003 is not counted as one.
    EXPECT_EQ(Authenticity(), Header(true, 3) +
                                  L"\r\n\r\n＊＊＊＊＊信憑性チェック＊＊＊＊＊\r\n\r\n"
                                  L"信頼性チェック対象写真枚数：　2枚\r\n"
                                  L"信憑性チェックエラー：　1枚\r\n\r\n"
                                  L"信憑性チェックエラーが検出された写真\r\n"
                                  L"　P0000002.JPG\r\n");
}

TEST_F(DeliveryReport, JapaneseNamesListEveryFindingAndConstructionErrorsLeadTheSummary)
{
    auto set = SampleConstruction();
    PutField(set->inf.工事名称, L"");
    ASSERT_TRUE(WriteBookshelf(shelf.path, 7, *set));
    ASSERT_EQ(Report(7, nullptr, 1), 1);
    std::wstring listing = Listing();
    EXPECT_TRUE(listing.starts_with(L"＊＊＊＊＊  工事情報にエラーがあります。工事情報を確認してください。\r\n"
                                    L"＊＊＊＊＊  写真情報にエラーがあります。\r\n\r\n準拠する要領          農林水産省"));
    EXPECT_NE(listing.find(L"    工事名称            --**B001**--＊＊＊必須入力項目です＊＊＊\r\n"), std::wstring::npos);
    // With jname 1 IMG_0002 is listed as well, under its own album, while the unedited IMG_0001 is
    // still left out.
    EXPECT_TRUE(listing.ends_with(L"  基礎工\r\n    IMG_0002.JPG    編集・加工されています。\r\n"
                                  L"  上部工\r\n    IMG_0003.JPG    画像形式がJPEGではありません。\r\n"));
    if (!japaneseNames) return;
    std::wstring errors = Errors();
    EXPECT_NE(errors.find(L"＊＊＊＊＊エラー情報＊＊＊＊＊\r\n\r\n    工事名称            ＊＊＊必須入力項目です＊＊＊\r\n  \r\n"),
              std::wstring::npos);
    EXPECT_NE(errors.find(L"    IMG_0002.JPG[P0000002.JPG]    編集・加工されています。\r\n"), std::wstring::npos);
}

TEST_F(DeliveryReport, CleanReportLeavesNoErrorFileAndNoPhotoSection)
{
    if (!japaneseNames) GTEST_SKIP() << "the host locale cannot hold the authenticity report's name";
    ASSERT_TRUE(WriteBookshelf(shelf.path, 3, *SampleConstruction()));
    // A leftover error report shows that a run without findings removes the file and does not
    // merely skip writing it.
    WriteReportFile(TempPath(kErrorReportFileName), L"stale");
    // Replaces the database SetUp filled, since a photo finding would bring back the summary line
    // and the error file.
    MakePhotoDb({});
    ASSERT_EQ(Report(3), 1);
    EXPECT_EQ(Errors(), L"<missing>");
    EXPECT_TRUE(Listing().starts_with(L"準拠する要領"));
    EXPECT_EQ(Listing().find(L"！写真情報エラー"), std::wstring::npos);
    // Without stored photos the count is 0 and a sentence of its own stands in place of the error
    // count.
    EXPECT_TRUE(Authenticity().ends_with(L"信頼性チェック対象写真枚数：　0枚\r\n信憑性チェック対処写真はありません。\r\n"));
}

TEST_F(DeliveryReport, FailuresAreReportedAndLeaveNoStaleReport)
{
    ASSERT_TRUE(WriteBookshelf(shelf.path, 3, *SampleConstruction()));
    ASSERT_EQ(Report(3), 1);
    ASSERT_NE(Errors(), L"<missing>");

    // Each spoil function takes away one input after a good run. The second ignores the shelf
    // because the photo database lies in the temporary folder.
    struct Case { const wchar_t *what; void (*spoil)(const std::wstring &shelf); } cases[] = {
        {L"no construction information", [](const std::wstring &s) { DeleteFileW((s + L"\\VURUD.XML").c_str()); }},
        {L"no photo database", [](const std::wstring &) { DeleteFileW(TempPath(L"G_PHOTO.mdb").c_str()); }},
    };
    for (const Case &c : cases) {
        // Both inputs are built anew in each pass, because the spoil step of the pass before has
        // deleted one of them.
        ASSERT_TRUE(WriteBookshelf(shelf.path, 3, *SampleConstruction()));
        MakePhotoDb(kFindings);
        // The good run leaves reports behind, so the failing run has old ones to remove.
        ASSERT_EQ(Report(3), 1) << c.what;
        c.spoil(shelf.path);
        EXPECT_EQ(Report(3), 0) << c.what;
        EXPECT_EQ(Errors(), L"<missing>") << c.what;
        EXPECT_EQ(Authenticity(), L"<missing>") << c.what;
    }

    // A listing file that cannot be written fails the report.
    ASSERT_TRUE(WriteBookshelf(shelf.path, 3, *SampleConstruction()));
    MakePhotoDb(kFindings);
    // Share mode 0 keeps others from opening the file while the handle lives, and OPEN_ALWAYS
    // creates the file if no listing is there yet.
    HANDLE held = CreateFileW(TempPath(kListingFileName).c_str(), GENERIC_READ, 0, nullptr, OPEN_ALWAYS, 0, nullptr);
    EXPECT_EQ(Report(3), 0);
    CloseHandle(held);
    if (!japaneseNames) return;
    // So does an authenticity report that cannot be written.
    std::wstring csv = TempPath(kAuthenticityReportFileName);
    CreateDirectoryW(csv.c_str(), nullptr);
    EXPECT_EQ(Report(3), 0);
    // Left in place, the folder would make later reports fail too.
    RemoveDirectoryW(csv.c_str());
}

TEST_F(DeliveryReport, PlanFlagOfNoListingGetsThePhotoSectionsOnly)
{
    ASSERT_TRUE(WriteBookshelf(shelf.path, 3, *SampleConstruction()));
    // Neither flag has a listing of its own: the standards, basic and construction blocks vanish,
    // while the summary line and the photo errors remain and the run still returns 1.
    for (int planFlag : {4, 0}) {
        ASSERT_EQ(Report(planFlag), 1);
        EXPECT_EQ(Listing(), L"＊＊＊＊＊  写真情報にエラーがあります。\r\n\r\n"
                             L"！写真情報エラー    --**B004**--  \r\n 000001本棚A\r\n  基礎工\r\n  上部工\r\n"
                             L"    IMG_0003.JPG    画像形式がJPEGではありません。\r\n")
            << planFlag;
    }
    if (japaneseNames) {
        EXPECT_NE(Errors().find(L"\r\n準拠する要領：　［要領不明］\r\n\r\n"), std::wstring::npos);
    }
}

TEST_F(DeliveryReport, SupportToolFindingsAndNamingRuleOfPlanFlag21)
{
    ASSERT_TRUE(WriteBookshelf(shelf.path, 21, *SampleConstruction()));
    WriteOutputInt(L"OPTION", L"folder", 1);
    std::wstring cals = shelf / L"CALS.mdb";
    MakeCalsDb(cals);
    {
        JETDAO::CDaoDatabase db;
        db.Open(cals.c_str());
        Exec(db, L"insert into \"Version履歴\" values ('7.0.0.0', '2021/01/01 00:00:00')");
        // Kind 30 is 施工計画書, the third of the create flags.
        Exec(db, L"insert into XML (ResultType, OutPutFile) values ('1', '30')");
        // One row gives two findings: PLAN.PDF is never created, so the file is missing, and
        // 計画書.docx has a four-character extension where three is the limit.
        Exec(db, L"insert into PLAN2 values (?, '2020/01/01 00:00:00', 5, '計画書.docx')", {shelf / L"PLAN.PDF"});
    }
    ASSERT_EQ(Report(21, cals.c_str()), 1);
    EXPECT_STREQ(flags, L"11011");
    const std::wstring findings = L"  施工計画書\r\n    PLAN.PDF    ファイルが存在しません。(" + shelf / L"PLAN.PDF" + L")\r\n";
    const std::wstring naming = L" 施工計画書\r\n  計画書.docx  拡張子サイズが、要領案の命名規則と異っています。\r\n";
    std::wstring listing = Listing();
    EXPECT_NE(listing.find(L"＊＊＊＊＊  写真以外の納品物の登録内容にエラーがあります。\r\n＊＊＊＊＊  写真情報にエラーがあります。\r\n\r\n"),
              std::wstring::npos);
    // The registration section comes before the naming section, and both stand between the photo
    // block and the photo errors.
    EXPECT_NE(listing.find(L"  写真管理項目\r\n    写真フォルダ名      PHOTO/PIC\r\n    参考図フォルダ名    PHOTO/DRA\r\n"
                           L"    適用要領基準            土木200601-01--**SSJH**--\r\n"
                           L"\r\n！PHOTO以外の成果品エラー    --**B005**--\r\n" +
                           findings + L"\r\n!PHOTO以外の成果品情報   --**B001**--\r\n" + naming +
                           L"\r\n！写真情報エラー    --**B004**--  \r\n"),
              std::wstring::npos);
    EXPECT_NE(listing.find(L"    ソフトメーカ用TAG      Tavrelon Seldarin18 Istrelco株式会社\r\n"), std::wstring::npos);
    if (!japaneseNames) return;
    EXPECT_NE(Errors().find(L"\r\n！PHOTO以外の成果品エラー    \r\n" + findings + L"\r\n!PHOTO以外の成果品情報    \r\n" + naming +
                            L"\r\n  \r\n！写真情報エラー    \r\n"),
              std::wstring::npos);
}

TEST_F(DeliveryReport, Editions2016HaveTheirOwnPhotoBlock)
{
    ASSERT_TRUE(WriteBookshelf(shelf.path, 561, *SampleConstruction()));
    MakePhotoDb({});
    // The path names no real file and plan 561 is not one the support tool checks cover, so the
    // flags must keep their x marks.
    ASSERT_EQ(Report(561, L"ignored.mdb"), 1);
    std::wstring listing = Listing();
    EXPECT_NE(listing.find(L"  工事管理項目\r\n    基礎情報\r\n    適用要領基準            土木201603-01--**KJJH**--\r\n"),
              std::wstring::npos);
    EXPECT_TRUE(listing.ends_with(L"  写真管理項目\r\n    写真フォルダ名      PHOTO/PIC\r\n    参考図フォルダ名    PHOTO/DRA\r\n"
                                  L"    適用要領基準            土木201603-01--**SSJH**--\r\n"));
    EXPECT_STREQ(flags, L"xxxxx");
}

TEST_F(DeliveryReport, DesignAndConstructionGroupsCloseWithTheirPhotoBlock)
{
    // No photo findings, so each listing ends with its photo block and an error report can come
    // from construction findings alone.
    MakePhotoDb({});
    struct Case { int planFlag; int folder; const wchar_t *basicLine; const wchar_t *photoBlock; } cases[] = {
        {16, 0, L"    基礎情報\r\n      適用要領基準            土木200805-01--**KJJH**--\r\n      写真フォルダ名    PHOTO\r\n",
         L"    写真フォルダ名      PHOTO/PIC\r\n    参考図フォルダ名    PHOTO/DRA\r\n"
         L"    適用要領基準            土木201009-01--**SSJH**--\r\n"},
        {26, 1, L"      発注図面フォルダ名      DRAWINGS\r\n",
         L"    写真フォルダ名      PHOTO/PIC\r\n    参考図フォルダ名    PHOTO/DRA\r\n"
         L"    適用要領基準            土木201009-01--**SSJH**--\r\n"},
        {90, 1, L"  工事管理項目\r\n    基礎情報\r\n      写真フォルダ名    PHOTO\r\n",
         L"    写真フォルダ名      ./PIC\r\n    参考図フォルダ名    ./DRA\r\n"
         L"    適用要領                工事記録写真等撮影要領 平成24年7月--**SSJH**--\r\n"},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(WriteBookshelf(shelf.path, c.planFlag, *SampleConstruction()));
        // Written in each pass, since SetUp clears the settings just once per test and the value
        // of the pass before would stay.
        WriteOutputInt(L"OPTION", L"folder", c.folder);
        ASSERT_EQ(Report(c.planFlag), 1) << c.planFlag;
        std::wstring listing = Listing();
        EXPECT_NE(listing.find(L"準拠する要領          "), std::wstring::npos) << c.planFlag;
        EXPECT_NE(listing.find(c.basicLine), std::wstring::npos) << c.planFlag;
        EXPECT_TRUE(listing.ends_with(std::wstring(L"  写真管理項目\r\n") + c.photoBlock)) << c.planFlag;
        // The construction listings carry the software lines once: the maker tag, or the
        // four items for the editions without one.
        if (c.planFlag != 16) {
            // Of the two plans that get here, 26 has the maker tag and 90 the four-line block; the
            // checks demand one and rule out the other.
            bool makerTag = c.planFlag != 90;
            EXPECT_EQ(listing.find(L"    ソフトメーカ用TAG      Tavrelon Seldarin18 Istrelco株式会社\r\n") != std::wstring::npos,
                      makerTag) << c.planFlag;
            EXPECT_EQ(listing.find(kSoftwareBlock) != std::wstring::npos, !makerTag) << c.planFlag;
        }
        // The error report holds exactly the listing's findings.
        bool findings = listing.starts_with(L"＊＊＊＊＊  工事情報にエラーがあります。");
        if (japaneseNames) {
            EXPECT_EQ(Errors() != L"<missing>", findings) << c.planFlag;
        }
    }
}

} // namespace

// A master the checks cannot read still makes its values findings (nothing unchecked passes),
// and the report names it once at its head, in the listing the wizard shows and in ERROR.TXT:
// a missing or damaged "Code.mdb" where some value is one it confirms, a missing
// "unicode_list.dat". The findings it caused, the photos' among them, do not name it again.
namespace {
// Counts overlapping matches too, since the search goes on one character after each hit: "aa" is
// found twice in "aaa". part must not be empty, or each position would count.
size_t Count(const std::wstring &text, const std::wstring &part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The character list beside the test program moved aside for a while.
struct CharListAside {
    std::wstring list = TestExeFolder() + L"unicode_list.dat", aside = list + L".aside";
    CharListAside() { MoveFileExW(list.c_str(), aside.c_str(), MOVEFILE_REPLACE_EXISTING); }
    // Runs on an early return from a failed ASSERT as well, so the tests that follow find the list
    // again.
    ~CharListAside() { MoveFileExW(aside.c_str(), list.c_str(), MOVEFILE_REPLACE_EXISTING); }
};
}  // namespace

TEST_F(DeliveryReport, AMasterThatCannotBeReadIsNamedOnceAtTheHead)
{
    testing_util::ScratchDir noMaster{L"no_master"}, damaged{L"damaged_master"};
    // The file is there but is no database, which separates a failed open from a missing file.
    testing_util::WriteString(damaged / L"Code.mdb", std::string(4096, 'x'));
    // The photo findings as the photo database stores them when the list could not be read.
    const std::wstring unchecked = std::wstring(L"日本語ファイル名：") + kCharListUnreadableText;
    // PhotoFinding holds bare pointers, so unchecked has to outlive this vector. The rows are
    // written by hand because this test does not run the photo checks that would store them.
    const std::vector<PhotoFinding> uncheckedPhotos = {
        {L"C:\\本棚\\A1", L"基礎工", L"IMG_0001.JPG", unchecked.c_str(), L"0", L"000001", L"本棚A", L""},
        {L"C:\\本棚\\A1", L"基礎工", L"IMG_0002.JPG", unchecked.c_str(), L"0", L"000001", L"本棚A", L""},
    };

    // trade, codeFolder and listAside set up the case; the two Unreadable members say which head
    // lines are expected. They differ where nothing needs the table: with no trade entered, a
    // missing Code.mdb is not reported.
    struct Case {
        const char *what;
        int plan;
        bool trade;  // a trade of the code table entered
        std::wstring codeFolder;
        bool listAside;
        bool codeUnreadable, listUnreadable;
    } cases[] = {
        {"both masters there", 26, true, ProgramDir(), false, false, false},
        {"no Code.mdb", 26, true, noMaster.path, false, true, false},
        {"a damaged Code.mdb", 26, true, damaged.path, false, true, false},
        {"no unicode_list.dat", 26, true, ProgramDir(), true, false, true},
        {"neither", 26, true, noMaster.path, true, true, true},
        {"no Code.mdb, a 2016 edition", 561, true, noMaster.path, false, true, false},
        // Without a value the code table confirms, the table is not needed.
        {"no Code.mdb, no coded value", 561, false, noMaster.path, false, false, false},
        {"neither, no coded value", 561, false, noMaster.path, true, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto set = SampleConstruction();
        if (c.trade) PutField(set->infEx.工事業種, L"土木一式工事");
        ASSERT_TRUE(WriteBookshelf(shelf.path, c.plan, *set));
        MakePhotoDb(c.listUnreadable ? uncheckedPhotos : std::vector<PhotoFinding>{});
        codeFolder = c.codeFolder;
        // Scoped to the pass: the list is moved back before the next case, which may need it.
        std::unique_ptr<CharListAside> aside;
        if (c.listAside) aside = std::make_unique<CharListAside>();
        ASSERT_EQ(Report(c.plan), 1);
        const std::wstring listing = Listing();
        std::wstring head;
        if (c.codeUnreadable) head += kCodeMasterUnreadableLine;
        if (c.listUnreadable) head += kCharListUnreadableLine;
        // When no master is expected to be unreadable, head is empty and this holds for any text;
        // the counts below then prove that neither file name appears.
        EXPECT_TRUE(listing.starts_with(head)) << testing::PrintToString(listing.substr(0, 200));
        if (c.plan == 26) {
            EXPECT_TRUE(listing.starts_with(head + (head.empty() ? L"" : L"＊＊＊＊＊  工事情報にエラーがあります。")))
                << testing::PrintToString(listing.substr(0, 200));
        }
        EXPECT_EQ(Count(listing, L"Code.mdb"), c.codeUnreadable ? 1u : 0u);
        EXPECT_EQ(Count(listing, L"unicode_list.dat"), c.listUnreadable ? 1u : 0u);
        // Each value and photo the list would have checked is a finding that says so.
        if (c.listUnreadable) {
            EXPECT_GE(Count(listing, kCharsUncheckedText), 3u);
            EXPECT_NE(listing.find(L"日本語ファイル名：禁則文字を確認できません。"), std::wstring::npos);
        }
        // The values the master would have confirmed are findings all the same (without the
        // character list a value is a finding before its code is looked up).
        EXPECT_EQ(listing.find(L"[工事業種]にありません。") != std::wstring::npos,
                  c.trade && c.codeUnreadable && !c.listUnreadable);
        if (!japaneseNames) continue;
        const std::wstring errors = Errors();
        EXPECT_EQ(Count(errors, L"Code.mdb"), c.codeUnreadable ? 1u : 0u);
        EXPECT_EQ(Count(errors, L"unicode_list.dat"), c.listUnreadable ? 1u : 0u);
        if (head.empty()) continue;
        EXPECT_NE(errors.find(L"＊＊＊＊＊エラー情報＊＊＊＊＊\r\n\r\n" + head + L"\r\n"), std::wstring::npos)
            << testing::PrintToString(errors.substr(0, 400));
    }
}
