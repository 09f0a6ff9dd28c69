// The code pickers of the wizard's pages, opened from their buttons: each lies beside the field
// it fills, on the screen, and shows its headings and entries whole.
#include "kjwiz_wizard_fixture.h"
#include "kjwiz_picker_probe.h"
#include <algorithm>
#include <cwchar>

namespace {

struct Pickers : WizardFixture {
    wchar_t savedSettings[MAX_PATH];
    void SetUp() override
    {
        wcscpy(savedSettings, g.szSettingsDir);
        wcscpy(g.szSettingsDir, testing_util::ProgramDir().c_str());  // the master codes
        WizardFixture::SetUp();
        RECT work, r;
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        GetWindowRect(F(), &r);
        // Where a user's frame stands: in the middle of the screen.
        SetWindowPos(F(), nullptr, (work.left + work.right - (r.right - r.left)) / 2,
                     (work.top + work.bottom - (r.bottom - r.top)) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    void TearDown() override
    {
        WizardFixture::TearDown();
        wcscpy(g.szSettingsDir, savedSettings);
    }
};

// Every page of the works, design and older editions in turn, every picker its buttons open:
// the field-of-works, trade, work-type, method, address, water-system, route, orderer,
// business-field and keyword pickers.
TEST_F(Pickers, EveryPickerOpensBesideItsFieldWithItsTextsWhole)
{
    std::vector<std::wstring> opened;
    for (int pf : {561, 26, 511, 1}) {
        OpenStored(pf);
        for (int page = Page(); page;) {
            kjwiz_test::OpenEachPicker(F(), [&](int button, const kjwiz_test::PickerSeen &s) {
                SCOPED_TRACE(testing::Message() << "plan " << pf << " page " << page << " button " << button);
                opened.push_back(s.caption);
                for (const std::wstring &p : kjwiz_test::PlacementFaults(s)) ADD_FAILURE() << p;
                for (const std::wstring &c : kjwiz_test::CutTexts(s.dlg)) ADD_FAILURE() << "cut: " << c;
            });
            const int next = KjWizChainNext(page);
            if (!next) break;
            DestroyWizPageById(page);
            ShowKjWizPage(next);
            page = next;
        }
    }
    for (const wchar_t *caption : {L"工事分野コードの選択", L"工事業種コードの選択", L"工種の選択", L"工種、工法・型式の選択",
                                   L"住所選択", L"水系・路線情報登録", L"対象水系路線の選択", L"発注者機関コードの選択",
                                   L"業務分野コードの選択", L"業務キーワードの選択"})
        EXPECT_NE(std::find(opened.begin(), opened.end(), caption), opened.end()) << "never opened: " << caption;
}

// An add button whose list is full says so and opens no picker; with room left the picker opens
// and a cancelled one says nothing.
TEST_F(Pickers, AnAddButtonOfAFullListSaysSoAndOpensNoPicker)
{
    struct Case {
        int pf, page, button, list, rows;
        const wchar_t *message;  // null: the picker opens
    } cases[] = {
        {561, 123, 471, 472, 5, L"工種への最大入力行数が 5行です。"},
        {561, 123, 502, 501, 5, L"工法型式への最大入力行数が 5行です。"},
        {561, 123, 471, 472, 4, nullptr},
        {561, 123, 502, 472, 5, nullptr},
        {802, 180, 471, 472, 5, L"工種への最大入力行数が 5行です。"},
        {802, 180, 502, 501, 5, L"工法型式への最大入力行数が 5行です。"},
        {304, 132, 471, 472, 5, L"工種への最大入力行数が 5行です。"},
        {304, 132, 502, 501, 5, L"工法型式への最大入力行数が 5行です。"},
        {23, 126, 471, 472, 5, L"工種への最大入力行数が 5行です。"},
        {23, 126, 502, 501, 5, L"工法型式への最大入力行数が 5行です。"},
        {301, 391, 469, 479, 5, L"業務分野コードへの最大入力行数が 5行です。"},
        {301, 391, 470, 476, 5, L"業務キーワードへの最大入力行数が 5行です。"},
        {1, 151, 469, 479, 3, L"業務分野コードへの最大入力行数が 3行です。"},
        {1, 151, 469, 479, 2, nullptr},
        {1, 151, 470, 476, 5, L"業務キーワードへの最大入力行数が 5行です。"},
        {11, 114, 469, 479, 3, L"業務分野コードへの最大入力行数が 3行です。"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "plan " << c.pf << " page " << c.page << " button " << c.button);
        ClearKojiRecord();
        ASSERT_NO_FATAL_FAILURE(OpenStored(c.pf));
        if (Page() != c.page) {
            DestroyWizPageById(Page());
            ShowKjWizPage(c.page);
        }
        ASSERT_EQ(Page(), c.page);
        for (int r = 0; r < c.rows; r++) {
            wchar_t t[16];
            _snwprintf(t, 16, L"A%d", r + 1);
            ASSERT_NO_FATAL_FAILURE(Cell(c.list, r, 0, t));
        }
        gWarnings.clear();
        const bool opened = kjwiz_test::OpenPicker(F(), c.button, c.list, nullptr);
        EXPECT_EQ(opened, c.message == nullptr);
        if (c.message) {
            ASSERT_EQ(gWarnings.size(), 1u);
            EXPECT_EQ(gWarnings[0], c.message);
        } else {
            EXPECT_TRUE(gWarnings.empty()) << LastWarning();
        }
        // The rows stay as they were.
        EXPECT_EQ(GetWizListCell(F(), c.list, c.rows - 1, 0), L"A" + std::to_wstring(c.rows));
    }
}

// The works location page of plan flag 22: a river code typed into column 2 of the water-system
// list goes with the row into the water-system dialog, and is there when the dialog is confirmed
// and the list filled again; a code cleared there is gone from the dialog too.
TEST_F(Pickers, ATypedRiverCodeGoesIntoTheWaterSystemDialog)
{
    struct Case {
        const wchar_t *stored, *typed;
    } cases[] = {{nullptr, L"8303010001"}, {L"8303010001", L"8303010009"}, {L"8303010001", L""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "typed " << c.typed);
        ClearKojiRecord();
        ASSERT_TRUE(KMInitKojiInfo());
        if (c.stored) {
            ZEDIR_HISTORY_ENTRY e = {}, river = {};
            wcscpy(e.szField[1], L"多摩川");
            int n = 0;
            ASSERT_TRUE(KMSetKojiInfo(L"WATERINFOM_SEC", 1, &e, &n));
            ASSERT_TRUE(KMGetKojiInfo(L"WATERINFOM_SEC", 1, &e, &n));
            wcscpy(river.szField[0], c.stored);
            ASSERT_TRUE(KMSetKojiInfo(e.szField[3], 1, &river, &n));
        }
        ASSERT_NO_FATAL_FAILURE(OpenStored(22));
        DestroyWizPageById(Page());
        ShowKjWizPage(162);
        ASSERT_EQ(Page(), 162);
        ASSERT_NO_FATAL_FAILURE(Cell(475, 0, 0, L"多摩川"));
        ASSERT_NO_FATAL_FAILURE(Cell(475, 0, 2, c.typed));
        std::wstring shown = L"(none)";
        const bool opened = kjwiz_test::OpenPicker(F(), 484, 475, [&](const kjwiz_test::PickerSeen &s) {
            // What the dialog shows of the river code, then confirmed as the user would.
            wchar_t t[64] = L"";
            for (HWND ch = GetWindow(s.dlg, GW_CHILD); ch; ch = GetWindow(ch, GW_HWNDNEXT)) {
                GetWindowTextW(ch, t, 64);
                if (wcsstr(t, L"830301")) shown = t;
            }
            SendMessageW(s.dlg, WM_COMMAND, IDOK, 0);
        });
        ASSERT_TRUE(opened);
        if (*c.typed) EXPECT_EQ(shown, c.typed) << "the dialog shows the typed code";
        else EXPECT_EQ(shown, L"(none)") << "the dialog shows the cleared code";
        EXPECT_EQ(GetWizListCell(F(), 475, 0, 2), c.typed) << "the list filled again after the dialog";
        EXPECT_EQ(GetWizListCell(F(), 475, 0, 0), L"多摩川");
    }
}

// The design location page keeps empty water-system entries: after the dialog is confirmed the
// list filled again shows no marks in the row of an emptied last entry and adds no further empty
// row, while a filled row keeps its marks.
TEST_F(Pickers, AfterTheWaterSystemDialogAnEmptyLastRowShowsNoMarks)
{
    ClearKojiRecord();
    ASSERT_TRUE(KMInitKojiInfo());
    for (const wchar_t *name : {L"多摩川", L"鶴見川"}) {
        ZEDIR_HISTORY_ENTRY e = {};
        wcscpy(e.szField[1], name);
        int n = 0;
        KMGetKojiInfo(L"WATERINFOM_SEC", 0, nullptr, &n);
        ASSERT_TRUE(KMSetKojiInfo(L"WATERINFOM_SEC", n + 1, &e, &n));
    }
    ASSERT_NO_FATAL_FAILURE(OpenStored(11));
    DestroyWizPageById(Page());
    ShowKjWizPage(152);
    ASSERT_EQ(Page(), 152);
    ASSERT_EQ(GetWizListCell(F(), 475, 1, 1), L"鶴見川");
    ASSERT_NO_FATAL_FAILURE(Cell(475, 1, 1, L""));
    ASSERT_EQ(GetWizListRowCount(F(), 475), 3);
    // The filled row is picked and its name changed in the dialog; the emptied row stays the
    // last entry.
    LVITEMW sel = {};
    sel.stateMask = sel.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendDlgItemMessageW(F(), 475, LVM_SETITEMSTATE, 0, (LPARAM)&sel);
    const bool opened = kjwiz_test::OpenPicker(F(), 484, 475, [&](const kjwiz_test::PickerSeen &s) {
        SetDlgItemTextW(s.dlg, 1016, L"多摩川水系");
        SendMessageW(s.dlg, WM_COMMAND, IDOK, 0);
    });
    ASSERT_TRUE(opened);
    ASSERT_EQ(GetWizListRowCount(F(), 475), 2);
    EXPECT_EQ(GetWizListCell(F(), 475, 0, 1), L"多摩川水系");
    for (int col = 3; col <= 5; col++) {
        EXPECT_EQ(GetWizListCell(F(), 475, 0, col), L"無し") << col;
        EXPECT_EQ(GetWizListCell(F(), 475, 1, col), L"") << col;
    }
}

// Water-system rows that cannot be written before the water-system dialog open no dialog: the
// user is told, the history stays as it was and the rows typed stay in the list.
TEST_F(Pickers, WaterRowsThatCannotBeWrittenOpenNoDialog)
{
    for (int failing : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "failing write " << failing);
        ClearKojiRecord();
        ASSERT_TRUE(KMInitKojiInfo());
        ZEDIR_HISTORY_ENTRY e = {};
        wcscpy(e.szField[1], L"多摩川");
        int n = 0;
        ASSERT_TRUE(KMSetKojiInfo(L"WATERINFOM_SEC", 1, &e, &n));
        ASSERT_NO_FATAL_FAILURE(OpenStored(21));
        DestroyWizPageById(Page());
        ShowKjWizPage(162);
        ASSERT_EQ(Page(), 162);
        ASSERT_NO_FATAL_FAILURE(Cell(475, 0, 0, L"相模川"));
        ASSERT_NO_FATAL_FAILURE(Cell(475, 1, 0, L"鶴見川"));
        gWarnings.clear();
        KMFailKojiInfoWriteForTests(failing);
        const bool opened = kjwiz_test::OpenPicker(F(), 484, 475, nullptr);
        KMFailKojiInfoWriteForTests(0);
        EXPECT_FALSE(opened);
        ASSERT_EQ(gWarnings.size(), 1u);
        EXPECT_EQ(gWarnings[0], L"水系・路線情報を保存できませんでした。");
        KMGetKojiInfo(L"WATERINFOM_SEC", 0, nullptr, &n);
        EXPECT_EQ(n, 1);
        ASSERT_TRUE(KMGetKojiInfo(L"WATERINFOM_SEC", 1, &e, &n));
        EXPECT_STREQ(e.szField[1], L"多摩川");
        EXPECT_EQ(GetWizListCell(F(), 475, 0, 0), L"相模川");
        EXPECT_EQ(GetWizListCell(F(), 475, 1, 0), L"鶴見川");
    }
}

}  // namespace
