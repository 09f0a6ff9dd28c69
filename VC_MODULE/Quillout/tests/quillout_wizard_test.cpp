// The export wizard walked through its pages as a user does: the albums in the selection
// tree and the photo-database fill, the options, the check report, the photo list, the output
// folder and the summary, and the hand-off file Finish leaves.
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <commctrl.h>
#include "platform/Brisova/brisova.h"
#include "shared/caldrix/photodb.h"
#include "shared/caldrix/records_util.h"
#include "shared/testing/program_folder.h"
#include "shared/testing/real_input.h"
#include "shared/testing/utf16_files.h"
#include "VC_MODULE/Quillout/quillout_pages.h"
#include "VC_MODULE/Quillout/resource.h"
#include "VC_MODULE/Tremmel/tests/tremmel_fixture.h"
#include "VC_MODULE/Tremmel/tests/wizard_probe.h"

using namespace tremmel_test;
using wizard_probe::Boxes;

namespace {


struct QuilloutWizard : ::testing::Test {
    DataRoot root;
    testing_util::ScratchDir outParent{L"quillout_out"};
    QuilloutState st;
    std::wstring shelf;

    void Prepare(int standard, const std::vector<Photo> &firstAlbum = Photos(2))
    {
        TremmelDll::Get();  // the photo database template beside the test program
        // The character lists the text checks read beside the running program.
        for (const wchar_t *f : {L"unicode_list.dat", L"NeedTransformation.dat"})
            CopyFileW((testing_util::ProgramDir() + L"\\" + f).c_str(), (testing_util::TestExeFolder() + f).c_str(), FALSE);
        shelf = root.AddBks(0, L"河川改修工事", standard, L"K-1");
        root.AddAlbum(shelf, 0, L"着手前", firstAlbum);
        root.AddAlbum(shelf, 1, L"完成", Photos(1));
        const std::wstring list = TempPath(L"G_ALBUMLIST.dat"), out = TempPath(L"G_OUTPUTXML.dat");
        DeleteFileW(list.c_str());
        WritePrivateProfileStringW(L"COMMON", L"DataDir", root.dir.path.c_str(), list.c_str());
        WritePrivateProfileStringW(L"COMMON", L"SelectedBks", L"0", list.c_str());
        WritePrivateProfileStringW(L"COMMON", L"SelectedAbmNum", L"1", list.c_str());
        int32_t first = 0;
        WritePrivateProfileStructW(L"COMMON", L"SelectedAbm", &first, 4, list.c_str());
        testing_util::WriteBytes(out, testing_util::Utf16Bytes(L"[OPTION]\r\nphototype=1\r\n"));
        const std::wstring a[9] = {shelf, L"0", std::to_wstring(standard), L"0", L"0", L"", L"", shelf, shelf};
        TakeArguments(st, a);
        st.m_strProgramDir = testing_util::ProgramDir() + L"\\";
        // The data folder holds the master databases, as the main program links them there.
        CopyFileW((testing_util::ProgramDir() + L"\\Code.mdb").c_str(), (st.m_strUserDir + L"\\Code.mdb").c_str(), FALSE);
    }
    void TearDown() override
    {
        DestoryTremmel();
        DeleteFileW(TempPath(L"G_ALBUMLIST.dat").c_str());
        DeleteFileW(TempPath(L"G_OUTPUTXML.dat").c_str());
    }
};

bool WaitForPage(ClassLib::CPropertySheet &sheet, int index, int ms = 30000)
{
    for (int t = 0; t < ms && sheet.GetActiveIndex() != index && !sheet.IsDone(); t += 20) Pump(20);
    return sheet.GetActiveIndex() == index;
}

TEST_F(QuilloutWizard, IndexFileStandardFromAlbumsToFinish)
{
    Prepare(16);
    Boxes boxes;
    CWizSheet sheet(st);
    ASSERT_EQ(sheet.GetPageCount(), 6);
    ASSERT_TRUE(sheet.Create());
    Pump(300);
    HWND page = sheet.GetPage(0)->m_hWnd;
    HWND tree = GetDlgItem(page, 1001);
    ASSERT_TRUE(tree);
    EXPECT_GE(TreeView_GetCount(tree), 3u);

    sheet.PressButton(PSBTN_NEXT);  // fills the photo database, then moves on by itself
    ASSERT_TRUE(WaitForPage(sheet, 1)) << "the fill did not move the wizard on";
    EXPECT_TRUE(IsWindowEnabled(sheet.m_hWnd));

    sheet.PressButton(PSBTN_NEXT);  // options -> check report
    if (!WaitForPage(sheet, 2))
        for (auto &t : boxes.Stop()) ADD_FAILURE() << "box: " << testing::PrintToString(t);
    ASSERT_EQ(sheet.GetActiveIndex(), 2);
    HWND report = GetDlgItem(sheet.GetPage(2)->m_hWnd, 1013);
    EXPECT_GT(ListView_GetItemCount(report), 0);
    EXPECT_TRUE(GetDlgItem(sheet.m_hWnd, 1323)) << "no save button on the frame";
    EXPECT_EQ(st.m_strRowColours.size(), size_t(ListView_GetItemCount(report)) * 2);

    sheet.PressButton(PSBTN_NEXT);  // photo list
    ASSERT_TRUE(WaitForPage(sheet, 3));
    EXPECT_FALSE(GetDlgItem(sheet.m_hWnd, 1323));
    HWND photos = GetDlgItem(sheet.GetPage(3)->m_hWnd, 1013);
    ASSERT_EQ(ListView_GetItemCount(photos), 2);
    wchar_t cell[64] = L"";
    ListView_GetItemText(photos, 0, 0, cell, 64);
    EXPECT_STREQ(cell, L"0000001");

    sheet.PressButton(PSBTN_NEXT);  // output folder
    ASSERT_TRUE(WaitForPage(sheet, 4));
    HWND folderPage = sheet.GetPage(4)->m_hWnd;
    const std::wstring out = outParent.path + L"\\納品";
    SetDlgItemTextW(folderPage, 1014, out.c_str());
    SetDlgItemTextW(folderPage, 1003, L"650");
    sheet.PressButton(PSBTN_NEXT);  // asks to create the folder: yes
    ASSERT_TRUE(WaitForPage(sheet, 5));
    EXPECT_NE(GetFileAttributesW(out.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_GE(ListView_GetItemCount(GetDlgItem(sheet.GetPage(5)->m_hWnd, 1030)), 10);

    sheet.PressButton(PSBTN_FINISH);
    for (int i = 0; i < 200 && !sheet.IsDone(); ++i) Pump(20);
    EXPECT_TRUE(sheet.IsDone());
    const std::wstring handOff = testing_util::ReadUtf16Text(TempPath(L"G_OUTPUTXML.dat"));
    EXPECT_NE(handOff.find(L"[XMLOUT]\r\nfoldertype=16\r\nphototype=1\r\ntype=1\r\nfolder=" + out + L"\r\nsize=650\r\n"),
              std::wstring::npos)
        << handOff;
    wchar_t v[16] = L"";
    GetPrivateProfileStringW(L"OPTION", L"sheet", L"", v, 16, TempPath(L"G_OUTPUTXML.dat").c_str());
    EXPECT_STREQ(v, L"1");
    const std::vector<std::wstring> texts = boxes.Stop();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find(L"新規に作成しますか"), std::wstring::npos);
}

// The photo list right before the delivery is written shows what the photo information holds:
// the title, the place, the management value and the drawing, the wizard gone through with
// clicks on 次へ as a user goes.
TEST_F(QuilloutWizard, ThePhotoListShowsTheTitlePlaceValueAndDrawingOfEachPhoto)
{
    Prepare(16);
    const std::wstring album = shelf + L"\\0", inf = album + L"\\P1.XML";
    ASSERT_TRUE(KXPhotoInfSetJacic(inf.c_str(), L"工事", L"施工状況写真", L"道路土工", L"掘削工", L"", L"掘削状況（No.3）", L"",
                                   L"No.3+20", L"20240415", L"設計 1.5m 実測 1.52m", L"", 0, 0));
    CreateDirectoryW((album + L"\\_DRA_").c_str(), nullptr);
    testing_util::WriteBytes(album + L"\\_DRA_\\D1.JPG",
                             testing_util::ReadBytes(testing_util::ProgramDir() + L"\\..\\tests\\corvell_pictures\\standard.jpg"));
    ASSERT_TRUE(KXSanKouFileInfoSet(inf.c_str(), L"_DRA_/D1.JPG", L"位置図", L""));
    Boxes boxes;
    CWizSheet sheet(st);
    ASSERT_TRUE(sheet.Create());
    Pump(300);
    auto next = [&](int page) {
        testing_util::RealClick(GetDlgItem(sheet.m_hWnd, 0x3024));
        return WaitForPage(sheet, page);
    };
    ASSERT_TRUE(next(1)) << "the fill did not move the wizard on";
    ASSERT_TRUE(next(2));
    ASSERT_TRUE(next(3));
    HWND photos = GetDlgItem(sheet.GetPage(3)->m_hWnd, 1013);
    ASSERT_EQ(ListView_GetItemCount(photos), 2);
    HWND header = ListView_GetHeader(photos);
    std::map<std::wstring, int> column;
    for (int c = 0, n = Header_GetItemCount(header); c < n; ++c) {
        wchar_t text[64] = L"";
        HDITEMW hd{};
        hd.mask = HDI_TEXT;
        hd.pszText = text;
        hd.cchTextMax = 64;
        Header_GetItem(header, c, &hd);
        column[text] = c;
    }
    auto cell = [&](int row, const wchar_t *name) {
        wchar_t text[256] = L"";
        EXPECT_TRUE(column.count(name)) << testing::PrintToString(std::wstring(name));
        ListView_GetItemText(photos, row, column[name], text, 256);
        return std::wstring(text);
    };
    EXPECT_EQ(cell(0, L"写真ﾀｲﾄﾙ"), L"掘削状況（No.3）");
    EXPECT_EQ(cell(0, L"撮影箇所"), L"No.3+20");
    EXPECT_EQ(cell(0, L"施工管理値"), L"設計 1.5m 実測 1.52m");
    EXPECT_EQ(cell(0, L"参考図"), L"有");
    EXPECT_EQ(cell(0, L"工種"), L"道路土工");
    EXPECT_EQ(cell(1, L"写真ﾀｲﾄﾙ"), L"");
    EXPECT_EQ(cell(1, L"参考図"), L"無");
    // On to the end, as a user goes: a wizard left after its fill keeps the bookshelf it locked.
    ASSERT_TRUE(next(4));
    SetDlgItemTextW(sheet.GetPage(4)->m_hWnd, 1014, (outParent.path + L"\\納品").c_str());
    ASSERT_TRUE(next(5));
    sheet.PressButton(PSBTN_FINISH);
    for (int i = 0; i < 250 && !sheet.IsDone(); ++i) Pump(20);
    EXPECT_TRUE(sheet.IsDone());
    boxes.Stop();
}

// The check page says first which master it could not read: a data folder without "Code.mdb"
// has its first row name it, where a value is one the table confirms (the address code); once
// the master is there, going back and on again shows no such row.
TEST_F(QuilloutWizard, TheCheckPageNamesAMasterItCouldNotRead)
{
    Prepare(16);
    auto set = std::make_unique<ZEDIR_INF_SET>();
    memset(set.get(), 0, sizeof *set);
    wcsncpy(set->inf.工事番号, L"K-1", 127);
    wcsncpy(set->inf.工事名称, L"河川改修工事", 255);
    wcsncpy(set->inf.工期開始日, L"2015-04-01", 10);
    wcsncpy(set->inf.工期終了日, L"2016-03-31", 10);
    wcsncpy(set->infEx.住所コード, L"13101", 5);
    wcsncpy(set->infEx.住所, L"千代田区", 254);
    // The writer takes the addresses from the entry history, which the test programs run before
    // this one may have left in any state.
    ASSERT_TRUE(KMInitKojiInfo());
    ZEDIR_HISTORY_ENTRY address{};
    wcscpy(address.szField[0], L"13101");
    wcscpy(address.szField[1], L"千代田区");
    int entries = 0;
    ASSERT_TRUE(KMSetKojiInfo(L"JYUSHO_SEC", 1, &address, &entries));
    ASSERT_TRUE(KXZedirInfSet(16, shelf.c_str(), *set));
    const std::wstring code = st.m_strUserDir + L"\\Code.mdb";
    DeleteFileW(code.c_str());
    Boxes boxes;
    CWizSheet sheet(st);
    ASSERT_TRUE(sheet.Create());
    Pump(300);
    auto next = [&](int page) {
        testing_util::RealClick(GetDlgItem(sheet.m_hWnd, 0x3024));
        return WaitForPage(sheet, page);
    };
    auto rows = [&] {
        HWND report = GetDlgItem(sheet.GetPage(2)->m_hWnd, IDC_REPORT_LIST);
        std::vector<std::wstring> out;
        for (int r = 0, n = ListView_GetItemCount(report); r < n; ++r) {
            wchar_t label[64] = L"", value[512] = L"";
            ListView_GetItemText(report, r, 0, label, 64);
            ListView_GetItemText(report, r, 1, value, 512);
            out.push_back(std::wstring(label) + L" " + value);
        }
        return out;
    };
    auto mentions = [](const std::vector<std::wstring> &list) {
        int n = 0;
        for (const std::wstring &r : list) n += r.find(L"Code.mdb") != std::wstring::npos;
        return n;
    };
    ASSERT_TRUE(next(1)) << "the fill did not move the wizard on";
    ASSERT_TRUE(next(2));
    std::vector<std::wstring> listed = rows();
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(listed[0].rfind(L"＊＊＊＊＊ コード表「Code.mdb」を読み込めません。", 0), 0u) << testing::PrintToString(listed[0]);
    EXPECT_EQ(mentions(listed), 1);

    ASSERT_TRUE(CopyFileW((testing_util::ProgramDir() + L"\\Code.mdb").c_str(), code.c_str(), FALSE));
    testing_util::RealClick(GetDlgItem(sheet.m_hWnd, 0x3023));  // back
    ASSERT_TRUE(WaitForPage(sheet, 1));
    ASSERT_TRUE(next(2));
    listed = rows();
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(mentions(listed), 0) << testing::PrintToString(listed[0]);
    ASSERT_TRUE(next(3));
    ASSERT_TRUE(next(4));
    SetDlgItemTextW(sheet.GetPage(4)->m_hWnd, 1014, (outParent.path + L"\\納品").c_str());
    ASSERT_TRUE(next(5));
    sheet.PressButton(PSBTN_FINISH);
    for (int i = 0; i < 250 && !sheet.IsDone(); ++i) Pump(20);
    EXPECT_TRUE(sheet.IsDone());
    boxes.Stop();
    DeleteFileW(code.c_str());
    DeleteFileW(TempPath(L"ERROR.TXT").c_str());
}

TEST_F(QuilloutWizard, BuildingRepairFillThatWritesNothingKeepsThePage)
{
    Prepare(4);
    Boxes boxes;
    CWizSheet sheet(st);
    ASSERT_EQ(sheet.GetPageCount(), 4);
    ASSERT_TRUE(sheet.Create());
    Pump(300);
    HWND tree = GetDlgItem(sheet.GetPage(0)->m_hWnd, 1001);
    ASSERT_TRUE(tree);
    sheet.PressButton(PSBTN_NEXT);
    for (int i = 0; i < 100; ++i) Pump(20);
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    std::vector<std::wstring> texts = boxes.Stop();
    // Without the bookshelf's hierarchy database the building-repair fill writes nothing (and
    // says so itself first); the page then keeps the wizard with the warning of its code.
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), L"工事写真が１枚も登録されていません");
    EXPECT_TRUE(IsWindowEnabled(sheet.m_hWnd));
    sheet.PressButton(PSBTN_CANCEL);
    for (int i = 0; i < 100 && !sheet.IsDone(); ++i) Pump(20);
}

