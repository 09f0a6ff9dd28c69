// The marking of required and conditionally required fields, read from the record and the fields.
#include "main/kjwizard/tests/kjwiz_wizard_fixture.h"

namespace {

using FieldColours = WizardFixture;

TEST_F(FieldColours, EmptyFieldsAreMarkedByWhatTheEditionRequires)
{
    ClearKojiRecord();
    szKjWizNameCopy[0] = 0;
    wcscpy(KjWizZedirInfEx.工事実績システム登録番号, L"1234567890");  // AGRIS stays empty
    struct Case {
        int id, pf, mark;
    };
    const Case cases[] = {
        {333, 3, KJWIZ_MARK_CONDITIONAL}, {333, 1, KJWIZ_MARK_REQUIRED}, {333, 4, KJWIZ_MARK_NONE},
        {334, 25, KJWIZ_MARK_CONDITIONAL}, {336, 2, KJWIZ_MARK_CONDITIONAL}, {336, 11, KJWIZ_MARK_REQUIRED},
        {341, 23, KJWIZ_MARK_REQUIRED}, {341, 2, KJWIZ_MARK_CONDITIONAL},
        {366, 11, KJWIZ_MARK_REQUIRED}, {366, 14, KJWIZ_MARK_CONDITIONAL}, {366, 1, KJWIZ_MARK_NONE},
        {318, 1, KJWIZ_MARK_CONDITIONAL}, {305, 76, KJWIZ_MARK_REQUIRED}, {302, 76, KJWIZ_MARK_NONE},
        // The registration number is the AGRIS one for the agriculture and old design editions.
        {317, 1, KJWIZ_MARK_REQUIRED}, {317, 11, KJWIZ_MARK_NONE}, {317, 2, KJWIZ_MARK_NONE},
        {343, 301, KJWIZ_MARK_REQUIRED}, {343, 16, KJWIZ_MARK_NONE}, {999, 1, KJWIZ_MARK_NONE},
        // The field and the industry of works are required in every expressway edition.
        {307, 8, KJWIZ_MARK_REQUIRED}, {307, 801, KJWIZ_MARK_REQUIRED}, {308, 802, KJWIZ_MARK_REQUIRED},
        {307, 11, KJWIZ_MARK_NONE},
    };
    for (const Case &c : cases) EXPECT_EQ(KjWizFieldMark(c.id, c.pf), c.mark) << c.id << " under " << c.pf;
    // A value in any of a location row's three kinds clears its mark; the name is the stored
    // one, not the copy of what is typed.
    wcscpy(KjWizZedirInfEx.起点側距離標_n, L"12");
    EXPECT_EQ(KjWizFieldMark(318, 1), KJWIZ_MARK_NONE);
    EXPECT_EQ(KjWizFieldMark(319, 1), KJWIZ_MARK_CONDITIONAL);
    wcscpy(szKjWizNameCopy, L"工事");
    EXPECT_EQ(KjWizFieldMark(305, 76), KJWIZ_MARK_REQUIRED);
    wcscpy(KjWizZedirInf.工事名称, L"工事");
    EXPECT_EQ(KjWizFieldMark(305, 76), KJWIZ_MARK_NONE);
    szKjWizNameCopy[0] = 0;
}

TEST_F(FieldColours, ComboFieldsTakeTheColourOfTheirRoleUntilTheRecordHoldsTheirValue)
{
    ASSERT_NO_FATAL_FAILURE(OpenStored(3));
    ASSERT_EQ(Page(), 131);
    auto Colour = [&](int id) {
        COMBOBOXINFO ci = {sizeof ci};
        GetComboBoxInfo(GetDlgItem(F(), id), &ci);
        HDC dc = GetDC(ci.hwndItem);
        SendMessageW(F(), WM_CTLCOLOREDIT, (WPARAM)dc, (LPARAM)ci.hwndItem);
        COLORREF c = GetBkColor(dc);
        ReleaseDC(ci.hwndItem, dc);
        return c;
    };
    EXPECT_EQ(Colour(330), RGB(255, 208, 208));
    EXPECT_EQ(Colour(333), RGB(255, 255, 192));
    // The colour follows the record, not the text: typing alone keeps it, the stored value
    // clears it, and a field emptied on screen stays white while the record holds its value.
    Type(330, L"12345678");
    EXPECT_EQ(Colour(330), RGB(255, 208, 208));
    wcscpy(KjWizZedirInf.発注者コード, L"12345678");
    EXPECT_EQ(Colour(330), RGB(255, 255, 255));
    Type(330, L"");
    EXPECT_EQ(Colour(330), RGB(255, 255, 255));
    // A plain edit field the same way.
    auto EditColour = [&](int id) {
        HWND e = GetDlgItem(F(), id);
        HDC dc = GetDC(e);
        SendMessageW(F(), WM_CTLCOLOREDIT, (WPARAM)dc, (LPARAM)e);
        COLORREF c = GetBkColor(dc);
        ReleaseDC(e, dc);
        return c;
    };
    KjWizZedirInf.工事名称[0] = 0;
    Type(305, L"工事");
    EXPECT_EQ(EditColour(305), RGB(255, 208, 208));
    wcscpy(KjWizZedirInf.工事名称, L"工事");
    EXPECT_EQ(EditColour(305), RGB(255, 255, 255));

    // The edit fields are found once per page through the slots of their roles: 330 in the
    // first, 333's conditional colour in the tenth; the other slots are not looked up yet.
    COMBOBOXINFO e330 = {sizeof e330}, e333 = {sizeof e333};
    GetComboBoxInfo(GetDlgItem(F(), 330), &e330);
    GetComboBoxInfo(GetDlgItem(F(), 333), &e333);
    EXPECT_EQ(lpKjWiz->hComboEdits[0], e330.hwndItem);
    EXPECT_EQ(lpKjWiz->hComboEdits[9], e333.hwndItem);
    EXPECT_EQ(lpKjWiz->hComboEdits[3], (HWND)(INT_PTR)-1);
    // The enumeration fills the free slots only and ends when none is left.
    HWND saved[KJWIZ_COMBO_EDITS];
    memcpy(saved, lpKjWiz->hComboEdits, sizeof saved);
    lpKjWiz->hComboEdits[4] = nullptr;
    EXPECT_TRUE(CollectWizChildWindow(F(), 0));
    EXPECT_EQ(lpKjWiz->hComboEdits[4], F());
    EXPECT_FALSE(CollectWizChildWindow(F(), 0)) << "no slot free";
    memcpy(lpKjWiz->hComboEdits, saved, sizeof saved);
}

// A list filled on the page loses its must-fill colour at once, and an emptied one gets it back;
// its headings are not cut.
TEST_F(FieldColours, ListsFollowTheirRowsAndShowWholeHeadings)
{
    ASSERT_EQ(Page(), 101);
    Next();
    Next();
    ASSERT_EQ(Page(), 123);  // the works basics: the work-type list 472 starts empty
    HWND lv = GetDlgItem(F(), 472);
    ASSERT_TRUE(lv);
    EXPECT_EQ((COLORREF)SendMessageW(lv, LVM_GETBKCOLOR, 0, 0), RGB(255, 208, 208));
    ASSERT_EQ(AddToCappedWizList(F(), 472, 5, L"道路改良"), 1);
    EXPECT_EQ((COLORREF)SendMessageW(lv, LVM_GETBKCOLOR, 0, 0), GetSysColor(COLOR_WINDOW));
    SetWizListItemText(F(), 472, L"", 0, 0);
    DeleteEmptyListRows(F(), 472, 5);
    EXPECT_EQ((COLORREF)SendMessageW(lv, LVM_GETBKCOLOR, 0, 0), RGB(255, 208, 208));

    HWND header = (HWND)SendMessageW(lv, LVM_GETHEADER, 0, 0);
    HDC dc = GetDC(header);
    HGDIOBJ old = SelectObject(dc, (HFONT)SendMessageW(header, WM_GETFONT, 0, 0));
    wchar_t text[128] = L"";
    HDITEMW item = {};
    item.mask = HDI_TEXT;
    item.pszText = text;
    item.cchTextMax = 128;
    SendMessageW(header, HDM_GETITEMW, 0, (LPARAM)&item);
    std::wstring words = text;
    words.erase(0, words.find_first_not_of(L' '));
    words.erase(words.find_last_not_of(L' ') + 1);
    SIZE sz = {};
    GetTextExtentPoint32W(dc, words.c_str(), (int)words.size(), &sz);
    SelectObject(dc, old);
    ReleaseDC(header, dc);
    EXPECT_GT((int)SendMessageW(lv, LVM_GETCOLUMNWIDTH, 0, 0), sz.cx);
}

}  // namespace
