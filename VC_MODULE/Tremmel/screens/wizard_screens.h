// Shared by the screens drivers of the delivery wizards: a built wizard program's sheet found,
// walked page by page with a picture of each, and finished.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>
#include <cstdio>
#include <functional>
#include <string>
#include "shared/testing/screens.h"

namespace wizard_screens {

inline HWND SheetOf(DWORD pid)
{
    for (HWND w : orvtest::WindowsOf(pid))
        if (orvtest::ClassOf(w) == L"#32770" && IsWindowVisible(w) && FindWindowExW(w, nullptr, WC_TABCONTROLW, nullptr)) return w;
    return nullptr;
}

inline HWND Page(HWND sheet) { return HWND(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)); }

// Waits for another page than `from`, answering the wizard's message boxes with Yes or OK.
inline HWND NextPage(HWND sheet, DWORD pid, HWND from)
{
    for (int i = 0; i < 600; ++i) {
        orvtest::PumpFor(50);
        for (HWND w : orvtest::WindowsOf(pid))
            if (orvtest::ClassOf(w) == L"#32770" && IsWindowVisible(w) && GetDlgItem(w, 0xFFFF))
                PostMessageW(w, WM_COMMAND, GetDlgItem(w, IDYES) ? IDYES : IDOK, 0);
        HWND p = Page(sheet);
        if (p && p != from && IsWindowEnabled(sheet)) return p;
    }
    return nullptr;
}

inline std::wstring TempPath(const wchar_t *name)
{
    wchar_t t[MAX_PATH] = L"";
    GetTempPathW(MAX_PATH, t);
    return std::wstring(t) + name;
}

// The wizard window of a started program; null (said on stderr) when none came.
inline HWND WaitForSheet(HANDLE process, const wchar_t *driver)
{
    HWND sheet = nullptr;
    for (int i = 0; i < 200 && !sheet; ++i) {
        orvtest::PumpFor(100);
        sheet = SheetOf(GetProcessId(process));
    }
    if (!sheet) orvtest::Log(L"%ls: no wizard\n", driver);
    orvtest::PumpFor(1000);
    return sheet;
}

// A picture of each page under its name, Next between them; `fill` may set a page's controls
// before its picture. Then Finish; the number of failures (a picture not taken, a page not
// reached, an exit code other than 1).
inline int WalkAndFinish(HANDLE process, HWND sheet, const wchar_t *driver, const wchar_t *const *shots, int count,
                         const std::function<void(int, HWND)> &fill)
{
    int failures = 0;
    const DWORD pid = GetProcessId(process);
    HWND page = Page(sheet);
    for (int i = 0; i < count && page; ++i) {
        if (fill) fill(i, page);
        orvtest::PumpFor(300);
        if (!orvtest::SaveWindowPng(sheet, shots[i])) ++failures;
        if (i == count - 1) break;
        PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_NEXT, 0);
        page = NextPage(sheet, pid, page);
        if (!page) {
            orvtest::Log(L"%ls: stuck after page %d\n", driver, i);
            ++failures;
        }
    }
    PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_FINISH, 0);
    DWORD code = 99;
    // Finish may ask first (photos left out of the delivery): the driver agrees.
    for (int i = 0; i < 400; ++i) {
        if (WaitForSingleObject(process, 50) == WAIT_OBJECT_0) {
            GetExitCodeProcess(process, &code);
            break;
        }
        for (HWND w : orvtest::WindowsOf(pid))
            if (orvtest::ClassOf(w) == L"#32770" && IsWindowVisible(w) && GetDlgItem(w, 0xFFFF))
                PostMessageW(w, WM_COMMAND, GetDlgItem(w, IDYES) ? IDYES : IDOK, 0);
    }
    if (code != 1) {
        orvtest::Log(L"%ls: Finish ended with %lu\n", driver, code);
        ++failures;
    }
    return failures;
}

} // namespace wizard_screens
