// Helpers for tests that drive real windows: message pumping and message boxes that close
// themselves while recording their text.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

namespace classlib_test {

void InitControls();
// Dispatches what is queued for this thread (a few rounds, so posted follow-ups run too).
void PumpMessages();

// While alive, every message box this thread shows is closed with IDOK at once; the texts are kept.
class MessageBoxCatcher {
public:
    MessageBoxCatcher();
    ~MessageBoxCatcher();
    std::vector<std::wstring> texts;
};

} // namespace classlib_test
