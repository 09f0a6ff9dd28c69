#include <gtest/gtest.h>
#include "platform/ClassLib/wizard.h"
#include "test_ids.h"
#include "ui_helpers.h"

using namespace ClassLib;
using classlib_test::PumpMessages;

namespace {

// The sheet's own buttons.
constexpr int kBackButton = 0x3023, kNextButton = 0x3024, kFinishButton = 0x3025;

class CNamePage : public CDialogImpl<CNamePage, CPropertyPage> {
public:
    CNamePage() : CDialogImpl(IDD_PAGE1) {}
    CString m_name = L"最初";
    void DoDataExchange(CDataExchange &dx) override { DdxText(dx, IDC_PAGE_EDIT, m_name); }
};

// Next stays unless the box is ticked, then skips straight to the last page by its template.
class CChoicePage : public CDialogImpl<CChoicePage, CPropertyPage> {
public:
    CChoicePage() : CDialogImpl(IDD_PAGE2) {}
    int activations = 0;
    BOOL OnSetActive() override { ++activations; return CPropertyPage::OnSetActive(); }
    LRESULT OnWizardNext() override { return GetCheck(IDC_PAGE_CHECK) == BST_CHECKED ? IDD_PAGE3 : -1; }
};

class CDonePage : public CDialogImpl<CDonePage, CPropertyPage> {
public:
    CDonePage() : CDialogImpl(IDD_PAGE3) {}
    int finishes = 0;
    bool allow = false;
    BOOL OnWizardFinish() override { ++finishes; return allow; }
};

bool Enabled(HWND sheet, int id)
{
    HWND b = GetDlgItem(sheet, id);
    return b && IsWindowEnabled(b) && IsWindowVisible(b);
}

} // namespace

TEST(Wizard, BackNextFinishFollowThePages)
{
    classlib_test::InitControls();
    CNamePage p1;
    CChoicePage p2;
    CDonePage p3;
    CPropertySheet sheet(L"ウィザード");
    sheet.AddPage(&p1);
    sheet.AddPage(&p2);
    sheet.AddPage(&p3);
    ASSERT_TRUE(sheet.Create());
    PumpMessages();
    ASSERT_EQ(sheet.GetActiveIndex(), 0);
    wchar_t buf[64];
    GetDlgItemTextW(p1.m_hWnd, IDC_PAGE_EDIT, buf, 64);
    EXPECT_STREQ(buf, L"最初");
    EXPECT_FALSE(Enabled(sheet.m_hWnd, kBackButton));
    EXPECT_TRUE(Enabled(sheet.m_hWnd, kNextButton));

    // Leaving a page runs its exchange.
    SetDlgItemTextW(p1.m_hWnd, IDC_PAGE_EDIT, L"二番目");
    sheet.PressButton(PSBTN_NEXT);
    PumpMessages();
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_EQ(p1.m_name.str(), L"二番目");
    EXPECT_TRUE(Enabled(sheet.m_hWnd, kBackButton));

    sheet.PressButton(PSBTN_NEXT); // refused: -1 keeps the page
    PumpMessages();
    EXPECT_EQ(sheet.GetActiveIndex(), 1);

    SendDlgItemMessageW(p2.m_hWnd, IDC_PAGE_CHECK, BM_SETCHECK, BST_CHECKED, 0);
    sheet.PressButton(PSBTN_NEXT);
    PumpMessages();
    EXPECT_EQ(sheet.GetActiveIndex(), 2);
    EXPECT_TRUE(Enabled(sheet.m_hWnd, kFinishButton));

    sheet.PressButton(PSBTN_BACK);
    PumpMessages();
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_EQ(p2.activations, 2);
    sheet.PressButton(PSBTN_NEXT);
    PumpMessages();
    ASSERT_EQ(sheet.GetActiveIndex(), 2);

    // Finish is asked first; a refusal keeps the wizard open.
    sheet.PressButton(PSBTN_FINISH);
    PumpMessages();
    EXPECT_EQ(p3.finishes, 1);
    EXPECT_FALSE(sheet.IsDone());
    p3.allow = true;
    sheet.PressButton(PSBTN_FINISH);
    PumpMessages();
    EXPECT_EQ(p3.finishes, 2);
    EXPECT_TRUE(sheet.IsDone());
}

