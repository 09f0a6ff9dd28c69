// The older editions, which only bookshelves made earlier still carry: each family's pages
// driven from the first page to the written construction information.
#include "main/kjwizard/tests/kjwiz_wizard_fixture.h"

#include <algorithm>
#include <initializer_list>

namespace {

using OlderWizard = WizardFixture;

TEST_F(OlderWizard, OldDesignWorkFromTheBasicPageToTheWrittenRecord)
{
    KjWizZedirInfEx.主な業務の内容 = L'6';  // not offered by plan flag 1
    ASSERT_NO_FATAL_FAILURE(OpenStored(1));
    ASSERT_EQ(Page(), 111);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), 302);
    EXPECT_EQ(Text(486), L"TECRIS登録番号");
    EXPECT_EQ(Text(487), L"設計書コード");
    EXPECT_EQ(Limit(317), 10);
    // A stored kind the edition does not offer is shown and kept as it is.
    EXPECT_EQ(Text(338), L"6");
    EXPECT_EQ(KjWizZedirInfEx.主な業務の内容, L'6');
    Fill({Typed(301, L"2003"), Typed(317, L"1234567890"), Typed(302, L"D-13"), Typed(305, L"河川護岸詳細設計業務"),
          OnDate(314, 2003, 6, 1), OnDate(315, 2004, 2, 27), Typed(330, L"12345678"), Typed(334, L"河川国道事務所"),
          Typed(335, L"株式会社旧設計"), Typed(336, L"12345")});
    SendDlgItemMessageW(F(), 338, CB_SETCURSEL, 2, 0);
    ASSERT_NO_FATAL_FAILURE(Walk({{{Typed(316, L"護岸の詳細設計")}, 151}}));
    EXPECT_TRUE(Visible(469));
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), 479);
    ASSERT_NO_FATAL_FAILURE(Walk({
        {{InCell(479, 0, 0, L"A1234"), InCell(476, 0, 0, L"護岸"), InCell(473, 0, 0, L"13101"),
          InCell(473, 0, 1, L"東京都千代田区")},
         112},
    }));
    EXPECT_EQ(IsDlgButtonChecked(F(), 350), BST_CHECKED);
    EXPECT_EQ(KjWizZedirInfEx.場所情報, L'1');
    EXPECT_EQ(Limit(318), 4);
    EXPECT_EQ(Limit(319), 3);
    ASSERT_NO_FATAL_FAILURE(Fill({InCell(482, 0, 0, L"12345"), InCell(482, 0, 1, L"荒川"), Typed(318, L"12"),
                                  Typed(319, L"5"), Typed(341, L"荒川護岸"), Typed(342, L"旧要領の予備")}));
    // Back keeps what was typed; the business water system is checked on the way.
    Back();
    ASSERT_EQ(Page(), 151);
    EXPECT_EQ(GetWizListCell(F(), 476, 0, 0), L"護岸");
    Next();
    ASSERT_EQ(Page(), 112) << LastWarning();
    EXPECT_EQ(GetWizListCell(F(), 482, 0, 1), L"荒川");
    EXPECT_EQ(Text(318), L"12");
    ZEDIR_INF inf = {};
    ZEDIR_INF_EX ex = {};
    FinishStored(1, inf, ex);
    if (HasFatalFailure()) return;
    EXPECT_STREQ(inf.発注年度, L"2003");
    EXPECT_STREQ(inf.工事番号, L"D-13");
    EXPECT_STREQ(inf.工事名称, L"河川護岸詳細設計業務");
    EXPECT_STREQ(inf.工期開始日, L"20030601");
    EXPECT_STREQ(inf.工期終了日, L"20040227");
    EXPECT_STREQ(inf.発注者コード, L"12345678");
    EXPECT_STREQ(inf.発注者_小分類, L"河川国道事務所");
    EXPECT_STREQ(inf.請負者名, L"株式会社旧設計");
    EXPECT_STREQ(ex.AGRIS登録番号, L"1234567890");
    EXPECT_EQ(ex.主な業務の内容, L'3');
    EXPECT_STREQ(ex.工事内容, L"護岸の詳細設計");
    EXPECT_STREQ(ex.業務分野コード, L"A1234");
    EXPECT_STREQ(ex.住所, L"東京都千代田区");
    EXPECT_STREQ(ex.対象水系路線コード, L"12345");
    EXPECT_STREQ(ex.起点側測点_n, L"12");
    EXPECT_STREQ(ex.起点側測点_m, L"5");
    EXPECT_STREQ(ex.施設名称, L"荒川護岸");
    EXPECT_STREQ(ex.予備, L"旧要領の予備");
    wchar_t v[64] = L"";
    GetPrivateProfileStringW(L"KINF12", L"1", L"", v, 64, profile.c_str());
    EXPECT_STREQ(v, L"河川国道事務所");
}

