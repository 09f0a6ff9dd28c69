// The water-system and route dialog through KMSSuikeiJyouhou, with its rows in the history file.
#include <gtest/gtest.h>
#include "dialog_driver.h"
#include "maltrevi.h"
#include "resource.h"
#include "shared/caldrix/records_util.h"
#include "shared/testing/dialog_user.h"
#include "shared/testing/history_entries.h"
#include "shared/testing/program_folder.h"
#include <commctrl.h>
#include <string>

namespace {

using namespace maltrevi_test;

constexpr wchar_t kCaption[] = L"水系・路線情報登録";
constexpr wchar_t kSection[] = L"WATERINFOM_SEC";

class RosenDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(KMInitKojiInfo());
        testing_util::PlaceCharacterList();
        CopyFileW((testing_util::ProgramDir() + L"\\NeedTransformation.dat").c_str(),
                  (testing_util::TestExeFolder() + L"NeedTransformation.dat").c_str(), FALSE);
    }
};

void Type(HWND dlg, int id, const wchar_t *text) { SendMessageW(GetDlgItem(dlg, id), WM_SETTEXT, 0, LPARAM(text)); }

void ChooseDivision(HWND dlg, const wchar_t *text)
{
    HWND box = GetDlgItem(dlg, IDC_RJ_DIVISION);
    int at = int(SendMessageW(box, CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(text)));
    SendMessageW(box, CB_SETCURSEL, WPARAM(at), 0);
    SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_RJ_DIVISION, CBN_SELCHANGE), LPARAM(box));
}

constexpr int kCellEdit = 4660, kCellCombo = 4661;

// Clicks a cell of a list, as the user does, and waits up to `ms` for the list's cell editor
// `editor` to come up; the editor, or null.
HWND ClickCell(HWND dlg, int listId, int row, int column, int editor = kCellEdit, int ms = testing_util::kDialogWaitMs)
{
    HWND list = GetDlgItem(dlg, listId);
    RECT rc{};
    rc.top = column;
    rc.left = LVIR_BOUNDS;
    SendMessageW(list, LVM_GETSUBITEMRECT, WPARAM(row), LPARAM(&rc));
    int x = 2;
    for (int c = 0; c < column; ++c) x += int(SendMessageW(list, LVM_GETCOLUMNWIDTH, WPARAM(c), 0));
    RECT item{};
    item.left = LVIR_BOUNDS;
    SendMessageW(list, LVM_GETITEMRECT, WPARAM(row), LPARAM(&item));
    LPARAM at = MAKELPARAM(item.left + x + 2, (rc.top + rc.bottom) / 2);
    PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(list, WM_LBUTTONUP, 0, at);
    return testing_util::WaitForWindow(
        [&] {
            HWND e = GetDlgItem(list, editor);
            return e && IsWindowVisible(e) ? e : HWND(nullptr);
        },
        ms);
}

// Types into the open cell editor and ends it.
void EditCell(HWND dlg, int listId, int row, int column, const wchar_t *text)
{
    HWND edit = ClickCell(dlg, listId, row, column);
    ASSERT_TRUE(edit) << listId << " " << row << " " << column;
    SendMessageW(edit, WM_SETTEXT, 0, LPARAM(text));
    SendMessageW(edit, WM_KILLFOCUS, 0, 0);
    testing_util::WaitGone(edit);
}

void PickCell(HWND dlg, int listId, int row, int column, const wchar_t *prefix)
{
    HWND combo = ClickCell(dlg, listId, row, column, kCellCombo);
    ASSERT_TRUE(combo) << listId;
    int at = int(SendMessageW(combo, CB_FINDSTRING, WPARAM(-1), LPARAM(prefix)));
    SendMessageW(combo, CB_SETCURSEL, WPARAM(at), 0);
    SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
    SendMessageW(combo, WM_KILLFOCUS, 0, 0);
    testing_util::WaitGone(combo);
}

