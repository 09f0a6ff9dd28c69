// The field checks one control at a time, as a page's walk runs them: what each refuses, with
// its message, and what it takes into the record.
#include "main/kjwizard/tests/kjwiz_wizard_fixture.h"

namespace {

struct FieldChecks : WizardFixture {
    // The text in a control `id` of the frame (an edit made for the check when the page has
    // none), checked by the validator of `id` for page `page` and plan flag `pf`.
    int Check(int id, const std::wstring &text, int page, int pf)
    {
        HWND c = GetDlgItem(F(), id);
        if (!c)
            c = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | ES_AUTOHSCROLL | ES_MULTILINE, 0, 0, 10, 10, F(),
                                (HMENU)(INT_PTR)id, nullptr, nullptr);
        SendMessageW(c, EM_LIMITTEXT, 0, 0);
        SetWindowTextW(c, text.c_str());
        gWarnings.clear();
        int ok = ValidateWizPage(F(), &id, 1, page, pf);
        DestroyWindow(c);
        return ok;
    }
};

std::wstring Times(const wchar_t *piece, int n)
{
    std::wstring s;
    for (int i = 0; i < n; i++) s += piece;
    return s;
}

TEST_F(FieldChecks, EachFieldRefusesWhatItsRuleDoesNotTakeWithItsMessage)
{
    struct Case {
        int pf, page, id;
        wchar_t kind;          // location kind of the record (0: as it is)
        std::wstring text;
        const wchar_t *message;  // null: accepted
    } cases[] = {
        {23, 126, 311, 0, Times(L"1", 17), L"施工金額への入力が 1文字多すぎます。"},
        {23, 126, 311, 0, Times(L"1", 16), nullptr},
        {23, 126, 311, 0, L"12a", L"施工金額は半角数字で入力してください。"},
        {21, 162, 362, 0, L"012", L"測地系への入力が 1文字多すぎます。"},
        {21, 162, 362, 0, L"01", nullptr},
        {11, 114, 338, 0, L"12", L"主な業務の内容への入力が 1文字多すぎます。"},
        {11, 114, 338, 0, L"a", L"主な業務の内容は半角数字で入力してください。"},
        {11, 114, 338, 0, L"", nullptr},
        {11, 114, 338, 0, L"<工種>", L" 主な業務内容に<工種>は入力できません。"},
        {21, 124, 306, 0, Times(L"東", 64), nullptr},
        {21, 124, 306, 0, Times(L"東", 65), L"工事箇所への入力が 1文字多すぎます。"},
        {21, 124, 306, 0, Times(L"a", 128), nullptr},
        {90, 181, 306, 0, Times(L"a", 65), L"工事箇所への入力が 1文字多すぎます。"},
        {21, 124, 306, 0, L"<工種>", L"工事箇所に<工種>は入力できません。"},
        {304, 132, 343, 0, Times(L"契", 127), nullptr},
        {304, 132, 343, 0, L"<工種>", L"契約番号に<工種>は入力できません。"},
        {21, 123, 301, 0, L"24", L"発注年度は、半角数字4桁を入力して下さい。"},
        {21, 123, 301, 0, L"", L"発注年度は、半角数字4桁を入力して下さい。"},
        {21, 123, 301, 0, L"2024", nullptr},
        {80, 113, 302, 0, L"abc", L"設計書コードは、半角英数字13文字で入力してください。"},
        {80, 113, 302, 0, Times(L"a", 13), nullptr},
        {80, 113, 302, 0, L"", nullptr},
        {83, 113, 302, 0, Times(L"a", 14), L"設計書コードへの入力が 1文字多すぎます。"},
        {111, 180, 302, 0, Times(L"a", 127), nullptr},
        {111, 180, 302, 0, Times(L"a", 128), L"工事番号への入力が 1文字多すぎます。"},
        {21, 125, 330, 0, L"ab", L"発注者コードは半角数字で入力してください。"},
        {62, 125, 330, 0, L"ab", nullptr},
        {21, 125, 336, 0, L"ab", L"請負者コードは半角数字で入力してください。"},
        {11, 115, 336, 0, L"ab", nullptr},
        {21, 123, 305, 0, L"道路/改良", L"工事名称に道路/改良は入力できません。"},
        // The location fields by the record's location kind.
        {21, 162, 318, L'1', L"1234", nullptr},
        {21, 162, 318, L'1', L"12345", L"起点側測点-nは、半角数字4桁を入力して下さい。"},
        {21, 162, 318, L'1', L"12a", L"起点側測点-nは、半角数字4桁を入力して下さい。"},
        {21, 162, 319, L'1', L"A1", nullptr},
        // The end station's m part follows the start's: letters and digits, three at most.
        {21, 162, 321, L'1', L"A1", nullptr},
        {21, 162, 321, L'1', L"A123", L"終点側測点-mは、半角英数字3桁を入力して下さい。"},
        {21, 162, 319, L'2', L"A1", L"起点側距離標-mは、半角数字3桁を入力して下さい。"},
        {90, 181, 318, L'2', L"1234", nullptr},
        {21, 162, 318, L'3', L"1234567", nullptr},
        {21, 162, 318, L'3', L"-1234567", L"西側境界座標経度は、半角数字7桁を入力して下さい。"},
        {23, 127, 318, L'3', L"-1234567", nullptr},
        {23, 127, 318, L'3', L"99999999", nullptr},
        {23, 127, 318, L'3', L"", nullptr},
    };
    for (const Case &c : cases) {
        if (c.kind) KjWizZedirInfEx.場所情報 = c.kind;
        int ok = Check(c.id, c.text, c.page, c.pf);
        std::wstring what = std::to_wstring(c.pf) + L" " + std::to_wstring(c.id) + L" " + c.text.substr(0, 20);
        if (c.message) {
            EXPECT_EQ(ok, 0) << what;
            ASSERT_EQ(gWarnings.size(), 1u) << what;
            EXPECT_EQ(gWarnings[0], c.message) << what;
        } else {
            EXPECT_EQ(ok, 1) << what << L" " << LastWarning();
            EXPECT_TRUE(gWarnings.empty()) << what;
        }
    }
}

