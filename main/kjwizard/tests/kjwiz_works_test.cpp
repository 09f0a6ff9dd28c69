// The construction-works editions driven through their pages from the first page to the
// finish, and the field checks those pages run.
#include "main/kjwizard/kjwiz_guide.h"
#include "main/kjwizard/kjwiz_validators.h"
#include "main/kjwizard/tests/kjwiz_wizard_fixture.h"

namespace {

struct WorksWizard : WizardFixture {
    void FillWorksPages(const wchar_t *spare = L"予備の記述")
    {
        ASSERT_EQ(Page(), 123);
        Walk({
            {{Typed(301, L"2024"), Typed(302, L"K-2024-001"), Typed(305, L"国道１号線道路改良工事"), Typed(307, L"道路"),
              Typed(308, L"土木一式工事"), InCell(472, 0, 0, L"道路改良"), InCell(501, 0, 0, L"舗装工"),
              Typed(317, L"12345678901").IfPresent(), Typed(360, L"5.0").IfPresent()},
             124},
            {{InCell(473, 0, 0, L"13101"), InCell(473, 0, 1, L"東京都千代田区"), OnDate(314, 2024, 4, 1),
              OnDate(315, 2025, 3, 31), Typed(316, L"道路改良 L=500m")},
             162},
            {Bounds({Typed(341, L"国道１号").IfPresent()}), 125},
            {{Typed(330, L"12345678"), Typed(332, L"国土交通省"), Typed(333, L"関東地方整備局"),
              Typed(334, L"東京国道事務所"), Typed(335, L"株式会社テスト建設"), Typed(336, L"987654"),
              Typed(342, spare)},
             250},
        });
    }
};

TEST_F(WorksWizard, LandMinistryWorksFromTheFirstPageToTheFinishedBookshelf)
{
    ASSERT_EQ(Page(), 101);
    Next();  // construction works of the land ministry are picked on the first page
    ASSERT_EQ(Page(), 120);
    EXPECT_EQ(IsDlgButtonChecked(F(), 371), BST_CHECKED);
    Next();
    ASSERT_EQ(Page(), 123);
    EXPECT_EQ(lpKjWiz->nPlanFlag, 561);
    // Next needs a name on the first page.
    Next();
    EXPECT_EQ(Page(), 123);
    ASSERT_NO_FATAL_FAILURE(FillWorksPages());
    EXPECT_EQ(Text(460), shelf);
    Next();
    ASSERT_EQ(Page(), 200);
    EXPECT_TRUE(GetDlgItem(F(), 109));
    Next();
    ASSERT_EQ(Page(), 260);
    EXPECT_TRUE(GetDlgItem(F(), 550));
    Next();
    EXPECT_FALSE(lpKjWiz->hWnd);
    EXPECT_EQ(bKjWizFinished, 1);

    ZEDIR_INF inf = {};
    ZEDIR_INF_EX ex = {};
    std::wstring xml = shelf + L"\\VURUD.XML";
    ASSERT_TRUE(KXZedirInfGet(xml.c_str(), &inf, &ex, 561));
    EXPECT_STREQ(inf.発注年度, L"2024");
    EXPECT_STREQ(inf.工事番号, L"K-2024-001");
    EXPECT_STREQ(inf.工事名称, L"国道１号線道路改良工事");
    EXPECT_STREQ(inf.工期開始日, L"20240401");
    EXPECT_STREQ(inf.工期終了日, L"20250331");
    EXPECT_STREQ(inf.発注者コード, L"12345678");
    EXPECT_STREQ(inf.発注者_大分類, L"国土交通省");
    EXPECT_STREQ(inf.発注者_中分類, L"関東地方整備局");
    EXPECT_STREQ(inf.発注者_小分類, L"東京国道事務所");
    EXPECT_STREQ(inf.請負者名, L"株式会社テスト建設");
    EXPECT_STREQ(inf.請負者コード, L"987654");
    EXPECT_STREQ(ex.工事実績システム登録番号, L"12345678901");
    EXPECT_STREQ(ex.工事分野, L"道路");
    EXPECT_STREQ(ex.工事業種, L"土木一式工事");
    EXPECT_STREQ(ex.工種, L"道路改良");
    EXPECT_STREQ(ex.工法型式, L"舗装工");
    EXPECT_STREQ(ex.住所コード, L"13101");
    EXPECT_STREQ(ex.住所, L"東京都千代田区");
    EXPECT_STREQ(ex.工事内容, L"道路改良 L=500m");
    EXPECT_STREQ(ex.西側境界座標経度, L"1394500");
    EXPECT_STREQ(ex.南側境界座標緯度, L"0353900");
    EXPECT_STREQ(ex.施設名称, L"国道１号");
    EXPECT_STREQ(ex.測地系, L"02");
    EXPECT_STREQ(ex.予備, L"予備の記述");
    wchar_t jp[8] = L"";
    EXPECT_TRUE(KXZedirInfGetDate(xml.c_str(), jp, L"日本語入力"));
    EXPECT_STREQ(jp, L"0");
    EXPECT_EQ(KCheckStandard(shelf.c_str()), 561);

    wchar_t v[256] = L"";
    std::wstring prof = shelf + L"\\BKSPROF.DAT";
    GetPrivateProfileStringW(L"common", L"bksname", L"", v, 256, prof.c_str());
    EXPECT_STREQ(v, L"国道１号線道路改良工事");
    GetPrivateProfileStringW(L"common", L"GUID", L"", v, 256, prof.c_str());
    EXPECT_EQ(wcslen(v), 32u);
    GetPrivateProfileStringW(L"common", L"DataDir", L"none", v, 256, prof.c_str());
    EXPECT_STREQ(v, L"none");  // the data stay in the bookshelf folder
    GetPrivateProfileStringW(L"KINFO5", L"1", L"", v, 256, profile.c_str());
    EXPECT_STREQ(v, L"株式会社テスト建設");
    GetPrivateProfileStringW(L"KINFO4", L"1", L"", v, 256, profile.c_str());
    EXPECT_STREQ(v, L"12345678");
}

// A spare text of many thousand characters is shown whole when its page comes back and is
// written whole into the construction information file.
TEST_F(WorksWizard, ALongSpareTextIsShownAndSavedWhole)
{
    std::wstring spare;
    for (int i = 0; i < 9000; i++) spare += wchar_t(L'あ' + i % 40);
    Next();
    Next();
    ASSERT_EQ(Page(), 123);
    ASSERT_NO_FATAL_FAILURE(FillWorksPages(spare.c_str()));
    Back();
    ASSERT_EQ(Page(), 125);
    HWND c = GetDlgItem(F(), 342);
    std::wstring shown(size_t(GetWindowTextLengthW(c)), L'\0');
    GetWindowTextW(c, shown.data(), int(shown.size()) + 1);
    EXPECT_EQ(shown.size(), spare.size());
    EXPECT_TRUE(shown == spare) << "the spare text is shown whole";
    Next();
    ZEDIR_INF inf = {};
    ZEDIR_INF_EX ex = {};
    ASSERT_NO_FATAL_FAILURE(FinishAndRead(561, inf, ex));
    const std::wstring xml = XmlText(shelf + L"\\VURUD.XML");
    std::wstring stored;
    for (size_t at = xml.find(L"<予備>"); at != std::wstring::npos; at = xml.find(L"<予備>", at)) {
        at += 4;
        size_t end = xml.find(L"</予備>", at);
        ASSERT_NE(end, std::wstring::npos);
        stored += xml.substr(at, end - at);
    }
    EXPECT_EQ(stored.size(), spare.size());
    EXPECT_TRUE(stored == spare) << "the construction information holds the whole spare text";
}

TEST_F(WorksWizard, AgricultureWorksAndBackKeepsTheEntries)
{
    ClickTile(8);  // agriculture ministry, construction works
    Next();
    ASSERT_EQ(Page(), 160);
    Next();
    ASSERT_EQ(Page(), 123);
    EXPECT_EQ(lpKjWiz->nPlanFlag, 81);
    // Plan flag 81 has the version and the registration rows.
    EXPECT_TRUE(GetDlgItem(F(), 360));
    EXPECT_TRUE(GetDlgItem(F(), 317));
    ASSERT_NO_FATAL_FAILURE(FillWorksPages());
    Back();
    ASSERT_EQ(Page(), 125);
    EXPECT_EQ(Text(335), L"株式会社テスト建設");
    Back();
    Back();
    ASSERT_EQ(Page(), 124);
    EXPECT_EQ(Text(316), L"道路改良 L=500m");
    EXPECT_EQ(GetWizListCell(F(), 473, 0, 1), L"東京都千代田区");
    Back();
    ASSERT_EQ(Page(), 123);
    EXPECT_EQ(Text(305), L"国道１号線道路改良工事");
    EXPECT_EQ(GetWizListCell(F(), 472, 0, 0), L"道路改良");
    for (int i = 0; i < 4; i++) Next();
    ASSERT_EQ(Page(), 250);
    Next();
    Next();
    Next();
    EXPECT_EQ(bKjWizFinished, 1);
    ZEDIR_INF inf = {};
    ZEDIR_INF_EX ex = {};
    ASSERT_TRUE(KXZedirInfGet((shelf + L"\\VURUD.XML").c_str(), &inf, &ex, 81));
    EXPECT_STREQ(inf.工事名称, L"国道１号線道路改良工事");
    EXPECT_STREQ(inf.工事実績システムバージョン番号, L"5.0");
    EXPECT_STREQ(ex.工種, L"道路改良");
    EXPECT_EQ(KCheckStandard(shelf.c_str()), 81);
}

TEST_F(WorksWizard, PagesRefuseWhatTheirChecksReject)
{
    Next();
    Next();
    ASSERT_EQ(Page(), 123);
    struct Case {
        int nCtrl;
        const wchar_t *pszText;
        const wchar_t *pszMessage;
    } cases[] = {
        {301, L"24", L"発注年度は、半角数字4桁を入力して下さい。"},
        {302, L"工事", L"工事番号は半角英数字で入力してください。"},
        {305, L"道路/改良", L"工事名称に道路/改良は入力できません。"},
        {305, L"<工種>", L"工事名称に<工種>は入力できません。"},
        {317, L"123456789012", L"工事実績システム登録番号への入力が 1文字多すぎます。"},
    };
    for (const Case &k : cases) {
        Type(301, L"2024");
        Type(302, L"A1");
        Type(305, L"工事名");
        Type(317, L"1");
        Type(k.nCtrl, k.pszText);
        gWarnings.clear();
        Next();
        EXPECT_EQ(Page(), 123) << k.nCtrl;
        ASSERT_EQ(gWarnings.size(), 1u) << k.nCtrl;
        EXPECT_EQ(gWarnings[0], k.pszMessage);
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), k.nCtrl);
    }
    // Six work types are too many; two equal methods are refused.
    Type(317, L"1");
    for (int r = 0; r < 6; r++) Cell(472, r, 0, (L"工種" + std::to_wstring(r)).c_str());
    gWarnings.clear();
    Next();
    ASSERT_EQ(gWarnings.size(), 1u);
    EXPECT_EQ(gWarnings[0], L"工種への最大入力行数が 5行です。");
    SendDlgItemMessageW(F(), 472, LVM_DELETEITEM, 5, 0);
    Cell(501, 0, 0, L"同じ");
    Cell(501, 1, 0, L"同じ");
    gWarnings.clear();
    Next();
    ASSERT_EQ(gWarnings.size(), 1u);
    EXPECT_EQ(gWarnings[0], L"工法型式に同じデータが入力されています。");
    SetWizListItemText(F(), 501, L"", 1, 0);
    Next();
    ASSERT_EQ(Page(), 124);
    // The end of the period before its start.
    Date(314, 2024, 4, 2);
    Date(315, 2024, 4, 1);
    gWarnings.clear();
    Next();
    EXPECT_EQ(Page(), 124);
    ASSERT_EQ(gWarnings.size(), 1u);
    EXPECT_EQ(gWarnings[0], L"工期終了日は工期開始日より前の日付は指定できません。");
    Date(315, 2024, 4, 2);
    Cell(473, 0, 0, L"131011");
    gWarnings.clear();
    Next();
    ASSERT_EQ(gWarnings.size(), 1u);
    EXPECT_EQ(gWarnings[0], L"住所コードへの入力が 1文字多すぎます。");
    Cell(473, 0, 0, L"13101");
    Next();
    ASSERT_EQ(Page(), 162);
    Type(366, L"123456a");
    gWarnings.clear();
    Next();
    ASSERT_EQ(gWarnings.size(), 1u);
    EXPECT_EQ(gWarnings[0].substr(0, 8), L"西側境界座標経度");
    Type(366, L"99999999");
    Next();
    ASSERT_EQ(Page(), 125);
    Type(330, L"123456789");
    gWarnings.clear();
    Next();
    ASSERT_EQ(gWarnings.size(), 1u);
    EXPECT_EQ(gWarnings[0], L"発注者コードへの入力が 1文字多すぎます。");
    Type(330, L"ab");
    Type(336, L"12a");
    gWarnings.clear();
    Next();
    ASSERT_EQ(gWarnings.size(), 1u);
    EXPECT_EQ(gWarnings[0], L"受注者コードは半角数字で入力してください。");
}