// An album the library cannot add (here the building-repair fill, without the bookshelf's
// hierarchy database) stops the fill there: the next album is not numbered again from the
// first serial number, and the page says that the database could not be made, not that there
// was nothing to deliver.
TEST_F(QuilloutWizard, AnAlbumThatCannotBeAddedStopsTheFillWithItsOwnWarning)
{
    Prepare(31);
    const std::wstring list = TempPath(L"G_ALBUMLIST.dat");
    WritePrivateProfileStringW(L"COMMON", L"SelectedAbmNum", L"2", list.c_str());
    const int32_t both[2] = {0, 1};
    WritePrivateProfileStructW(L"COMMON", L"SelectedAbm", const_cast<int32_t *>(both), 8, list.c_str());
    Boxes boxes;
    CWizSheet sheet(st);
    ASSERT_TRUE(sheet.Create());
    Pump(300);
    sheet.PressButton(PSBTN_NEXT);
    std::vector<std::wstring> texts;
    for (int i = 0; i < 500 && (texts = boxes.Texts()).size() < 2; ++i) Pump(20);
    for (int i = 0; i < 50; ++i) Pump(20);
    texts = boxes.Stop();
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"写真情報の読み込みに失敗しました",
                                                L"アルバムの工事写真情報を写真データベースに登録できませんでした。"
                                                L"電子納品データは出力されません。"}));
    EXPECT_TRUE(IsWindowEnabled(sheet.m_hWnd));
    std::vector<int> serials;
    {
        JETDAO::CDaoDatabase db;
        db.Open(TempPath(L"G_PHOTO.mdb").c_str());
        JETDAO::CDaoRecordset rs(&db);
        rs.Open(JETDAO::dbOpenSnapshot, L"SELECT シリアル番号 FROM 写真情報Temp", JETDAO::dbReadOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            JETDAO::CDaoVariant v = rs.GetFieldValue(0);
            VARIANT n;
            VariantInit(&n);
            ASSERT_EQ(VariantChangeType(&n, &v, 0, VT_I4), S_OK);
            serials.push_back(int(n.lVal));
        }
    }
    std::sort(serials.begin(), serials.end());
    EXPECT_EQ(std::adjacent_find(serials.begin(), serials.end()), serials.end()) << "a serial number given twice";
    sheet.PressButton(PSBTN_CANCEL);
    for (int i = 0; i < 100 && !sheet.IsDone(); ++i) Pump(20);
}