std::wstring Cell(HWND dlg, int listId, int row, int column)
{
    wchar_t buf[64] = L"";
    LVITEMW it{};
    it.iSubItem = column;
    it.pszText = buf;
    it.cchTextMax = 64;
    SendDlgItemMessageW(dlg, listId, LVM_GETITEMTEXTW, WPARAM(row), LPARAM(&it));
    return buf;
}

int Rows(HWND dlg, int listId) { return int(SendDlgItemMessageW(dlg, listId, LVM_GETITEMCOUNT, 0, 0)); }

// Waits for a message box titled "エラー", closes it and gives its text.
std::wstring AnswerError(HWND dlg) { return AnswerBox(dlg, L"エラー"); }

// Confirms with the button; the text of the error box that kept the dialog open, or empty.
std::wstring Confirm(HWND dlg) { return ConfirmWith(dlg, L"エラー"); }

ZEDIR_HISTORY_ENTRY Entry(const wchar_t *section, int index)
{
    ZEDIR_HISTORY_ENTRY e{};
    int n = 0;
    KMGetKojiInfo(section, index, &e, &n);
    return e;
}

int Count(const wchar_t *section)
{
    int n = 0;
    return KMGetKojiInfo(section, 0, nullptr, &n) ? n : -1;
}

TEST_F(RosenDialog, NewEntryWithListsIsStoredAndReadBack)
{
    int row = 0;
    std::wstring folder = testing_util::ProgramDir();
    int r = WithDialog(kCaption, [](HWND dlg) {
        EXPECT_FALSE(OkEnabled(dlg));
        Type(dlg, IDC_RJ_CODE, L"12");
        EXPECT_TRUE(OkEnabled(dlg));
        Type(dlg, IDC_RJ_CODE, L""); // emptied: no change that counts for a new entry
        EXPECT_FALSE(OkEnabled(dlg));
        Type(dlg, IDC_RJ_CODE, L"11004");
        Type(dlg, IDC_RJ_NAME, L"利根川水系");
        ChooseDivision(dlg, L"1");
        EXPECT_EQ(Rows(dlg, IDC_LIST1), 1);
        EditCell(dlg, IDC_LIST1, 0, 0, L"8303040001");
        EXPECT_EQ(Rows(dlg, IDC_LIST1), 2); // a new empty row below the typed one
        EditCell(dlg, IDC_LIST1, 1, 0, L"8303040002");
        PickCell(dlg, IDC_LIST2, 0, 0, L"02 ");
        EXPECT_EQ(Cell(dlg, IDC_LIST2, 0, 0), L"02");
        EXPECT_EQ(Cell(dlg, IDC_LIST2, 0, 1), L"右岸");
        PickCell(dlg, IDC_LIST3, 0, 0, L"測点");
        // A kind without numbers keeps the list from getting its new row.
        EXPECT_EQ(Rows(dlg, IDC_LIST3), 1);
        EditCell(dlg, IDC_LIST3, 0, 1, L"12");
        EditCell(dlg, IDC_LIST3, 0, 2, L"5");
        EXPECT_EQ(Rows(dlg, IDC_LIST3), 2);
        EXPECT_EQ(Confirm(dlg), L"");
    }, [&] { return KMSSuikeiJyouhou(&row, 12345, 0, folder.c_str(), 0); });
    ASSERT_EQ(r, 1);
    EXPECT_EQ(row, 1);
    ZEDIR_HISTORY_ENTRY e = Entry(kSection, 1);
    EXPECT_STREQ(e.szField[0], L"11004");
    EXPECT_STREQ(e.szField[1], L"利根川水系");
    EXPECT_STREQ(e.szField[2], L"1");
    EXPECT_EQ(Count(e.szField[3]), 2);
    EXPECT_STREQ(Entry(e.szField[3], 2).szField[0], L"8303040002");
    ASSERT_EQ(Count(e.szField[4]), 1);
    EXPECT_STREQ(Entry(e.szField[4], 1).szField[1], L"右岸");
    ASSERT_EQ(Count(e.szField[5]), 1);
    ZEDIR_HISTORY_ENTRY s = Entry(e.szField[5], 1);
    EXPECT_STREQ(s.szField[0], L"測点");
    EXPECT_STREQ(s.szField[1], L"12");
    EXPECT_STREQ(s.szField[2], L"5");
}