TEST_F(WorksWizard, ExpresswayWorksWithDistancePostsToTheFinishedBookshelf)
{
    ClickTile(13);  // NEXCO
    Next();
    ASSERT_EQ(Page(), 189);
    Next();
    ASSERT_EQ(Page(), 180);
    EXPECT_EQ(lpKjWiz->nPlanFlag, 802);
    ASSERT_NO_FATAL_FAILURE(Walk({
        {{Typed(301, L"2024"), Typed(302, L"N-77"), Typed(304, L"東名高速道路"), Typed(305, L"東名高速道路舗装補修工事"),
          InCell(472, 0, 0, L"舗装補修")},
         181},
    }));
    EXPECT_EQ(IsDlgButtonChecked(F(), 350), BST_CHECKED);
    // Distance posts: the strict editions take four letters or digits in every n part.
    CheckRadioButton(F(), 350, 352, 351);
    Command(351);
    EXPECT_EQ(KjWizZedirInfEx.場所情報, L'2');
    Type(318, L"12A4");
    Type(319, L"500");
    Type(320, L"13");
    Type(321, L"250");
    Type(316, L"舗装補修 A=1200m2");
    Date(314, 2024, 6, 1);
    Date(315, 2024, 12, 20);
    Type(319, L"5000");
    gWarnings.clear();
    Next();
    ASSERT_EQ(gWarnings.size(), 1u);
    EXPECT_EQ(gWarnings[0], L"起点側距離標-mは、半角英数字3桁を入力して下さい。");
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), 319);
    ASSERT_NO_FATAL_FAILURE(Walk({
        {{Typed(319, L"500")}, 182},
        {{Typed(330, L"12345678"), Typed(335, L"高速道路建設株式会社"), Typed(336, L"4567")}, 250},
    }));
    ZEDIR_INF inf = {};
    ZEDIR_INF_EX ex = {};
    FinishAndRead(802, inf, ex);
    if (HasFatalFailure()) return;
    EXPECT_STREQ(inf.工事名称, L"東名高速道路舗装補修工事");
    EXPECT_STREQ(inf.河川_路線名等, L"東名高速道路");
    EXPECT_STREQ(inf.工事番号, L"N-77");
    EXPECT_STREQ(inf.工期終了日, L"20241220");
    EXPECT_STREQ(inf.請負者名, L"高速道路建設株式会社");
    EXPECT_STREQ(ex.起点側距離標_n, L"12A4");
    EXPECT_STREQ(ex.終点側距離標_m, L"250");
    EXPECT_STREQ(ex.工種, L"舗装補修");
    EXPECT_EQ(KCheckStandard(shelf.c_str()), 802);
}

