// Editing the cells of the wizard's lists in place: the editor's limit, characters and guidance
// by list, column and plan flag, the empty row kept at the end, and the columns fitted to the rows.
#include "main/kjwizard/kjwiz_guide.h"
#include "main/kjwizard/tests/kjwiz_wizard_fixture.h"

namespace {

struct CellEditing : WizardFixture {
    HWND MakeList(int id, int pf)
    {
        lpKjWiz->nPlanFlag = pf;
        EnsureWizGuideBox();
        HWND lv = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SINGLESEL, 60, 200,
                                  590, 110, F(), (HMENU)(INT_PTR)id, nullptr, nullptr);
        FillWizInfoList(F(), id, pf);
        return lv;
    }
    // A double click in the middle of a cell; the window that then has the focus.
    HWND DoubleClick(HWND lv, int row, int column)
    {
        SetFocus(lv);  // the first click of the two
        RECT rc = {};
        rc.top = column;
        rc.left = LVIR_BOUNDS;
        SendMessageW(lv, LVM_GETSUBITEMRECT, row, (LPARAM)&rc);
        if (column == 0) rc.right = rc.left + (int)SendMessageW(lv, LVM_GETCOLUMNWIDTH, 0, 0);
        SendMessageW(lv, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2));
        return GetFocus();
    }
    std::wstring Guide()
    {
        wchar_t b[512] = L"";
        GetWindowTextW(lpKjWiz->hGuideEdit, b, 512);
        return b;
    }
    int Rows(int id) { return GetWizListRowCount(F(), id); }
};

TEST_F(CellEditing, TheEditorTakesTheLimitCharactersAndGuidanceOfItsCell)
{
    struct Case {
        int list, pf, column, limit;
        bool digits;
        UINT guide;
    } cases[] = {
        {473, 1, 1, 128, false, 33239}, {473, 1, 0, 5, true, 33336},   {475, 301, 0, 2, false, 33385},
        {475, 301, 2, 1, true, 33263},  {483, 13, 0, 17, false, 33289}, {476, 19, 0, 40, false, 33393},
    };
    for (const Case &c : cases) {
        HWND lv = MakeList(c.list, c.pf);
        HWND edit = DoubleClick(lv, 0, c.column);
        ASSERT_EQ(GetParent(edit), lv) << c.list << " " << c.column;
        EXPECT_EQ(GetDlgCtrlID(edit), 500);
        EXPECT_EQ((int)SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), c.limit) << c.list << " " << c.column;
        EXPECT_EQ((GetWindowLongW(edit, GWL_STYLE) & ES_NUMBER) != 0, c.digits) << c.list << " " << c.column;
        EXPECT_EQ(Guide(), KjWizGuideText(c.guide)) << c.list << " " << c.column;
        DestroyWindow(lv);
    }
    // A column the plan flag does not let be edited opens nothing.
    HWND lv = MakeList(475, 8);
    HWND focus = DoubleClick(lv, 0, 0);
    EXPECT_EQ(focus, lv);
    DestroyWindow(lv);
}

TEST_F(CellEditing, EnterKeepsOneEmptyRowUpToTheListsLimit)
{
    HWND lv = MakeList(476, 1);
    ASSERT_EQ(Rows(476), 1);
    const wchar_t *words[] = {L"橋梁", L"道路", L"河川", L"砂防", L"港湾"};
    for (int r = 0; r < 5; r++) {
        HWND edit = DoubleClick(lv, r, 0);
        ASSERT_EQ(GetParent(edit), lv) << r;
        SetWindowTextW(edit, words[r]);
        SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
        EXPECT_EQ(GetWizListCell(F(), 476, r, 0), words[r]);
        EXPECT_EQ(Rows(476), r < 4 ? r + 2 : 5) << r;
    }
    // Leaving the box commits it too.
    HWND edit = DoubleClick(lv, 2, 0);
    SetWindowTextW(edit, L"海岸");
    SetFocus(lv);
    EXPECT_EQ(GetWizListCell(F(), 476, 2, 0), L"海岸");
    EXPECT_FALSE(IsWindow(edit));
}

