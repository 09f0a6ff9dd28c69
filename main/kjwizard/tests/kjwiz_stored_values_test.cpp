// What the pages keep of what the user had: a stored value a control cannot show stays until
// the user changes the control; a cleared list cell leaves its entry; an entry history that
// cannot be written refuses the page and stays as it was.
#include "main/kjwizard/tests/kjwiz_wizard_fixture.h"
#include "shared/testing/history_entries.h"

namespace {

struct StoredValues : WizardFixture {
    // The stored bookshelf's wizard on page `page`, the record as it stands.
    void ShowStoredPage(int pf, int page)
    {
        ASSERT_NO_FATAL_FAILURE(OpenStored(pf));
        if (Page() != page) {
            DestroyWizPageById(Page());
            ShowKjWizPage(page);
        }
        ASSERT_EQ(Page(), page) << pf;
    }
    // A click on the left end of a control (a picker's first field).
    void ClickLeft(int id)
    {
        HWND c = GetDlgItem(F(), id);
        SetFocus(c);
        UpdateWindow(c);  // the fields are laid out when the control is drawn
        RECT r;
        GetClientRect(c, &r);
        SendMessageW(c, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(6, r.bottom / 2));
        SendMessageW(c, WM_LBUTTONUP, 0, MAKELPARAM(6, r.bottom / 2));
    }
    // A key pressed on a control that has the focus, as the keyboard delivers it.
    void Key(int id, WORD vk)
    {
        HWND c = GetDlgItem(F(), id);
        SetFocus(c);
        SendMessageW(c, WM_KEYDOWN, vk, 1);
        SendMessageW(c, WM_KEYUP, vk, 0xC0000001);
    }
    std::wstring PickerDate(int id)
    {
        SYSTEMTIME st = {};
        if (SendDlgItemMessageW(F(), id, DTM_GETSYSTEMTIME, 0, (LPARAM)&st) != GDT_VALID) return L"none";
        wchar_t b[16];
        _snwprintf(b, 16, L"%04u%02u%02u", st.wYear, st.wMonth, st.wDay);
        return b;
    }
};

std::wstring Today()
{
    SYSTEMTIME st;
    GetLocalTime(&st);
    wchar_t b[16];
    _snwprintf(b, 16, L"%04u%02u%02u", st.wYear, st.wMonth, st.wDay);
    return b;
}

// A stored period whose dates are no days of the calendar (or no dates at all) leaves the pickers
// on their own date: Next then says which stored date must be picked and keeps the stored texts;
// a date the user sets, by the keyboard or otherwise, is stored. A stored date with separators is
// shown as the day it names.
TEST_F(StoredValues, ADateThePickerCannotShowStaysStoredUntilTheUserPicksOne)
{
    enum Change { NONE, SET, KEYS };
    struct Case {
        const wchar_t *start, *end;
        Change change;
        const wchar_t *shownStart;  // null: today
        const wchar_t *message;     // null: Next goes on at once
        const wchar_t *keptStart;   // null: as the picker shows it after the change
        const wchar_t *keptEnd;
    } cases[] = {
        {L"20230231", L"20240431", NONE, nullptr, L"工期開始日に記録されている「20230231」は正しい日付ではありません。日付を選んでください。"},
        {L"20230229", L"2024ab01", NONE, nullptr, L"工期開始日に記録されている「20230229」は正しい日付ではありません。日付を選んでください。"},
        {L"2023041", L"20240400", NONE, nullptr, L"工期開始日に記録されている「2023041」は正しい日付ではありません。日付を選んでください。"},
        {L"20230231", L"20240431", SET, nullptr, L"工期終了日に記録されている「20240431」は正しい日付ではありません。日付を選んでください。"},
        {L"20230231", L"20990431", KEYS, nullptr, L"工期終了日に記録されている「20990431」は正しい日付ではありません。日付を選んでください。"},
        {L"2023-04-01", L"2024/03/29", NONE, L"20230401", nullptr, L"20230401", L"20240329"},
        {L"20240229", L"20250331", NONE, L"20240229", nullptr, L"20240229", L"20250331"},
    };
    for (const Case &c : cases) {
        ClearKojiRecord();
        wcscpy(KjWizZedirInf.工期開始日, c.start);
        wcscpy(KjWizZedirInf.工期終了日, c.end);
        ASSERT_NO_FATAL_FAILURE(ShowStoredPage(561, 124));
        EXPECT_EQ(PickerDate(314), c.shownStart ? c.shownStart : Today().c_str()) << c.start;
        if (c.change == SET) Date(314, 2023, 5, 1);
        if (c.change == KEYS) {
            ClickLeft(314);
            Key(314, VK_DOWN);
        }
        const std::wstring picked = PickerDate(314);
        if (c.change == KEYS) ASSERT_NE(picked, Today()) << "the key changed nothing ";
        ASSERT_NO_FATAL_FAILURE(Fill({InCell(473, 0, 0, L"13101"), InCell(473, 0, 1, L"東京都千代田区"),
                                      Typed(316, L"道路改良")}));
        gWarnings.clear();
        Next();
        if (c.message) {
            // Refused: the stored texts stay, the focus is on the picker to set.
            ASSERT_EQ(Page(), 124) << c.start;
            ASSERT_EQ(gWarnings.size(), 1u) << c.start;
            EXPECT_EQ(gWarnings[0], c.message);
            EXPECT_EQ(GetDlgCtrlID(GetFocus()), c.change == NONE ? 314 : 315) << c.start;
            EXPECT_STREQ(KjWizZedirInf.工期開始日, c.start);
            EXPECT_STREQ(KjWizZedirInf.工期終了日, c.end);
            if (c.change == NONE) Date(314, 2024, 4, 1);
            Date(315, 2099, 3, 31);
            Next();
        }
        ASSERT_EQ(Page(), 162) << c.start << " " << LastWarning();
        const std::wstring start = c.change == NONE && c.message ? L"20240401" : picked;
        EXPECT_EQ(std::wstring(KjWizZedirInf.工期開始日), c.keptStart ? c.keptStart : start.c_str()) << c.start;
        EXPECT_EQ(std::wstring(KjWizZedirInf.工期終了日), c.keptEnd ? c.keptEnd : L"20990331") << c.end;
    }
}

// A stored geodetic code the edition's list does not offer: the list shows that code as an
// added item, the record keeps the code through Next and Back, and an item the user picks is
// stored.
TEST_F(StoredValues, AGeodeticCodeTheListDoesNotOfferIsShownAndStaysStoredUntilTheUserPicksOne)
{
    struct Case {
        int pf, page;
        const wchar_t *stored, *shown;
        std::vector<WORD> keys;
        const wchar_t *kept;
    } cases[] = {
        {26, 162, L"02", L"02", {}, L"02"},          {26, 162, L"02", L"02", {VK_UP}, L"01"},
        {26, 162, L"02", L"02", {VK_UP, VK_UP}, L"00"}, {21, 162, L"x9", L"x9", {}, L"x9"},
        {11, 152, L"02", L"02", {}, L"02"},          {303, 392, L"02", L"02", {}, L"02"},
        {13, 117, L"02", L"02", {}, L"02"},          {561, 162, L"03", L"03", {}, L"03"},
        {561, 162, L"02", L"02", {}, L"02"},          {26, 162, L"01", L"01", {VK_UP}, L"00"},
    };
    for (const Case &c : cases) {
        ClearKojiRecord();
        wcscpy(KjWizZedirInfEx.測地系, c.stored);
        ASSERT_NO_FATAL_FAILURE(ShowStoredPage(c.pf, c.page));
        EXPECT_EQ(Text(362), c.shown) << c.pf << " " << c.stored;
        for (WORD k : c.keys) Key(362, k);
        ASSERT_NO_FATAL_FAILURE(TypeBounds());
        gWarnings.clear();
        Back();
        EXPECT_NE(Page(), c.page) << c.pf;
        EXPECT_STREQ(KjWizZedirInfEx.測地系, c.kept) << c.pf << " " << c.stored << " after Back";
        if (c.keys.empty()) {
            // Shown again and left with Next: still the stored code.
            DestroyWizPageById(Page());
            ShowKjWizPage(c.page);
            ASSERT_EQ(Page(), c.page);
            EXPECT_EQ(Text(362), c.shown);
            ASSERT_NO_FATAL_FAILURE(TypeBounds());
            Next();
            EXPECT_NE(Page(), c.page) << c.pf << " " << LastWarning();
            EXPECT_STREQ(KjWizZedirInfEx.測地系, c.kept) << c.pf << " " << c.stored << " after Next";
        }
    }
}

int Count(const wchar_t *section)
{
    int n = 0;
    KMGetKojiInfo(section, 0, nullptr, &n);
    return n;
}

ZEDIR_HISTORY_ENTRY Entry(const wchar_t *section, int i)
{
    ZEDIR_HISTORY_ENTRY e = {};
    int n = 0;
    KMGetKojiInfo(section, i, &e, &n);
    return e;
}

// The works location page of plan flag 22 shows each water system's first river code in
// column 2: a code the user clears leaves the entry's river information, also when the row is
// emptied whole, and a changed one replaces it.
TEST_F(StoredValues, ARiverCodeTheUserClearsLeavesTheWaterSystem)
{
    struct Case {
        const wchar_t *name, *river;  // the row as the user leaves it
        int rows;                     // water-system entries after Next
        const wchar_t *kept;          // first river code of the first entry (null: none)
    } cases[] = {
        {L"多摩川", L"", 1, nullptr},
        {L"", L"", 0, nullptr},
        {L"多摩川", L"8303010002", 1, L"8303010002"},
        {L"多摩川", L"8303010001", 1, L"8303010001"},
    };
    for (const Case &c : cases) {
        ClearKojiRecord();
        ASSERT_TRUE(KMInitKojiInfo());
        ASSERT_TRUE(testing_util::AppendHistoryEntry(L"WATERINFOM_SEC", {L"", L"多摩川", L"1"}));
        ASSERT_TRUE(testing_util::AppendHistoryEntry(Entry(L"WATERINFOM_SEC", 1).szField[3], {L"8303010001"}));
        ASSERT_NO_FATAL_FAILURE(ShowStoredPage(22, 162));
        ASSERT_EQ(GetWizListCell(F(), 475, 0, 2), L"8303010001");
        ASSERT_NO_FATAL_FAILURE(Cell(475, 0, 0, c.name));
        ASSERT_NO_FATAL_FAILURE(Cell(475, 0, 1, *c.name ? L"1" : L""));
        ASSERT_NO_FATAL_FAILURE(Cell(475, 0, 2, c.river));
        ASSERT_NO_FATAL_FAILURE(TypeBounds());
        gWarnings.clear();
        Next();
        ASSERT_EQ(Page(), 125) << c.name << c.river << " " << LastWarning();
        ASSERT_EQ(Count(L"WATERINFOM_SEC"), c.rows) << c.name << c.river;
        if (c.rows) {
            const std::wstring river = Entry(L"WATERINFOM_SEC", 1).szField[3];
            EXPECT_EQ(Count(river.c_str()), c.kept ? 1 : 0) << c.river;
            if (c.kept) EXPECT_STREQ(Entry(river.c_str(), 1).szField[0], c.kept);
        }
        // The page shown again shows what was kept.
        Back();
        ASSERT_EQ(Page(), 162);
        EXPECT_EQ(GetWizListCell(F(), 475, 0, 2), c.kept ? c.kept : L"") << c.name << c.river;
    }
}

// An entry history write that fails refuses Next with a message and leaves the history as it was
// (a long spare text whole, the stored addresses); the same Next once writing works goes on and
// stores what the page shows.
TEST_F(StoredValues, AHistoryThatCannotBeWrittenRefusesThePageAndStaysAsItWas)
{
    std::wstring before, after;
    for (int i = 0; i < 300; i++) before += wchar_t(L'あ' + i % 40), after += wchar_t(L'ア' + i % 40);
    auto spare = [] {
        std::wstring t;
        for (int k = 1; k <= Count(L"YOBI"); k++) t += Entry(L"YOBI", k).szField[0];
        return t;
    };
    struct Case {
        int page;
        int failing;  // the write of the page's Next that fails
        const wchar_t *message;
    } cases[] = {
        {125, 1, L"予備を保存できませんでした。"}, {125, 2, L"予備を保存できませんでした。"},
        {125, 3, L"予備を保存できませんでした。"}, {124, 1, L"住所を保存できませんでした。"},
        {124, 2, L"住所を保存できませんでした。"},
    };
    for (const Case &c : cases) {
        ClearKojiRecord();
        ASSERT_TRUE(KMInitKojiInfo());
        for (size_t at = 0; at < before.size(); at += 127)
            ASSERT_TRUE(testing_util::AppendHistoryEntry(L"YOBI", {before.substr(at, 127).c_str()}));
        wcscpy(KjWizZedirInfEx.予備, before.substr(0, 127).c_str());
        ASSERT_TRUE(testing_util::AppendHistoryEntry(L"JYUSHO_SEC", {L"13101", L"東京都千代田区"}));
        ASSERT_NO_FATAL_FAILURE(ShowStoredPage(561, c.page));
        if (c.page == 125) {
            ASSERT_EQ(Text(342).size(), 300u);
            ASSERT_NO_FATAL_FAILURE(Fill({Typed(330, L"12345678"), Typed(335, L"株式会社テスト建設"), Typed(342, after.c_str())}));
        } else {
            ASSERT_NO_FATAL_FAILURE(Fill({InCell(473, 1, 0, L"13102"), InCell(473, 1, 1, L"東京都中央区"),
                                          Typed(316, L"道路改良")}));
        }
        gWarnings.clear();
        KMFailKojiInfoWriteForTests(c.failing);
        Next();
        KMFailKojiInfoWriteForTests(0);
        EXPECT_EQ(Page(), c.page) << c.failing;
        ASSERT_EQ(gWarnings.size(), 1u) << c.failing;
        EXPECT_EQ(gWarnings[0], c.message);
        EXPECT_TRUE(spare() == before) << c.page << " " << c.failing << ": the stored spare text changed";
        EXPECT_STREQ(KjWizZedirInfEx.予備, before.substr(0, 127).c_str());
        EXPECT_EQ(Count(L"JYUSHO_SEC"), 1) << c.page << " " << c.failing;
        EXPECT_STREQ(Entry(L"JYUSHO_SEC", 1).szField[1], L"東京都千代田区");
        // Writing works again: the same Next stores the page.
        gWarnings.clear();
        Next();
        EXPECT_NE(Page(), c.page) << LastWarning();
        if (c.page == 125) {
            EXPECT_TRUE(spare() == after) << "the new spare text is stored whole";
        } else {
            ASSERT_EQ(Count(L"JYUSHO_SEC"), 2);
            EXPECT_STREQ(Entry(L"JYUSHO_SEC", 2).szField[1], L"東京都中央区");
        }
    }
}

}  // namespace
