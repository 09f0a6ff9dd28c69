// The printer calls the ledger makes (StartDocW, StartPage, EndPage, EndDoc) and the fonts it
// makes, taken over in this process while a test runs: every printer call is logged and none
// reaches a printer, a chosen StartPage is refused, and fonts of a chosen face cannot be made.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

namespace ledgertest {

struct PrintCalls {
    PrintCalls();
    ~PrintCalls();
    PrintCalls(const PrintCalls &) = delete;
    PrintCalls &operator=(const PrintCalls &) = delete;

    // "doc" (StartDocW), "refused" (a StartPage refused), "N" for each page ended (N the page
    // number the page carries: nFieldPageNo, 0 for a sheet that sets none, as the cover or a
    // blank sheet), "end" (EndDoc).
    std::vector<std::string> log;
    std::string Log() const;
    int refuseStartPage = 0;      // the n-th StartPage (from 1) is refused
    std::wstring refusedFace;     // CreateFontIndirectW fails for fonts of this face
    int fontsRefused = 0;

private:
    std::vector<std::pair<void **, void *>> patched_;
    int startPages_ = 0;
    friend struct PrintCallsHooks;
};

} // namespace ledgertest
