// Driving one modal dialog from inside its own message loop: the one-step form of DialogSteps
// (the dialog with the caption and, when asked, holding a control gets the drive once).
#pragma once
#include <windows.h>
#include <functional>
#include <utility>
#include "main/startup/tests/dialog_steps.h"

namespace dlgtest {

struct DialogDriver {
    DialogSteps steps;
    DialogDriver(const wchar_t *caption, std::function<void(HWND)> drive, int control = 0)
        : steps({{caption, std::move(drive), control}})
    {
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