TEST_F(RosenDialog, ExistingEntryLoadsAndEmptiedEntryIsDeleted)
{
    ASSERT_TRUE(testing_util::AppendHistoryEntry(kSection, {L"21016", L"一般国道16号", L"2"}));
    ZEDIR_HISTORY_ENTRY e = Entry(kSection, 1);
    ASSERT_TRUE(e.szField[4][0]);
    ASSERT_TRUE(testing_util::AppendHistoryEntry(e.szField[4], {L"10", L""})); // stored without its name
    ASSERT_TRUE(testing_util::AppendHistoryEntry(e.szField[3], {L"123"}));
    int row = 1;
    std::wstring folder = testing_util::ProgramDir();
    int r = WithDialog(kCaption, [](HWND dlg) {
        wchar_t code[32];
        GetDlgItemTextW(dlg, IDC_RJ_CODE, code, 32);
        EXPECT_STREQ(code, L"21016");
        EXPECT_EQ(Cell(dlg, IDC_LIST2, 0, 1), L"上り線");
        EXPECT_EQ(Cell(dlg, IDC_LIST1, 0, 0), L"123");
        EXPECT_FALSE(OkEnabled(dlg));
        // Delete removes a row and changes no mark.
        HWND side = GetDlgItem(dlg, IDC_LIST2);
        SendMessageW(side, LVM_SETSELECTIONMARK, 0, 0);
        SendMessageW(side, WM_KEYDOWN, VK_DELETE, 0);
        EXPECT_EQ(Rows(dlg, IDC_LIST2), 1);
        EXPECT_FALSE(OkEnabled(dlg));
        Type(dlg, IDC_RJ_CODE, L"");
        EXPECT_TRUE(OkEnabled(dlg)); // emptied counts for an existing entry
        Type(dlg, IDC_RJ_NAME, L"");
        ChooseDivision(dlg, L"");
        EditCell(dlg, IDC_LIST1, 0, 0, L"");
        EXPECT_EQ(Confirm(dlg), L"");
    }, [&] { return KMSSuikeiJyouhou(&row, 0, 0, folder.c_str(), 0); });
    EXPECT_EQ(r, 1);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(Count(kSection), 0);
    EXPECT_EQ(Count(e.szField[4]), 0); // its sections went with it
}

