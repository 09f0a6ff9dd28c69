// Runs a modal dialog of the storage and drives it from timer steps the way a user would:
// each step gets the thread's active window (the dialog, or a message box over it) once
// one is up, and the steps run one per tick. A window still up long after the last step (or
// a step that waits a minute for its window) is cancelled, a box before the dialog under it,
// so that the test fails instead of waiting until its time runs out.
#pragma once
#include <windows.h>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace bkstest {

using DialogStep = std::function<void(HWND)>;

inline std::vector<DialogStep> &PendingSteps()
{
    static std::vector<DialogStep> steps;
    return steps;
}

// When the last step ran (or the steps were given).
inline DWORD &LastStepTime()
{
    static DWORD at;
    return at;
}

inline BOOL CALLBACK FindShownDialog(HWND hwnd, LPARAM out)
{
    wchar_t cls[16] = {};
    GetClassNameW(hwnd, cls, 16);
    if (!wcscmp(cls, L"#32770") && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd)) {
        *reinterpret_cast<HWND *>(out) = hwnd;
        return FALSE;
    }
    return TRUE;
}

// Whether the steps' windows had to be cancelled (told once on stderr).
inline bool &StepsCancelled()
{
    static bool cancelled;
    return cancelled;
}

inline void CALLBACK DialogStepTimer(HWND, UINT, UINT_PTR, DWORD)
{
    // The enabled dialog is the one on top: a message box disables its owner.
    HWND dlg = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindShownDialog, LPARAM(&dlg));
    auto &steps = PendingSteps();
    const DWORD idle = GetTickCount() - LastStepTime();
    if (idle > (steps.empty() ? 10000u : 60000u)) {
        if (dlg) {
            if (!StepsCancelled())
                fputws(steps.empty() ? L"a window was still open after the last step: cancelled\n"
                                     : L"no window for the next step came up: cancelled\n",
                       stderr);
            StepsCancelled() = true;
            PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
        }
        return;
    }
    if (!dlg || steps.empty()) return;
    DialogStep step = steps.front();
    steps.erase(steps.begin());
    step(dlg);
    LastStepTime() = GetTickCount();
}

// Runs `show` (which opens a modal dialog) and feeds it the steps.
inline INT_PTR RunDialogSteps(std::function<INT_PTR()> show, std::vector<DialogStep> steps)
{
    PendingSteps() = std::move(steps);
    LastStepTime() = GetTickCount();
    StepsCancelled() = false;
    UINT_PTR t = SetTimer(nullptr, 0, 40, DialogStepTimer);
    INT_PTR r = show();
    KillTimer(nullptr, t);
    PendingSteps().clear();
    return r;
}

inline std::wstring DlgText(HWND dlg, int id)
{
    wchar_t buf[600] = {};
    GetDlgItemTextW(dlg, id, buf, 600);
    return buf;
}

inline std::wstring WindowText(HWND hwnd)
{
    wchar_t buf[600] = {};
    GetWindowTextW(hwnd, buf, 600);
    return buf;
}

inline BOOL CALLBACK CollectStaticText(HWND child, LPARAM out)
{
    wchar_t cls[16] = {}, text[600] = {};
    GetClassNameW(child, cls, 16);
    GetWindowTextW(child, text, 600);
    if (!_wcsicmp(cls, L"Static") && text[0]) *reinterpret_cast<std::wstring *>(out) += text;
    return TRUE;
}

// The text of a message box: the texts of its statics.
inline std::wstring MessageBoxText(HWND box)
{
    std::wstring s;
    EnumChildWindows(box, CollectStaticText, LPARAM(&s));
    return s;
}

inline void Click(HWND dlg, int id) { SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(GetDlgItem(dlg, id))); }

} // namespace bkstest