// A building-repair check whose findings cannot be read (the photo database lacks the stored
// query) is told at Finish: "No" keeps the wizard without a word to the main program, "Yes"
// goes on without the check's results.
TEST_F(QuilloutWizard, BuildingRepairCheckThatCannotBeReadIsToldAtFinish)
{
    Prepare(4);
    const std::wstring db = TempPath(L"G_PHOTO.mdb");
    DeleteFileW(db.c_str());
    {
        JETDAO::CDaoDatabase d;
        d.Create(db.c_str());
        d.Execute(L"CREATE TABLE q_LeftOut (ALBUMNAME TEXT, コマ番号 TEXT, 写真ファイル名 TEXT)");
    }
    Boxes boxes;
    boxes.Answer(IDNO);
    CWizSheet sheet(st);
    ASSERT_TRUE(sheet.Create());
    Pump(300);
    const int last = sheet.GetPageCount() - 1;
    ASSERT_TRUE(sheet.SetActivePage(last));
    Pump(200);
    sheet.PressButton(PSBTN_FINISH);
    for (int i = 0; i < 100 && boxes.Texts().empty(); ++i) Pump(20);
    Pump(100);
    std::vector<std::wstring> texts = boxes.Texts();
    ASSERT_EQ(texts.size(), 1u) << testing::PrintToString(texts);
    EXPECT_NE(texts[0].find(L"信憑性チェックの結果を作成できませんでした"), std::wstring::npos) << testing::PrintToString(texts[0]);
    EXPECT_FALSE(sheet.IsDone());
    EXPECT_EQ(testing_util::ReadUtf16Text(TempPath(L"G_OUTPUTXML.dat")).find(L"[XMLOUT]"), std::wstring::npos)
        << "the main program was told to write the delivery";

    boxes.Answer(IDYES);
    sheet.PressButton(PSBTN_FINISH);
    for (int i = 0; i < 250 && !sheet.IsDone(); ++i) Pump(20);
    EXPECT_TRUE(sheet.IsDone());
    boxes.Stop();
    DeleteFileW(db.c_str());
}

