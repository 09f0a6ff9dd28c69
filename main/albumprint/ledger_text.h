// The companion text of a frame in the photo ledger, and its line breaking.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

struct ABM_WND;

struct LedgerText {
    bool rich = false;
    std::wstring plain;  // a plain memo, the photo information or the file name
    std::string rtf;     // a rich-text memo's source (8-bit, the system code page)
};

// The text of the frame by kind: 1 its memo (the ".rtf" when there is one, else the ".txt"),
// 2 its photo information, 3 its file name ("予約フレーム" for a reserved frame). Empty when
// it cannot be read.
LedgerText GetLedgerText(ABM_WND *abm_w, int frame, int kind);
// The text broken at line ends and where a line would pass `width` in the font selected
// into `dc` (GetTextArray): the first maxLines lines, each as it stands.
std::vector<std::wstring> BreakLedgerText(HDC dc, int width, const std::wstring &text, int maxLines);
