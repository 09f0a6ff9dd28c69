// One line kept to a width, and vertical writing.
#include "platform/Corvell/text_drawing.h"
#include <cwchar>
#include <string>
#include <vector>

namespace {

// The font selected into the context turned a quarter clockwise (text runs downwards).
class TurnedFont {
public:
    // The font to be turned must already be selected into hdc, as it is copied from there. If
    // either call fails, get() stays null, and the drawing tests for that before it selects the
    // font.
    explicit TurnedFont(HDC hdc)
    {
        LOGFONTW lf = {};
        if (GetObjectW(GetCurrentObject(hdc, OBJ_FONT), sizeof lf, &lf)) {
            // GDI counts these angles in tenths of a degree, anticlockwise: 2700 is 270 degrees,
            // which is a quarter turn clockwise.
            lf.lfEscapement = lf.lfOrientation = 2700;
            font_ = CreateFontIndirectW(&lf);
        }
    }
    ~TurnedFont()
    {
        if (font_) DeleteObject(font_);
    }
    // A copy would hold the same handle and delete it a second time.
    TurnedFont(const TurnedFont &) = delete;
    TurnedFont &operator=(const TurnedFont &) = delete;
    HFONT get() const { return font_; }

private:
    HFONT font_ = nullptr;
};

// Commas and full stops sit in the upper right of their cell in vertical writing.
bool SitsUpperRight(wchar_t c) { return c == L'、' || c == L'。' || c == L'，' || c == L'．'; }

// Characters that run with the column in vertical writing rather than standing upright.
bool TurnsInColumns(wchar_t c)
{
    static const wchar_t kTurned[] = L"ー－―‐—〜～…‥()（）[]［］{}｛｝「」『』【】〈〉《》〔〕＜＞<>=＝-";
    // wcschr also finds the terminating zero of kTurned, so a zero character has to be ruled out
    // first.
    return c && wcschr(kTurned, c) != nullptr;
}

// Splits at CR LF, CR or LF and keeps empty paragraphs, so the result has at least one entry: "a",
// CR LF, "b", LF gives "a", "b" and an empty one. Both the measuring and the drawing split here,
// which keeps their column counts in step.
std::vector<std::wstring> Paragraphs(const wchar_t *p)
{
    std::vector<std::wstring> out;
    std::wstring cur;
    for (; *p; ++p) {
        if (*p == L'\r' || *p == L'\n') {
            if (*p == L'\r' && p[1] == L'\n') ++p;
            out.push_back(cur);
            cur.clear();
        } else {
            cur += *p;
        }
    }
    out.push_back(cur);
    return out;
}

struct Cell {
    int start, len;  // a character (a surrogate pair counts as one)
};

} // namespace

