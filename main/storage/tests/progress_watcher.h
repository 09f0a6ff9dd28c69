// Waits on a thread of its own for a progress window of the program, then runs `act` once.
#pragma once
#include <windows.h>
#include <atomic>
#include <functional>
#include <thread>

namespace storagetest {

struct ProgressWatcher {
    std::function<void(HWND)> act;
    std::thread t;
    std::atomic<bool> stop{false}, acted{false};
    explicit ProgressWatcher(std::function<void(HWND)> a) : act(std::move(a))
    {
        t = std::thread([this] {
            while (!stop) {
                if (HWND w = FindWindowW(L"ProgBarWindow", nullptr); w && IsWindowVisible(w)) {
                    act(w);
                    acted = true;
                    return;
                }
                Sleep(1);
            }
        });
    }
    ~ProgressWatcher() { Finish(); }
    bool Finish()
    {
        stop = true;
        if (t.joinable()) t.join();
        return acted;
    }
};

// True while a file matching the pattern exists.
inline bool AnyFileLike(const std::wstring &pattern)
{
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(pattern.c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return false;
    FindClose(h);
    return true;
}

} // namespace storagetest
