// The library's warning box and message pump.
#include <gtest/gtest.h>
#include "shared/caldrix/records_util.h"
#include "legacy_fixture.h"

namespace {

// style holds no window style bits: it becomes 1 when the box shows the exclamation icon and stays
// 0 otherwise.
struct SeenBox { std::wstring caption, text; HWND owner = nullptr; LONG style = 0; };

TEST(WarningBox, CaptionIconAndOwner)
{
    // KZMessage is given no window, so the test makes one, gives it the focus and later expects
    // the box to be owned by it.
    HWND owner = CreateWindowW(L"EDIT", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                               nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    SetFocus(owner);
    SeenBox seen;
    std::atomic<bool> done{false};
    // KZMessage does not return until its box is answered, so a second thread has to look for the
    // box and press OK. It gives up after 200 rounds of 50 ms, about ten seconds, or as soon as
    // done is set.
    std::thread watcher([&] {
        for (int i = 0; i < 200 && !done; ++i) {
            EnumWindows([](HWND w, LPARAM p) -> BOOL {
                auto *s = reinterpret_cast<SeenBox *>(p);
                DWORD pid = 0;
                GetWindowThreadProcessId(w, &pid);
                wchar_t cls[16] = {};
                GetClassNameW(w, cls, 16);
                // #32770 is the window class of system dialogs. The process check keeps the
                // watcher from answering a box of another program.
                if (pid != GetCurrentProcessId() || wcscmp(cls, L"#32770") || !IsWindowVisible(w)) return TRUE;
                wchar_t buf[256] = {};
                GetWindowTextW(w, buf, 256);
                s->caption = buf;
                EnumChildWindows(w, [](HWND c, LPARAM p2) -> BOOL {
                    wchar_t t[256] = {};
                    GetWindowTextW(c, t, 256);
                    if (wcsstr(t, L"写真")) reinterpret_cast<SeenBox *>(p2)->text = t;
                    // LoadIconW with a null instance returns a shared system icon, so comparing
                    // handles is enough to recognise it.
                    if ((GetWindowLongW(c, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
                        HICON(SendMessageW(c, STM_GETICON, 0, 0)) == LoadIconW(nullptr, IDI_EXCLAMATION))
                        reinterpret_cast<SeenBox *>(p2)->style = 1;
                    return TRUE;
                }, p);
                s->owner = GetWindow(w, GW_OWNER);
                // The OK goes out after the caption, text, icon and owner are read, because the
                // box may be gone once it is handled.
                PostMessageW(w, WM_COMMAND, IDOK, 0);
                return FALSE;
            }, LPARAM(&seen));
            if (!seen.caption.empty()) break;
            Sleep(50);
        }
    });
    int r = KZMessage(L"写真を確認してください。");
    done = true;
    // seen has no lock; the join makes sure that the watcher has finished writing before the
    // checks read it.
    watcher.join();
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(seen.caption, L"Tavrelon Seldarin");
    EXPECT_EQ(seen.text, L"写真を確認してください。");
    EXPECT_EQ(seen.owner, owner);
    EXPECT_EQ(seen.style, 1);
    DestroyWindow(owner);
}

LRESULT CALLBACK CountingProc(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
    // Messages sent during CreateWindowW arrive before the counter's address is stored, so the
    // user data is read for WM_USER alone.
    if (m == WM_USER) ++*reinterpret_cast<int *>(GetWindowLongPtrW(w, GWLP_USERDATA));
    return DefWindowProcW(w, m, wp, lp);
}

TEST(MessagePump, HandlesWaitingMessagesAndLeavesTheQuitForTheProgram)
{
    DWORD start = GetTickCount();
    KDoEvents();   // nothing waiting: returns at once
    EXPECT_LT(GetTickCount() - start, 500u);

    WNDCLASSW wc = {};
    wc.lpfnWndProc = CountingProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"RecordsPumpTest";
    RegisterClassW(&wc);
    HWND w = CreateWindowW(L"RecordsPumpTest", L"", 0, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
    int handled = 0;
    SetWindowLongPtrW(w, GWLP_USERDATA, LONG_PTR(&handled));
    PostMessageW(w, WM_USER, 0, 0);
    PostMessageW(w, WM_USER, 0, 0);
    KDoEvents();
    EXPECT_EQ(handled, 2);
    // WM_QUIT is handed out after the other posted messages, so the WM_USER posted behind it is
    // still counted and handled goes from 2 to 3.
    PostQuitMessage(5);
    PostMessageW(w, WM_USER, 0, 0);
    KDoEvents();   // the quit message comes last: it ends the pump and stays for the program's loop
    EXPECT_EQ(handled, 3);
    MSG msg;
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 5u);
    // The first peek took the quit off the queue; a second one found here would mean that the pump
    // had posted it twice.
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
    DestroyWindow(w);
}

} // namespace

#include "construction/records/kzmessage_memory.h"

namespace {

TEST(GlobalMemory, ReallocKeepsBytesAndZeroFills)
{
    // GPTR gives fixed, zeroed memory whose pointer is also its handle, so the pointer can go
    // straight to GlobalSize and GlobalFree.
    auto *block = static_cast<uint8_t *>(GlobalAlloc(GPTR, 8));
    for (int i = 0; i < 8; ++i) block[i] = uint8_t(i + 1);
    auto *small = static_cast<uint8_t *>(GlobalReAllocChecked(block, 4));
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(GlobalSize(small), 4u);
    EXPECT_EQ(small[0], 1);
    EXPECT_EQ(small[3], 4);
    auto *large = static_cast<uint8_t *>(GlobalReAllocChecked(small, 16));
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(large[3], 4);
    // Bytes 4 to 7 held 5 to 8 before the block shrank, so zeros here show that growing clears
    // them instead of bringing old contents back.
    for (int i = 4; i < 16; ++i) EXPECT_EQ(large[i], 0);
    EXPECT_EQ(GlobalReAllocChecked(large, 16), large);
    EXPECT_EQ(GlobalReAllocChecked(large, SIZE_T(1) << 31), nullptr);   // the old block stays
    EXPECT_EQ(large[3], 4);
    GlobalFree(large);
    // A null block with size 0 still yields a real block, which the caller has to free.
    void *fresh = GlobalReAllocChecked(nullptr, 0);
    ASSERT_NE(fresh, nullptr);
    GlobalFree(fresh);
}

TEST(DeliveryImportEntries, PassTheImportResultOn)
{
    // A folder that does not exist holds no delivery: both entries report the failure.
    EXPECT_FALSE(KXXmlRead(L"C:\\delivery", 8));
    EXPECT_EQ(KXXmlRead2(L"C:\\delivery", L"C:\\work", 1, 8), -1);
}

} // namespace

namespace {

TEST(NetworkDrive, OnlyServerSharesAreMapped)
{
    // The starting text shows whether a refused path writes to the buffer: a drive path, a server
    // without a share and null must all leave it alone.
    wchar_t out[MAX_PATH] = L"kept";
    EXPECT_FALSE(KZNetPath(L"C:\\data", out, MAX_PATH));
    EXPECT_FALSE(KZNetPath(L"\\\\server", out, MAX_PATH));
    EXPECT_FALSE(KZNetPath(nullptr, out, MAX_PATH));
    EXPECT_STREQ(out, L"kept");
    EXPECT_FALSE(KZNetPathCancel(L"Q"));
}

} // namespace
