#include "main/startup/text_lines.h"

namespace {

bool IsWordChar(wchar_t c)
{
    return (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') ||
           (c >= L'０' && c <= L'９') || (c >= L'Ａ' && c <= L'Ｚ') || (c >= L'ａ' && c <= L'ｚ');
}

// Characters that join two word characters into one run ("No.10", "1,250", "K-12", "10:30").
bool IsJoiner(wchar_t c)
{
    return c == L'.' || c == L',' || c == L'-' || c == L'_' || c == L'/' || c == L':' || c == L'\'' || c == L'．' ||
           c == L'，' || c == L'－';
}

// True when a line may end before text[i] (0 < i < n): not inside a word run, and not between
// the two halves of a surrogate pair.
bool MayBreakBefore(const wchar_t *t, int i, int n)
{
    if (IS_LOW_SURROGATE(t[i])) return false;
    const bool before = IsWordChar(t[i - 1]) || (IsJoiner(t[i - 1]) && i >= 2 && IsWordChar(t[i - 2]));
    const bool after = IsWordChar(t[i]) || (IsJoiner(t[i]) && i + 1 < n && IsWordChar(t[i + 1]));
    return !(before && after);
}

int Width(HDC dc, const wchar_t *s, int n)
{
    SIZE sz{};
    if (n > 0) GetTextExtentPoint32W(dc, s, n, &sz);
    return sz.cx;
}

// How many characters of s (n of them) fit into width; at least one.
int Fit(HDC dc, const wchar_t *s, int n, int width)
{
    int fit = 0;
    SIZE sz;
    if (!GetTextExtentExPointW(dc, s, n, width, &fit, nullptr, &sz)) fit = n;
    if (fit < 1) fit = 1;
    if (fit < n && IS_LOW_SURROGATE(s[fit]) && fit > 1) --fit;
    return fit;
}

} // namespace

TextLines BreakTextLines(HDC dc, int width, const wchar_t *text, int maxLines, bool mark)
{
    TextLines out;
    if (!dc || !text || maxLines <= 0) return out;
    if (width < 1) width = 1;
    std::vector<std::wstring> all;
    const wchar_t *p = text, *end = text + wcslen(text);
    // Blank lines and spaces at the end hold nothing to show.
    while (end > p && (end[-1] == L'\r' || end[-1] == L'\n' || end[-1] == L' ' || end[-1] == L'　')) --end;
    // One more line than the box holds tells whether the text is cut.
    while (p < end && int(all.size()) <= maxLines) {
        int len = 0;
        while (p + len < end && p[len] != L'\r' && p[len] != L'\n') ++len;
        const wchar_t *seg = p;
        int left = len;
        do {
            int take = left;
            if (left > 0) {
                const int fit = Fit(dc, seg, left, width);
                take = fit;
                if (fit < left) {
                    // Back to the last place a line may end; a space there is dropped.
                    int at = fit;
                    while (at > 0 && seg[at] != L' ' && seg[at] != L'　' && !MayBreakBefore(seg, at, left)) --at;
                    if (at > 0) take = at;
                }
            }
            int shown = take;
            while (shown > 0 && seg[shown - 1] == L' ') --shown;  // trailing spaces of a broken line
            all.emplace_back(seg, size_t(take < left ? shown : take));
            seg += take;
            left -= take;
            while (left > 0 && take > 0 && *seg == L' ') {
                ++seg;
                --left;
            }
        } while (left > 0 && int(all.size()) <= maxLines);
        p += len;
        if (p < end && *p == L'\r') ++p;
        if (p < end && *p == L'\n') ++p;
    }
    out.cut = int(all.size()) > maxLines || (p < end && int(all.size()) >= maxLines);
    if (int(all.size()) > maxLines) all.resize(size_t(maxLines));
    if (mark && out.cut && !all.empty()) {
        std::wstring &last = all.back();
        const wchar_t *dots = L"…";
        while (!last.empty() && Width(dc, (last + dots).c_str(), int(last.size()) + 1) > width) {
            last.pop_back();
            if (!last.empty() && IS_HIGH_SURROGATE(last.back())) last.pop_back();
        }
        last += dots;
    }
    out.lines = std::move(all);
    return out;
}
