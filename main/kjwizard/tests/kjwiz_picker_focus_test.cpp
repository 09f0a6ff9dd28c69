// What a user types right after a code picker closes lands where the user clicked: on the
// works content page, 追加 opens the address picker, キャンセル or 選択 closes it, a click into
// 工事内容 follows at once and the typing after it stays there. All of it is real input from a
// second thread while this thread runs the wizard's own loop.
#include "kjwiz_wizard_fixture.h"
#include "shared/testing/real_input.h"
#include <atomic>
#include <thread>

namespace {

using namespace testing_util;

struct PickerFocus : WizardFixture {
    wchar_t savedSettings[MAX_PATH];
    void SetUp() override
    {
        wcscpy(savedSettings, g.szSettingsDir);
        wcscpy(g.szSettingsDir, testing_util::ProgramDir().c_str());  // the master codes
        WizardFixture::SetUp();
    }
    void TearDown() override
    {
        WizardFixture::TearDown();
        wcscpy(g.szSettingsDir, savedSettings);
    }
    // The wizard's loop (as RunKjWiz runs it) until `drive` has ended on its thread.
    void RunWhile(const std::function<void()> &drive)
    {
        std::atomic<bool> done{false};
        const DWORD me = GetCurrentThreadId();
        std::thread user([&] {
            drive();
            done = true;
            PostThreadMessageW(me, WM_NULL, 0, 0);
        });
        MSG msg;
        const DWORD start = GetTickCount();
        while (!done && GetTickCount() - start < 120000) {
            if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
                continue;
            }
            if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) continue;
            if (F() && IsDialogMessageW(F(), &msg)) continue;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        user.join();
    }
};

HWND AddressPicker()
{
    HWND h = FindOurDialog(L"住所選択");
    return Ready(h) ? h : nullptr;
}

TEST_F(PickerFocus, TypingRightAfterThePickerClosesStaysInTheFieldClickedInto)
{
    OpenStored(561);
    for (int page = Page(); page && page != 124;) {
        const int next = KjWizChainNext(page);
        ASSERT_TRUE(next) << "no works content page after " << page;
        DestroyWizPageById(page);
        ShowKjWizPage(next);
        page = next;
    }
    ASSERT_EQ(Page(), 124);
    ShowWindow(F(), SW_SHOW);
    SetForegroundWindow(F());
    HWND add = GetDlgItem(F(), 484), content = GetDlgItem(F(), 316);
    ASSERT_TRUE(add && content);
    struct Round {
        const char *how;
        bool choose;
        const wchar_t *typed;
    } rounds[] = {{"キャンセル", false, L"道路改良"}, {"選択", true, L"舗装工事"}, {"キャンセル again", false, L"排水"}};
    std::wstring expected = Text(316);
    for (const Round &r : rounds) {
        SCOPED_TRACE(r.how);
        bool opened = false;
        RunWhile([&] {
            RealClick(add);
            HWND dlg = WaitForWindow(AddressPicker, 20000);
            if (!(opened = dlg != nullptr)) return;
            if (r.choose) {
                HWND prefectures = GetDlgItem(dlg, 1007), towns = GetDlgItem(dlg, 1008);
                RealClickListRow(prefectures, 12);
                WaitUntil([&] { return SendMessageW(towns, LB_GETCOUNT, 0, 0) > 0; }, 3000);
                RealClickListRow(towns, 0);
                RealClick(GetDlgItem(dlg, IDOK));
            } else {
                RealClick(GetDlgItem(dlg, IDCANCEL));
            }
            WaitGone(dlg, 5000);
            // At once, as a user goes on: into 工事内容, its end, and type.
            RealClick(content);
            RealKey(VK_END, false, true);
            RealType(r.typed);
            // Long enough for anything that would take the focus late.
            Sleep(2500);
            RealType(L"。");
            Sleep(300);
        });
        ASSERT_TRUE(opened) << "the address picker did not open";
        expected += std::wstring(r.typed) + L"。";
        EXPECT_EQ(Text(316), expected);
        EXPECT_EQ(GetFocus(), content);
    }
    EXPECT_GE(GetWizListRowCount(F(), 473), 1) << "選択 added the chosen address";
}

}  // namespace
