// A scratch bookshelf with one album of pictures and memos for the photo-ledger tests, the
// ledger's printer opened on the default printer, and pictures of printed and previewed pages.
#pragma once
#include <windows.h>
#include <functional>
#include <string>
#include <thread>
#include <atomic>
#include <vector>
#include "main/albumwindow/tests/album_fixture.h"
#include "shared/testing/pdf_printer.h"

namespace ledgertest {

// Album 0 holds `n` pictures (gradients) with a memo each, four frames per spread; album 1
// six empty frames.
struct LedgerShelf : abmwtest::ScratchShelf {
    explicit LedgerShelf(int n);
    ~LedgerShelf();
    std::wstring prof;
};

// The print module's state as the preview dialog sets it up, without the dialog: the stored
// settings, the default printer and the bands. `ok` is false without a printer.
struct OpenLedger {
    bool ok = false;
    explicit OpenLedger(ABM_WND *a);
    ~OpenLedger();
    // Prints the run the settings choose to the printer; 1 on success.
    int Print();
    // The page `page` (from 0) of the run drawn as the preview draws it, into w x h pixels.
    orvtest::PdfPage Preview(int page, int w, int h);
};

// Ink (dark or coloured pixels) of an area of a page in a coarse grid of cols x rows cells (0..1 each).
std::vector<double> InkMap(const orvtest::PdfPage &page, const RECT &area, int cols, int rows);
// 1 when the pixel is a saturated colour (the test pictures), not grey or black text.
bool IsColoured(DWORD argb);
int ColouredIn(const orvtest::PdfPage &page, int l, int t, int r, int b);

// Posts commands to this process's dialogs from a thread of its own, in turn: each step waits
// until a visible, enabled dialog holding control `idPresent` exists and `ready` holds, then
// posts WM_COMMAND `command` to it. Message boxes are answered with `boxAnswer` meanwhile.
struct DialogScript {
    struct Step {
        int idPresent;
        int command;  // posted, unless `act` is given: then `act` runs with the dialog
        std::function<bool()> ready;
        std::function<void(HWND)> act;
    };
    explicit DialogScript(std::vector<Step> steps, int boxAnswer = IDOK);
    ~DialogScript();
    int Done() const { return done_; }
    std::vector<std::wstring> boxes;

private:
    void Run();
    std::vector<Step> steps_;
    int boxAnswer_;
    std::atomic<bool> stop_{false};
    std::atomic<int> done_{0};
    std::thread thread_;
};

} // namespace ledgertest
