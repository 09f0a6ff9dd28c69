// tools/run as a newcomer uses it, on a display without a window manager: this program is
// started by it in place of ORVANTE.BIN (shared/tests/run_command.sh lays a program folder and a
// build folder of its own for it), and looks at what the command gave the program it starts:
// captions that Wine draws itself, windows that hold no input while no window manager answers,
// and the private PDF printer as Windows' default printer, whose documents land in the build
// folder's "printed" folder.
#include <gtest/gtest.h>
#include <windows.h>
#include <commdlg.h>
#include "shared/testing/pdf_printer.h"
#include "shared/testing/real_input.h"
#include <atomic>
#include <thread>

namespace {

std::wstring Env(const wchar_t *name)
{
    wchar_t buf[MAX_PATH * 2];
    DWORD n = GetEnvironmentVariableW(name, buf, DWORD(std::size(buf)));
    return (n && n < std::size(buf)) ? std::wstring(buf) : std::wstring();
}

bool StartedByTheRunCommand() { return !Env(L"ORV_RUN_EXPECT_DECORATED").empty(); }

TEST(RunCommand, WineDrawsTheCaptionsWhenNoWindowManagerDoes)
{
    if (!StartedByTheRunCommand()) GTEST_SKIP() << "not started by shared/tests/run_command.sh";
    wchar_t value[16] = L"";
    DWORD size = sizeof value;
    LSTATUS rc = RegGetValueW(HKEY_CURRENT_USER, L"Software\\Wine\\X11 Driver", L"Decorated", RRF_RT_REG_SZ, nullptr,
                              value, &size);
    ASSERT_EQ(rc, ERROR_SUCCESS) << "tools/run left Wine's Decorated setting unset";
    EXPECT_EQ(std::wstring(value), Env(L"ORV_RUN_EXPECT_DECORATED"));
    size = sizeof value;
    rc = RegGetValueW(HKEY_CURRENT_USER, L"Software\\Wine\\X11 Driver", L"Managed", RRF_RT_REG_SZ, nullptr, value, &size);
    ASSERT_EQ(rc, ERROR_SUCCESS) << "tools/run left Wine's Managed setting unset";
    EXPECT_EQ(std::wstring(value), Env(L"ORV_RUN_EXPECT_DECORATED"));
}

// What the user types right after a modal window closes (a code picker, a message box) lands in
// the field clicked into: a window held by a window manager that is not there would take the
// input for a while and lose it.
TEST(RunCommand, TypingRightAfterAModalWindowClosesIsKept)
{
    if (!StartedByTheRunCommand()) GTEST_SKIP() << "not started by shared/tests/run_command.sh";
    HWND frame = CreateWindowExW(0, L"STATIC", L"工事情報", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 500, 300, nullptr,
                                 nullptr, nullptr, nullptr);
    ASSERT_NE(frame, nullptr);
    HWND field = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 20, 20, 400, 24,
                                 frame, HMENU(INT_PTR(316)), nullptr, nullptr);
    ASSERT_NE(field, nullptr);
    SetForegroundWindow(frame);
    std::atomic<bool> done{false};
    const DWORD me = GetCurrentThreadId();
    std::thread user([&] {
        HWND box = testing_util::WaitForDialog(L"住所選択");
        if (box) {
            testing_util::RealClick(GetDlgItem(box, IDOK));
            testing_util::WaitGone(box, 5000);
            testing_util::RealClick(field);
            testing_util::RealType(L"道路改良");
            Sleep(2500);
            testing_util::RealType(L"工事");
        }
        done = true;
        PostThreadMessageW(me, WM_NULL, 0, 0);
    });
    MessageBoxW(frame, L"住所を選択してください。", L"住所選択", MB_OK);
    for (DWORD start = GetTickCount(); !done && GetTickCount() - start < 60000;) {
        MSG m;
        if (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        } else {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        }
    }
    user.join();
    wchar_t text[64] = L"";
    GetWindowTextW(field, text, 64);
    EXPECT_EQ(std::wstring(text), L"道路改良工事");
    DestroyWindow(frame);
}

TEST(RunCommand, PrintsToThePrivatePdfPrinterIntoThePrintedFolder)
{
    if (!StartedByTheRunCommand()) GTEST_SKIP() << "not started by shared/tests/run_command.sh";
    if (!orvtest::HasPdfPrinter()) GTEST_SKIP() << "no private print server possible here (root only)";
    const std::wstring folder = orvtest::PdfOutputFolder();
    ASSERT_GE(folder.size(), 8u);
    EXPECT_EQ(_wcsicmp(folder.c_str() + folder.size() - 8, L"\\printed"), 0) << testing::PrintToString(folder);

    PRINTDLGW pd{};
    pd.lStructSize = sizeof pd;
    pd.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
    ASSERT_TRUE(PrintDlgW(&pd)) << "Windows has no default printer";
    const DEVNAMES *names = static_cast<const DEVNAMES *>(GlobalLock(pd.hDevNames));
    const std::wstring device = reinterpret_cast<const wchar_t *>(names) + names->wDeviceOffset;
    GlobalUnlock(pd.hDevNames);
    EXPECT_EQ(device, L"PDF");

    orvtest::PdfOutput out;
    DOCINFOW di{};
    di.cbSize = sizeof di;
    di.lpszDocName = L"工事写真台帳";
    ASSERT_GT(StartDocW(pd.hDC, &di), 0);
    ASSERT_GT(StartPage(pd.hDC), 0);
    TextOutW(pd.hDC, 200, 200, L"工事写真台帳", 6);
    ASSERT_GT(EndPage(pd.hDC), 0);
    ASSERT_GT(EndDoc(pd.hDC), 0);
    DeleteDC(pd.hDC);
    GlobalFree(pd.hDevMode);
    GlobalFree(pd.hDevNames);
    EXPECT_FALSE(out.WaitForNew().empty()) << "no PDF came into the printed folder\n" << orvtest::PrinterReport();
}

} // namespace