// Rows as stored come back whole: a station row without numbers does not keep the rows after
// it out of the list (and so out of the next save), and a bank code outside the fixed table
// stays when its drop-down is left without a choice.
TEST_F(RosenDialog, StoredRowsComeBackWholeAndStay)
{
    ASSERT_TRUE(testing_util::AppendHistoryEntry(kSection, {L"11004", L"利根川水系", L"1"}));
    ZEDIR_HISTORY_ENTRY e = Entry(kSection, 1);
    ASSERT_TRUE(testing_util::AppendHistoryEntry(e.szField[5], {L"測点", L"", L"", L"", L""}));
    ASSERT_TRUE(testing_util::AppendHistoryEntry(e.szField[5], {L"距離標", L"1", L"2", L"3", L"4"}));
    ASSERT_TRUE(testing_util::AppendHistoryEntry(e.szField[4], {L"05", L"旧河道"}));
    int row = 1;
    std::wstring folder = testing_util::ProgramDir();
    int r = WithDialog(kCaption, [](HWND dlg) {
        ASSERT_EQ(Rows(dlg, IDC_LIST3), 2);
        EXPECT_EQ(Cell(dlg, IDC_LIST3, 0, 0), L"測点");
        EXPECT_EQ(Cell(dlg, IDC_LIST3, 1, 0), L"距離標");
        EXPECT_EQ(Cell(dlg, IDC_LIST3, 1, 4), L"4");
        HWND combo = ClickCell(dlg, IDC_LIST2, 0, 0, kCellCombo);
        ASSERT_TRUE(combo);
        EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), CB_ERR); // no choice begins with "05"
        SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
        SendMessageW(combo, WM_KILLFOCUS, 0, 0);
        testing_util::WaitGone(combo);
        testing_util::WaitPostedHandled(GetDlgItem(dlg, IDC_LIST2));
        EXPECT_EQ(Cell(dlg, IDC_LIST2, 0, 0), L"05");
        EXPECT_EQ(Cell(dlg, IDC_LIST2, 0, 1), L"旧河道");
        Type(dlg, IDC_RJ_NAME, L"利根川");
        EXPECT_EQ(Confirm(dlg), L"");
    }, [&] { return KMSSuikeiJyouhou(&row, 0, 0, folder.c_str(), 0); });
    ASSERT_EQ(r, 1);
    e = Entry(kSection, 1);
    EXPECT_STREQ(e.szField[1], L"利根川");
    ASSERT_EQ(Count(e.szField[5]), 2);
    EXPECT_STREQ(Entry(e.szField[5], 2).szField[0], L"距離標");
    EXPECT_STREQ(Entry(e.szField[5], 2).szField[4], L"4");
    ASSERT_EQ(Count(e.szField[4]), 1);
    EXPECT_STREQ(Entry(e.szField[4], 1).szField[0], L"05");
    EXPECT_STREQ(Entry(e.szField[4], 1).szField[1], L"旧河道");
}

TEST_F(RosenDialog, ChecksStopAtTheFirstFailure)
{
    static const std::wstring longName(128, L'あ');
    struct Case {
        int type;
        const wchar_t *code, *name, *river;
        const wchar_t *message;
    } cases[] = {
        {0, L"123456", L"", L"", L"対象水系路線コードは、半角数字5桁を入力して下さい。"},
        {302, L"A_", L"", L"", L"路線分類コードは、半角英数字2桁を入力して下さい。"},
        {22, L"", L"", L"12345678901", L"対象河川コードは、半角数字10桁を入力して下さい。"},
        {0, L"1", longName.c_str(), L"", L"対象水系路線名への入力が 1文字多すぎます。"},
    };
    for (const Case &c : cases) {
        std::wstring name = c.name, seen;
        int row = 0, r = WithDialog(kCaption, [&](HWND dlg) {
            Type(dlg, IDC_RJ_CODE, c.code);
            Type(dlg, IDC_RJ_NAME, name.c_str());
            Type(dlg, IDC_RJ_RIVER_CODE, c.river);
            PostMessageW(dlg, WM_COMMAND, IDOK, 0);
            seen = AnswerError(dlg);
            Sleep(100);
            EXPECT_TRUE(StillOpen(dlg)) << c.type;
            PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
        }, [&] { return KMSSuikeiJyouhou(&row, 0, 0, L"", c.type); });
        EXPECT_EQ(r, 0);
        EXPECT_EQ(seen, c.message) << c.type;
    }
    // A letter and a hyphen are a route classification code; 127 characters are a name.
    std::wstring name(127, L'あ');
    int row = 0, r = WithDialog(kCaption, [&](HWND dlg) {
        Type(dlg, IDC_RJ_CODE, L"A-");
        Type(dlg, IDC_RJ_NAME, name.c_str());
        EXPECT_EQ(Confirm(dlg), L"");
    }, [&] { return KMSSuikeiJyouhou(&row, 0, 0, L"", 302); });
    EXPECT_EQ(r, 1);
    EXPECT_STREQ(Entry(kSection, row).szField[0], L"A-");
}

