#include "main/startup/modal.h"
#include "main/startup/globals.h"
#include "main/startup/window_kinds.h"
#include "main/storage/netprof_file.h"

namespace {
int s_nModalCount;

// The enabled, shown window that a disabled one is waiting for: its last active owned window,
// followed down while that is disabled in its turn (a box over a dialog over the window).
HWND WaitedFor(HWND hwnd)
{
    HWND at = hwnd;
    for (int depth = 0; depth < 8 && !IsWindowEnabled(at); ++depth) {
        HWND next = GetLastActivePopup(at);
        if (!next || next == at || !IsWindowVisible(next)) return nullptr;
        at = next;
    }
    return at != hwnd && IsWindowEnabled(at) ? at : nullptr;
}

LRESULT CALLBACK ActivationHook(int code, WPARAM wp, LPARAM lp)
{
    if (code == HCBT_ACTIVATE) {
        HWND hwnd = reinterpret_cast<HWND>(wp);
        if (!IsWindowEnabled(hwnd)) {
            HWND front = WaitedFor(hwnd);
            // Another program window, disabled while a box or dialog is open: the one that
            // has the input keeps it.
            HWND active = GetActiveWindow();
            if (!front && s_nModalCount > 0 && active && active != hwnd && IsWindowEnabled(active) &&
                IsWindowVisible(active))
                front = active;
            if (front) {
                SetWindowPos(front, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
                return 1;
            }
        }
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}
}  // namespace

void KeepModalWindowsInFront()
{
    thread_local HHOOK hook = SetWindowsHookExW(WH_CBT, ActivationHook, nullptr, GetCurrentThreadId());
    (void)hook;
}

int GetModalCount() { return s_nModalCount; }

BOOL CALLBACK EnableWindowEnumProc(HWND hwnd, LPARAM bEnable)
{
    if (!IsProgramWindow(hwnd)) return TRUE;
    if (!bEnable) {
        if (!IsWindowEnabled(hwnd)) return TRUE;
        for (HWND &slot : g.hwndDisabled)
            if (!slot) {
                slot = hwnd;
                break;
            }
        EnableWindow(hwnd, FALSE);
    } else if (!IsWindowEnabled(hwnd)) {
        EnableWindow(hwnd, TRUE);
    }
    return TRUE;
}

int EnableProgramWindows(int bEnable)
{
    return EnumWindows(EnableWindowEnumProc, bEnable);
}

int SetModalState(int bEnter, HWND hwndActivate)
{
    if (bEnter) {
        if (s_nModalCount == 0) EnableProgramWindows(0);
        return ++s_nModalCount;
    }
    int result = 0;
    if (s_nModalCount == 1) {
        int n = 0;
        while (n < MAX_DISABLED_WINDOWS && g.hwndDisabled[n]) ++n;
        for (int i = n - 1; i >= 0; --i)
            if (IsWindow(g.hwndDisabled[i])) EnableWindow(g.hwndDisabled[i], TRUE);
        for (HWND &slot : g.hwndDisabled) slot = nullptr;
        result = EnableProgramWindows(1);
        if (hwndActivate) {
            SetActiveWindow(hwndActivate);
            result = SetFocus(hwndActivate) != nullptr;
        }
    }
    if (s_nModalCount > 0) --s_nModalCount;
    return result;
}

void BeginModal()
{
    KeepModalWindowsInFront();
    g.bModal = 1;
    SetModalState(1, nullptr);
}

void EndModal(HWND hwndActivate)
{
    SetModalState(0, hwndActivate);
    // Stays on while an outer level is still open, so nothing that refuses work in the modal
    // state gets in between.
    g.bModal = s_nModalCount > 0;
}

int SetSharedBksLock(int bLock)
{
    if (!g.bShared) return 1;
    return SetBksLock(g.szNetProf, bLock);
}
