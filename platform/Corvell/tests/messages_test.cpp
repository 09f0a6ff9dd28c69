/*
 * Checks numbered string resources and the message boxes built from them, with a second thread
 * playing the user. A box test sets the caption, starts a BoxWatcher and then calls the library
 * function, which blocks in its box until the watcher has copied what it shows and pressed a
 * button. The watcher's fields are written on its own thread, so they may be read only after Wait
 * has joined it.
 */
#include "platform/Corvell/corvell.h"
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace {

// Waits on another thread for the box of this process, notes what it shows and presses a
// button, as a user would.
struct BoxWatcher {
    std::wstring caption, text;
    bool yesWasDefault = false;
    bool sawBox = false;
    std::thread worker;

    // The watcher must exist before the box is opened, because the opening call does not return
    // until a button is pressed.
    explicit BoxWatcher(int press)
    {
        DWORD pid = GetCurrentProcessId();
        worker = std::thread([this, press, pid] {
            // At most 500 tries 10 ms apart: if no box appears in about five seconds the thread
            // ends and sawBox stays false.
            for (int i = 0; i < 500 && !sawBox; ++i) {
                Sleep(10);
                HWND found = nullptr;
                // Message boxes share this window class with the dialogs of other programs, so the
                // process id decides which one is ours.
                for (HWND w = FindWindowW(L"#32770", nullptr); w; w = FindWindowExW(nullptr, w, L"#32770", nullptr)) {
                    DWORD owner = 0;
                    GetWindowThreadProcessId(w, &owner);
                    if (owner == pid && IsWindowVisible(w)) found = w;
                }
                if (!found) continue;
                wchar_t buf[1024];
                GetWindowTextW(found, buf, 1024);
                caption = buf;
                GetDlgItemTextW(found, 0xFFFF, buf, 1024);
                text = buf;
                HWND yes = GetDlgItem(found, IDYES);
                // The low four bits of a button's style hold its type.
                yesWasDefault = yes && (GetWindowLongW(yes, GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON;
                sawBox = true;
                HWND button = GetDlgItem(found, press);
                if (button)
                    SendMessageW(button, BM_CLICK, 0, 0);
                else
                    PostMessageW(found, WM_COMMAND, press, 0);
            }
        });
    }
    ~BoxWatcher()
    {
        // Wait may have joined already; destroying a thread that is still joinable would end the
        // program.
        if (worker.joinable()) worker.join();
    }
    void Wait() { worker.join(); }
};

HINSTANCE Self() { return GetModuleHandleW(nullptr); }

} // namespace

TEST(Strings, LoadByNumberAndHoldTwo)
{
    const wchar_t *a = LoadMyString(Self(), 1602);
    const wchar_t *b = LoadMyString(Self(), 1713);
    EXPECT_STREQ(a, L"メモリーが足りません。");  // still valid after a second call
    EXPECT_STREQ(b, L"このドライブまたはフォルダは書き込み禁止です。");
    // A number without a string gives an empty string, not null.
    EXPECT_STREQ(LoadMyString(Self(), 4242), L"");
}

TEST(Strings, BoxesShowTheNumberedTextUnderTheGivenCaption)
{
    SetMessageBoxCaption(L"テスト本棚");
    {
        BoxWatcher w(IDOK);
        DispErrorMessage(nullptr, Self(), 1602);
        w.Wait();
        ASSERT_TRUE(w.sawBox);
        EXPECT_EQ(w.caption, L"テスト本棚");
        EXPECT_EQ(w.text, L"メモリーが足りません。");
    }
    struct { int press; bool dn; int want; } cases[] = {
        {IDYES, false, 1}, {IDNO, false, 0}, {IDYES, true, 1}, {IDNO, true, 0},
    };
    for (auto &k : cases) {
        BoxWatcher w(k.press);
        int r = k.dn ? ConfirmTheOperationDN(nullptr, Self(), 1713) : DispQuestion(nullptr, Self(), 1713);
        w.Wait();
        ASSERT_TRUE(w.sawBox);
        EXPECT_EQ(r, k.want);
        EXPECT_EQ(w.yesWasDefault, !k.dn);
        EXPECT_EQ(w.text, L"このドライブまたはフォルダは書き込み禁止です。");
    }
}

TEST(Strings, ReadyTextBoxesJoinTheSecondText)
{
    SetMessageBoxCaption(L"本棚");
    wchar_t text[256];
    wsprintfW(text, LoadMyString(Self(), 1437), L"C:\\a.txt");
    {
        BoxWatcher w(IDOK);
        DispErrorMessage3(nullptr, Self(), text, nullptr, 0);
        w.Wait();
        EXPECT_EQ(w.text, L"ファイル C:\\a.txt の作成に失敗しました。");
    }
    {
        BoxWatcher w(IDYES);
        EXPECT_EQ(ConfirmTheOperation3(nullptr, Self(), L"印刷しました。", L"次のアルバムを印刷します。", 0), 1);
        w.Wait();
        EXPECT_EQ(w.text, L"印刷しました。\r\n\r\n次のアルバムを印刷します。");
        EXPECT_EQ(w.caption, L"本棚");
    }
}
