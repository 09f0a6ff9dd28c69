// Drives the modal dialogs of this thread: each step runs on the first visible window with its
// caption (and, when the step names one, holding that control) once that is up, one step after
// another.
#pragma once
#include <windows.h>
#include <functional>
#include <string>
#include <vector>

struct DialogSteps {
    struct Step {
        std::wstring caption;
        std::function<void(HWND)> run;
        int control = 0;
    };
    static inline std::vector<Step> s_steps;
    static inline int s_done;
    static inline DWORD s_deadline;
    UINT_PTR timer;
    explicit DialogSteps(std::vector<Step> steps)
    {
        s_steps = std::move(steps);
        s_done = 0;
        s_deadline = GetTickCount() + 30000;
        timer = SetTimer(nullptr, 0, 50, Tick);
    }
    ~DialogSteps()
    {
        KillTimer(nullptr, timer);
        s_steps.clear();
    }
    static int Done() { return s_done; }
    // The caption L"#box" stands for any message box (OK or Yes/No), whatever its caption.
    static BOOL CALLBACK Find(HWND hwnd, LPARAM out)
    {
        wchar_t t[128] = L"";
        GetWindowTextW(hwnd, t, 128);
        bool box = s_steps.front().caption == L"#box" && GetDlgItem(hwnd, 0xFFFF) &&
                   (GetDlgItem(hwnd, IDOK) || GetDlgItem(hwnd, IDYES)) &&
                   !GetDlgItem(hwnd, 0x480);
        const int control = s_steps.front().control;
        if (IsWindowVisible(hwnd) &&
            (box || (t[0] && s_steps.front().caption == t && (!control || GetDlgItem(hwnd, control))))) {
            *reinterpret_cast<HWND *>(out) = hwnd;
            return FALSE;
        }
        return TRUE;
    }
    // A step that never finds its dialog must not leave the test waiting: past the deadline
    // every dialog of the thread is cancelled.
    static BOOL CALLBACK CancelAll(HWND hwnd, LPARAM)
    {
        wchar_t cls[16];
        if (IsWindowVisible(hwnd) && GetClassNameW(hwnd, cls, 16) && !wcscmp(cls, L"#32770"))
            PostMessageW(hwnd, WM_COMMAND, IDCANCEL, 0);
        return TRUE;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        static bool busy;
        if (!busy && GetTickCount() > s_deadline) {
            s_steps.clear();
            EnumThreadWindows(GetCurrentThreadId(), CancelAll, 0);
            return;
        }
        if (busy || s_steps.empty()) return;
        HWND dlg = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), Find, LPARAM(&dlg));
        if (!dlg) return;
        busy = true;
        auto step = std::move(s_steps.front());
        s_steps.erase(s_steps.begin());
        step.run(dlg);
        ++s_done;
        busy = false;
    }
};

// The text of a message box (its static text control).
inline std::wstring BoxText(HWND box)
{
    wchar_t t[1024] = L"";
    GetDlgItemTextW(box, 0xFFFF, t, 1024);
    return t;
}