std::vector<std::wstring> ListColumn(HWND list, int column)
{
    std::vector<std::wstring> texts;
    for (int i = 0; i < ListView_GetItemCount(list); ++i) {
        wchar_t cell[300] = L"";
        ListView_GetItemText(list, i, column, cell, 300);
        texts.push_back(cell);
    }
    return texts;
}

// A photo without photo information is not delivered: the summary names it, Finish asks, and
// "No" keeps the wizard without a word to the main program; "Yes" goes on with the other three.
TEST_F(QuilloutWizard, PhotoWithoutInformationIsNamedAndLeftOutOnlyWhenTheUserAgrees)
{
    Prepare(16, {{L"P1.JPG", L"工事"}, {L"P2.JPG", L""}, {L"P3.JPG", L"工事"}, {L"P4.JPG", L"工事"}});
    Boxes boxes;
    CWizSheet sheet(st);
    ASSERT_TRUE(sheet.Create());
    Pump(300);
    sheet.PressButton(PSBTN_NEXT);
    ASSERT_TRUE(WaitForPage(sheet, 1));
    sheet.PressButton(PSBTN_NEXT);
    ASSERT_TRUE(WaitForPage(sheet, 2));
    sheet.PressButton(PSBTN_NEXT);
    ASSERT_TRUE(WaitForPage(sheet, 3));
    EXPECT_EQ(ListView_GetItemCount(GetDlgItem(sheet.GetPage(3)->m_hWnd, 1013)), 3);
    sheet.PressButton(PSBTN_NEXT);
    ASSERT_TRUE(WaitForPage(sheet, 4));
    const std::wstring out = outParent.path + L"\\納品";
    SetDlgItemTextW(sheet.GetPage(4)->m_hWnd, 1014, out.c_str());
    sheet.PressButton(PSBTN_NEXT);
    ASSERT_TRUE(WaitForPage(sheet, 5));

    HWND summary = GetDlgItem(sheet.GetPage(5)->m_hWnd, 1030);
    const std::vector<std::wstring> labels = ListColumn(summary, 0), values = ListColumn(summary, 1);
    const auto at = std::find(labels.begin(), labels.end(), L"　出力しない写真");
    ASSERT_NE(at, labels.end()) << "the summary does not say that a photo is left out";
    const size_t row = size_t(at - labels.begin());
    EXPECT_EQ(values[row], L"写真情報のない写真 1 枚は出力されません");
    ASSERT_EQ(values.size(), row + 2);
    EXPECT_EQ(values[row + 1], L"着手前　2コマ目　P2.JPG");
    // The name is whole in its column.
    const int width = ListView_GetColumnWidth(summary, 1);
    EXPECT_GT(width, int(SendMessageW(summary, LVM_GETSTRINGWIDTHW, 0, LPARAM(values[row + 1].c_str()))));
    EXPECT_TRUE(GetWindowLongW(summary, GWL_STYLE) & LVS_NOCOLUMNHEADER) << "an empty header row over the summary";

    const size_t before = boxes.Texts().size();
    boxes.Answer(IDNO);
    sheet.PressButton(PSBTN_FINISH);
    for (int i = 0; i < 250 && boxes.Texts().size() == before; ++i) Pump(20);
    Pump(100);
    std::vector<std::wstring> texts = boxes.Texts();
    ASSERT_EQ(texts.size(), before + 1);
    EXPECT_NE(texts.back().find(L"写真情報のない写真が 1 枚あります"), std::wstring::npos) << testing::PrintToString(texts.back());
    EXPECT_FALSE(sheet.IsDone());
    EXPECT_EQ(sheet.GetActiveIndex(), 5);
    EXPECT_EQ(testing_util::ReadUtf16Text(TempPath(L"G_OUTPUTXML.dat")).find(L"[XMLOUT]"), std::wstring::npos)
        << "the main program was told to write the delivery";

    boxes.Answer(IDYES);
    sheet.PressButton(PSBTN_FINISH);
    for (int i = 0; i < 250 && !sheet.IsDone(); ++i) Pump(20);
    EXPECT_TRUE(sheet.IsDone());
    EXPECT_NE(testing_util::ReadUtf16Text(TempPath(L"G_OUTPUTXML.dat")).find(L"[XMLOUT]"), std::wstring::npos);
    boxes.Stop();
}