TEST_F(WorksWizard, MetropolitanMachineryWorksToTheFinishedBookshelf)
{
    ClickTile(14);  // metropolitan expressway
    Next();
    ASSERT_EQ(Page(), 191);
    EXPECT_EQ(lpKjWiz->nPlanFlag, 304);
    EXPECT_EQ(Text(505), L"平成23年3月");
    EXPECT_EQ(Text(506), L"土木建設工事");
    SendDlgItemMessageW(F(), 506, CB_SETCURSEL, 2, 0);
    Command(506, CBN_SELCHANGE);
    EXPECT_EQ(lpKjWiz->nPlanFlag, 306);
    Next();
    ASSERT_EQ(Page(), 132);
    // 306: the amount row, no registration number; the lists below the amount row.
    EXPECT_TRUE(GetDlgItem(F(), 311));
    EXPECT_FALSE(GetDlgItem(F(), 317));
    RECT r;
    GetWindowRect(GetDlgItem(F(), 472), &r);
    MapWindowPoints(nullptr, F(), (POINT *)&r, 2);
    EXPECT_EQ(r.top, 375);
    ASSERT_NO_FATAL_FAILURE(Walk({
        {{Typed(301, L"2024"), Typed(360, L"4.1"), Typed(343, L"C-11"), Typed(302, L"S-2024-9"),
          Typed(305, L"首都高速機械設備更新工事"), Typed(311, L"45000000"), Typed(307, L"道路"),
          Typed(308, L"機械器具設置工事業"), InCell(472, 0, 0, L"換気設備"), InCell(501, 0, 0, L"ジェットファン")},
         133},
        {{InCell(473, 0, 0, L"13101"), InCell(473, 0, 1, L"東京都千代田区"), OnDate(314, 2024, 5, 1),
          OnDate(315, 2025, 2, 28), Typed(316, L"換気設備更新")},
         134},
    }));
    EXPECT_EQ(Text(362), L"01");
    EXPECT_FALSE(GetDlgItem(F(), 341));  // no facility row for 306
    ASSERT_NO_FATAL_FAILURE(Walk({
        {Bounds(), 135},
        {{Typed(330, L"12345678"), Typed(335, L"首都設備株式会社")}, 250},
    }));
    Back();
    ASSERT_EQ(Page(), 135);
    EXPECT_EQ(Text(335), L"首都設備株式会社");
    Next();
    Next();
    Next();
    Next();
    EXPECT_EQ(bKjWizFinished, 1);
    ZEDIR_INF inf = {};
    ZEDIR_INF_EX ex = {};
    ASSERT_TRUE(KXZedirInfGet((shelf + L"\\VURUD.XML").c_str(), &inf, &ex, 306));
    EXPECT_STREQ(inf.工事名称, L"首都高速機械設備更新工事");
    EXPECT_STREQ(inf.契約番号, L"C-11");
    EXPECT_STREQ(inf.施工金額, L"45000000");
    EXPECT_STREQ(inf.請負者名, L"首都設備株式会社");
    EXPECT_EQ(KCheckStandard(shelf.c_str()), 306);
}

TEST_F(WorksWizard, MetropolitanDesignWorkWithFacilityListToTheFinishedBookshelf)
{
    ClickTile(14);
    Next();
    ASSERT_EQ(Page(), 191);
    SendDlgItemMessageW(F(), 506, CB_SETCURSEL, 5, 0);
    Command(506, CBN_SELCHANGE);
    EXPECT_EQ(lpKjWiz->nPlanFlag, 303);
    Next();
    ASSERT_EQ(Page(), 390);
    ASSERT_NO_FATAL_FAILURE(Walk({
        {{Typed(301, L"2024"), Typed(360, L"4.1"), Typed(317, L"12345678901"), Typed(305, L"換気設備設計業務"),
          InCell(473, 0, 0, L"13101"), InCell(473, 0, 1, L"東京都千代田区")},
         391},
    }));
    EXPECT_EQ(Text(338), L"1");
    EXPECT_EQ(KjWizZedirInfEx.主な業務の内容, L'1');
    ASSERT_NO_FATAL_FAILURE(Walk({
        {{OnDate(314, 2024, 4, 10), OnDate(315, 2025, 3, 14), InCell(479, 0, 0, L"A1234"), InCell(476, 0, 0, L"換気"),
          Typed(316, L"換気設備の詳細設計")},
         392},
    }));
    EXPECT_FALSE(GetDlgItem(F(), 341));
    ASSERT_TRUE(GetDlgItem(F(), 474));
    ASSERT_NO_FATAL_FAILURE(Walk({
        {{InCell(474, 0, 0, L"換気所"), Typed(366, L"1394500"), Typed(367, L"1394600"), Typed(368, L"0354000"),
          Typed(369, L"0353900")},
         393},
        {{Typed(330, L"12345678"), Typed(334, L"首都高速道路株式会社"), Typed(335, L"設計コンサルタント株式会社"),
          Typed(336, L"1234")},
         250},
    }));
    ZEDIR_INF inf = {};
    ZEDIR_INF_EX ex = {};
    FinishAndRead(303, inf, ex);
    if (HasFatalFailure()) return;
    EXPECT_STREQ(inf.工事名称, L"換気設備設計業務");
    EXPECT_STREQ(inf.発注者_小分類, L"首都高速道路株式会社");
    EXPECT_STREQ(inf.工期開始日, L"20240410");
    EXPECT_EQ(KCheckStandard(shelf.c_str()), 303);
}

