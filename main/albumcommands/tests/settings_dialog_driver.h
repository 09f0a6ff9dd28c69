// Drives the album settings dialog of this process from a second thread, as a user would: waits
// for it, runs the steps given (typing, clicking, switching tabs) and answers every message box
// that comes up over it with OK/Yes (or the answer given), keeping the boxes' texts.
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

namespace abmcmdtest {

inline HWND FindDescendant(HWND parent, int id)
{
    struct Ctx {
        int id;
        HWND found;
    } ctx{id, nullptr};
    EnumChildWindows(
        parent,
        [](HWND h, LPARAM lp) -> BOOL {
            Ctx *c = reinterpret_cast<Ctx *>(lp);
            if (GetDlgCtrlID(h) == c->id) {
                c->found = h;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&ctx));
    return ctx.found;
}

inline std::wstring TabTexts(HWND dlg)
{
    HWND tab = FindDescendant(dlg, 13460);
    std::wstring all;
    const int n = int(SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        wchar_t text[64] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = 64;
        SendMessageW(tab, TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
        if (i) all += L"|";
        all += text;
    }
    return all;
}

struct SettingsDialogDriver {
    using Step = std::function<void(HWND dlg)>;
    explicit SettingsDialogDriver(std::vector<Step> steps, int boxAnswer = IDOK) : steps(std::move(steps)), answer(boxAnswer)
    {
        t = std::thread([this] { Run(); });
    }
    ~SettingsDialogDriver()
    {
        stop = true;
        t.join();
    }
    static bool Ours(HWND h)
    {
        DWORD pid = 0;
        GetWindowThreadProcessId(h, &pid);
        return pid == GetCurrentProcessId() && IsWindowVisible(h);
    }
    static HWND FindSettings()
    {
        for (HWND h = FindWindowW(L"#32770", nullptr); h; h = FindWindowExW(nullptr, h, L"#32770", nullptr))
            if (Ours(h) && GetDlgItem(h, 13460)) return h;
        return nullptr;
    }
    // Answers one message box over the dialog when there is one; true when it did.
    bool AnswerBox()
    {
        for (HWND h = FindWindowW(L"#32770", nullptr); h; h = FindWindowExW(nullptr, h, L"#32770", nullptr)) {
            if (!Ours(h) || GetDlgItem(h, 13460)) continue;
            wchar_t text[1024] = L"";
            GetDlgItemTextW(h, 0xFFFF, text, 1024);
            {
                std::lock_guard<std::mutex> lock(m);
                boxes.push_back(text);
            }
            int id = answer;
            if (!GetDlgItem(h, id)) id = GetDlgItem(h, IDYES) ? IDYES : IDOK;
            PostMessageW(h, WM_COMMAND, id, 0);
            testing_util::WaitUntil([h] { return !IsWindow(h) || !IsWindowVisible(h); });
            return true;
        }
        return false;
    }
    void Run()
    {
        HWND dlg = nullptr;
        for (DWORD start = GetTickCount(); !stop && !(dlg = FindSettings()) && GetTickCount() - start < DWORD(testing_util::kDialogWaitMs);)
            Sleep(10);
        if (!dlg) return;
        Sleep(100);
        tabs = TabTexts(dlg);
        for (auto &s : steps) {
            if (stop || !IsWindow(dlg)) break;
            s(dlg);
            // What the step posted is handled first (a box it brings is up by then), and after
            // each answer the handler that asked goes on, perhaps to the next box.
            testing_util::WaitPostedHandled(dlg);
            for (int k = 0; k < 20 && AnswerBox(); ++k) testing_util::WaitPostedHandled(dlg);
        }
        // A dialog the steps did not close is cancelled after a while, so that a test fails
        // instead of waiting for ever.
        for (int k = 0; !stop; ++k) {
            AnswerBox();
            if (k == 250 && IsWindow(dlg)) {
                leftOpen = true;
                PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
            }
            Sleep(20);
        }
    }
    int BoxCount()
    {
        std::lock_guard<std::mutex> lock(m);
        return int(boxes.size());
    }
    std::wstring Box(int i)
    {
        std::lock_guard<std::mutex> lock(m);
        return i < int(boxes.size()) ? boxes[size_t(i)] : std::wstring();
    }

    // Steps.
    static Step Type(int id, std::wstring text)
    {
        // The text lives in the step, which outlives the dialog; a message box the change brings
        // up must not block the driver, so the send gives up waiting after a while.
        return [id, text](HWND dlg) {
            DWORD_PTR r;
            SendMessageTimeoutW(FindDescendant(dlg, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_NORMAL,
                                400, &r);
        };
    }
    // Typed key by key (a masked edit takes no text set from outside).
    static Step Keys(int id, std::wstring text)
    {
        return [id, text](HWND dlg) {
            HWND e = FindDescendant(dlg, id);
            for (wchar_t c : text) PostMessageW(e, WM_CHAR, c, 1);
            Sleep(100);
        };
    }
    static Step Click(int id)
    {
        return [id](HWND dlg) {
            DWORD_PTR r;
            SendMessageTimeoutW(FindDescendant(dlg, id), BM_CLICK, 0, 0, SMTO_NORMAL, 400, &r);
        };
    }
    static Step Press(int id)
    {
        return [id](HWND dlg) { PostMessageW(dlg, WM_COMMAND, id, 0); };
    }
    static Step Inspect(std::function<void(HWND)> f) { return f; }

    std::vector<Step> steps;
    int answer;
    std::wstring tabs;
    std::atomic<bool> leftOpen{false};
    std::atomic<bool> stop{false};
    std::mutex m;
    std::vector<std::wstring> boxes;
    std::thread t;
};

} // namespace abmcmdtest