TEST_F(OlderWizard, AgricultureOldDesignVocabularyAndHiddenButtons)
{
    KjWizZedirInfEx.主な業務の内容 = L'6';
    ASSERT_NO_FATAL_FAILURE(OpenStored(5));
    ASSERT_EQ(Page(), 111);
    EXPECT_EQ(Text(486), L"AGRIS登録番号");
    EXPECT_EQ(Text(487), L"案件番号");
    EXPECT_EQ(Limit(317), 11);
    EXPECT_EQ(Text(338), L"6");
    ASSERT_NO_FATAL_FAILURE(Walk({{{Typed(305, L"農業用水路設計業務"), Typed(317, L"12345678901")}, 151}}));
    EXPECT_FALSE(Visible(469));
    EXPECT_FALSE(Visible(470));
    EXPECT_TRUE(Visible(471));
    Next();
    ASSERT_EQ(Page(), 112) << LastWarning();
    EXPECT_FALSE(Visible(484));
    // The business water system: five digits at most, a name of 20 full-width characters.
    Cell(482, 0, 0, L"123456");
    gWarnings.clear();
    Next();
    ASSERT_EQ(gWarnings.size(), 1u);
    EXPECT_EQ(gWarnings[0], L"業務対象水系路線等コードへの入力が 1文字多すぎます。");
    Cell(482, 0, 0, L"12345");
    Cell(482, 0, 1, std::wstring(21, L'川').c_str());
    gWarnings.clear();
    Next();
    ASSERT_EQ(gWarnings.size(), 1u);
    EXPECT_EQ(gWarnings[0], L"業務対象水系路線名への入力が 1文字多すぎます。");
}

TEST_F(OlderWizard, MachineryDesignWorkWithBoundaryCoordinatesToTheWrittenRecord)
{
    wcscpy(KjWizZedirInfEx.北側境界座標緯度, L"0354000");
    // A geodetic code these pages do not offer is, like a kind of work they do not offer, shown as
    // an added item, kept through the pages and written back as stored.
    wcscpy(KjWizZedirInfEx.測地系, L"02");
    KjWizZedirInfEx.主な業務の内容 = L'7';
    ASSERT_NO_FATAL_FAILURE(OpenStored(13));
    ASSERT_EQ(Page(), 116);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), 301);
    Type(301, L"2004");
    Type(360, L"2.0a");  // no character filter here
    EXPECT_EQ(Text(360), L"2.0a");
    ASSERT_NO_FATAL_FAILURE(Walk({
        {{Typed(360, L"2.0"), Typed(317, L"12345678901"), Typed(302, L"M-1"), Typed(305, L"ポンプ設備設計業務"),
          InCell(473, 0, 0, L"11100"), InCell(473, 0, 1, L"埼玉県さいたま市")},
         118},
    }));
    EXPECT_EQ(SendDlgItemMessageW(F(), 338, CB_GETCOUNT, 0, 0), 5);
    EXPECT_EQ(Text(338), L"7");
    EXPECT_EQ(KjWizZedirInfEx.主な業務の内容, L'7');
    Date(314, 2004, 7, 1);
    Date(315, 2004, 6, 30);
    gWarnings.clear();
    Next();
    ASSERT_EQ(gWarnings.size(), 1u);
    EXPECT_EQ(gWarnings[0], L"履行期間-完了は履行期間-着手より前の日付は指定できません。");
    ASSERT_NO_FATAL_FAILURE(Walk({
        {{OnDate(315, 2005, 3, 18), InCell(479, 0, 0, L"B1234"), InCell(476, 0, 0, L"ポンプ"),
          Typed(316, L"排水ポンプ設備の設計")},
         117},
    }));
    EXPECT_EQ(IsDlgButtonChecked(F(), 352), BST_CHECKED);
    EXPECT_EQ(Text(320), L"0354000");
    for (int id = 318; id <= 321; id++) EXPECT_EQ(Limit(id), 8) << id;
    EXPECT_EQ(Text(362), L"02");
    ASSERT_NO_FATAL_FAILURE(Walk({
        {{Typed(318, L"1394500"), Typed(319, L"1394600"), Typed(321, L"0353900"), InCell(482, 0, 0, L"54321"),
          InCell(482, 0, 1, L"利根川")},
         119},
    }));
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), 474);
    ASSERT_NO_FATAL_FAILURE(Fill({InCell(474, 0, 0, L"排水機場"), Typed(330, L"87654321"),
                                  Typed(334, L"利根川下流河川事務所"), Typed(335, L"機械設計株式会社"),
                                  Typed(336, L"A1234")}));
    ZEDIR_INF inf = {};
    ZEDIR_INF_EX ex = {};
    FinishStored(13, inf, ex);
    if (HasFatalFailure()) return;
    EXPECT_STREQ(inf.工事名称, L"ポンプ設備設計業務");
    EXPECT_STREQ(inf.工事実績システムバージョン番号, L"2.0");
    EXPECT_STREQ(inf.工期終了日, L"20050318");
    EXPECT_STREQ(inf.発注者コード, L"87654321");
    EXPECT_STREQ(inf.請負者コード, L"A1234");
    EXPECT_STREQ(ex.工事実績システム登録番号, L"12345678901");
    EXPECT_STREQ(ex.工事内容, L"排水ポンプ設備の設計");
    EXPECT_STREQ(ex.西側境界座標経度, L"1394500");
    EXPECT_STREQ(ex.北側境界座標緯度, L"0354000");
    EXPECT_STREQ(ex.対象水系路線コード, L"54321");
    EXPECT_STREQ(ex.施設名称, L"排水機場");
    EXPECT_STREQ(ex.測地系, L"02");
    EXPECT_EQ(ex.主な業務の内容, L'7');
}