// A stored list offers its blank row up to the number of rows its validator takes: five
// business fields for 301-303 and 511, 521, 531, three for the other design editions.
TEST_F(CellEditing, TheBusinessFieldListOffersARowUpToItsEditionsLimit)
{
    struct Case {
        int pf, stored, rows;
    } cases[] = {{11, 2, 3}, {11, 3, 3}, {511, 3, 4}, {521, 4, 5}, {531, 5, 5}, {301, 3, 4}, {80, 3, 3}};
    for (const Case &c : cases) {
        ASSERT_TRUE(KMInitKojiInfo());
        int n = 0;
        for (int i = 0; i < c.stored; i++) {
            ZEDIR_HISTORY_ENTRY e = {};
            swprintf(e.szField[0], 256, L"A%04d", i + 1);
            ASSERT_TRUE(KMSetKojiInfo(L"GYOMUBUN_SEC", n + 1, &e, &n));
        }
        HWND lv = MakeList(479, c.pf);
        EXPECT_EQ(Rows(479), c.rows) << c.pf << " with " << c.stored;
        EXPECT_EQ(GetWizListCell(F(), 479, c.stored - 1, 0), L"A000" + std::to_wstring(c.stored)) << c.pf;
        DestroyWindow(lv);
    }
}

// The tidy-up of a list: empty rows found and removed, the only row of a list kept, one empty
// row for the next entry; and the lists known by their windows.
TEST_F(CellEditing, EmptyRowsAreFoundRemovedAndOneIsKeptForTheNextEntry)
{
    HWND lv = MakeList(473, 1);
    auto Fill = [&](std::initializer_list<const wchar_t *> rows) {
        SendMessageW(lv, LVM_DELETEALLITEMS, 0, 0);
        int r = 0;
        for (const wchar_t *t : rows) {
            InsertWizListItem(F(), 473, L"", r, 0);
            SetWizListItemText(F(), 473, t, r, 1);  // column 1: a row with only a name is not empty
            ++r;
        }
    };
    auto Texts = [&] {
        std::vector<std::wstring> out;
        for (int r = 0; r < Rows(473); ++r) out.push_back(GetWizListCell(F(), 473, r, 1));
        return out;
    };
    using V = std::vector<std::wstring>;
    Fill({L"長野市", L"", L"松本市", L""});
    EXPECT_EQ(RemoveEmptyWizListRows(F(), 473, FALSE), 3) << "the last empty row, nothing removed";
    EXPECT_EQ(Texts(), (V{L"長野市", L"", L"松本市", L""}));
    EXPECT_EQ(RemoveEmptyWizListRows(F(), 473, TRUE), 2);
    EXPECT_EQ(Texts(), (V{L"長野市", L"松本市"})) << "removing keeps no empty row";
    EXPECT_EQ(RemoveEmptyWizListRows(F(), 473, TRUE), -1);
    Fill({L""});
    EXPECT_EQ(RemoveEmptyWizListRows(F(), 473, TRUE), 0);
    EXPECT_EQ(Rows(473), 1) << "the only row stays";
    Fill({L"", L""});
    RemoveEmptyWizListRows(F(), 473, TRUE);
    EXPECT_EQ(Rows(473), 1);
    // The tidy-up keeps one empty row at the end, below the cap only.
    Fill({L"", L"長野市", L"", L""});
    EXPECT_EQ(DeleteEmptyListRows(F(), 473, 0), 1);
    EXPECT_EQ(Texts(), (V{L"長野市", L""}));
    Fill({L"a", L"b"});
    EXPECT_EQ(DeleteEmptyListRows(F(), 473, 2), -1);
    EXPECT_EQ(Texts(), (V{L"a", L"b"}));

    EXPECT_EQ(GetWizListCtrlId(lv), 473);
    EXPECT_EQ(GetWizListCtrlId(F()), 0);
    EXPECT_EQ(GetWizListCtrlId(lpKjWiz->hGuideEdit), 0);
    DestroyWindow(lv);
    HWND other = MakeList(503, 23);
    EXPECT_EQ(GetWizListCtrlId(other), 503);
    DestroyWindow(other);
}

