// Driving a modal dialog from inside its own message loop: a thread timer looks for a visible
// top-level window of this thread with the caption (and, when asked, holding a control) and
// runs the drive on it once.
#pragma once
#include <windows.h>
#include <cwchar>
#include <functional>
#include <string>
#include <utility>

namespace dlgtest {

struct DialogDriver {
    static inline std::function<void(HWND)> s_drive;
    static inline std::wstring s_caption;
    static inline int s_control;
    UINT_PTR timer;
    DialogDriver(const wchar_t *caption, std::function<void(HWND)> drive, int control = 0)
    {
        s_caption = caption;
        s_control = control;
        s_drive = std::move(drive);
        timer = SetTimer(nullptr, 0, 50, Tick);
    }
    ~DialogDriver() { KillTimer(nullptr, timer); }
    DialogDriver(const DialogDriver &) = delete;
    DialogDriver &operator=(const DialogDriver &) = delete;
    static BOOL CALLBACK Find(HWND hwnd, LPARAM out)
    {
        wchar_t title[64];
        if (IsWindowVisible(hwnd) && GetWindowTextW(hwnd, title, 64) && s_caption == title &&
            (!s_control || GetDlgItem(hwnd, s_control))) {
            *reinterpret_cast<HWND *>(out) = hwnd;
            return FALSE;
        }
        return TRUE;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        HWND dlg = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), Find, LPARAM(&dlg));
        if (!dlg || !s_drive) return;
        auto drive = std::move(s_drive);
        s_drive = nullptr;
        drive(dlg);
    }
};

// The child window (a property page) of the dialog that holds the control.
inline HWND PageWith(HWND dlg, int ctl)
{
    struct Search {
        int ctl;
        HWND page;
    } s = {ctl, nullptr};
    EnumChildWindows(
        dlg,
        [](HWND child, LPARAM lp) -> BOOL {
            auto *s = reinterpret_cast<Search *>(lp);
            if (GetDlgItem(child, s->ctl)) {
                s->page = child;
                return FALSE;
            }
            return TRUE;
        },
        LPARAM(&s));
    return s.page;
}

} // namespace dlgtest