TEST_F(OlderWizard, MachineryDesignOfTheAgricultureEditionHidesItsAddButtons)
{
    ASSERT_NO_FATAL_FAILURE(OpenStored(72));
    ASSERT_NO_FATAL_FAILURE(Walk({{{Typed(305, L"揚水機場設計業務"), Typed(317, L"1")}, 118}}));
    EXPECT_EQ(SendDlgItemMessageW(F(), 338, CB_GETCOUNT, 0, 0), 8);
    EXPECT_TRUE(GetDlgItem(F(), 469));
    EXPECT_FALSE(Visible(469));
    EXPECT_FALSE(Visible(470));
    Next();
    ASSERT_EQ(Page(), 117) << LastWarning();
    EXPECT_TRUE(GetDlgItem(F(), 484));
    EXPECT_FALSE(Visible(484));
    EXPECT_EQ(IsDlgButtonChecked(F(), 350), BST_CHECKED);
    EXPECT_EQ(Limit(318), 4);
    EXPECT_EQ(Limit(321), 3);
    Back();
    Back();
    ASSERT_EQ(Page(), 116);
    EXPECT_EQ(Text(305), L"揚水機場設計業務");
}

TEST_F(OlderWizard, OldWorksWithDistancePostsToTheWrittenRecord)
{
    wcscpy(KjWizZedirInfEx.起点側距離標_n, L"12");
    ASSERT_NO_FATAL_FAILURE(OpenStored(2));
    ASSERT_EQ(Page(), 121);
    EXPECT_EQ(Text(486), L"工事番号");
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), 302);
    EXPECT_TRUE(IsWindowVisible(lpKjWiz->hCorinsBtn));
    ASSERT_NO_FATAL_FAILURE(Walk({
        {{Typed(301, L"2002"), Typed(302, L"W-2002"), Typed(304, L"国道２０号"), Typed(305, L"国道２０号舗装工事"),
          Typed(307, L"道路"), Typed(308, L"舗装工事"), InCell(472, 0, 0, L"舗装"),
          InCell(501, 0, 0, L"アスファルト舗装")},
         161},
    }));
    EXPECT_EQ(IsDlgButtonChecked(F(), 351), BST_CHECKED);
    EXPECT_EQ(Text(318), L"12");
    for (int id = 318; id <= 321; id++) EXPECT_EQ(Limit(id), 3) << id;
    // Tab in the content goes on to the chosen location button.
    SetFocus(GetDlgItem(F(), 316));
    SendDlgItemMessageW(F(), 316, WM_KEYDOWN, VK_TAB, 0);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), 351);
    EXPECT_EQ(Text(316), L"");
    // Shift+Tab goes back to the end date; the tab character never reaches the content.
    SetFocus(GetDlgItem(F(), 316));
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    const BYTE shift = keys[VK_SHIFT];
    keys[VK_SHIFT] |= 0x80;
    SetKeyboardState(keys);
    SendDlgItemMessageW(F(), 316, WM_KEYDOWN, VK_TAB, 0);
    SendDlgItemMessageW(F(), 316, WM_CHAR, L'\t', 0);
    keys[VK_SHIFT] = shift;
    SetKeyboardState(keys);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), 315);
    EXPECT_EQ(Text(316), L"");
    ASSERT_NO_FATAL_FAILURE(Walk({
        {{InCell(473, 0, 0, L"20201"), InCell(473, 0, 1, L"長野県長野市"), OnDate(314, 2002, 5, 7),
          OnDate(315, 2003, 1, 31), Typed(316, L"舗装 A=3000m2"), Typed(319, L"250"), Typed(320, L"14"),
          Typed(321, L"0"), Typed(341, L"国道２０号")},
         122},
    }));
    EXPECT_EQ(GetDlgCtrlID(GetParent(GetFocus())), 330);  // the combo's edit
    SendDlgItemMessageW(F(), 336, WM_CHAR, L'a', 0);
    Fill({Typed(330, L"12345678"), Typed(332, L"国土交通省"), Typed(333, L"関東地方整備局"), Typed(334, L"長野国道事務所"),
          Typed(335, L"旧道路建設株式会社"), Typed(336, L"4321")});
    ZEDIR_INF inf = {};
    ZEDIR_INF_EX ex = {};
    FinishStored(2, inf, ex);
    if (HasFatalFailure()) return;
    EXPECT_STREQ(inf.工事番号, L"W-2002");
    EXPECT_STREQ(inf.河川_路線名等, L"国道２０号");
    EXPECT_STREQ(inf.工事名称, L"国道２０号舗装工事");
    EXPECT_STREQ(inf.工期開始日, L"20020507");
    EXPECT_STREQ(inf.発注者_中分類, L"関東地方整備局");
    EXPECT_STREQ(inf.請負者コード, L"4321");
    EXPECT_STREQ(ex.工事分野, L"道路");
    EXPECT_STREQ(ex.工種, L"舗装");
    EXPECT_STREQ(ex.工法型式, L"アスファルト舗装");
    EXPECT_STREQ(ex.住所コード, L"20201");
    EXPECT_STREQ(ex.工事内容, L"舗装 A=3000m2");
    EXPECT_STREQ(ex.起点側距離標_n, L"12");
    EXPECT_STREQ(ex.起点側距離標_m, L"250");
    EXPECT_STREQ(ex.終点側距離標_m, L"0");
    EXPECT_STREQ(ex.施設名称, L"国道２０号");
}