TEST_F(CellEditing, TheStationListsKindDecidesTheLimitsOfItsValues)
{
    HWND lv = MakeList(503, 23);
    HWND combo = DoubleClick(lv, 0, 0);
    ASSERT_EQ(GetDlgCtrlID(combo), 504);
    EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(Guide(), KjWizGuideText(33079));
    SendMessageW(combo, CB_SETCURSEL, 2, 0);
    HWND edit = DoubleClick(lv, 0, 1);
    EXPECT_EQ(GetWizListCell(F(), 503, 0, 0), L"距離標");
    ASSERT_EQ(GetDlgCtrlID(edit), 500);
    EXPECT_EQ((int)SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), 3);
    EXPECT_EQ(Guide(), KjWizGuideText(33270));
    // The guidance is the program's string table entry.
    EXPECT_EQ(Guide(), L"半角英数字　3文字　条件付き必須入力\r\n(自)n+m　nを3桁で入力して下さい。");
    SetWindowTextW(edit, L"12");
    SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(Rows(503), 2) << "a kind and a value: an empty row follows";
}

TEST_F(CellEditing, ASixthRowMakesRoomForTheScrollBar)
{
    HWND lv = MakeList(473, 2);
    int wide = (int)SendMessageW(lv, LVM_GETCOLUMNWIDTH, 1, 0);
    while (Rows(473) < 5) InsertWizListItem(F(), 473, L"", Rows(473), 0);
    EXPECT_EQ(SendMessageW(lv, LVM_GETCOLUMNWIDTH, 1, 0), wide);
    InsertWizListItem(F(), 473, L"", 5, 0);
    EXPECT_EQ(SendMessageW(lv, LVM_GETCOLUMNWIDTH, 1, 0), wide - 20);
    InsertWizListItem(F(), 473, L"", 6, 0);
    EXPECT_EQ(SendMessageW(lv, LVM_GETCOLUMNWIDTH, 1, 0), wide - 20);
    SendMessageW(lv, LVM_DELETEITEM, 6, 0);
    EXPECT_EQ(SendMessageW(lv, LVM_GETCOLUMNWIDTH, 1, 0), wide - 20) << "six rows still need the scroll bar";
    SendMessageW(lv, LVM_DELETEITEM, 5, 0);
    EXPECT_EQ(SendMessageW(lv, LVM_GETCOLUMNWIDTH, 1, 0), wide);
    // Five rows, six, five again: the column is as wide as it was.
    InsertWizListItem(F(), 473, L"", 5, 0);
    SendMessageW(lv, LVM_DELETEITEM, 5, 0);
    EXPECT_EQ(SendMessageW(lv, LVM_GETCOLUMNWIDTH, 1, 0), wide);
}

// The date pickers tell what to pick, in the words of the edition.
TEST_F(CellEditing, DatePickersShowTheGuidanceOfTheEdition)
{
    EnsureWizGuideBox();
    struct Case {
        int pf, id;
        UINT guide;
    } cases[] = {{1, 314, 33245}, {511, 315, 33246}, {76, 314, 33352}, {4, 315, 33353}, {21, 314, 33247}, {802, 315, 33248}};
    for (const Case &c : cases) {
        lpKjWiz->nPlanFlag = c.pf;
        NMHDR nm = {nullptr, (UINT_PTR)c.id, (UINT)NM_SETFOCUS};
        EXPECT_EQ(SendMessageW(F(), WM_NOTIFY, c.id, (LPARAM)&nm), 1) << c.pf;
        EXPECT_EQ(Guide(), KjWizGuideText(c.guide)) << c.pf << " " << c.id;
    }
}

}  // namespace