// Cancels its sheet as soon as it shows.
class CCancelPage : public CDialogImpl<CCancelPage, CPropertyPage> {
public:
    CCancelPage() : CDialogImpl(IDD_PAGE1) {}
    BOOL OnSetActive() override
    {
        PostMessageW(GetParent(m_hWnd), PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
        return CPropertyPage::OnSetActive();
    }
};

TEST(Wizard, ModalCancelReturnsCancel)
{
    classlib_test::InitControls();
    CCancelPage p1;
    CDonePage p2;
    CPropertySheet sheet(L"ウィザード");
    sheet.AddPage(&p1);
    sheet.AddPage(&p2);
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(p2.finishes, 0);

    CPropertySheet empty(L"空");
    EXPECT_EQ(empty.DoModal(), -1);
}

// Presses Finish as soon as it shows.
class CAutoFinishPage : public CDialogImpl<CAutoFinishPage, CPropertyPage> {
public:
    CAutoFinishPage() : CDialogImpl(IDD_PAGE3) {}
    int finishes = 0;
    BOOL OnSetActive() override
    {
        BOOL r = CPropertyPage::OnSetActive();
        PostMessageW(GetParent(m_hWnd), PSM_PRESSBUTTON, PSBTN_FINISH, 0);
        return r;
    }
    BOOL OnWizardFinish() override { ++finishes; return TRUE; }
};

TEST(Wizard, ModalFinishReturnsWizFinish)
{
    classlib_test::InitControls();
    CAutoFinishPage page;
    CPropertySheet sheet(L"ウィザード");
    sheet.AddPage(&page);
    EXPECT_EQ(sheet.DoModal(), ID_WIZFINISH);
    EXPECT_EQ(page.finishes, 1);
}

// A sheet without a parent opens centred over the window in front (the program that started
// it), and whole on the screen when that window lies near an edge.
TEST(Wizard, OpensOverTheWindowInFront)
{
    classlib_test::InitControls();
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    for (POINT at : {POINT{work.left + 300, work.top + 200}, POINT{work.right - 150, work.bottom - 100}}) {
        HWND front = CreateWindowExW(0, L"STATIC", L"前面", WS_OVERLAPPEDWINDOW | WS_VISIBLE, at.x, at.y, 400, 300,
                                     nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_TRUE(front);
        SetForegroundWindow(front);
        PumpMessages();
        CNamePage p1;
        CPropertySheet sheet(L"ウィザード");
        sheet.AddPage(&p1);
        ASSERT_TRUE(sheet.Create());
        PumpMessages();
        RECT rs, rf;
        GetWindowRect(sheet.m_hWnd, &rs);
        GetWindowRect(front, &rf);
        const int w = rs.right - rs.left, h = rs.bottom - rs.top;
        const int cx = (rf.left + rf.right) / 2, cy = (rf.top + rf.bottom) / 2;
        EXPECT_GE(rs.left, work.left);
        EXPECT_GE(rs.top, work.top);
        EXPECT_LE(rs.right, work.right);
        EXPECT_LE(rs.bottom, work.bottom);
        if (at.x < work.right - 400) {
            EXPECT_NEAR((rs.left + rs.right) / 2, cx, 2) << w;
            EXPECT_NEAR((rs.top + rs.bottom) / 2, cy, 2) << h;
        } else {
            EXPECT_EQ(rs.right, work.right) << "kept on the screen";
            EXPECT_EQ(rs.bottom, work.bottom);
        }
        DestroyWindow(sheet.m_hWnd);
        DestroyWindow(front);
        PumpMessages();
    }
}