TEST_F(OlderWizard, MachineryWorksWithStationListAndFacilitiesToTheWrittenRecord)
{
    ASSERT_NO_FATAL_FAILURE(OpenStored(23));
    ASSERT_EQ(Page(), 126);
    Fill({Typed(301, L"2004"), Typed(302, L"E-23"), Typed(304, L"利根川"), Typed(305, L"水門設備工事"),
          Typed(311, L"98000000")});
    SendDlgItemMessageW(F(), 360, WM_CHAR, L'b', 0);  // no character filter; the check wants digits and dots
    EXPECT_EQ(Text(360), L"b");
    ASSERT_NO_FATAL_FAILURE(Walk({{{Typed(360, L"3.0"), Typed(307, L"河川"), Typed(308, L"機械器具設置工事")}, 128}}));
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), 314);
    ASSERT_NO_FATAL_FAILURE(Walk({
        {{InCell(473, 0, 0, L"08201"), InCell(473, 0, 1, L"茨城県水戸市"), OnDate(314, 2004, 4, 1),
          OnDate(315, 2005, 3, 25), Typed(316, L"水門設備の据付")},
         127},
    }));
    EXPECT_EQ(SendDlgItemMessageW(F(), 362, CB_GETCOUNT, 0, 0), 2);
    struct Case {
        const wchar_t *pszKind, *pszStartN;
        const wchar_t *pszMessage;
    } cases[] = {
        {L"km", L"1", L"[測点・距離標情報の区分]は「測点」または「距離標」の文字でなければいけません。"},
        {L"", L"1", L"[測点・距離標情報の区分]は「測点」または「距離標」の文字でなければいけません。"},
        {L"測点", L"12345", L"起点側測点-nは、半角数字4桁を入力して下さい。"},
        {L"距離標", L"1234", L"起点側距離標-nは、半角数字3桁を入力して下さい。"},
        {L"距離標", L"", L"[測点・距離標情報]を入力してください。"},
    };
    for (const Case &k : cases) {
        Cell(503, 0, 0, k.pszKind);
        Cell(503, 0, 1, k.pszStartN);
        gWarnings.clear();
        Next();
        EXPECT_EQ(Page(), 127);
        ASSERT_EQ(gWarnings.size(), 1u) << k.pszKind << L"/" << k.pszStartN;
        EXPECT_EQ(gWarnings[0], k.pszMessage);
    }
    Cell(503, 0, 0, L"測点");
    Cell(503, 0, 1, L"12");
    Cell(503, 0, 2, L"345");
    // The facility code's class is tested first, on the text before substitution: a delivery
    // element tag in it is no letter or digit either.
    for (const wchar_t *code : {L"F#1", L"F<工種>"}) {
        Cell(483, 0, 0, code);
        gWarnings.clear();
        Next();
        ASSERT_EQ(gWarnings.size(), 1u) << code;
        EXPECT_EQ(gWarnings[0], L"施設コードは半角英数字で入力してください。") << code;
    }
    // Any characters are typed into the coordinates; the check wants the coordinate form.
    ASSERT_NO_FATAL_FAILURE(Walk({
        {{InCell(483, 0, 0, L"F01"), InCell(483, 0, 1, L"第一水門"), Typed(366, L"-1394500"), Typed(367, L"99999999")},
         129},
    }));
    Fill({Typed(330, L"12345678"), Typed(332, L"国土交通省"), Typed(335, L"水門設備株式会社"), Typed(336, L"7777")});
    ZEDIR_INF inf = {};
    ZEDIR_INF_EX ex = {};
    FinishStored(23, inf, ex);
    if (HasFatalFailure()) return;
    EXPECT_STREQ(inf.工事名称, L"水門設備工事");
    EXPECT_STREQ(inf.施工金額, L"98000000");
    EXPECT_STREQ(inf.工事実績システムバージョン番号, L"3.0");
    EXPECT_STREQ(inf.請負者コード, L"7777");
    EXPECT_STREQ(ex.西側境界座標経度, L"-1394500");
    EXPECT_STREQ(ex.東側境界座標経度, L"99999999");
    EXPECT_STREQ(ex.施設コード, L"F01");
    EXPECT_STREQ(ex.施設名称, L"第一水門");
    int n = 0;
    ZEDIR_HISTORY_ENTRY e = {};
    ASSERT_TRUE(KMGetKojiInfo(L"SHOUKTEN_SEC", 1, &e, &n));
    EXPECT_EQ(n, 1);
    EXPECT_STREQ(e.szField[0], L"測点");
    EXPECT_STREQ(e.szField[1], L"12");
    EXPECT_STREQ(e.szField[2], L"345");
    EXPECT_STREQ(e.szField[3], L"");
}