// Only the expressway editions check in the strict character mode, which turns the full-width
// symbols into their half-width forms; the other editions keep them as typed (here in a number
// with Japanese input, which takes any characters the allowed list has).
TEST_F(FieldChecks, FullWidthSymbolsAreConvertedOnlyInTheExpresswayEditions)
{
    SetKjWizJapaneseInput(1);
    struct Case {
        int pf, page;
        const wchar_t *stored;
    } cases[] = {
        {561, 123, L"第1号（その2）"}, {81, 123, L"第1号（その2）"}, {3, 131, L"第1号（その2）"},
        {801, 180, L"第1号(その2)"},   {90, 180, L"第1号(その2)"},
    };
    for (const Case &c : cases) {
        KjWizZedirInf.工事番号[0] = 0;
        EXPECT_EQ(Check(302, L"第1号（その2）", c.page, c.pf), 1) << c.pf << L" " << LastWarning();
        EXPECT_STREQ(KjWizZedirInf.工事番号, c.stored) << c.pf;
    }
    SetKjWizJapaneseInput(0);
}

// A spare text longer than one field goes into the "YOBI" entries in pieces of 127 characters,
// the field keeping the first; one that fits the field again (at most 254) is kept in the field
// alone and the entries go.
TEST_F(FieldChecks, ALongSpareTextIsKeptInPiecesAndShorteningItTakesThemBack)
{
    auto entries = [] {
        int n = 0;
        KMGetKojiInfo(L"YOBI", 0, nullptr, &n);
        std::vector<std::wstring> out;
        for (int i = 1; i <= n; i++) {
            ZEDIR_HISTORY_ENTRY e = {};
            KMGetKojiInfo(L"YOBI", i, &e, &n);
            out.push_back(e.szField[0]);
        }
        return out;
    };
    std::wstring text;
    for (int i = 0; i < 300; i++) text += wchar_t(L'あ' + i % 40);
    ASSERT_EQ(Check(342, text, 125, 21), 1) << LastWarning();
    std::vector<std::wstring> kept = entries();
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0], text.substr(0, 127));
    EXPECT_EQ(kept[1], text.substr(127, 127));
    EXPECT_EQ(kept[2], text.substr(254));
    EXPECT_EQ(std::wstring(KjWizZedirInfEx.予備), text.substr(0, 127));
    ASSERT_EQ(Check(342, text.substr(0, 255), 125, 21), 1);
    EXPECT_EQ(entries().size(), 3u);
    ASSERT_EQ(Check(342, text.substr(0, 200), 125, 21), 1);
    EXPECT_TRUE(entries().empty());
    EXPECT_EQ(std::wstring(KjWizZedirInfEx.予備), text.substr(0, 200));
    ASSERT_EQ(Check(342, text.substr(0, 100), 125, 21), 1);
    EXPECT_TRUE(entries().empty());
    EXPECT_EQ(std::wstring(KjWizZedirInfEx.予備), text.substr(0, 100));
}

}  // namespace

namespace {

// The design location page of the editions that list their facilities has no facility-name
// field: its check has nothing to take, and Next or Back keeps the stored name.
TEST_F(FieldChecks, APageWithoutTheFacilityFieldKeepsTheStoredName)
{
    for (const int pf : {14, 15, 18, 83}) {
        for (const bool next : {true, false}) {
            SCOPED_TRACE(std::to_string(pf) + (next ? " Next" : " Back"));
            ClearKojiRecord();
            wcscpy(KjWizZedirInfEx.施設名称, L"多摩川橋");
            ASSERT_NO_FATAL_FAILURE(OpenStored(pf));
            DestroyWizPageById(Page());
            ShowKjWizPage(152);
            ASSERT_EQ(Page(), 152);
            EXPECT_FALSE(GetDlgItem(F(), 341));
            EXPECT_TRUE(GetDlgItem(F(), 474)) << "the facility list in its place";
            if (next) Next();
            else Back();
            EXPECT_NE(Page(), 152) << LastWarning();
            EXPECT_STREQ(KjWizZedirInfEx.施設名称, L"多摩川橋");
        }
    }
}

} // namespace
