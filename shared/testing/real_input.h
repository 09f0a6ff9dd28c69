// Input as a user's hand and keyboard give it: through the system's input queue (SendInput),
// to the window under the pointer or the one with the keyboard focus when the program takes
// it, so that the program's own message handling (default buttons, radio groups, dialog
// navigation, hooks) is what answers, not a message posted past it.
//
// Use from a driver thread while the program's thread runs the window (testing_util::RunDriven):
//   testing_util::RealClick(GetDlgItem(dlg, IDOK));       // the middle of a control
//   testing_util::RealClickListRow(list, 2);               // a list box row
//   testing_util::RealKey(VK_SPACE);                       // a key pressed and let go
//   testing_util::RealType(L"工事内容");                   // text, as an input method gives it
// Each waits until the window's thread has taken what was sent (WaitInputTaken).
#pragma once
#include <windows.h>
#include <atomic>
#include <functional>
#include <string>
#include "shared/testing/dialog_user.h"

namespace testing_util {

namespace realinput {

inline LONG Absolute(LONG v, int size) { return LONG((LONGLONG(v) * 65535 + size / 2) / (size > 1 ? size - 1 : 1)); }

inline void Send(INPUT *in, UINT n) { SendInput(n, in, sizeof(INPUT)); }

inline INPUT Mouse(DWORD flags)
{
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    return in;
}

} // namespace realinput

// The window's top-level window comes to the front, so that keys go to its focus.
inline void BringToFront(HWND w)
{
    HWND top = GetAncestor(w, GA_ROOT);
    if (top && GetForegroundWindow() != top) SetForegroundWindow(top);
    WaitUntil([top] { return GetForegroundWindow() == top; }, 2000);
}

// Waits until the thread of `w` has taken the input sent before this call, and the messages it
// posted on the way. Input is taken after posted messages, so a posted marker alone would come
// back first: a key of its own (F24, which the hook turns into WM_NULL before anybody sees it)
// goes through the input queue behind what was sent, and the wait is for the thread to take it.
// Called on `w`'s own thread (a modeless window of the test), it runs that thread's messages
// until then.
namespace realinput {
inline std::atomic<bool> &MarkerTaken()
{
    static std::atomic<bool> taken{false};
    return taken;
}
inline LRESULT CALLBACK MarkerHook(int code, WPARAM how, LPARAM lp)
{
    MSG *m = reinterpret_cast<MSG *>(lp);
    if (code == HC_ACTION && (m->message == WM_KEYDOWN || m->message == WM_KEYUP) && m->wParam == VK_F24) {
        if (how == PM_REMOVE && m->message == WM_KEYUP) MarkerTaken() = true;
        m->message = WM_NULL;
    }
    return CallNextHookEx(nullptr, code, how, lp);
}
inline void PumpUntil(HWND top, const std::function<bool()> &done, int ms)
{
    wchar_t cls[16] = L"";
    GetClassNameW(top, cls, 16);
    const bool dialog = wcscmp(cls, L"#32770") == 0;
    for (DWORD start = GetTickCount(); !done() && GetTickCount() - start < DWORD(ms);) {
        MSG m;
        if (!PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
            continue;
        }
        if (!dialog || !IsDialogMessageW(top, &m)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
    }
}
} // namespace realinput

inline bool WaitInputTaken(HWND w, int ms = 10000)
{
    HWND top = GetAncestor(w, GA_ROOT) ? GetAncestor(w, GA_ROOT) : w;
    const DWORD thread = GetWindowThreadProcessId(top, nullptr);
    const bool mine = thread == GetCurrentThreadId();
    realinput::MarkerTaken() = false;
    HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, realinput::MarkerHook, nullptr, thread);
    INPUT in[2] = {};
    for (int i = 0; i < 2; ++i) {
        in[i].type = INPUT_KEYBOARD;
        in[i].ki.wVk = VK_F24;
        in[i].ki.dwFlags = i ? KEYEVENTF_KEYUP : 0;
    }
    SendInput(2, in, sizeof(INPUT));
    auto taken = [] { return realinput::MarkerTaken().load(); };
    bool ok;
    if (mine) {
        realinput::PumpUntil(top, taken, ms);
        ok = taken();
        // What the input posted in its turn.
        realinput::PumpUntil(top, [] { return false; }, 30);
    } else {
        // Input that closed the window (a click on a dialog's Cancel) is taken with it: the
        // thread may not read input again once its modal loop has ended.
        ok = WaitUntil([&] { return taken() || !IsWindow(top); }, ms) && WaitPostedHandled(top, ms);
    }
    if (hook) UnhookWindowsHookEx(hook);
    return ok;
}

// Moves the pointer to a point of the screen.
inline void RealMoveTo(POINT screen)
{
    INPUT in = realinput::Mouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE);
    in.mi.dx = realinput::Absolute(screen.x, GetSystemMetrics(SM_CXSCREEN));
    in.mi.dy = realinput::Absolute(screen.y, GetSystemMetrics(SM_CYSCREEN));
    realinput::Send(&in, 1);
}