TEST_F(RosenDialog, EscapeKeepsTheCellButMarksTheChange)
{
    int row = 0;
    int r = WithDialog(kCaption, [](HWND dlg) {
        HWND edit = ClickCell(dlg, IDC_LIST1, 0, 0);
        ASSERT_TRUE(edit);
        SendMessageW(edit, WM_SETTEXT, 0, LPARAM(L"77"));
        SendMessageW(edit, WM_CHAR, VK_ESCAPE, 0);
        testing_util::WaitUntil([edit] { return !IsWindow(edit); });
        EXPECT_FALSE(IsWindow(edit));
        EXPECT_EQ(Cell(dlg, IDC_LIST1, 0, 0), L"");
        EXPECT_TRUE(OkEnabled(dlg)); // the mark is set all the same
        // Tab leaves a cell as it leaves any box: the edit ends with what was typed.
        edit = ClickCell(dlg, IDC_LIST1, 0, 0);
        ASSERT_TRUE(edit);
        SendMessageW(edit, WM_SETTEXT, 0, LPARAM(L"78"));
        PostMessageW(edit, WM_KEYDOWN, VK_TAB, 0);
        testing_util::WaitUntil([edit] { return !IsWindow(edit); });
        EXPECT_FALSE(IsWindow(edit));
        EXPECT_EQ(Cell(dlg, IDC_LIST1, 0, 0), L"78");
        // Enter, pressed as a key, stays with the edit and ends it there.
        edit = ClickCell(dlg, IDC_LIST1, 0, 0);
        ASSERT_TRUE(edit);
        SendMessageW(edit, WM_SETTEXT, 0, LPARAM(L"79"));
        PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
        testing_util::WaitUntil([edit] { return !IsWindow(edit); });
        EXPECT_FALSE(IsWindow(edit));
        EXPECT_EQ(Cell(dlg, IDC_LIST1, 0, 0), L"79");
        EditCell(dlg, IDC_LIST1, 0, 0, L"");
        // A kind without numbers is an incomplete row: with nothing else the entry is empty.
        PickCell(dlg, IDC_LIST3, 0, 0, L"距離標");
        EXPECT_EQ(Rows(dlg, IDC_LIST3), 1);
        PostMessageW(dlg, WM_COMMAND, IDOK, 0);
    }, [&] { return KMSSuikeiJyouhou(&row, 0, 0, L"", 0); });
    EXPECT_EQ(r, 0); // an all-empty new entry ends as cancel
    EXPECT_EQ(Count(kSection), 0);
}

std::string HistoryBytes()
{
    wchar_t dir[MAX_PATH] = L"";
    GetTempPathW(MAX_PATH, dir);
    std::wstring path = std::wstring(dir) + (dir[0] && dir[wcslen(dir) - 1] != L'\\' ? L"\\" : L"") + L"MALTREVIRUINI.INI";
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, path.c_str());
    std::string bytes;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return bytes;
    char buf[4096];
    DWORD got = 0;
    while (ReadFile(h, buf, sizeof buf, &got, nullptr) && got) bytes.append(buf, got);
    CloseHandle(h);
    return bytes;
}