TEST_F(WorksWizard, BuildingWorksOnTheSimplePageToTheFinishedBookshelf)
{
    ClickTile(3);  // building works (営繕)
    Next();
    ASSERT_EQ(Page(), 140);
    EXPECT_EQ(lpKjWiz->nPlanFlag, 31);
    EXPECT_STREQ(lpKjWiz->szTitle, L"国土交通省　営繕工事　電子納品要領");
    EXPECT_EQ(Text(493), L"受注者コード");
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), 302);
    ASSERT_NO_FATAL_FAILURE(Walk({
        {{Typed(301, L"2024"), Typed(302, L"2024001"), Typed(305, L"庁舎改修工事"), OnDate(314, 2024, 7, 1),
          OnDate(315, 2025, 1, 31), Typed(330, L"12345678"), Typed(331, L"国土交通省関東地方整備局"),
          Typed(336, L"5555"), Typed(335, L"株式会社営繕建設")},
         250},
    }));
    // The page's own four histories are kept on the way to the folder page; the other
    // editions' sets are left for the finish.
    auto history = [&](const wchar_t *section) {
        wchar_t v[256] = L"";
        GetPrivateProfileStringW(section, L"1", L"", v, 256, profile.c_str());
        return std::wstring(v);
    };
    EXPECT_EQ(history(L"KINF21"), L"12345678");
    EXPECT_EQ(history(L"KINF22"), L"国土交通省関東地方整備局");
    EXPECT_EQ(history(L"KINFO5"), L"株式会社営繕建設");
    EXPECT_EQ(history(L"KINFO6"), L"5555");
    EXPECT_EQ(history(L"KINFO4"), L"");
    EXPECT_EQ(history(L"KINF11"), L"");
    EXPECT_FALSE(GetDlgItem(F(), 493));  // the slot page went with its labels
    Back();
    ASSERT_EQ(Page(), 140);
    EXPECT_EQ(Text(335), L"株式会社営繕建設");
    Next();
    Next();
    Next();
    Next();
    EXPECT_EQ(bKjWizFinished, 1);
    ZEDIR_INF inf = {};
    ZEDIR_INF_EX ex = {};
    ASSERT_TRUE(KXZedirInfGet((shelf + L"\\VURUD.XML").c_str(), &inf, &ex, 31));
    EXPECT_STREQ(inf.工事名称, L"庁舎改修工事");
    EXPECT_STREQ(inf.発注者名称, L"国土交通省関東地方整備局");
    EXPECT_STREQ(inf.請負者名, L"株式会社営繕建設");
    EXPECT_STREQ(inf.工期開始日, L"20240701");
}

TEST_F(WorksWizard, GeneralCivilWorksTakeLettersInTheCodes)
{
    ClickTile(5);  // general civil works
    Next();
    ASSERT_EQ(Page(), 190);
    EXPECT_EQ(lpKjWiz->nPlanFlag, 9);
    EXPECT_EQ(Text(493), L"請負者コード");
    SendDlgItemMessageW(F(), 302, WM_CHAR, L'A', 0);
    EXPECT_EQ(Text(302), L"A");
    ASSERT_NO_FATAL_FAILURE(Walk({{{Typed(305, L"町道補修工事"), Typed(335, L"有限会社土木")}, 250}}));
    ZEDIR_INF inf = {};
    ZEDIR_INF_EX ex = {};
    FinishAndRead(9, inf, ex);
    if (HasFatalFailure()) return;
    EXPECT_STREQ(inf.工事名称, L"町道補修工事");
}

TEST_F(WorksWizard, LandMinistryDesignWorkToTheFinishedBookshelf)
{
    ClickTile(1);  // land ministry, design work
    Next();
    ASSERT_EQ(Page(), 110);
    Next();
    ASSERT_EQ(Page(), 113);
    EXPECT_EQ(lpKjWiz->nPlanFlag, 511);
    ASSERT_NO_FATAL_FAILURE(Walk({
        {{Typed(301, L"2024"), Typed(360, L"2.1"), Typed(317, L"98765432101"), Typed(302, L"D-77"),
          Typed(305, L"橋梁詳細設計業務"), InCell(473, 0, 0, L"14100"), InCell(473, 0, 1, L"神奈川県横浜市")},
         114},
    }));
    Fill({OnDate(314, 2024, 5, 1), OnDate(315, 2025, 2, 28)});
    SendDlgItemMessageW(F(), 338, CB_SETCURSEL, 2, 0);
    ASSERT_NO_FATAL_FAILURE(Walk({
        {{InCell(479, 0, 0, L"A1234"), InCell(476, 0, 0, L"橋梁"), InCell(476, 1, 0, L"詳細設計"),
          Typed(316, L"橋長 120m の詳細設計")},
         152},
        {{InCell(475, 0, 0, L"12345"), InCell(475, 0, 1, L"多摩川"), InCell(475, 0, 2, L"1"), Typed(341, L"多摩川橋")},
         115},
        {{Typed(330, L"12345678"), Typed(334, L"関東地方整備局"), Typed(335, L"株式会社テスト設計"),
          Typed(336, L"A123456")},
         250},
    }));
    ZEDIR_INF inf = {};
    ZEDIR_INF_EX ex = {};
    FinishAndRead(511, inf, ex);
    if (HasFatalFailure()) return;
    EXPECT_STREQ(inf.工事名称, L"橋梁詳細設計業務");
    EXPECT_STREQ(inf.工事番号, L"D-77");
    EXPECT_STREQ(inf.発注者コード, L"12345678");
    EXPECT_STREQ(inf.発注者_小分類, L"関東地方整備局");
    EXPECT_STREQ(inf.請負者コード, L"A123456");
    EXPECT_STREQ(inf.工期開始日, L"20240501");
    EXPECT_EQ(ex.主な業務の内容, L'3');
    EXPECT_STREQ(ex.業務分野コード, L"A1234");
    // The keywords are written as keyword names.
    std::wstring text = XmlText(shelf + L"\\VURUD.XML");
    EXPECT_NE(text.find(L"<業務分野キーワード名>橋梁</業務分野キーワード名>"), std::wstring::npos);
    EXPECT_NE(text.find(L"<業務分野キーワード名>詳細設計</業務分野キーワード名>"), std::wstring::npos);
    EXPECT_STREQ(ex.工事内容, L"橋長 120m の詳細設計");
    EXPECT_STREQ(ex.対象水系路線コード, L"12345");
    EXPECT_STREQ(ex.施設名称, L"多摩川橋");
    EXPECT_STREQ(ex.住所, L"神奈川県横浜市");
    EXPECT_EQ(KCheckStandard(shelf.c_str()), 511);
    wchar_t v[64] = L"";
    GetPrivateProfileStringW(L"KINF13", L"1", L"", v, 64, profile.c_str());
    EXPECT_STREQ(v, L"3");
}

