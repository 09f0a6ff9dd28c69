// Answers the message boxes this process shows while a test runs, from a thread of its own, and
// remembers how many there were and what they said.
#pragma once
#include <windows.h>
#include "shared/testing/dialog_user.h"
#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_util {

class BoxAnswerer {
public:
    // `answer` is the command sent to each box (IDOK, IDYES, IDNO...).
    explicit BoxAnswerer(int answer = IDOK) : BoxAnswerer(std::vector<int>{answer}) {}
    // The boxes get the answers in turn, the last one for any further box.
    explicit BoxAnswerer(std::vector<int> answers) : answers_(std::move(answers))
    {
        thread_ = std::thread([this] { Run(); });
    }
    // `whileShown` is called with each box before it is answered, from the answering thread,
    // while the program's thread waits in the box: a test looks at the program's state then.
    BoxAnswerer(int answer, std::function<void(HWND)> whileShown)
        : answers_{answer}, whileShown_(std::move(whileShown))
    {
        thread_ = std::thread([this] { Run(); });
    }
    ~BoxAnswerer() { Finish(); }
    BoxAnswerer(const BoxAnswerer &) = delete;
    BoxAnswerer &operator=(const BoxAnswerer &) = delete;

    // Boxes answered so far.
    int Seen() const { return seen_; }

    // Stops answering and gives the texts of the boxes answered, in order.
    std::vector<std::wstring> Finish()
    {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        std::lock_guard<std::mutex> lock(mutex_);
        return texts_;
    }

private:
    void Run()
    {
        while (!stop_) {
            // The topmost shown one of this process (a hidden dialog may lie over it).
            if (HWND box = FindOurDialog(nullptr)) {
                Sleep(100);  // the box fills in its text
                wchar_t text[512] = L"";
                GetDlgItemTextW(box, 0xFFFF, text, 512);
                int answer;
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    texts_.push_back(text);
                    answer = answers_[std::min(texts_.size(), answers_.size()) - 1];
                }
                if (whileShown_) whileShown_(box);
                ++seen_;
                PostMessageW(box, WM_COMMAND, WPARAM(answer), 0);
                // Until the answer has been handled: on a busy machine a box still up a while
                // after its answer would otherwise be answered and counted again.
                WaitPostedHandled(box);
            }
            Sleep(10);
        }
    }

    std::vector<int> answers_;
    std::function<void(HWND)> whileShown_;
    std::atomic<bool> stop_{false};
    std::atomic<int> seen_{0};
    std::mutex mutex_;
    std::vector<std::wstring> texts_;
    std::thread thread_;
};

} // namespace testing_util
