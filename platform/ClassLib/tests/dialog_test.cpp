#include <gtest/gtest.h>
#include "platform/ClassLib/dialog.h"
#include "test_ids.h"
#include "ui_helpers.h"

using namespace ClassLib;
using classlib_test::MessageBoxCatcher;

namespace {

constexpr UINT WM_TEST_ASK = WM_APP + 1;

class CFormDlg : public CDialogImpl<CFormDlg> {
public:
    CFormDlg() : CDialogImpl(IDD_FORM) {}

    CString m_name = L"工事";
    int m_count = 5;
    int m_flag = 1;
    int runs = 0;
    int clicks = 0;
    bool closeAtInit = false;

    void DoDataExchange(CDataExchange &dx) override
    {
        DdxText(dx, IDC_NAME, m_name, 10);
        DdxInt(dx, IDC_COUNT, m_count, 1, 800);
        DdxCheck(dx, IDC_FLAG, m_flag);
    }
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        if (closeAtInit) PostMessageW(m_hWnd, WM_COMMAND, IDOK, 0);
        return TRUE;
    }
    void OnRun() { ++runs; }
    INT_PTR OnAsk(WPARAM wp, LPARAM)
    {
        if (wp == 0) SetMsgHandled(false); // left to the default: the dialog answers 0
        return INT_PTR(wp * 2 + 1);
    }
    LRESULT OnTreeClick(NMHDR *) { ++clicks; return 77; }

    static constexpr MsgEntry<CFormDlg> kMessages[] = {{WM_TEST_ASK, &CFormDlg::OnAsk}};
    static constexpr CmdEntry<CFormDlg> kCommands[] = {{IDC_RUN, BN_CLICKED, &CFormDlg::OnRun}};
    static constexpr NotifyEntry<CFormDlg> kNotifies[] = {{IDC_TREE, NM_CLICK, &CFormDlg::OnTreeClick}};
};

// A dialog without tables keeps the base behaviour.
class CPlainDlg : public CDialogImpl<CPlainDlg> {
public:
    CPlainDlg() : CDialogImpl(IDD_FORM) {}
};

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override { classlib_test::InitControls(); }
};

LRESULT Click(HWND dlg, int id)
{
    return SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(GetDlgItem(dlg, id)));
}

} // namespace

TEST_F(DialogTest, InitPutsMembersIntoTheControls)
{
    CFormDlg dlg;
    ASSERT_TRUE(dlg.Create());
    wchar_t buf[64];
    GetDlgItemTextW(dlg.m_hWnd, IDC_NAME, buf, 64);
    EXPECT_STREQ(buf, L"工事");
    EXPECT_EQ(GetDlgItemInt(dlg.m_hWnd, IDC_COUNT, nullptr, TRUE), 5u);
    EXPECT_EQ(IsDlgButtonChecked(dlg.m_hWnd, IDC_FLAG), BST_CHECKED);
    // The text limit given to the exchange reaches the edit control.
    EXPECT_EQ(SendDlgItemMessageW(dlg.m_hWnd, IDC_NAME, EM_GETLIMITTEXT, 0, 0), 10);
    dlg.DestroyWindow();
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST_F(DialogTest, TablesRouteMessagesCommandsAndNotifications)
{
    CFormDlg dlg;
    ASSERT_TRUE(dlg.Create());
    Click(dlg.m_hWnd, IDC_RUN);
    Click(dlg.m_hWnd, IDC_RUN);
    EXPECT_EQ(dlg.runs, 2);
    // Another notification code of the same control is not the table's.
    SendMessageW(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_RUN, BN_SETFOCUS), 0);
    EXPECT_EQ(dlg.runs, 2);

    EXPECT_EQ(SendMessageW(dlg.m_hWnd, WM_TEST_ASK, 21, 0), 43);
    EXPECT_EQ(SendMessageW(dlg.m_hWnd, WM_TEST_ASK, 0, 0), 0);

    NMHDR hdr{GetDlgItem(dlg.m_hWnd, IDC_TREE), IDC_TREE, UINT(NM_CLICK)};
    EXPECT_EQ(SendMessageW(dlg.m_hWnd, WM_NOTIFY, IDC_TREE, LPARAM(&hdr)), 77);
    EXPECT_EQ(dlg.clicks, 1);
    hdr.code = UINT(NM_DBLCLK);
    EXPECT_EQ(SendMessageW(dlg.m_hWnd, WM_NOTIFY, IDC_TREE, LPARAM(&hdr)), 0);
    EXPECT_EQ(dlg.clicks, 1);
}