// The geodetic list of the works location page offers "02" only to the 2016 editions; a stored
// code the edition does not offer is added to the list and shown, since it is what stays stored.
TEST_F(WorksWizard, TheLocationPageSelectsTheGeodeticCodeOfItsEdition)
{
    struct Case {
        int pf;
        const wchar_t *stored, *shown;
        int items;
    } cases[] = {
        {561, L"", L"02", 3},   {26, L"", L"01", 2},   {561, L"01", L"01", 3}, {561, L"00", L"00", 3},
        {30, L"03", L"03", 4},  {26, L"02", L"02", 3}, {21, L"00", L"00", 2},  {21, L"x9", L"x9", 3},
        {581, L"02", L"02", 3},
    };
    for (const Case &c : cases) {
        ClearKojiRecord();
        wcscpy(KjWizZedirInfEx.測地系, c.stored);
        ASSERT_NO_FATAL_FAILURE(OpenStored(c.pf));
        DestroyWizPageById(Page());
        ShowKjWizPage(162);
        ASSERT_EQ(Page(), 162) << c.pf;
        EXPECT_EQ(Text(362), c.shown) << c.pf << " " << c.stored;
        EXPECT_EQ(SendDlgItemMessageW(F(), 362, CB_GETCOUNT, 0, 0), c.items) << c.pf << " " << c.stored;
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), 362) << c.pf;
    }
}

// The facility row of the works location page is the one the page goes on without: the guide
// box is still made and the focus set. Any other control that cannot be made ends the page, as
// every control of the metropolitan works location page does, its facility row included.
HHOOK gRefuseHook;
int gRefusedId;
LRESULT CALLBACK RefuseControl(int code, WPARAM w, LPARAM l)
{
    if (code == HCBT_CREATEWND) {
        const CREATESTRUCTW *cs = ((CBT_CREATEWNDW *)l)->lpcs;
        if ((cs->style & WS_CHILD) && (INT_PTR)cs->hMenu == gRefusedId) return 1;
    }
    return CallNextHookEx(gRefuseHook, code, w, l);
}

TEST_F(WorksWizard, TheLocationPageGoesOnWithoutItsFacilityRow)
{
    struct Case {
        int pf, page, refused;
        bool goesOn;
    } cases[] = {{21, 162, 492, true}, {21, 162, 341, true}, {21, 162, 367, false},
                 {304, 134, 492, false}, {304, 134, 341, false}};
    for (const Case &c : cases) {
        const int refused = c.refused;
        ClearKojiRecord();
        ASSERT_NO_FATAL_FAILURE(OpenStored(c.pf));
        DestroyWizPageById(Page());
        ASSERT_FALSE(GetDlgItem(F(), 380));
        gRefusedId = refused;
        gRefuseHook = SetWindowsHookExW(WH_CBT, RefuseControl, nullptr, GetCurrentThreadId());
        ASSERT_TRUE(gRefuseHook);
        ShowKjWizPage(c.page);
        UnhookWindowsHookEx(gRefuseHook);
        EXPECT_FALSE(GetDlgItem(F(), refused)) << refused;
        if (!c.goesOn) {
            if (refused == 492) EXPECT_FALSE(GetDlgItem(F(), 341)) << c.page;
            if (refused == 367) EXPECT_FALSE(GetDlgItem(F(), 368));  // the page stopped at the control it could not make
            EXPECT_FALSE(GetDlgItem(F(), 380)) << c.page << " " << refused;
            continue;
        }
        EXPECT_TRUE(GetDlgItem(F(), 380)) << refused;
        EXPECT_EQ(lpKjWiz->hGuideEdit, GetDlgItem(F(), 380)) << refused;
        EXPECT_TRUE(GetDlgItem(F(), 369)) << refused;
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), 362) << refused;
    }
}

// A record holding distance markers only opens its location page on 距離標; the expressway
// works page keeps the station limits for them in every edition, the older pages allow 3.
TEST_F(WorksWizard, DistanceMarkerLimitsByLocationPage)
{
    struct Case {
        int pf, page, limits[4];
    } cases[] = {
        {8, 181, {4, 3, 4, 3}},   {90, 181, {4, 3, 4, 3}}, {111, 181, {4, 3, 4, 3}}, {801, 181, {4, 3, 4, 3}},
        {802, 181, {4, 3, 4, 3}}, {2, 161, {3, 3, 3, 3}},  {1, 112, {3, 3, 3, 3}},   {13, 117, {3, 3, 3, 3}},
    };
    for (const Case &c : cases) {
        ClearKojiRecord();
        wcscpy(KjWizZedirInfEx.終点側距離標_m, L"25");
        ASSERT_NO_FATAL_FAILURE(OpenStored(c.pf));
        ShowKjWizPage(c.page);
        ASSERT_TRUE(GetDlgItem(F(), 318)) << c.pf;
        EXPECT_EQ(IsDlgButtonChecked(F(), 351), BST_CHECKED) << c.pf;
        EXPECT_EQ(KjWizZedirInfEx.場所情報, L'2') << c.pf;
        EXPECT_EQ(Text(321), L"25") << c.pf;
        for (int i = 0; i < 4; i++) EXPECT_EQ(Limit(318 + i), c.limits[i]) << c.pf << " " << 318 + i;
    }
}

// A page with only the station and distance-marker buttons: a record holding only boundary
// coordinates shows the station button and keeps its kind.
TEST_F(WorksWizard, TwoLocationButtonsShowTheStationButtonForBoundaryCoordinates)
{
    for (int id : {350, 351})
        CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | BS_AUTORADIOBUTTON, 0, 0, 10, 10, F(), (HMENU)(INT_PTR)id,
                        nullptr, nullptr);
    struct Case {
        int which, button;
        wchar_t kind;
    } cases[] = {{0, 350, L'1'}, {1, 351, L'2'}, {2, 350, L'3'}};
    for (const Case &c : cases) {
        ClearKojiRecord();
        wchar_t *value = c.which == 0 ? KjWizZedirInfEx.起点側測点_n
                         : c.which == 1 ? KjWizZedirInfEx.起点側距離標_n
                                        : KjWizZedirInfEx.西側境界座標経度;
        wcscpy(value, L"12");
        CheckWizLocationRadio(F(), 124);
        EXPECT_EQ(IsDlgButtonChecked(F(), c.button), BST_CHECKED) << c.which;
        EXPECT_EQ(KjWizZedirInfEx.場所情報, c.kind) << c.which;
    }
}