// A station value that cannot be stored (no substitution table beside the program, a delivery
// element tag) refuses Next with its message and is told on Back, and the stored stations stay
// whole. The stored geodetic code is one the edition does not offer: kept as it is, it needs no
// substitution, so the station list is the one that meets the missing table.
TEST_F(OlderWizard, AStationValueThatCannotBeStoredIsRefusedAndTheStoredStationsStay)
{
    ClearKojiRecord();
    wcscpy(KjWizZedirInfEx.測地系, L"02");
    ASSERT_TRUE(KMInitKojiInfo());
    const wchar_t *stored[5] = {L"測点", L"12", L"345", L"13", L"0"};
    ZEDIR_HISTORY_ENTRY e = {};
    for (int i = 0; i < 5; i++) wcscpy(e.szField[i], stored[i]);
    int n = 0;
    ASSERT_TRUE(KMSetKojiInfo(L"SHOUKTEN_SEC", 1, &e, &n));
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring table = exe;
    table = table.substr(0, table.find_last_of(L'\\') + 1) + L"NeedTransformation.dat";
    auto storedStay = [&](const char *step) {
        ZEDIR_HISTORY_ENTRY kept = {};
        int count = 0;
        ASSERT_TRUE(KMGetKojiInfo(L"SHOUKTEN_SEC", 1, &kept, &count)) << step;
        EXPECT_EQ(count, 1) << step;
        for (int i = 0; i < 5; i++) EXPECT_STREQ(kept.szField[i], stored[i]) << step << " field " << i + 1;
    };
    struct Case {
        const char *step;
        bool bNoTable;
        const wchar_t *pszValue;  // typed over the start station's n part; null: the stored rows as shown
        bool bBack;
        const wchar_t *pszMessage;
    } cases[] = {
        {"no table, Next", true, nullptr, false,
         L"起点側測点-nの文字を確認できません。文字の変換表(NeedTransformation.dat)を読み込めません。"},
        {"no table, Back", true, nullptr, true,
         L"起点側測点-nの文字を確認できません。文字の変換表(NeedTransformation.dat)を読み込めません。"},
        {"element tag, Next", false, L"<工種>", false, L"起点側測点-nに<工種>は入力できません。"},
        {"element tag, Back", false, L"<工種>", true, L"起点側測点-nに<工種>は入力できません。"},
    };
    for (const Case &c : cases) {
        CopyCharacterTables();
        ASSERT_NO_FATAL_FAILURE(OpenStored(23));
        DestroyWizPageById(Page());
        ShowKjWizPage(127);
        ASSERT_EQ(Page(), 127) << c.step;
        ASSERT_EQ(GetWizListCell(F(), 503, 0, 1), L"12") << c.step;
        if (c.pszValue) Cell(503, 0, 1, c.pszValue);
        if (c.bNoTable) ASSERT_TRUE(DeleteFileW(table.c_str())) << c.step;
        gWarnings.clear();
        c.bBack ? Back() : Next();
        EXPECT_EQ(Page(), c.bBack ? 128 : 127) << c.step;
        ASSERT_EQ(gWarnings.size(), 1u) << c.step;
        EXPECT_EQ(gWarnings[0], c.pszMessage) << c.step;
        if (!c.bBack) EXPECT_EQ(GetWizListCell(F(), 503, 0, 1), c.pszValue ? c.pszValue : L"12") << c.step;
        storedStay(c.step);
    }
    CopyCharacterTables();
}

