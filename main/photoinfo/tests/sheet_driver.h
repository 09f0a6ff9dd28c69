// Drives the photo information sheet of this process from a second thread, as a user would:
// waits for it, runs the steps given on it and answers the message boxes over it with OK,
// keeping their texts.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace photoinfotest {

inline bool OursAndVisible(HWND h)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    return pid == GetCurrentProcessId() && IsWindowVisible(h);
}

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
    // Answers one box that shows up within the wait; its text, or "" when none came.
    std::wstring AnswerBox(HWND sheet, int ms = 3000)
    {
        for (int i = 0; i < ms / 10; ++i) {
            if (HWND box = FindBox(sheet)) {
                Sleep(50);
                std::wstring text = Text(box, 0xFFFF);
                {
                    std::lock_guard<std::mutex> lock(m);
                    boxes.push_back(text);
                }
                PostMessageW(box, WM_COMMAND, IDOK, 0);
                for (int k = 0; k < 200 && IsWindow(box); ++k) Sleep(10);
                return text;
            }
            Sleep(10);
        }
        return L"";
    }
    void Run()
    {
        HWND sheet = nullptr;
        for (int i = 0; i < 1000 && !stop && !(sheet = FindSheet()); ++i) Sleep(10);
        if (!sheet) return;
        sawSheet = true;
        Sleep(100);
        for (Step &s : steps) {
            if (stop || !IsWindow(sheet)) return;
            s(*this, sheet);
        }
        // The steps leave the sheet to the test; make sure it closes in the end.
        for (int i = 0; i < 300 && IsWindow(sheet) && !stop; ++i) Sleep(10);
        if (IsWindow(sheet)) PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    }
};

inline void PressOk(SheetDriver &, HWND sheet) { PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0); }
inline void PressCancel(SheetDriver &, HWND sheet) { PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0); }

} // namespace photoinfotest
