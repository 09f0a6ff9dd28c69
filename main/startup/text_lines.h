// Breaking a text into the lines of a box, as the photo ledger, the album window's memos and
// the album list draw them.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

struct TextLines {
    std::vector<std::wstring> lines;
    bool cut = false;  // the text needed more lines than the box holds
};

// The text broken into lines no wider than `width` in the font selected into `dc`: at its line
// ends (CR LF, LF, CR) and where a line would run past the width. Japanese text breaks between
// any two characters; a run of Latin letters and digits (with the points, commas, hyphens and
// the like between them, as in "No.10", "1,250" or "K-12") is kept whole unless it is wider than
// a line, and a break at a space drops the space. At most `maxLines` lines: when the text needs
// more, `cut` is set and, with `mark`, the last line ends in "…" (still within the width).
TextLines BreakTextLines(HDC dc, int width, const wchar_t *text, int maxLines, bool mark = true);