namespace {

// The orderer-code texts of the 2016 editions end with the code table's address, a setting of
// the installation; without the setting the texts end with their line break.
TEST_F(CellEditing, OrdererCodeGuidanceEndsWithTheCodeTableAddress)
{
    EnsureWizGuideBox();
    std::wstring url = TempDir(L"kjwiz_url") + L"\\url.dat";
    DeleteFileW(url.c_str());
    wcscpy(g.szUrlDat, url.c_str());
    ShowFieldGuide(F(), 330, 561);
    EXPECT_EQ(Guide(), KjWizGuideText(33448));
    WritePrivateProfileStringW(L"ordercode", L"url", L"https://www.example.jp/cri_otherdoc/", url.c_str());
    for (auto [pf, text] : {std::pair{511, 33435u}, std::pair{571, 33448u}}) {
        ShowFieldGuide(F(), 330, pf);
        EXPECT_EQ(Guide(), std::wstring(KjWizGuideText(text)) + L"https://www.example.jp/cri_otherdoc/") << pf;
    }
    ShowFieldGuide(F(), 330, 81);
    EXPECT_EQ(Guide(), KjWizGuideText(34360));
    DeleteFileW(url.c_str());
    g.szUrlDat[0] = 0;
}

TEST_F(CellEditing, AnEmptiedWaterRowTakesItsEntryAwayOnceItsDialogIsDone)
{
    ASSERT_TRUE(KMInitKojiInfo());
    int n = 0;
    for (const wchar_t *name : {L"多摩川", L"相模川", L"鶴見川"}) {
        ZEDIR_HISTORY_ENTRY e = {};
        wcscpy(e.szField[1], L"8303");
        wcscpy(e.szField[2], name);
        ASSERT_TRUE(KMSetKojiInfo(L"WATERINFOM_SEC", n + 1, &e, &n));
    }
    auto names = [] {
        std::vector<std::wstring> out;
        int count = 0;
        KMGetKojiInfo(L"WATERINFOM_SEC", 0, nullptr, &count);
        for (int i = 1; i <= count; ++i) {
            ZEDIR_HISTORY_ENTRY e = {};
            KMGetKojiInfo(L"WATERINFOM_SEC", i, &e, &count);
            out.push_back(e.szField[2]);
        }
        return out;
    };
    HWND lv = MakeList(475, 21);
    ASSERT_EQ(Rows(475), 4);  // three entries and the empty row for a new one
    // The user empties the second row; the fourth stays empty.
    SetWizListItemText(F(), 475, L"", 1, 0);
    SetWizListItemText(F(), 475, L"", 1, 1);
    StoreWaterRowsForDialog(F(), 162, 21);
    EXPECT_EQ(names(), (std::vector<std::wstring>{L"多摩川", L"", L"鶴見川"}));
    RemoveEmptyWaterInfoEntries(162);
    EXPECT_EQ(names(), (std::vector<std::wstring>{L"多摩川", L"鶴見川"}));

    // An entry without texts that still has routes of its own stays; design layouts also look
    // at field 1.
    ZEDIR_HISTORY_ENTRY e = {};
    int count = 0;
    ASSERT_TRUE(KMGetKojiInfo(L"WATERINFOM_SEC", 2, &e, &count));
    ZEDIR_HISTORY_ENTRY route = {};
    wcscpy(route.szField[0], L"国道16号");
    int routes = 0;
    ASSERT_TRUE(KMGetKojiInfo(e.szField[4], 0, nullptr, &routes));
    ASSERT_TRUE(KMSetKojiInfo(e.szField[4], routes + 1, &route, &routes));
    e.szField[1][0] = e.szField[2][0] = 0;
    ASSERT_TRUE(KMSetKojiInfo(L"WATERINFOM_SEC", 2, &e, &count));
    ZEDIR_HISTORY_ENTRY design = {};
    wcscpy(design.szField[0], L"12");
    ASSERT_TRUE(KMSetKojiInfo(L"WATERINFOM_SEC", 3, &design, &count));
    RemoveEmptyWaterInfoEntries(392);
    EXPECT_EQ(names(), (std::vector<std::wstring>{L"多摩川", L"", L""}));
    RemoveEmptyWaterInfoEntries(162);
    EXPECT_EQ(names(), (std::vector<std::wstring>{L"多摩川", L""}));
    DestroyWindow(lv);
}

// The entry the water-system dialog opens on: the selected row; the blank last row a new entry
// (0); with nothing selected, entry 1 for the two-column works lists and the last row for the
// others (the blank row: a new entry; with a list only looked at, the last entry). A list just
// filled has its last entry selected, so the dialog opens on it before any click.
TEST_F(CellEditing, TheWaterDialogOpensOnTheSelectedRowOrByItsListWithNone)
{
    struct Case {
        int layout, pf, select;  // -1: the selection taken away, -2: as filled
        int browsing, row;
    } cases[] = {
        {134, 304, -1, 0, 1}, {162, 21, -1, 0, 1}, {152, 511, -1, 0, 3}, {392, 301, -1, 0, 3}, {162, 22, -1, 0, 3},
        {134, 304, 2, 0, 0},  {152, 511, 2, 0, 3}, {152, 511, 1, 0, 2},  {134, 304, 0, 0, 1},  {152, 511, -1, 1, 2},
        {134, 304, -1, 1, 1}, {134, 304, -2, 0, 2}, {162, 21, -2, 0, 2}, {152, 511, -2, 0, 2}, {152, 511, -2, 1, 2},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(KMInitKojiInfo());
        int n = 0;
        for (const wchar_t *name : {L"多摩川", L"相模川"}) {
            ZEDIR_HISTORY_ENTRY e = {};
            wcscpy(e.szField[0], L"83");
            wcscpy(e.szField[1], L"8303");
            wcscpy(e.szField[2], name);
            ASSERT_TRUE(KMSetKojiInfo(L"WATERINFOM_SEC", n + 1, &e, &n));
        }
        g.bks.bBrowsing = c.browsing;
        HWND lv = MakeList(475, c.pf);
        ASSERT_EQ(Rows(475), c.browsing ? 2 : 3) << c.layout << " " << c.pf;
        EXPECT_EQ(SendMessageW(lv, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED), 1) << "filled " << c.pf;
        if (c.select == -1) {
            LVITEMW none = {};
            none.stateMask = LVIS_SELECTED;
            SendMessageW(lv, LVM_SETITEMSTATE, (WPARAM)-1, (LPARAM)&none);
        }
        if (c.select >= 0) {
            LVITEMW it = {};
            it.stateMask = it.state = LVIS_SELECTED;
            SendMessageW(lv, LVM_SETITEMSTATE, c.select, (LPARAM)&it);
        }
        EXPECT_EQ(StoreWaterRowsForDialog(F(), c.layout, c.pf), c.row)
            << c.layout << " " << c.pf << " selected " << c.select << " browsing " << c.browsing;
        g.bks.bBrowsing = 0;
        DestroyWindow(lv);
    }
}

// The columns take their position as their format; a written cell selects its row, an inserted
// row only when it has a text; clearing the record leaves the entry history alone.
TEST_F(CellEditing, ListHelpersFormatColumnsAndSelectTheRowWritten)
{
    ASSERT_TRUE(KMInitKojiInfo());
    ZEDIR_HISTORY_ENTRY e = {};
    wcscpy(e.szField[0], L"13101");
    wcscpy(e.szField[1], L"東京都千代田区");
    int n = 0;
    ASSERT_TRUE(KMSetKojiInfo(L"JYUSHO_SEC", 1, &e, &n));
    HWND lv = MakeList(473, 21);
    for (int c = 0; c < 2; c++) {
        LVCOLUMNW col = {};
        col.mask = LVCF_FMT | LVCF_SUBITEM;
        ASSERT_TRUE(SendMessageW(lv, LVM_GETCOLUMNW, c, (LPARAM)&col));
        EXPECT_EQ(col.fmt & LVCFMT_JUSTIFYMASK, c == 0 ? LVCFMT_LEFT : LVCFMT_RIGHT) << c;
        EXPECT_EQ(col.iSubItem, c);
    }
    auto selected = [&] { return (int)SendMessageW(lv, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED); };
    EXPECT_EQ(selected(), 0);
    EXPECT_EQ(InsertWizListItem(F(), 473, L"", 2, 0), 2);
    EXPECT_EQ(selected(), 0);
    EXPECT_EQ(InsertWizListItem(F(), 473, L"13102", 3, 7), 3);
    EXPECT_EQ(selected(), 3);
    EXPECT_EQ(GetWizListCell(F(), 473, 3, 0), L"13102");
    EXPECT_TRUE(SetWizListItemText(F(), 473, L"", 1, 1));
    EXPECT_EQ(selected(), 1);
    EXPECT_EQ(InsertWizListColumn(F(), 473, L"備考", 2, 80, LVCFMT_CENTER), 2);

    wcscpy(KjWizZedirInf.工事名称, L"橋梁補修工事");
    ClearKojiRecord();
    EXPECT_EQ(KjWizZedirInf.工事名称[0], 0);
    ZEDIR_HISTORY_ENTRY kept = {};
    ASSERT_TRUE(KMGetKojiInfo(L"JYUSHO_SEC", 1, &kept, &n));
    EXPECT_STREQ(kept.szField[1], L"東京都千代田区");
    EXPECT_EQ(Rows(473), 4);
    DestroyWindow(lv);
}

}  // namespace

