// Answers the dialogs and message boxes of this process from a second thread, one step after
// the other: each step waits for the next visible dialog, keeps its caption and text, and acts
// on it (by default it presses OK).
#pragma once
#include <windows.h>
#include "shared/testing/dialog_user.h"
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace photoinfotest {

struct DialogStep {
    std::function<void(HWND)> act;  // null: OK (or Yes)
};

class DialogScript {
public:
    explicit DialogScript(std::vector<DialogStep> steps) : steps_(std::move(steps))
    {
        t_ = std::thread([this] { Run(); });
    }
    ~DialogScript()
    {
        stop_ = true;
        t_.join();
    }
    // What each dialog answered so far showed: its caption, and the text of a message box.
    std::vector<std::wstring> Captions()
    {
        std::lock_guard<std::mutex> l(m_);
        return captions_;
    }
    std::vector<std::wstring> Texts()
    {
        std::lock_guard<std::mutex> l(m_);
        return texts_;
    }
    size_t Done()
    {
        std::lock_guard<std::mutex> l(m_);
        return captions_.size();
    }

    static void Press(HWND dlg, int id) { PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(GetDlgItem(dlg, id))); }
    static void Check(HWND dlg, int id, bool on) { SendMessageW(GetDlgItem(dlg, id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0); }
    static void SetText(HWND dlg, int id, const wchar_t *text) { SendMessageW(GetDlgItem(dlg, id), WM_SETTEXT, 0, LPARAM(text)); }

private:
    static HWND Find()
    {
        for (HWND h = FindWindowW(L"#32770", nullptr); h; h = FindWindowExW(nullptr, h, L"#32770", nullptr)) {
            DWORD pid = 0;
            GetWindowThreadProcessId(h, &pid);
            if (pid == GetCurrentProcessId() && IsWindowVisible(h) && IsWindowEnabled(h)) return h;
        }
        return nullptr;
    }
    void Run()
    {
        for (DialogStep &s : steps_) {
            HWND dlg = nullptr;
            while (!stop_ && !(dlg = Find())) Sleep(10);
            if (stop_) return;
            Sleep(80);
            wchar_t caption[256] = L"", text[1024] = L"";
            GetWindowTextW(dlg, caption, 256);
            GetDlgItemTextW(dlg, 0xFFFF, text, 1024);
            {
                std::lock_guard<std::mutex> l(m_);
                captions_.push_back(caption);
                texts_.push_back(text);
            }
            if (s.act) {
                s.act(dlg);
            } else {
                Press(dlg, GetDlgItem(dlg, IDYES) ? IDYES : IDOK);
            }
            // Until what the step posted has been handled (so that a dialog still up is not taken
            // for the next step's while its press is on its way), then until it closes or
            // another dialog comes over it.
            testing_util::WaitPostedHandled(dlg);
            for (int w = 0; w < 500 && IsWindow(dlg) && IsWindowVisible(dlg) && IsWindowEnabled(dlg) && !stop_; ++w) Sleep(10);
        }
    }
    std::vector<DialogStep> steps_;
    std::thread t_;
    std::atomic<bool> stop_{false};
    std::mutex m_;
    std::vector<std::wstring> captions_, texts_;
};

} // namespace photoinfotest