// The option page of the index-file codes through its controls: the stylesheet switch takes
// its format and browser choices with it, the name and XML-only choices reach the state, and
// Next writes the support-tool keys; an expressway code offers no Japanese names.
TEST_F(QuilloutWizard, IndexOptionPageFollowsItsControls)
{
    Prepare(16);
    Boxes boxes;
    CWizSheet sheet(st);
    ASSERT_TRUE(sheet.Create());
    Pump(300);
    ASSERT_TRUE(sheet.SetActivePage(1));
    Pump(100);
    HWND page = sheet.GetPage(1)->m_hWnd;
    auto item = [&](int id) { return GetDlgItem(page, id); };
    auto click = [&](int id) { SendMessageW(item(id), BM_CLICK, 0, 0); Pump(20); };
    const int sheetItems[] = {IDC_SHEET_FORMAT1, IDC_SHEET_FORMAT2, IDC_SHEET_FORMAT3, IDC_BROWSER_B};
    EXPECT_EQ(st.m_bStyleSheet, 1);
    EXPECT_EQ(SendMessageW(item(IDC_STYLESHEET_B), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(item(IDC_SHEET_FORMAT1), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_FALSE(IsWindowEnabled(item(IDC_OTHER_DATA_B))) << "no support-tool data for code 16";
    EXPECT_FALSE(IsWindowEnabled(item(IDC_COOPERATE_B))) << "no cooperating software installed";

    click(IDC_STYLESHEET_B);
    EXPECT_EQ(st.m_bStyleSheet, 0);
    for (int id : sheetItems) EXPECT_FALSE(IsWindowEnabled(item(id))) << id;
    click(IDC_STYLESHEET_B);
    EXPECT_EQ(st.m_bStyleSheet, 1);
    for (int id : sheetItems) EXPECT_TRUE(IsWindowEnabled(item(id))) << id;
    click(IDC_SHEET_FORMAT3);
    click(IDC_JNAMES_B);
    click(IDC_XML_ONLY_B);
    EXPECT_EQ(SendMessageW(item(IDC_BROWSER_B), BM_GETCHECK, 0, 0), BST_CHECKED);
    click(IDC_BROWSER_B);
    EXPECT_EQ(st.m_bJapaneseNames, 1);
    EXPECT_EQ(st.m_bXmlOnly, 1);
    EXPECT_EQ(st.m_bBrowser, 0);

    // A start media number out of 1 to 9 is not taken: the last good one stays.
    SetDlgItemTextW(page, IDC_START_MEDIA_B, L"3");
    Pump(50);
    EXPECT_EQ(st.m_nStartMedia, 3);
    // An emptied box is no start medium: the range message, and the last good number comes back.
    const size_t before = boxes.Texts().size();
    SetDlgItemTextW(page, IDC_START_MEDIA_B, L"");
    for (int i = 0; i < 50 && boxes.Texts().size() == before; ++i) Pump(20);
    EXPECT_EQ(boxes.Texts().size(), before + 1) << "an emptied start medium was taken without a word";
    Pump(50);
    EXPECT_EQ(GetDlgItemInt(page, IDC_START_MEDIA_B, nullptr, FALSE), 3u);
    EXPECT_EQ(st.m_nStartMedia, 3);

    sheet.PressButton(PSBTN_NEXT);
    ASSERT_TRUE(WaitForPage(sheet, 2));
    EXPECT_EQ(st.m_nSheetFormat, 3);
    const std::wstring out = TempPath(L"G_OUTPUTXML.dat");
    wchar_t v[8] = L"";
    GetPrivateProfileStringW(L"OPTION", L"folder", L"", v, 8, out.c_str());
    EXPECT_STREQ(v, L"0");
    GetPrivateProfileStringW(L"OPTION", L"othrsData", L"", v, 8, out.c_str());
    EXPECT_STREQ(v, L"0");
    sheet.PressButton(PSBTN_CANCEL);
    for (int i = 0; i < 100 && !sheet.IsDone(); ++i) Pump(20);
    boxes.Stop();
}

// Each line of an option page's labels fits its control: nothing wraps a short tail onto a line
// of its own.
void ExpectOptionLabelsFit(QuilloutState &st)
{
    CWizSheet sheet(st);
    ASSERT_TRUE(sheet.Create());
    Pump(200);
    ASSERT_TRUE(sheet.SetActivePage(1));
    Pump(100);
    HWND page = sheet.GetPage(1)->m_hWnd;
    HDC dc = GetDC(page);
    for (HWND c = GetWindow(page, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        wchar_t cls[32] = L"", text[300] = L"";
        GetClassNameW(c, cls, 32);
        GetWindowTextW(c, text, 300);
        const bool button = !_wcsicmp(cls, L"Button");
        if ((!button && _wcsicmp(cls, L"Static")) || !text[0]) continue;
        const LONG kind = GetWindowLongW(c, GWL_STYLE) & BS_TYPEMASK;
        const int box = button && kind != BS_GROUPBOX ? 16 : 0;
        RECT r;
        GetClientRect(c, &r);
        HGDIOBJ old = SelectObject(dc, HGDIOBJ(SendMessageW(c, WM_GETFONT, 0, 0)));
        const std::wstring all = text;
        for (size_t at = 0; at <= all.size();) {
            size_t end = all.find(L'\n', at);
            if (end == std::wstring::npos) end = all.size();
            const std::wstring line = all.substr(at, end - at);
            SIZE size{};
            GetTextExtentPoint32W(dc, line.c_str(), int(line.size()), &size);
            EXPECT_LE(size.cx, r.right - box) << testing::PrintToString(line);
            at = end + 1;
        }
        SelectObject(dc, old);
    }
    ReleaseDC(page, dc);
    sheet.PressButton(PSBTN_CANCEL);
    for (int i = 0; i < 100 && !sheet.IsDone(); ++i) Pump(20);
}

TEST_F(QuilloutWizard, IndexOptionLabelsFitTheirControls)
{
    Prepare(16);
    ExpectOptionLabelsFit(st);
}

TEST_F(QuilloutWizard, OtherOptionLabelsFitTheirControls)
{
    Prepare(8);
    ExpectOptionLabelsFit(st);
}

TEST_F(QuilloutWizard, ExpresswayOptionPageOffersNoJapaneseNames)
{
    Prepare(802);
    CWizSheet sheet(st);
    ASSERT_TRUE(sheet.Create());
    Pump(300);
    ASSERT_TRUE(sheet.SetActivePage(1));
    Pump(100);
    HWND page = sheet.GetPage(1)->m_hWnd;
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_JNAMES_B)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_JNAMES_NOTE_B)));
    sheet.PressButton(PSBTN_CANCEL);
    for (int i = 0; i < 100 && !sheet.IsDone(); ++i) Pump(20);
}

