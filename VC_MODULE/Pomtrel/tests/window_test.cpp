#include <gtest/gtest.h>
#include <commctrl.h>
#include "VC_MODULE/Pomtrel/pomtrel_dlg.h"

TEST(PomtrelWindow, ShowsTheReportUnselectedAndEndsWithOk)
{
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    POMTREL_STATE state;
    state.report = L"システム情報\r\n　製品名　　　　　：　　Tavrelon\r\n\n　台帳印刷プリンタ：　　標準プリンタ\r\n";
    CPOMTRELDlg dlg(state, nullptr);
    ASSERT_TRUE(dlg.Create());
    HWND edit = GetDlgItem(dlg.m_hWnd, IDC_REPORT);
    ASSERT_TRUE(edit);

    wchar_t caption[64] = {};
    GetWindowTextW(dlg.m_hWnd, caption, 64);
    EXPECT_STREQ(caption, L"動作環境の確認");
    EXPECT_EQ(dlg.GetItemText(IDC_REPORT).str(), state.report);
    EXPECT_TRUE(GetWindowLongW(edit, GWL_STYLE) & ES_READONLY);
    DWORD start = 1, end = 2;
    SendMessageW(edit, EM_GETSEL, WPARAM(&start), LPARAM(&end));
    EXPECT_EQ(start, end);
    EXPECT_NE(GetFocus(), edit);
    EXPECT_NE(SendMessageW(dlg.m_hWnd, WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_NE(SendMessageW(dlg.m_hWnd, WM_GETICON, ICON_SMALL, 0), 0);

    SendMessageW(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_EQ(dlg.GetResult(), IDOK);
}
