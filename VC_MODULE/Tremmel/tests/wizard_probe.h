// Shared by the tests of the delivery wizards: message boxes of this process answered and
// kept, and a built program started to see the box it refuses with and its exit code.
#pragma once
#include <windows.h>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace wizard_probe {

// Answers this process's message boxes (a dialog with the box's text control): Yes where
// there is a Yes button, else OK (or the button given to Answer, where the box has it); keeps
// the texts.
class Boxes {
public:
    Boxes() : t_([this] { Run(); }) {}
    ~Boxes() { Stop(); }
    void Answer(int id) { answer_ = id; }
    std::vector<std::wstring> Texts()
    {
        std::lock_guard<std::mutex> l(m_);
        return texts_;
    }
    std::vector<std::wstring> Stop()
    {
        stop_ = true;
        if (t_.joinable()) t_.join();
        std::lock_guard<std::mutex> l(m_);
        return texts_;
    }

private:
    void Run()
    {
        while (!stop_) {
            EnumWindows(
                [](HWND w, LPARAM self) -> BOOL {
                    DWORD pid = 0;
                    GetWindowThreadProcessId(w, &pid);
                    wchar_t cls[16] = L"";
                    GetClassNameW(w, cls, 16);
                    if (pid != GetCurrentProcessId() || wcscmp(cls, L"#32770") || !IsWindowVisible(w) || !GetDlgItem(w, 0xFFFF))
                        return TRUE;
                    auto *b = reinterpret_cast<Boxes *>(self);
                    if (b->last_ == w) return TRUE;
                    b->last_ = w;
                    wchar_t text[600] = L"";
                    GetDlgItemTextW(w, 0xFFFF, text, 600);
                    {
                        std::lock_guard<std::mutex> l(b->m_);
                        b->texts_.push_back(text);
                    }
                    const int asked = b->answer_;
                    PostMessageW(w, WM_COMMAND, asked && GetDlgItem(w, asked) ? asked : GetDlgItem(w, IDYES) ? IDYES : IDOK, 0);
                    return TRUE;
                },
                LPARAM(this));
            Sleep(30);
        }
    }
    std::atomic<bool> stop_{false};
    std::atomic<int> answer_{0};
    HWND last_ = nullptr;
    std::mutex m_;
    std::vector<std::wstring> texts_;
    std::thread t_;
};

// Starts the command line, waits up to 40 s for the program's first message box, keeps its
// text, presses OK and returns the exit code (99 when it did not end).
inline DWORD RunRefused(std::wstring cmd, std::wstring *text)
{
    STARTUPINFOW si{sizeof si};
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return 99;
    text->clear();
    for (int i = 0; i < 800 && text->empty(); ++i) {
        Sleep(50);
        for (HWND w = FindWindowW(L"#32770", nullptr); w; w = FindWindowExW(nullptr, w, L"#32770", nullptr)) {
            DWORD pid = 0;
            GetWindowThreadProcessId(w, &pid);
            if (pid != pi.dwProcessId || !GetDlgItem(w, 0xFFFF)) continue;
            wchar_t t[300] = L"";
            GetDlgItemTextW(w, 0xFFFF, t, 300);
            *text = t;
            PostMessageW(w, WM_COMMAND, IDOK, 0);
        }
        if (WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0) break;
    }
    DWORD code = 99;
    if (WaitForSingleObject(pi.hProcess, 20000) == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &code);
    else TerminateProcess(pi.hProcess, 99);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return code;
}

} // namespace wizard_probe