// The image-name page of the building-repair codes: keeping the names is the first choice;
// the serial names are taken from the radio buttons.
TEST_F(QuilloutWizard, ImageNamePageTakesItsChoice)
{
    Prepare(4);
    CWizSheet sheet(st);
    ASSERT_TRUE(sheet.Create());
    Pump(300);
    ASSERT_TRUE(sheet.SetActivePage(1));
    Pump(100);
    HWND page = sheet.GetPage(1)->m_hWnd;
    EXPECT_EQ(SendDlgItemMessageW(page, IDC_KEEP_NAMES, BM_GETCHECK, 0, 0), BST_CHECKED);
    // A click on the first choice, then the arrow key down to the second, as a user goes.
    testing_util::RealClick(GetDlgItem(page, IDC_RENAME_SERIAL));
    EXPECT_EQ(st.m_bRenameSerial, 1);
    EXPECT_EQ(st.m_bKeepNames, 0);
    EXPECT_EQ(SendDlgItemMessageW(page, IDC_KEEP_NAMES, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    testing_util::RealKey(VK_DOWN);
    EXPECT_EQ(GetFocus(), GetDlgItem(page, IDC_KEEP_NAMES));
    EXPECT_EQ(SendDlgItemMessageW(page, IDC_KEEP_NAMES, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(st.m_bRenameSerial, 0);
    EXPECT_EQ(st.m_bKeepNames, 1);
    sheet.PressButton(PSBTN_CANCEL);
    for (int i = 0; i < 100 && !sheet.IsDone(); ++i) Pump(20);
}

// The output folder page refuses, through its own messages, a path of the wrong form, a file,
// a folder that holds data and a split size out of range; a good folder passes.
TEST_F(QuilloutWizard, OutputFolderPageRefusesWhatCannotTakeTheDelivery)
{
    Prepare(16);
    CWizSheet sheet(st);
    ASSERT_TRUE(sheet.Create());
    Pump(300);
    ASSERT_TRUE(sheet.SetActivePage(4));
    Pump(100);
    HWND page = sheet.GetPage(4)->m_hWnd;
    const std::wstring file = outParent.path + L"\\a.txt", full = outParent.path + L"\\full", empty = outParent.path + L"\\empty";
    testing_util::WriteBytes(file, "x", 1);
    CreateDirectoryW(full.c_str(), nullptr);
    testing_util::WriteBytes(full + L"\\old.txt", "x", 1);
    CreateDirectoryW(empty.c_str(), nullptr);
    const struct {
        std::wstring folder;
        const wchar_t *split;
        const wchar_t *message;
    } cases[] = {
        {L"", L"600", L"出力先フォルダを選択してください"},
        {L"C:", L"600", L"が正しくありません。\n\n再入力してください。"},
        {outParent.path + L"\\", L"600", L"パス名に使用できない文字"},
        {outParent.path + L"\\a*b", L"600", L"パス名に使用できない文字"},
        {file, L"600", L"パス名に使用できない文字"},
        {full, L"600", L"既存データがあります"},
        {empty, L"65536", L"1から65535までの整数を入力してください。"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.folder));
        Boxes boxes;
        SetDlgItemTextW(page, IDC_SPLIT_EDIT, c.split);
        SetDlgItemTextW(page, IDC_FOLDER_EDIT, c.folder.c_str());
        Pump(50);
        sheet.PressButton(PSBTN_NEXT);
        for (int i = 0; i < 50; ++i) Pump(20);
        EXPECT_EQ(sheet.GetActiveIndex(), 4) << "the page let the folder pass";
        const std::vector<std::wstring> texts = boxes.Stop();
        ASSERT_FALSE(texts.empty()) << "no message";
        EXPECT_NE(texts.back().find(c.message), std::wstring::npos) << testing::PrintToString(texts.back());
    }
    wchar_t split[16] = L"";
    GetDlgItemTextW(page, IDC_SPLIT_EDIT, split, 16);
    EXPECT_STREQ(split, L"600") << "the refused split size is put back to 600";
    // A typed size outside 1 to 65536 goes to 600, an emptied box back to the last good size.
    const struct { const wchar_t *typed, *shown; int size; } typed[] = {
        {L"700", L"700", 700}, {L"0", L"600", 600}, {L"800", L"800", 800}, {L"70000", L"600", 600}, {L"650", L"650", 650}, {L"", L"650", 650},
    };
    for (const auto &c : typed) {
        Boxes boxes;
        SetDlgItemTextW(page, IDC_SPLIT_EDIT, c.typed);
        for (int i = 0; i < 15; ++i) Pump(20);
        boxes.Stop();
        GetDlgItemTextW(page, IDC_SPLIT_EDIT, split, 16);
        EXPECT_STREQ(split, c.shown) << c.typed;
        EXPECT_EQ(st.m_nSplitMB, c.size) << c.typed;
    }
    // A folder longer than the box takes (as the folder browser may put there) keeps the page,
    // either way it is left.
    SetDlgItemTextW(page, IDC_SPLIT_EDIT, L"600");
    for (int button : {PSBTN_BACK, PSBTN_NEXT}) {
        SCOPED_TRACE(button);
        Boxes boxes;
        SetDlgItemTextW(page, IDC_FOLDER_EDIT, (L"C:\\" + std::wstring(254, L'a')).c_str());
        Pump(50);
        sheet.PressButton(button);
        for (int i = 0; i < 50; ++i) Pump(20);
        EXPECT_EQ(sheet.GetActiveIndex(), 4) << "the page was left with a folder of 257 characters";
        const std::vector<std::wstring> texts = boxes.Stop();
        ASSERT_FALSE(texts.empty()) << "no message";
        EXPECT_NE(texts.back().find(L"256 文字以内で入力してください。"), std::wstring::npos) << testing::PrintToString(texts.back());
    }
    SetDlgItemTextW(page, IDC_FOLDER_EDIT, empty.c_str());
    Pump(50);
    sheet.PressButton(PSBTN_NEXT);
    ASSERT_TRUE(WaitForPage(sheet, 5));
    EXPECT_EQ(st.m_strOutputDir, empty);
    EXPECT_EQ(st.m_nSplitMB, 600);
    sheet.PressButton(PSBTN_CANCEL);
    for (int i = 0; i < 100 && !sheet.IsDone(); ++i) Pump(20);
}

} // namespace

namespace {

// The visible top-level dialog of the process with the given child control (the sheet has its
// tab control, a box its text).
HWND DialogOf(DWORD pid, int child)
{
    struct Find {
        DWORD pid;
        int child;
        HWND found;
    } f{pid, child, nullptr};
    EnumWindows(
        [](HWND w, LPARAM p) -> BOOL {
            auto *f = reinterpret_cast<Find *>(p);
            DWORD owner = 0;
            GetWindowThreadProcessId(w, &owner);
            wchar_t cls[16] = L"";
            GetClassNameW(w, cls, 16);
            if (owner != f->pid || wcscmp(cls, L"#32770") || !IsWindowVisible(w) || !GetDlgItem(w, f->child)) return TRUE;
            f->found = w;
            return FALSE;
        },
        LPARAM(&f));
    return f.found;
}

} // namespace

// The wizard program itself, as the main program starts it, left with Cancel after the fill of
// its photo database (the fill runs on a thread of its own): the process ends. Its exit once
// waited for ever now and then after such a fill, the user's temporary folder holding the check
// report's "ERROR.TXT" or not; five rounds, each with the report of an earlier check left there.
TEST_F(QuilloutWizard, TheWizardProgramLeftAfterItsFillEnds)
{
    Prepare(16);
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        // The main program makes the hand-off file afresh for every output.
        testing_util::WriteBytes(TempPath(L"G_OUTPUTXML.dat"), testing_util::Utf16Bytes(L"[OPTION]\r\nphototype=1\r\n"));
        testing_util::WriteBytes(TempPath(L"ERROR.TXT"), testing_util::Utf16Bytes(L"＊＊＊＊＊エラー情報＊＊＊＊＊\r\n"));
        const std::wstring a[9] = {shelf, L"0", L"16", L"0", L"0", L"", L"", shelf, shelf};
        std::wstring cmd = L"\"" + testing_util::ProgramDir() + L"\\Quillout.exe\"";
        for (const std::wstring &arg : a) cmd += L" \"" + arg + L"\"";
        STARTUPINFOW si{sizeof si};
        PROCESS_INFORMATION pi{};
        ASSERT_TRUE(CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   testing_util::ProgramDir().c_str(), &si, &pi));
        CloseHandle(pi.hThread);
        struct Ender {
            HANDLE process;
            ~Ender()
            {
                if (WaitForSingleObject(process, 0) != WAIT_OBJECT_0) TerminateProcess(process, 99);
                CloseHandle(process);
            }
        } ender{pi.hProcess};
        auto waitFor = [&](const std::function<bool()> &done, DWORD ms) {
            for (DWORD start = GetTickCount(); GetTickCount() - start < ms; Sleep(50)) {
                // A box of the program (none is expected) is answered and the wait goes on.
                if (HWND box = DialogOf(pi.dwProcessId, 0xFFFF)) {
                    wchar_t text[400] = L"";
                    GetDlgItemTextW(box, 0xFFFF, text, 400);
                    ADD_FAILURE() << "box: " << testing::PrintToString(std::wstring(text));
                    PostMessageW(box, WM_COMMAND, GetDlgItem(box, IDYES) ? IDYES : IDOK, 0);
                }
                if (done()) return true;
            }
            return false;
        };
        HWND sheet = nullptr;
        ASSERT_TRUE(waitFor([&] { return (sheet = DialogOf(pi.dwProcessId, 0x3020)) != nullptr; }, 60000))
            << "no wizard came up";
        auto page = [&] { return HWND(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)); };
        ASSERT_TRUE(waitFor([&] { return page() && GetDlgItem(page(), 1001); }, 30000)) << "no selection tree";
        PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_NEXT, 0);  // fills the photo database, then moves on
        ASSERT_TRUE(waitFor([&] { return page() && !GetDlgItem(page(), 1001); }, 60000)) << "the fill did not move on";
        PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
        ASSERT_TRUE(waitFor([&] { return WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0; }, 60000))
            << "the wizard's window is " << (IsWindow(sheet) ? "still there" : "gone") << " and its process never ends";
        DWORD code = 99;
        GetExitCodeProcess(pi.hProcess, &code);
        EXPECT_EQ(code, 0u) << "a cancelled wizard ends with 0";
        DeleteFileW(TempPath(L"ERROR.TXT").c_str());
    }
}