// A history write that fails half-way leaves the history as it was: the entry keeps its values
// and its sections their rows (the entry was replaced and its sections emptied before), and a new
// entry is not left behind without its rows.
TEST_F(RosenDialog, AFailedWriteLeavesTheHistoryAsItWas)
{
    ASSERT_TRUE(testing_util::AppendHistoryEntry(kSection, {L"11004", L"利根川水系", L"1"}));
    ZEDIR_HISTORY_ENTRY e = Entry(kSection, 1);
    ASSERT_TRUE(testing_util::AppendHistoryEntry(e.szField[3], {L"8303040001"}));
    ASSERT_TRUE(testing_util::AppendHistoryEntry(e.szField[4], {L"02", L"右岸"}));
    ASSERT_TRUE(testing_util::AppendHistoryEntry(e.szField[5], {L"測点", L"12", L"5", L"", L""}));
    const std::string before = HistoryBytes();
    ASSERT_FALSE(before.empty());
    std::wstring folder = testing_util::ProgramDir();
    // The writes in order: the entry, then each section emptied and filled row by row; the
    // sixth empties the station section, after the entry, the rivers and the banks were written.
    struct {
        const char *name;
        int row, failing;
    } cases[] = {{"an existing entry changed", 1, 6}, {"a new entry", 0, 2}};
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        int row = c.row;
        std::wstring refused;
        KMFailKojiInfoWriteForTests(c.failing);
        WithDialog(kCaption, [&](HWND dlg) {
            if (row == 0) Type(dlg, IDC_RJ_CODE, L"21016");
            Type(dlg, IDC_RJ_NAME, L"利根川");
            refused = Confirm(dlg);
            PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
        }, [&] { return KMSSuikeiJyouhou(&row, 0, 0, folder.c_str(), 0); });
        KMFailKojiInfoWriteForTests(0);
        EXPECT_EQ(refused, L"水系・路線情報を保存できませんでした。");
        EXPECT_EQ(row, c.row);
        EXPECT_TRUE(HistoryBytes() == before);
        EXPECT_EQ(Count(kSection), 1);
        EXPECT_STREQ(Entry(kSection, 1).szField[1], L"利根川水系");
        EXPECT_EQ(Count(e.szField[3]), 1);
        EXPECT_EQ(Count(e.szField[4]), 1);
        ASSERT_EQ(Count(e.szField[5]), 1);
        EXPECT_STREQ(Entry(e.szField[5], 1).szField[1], L"12");
    }
}

// The code, name, division and river rows stand where the dialog's layout puts them, and every
// label's text fits its width.
TEST_F(RosenDialog, ControlsStandInTheirPlacesAndLabelsFit)
{
    int row = 0;
    WithDialog(kCaption, [](HWND dlg) {
        const struct {
            const wchar_t *label;  // the text of a label without id, or nullptr
            int id;
            RECT units;  // left, top, width, height
        } places[] = {
            {nullptr, IDC_RJ_CODE_LABEL, {7, 5, 64, 14}},   {nullptr, IDC_RJ_CODE, {73, 5, 56, 12}},
            {nullptr, IDC_RJ_SELECT, {134, 5, 40, 14}},     {nullptr, IDC_RJ_NAME_LABEL, {7, 25, 62, 14}},
            {nullptr, IDC_RJ_NAME, {73, 25, 156, 12}},      {L"現道-旧道区分", 0, {7, 46, 62, 14}},
            {nullptr, IDC_RJ_DIVISION, {73, 46, 56, 0}},    {L"対象河川コード", 0, {7, 68, 62, 14}},
            {nullptr, IDC_RJ_RIVER_CODE, {73, 68, 54, 12}}, {L"左右岸上下線コード", 0, {132, 67, 76, 14}},
            {L"測点・距離標情報", 0, {7, 147, 62, 14}},
        };
        auto labelled = [dlg](const wchar_t *text) {
            for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
                wchar_t buf[64] = L"";
                GetWindowTextW(c, buf, 64);
                if (!wcscmp(buf, text)) return c;
            }
            return HWND(nullptr);
        };
        for (const auto &p : places) {
            HWND c = p.label ? labelled(p.label) : GetDlgItem(dlg, p.id);
            SCOPED_TRACE(p.label ? p.label : std::to_wstring(p.id).c_str());
            ASSERT_TRUE(c);
            RECT want = p.units;  // origin and size mapped as the dialog maker maps them
            MapDialogRect(dlg, &want);
            RECT got{};
            GetWindowRect(c, &got);
            MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT *>(&got), 2);
            EXPECT_EQ(got.left, want.left);
            EXPECT_EQ(got.top, want.top);
            EXPECT_EQ(got.right - got.left, want.right);
            if (p.units.bottom) EXPECT_EQ(got.bottom - got.top, want.bottom);
            wchar_t cls[16] = L"";
            GetClassNameW(c, cls, 16);
            if (_wcsicmp(cls, L"Static")) continue;
            wchar_t text[64] = L"";
            GetWindowTextW(c, text, 64);
            HDC dc = GetDC(c);
            HGDIOBJ old = SelectObject(dc, HFONT(SendMessageW(c, WM_GETFONT, 0, 0)));
            SIZE extent{};
            GetTextExtentPoint32W(dc, text, int(wcslen(text)), &extent);
            SelectObject(dc, old);
            ReleaseDC(c, dc);
            EXPECT_LE(extent.cx, got.right - got.left) << "the label is cut";
        }
        PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
    }, [&] { return KMSSuikeiJyouhou(&row, 0, 0, L"", 0); });
}

