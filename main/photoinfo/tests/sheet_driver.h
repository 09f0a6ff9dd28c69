// Drives the photo information sheet of this process from a second thread, as a user would:
// waits for it, runs the steps given on it and answers the message boxes over it with OK,
// keeping their texts.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include "shared/testing/dialog_user.h"
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace photoinfotest {

using testing_util::OursAndVisible;

// Brings page i to the front, as a click on its tab does, and gives its window.
inline HWND SheetPage(HWND sheet, int i)
{
    SendMessageW(sheet, PSM_SETCURSEL, i, 0);
    return HWND(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}
inline int SheetPageCount(HWND sheet)
{
    return int(SendMessageW(HWND(SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0)), TCM_GETITEMCOUNT, 0, 0));
}
inline std::wstring Text(HWND page, int id)
{
    wchar_t t[1024] = {};
    GetDlgItemTextW(page, id, t, 1024);
    return t;
}
inline std::wstring Caption(HWND h)
{
    wchar_t t[256] = {};
    GetWindowTextW(h, t, 256);
    return t;
}

struct SheetDriver {
    using Step = std::function<void(SheetDriver &, HWND sheet)>;
    std::vector<Step> steps;
    std::vector<std::wstring> boxes;
    std::mutex m;
    std::atomic<bool> stop{false}, sawSheet{false};
    std::thread t;
    explicit SheetDriver(std::vector<Step> s) : steps(std::move(s)) { t = std::thread([this] { Run(); }); }
    ~SheetDriver()
    {
        stop = true;
        t.join();
    }
    static HWND FindSheet()
    {
        for (HWND h = FindWindowW(L"#32770", nullptr); h; h = FindWindowExW(nullptr, h, L"#32770", nullptr))
            if (OursAndVisible(h) && SendMessageW(h, PSM_GETTABCONTROL, 0, 0)) return h;
        return nullptr;
    }
    // A message box (or the drawing dialog) over the sheet.
    static HWND FindBox(HWND except)
    {
        for (HWND h = FindWindowW(L"#32770", nullptr); h; h = FindWindowExW(nullptr, h, L"#32770", nullptr))
            if (h != except && OursAndVisible(h) && !SendMessageW(h, PSM_GETTABCONTROL, 0, 0)) return h;
        return nullptr;
    }
    // After a press on the sheet: answers the box that comes up over it; its text, or "" when
    // the sheet went without one. The sheet stays shown (disabled) while a box is being made,
    // so the wait is for either state, not for a box within a guessed time.
    std::wstring AnswerBox(HWND sheet, int ms = testing_util::kDialogWaitMs)
    {
        HWND box = nullptr;
        testing_util::WaitUntil([&] { return (box = FindBox(sheet)) || !IsWindow(sheet) || !IsWindowVisible(sheet); }, ms);
        if (!box) return L"";
        Sleep(50);
        std::wstring text = Text(box, 0xFFFF);
        {
            std::lock_guard<std::mutex> lock(m);
            boxes.push_back(text);
        }
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        testing_util::WaitUntil([box] { return !IsWindow(box); });
        return text;
    }
    void Run()
    {
        HWND sheet = nullptr;
        for (DWORD start = GetTickCount(); !stop && !(sheet = FindSheet()) && GetTickCount() - start < DWORD(testing_util::kDialogWaitMs);)
            Sleep(10);
        if (!sheet) return;
        sawSheet = true;
        Sleep(100);
        for (Step &s : steps) {
            if (stop || !IsWindow(sheet)) return;
            s(*this, sheet);
        }
        // The steps leave the sheet to the test; make sure it closes in the end: a box still
        // over it first (cancelled under a box, the sheet would wait for one nobody closes).
        for (int i = 0; i < 300 && IsWindow(sheet) && !stop; ++i) Sleep(10);
        while (!stop && IsWindow(sheet) && IsWindowVisible(sheet)) {
            testing_util::CancelOurDialogs();
            Sleep(200);
        }
    }
};

inline void PressOk(SheetDriver &, HWND sheet) { PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0); }
inline void PressCancel(SheetDriver &, HWND sheet) { PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0); }

} // namespace photoinfotest
