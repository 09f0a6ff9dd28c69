// Runs a modal dialog of the storage and drives it from timer steps the way a user would:
// each step gets the thread's active window (the dialog, or a message box over it) once
// one is up, and the steps run one per tick.
#pragma once
#include <windows.h>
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

inline void CALLBACK DialogStepTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    // The enabled dialog is the one on top: a message box disables its owner.
    HWND dlg = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindShownDialog, LPARAM(&dlg));
    if (!dlg) return;
    auto &steps = PendingSteps();
    if (steps.empty()) {
        KillTimer(nullptr, id);
        return;
    }
    DialogStep step = steps.front();
    steps.erase(steps.begin());
    step(dlg);
}

// Runs `show` (which opens a modal dialog) and feeds it the steps.
inline INT_PTR RunDialogSteps(std::function<INT_PTR()> show, std::vector<DialogStep> steps)
{
    PendingSteps() = std::move(steps);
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
