// The hierarchy tool's request texts and the lines of "kaisou.dat".
#include "main/shelfwindow/shelf_kaisou_text.h"
#include <cwchar>

KAISOU_REQUEST ParseKaisouText(const wchar_t *text, const wchar_t *keyword, int maxLines, size_t lineChars)
{
    KAISOU_REQUEST r;
    if (!text) return r;
    std::vector<std::wstring> all;
    const wchar_t *p = text;
    while (*p) {
        const wchar_t *end = wcschr(p, L'\n');
        all.emplace_back(p, end ? size_t(end - p) : wcslen(p));
        if (!end) break;
        p = end + 1;
    }
    size_t k = 1;  // the root line is not part of the path
    for (; k < all.size() && r.nLevels < KAISOU_LEVELS; ++k) {
        if (keyword && all[k] == keyword) break;
        r.level[r.nLevels++] = all[k].substr(0, KAISOU_VALUE_CHARS);
    }
    if (keyword && k < all.size() && all[k] == keyword) {
        r.bKeyword = true;
        for (++k; k < all.size() && int(r.lines.size()) < maxLines; ++k) r.lines.push_back(all[k].substr(0, lineChars));
    }
    return r;
}

POINT KaisouDropPoint(LPARAM lp)
{
    DWORD v = DWORD(lp);
    return POINT{short(HIWORD(v)), short(LOWORD(v))};
}

std::wstring TrimKaisouValue(const std::wstring &v)
{
    auto blank = [](wchar_t c) { return c == L' ' || c == 0x3000; };
    size_t a = 0, b = v.size();
    while (a < b && blank(v[a])) ++a;
    while (b > a && blank(v[b - 1])) --b;
    return v.substr(a, b - a);
}

int CompareKaisouHigher(const std::wstring (&values)[KAISOU_LEVELS], const std::wstring (&path)[KAISOU_LEVELS])
{
    if (values[0] != path[0]) return 0;
    for (int k = 1; k < KAISOU_LEVELS; ++k)
        if (values[k] != path[k]) return values[k].empty() ? 2 : 0;
    return 1;
}

std::wstring KaisouCountLine(const std::wstring (&values)[KAISOU_LEVELS], int count)
{
    std::wstring line;
    for (const std::wstring &v : values) line += v.substr(0, KAISOU_VALUE_CHARS) + L"\t";
    return line + std::to_wstring(count) + L"\r\n";
}

std::vector<KAISOU_SECTION> CountKaisouSections(const std::vector<KAISOU_FRAME> &frames)
{
    std::vector<KAISOU_SECTION> out;
    KAISOU_SECTION cur{-1, 0};
    for (size_t i = 0; i < frames.size(); ++i) {
        const KAISOU_FRAME &f = frames[i];
        if (!f.bPicture) continue;
        if (f.bDivider) {
            out.push_back(cur);
            cur = KAISOU_SECTION{int(i), 0};
        } else if (!f.bPlaceholder) {
            ++cur.nCount;
        }
    }
    if (cur.nCount > 0) out.push_back(cur);
    return out;
}