// A left click (or two, for a double-click) at a point of `w`'s client area.
inline void RealClickAt(HWND w, POINT client, bool twice = false)
{
    BringToFront(w);
    POINT p = client;
    ClientToScreen(w, &p);
    RealMoveTo(p);
    WaitInputTaken(w);
    for (int i = 0; i < (twice ? 2 : 1); ++i) {
        INPUT in[2] = {realinput::Mouse(MOUSEEVENTF_LEFTDOWN), realinput::Mouse(MOUSEEVENTF_LEFTUP)};
        realinput::Send(in, 2);
    }
    WaitInputTaken(w);
}

// A click in the middle of a control (a button, the box of a check box or radio button: its
// left part, where the mark is, when the control is wider than tall).
inline void RealClick(HWND control, bool twice = false)
{
    RECT r;
    GetClientRect(control, &r);
    POINT p = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    RealClickAt(control, p, twice);
}

// A click on the text of a list box row (scrolled into view first, as a user scrolls to it).
inline bool RealClickListRow(HWND list, int row, bool twice = false)
{
    SendMessageW(list, LB_SETTOPINDEX, row, 0);
    RECT r{};
    if (SendMessageW(list, LB_GETITEMRECT, row, LPARAM(&r)) == LB_ERR) return false;
    RealClickAt(list, POINT{r.left + 8, (r.top + r.bottom) / 2}, twice);
    return true;
}

// An entry of a drop-down combo box chosen as a user chooses it: a click on the box's arrow,
// then on the entry in the list that drops. False when the box has no such entry.
inline bool RealChoose(HWND combo, const wchar_t *entry)
{
    const LRESULT at = SendMessageW(combo, CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(entry));
    if (at == CB_ERR) return false;
    COMBOBOXINFO ci{};
    ci.cbSize = sizeof ci;
    if (!GetComboBoxInfo(combo, &ci)) return false;
    RealClickAt(combo, POINT{(ci.rcButton.left + ci.rcButton.right) / 2, (ci.rcButton.top + ci.rcButton.bottom) / 2});
    if (!WaitUntil([&] { return SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; }, 3000)) return false;
    return RealClickListRow(ci.hwndList, int(at));
}

// A key pressed and let go (with Shift, Ctrl or Alt held when asked).
inline void RealKey(WORD vk, bool shift = false, bool ctrl = false, bool alt = false)
{
    INPUT in[8] = {};
    UINT n = 0;
    auto key = [&](WORD k, bool up) {
        in[n].type = INPUT_KEYBOARD;
        in[n].ki.wVk = k;
        in[n].ki.wScan = WORD(MapVirtualKeyW(k, MAPVK_VK_TO_VSC));
        in[n].ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        ++n;
    };
    if (shift) key(VK_SHIFT, false);
    if (ctrl) key(VK_CONTROL, false);
    if (alt) key(VK_MENU, false);
    key(vk, false);
    key(vk, true);
    if (alt) key(VK_MENU, true);
    if (ctrl) key(VK_CONTROL, true);
    if (shift) key(VK_SHIFT, true);
    realinput::Send(in, n);
    HWND focus = nullptr;
    GUITHREADINFO gi{sizeof gi};
    if (GetGUIThreadInfo(0, &gi)) focus = gi.hwndFocus ? gi.hwndFocus : gi.hwndActive;
    if (focus) WaitInputTaken(focus);
}

// Text typed into the window with the keyboard focus, one character after the other, as an
// input method hands over what was composed.
inline void RealType(const std::wstring &text)
{
    HWND focus = nullptr;
    for (wchar_t c : text) {
        INPUT in[2] = {};
        for (int i = 0; i < 2; ++i) {
            in[i].type = INPUT_KEYBOARD;
            in[i].ki.wScan = c;
            in[i].ki.dwFlags = KEYEVENTF_UNICODE | (i ? KEYEVENTF_KEYUP : 0);
        }
        realinput::Send(in, 2);
    }
    GUITHREADINFO gi{sizeof gi};
    if (GetGUIThreadInfo(0, &gi)) focus = gi.hwndFocus ? gi.hwndFocus : gi.hwndActive;
    if (focus) WaitInputTaken(focus);
}

} // namespace testing_util
