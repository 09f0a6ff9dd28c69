// Reads the program's modal switch while the first message box of this process is up: every
// box holds the modal state around itself, so that no other window of the program takes input
// meanwhile.
#pragma once
#include <windows.h>
#include <atomic>
#include <thread>

#include "main/startup/globals.h"
#include "shared/testing/dialog_user.h"

namespace bkstest {

class ModalProbe {
public:
    ModalProbe()
    {
        thread_ = std::thread([this] {
            // Until the box comes or the test stops looking: the box follows the run of another
            // program, which a machine busy with other builds may take long to start.
            for (; !stop_; Sleep(5))
                if (testing_util::FindOurDialog(nullptr)) {
                    seen_ = g.bModal;
                    return;
                }
        });
    }
    ~ModalProbe() { Finish(); }
    ModalProbe(const ModalProbe &) = delete;
    ModalProbe &operator=(const ModalProbe &) = delete;

    // -1 when no box came up, else the modal switch while it was up.
    int Finish()
    {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        return seen_;
    }

private:
    std::atomic<bool> stop_{false};
    std::atomic<int> seen_{-1};
    std::thread thread_;
};

} // namespace bkstest