TEST_F(RosenDialog, ReadOnlyAndNullRow)
{
    EXPECT_EQ(KMSSuikeiJyouhou(nullptr, 7, 0, L"", 0), -1);
    ASSERT_TRUE(testing_util::AppendHistoryEntry(kSection, {L"11001", L"", L"0"}));
    int row = 1;
    int r = WithDialog(kCaption, [](HWND dlg) {
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, IDC_RJ_CODE)));
        EXPECT_FALSE(OkEnabled(dlg));
        // The value the entry lacks is on light yellow, read-only as it is; a value it has is not.
        auto background = [dlg](int id) {
            HWND box = GetDlgItem(dlg, id);
            HDC dc = GetDC(box);
            HBRUSH brush = HBRUSH(SendMessageW(dlg, WM_CTLCOLORSTATIC, WPARAM(dc), LPARAM(box)));
            ReleaseDC(box, dc);
            LOGBRUSH lb{};
            return brush && GetObjectW(brush, sizeof lb, &lb) ? lb.lbColor : CLR_INVALID;
        };
        EXPECT_EQ(background(IDC_RJ_NAME), RGB(255, 255, 192));
        EXPECT_NE(background(IDC_RJ_CODE), RGB(255, 255, 192));
        // No editor to wait for: the click has been handled.
        ClickCell(dlg, IDC_LIST1, 0, 0, kCellEdit, 0);
        testing_util::WaitPostedHandled(GetDlgItem(dlg, IDC_LIST1));
        EXPECT_FALSE(GetDlgItem(GetDlgItem(dlg, IDC_LIST1), kCellEdit)); // no editor opens
        PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
    }, [&] { return KMSSuikeiJyouhou(&row, 0, 1, L"", 0); });
    EXPECT_EQ(r, 0);
    EXPECT_EQ(row, 1);
}

TEST_F(RosenDialog, RouteSelectionFillsCodeAndName)
{
    int row = 0;
    std::wstring folder = testing_util::ProgramDir();
    int r = WithDialog(kCaption, [](HWND rosen) {
        PostMessageW(rosen, WM_COMMAND, MAKEWPARAM(IDC_RJ_SELECT, BN_CLICKED), LPARAM(GetDlgItem(rosen, IDC_RJ_SELECT)));
        HWND sel = testing_util::WaitForDialog(L"対象水系路線の選択");
        ASSERT_TRUE(sel);
        ASSERT_TRUE(Choose(sel, IDC_LIST1, L"1："));
        ASSERT_TRUE(Choose(sel, IDC_LIST2, L"1："));
        ASSERT_TRUE(Choose(sel, IDC_LIST3, L"009："));
        Press(sel, IDOK);
        // The choice is filled in once the selection has gone and the dialog's own handler,
        // which opened it, has returned to its message loop.
        testing_util::WaitUntil([sel] { return !IsWindow(sel); });
        SendMessageW(rosen, WM_NULL, 0, 0);
        wchar_t code[32], name[64];
        GetDlgItemTextW(rosen, IDC_RJ_CODE, code, 32);
        GetDlgItemTextW(rosen, IDC_RJ_NAME, name, 64);
        EXPECT_STREQ(code, L"11009");
        EXPECT_STREQ(name, L"淀川水系");
        EXPECT_TRUE(OkEnabled(rosen));
        PostMessageW(rosen, WM_COMMAND, IDCANCEL, 0);
    }, [&] { return KMSSuikeiJyouhou(&row, 0, 0, folder.c_str(), 0); });
    EXPECT_EQ(r, 0);
}

} // namespace