// The station list of the machinery works location page is a heading and four rows high, each
// part scaled on its own, at every screen scale.
TEST_F(OlderWizard, TheStationListIsAHeadingAndFourRowsHigh)
{
    struct Case {
        int dpi, height;
    } cases[] = {{96, 93}, {120, 114}, {144, 139}};
    for (const Case &c : cases) {
        g.nDpi = c.dpi;
        ClearKojiRecord();
        ASSERT_NO_FATAL_FAILURE(OpenStored(23));
        DestroyWizPageById(Page());
        ShowKjWizPage(127);
        ASSERT_EQ(Page(), 127);
        RECT r;
        GetWindowRect(GetDlgItem(F(), 503), &r);
        EXPECT_EQ(r.bottom - r.top, c.height) << c.dpi;
        EXPECT_EQ(r.right - r.left, KjWizScale(500)) << c.dpi;
    }
    g.nDpi = 96;
}

// At another screen scale each term of the page grid is scaled on its own, rounded down: a row
// stands at 120 + 15 + 30·i, an input at 30 + 150, a long field is 740 − 175 wide and the guide
// box stands at 145 + 385.
TEST_F(OlderWizard, APageScalesEachTermOfItsGridOnItsOwn)
{
    struct Case {
        int dpi;
        int id;
        RECT want;  // left, top, width, height
    } cases[] = {
        {144, 485, {45, 202, 210, 33}},   // 30; 120 + 15; 740 − 600; 22
        {144, 305, {270, 292, 848, 33}},  // 30 + 150; 120 + 15 + 60; 740 − 175 (not 565 × 1.5 = 847)
        {144, 380, {210, 794, 720, 90}},  // 30 + 110; 145 + 385 (not 530 × 1.5 = 795)
        {120, 487, {37, 205, 175, 27}},   // 120 + 15 + 30 (not 165 × 1.25 = 206)
        {120, 305, {224, 243, 707, 27}},  // 37 + 187; 925 − 218
    };
    for (const Case &c : cases) {
        g.nDpi = c.dpi;
        ClearKojiRecord();
        ASSERT_NO_FATAL_FAILURE(OpenStored(23));
        ASSERT_EQ(Page(), 126);
        RECT r;
        GetWindowRect(GetDlgItem(F(), c.id), &r);
        MapWindowPoints(nullptr, F(), (POINT *)&r, 2);
        EXPECT_EQ(r.left, c.want.left) << c.dpi << " " << c.id;
        EXPECT_EQ(r.top, c.want.top) << c.dpi << " " << c.id;
        EXPECT_EQ(r.right - r.left, c.want.right) << c.dpi << " " << c.id;
        EXPECT_EQ(r.bottom - r.top, c.want.bottom) << c.dpi << " " << c.id;
    }
    // The guide box a choice page makes is the one the first input page keeps: it stands where
    // every later page puts its own, 30 + 110 and 145 + 385.
    g.nDpi = 144;
    CloseKjWiz(F());
    ClearKojiRecord();
    bKjWizEditBks = 0;
    nKjWizPlanFlag = 0;
    ASSERT_TRUE(CreateKjWizFrame(nullptr));
    auto guideAt = [&](std::initializer_list<int> pages) {
        const int page = Page();
        ASSERT_TRUE(std::find(pages.begin(), pages.end(), page) != pages.end()) << page << " " << LastWarning();
        RECT r;
        ASSERT_TRUE(GetWindowRect(GetDlgItem(F(), 380), &r)) << page;
        MapWindowPoints(nullptr, F(), (POINT *)&r, 2);
        EXPECT_EQ(r.left, 210) << page;
        EXPECT_EQ(r.top, 794) << page;
        EXPECT_EQ(r.right - r.left, 720) << page;
        EXPECT_EQ(r.bottom - r.top, 90) << page;
    };
    guideAt({101});
    ClickTile(8);
    Next();
    guideAt({110, 120, 150, 160, 189});  // an edition-choice page
    Next();
    guideAt({111, 113, 116, 121, 123, 126, 131, 132, 170, 180, 390});  // the edition's first input page
    g.nDpi = 96;
}