// The location buttons move the values shown into the chosen kind and tell in the guide box
// which kinds the edition's pages offer; the editions with boundary coordinates of their own
// (outside the station-and-distance-post set, as 2) drop the coordinates when another kind is chosen.
TEST_F(WorksWizard, TheLocationButtonsMoveTheValuesAndTellWhichKindsTheEditionHas)
{
    for (int id = 318; id <= 321; id++)
        CreateWindowExW(0, L"EDIT", L"", WS_CHILD | ES_AUTOHSCROLL, 0, 0, 10, 10, F(), (HMENU)(INT_PTR)id, nullptr,
                        nullptr);
    for (int id : {350, 351, 352})
        CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | BS_AUTORADIOBUTTON, 0, 0, 10, 10, F(), (HMENU)(INT_PTR)id,
                        nullptr, nullptr);
    ASSERT_TRUE(GetDlgItem(F(), 380));
    struct Case {
        int pf;
        const wchar_t *coordinateLeft;  // 西側境界座標経度 after the switch
        UINT guide;
    } cases[] = {{2, L"", 33331}, {61, L"", 33331}, {21, L"1394500", 33332}, {304, L"1394500", 33332}};
    for (const Case &c : cases) {
        ClearKojiRecord();
        lpKjWiz->nPlanFlag = c.pf;
        KjWizZedirInfEx.場所情報 = L'2';
        wcscpy(KjWizZedirInfEx.西側境界座標経度, L"1394500");
        // Distance posts move whole, also one longer than a station part takes.
        const wchar_t *posts[4] = {L"12345", L"4567", L"678", L"9"};
        for (int i = 0; i < 4; i++) Type(318 + i, posts[i]);
        SetDlgItemTextW(F(), 380, L"");
        CheckRadioButton(F(), 350, 352, 350);
        Command(350);
        EXPECT_EQ(KjWizZedirInfEx.場所情報, L'1') << c.pf;
        EXPECT_STREQ(KjWizZedirInfEx.起点側測点_n, L"12345") << c.pf;
        EXPECT_STREQ(KjWizZedirInfEx.起点側測点_m, L"4567") << c.pf;
        EXPECT_STREQ(KjWizZedirInfEx.終点側測点_m, L"9") << c.pf;
        EXPECT_STREQ(KjWizZedirInfEx.起点側距離標_n, L"") << c.pf;
        EXPECT_EQ(Text(318), L"12345") << c.pf;
        EXPECT_EQ(Limit(318), 4) << c.pf;
        EXPECT_EQ(Limit(319), 3) << c.pf;
        EXPECT_STREQ(KjWizZedirInfEx.西側境界座標経度, c.coordinateLeft) << c.pf;
        EXPECT_EQ(Text(380), KjWizGuideText(c.guide)) << c.pf;
    }
    // From boundary coordinates to stations: the coordinates are cut to 4, 3, 4, 3.
    ClearKojiRecord();
    lpKjWiz->nPlanFlag = 21;
    KjWizZedirInfEx.場所情報 = L'3';
    for (int i = 0; i < 4; i++) Type(318 + i, L"1394500");
    CheckRadioButton(F(), 350, 352, 350);
    Command(350);
    EXPECT_STREQ(KjWizZedirInfEx.起点側測点_n, L"1394");
    EXPECT_STREQ(KjWizZedirInfEx.起点側測点_m, L"139");
    EXPECT_STREQ(KjWizZedirInfEx.終点側測点_n, L"1394");
    EXPECT_STREQ(KjWizZedirInfEx.終点側測点_m, L"139");
    // To boundary coordinates: the values shown move whole, the older machinery editions take 8.
    ClearKojiRecord();
    lpKjWiz->nPlanFlag = 72;
    KjWizZedirInfEx.場所情報 = L'1';
    Type(318, L"1234");
    CheckRadioButton(F(), 350, 352, 352);
    Command(352);
    EXPECT_EQ(KjWizZedirInfEx.場所情報, L'3');
    EXPECT_STREQ(KjWizZedirInfEx.西側境界座標経度, L"1234");
    EXPECT_STREQ(KjWizZedirInfEx.起点側測点_n, L"");
    for (int i = 0; i < 4; i++) EXPECT_EQ(Limit(318 + i), 8) << 318 + i;
    EXPECT_EQ(Text(380), KjWizGuideText(33331));
}

// The expressway works location page, every expressway edition: stations moved to distance
// markers by their button keep their four digits and the limits stay 4, 3, 4, 3.
TEST_F(WorksWizard, TheExpresswayLocationPageKeepsStationLengthsForDistanceMarkers)
{
    for (int pf : {8, 111, 802}) {
        ClearKojiRecord();
        ASSERT_NO_FATAL_FAILURE(OpenStored(pf));
        DestroyWizPageById(Page());
        ShowKjWizPage(181);
        ASSERT_EQ(Page(), 181) << pf;
        const wchar_t *stations[4] = {L"1234", L"567", L"2345", L"678"};
        for (int i = 0; i < 4; i++) Type(318 + i, stations[i]);
        SendDlgItemMessageW(F(), 351, BM_CLICK, 0, 0);
        EXPECT_EQ(KjWizZedirInfEx.場所情報, L'2') << pf;
        EXPECT_STREQ(KjWizZedirInfEx.起点側距離標_n, L"1234") << pf;
        EXPECT_STREQ(KjWizZedirInfEx.終点側距離標_n, L"2345") << pf;
        EXPECT_EQ(Text(318), L"1234") << pf;
        const int limits[4] = {4, 3, 4, 3};
        for (int i = 0; i < 4; i++) EXPECT_EQ(Limit(318 + i), limits[i]) << pf << " " << 318 + i;
    }
}

TEST(KjWizValidate, PlanFlagListsAndCharacterClasses)
{
    EXPECT_TRUE(PfIn(13, L"1,5,11-19,51"));
    EXPECT_FALSE(PfIn(20, L"1,5,11-19,51"));
    EXPECT_TRUE(PfIn(531, L"301-303,511,521,531"));
    EXPECT_FALSE(PfIn(0, L""));
    EXPECT_TRUE(IsCoordinateText(L"-1234567"));
    EXPECT_TRUE(IsCoordinateText(L"99999999"));
    EXPECT_TRUE(IsCoordinateText(L"1234567"));
    EXPECT_FALSE(IsCoordinateText(L"12345678"));
    EXPECT_FALSE(IsCoordinateText(L"-"));
    EXPECT_TRUE(IsAlnumHyphen(L"Ab-9"));
    EXPECT_FALSE(IsUpperAlnumHyphen(L"ab"));
    EXPECT_FALSE(CheckWizNameChars(L"a:b"));
    EXPECT_TRUE(CheckWizNameChars(L"工事"));
    // The forbidden character replaces the text, for the caller's message.
    struct {
        const wchar_t *text, *after;
        BOOL ok;
    } names[] = {{L"a:b", L":", FALSE},     {L"工事\\名", L"\\", FALSE}, {L"<x>", L"<", FALSE},
                 {L"𠮷野家", L"𠮷野家", TRUE}, {L"", L"", TRUE},            {L"a|b?c", L"|", FALSE}};
    for (const auto &n : names) {
        wchar_t buf[260];
        wcscpy(buf, n.text);
        EXPECT_EQ(FindFileNameForbiddenChar(buf), n.ok) << n.text;
        EXPECT_STREQ(buf, n.after);
    }
}

}  // namespace

namespace {

// The year field of a new bookshelf starts at the fiscal year of the user's own date (the UTC
// date is a day behind in Japan until 09:00).
TEST_F(WorksWizard, TheYearStartsAtTheLocalFiscalYear)
{
    struct Case {
        WORD y, m, d, h;
        int fiscal;
    } cases[] = {{2025, 3, 15, 12, 2024}, {2025, 3, 31, 23, 2024}, {2025, 4, 1, 0, 2025}, {2024, 12, 31, 8, 2024},
                 {2025, 1, 1, 0, 2024}};
    for (const Case &c : cases) {
        SYSTEMTIME st = {};
        st.wYear = c.y, st.wMonth = c.m, st.wDay = c.d, st.wHour = c.h;
        EXPECT_EQ(WizFiscalYearOf(st), c.fiscal) << c.y << "-" << c.m << "-" << c.d;
    }
    SYSTEMTIME now;
    GetLocalTime(&now);
    Next();
    Next();
    ASSERT_EQ(Page(), 123);
    EXPECT_EQ(Text(301), std::to_wstring(WizFiscalYearOf(now)));
}

}  // namespace

