/*
 * Reads, checks, sorts and saves the character replacement rules, and applies them to a text. The
 * rules live in a UTF-16 file with a byte order mark, one "source,replacement" pair per line, and
 * are held in arrays of at most KINSOKU_RULE_MAX entries supplied by the caller. Loading keeps the
 * file's order, while the conversion finds rules by binary search, so SortKinsokuRules must run
 * between the two. ConvertProhibitionChars does the whole sequence with the rules in the
 * application data folder.
 */
#include "main/photoinfo/kinsoku_rules.h"
#include "main/startup/globals.h"
#include "shared/caldrix.h"
#include <cwchar>
#include <string>
#include <vector>

namespace {

bool ReadUtf16File(const wchar_t *path, std::wstring *text)
{
    HANDLE h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size{};
    // At least the two bytes of the mark, and less than 1 MiB; anything else is refused before
    // memory is taken for it.
    bool ok = GetFileSizeEx(h, &size) && size.QuadPart >= 2 && size.QuadPart < (1 << 20);
    std::vector<char> bytes(ok ? size_t(size.QuadPart) : 0);
    DWORD got = 0;
    ok = ok && ReadFile(h, bytes.data(), DWORD(bytes.size()), &got, nullptr) && got == bytes.size();
    CloseHandle(h);
    if (!ok || uint8_t(bytes[0]) != 0xFF || uint8_t(bytes[1]) != 0xFE) return false;
    // The mark is left out, and an odd last byte is dropped by the division: 7 bytes give 2 units.
    text->assign(reinterpret_cast<const wchar_t *>(bytes.data() + 2), (bytes.size() - 2) / 2);
    return true;
}

// Whether the character list refuses something in `text`.
bool HasProhibited(const wchar_t *text)
{
    wchar_t out[64] = {};
    return GetProhibitionCharacter(text, out, 64, g.bks.nPlanFlag == 8) == 1 && out[0];
}

} // namespace

// Returns the number of rules stored, 0 also when the file cannot be read. The error count is
// added to, not reset, and only when validating.
int LoadKinsokuRules(const wchar_t *path, KINSOKU_RULE *rules, int *errors, int validate)
{
    if (!path || !rules) return 0;
    std::wstring text;
    if (!ReadUtf16File(path, &text)) return 0;
    int n = 0;
    size_t pos = 0;
    while (pos < text.size() && n < KINSOKU_RULE_MAX) {
        size_t end = text.find(L'\n', pos);
        if (end == std::wstring::npos) end = text.size();
        std::wstring line = text.substr(pos, end - pos);
        pos = end + 1;
        // Fields split at commas; runs of separators count as one.
        std::vector<std::wstring> fields;
        size_t i = 0;
        // "A,,B" followed by a carriage return gives "A" and "B" with the return still attached;
        // it is removed below.
        while (i < line.size() && fields.size() < 2) {
            while (i < line.size() && line[i] == L',') ++i;
            size_t j = i;
            while (j < line.size() && line[j] != L',') ++j;
            if (j > i) fields.push_back(line.substr(i, j - i));
            i = j;
        }
        if (fields.empty()) continue;
        // The format has no escape: a third field means a comma inside the replacement, which
        // is refused whole rather than cut short at that comma.
        while (i < line.size() && (line[i] == L',' || line[i] == L'\r')) ++i;
        bool bad = fields[0].size() > 2 || i < line.size();
        // A blank line arrives here as a lone carriage return, one field, and is skipped without
        // counting as an error.
        if (!bad && fields.size() < 2) continue;
        if (!bad) {
            if (!fields[1].empty() && fields[1].back() == L'\r') fields[1].pop_back();
            if (fields[1].empty()) continue;
            bad = fields[1].size() > 5;
        }
        if (!bad && validate) {
            // The source must be a prohibited character and the replacement must contain none; a
            // repeated source is refused, so the first one stands.
            bad = !HasProhibited(fields[0].c_str()) || HasProhibited(fields[1].c_str());
            for (int k = 0; !bad && k < n; ++k)
                if (fields[0] == rules[k].szSource) bad = true;
        }
        if (bad) {
            if (validate && errors) ++*errors;
            continue;
        }
        KINSOKU_RULE &r = rules[n++];
        // Cleared first because wcsncpy adds no terminator when a source fills both units or a
        // replacement all five.
        r = KINSOKU_RULE{};
        wcsncpy(r.szSource, fields[0].c_str(), 2);
        wcsncpy(r.szReplacement, fields[1].c_str(), 5);
    }
    return n;
}

void SaveKinsokuRules(const wchar_t *path, const KINSOKU_RULE *rules, int count)
{
    // ReadUtf16File refuses a file without this mark.
    std::wstring text = L"\xFEFF";
    for (int i = 0; i < count; ++i) {
        text += rules[i].szSource;
        text += L',';
        text += rules[i].szReplacement;
        text += L"\r\n";
    }
    HANDLE h = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    DWORD put = 0;
    WriteFile(h, text.data(), DWORD(text.size() * sizeof(wchar_t)), &put, nullptr);
    CloseHandle(h);
}

// Orders by the numeric value of the units, the same comparison the binary search makes.
void SortKinsokuRules(KINSOKU_RULE *rules, int count)
{
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j)
            if (wcscmp(rules[j].szSource, rules[i].szSource) < 0) {
                KINSOKU_RULE t = rules[i];
                rules[i] = rules[j];
                rules[j] = t;
            }
}

// The rules must be sorted. A unit can grow to five, so the output needs up to five times the
// input length plus one: 51 units for 10.
void ConvertWithKinsokuRules(const wchar_t *text, wchar_t *out, const KINSOKU_RULE *rules, int count)
{
    size_t o = 0;
    for (size_t i = 0; text[i]; ++i) {
        const KINSOKU_RULE *hit = nullptr;
        int lo = 0, hi = count - 1;
        while (lo <= hi && !hit) {
            int mid = (lo + hi) / 2;
            if (text[i] > rules[mid].szSource[0]) {
                lo = mid + 1;
            } else if (text[i] < rules[mid].szSource[0]) {
                hi = mid - 1;
            } else {
                // Rules sharing a first unit lie side by side: look at each of them.
                int k = mid;
                while (k > 0 && rules[k - 1].szSource[0] == text[i]) --k;
                // Reading text[i + 1] stays in bounds because text[i] is not the terminator. The
                // first fitting rule in sorted order is taken.
                for (; k < count && rules[k].szSource[0] == text[i] && !hit; ++k)
                    if (!rules[k].szSource[1] || rules[k].szSource[1] == text[i + 1]) hit = &rules[k];
                break;
            }
        }
        if (hit) {
            // A two-unit source uses up the following unit as well.
            if (hit->szSource[1]) ++i;
            for (const wchar_t *r = hit->szReplacement; *r; ++r) out[o++] = *r;
        } else {
            out[o++] = text[i];
        }
    }
    out[o] = 0;
}

int ConvertProhibitionChars(const wchar_t *text, wchar_t *out)
{
    if (!text || !out) return 0;
    if (!text[0]) {
        out[0] = 0;
        return 0;
    }
    KINSOKU_RULE rules[KINSOKU_RULE_MAX];
    wchar_t path[MAX_PATH];
    swprintf(path, MAX_PATH, L"%ls\\kinsoku.dat", g.szAppDataDir);
    // If the file cannot be read the count is 0, no search runs, and the text is copied unchanged,
    // still with a result of 1.
    int n = LoadKinsokuRules(path, rules, nullptr, 0);
    SortKinsokuRules(rules, n);
    ConvertWithKinsokuRules(text, out, rules, n);
    return 1;
}