// The pages' text is drawn in a font whose cells are 16 pixels high at 96 dpi (a row is 22).
TEST_F(OlderWizard, ThePageFontCellsAreSixteenHigh)
{
    ASSERT_NO_FATAL_FAILURE(OpenStored(23));
    for (int id : {485, 301, 305}) {
        HWND c = GetDlgItem(F(), id);
        ASSERT_TRUE(c) << id;
        HDC dc = GetDC(c);
        HGDIOBJ old = SelectObject(dc, (HGDIOBJ)SendMessageW(c, WM_GETFONT, 0, 0));
        TEXTMETRICW tm = {};
        GetTextMetricsW(dc, &tm);
        SelectObject(dc, old);
        ReleaseDC(c, dc);
        EXPECT_EQ(tm.tmHeight, 16) << id;
    }
}

TEST_F(OlderWizard, OnePageEditionsToTheWrittenRecord)
{
    struct Case {
        int nPlan, nPage;
        const wchar_t *pszNumberLabel;
        int nCodeLimit;
        bool bNumberAnyLength;  // the number field takes any length with or without Japanese input
    } cases[] = {{3, 131, L"工事番号", 8, false}, {7, 170, L"案件番号", 0, true}};
    for (const Case &k : cases) {
        ClearKojiRecord();
        ASSERT_NO_FATAL_FAILURE(OpenStored(k.nPlan));
        ASSERT_EQ(Page(), k.nPage);
        EXPECT_EQ(Text(486), k.pszNumberLabel);
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), 301);
        RECT rc;
        GetWindowRect(lpKjWiz->hBackBtn, &rc);
        EXPECT_EQ(rc.right - rc.left, 0) << k.nPlan;
        // The fiscal year of today is in the record before anything is typed.
        SYSTEMTIME now;
        GetSystemTime(&now);
        EXPECT_EQ(_wtoi(KjWizZedirInf.発注年度), now.wMonth < 4 ? now.wYear - 1 : now.wYear);
        SendDlgItemMessageW(F(), 330, WM_CHAR, L'x', 0);
        EXPECT_EQ(Text(330), L"") << k.nPlan;
        COMBOBOXINFO ci = {sizeof ci};
        GetComboBoxInfo(GetDlgItem(F(), 330), &ci);
        int limit = (int)SendMessageW(ci.hwndItem, EM_GETLIMITTEXT, 0, 0);
        if (k.nCodeLimit) EXPECT_EQ(limit, k.nCodeLimit);
        else EXPECT_GT(limit, 8);
        if (k.bNumberAnyLength) {
            for (bool japanese : {false, true}) {
                SetKjWizJapaneseInput(japanese);
                SetFocus(GetDlgItem(F(), 301));
                SetFocus(GetDlgItem(F(), 302));  // the focus sets the field's limit
                const std::wstring longNumber(300, L'7');
                SetDlgItemTextW(F(), 302, L"");
                SendDlgItemMessageW(F(), 302, EM_REPLACESEL, TRUE, (LPARAM)longNumber.c_str());
                EXPECT_EQ(Text(302), longNumber) << "Japanese input " << japanese;
            }
            SetKjWizJapaneseInput(false);
            SetFocus(GetDlgItem(F(), 301));
        }
        Fill({Typed(301, L"2001"), Typed(302, L"P-1"), Typed(304, L"一級河川"), Typed(305, L"写真管理工事"),
              Typed(306, L"東京都港区"), OnDate(314, 2001, 4, 2), OnDate(315, 2001, 12, 21), Typed(330, L"12345678"),
              Typed(332, L"大分類"), Typed(333, L"中分類"), Typed(334, L"小分類"), Typed(335, L"写真建設株式会社"),
              Typed(336, L"12"), Typed(337, L"備考の記述")});
        ZEDIR_INF inf = {};
        ZEDIR_INF_EX ex = {};
        FinishStored(k.nPlan, inf, ex);
        if (HasFatalFailure()) return;
        EXPECT_STREQ(inf.工事名称, L"写真管理工事");
        EXPECT_STREQ(inf.工事箇所, L"東京都港区");
        EXPECT_STREQ(inf.工期終了日, L"20011221");
        EXPECT_STREQ(inf.発注者_中分類, L"中分類");
        EXPECT_STREQ(inf.請負者備考, L"備考の記述");
        RemoveFiles(shelf);
    }
}