namespace {

// A new bookshelf whose hierarchy store cannot be made is not finished: the finish page stays
// with a message, and Next once the store can be made finishes it.
TEST_F(WorksWizard, ABookshelfIsNotFinishedWithoutItsHierarchyStore)
{
    ClickTile(5);
    Next();
    ASSERT_EQ(Page(), 190);
    Type(305, L"町道補修工事");
    Type(335, L"有限会社土木");
    Next();
    ASSERT_EQ(Page(), 250) << LastWarning();
    Next();
    Next();
    ASSERT_EQ(Page(), 260);
    std::wstring program = g.szInstallDir;
    wcscpy(g.szInstallDir, TempDir(L"kjwiz_no_store").c_str());  // no empty store to copy
    gWarnings.clear();
    Next();
    wcscpy(g.szInstallDir, program.c_str());
    ASSERT_TRUE(lpKjWiz->hWnd);
    EXPECT_EQ(Page(), 260);
    EXPECT_EQ(bKjWizFinished, 0);
    EXPECT_EQ(LastWarning(), L"写真整理情報のファイル(ZEVEZEDARAZ.MDB)を作成できませんでした。");
    Next();
    EXPECT_FALSE(lpKjWiz->hWnd);
    EXPECT_EQ(bKjWizFinished, 1);
    EXPECT_NE(GetFileAttributesW((shelf + L"\\ZEVEZEDARAZ.MDB").c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace

namespace {

std::string Bytes(const std::wstring &path)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return "<none>";
    std::string b(GetFileSize(h, nullptr), '\0');
    DWORD got = 0;
    if (!b.empty()) ReadFile(h, b.data(), DWORD(b.size()), &got, nullptr);
    CloseHandle(h);
    return b;
}

void WriteBytes(const std::wstring &path, const std::string &b)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD put = 0;
    if (!b.empty()) WriteFile(h, b.data(), DWORD(b.size()), &put, nullptr);
    CloseHandle(h);
}

// The wizard of a stored bookshelf reads its construction information file; one it cannot
// read is copied aside (the wizard would otherwise write a new file over it) and the user told.
TEST_F(WorksWizard, AStoredFileThatCannotBeReadIsKeptAside)
{
    ClickTile(5);
    Next();
    ASSERT_EQ(Page(), 190);
    Type(305, L"町道補修工事");
    Type(335, L"有限会社土木");
    Next();
    Next();
    Next();
    Next();
    ASSERT_EQ(bKjWizFinished, 1) << LastWarning();
    const std::wstring xml = shelf + L"\\VURUD.XML", bad = xml + L".bad";
    const int pf = KCheckStandard(shelf.c_str());
    const std::string whole = Bytes(xml);
    ASSERT_GT(whole.size(), 200u);

    gWarnings.clear();
    ASSERT_EQ(LoadStoredKojiRecord(nullptr, xml.c_str(), pf), 1);
    EXPECT_STREQ(KjWizZedirInf.工事名称, L"町道補修工事");
    EXPECT_TRUE(gWarnings.empty()) << LastWarning();
    EXPECT_EQ(Bytes(bad), "<none>");

    struct Case {
        const char *what;
        std::string bytes;
        const wchar_t *keptAs;
    } cases[] = {
        {"cut short", whole.substr(0, whole.size() / 2), L".bad"},
        {"not a construction file", std::string("\xFF\xFE<\0?\0x\0", 8), L".bad2"},
        {"empty", "", L".bad3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(xml, c.bytes);
        gWarnings.clear();
        EXPECT_EQ(LoadStoredKojiRecord(nullptr, xml.c_str(), pf), 1);
        EXPECT_STREQ(KjWizZedirInf.工事名称, L"");
        const std::wstring kept = xml + c.keptAs;
        EXPECT_EQ(Bytes(kept), c.bytes) << "kept whole beside";
        EXPECT_EQ(Bytes(xml), c.bytes) << "the file itself is left as it was";
        ASSERT_EQ(gWarnings.size(), 1u);
        EXPECT_NE(gWarnings[0].find(L"読み込めませんでした"), std::wstring::npos);
        EXPECT_NE(gWarnings[0].find(L"「" + kept + L"」として残します"), std::wstring::npos) << gWarnings[0];
    }
    EXPECT_EQ(Bytes(bad), whole.substr(0, whole.size() / 2)) << "an earlier copy is not written over";

    DeleteFileW(xml.c_str());
    gWarnings.clear();
    EXPECT_EQ(LoadStoredKojiRecord(nullptr, xml.c_str(), pf), 1) << "no file: a new record";
    EXPECT_TRUE(gWarnings.empty()) << LastWarning();
    for (const wchar_t *s : {L".bad", L".bad2", L".bad3"}) DeleteFileW((xml + s).c_str());
}

// A stored main kind of work the metropolitan design page does not offer is shown and kept
// through Next, as on the other design pages; an empty one becomes "1".
TEST_F(WorksWizard, TheMetropolitanDesignPageKeepsAStoredMainKindItDoesNotOffer)
{
    struct Case {
        wchar_t stored;
        const wchar_t *shown;
        wchar_t kept;
    } cases[] = {{L'6', L"6", L'6'}, {L'2', L"2", L'2'}, {0, L"1", L'1'}};
    for (const Case &c : cases) {
        ClearKojiRecord();
        KjWizZedirInfEx.主な業務の内容 = c.stored;
        ASSERT_NO_FATAL_FAILURE(OpenStored(301));
        DestroyWizPageById(Page());
        ShowKjWizPage(391);
        ASSERT_EQ(Page(), 391);
        EXPECT_EQ(Text(338), c.shown) << int(c.stored);
        EXPECT_EQ(KjWizZedirInfEx.主な業務の内容, c.kept) << "on showing " << int(c.stored);
        ASSERT_NO_FATAL_FAILURE(Walk({
            {{OnDate(314, 2024, 4, 10), OnDate(315, 2025, 3, 14), InCell(479, 0, 0, L"A1234"),
              InCell(476, 0, 0, L"換気"), Typed(316, L"換気設備の詳細設計")},
             392},
        }));
        EXPECT_EQ(KjWizZedirInfEx.主な業務の内容, c.kept) << "after Next " << int(c.stored);
    }
}

// A list cell whose text cannot be stored is refused with its message, and the stored entries
// stay as they were: here the last row of the address list, which Next stores as well.
TEST_F(WorksWizard, AnAddressThatCannotBeStoredIsRefusedAndTheStoredOnesStay)
{
    ClearKojiRecord();
    ASSERT_NO_FATAL_FAILURE(OpenStored(561));
    ASSERT_TRUE(KMInitKojiInfo());
    ZEDIR_HISTORY_ENTRY e = {};
    wcscpy(e.szField[0], L"13101");
    wcscpy(e.szField[1], L"東京都千代田区");
    int n = 0;
    ASSERT_TRUE(KMSetKojiInfo(L"JYUSHO_SEC", 1, &e, &n));
    DestroyWizPageById(Page());
    ShowKjWizPage(124);
    ASSERT_EQ(Page(), 124);
    ASSERT_EQ(GetWizListRowCount(F(), 473), 2);
    SetWizListItemText(F(), 473, L"東京都<写真情報>", 1, 1);
    Fill({OnDate(314, 2024, 4, 1), OnDate(315, 2025, 3, 31), Typed(316, L"道路改良")});
    gWarnings.clear();
    Next();
    EXPECT_EQ(Page(), 124);
    ASSERT_EQ(gWarnings.size(), 1u);
    EXPECT_EQ(gWarnings[0], L"住所に<写真情報>は入力できません。");
    EXPECT_EQ(GetWizListCell(F(), 473, 1, 1), L"東京都<写真情報>");
    ZEDIR_HISTORY_ENTRY kept = {};
    ASSERT_TRUE(KMGetKojiInfo(L"JYUSHO_SEC", 1, &kept, &n));
    EXPECT_EQ(n, 1);
    EXPECT_STREQ(kept.szField[1], L"東京都千代田区");
}

// The water-system list on Next: a row the user emptied goes, and every row below it keeps its
// own entry with the river, bank and station information linked to it.
TEST_F(WorksWizard, AnEmptiedWaterRowLeavesTheRowsBelowTheirRiverAndStationInformation)
{
    struct Case {
        int pf, page;
        bool design;
    } cases[] = {{21, 162, false}, {22, 162, false}, {304, 134, false}, {511, 152, true}, {303, 392, true}};
    auto entry = [](int i) {
        ZEDIR_HISTORY_ENTRY e = {};
        int n = 0;
        KMGetKojiInfo(L"WATERINFOM_SEC", i, &e, &n);
        return e;
    };
    auto count = [](const wchar_t *section) {
        int n = 0;
        KMGetKojiInfo(section, 0, nullptr, &n);
        return n;
    };
    for (const Case &c : cases) {
        ClearKojiRecord();
        ASSERT_NO_FATAL_FAILURE(OpenStored(c.pf));
        ASSERT_TRUE(KMInitKojiInfo());
        int n = 0;
        for (const wchar_t *name : {L"多摩川", L"相模川", L"鶴見川"}) {
            ZEDIR_HISTORY_ENTRY e = {};
            wcscpy(e.szField[0], L"83");
            wcscpy(e.szField[1], name);
            ASSERT_TRUE(KMSetKojiInfo(L"WATERINFOM_SEC", n + 1, &e, &n));
        }
        // The third water system has a river code, a bank code and a station range of its own.
        ZEDIR_HISTORY_ENTRY third = entry(3), river = {}, bank = {}, station = {};
        wcscpy(river.szField[0], L"8303010001");
        wcscpy(bank.szField[0], L"1");
        wcscpy(station.szField[0], L"測点");
        wcscpy(station.szField[1], L"12");
        wcscpy(station.szField[3], L"15");
        int m = 0;
        ASSERT_TRUE(KMSetKojiInfo(third.szField[3], 1, &river, &m));
        ASSERT_TRUE(KMSetKojiInfo(third.szField[4], 1, &bank, &m));
        ASSERT_TRUE(KMSetKojiInfo(third.szField[5], 1, &station, &m));

        DestroyWizPageById(Page());
        ShowKjWizPage(c.page);
        ASSERT_EQ(Page(), c.page) << c.pf;
        ASSERT_EQ(GetWizListRowCount(F(), 475), 4) << c.pf;
        // The user empties the texts of the second row.
        for (int col = 0; col < (c.design ? 2 : 1); col++) Cell(475, 1, col, L"");
        ASSERT_NO_FATAL_FAILURE(TypeBounds());
        if (c.page == 392) {
            // The facility list after it refuses Next: the emptied row has gone from the list with
            // its entry, so the second Next finds every row on its own entry still.
            ASSERT_NO_FATAL_FAILURE(Cell(474, 0, 0, L"<写真情報>"));
            gWarnings.clear();
            Next();
            ASSERT_EQ(Page(), c.page);
            EXPECT_EQ(gWarnings.size(), 1u);
            EXPECT_EQ(GetWizListRowCount(F(), 475), 3);
            EXPECT_EQ(GetWizListCell(F(), 475, 1, 1), L"鶴見川");
            ASSERT_NO_FATAL_FAILURE(Cell(474, 0, 0, L"換気所"));
        }
        Next();
        EXPECT_NE(Page(), c.page) << c.pf << " " << LastWarning();

        ASSERT_EQ(count(L"WATERINFOM_SEC"), 2) << c.pf;
        EXPECT_STREQ(entry(1).szField[1], L"多摩川") << c.pf;
        ZEDIR_HISTORY_ENTRY kept = entry(2);
        EXPECT_STREQ(kept.szField[1], L"鶴見川") << c.pf;
        EXPECT_STREQ(kept.szField[5], third.szField[5]) << c.pf;
        EXPECT_EQ(count(kept.szField[3]), 1) << c.pf;
        EXPECT_EQ(count(kept.szField[4]), 1) << c.pf;
        ASSERT_EQ(count(kept.szField[5]), 1) << c.pf << ": the station information of the third row is lost";
        ZEDIR_HISTORY_ENTRY s = {};
        KMGetKojiInfo(kept.szField[5], 1, &s, &m);
        EXPECT_STREQ(s.szField[1], L"12") << c.pf;
        KMGetKojiInfo(kept.szField[3], 1, &s, &m);
        EXPECT_STREQ(s.szField[0], L"8303010001") << c.pf;
    }
}

}  // namespace

// Another issuing body chosen after Back to the first page discards what this run entered, the
// hierarchy files of the new bookshelf's folder with it; the wizard of a stored bookshelf has no
// such folder, and the files of the last bookshelf made (whose folder the wizard still knows)
// are never its to delete.
TEST_F(WorksWizard, AnotherIssuerDiscardsOnlyTheNewBookshelfsHierarchyFiles)
{
    for (const bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "stored bookshelf" : "new bookshelf");
        const std::wstring other = TempDir(L"kjwiz_made_before");
        const std::wstring folder = stored ? other : shelf;
        wcscpy(szKjWizNewBksDir, folder.c_str());
        const std::wstring store = folder + L"\\ZEVEZEDARAZ.MDB", list = folder + L"\\new.dat";
        if (stored) {
            ASSERT_NO_FATAL_FAILURE(OpenStored(511));
        } else {
            ClickTile(1);  // land ministry, design work
            Next();
            Next();
        }
        ASSERT_EQ(Page(), 113);
        ASSERT_TRUE(CopyFileW((std::wstring(g.szInstallDir) + L"\\ZEVEZEDARAZ").c_str(), store.c_str(), FALSE));
        ASSERT_TRUE(WritePrivateProfileStringW(L"album0", L"kaisou", L"施工状況写真", list.c_str()));
        Back();
        Back();
        ASSERT_EQ(Page(), 101);
        ClickTile(5);  // general civil works
        Next();
        ASSERT_EQ(Page(), 190);
        EXPECT_EQ(GetFileAttributesW(store.c_str()) != INVALID_FILE_ATTRIBUTES, stored);
        EXPECT_EQ(GetFileAttributesW(list.c_str()) != INVALID_FILE_ATTRIBUTES, stored);
        DeleteFileW(store.c_str());
        DeleteFileW(list.c_str());
    }
}