CORVELL_API BOOL TextOutWithWidth(HDC hdc, int x, int y, const wchar_t *pszText, int nWidth)
{
    if (!hdc || !pszText) return FALSE;
    TEXTMETRICW tm = {};
    GetTextMetricsW(hdc, &tm);
    RECT rc = {x, y, x + (nWidth > 0 ? nWidth : 0), y + tm.tmHeight};
    // DrawTextW expects this alignment, so the caller's own is put aside for the call and restored
    // after it.
    UINT oldAlign = SetTextAlign(hdc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    // DT_NOPREFIX keeps an ampersand in the text as a character instead of underlining the next
    // one.
    int h = DrawTextW(hdc, pszText, -1, &rc, DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | DT_LEFT | DT_TOP);
    SetTextAlign(hdc, oldAlign);
    return h != 0 || !pszText[0];
}

CORVELL_API BOOL MeasureMultiLineTextVertical(HDC hdc, const wchar_t *pszText, UINT uFlags, int nMaxHeight, SIZE *psz)
{
    // Cleared before the checks, so a failing call leaves a zero size behind.
    if (psz) *psz = SIZE{};
    TEXTMETRICW tm = {};
    if (!hdc || !psz || !GetTextMetricsW(hdc, &tm) || tm.tmHeight <= 0) return FALSE;
    const int lineH = tm.tmHeight + tm.tmExternalLeading;
    int columns = 0, longest = 0;
    for (const std::wstring &para : Paragraphs(pszText ? pszText : L"")) {
        if (uFlags & CORVELL_VT_SIDEWAYS) {
            // Sideways lines break as GetTextArray breaks them at the height.
            SIZE sz = {};
            if (!para.empty()) GetTextExtentPoint32W(hdc, para.c_str(), int(para.size()), &sz);
            int n = 1;
            // A paragraph that fits, or has no limit, is one column as long as its width. A broken
            // one is reported at the full limit, not at its longest line.
            if (nMaxHeight > 0 && sz.cx > nMaxHeight) {
                std::vector<wchar_t *> lines(para.size() + 1);
                std::vector<wchar_t> buffer(para.size() * 2 + 2);
                GetTextArray(hdc, nMaxHeight, para.c_str(), lines.data(), &n, int(lines.size()), buffer.data());
                if (n < 1) n = 1;
                sz.cx = nMaxHeight;
            }
            columns += n;
            if (sz.cx > longest) longest = sz.cx;
            continue;
        }
        int cells = 0;
        for (size_t i = 0; i < para.size(); ++i) {
            // Pairs are counted by the same test that builds the cells in
            // DrawMultiLineTextVertical; a change to one must be made in the other.
            if (IS_HIGH_SURROGATE(para[i]) && i + 1 < para.size()) ++i;
            ++cells;
        }
        // With cells 16 high and a limit of 100, a column holds 6; 14 characters then need (14 +
        // 5) / 6 = 3 columns, 96 tall. Without a limit the whole paragraph is one column. An empty
        // paragraph still takes one column, of length 0.
        const int perColumn = nMaxHeight > 0 ? (nMaxHeight / tm.tmHeight > 0 ? nMaxHeight / tm.tmHeight : 1) : cells;
        const int n = cells > perColumn && perColumn > 0 ? (cells + perColumn - 1) / perColumn : 1;
        columns += n;
        const int length = (n > 1 ? perColumn : cells) * tm.tmHeight;
        if (length > longest) longest = length;
    }
    *psz = SIZE{columns * lineH, longest};
    return TRUE;
}

CORVELL_API int DrawMultiLineTextVertical(HDC hdc, const RECT *prc, const wchar_t *pszText, UINT uFlags)
{
    if (!hdc || !prc || !pszText || prc->right <= prc->left || prc->bottom <= prc->top) return 0;
    TEXTMETRICW tm = {};
    if (!GetTextMetricsW(hdc, &tm)) return 0;
    const int lineH = tm.tmHeight + tm.tmExternalLeading;
    const int height = prc->bottom - prc->top;
    if (lineH <= 0) return 0;
    TurnedFont turned(hdc);
    UINT oldAlign = SetTextAlign(hdc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    int column = 0;
    // Column k has its left edge at right - (k + 1) * lineH. In a rectangle 50 wide with lines of
    // 20, columns 0 and 1 fit, while column 2 would need 60. Column 0 passes whatever the width.
    auto fits = [&](int k) { return k == 0 || prc->right - (k + 1) * lineH >= prc->left; };

    for (const std::wstring &para : Paragraphs(pszText)) {
        if (!fits(column)) break;
        if (uFlags & CORVELL_VT_SIDEWAYS) {
            // Lines measured as the plain font sets them, then drawn turned.
            std::vector<wchar_t *> lines(para.size() + 1);
            std::vector<wchar_t> buffer(para.size() * 2 + 2);
            int n = 0;
            GetTextArray(hdc, height, para.c_str(), lines.data(), &n, int(lines.size()), buffer.data());
            // An empty paragraph yields no lines; one empty line is put in so that it still uses
            // up a column.
            if (n == 0) n = 1, lines[0] = buffer.data(), buffer[0] = 0;
            for (int i = 0; i < n && fits(column); ++i, ++column) {
                SIZE sz = {};
                // Measured before the turned font is selected: the plain width is the length the
                // line takes down the column.
                GetTextExtentPoint32W(hdc, lines[size_t(i)], int(wcslen(lines[size_t(i)])), &sz);
                int y = prc->top + ((uFlags & CORVELL_VT_CENTER) && sz.cx < height ? (height - sz.cx) / 2 : 0);
                HGDIOBJ old = turned.get() ? SelectObject(hdc, turned.get()) : nullptr;
                // Turned clockwise about its top left corner, the line extends down and to the
                // left of that point, so x is the column's right edge.
                TextOutW(hdc, prc->right - column * lineH, y, lines[size_t(i)], int(wcslen(lines[size_t(i)])));
                if (old) SelectObject(hdc, old);
            }
            continue;
        }
        // Upright: every character in a cell one text height high, centred across the column.
        std::vector<Cell> cells;
        for (int i = 0; i < int(para.size());) {
            int n = IS_HIGH_SURROGATE(para[size_t(i)]) && i + 1 < int(para.size()) ? 2 : 1;
            cells.push_back({i, n});
            i += n;
        }
        const int perColumn = height / tm.tmHeight > 0 ? height / tm.tmHeight : 1;
        size_t next = 0;
        // The body runs once even without cells, so an empty paragraph advances by a column here
        // too.
        do {
            if (!fits(column)) break;
            const size_t count = cells.size() - next < size_t(perColumn) ? cells.size() - next : size_t(perColumn);
            int y = prc->top + ((uFlags & CORVELL_VT_CENTER) ? (height - int(count) * tm.tmHeight) / 2 : 0);
            // A cell taller than the rectangle would be centred to a start above it.
            if (y < prc->top) y = prc->top;
            const int left = prc->right - (column + 1) * lineH;
            for (size_t k = 0; k < count; ++k, y += tm.tmHeight) {
                const Cell &c = cells[next + k];
                const wchar_t *ch = para.c_str() + c.start;
                SIZE sz = {};
                GetTextExtentPoint32W(hdc, ch, c.len, &sz);
                // If the turned font could not be made, these characters are drawn upright by the
                // last branch.
                if (TurnsInColumns(*ch) && turned.get()) {
                    // Turned, the character's width runs down the column and its height across.
                    HGDIOBJ old = SelectObject(hdc, turned.get());
                    // The turned cell reaches left from x by tmHeight. With lineH 20 and tmHeight
                    // 16, x is left + 18 and the cell covers left + 2 to left + 18, the middle of
                    // the column.
                    TextOutW(hdc, left + (lineH + tm.tmHeight) / 2, y + (tm.tmHeight - sz.cx) / 2, ch, c.len);
                    SelectObject(hdc, old);
                } else if (SitsUpperRight(*ch)) {
                    // Half the character height without its internal leading: 16 less 2 gives a
                    // shift of 7, to the right and upwards, from where the font places the mark in
                    // horizontal writing.
                    const int half = (tm.tmHeight - tm.tmInternalLeading) / 2;
                    TextOutW(hdc, left + (lineH - sz.cx) / 2 + half, y - half, ch, c.len);
                } else {
                    TextOutW(hdc, left + (lineH - sz.cx) / 2, y, ch, c.len);
                }
            }
            next += count;
            ++column;
        } while (next < cells.size());
    }
    SetTextAlign(hdc, oldAlign);
    return column;
}
