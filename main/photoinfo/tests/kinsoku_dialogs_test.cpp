// The dialogs of the prohibited-character rules: adding a rule refuses what the rules forbid,
// the list is saved sorted on OK, and a deleted row leaves the file.
#include <gtest/gtest.h>
#include "photoinfo_fixture.h"
#include "dialog_script.h"
#include "main/photoinfo/kinsoku_rules.h"
#include "main/photoinfo/nonconforming_search.h"
#include "main/startup/globals.h"
#include <commctrl.h>

using namespace photoinfotest;

namespace {

// Runs the rule list dialog three times on one scratch kinsoku.dat, with a DialogScript answering
// the windows in the order they appear. Each run starts from the file the previous one left: ②
// alone, then ① and ②, then ② again. The runs therefore cannot be reordered. The dialog calls are
// modal, so the file is read only after the list has closed.
constexpr int IDC_LIST = 16009, IDC_ADD = 16004, IDC_DELETE = 16006, IDC_SOURCE = 16011, IDC_REPLACEMENT = 16012;

// Writes raw 16-bit units behind the mark FF FE, which relies on a two-byte wchar_t.
void WriteRules(const std::wstring &path, const std::wstring &lines)
{
    std::string bytes("\xFF\xFE", 2);
    bytes.append(reinterpret_cast<const char *>(lines.data()), lines.size() * 2);
    testing_util::WriteString(path, bytes);
}

// The lambda copies the pointers and not the text, so pass literals or strings that outlive the
// script. It presses OK even on bad input; a refusal is then the next step.
DialogStep Fill(const wchar_t *source, const wchar_t *replacement)
{
    return {[=](HWND dlg) {
        DialogScript::SetText(dlg, IDC_SOURCE, source);
        DialogScript::SetText(dlg, IDC_REPLACEMENT, replacement);
        DialogScript::Press(dlg, IDOK);
    }};
}

TEST(KinsokuRuleDialogs, AddingRefusesAllowedAndKnownSourcesAndOkSavesTheListSorted)
{
    PlaceCharacterData();
    testing_util::ScratchDir dir(L"kinsoku_dlg");
    // The dialog receives no path, so this global is what leads it to the scratch file.
    wcscpy(g.szAppDataDir, dir.path.c_str());
    const std::wstring file = dir.path + L"\\kinsoku.dat";
    WriteRules(file, L"②,(2)\r\n");
    // -1 tells a first step that never ran from an empty list.
    int rowsAtStart = -1;
    {
        DialogScript script({
            {[&](HWND dlg) {
                rowsAtStart = int(SendDlgItemMessageW(dlg, IDC_LIST, LVM_GETITEMCOUNT, 0, 0));
                DialogScript::Press(dlg, IDC_ADD);
            }},
            Fill(L"A", L"a"),  // an allowed character
            {},
            Fill(L"②", L"x"),  // already in the list
            {},
            Fill(L"①", L""),  // no replacement
            {},
            Fill(L"①", L"1,2"),  // a comma, which the rule file cannot carry
            {},
            Fill(L"①", L"(1)"),
            {},  // the list: OK
        });
        EXPECT_EQ(DialogBoxParamW(g.hInst, L"IDD_KINSOKU_DLGRULE", nullptr, KinsokuRuleListDlgProc, 0), IDOK);
        std::vector<std::wstring> t = script.Texts();
        // Two list steps, five fills and four messages make 11; the messages sit at 2, 4, 6 and 8.
        ASSERT_EQ(t.size(), 11u);
        EXPECT_EQ(t[2], L"禁則文字以外の文字を変換対象として指定することはできません。");
        EXPECT_EQ(t[4], L"指定した禁則文字は、登録済みです。");
        EXPECT_EQ(t[6], L"未入力の項目があります。");
        EXPECT_EQ(t[8], L"「,」は変換規則に使用できません。");
    }
    EXPECT_EQ(rowsAtStart, 1);
    // ① was added after ② but has the lower code, so it comes first.
    EXPECT_EQ(testing_util::ReadUtf16Text(file), L"①,(1)\r\n②,(2)\r\n");

    {
        DialogScript script({
            {[](HWND dlg) {
                HWND list = GetDlgItem(dlg, IDC_LIST);
                LVITEMW it{};
                it.stateMask = it.state = LVIS_SELECTED | LVIS_FOCUSED;
                SendMessageW(list, LVM_SETITEMSTATE, 0, LPARAM(&it));
                DialogScript::Press(dlg, IDC_DELETE);
            }},
            {[](HWND dlg) {
                wchar_t shown[8] = {};
                GetDlgItemTextW(dlg, IDC_SOURCE, shown, 8);
                // Cancelling on a mismatch keeps the row, so the file check below fails.
                if (!wcscmp(shown, L"①") && !IsWindowEnabled(GetDlgItem(dlg, IDC_SOURCE))) DialogScript::Press(dlg, IDOK);
                else DialogScript::Press(dlg, IDCANCEL);
            }},
            {},
        });
        DialogBoxParamW(g.hInst, L"IDD_KINSOKU_DLGRULE", nullptr, KinsokuRuleListDlgProc, 0);
    }
    EXPECT_EQ(testing_util::ReadUtf16Text(file), L"②,(2)\r\n") << "the selected row, shown read-only, was deleted";

    {
        DialogScript script({{[](HWND dlg) { DialogScript::Press(dlg, IDC_ADD); }}, Fill(L"③", L"(3)"),
                             {[](HWND dlg) { DialogScript::Press(dlg, IDCANCEL); }}});
        // Cancel ends the list with 0, not IDCANCEL, and drops the accepted ③.
        EXPECT_EQ(DialogBoxParamW(g.hInst, L"IDD_KINSOKU_DLGRULE", nullptr, KinsokuRuleListDlgProc, 0), 0);
    }
    EXPECT_EQ(testing_util::ReadUtf16Text(file), L"②,(2)\r\n") << "cancel keeps the file";
}

} // namespace