namespace {

// The guidance box follows the focus from field to field, as the user tabs or clicks through
// the page (the frame dropped the fields' focus notifications, so the box kept its old text).
TEST_F(CellEditing, TheGuidanceFollowsTheFocusedField)
{
    EnsureWizGuideBox();
    lpKjWiz->nPlanFlag = 1;
    HWND name = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 60, 60, 200, 20, F(),
                                (HMENU)(INT_PTR)305, nullptr, nullptr);
    HWND field = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 60, 90, 200, 20, F(),
                                 (HMENU)(INT_PTR)307, nullptr, nullptr);
    ASSERT_TRUE(name && field);
    ASSERT_TRUE(KjWizGuideText(33213) && KjWizGuideText(33225));
    SetFocus(name);
    EXPECT_EQ(Guide(), KjWizGuideText(33213));
    SetFocus(field);
    EXPECT_EQ(Guide(), KjWizGuideText(33225));
    SetFocus(name);
    EXPECT_EQ(Guide(), KjWizGuideText(33213));
    EXPECT_EQ(Page(), lpKjWiz->nPageId);
    DestroyWindow(name);
    DestroyWindow(field);
}

}  // namespace

namespace {

// The frame answers the fields' focus notifications with whether their guidance was shown, and
// every other command with 0.
TEST_F(CellEditing, TheFrameAnswersFocusNotificationsWithTheGuidanceShown)
{
    EnsureWizGuideBox();
    lpKjWiz->nPlanFlag = 1;
    HWND name = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 60, 60, 200, 20, F(),
                                (HMENU)(INT_PTR)305, nullptr, nullptr);
    HWND combo = CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 60, 90, 200, 120, F(),
                                 (HMENU)(INT_PTR)330, nullptr, nullptr);
    ASSERT_TRUE(name && combo);
    struct Case {
        int id, code;
        LRESULT result;
    } cases[] = {{305, EN_SETFOCUS, 1}, {305, EN_KILLFOCUS, 1}, {330, CBN_SETFOCUS, 1}, {330, CBN_KILLFOCUS, 1},
                 {305, EN_CHANGE, 0},   {330, CBN_SELCHANGE, 0}, {465, BN_SETFOCUS, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(SendMessageW(F(), WM_COMMAND, MAKEWPARAM(c.id, c.code), (LPARAM)GetDlgItem(F(), c.id)), c.result)
            << c.id << " " << c.code;
    EXPECT_EQ(Guide(), KjWizGuideText(33080));
    // Without the guidance box nothing can be shown.
    DestroyWindow(lpKjWiz->hGuideEdit);
    lpKjWiz->hGuideEdit = nullptr;
    EXPECT_EQ(SendMessageW(F(), WM_COMMAND, MAKEWPARAM(305, EN_SETFOCUS), (LPARAM)name), 0);
    DestroyWindow(name);
    DestroyWindow(combo);
}

// The close button of a wizard that must be finished does nothing but repaint the back and next
// buttons (Back has no size on the first page).
TEST_F(CellEditing, AWizardThatMustBeFinishedRepaintsItsButtonsOnClose)
{
    bKjWizNoCancel = 1;
    ASSERT_TRUE(lpKjWiz->hNextBtn);
    UpdateWindow(F());
    ValidateRect(lpKjWiz->hNextBtn, nullptr);
    Command(IDC_KJWIZ_CLOSE);
    EXPECT_TRUE(lpKjWiz->hWnd);
    EXPECT_TRUE(GetUpdateRect(lpKjWiz->hNextBtn, nullptr, FALSE));
}

}  // namespace

