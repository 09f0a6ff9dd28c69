// Working a modal window from a second thread, as a user would, without a test that can hang:
// the waits are for states (a dialog up and taking input), they have a time limit that a
// loaded machine does not reach, and whatever a driver leaves open when it ends (done, given
// up or stopped by a failed assertion) is closed, so that the modal call comes back and the
// test fails with a message instead of waiting until its time runs out.
#pragma once
#include <windows.h>
#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace testing_util {

// Long enough for a dialog to come up on a machine busy with other test lanes.
constexpr int kDialogWaitMs = 60000;

inline bool OursAndVisible(HWND h)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    return h && pid == GetCurrentProcessId() && IsWindowVisible(h);
}

// Up and taking input: shown, and enabled (a message box over a dialog disables it).
inline bool Ready(HWND h) { return OursAndVisible(h) && IsWindowEnabled(h); }

// The topmost visible dialog of this process with the caption (any caption when null).
inline HWND FindOurDialog(const wchar_t *caption)
{
    for (HWND h = FindWindowW(L"#32770", caption); h; h = FindWindowExW(nullptr, h, L"#32770", caption))
        if (OursAndVisible(h)) return h;
    return nullptr;
}

// Waits for `find` to give a window, up to `ms`.
inline HWND WaitForWindow(const std::function<HWND()> &find, int ms = kDialogWaitMs)
{
    for (DWORD start = GetTickCount();; Sleep(20)) {
        if (HWND w = find()) return w;
        if (GetTickCount() - start >= DWORD(ms)) return nullptr;
    }
}

// Waits for `done` to hold, up to `ms`; whether it did.
inline bool WaitUntil(const std::function<bool()> &done, int ms = kDialogWaitMs)
{
    for (DWORD start = GetTickCount();; Sleep(20)) {
        if (done()) return true;
        if (GetTickCount() - start >= DWORD(ms)) return false;
    }
}

// The dialog with the caption once it is up and takes input.
inline HWND WaitForDialog(const wchar_t *caption, int ms = kDialogWaitMs)
{
    return WaitForWindow(
        [caption] {
            HWND h = FindOurDialog(caption);
            return Ready(h) ? h : HWND(nullptr);
        },
        ms);
}

// Waits for the window to be gone (destroyed or hidden); whether it went.
inline bool WaitGone(HWND h, int ms = kDialogWaitMs)
{
    return WaitUntil([h] { return !IsWindow(h) || !IsWindowVisible(h); }, ms);
}

// Waits until the thread of `w` has handled every message posted to it before this call: it has
// taken a marker posted after them (from a handler that opened a modal window, the modal loop
// takes it), or `w` has been destroyed (which drops what was posted to it). Whether either
// happened within `ms`. Not for a window whose thread takes only some messages (a loop of its
// own filtering for mouse input never takes the marker).
inline bool WaitPostedHandled(HWND w, int ms = kDialogWaitMs)
{
    static const UINT marker = RegisterWindowMessageW(L"testing_util posted handled");
    static std::atomic<bool> taken;
    taken = false;
    const DWORD thread = GetWindowThreadProcessId(w, nullptr);
    HHOOK hook = SetWindowsHookExW(
        WH_GETMESSAGE,
        [](int code, WPARAM how, LPARAM lp) -> LRESULT {
            const MSG *m = reinterpret_cast<const MSG *>(lp);
            if (code == HC_ACTION && how == PM_REMOVE && m->message == marker) taken = true;
            return CallNextHookEx(nullptr, code, how, lp);
        },
        nullptr, thread);
    if (!hook) return false;
    const bool ok = PostMessageW(w, marker, 0, 0) && WaitUntil([w] { return taken || !IsWindow(w); }, ms);
    UnhookWindowsHookEx(hook);
    return ok;
}

// Cancels the dialogs of this process that take input, the topmost first: a message box goes
// before the dialog it disables, which is cancelled on a later round once it is enabled again.
// How many were cancelled.
inline int CancelOurDialogs()
{
    int n = 0;
    for (HWND h = FindWindowW(L"#32770", nullptr); h; h = FindWindowExW(nullptr, h, L"#32770", nullptr))
        if (Ready(h)) {
            PostMessageW(h, WM_COMMAND, IDCANCEL, 0);
            ++n;
        }
    return n;
}

// Runs `call` (which shows modal windows on this thread) while `drive` works them from a second
// thread. Once `drive` has ended, the call gets `graceMs` to come back; after that the dialogs
// still open are cancelled until it does. True when none had to be.
inline bool RunDriven(const std::function<void()> &call, const std::function<void()> &drive, int graceMs = 30000)
{
    std::atomic<bool> returned{false}, cancelled{false};
    std::thread user([&] {
        drive();
        for (DWORD end = GetTickCount() + DWORD(graceMs); !returned; Sleep(50))
            if (LONG(GetTickCount() - end) >= 0 && CancelOurDialogs()) {
                cancelled = true;
                Sleep(200);  // each cancel is taken before the owner under it is looked at
            }
    });
    call();
    returned = true;
    user.join();
    return !cancelled;
}

}  // namespace testing_util