// The project list edits any of its bookshelves: the open bookshelf takes the construction name
// and edition of the finished record only when it is the one edited.
TEST_F(OlderWizard, FinishingAStoredBookshelfRenamesTheOpenOneOnlyWhenItIsTheOneEdited)
{
    struct Case {
        int nEdited;
        const wchar_t *pszOpenName;
        int nOpenPlan;
    } cases[] = {{5, L"開いている本棚", 561}, {2, L"写真管理工事", 3}};
    for (const Case &k : cases) {
        g.bks.nActive = 2;
        wcscpy(g.bks.szName, L"開いている本棚");
        g.bks.nPlanFlag = 561;
        ClearKojiRecord();
        ASSERT_NO_FATAL_FAILURE(OpenStored(3));
        nKjWizBks = k.nEdited;
        Fill({Typed(302, L"P-1"), Typed(305, L"写真管理工事")});
        ZEDIR_INF inf = {};
        ZEDIR_INF_EX ex = {};
        FinishStored(3, inf, ex);
        if (HasFatalFailure()) return;
        EXPECT_STREQ(inf.工事名称, L"写真管理工事");
        wchar_t v[64] = L"";
        GetPrivateProfileStringW(L"common", L"bksname", L"", v, 64, (shelf + L"\\BKSPROF.DAT").c_str());
        EXPECT_STREQ(v, L"写真管理工事") << k.nEdited;
        EXPECT_STREQ(g.bks.szName, k.pszOpenName) << k.nEdited;
        EXPECT_EQ(g.bks.nPlanFlag, k.nOpenPlan) << k.nEdited;
        RemoveFiles(shelf);
    }
}

}  // namespace
