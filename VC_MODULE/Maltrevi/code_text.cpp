/*
 * Checks code texts and replaces characters by a table of one- or two-character sources.
 * ConvertProhibitionChars loads the table, sorts it and passes it to ConvertWithRules on every
 * call, so nothing is kept between calls. The sort has to precede the conversion, because the
 * lookup is a binary search on the first source character.
 */
#include "code_text.h"
#include <windows.h>
#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

bool IsAllDigits(const wchar_t *text)
{
    // A null text is treated as an empty one and therefore passes.
    for (const wchar_t *p = text ? text : L""; *p; ++p)
        if (*p < L'0' || *p > L'9') return false;
    return true;
}

bool IsAllCodeChars(const wchar_t *text)
{
    for (const wchar_t *p = text ? text : L""; *p; ++p) {
        wchar_t c = *p;
        bool ok = (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || c == L'-';
        if (!ok) return false;
    }
    return true;
}

namespace {

// Splits one line at commas and line ends, skipping empty pieces.
std::vector<std::wstring> Tokens(const std::wstring &line)
{
    std::vector<std::wstring> out;
    std::wstring cur;
    for (wchar_t c : line) {
        // Empty pieces vanish, so ",a,b" gives the same two tokens as "a,b".
        if (c == L',' || c == L'\n') {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

} // namespace

int LoadKinsokuRules(const wchar_t *path, KINSOKU_RULE *rules)
{
    if (!path || !rules) return 0;
    HANDLE h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return 0;
    LARGE_INTEGER size{};
    std::vector<unsigned char> bytes;
    // Sizes under 2 bytes cannot hold the byte-order mark, and 16 MB or more is refused; bytes
    // then stays empty and the function returns 0.
    if (GetFileSizeEx(h, &size) && size.QuadPart >= 2 && size.QuadPart < (16 << 20)) {
        bytes.resize(size_t(size.QuadPart));
        DWORD got = 0;
        if (!ReadFile(h, bytes.data(), DWORD(bytes.size()), &got, nullptr)) got = 0;
        bytes.resize(got);
    }
    CloseHandle(h);
    if (bytes.size() < 2 || bytes[0] != 0xFF || bytes[1] != 0xFE) return 0;
    std::wstring text;
    // Each pair of bytes is joined low byte first, starting after the mark. An odd last byte is
    // ignored.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) text += wchar_t(bytes[i] | (bytes[i + 1] << 8));
    int count = 0;
    size_t pos = 0;
    while (count < kMaxKinsokuRules && pos < text.size()) {
        size_t end = text.find(L'\n', pos);
        // The line keeps its line feed, at which Tokens ends the last piece.
        std::wstring line = text.substr(pos, end == std::wstring::npos ? std::wstring::npos : end - pos + 1);
        pos = end == std::wstring::npos ? text.size() : end + 1;
        std::vector<std::wstring> t = Tokens(line);
        if (t.size() < 2) continue;
        std::wstring src = t[0], rep = t[1];
        // A carriage return is still attached to the last token. "a," followed by CR LF thus gives
        // "a" and a lone CR, which becomes an empty replacement, and the rule deletes the
        // character.
        if (!rep.empty() && rep.back() == L'\r') rep.pop_back();
        // Overlong texts are skipped and not cut, and a skipped line does not count towards the
        // limit of kMaxKinsokuRules.
        if (src.size() > 2 || rep.size() > 5 || src.empty()) continue;
        KINSOKU_RULE &r = rules[count++];
        // The array may arrive uninitialised; zeroing it leaves the copied texts terminated and
        // szSource[1] zero for a one-character source, which ConvertWithRules relies on.
        wmemset(r.szSource, 0, 3);
        wmemset(r.szReplacement, 0, 6);
        wmemcpy(r.szSource, src.data(), src.size());
        wmemcpy(r.szReplacement, rep.data(), rep.size());
    }
    return count;
}

void SortKinsokuRules(KINSOKU_RULE *rules, int count)
{
    if (!rules || count <= 1) return;
    std::sort(rules, rules + count,
              [](const KINSOKU_RULE &a, const KINSOKU_RULE &b) { return wcscmp(a.szSource, b.szSource) < 0; });
}

// Needs rules sorted by SortKinsokuRules. Replacements are not scanned again, so a rule never acts
// on the output of another. The result is 1 even when the text was cut.
int ConvertWithRules(const wchar_t *input, wchar_t *out, size_t capacity, const KINSOKU_RULE *rules, int count)
{
    if (!input || !out || capacity == 0) return 0;
    out[0] = 0;
    if (!*input) return 0;
    size_t n = 0;
    auto put = [&](wchar_t c) {
        // One place is kept for the terminator; with a capacity of 4, three characters are stored
        // and later ones are dropped.
        if (n + 1 < capacity) out[n++] = c;
    };
    for (const wchar_t *p = input; *p;) {
        // Binary search on the first character of the sources; then the rules of that
        // character are tried, a two-character rule only where the next character matches.
        const KINSOKU_RULE *hit = nullptr;
        int lo = 0, hi = count - 1;
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            wchar_t c = rules[mid].szSource[0];
            if (c < *p) lo = mid + 1;
            else if (c > *p) hi = mid - 1;
            else {
                // The search may land anywhere among the rules sharing this first character, so it
                // steps back to the first of them before trying each.
                int first = mid;
                while (first > 0 && rules[first - 1].szSource[0] == *p) --first;
                for (int i = first; i < count && rules[i].szSource[0] == *p; ++i) {
                    const KINSOKU_RULE &r = rules[i];
                    if (r.szSource[1] == 0 || r.szSource[1] == p[1]) {
                        // A two-character rule wins over a one-character rule of the same start.
                        if (!hit || (r.szSource[1] != 0 && hit->szSource[1] == 0)) hit = &r;
                    }
                }
                break;
            }
        }
        if (hit) {
            for (const wchar_t *q = hit->szReplacement; *q; ++q) put(*q);
            // Moves past what the rule matched. With rules for "a" and "ab", the input "abc" uses
            // the second and continues at "c".
            p += hit->szSource[1] ? 2 : 1;
        } else {
            put(*p++);
        }
    }
    out[n] = 0;
    return 1;
}

int ConvertProhibitionChars(const wchar_t *input, wchar_t *out, size_t capacity)
{
    if (!input || !out || capacity == 0) return 0;
    if (!*input) {
        out[0] = 0;
        return 0;
    }
    wchar_t exe[MAX_PATH];
    DWORD len = GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring path(exe, len < MAX_PATH ? len : 0);
    path = path.substr(0, path.find_last_of(L'\\') + 1) + L"kinsoku.dat";
    KINSOKU_RULE rules[kMaxKinsokuRules];
    // A missing file gives no rules, and the input is then copied unchanged up to the capacity.
    int count = LoadKinsokuRules(path.c_str(), rules);
    SortKinsokuRules(rules, count);
    return ConvertWithRules(input, out, capacity, rules, count);
}