namespace {

// A page's water-system list shows no entry that carries nothing: the empty entries are taken
// away before the list is read, by the rule of the plan flag's page (the design pages keep an
// entry that has only its code).
TEST_F(CellEditing, TheWaterListDropsEntriesThatCarryNothingWhenItIsBuilt)
{
    struct Case {
        int pf;
        std::vector<std::wstring> kept;  // field 1 of the entries left
    } cases[] = {
        {21, {L"", L"83"}},
        {304, {L"", L"83"}},
        {511, {L"", L"83", L"84"}},
        {301, {L"", L"83", L"84"}},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(KMInitKojiInfo());
        int n = 0;
        ZEDIR_HISTORY_ENTRY empty = {}, full = {}, codeOnly = {};
        wcscpy(full.szField[0], L"83");
        wcscpy(full.szField[1], L"8303");
        wcscpy(full.szField[2], L"多摩川");
        wcscpy(codeOnly.szField[0], L"84");
        // An entry whose texts are empty but whose routes are not stays too.
        ZEDIR_HISTORY_ENTRY routed = {};
        for (ZEDIR_HISTORY_ENTRY *e : {&routed, &empty, &full, &empty, &codeOnly})
            ASSERT_TRUE(KMSetKojiInfo(L"WATERINFOM_SEC", n + 1, e, &n));
        ZEDIR_HISTORY_ENTRY first = {}, route = {};
        ASSERT_TRUE(KMGetKojiInfo(L"WATERINFOM_SEC", 1, &first, &n));
        wcscpy(route.szField[0], L"0101");
        int routes = 0;
        ASSERT_TRUE(KMSetKojiInfo(first.szField[3], 1, &route, &routes));

        HWND lv = MakeList(475, c.pf);
        int count = 0;
        KMGetKojiInfo(L"WATERINFOM_SEC", 0, nullptr, &count);
        std::vector<std::wstring> kept;
        for (int i = 1; i <= count; ++i) {
            ZEDIR_HISTORY_ENTRY e = {};
            KMGetKojiInfo(L"WATERINFOM_SEC", i, &e, &count);
            kept.push_back(e.szField[0]);
        }
        EXPECT_EQ(kept, c.kept) << c.pf;
        EXPECT_EQ(Rows(475), int(c.kept.size()) + 1) << c.pf;
        DestroyWindow(lv);
    }
}

}  // namespace