TEST_F(DialogTest, SaveValidatesWithTheRangePrompt)
{
    struct Case { const wchar_t *name, *count; bool ok; const wchar_t *prompt; };
    const Case cases[] = {
        {L"橋梁", L"800", true, nullptr},
        {L"橋梁", L" 1 ", true, nullptr},
        {L"橋梁", L"0", false, L"1から800までの整数を入力してください。"},
        {L"橋梁", L"801", false, L"1から800までの整数を入力してください。"},
        {L"橋梁", L"12a", false, L"1から800までの整数を入力してください。"},
        {L"橋梁", L"", false, L"1から800までの整数を入力してください。"},
        {L"あいうえおかきくけこさ", L"3", false, L"10 文字以内で入力してください。"},
    };
    for (const Case &c : cases) {
        CFormDlg dlg;
        ASSERT_TRUE(dlg.Create());
        SetDlgItemTextW(dlg.m_hWnd, IDC_NAME, c.name);
        SetDlgItemTextW(dlg.m_hWnd, IDC_COUNT, c.count);
        CheckDlgButton(dlg.m_hWnd, IDC_FLAG, BST_UNCHECKED);
        MessageBoxCatcher boxes;
        EXPECT_EQ(dlg.UpdateData(true), c.ok) << c.count;
        if (c.ok) {
            EXPECT_TRUE(boxes.texts.empty());
            EXPECT_EQ(dlg.m_name.str(), c.name);
            EXPECT_EQ(dlg.m_count, _wtoi(c.count));
            EXPECT_EQ(dlg.m_flag, 0);
        } else {
            ASSERT_EQ(boxes.texts.size(), 1u) << c.count;
            EXPECT_EQ(boxes.texts[0], c.prompt);
            EXPECT_EQ(dlg.m_count, 5); // the member keeps its value
        }
        dlg.DestroyWindow();
    }
}

TEST_F(DialogTest, ModalOkEndsOnlyAfterAValidExchange)
{
    CFormDlg dlg;
    dlg.closeAtInit = true;
    dlg.m_count = 9;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_hWnd, nullptr);

    // With a value out of range OK keeps the dialog open; Cancel then ends it.
    CFormDlg bad;
    bad.closeAtInit = true;
    bad.m_count = 1000;
    MessageBoxCatcher boxes;
    struct Closer {
        static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD)
        {
            KillTimer(nullptr, id);
            HWND dlg = FindWindowW(L"#32770", L"入力");
            if (dlg) PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
        }
    };
    SetTimer(nullptr, 0, 200, Closer::Tick);
    EXPECT_EQ(bad.DoModal(), IDCANCEL);
    EXPECT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(bad.m_count, 1000);
}

TEST_F(DialogTest, PlainDialogCancelsAndHelpersReadControls)
{
    CPlainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    dlg.SetItemInt(IDC_COUNT, -12);
    bool ok = false;
    EXPECT_EQ(dlg.GetItemInt(IDC_COUNT, &ok), -12);
    EXPECT_TRUE(ok);
    dlg.SetItemText(IDC_COUNT, L"x");
    EXPECT_EQ(dlg.GetItemInt(IDC_COUNT, &ok), 0);
    EXPECT_FALSE(ok);
    dlg.SetCheck(IDC_FLAG, BST_CHECKED);
    EXPECT_EQ(dlg.GetCheck(IDC_FLAG), BST_CHECKED);
    dlg.EnableItem(IDC_RUN, false);
    EXPECT_FALSE(IsWindowEnabled(dlg.GetItem(IDC_RUN)));

    Click(dlg.m_hWnd, IDCANCEL);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_EQ(dlg.GetResult(), IDCANCEL);
}
