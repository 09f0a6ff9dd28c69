#include "main/startup/profile_reader.h"

namespace {

bool SameKey(const std::wstring &a, const wchar_t *b)
{
    return CompareStringOrdinal(a.c_str(), int(a.size()), b, -1, TRUE) == CSTR_EQUAL;
}

std::wstring Trimmed(const wchar_t *s, size_t n)
{
    size_t b = 0, e = n;
    while (b < e && (s[b] == L' ' || s[b] == L'\t')) ++b;
    while (e > b && (s[e - 1] == L' ' || s[e - 1] == L'\t')) --e;
    return std::wstring(s + b, e - b);
}

} // namespace

const ProfileReader::Section &ProfileReader::Read(const wchar_t *section)
{
    for (const auto &s : m_sections)
        if (SameKey(s.first, section)) return s.second;
    Section entries;
    std::vector<wchar_t> buf(8192);
    DWORD got = 0;
    for (;;) {
        got = GetPrivateProfileSectionW(section, buf.data(), DWORD(buf.size()), m_file.c_str());
        if (got + 2 < buf.size() || buf.size() >= (1u << 24)) break;
        buf.resize(buf.size() * 4);
    }
    // "key=value" strings one after another, each ending in a null.
    for (const wchar_t *p = buf.data(); p < buf.data() + got && *p; p += wcslen(p) + 1) {
        const wchar_t *eq = wcschr(p, L'=');
        Entry e;
        e.hasValue = eq != nullptr;
        e.key = Trimmed(p, eq ? size_t(eq - p) : wcslen(p));
        if (eq) e.value = Trimmed(eq + 1, wcslen(eq + 1));
        entries.push_back(std::move(e));
    }
    m_sections.emplace_back(section, std::move(entries));
    return m_sections.back().second;
}

const std::wstring *ProfileReader::Value(const wchar_t *section, const wchar_t *key, std::wstring &unquoted)
{
    for (const Entry &e : Read(section)) {
        if (!SameKey(e.key, key)) continue;
        if (!e.hasValue) return nullptr;
        const std::wstring &v = e.value;
        if (v.size() >= 2 && (v[0] == L'"' || v[0] == L'\'') && v.back() == v[0]) {
            unquoted = v.substr(1, v.size() - 2);
            return &unquoted;
        }
        return &v;
    }
    return nullptr;
}

DWORD ProfileReader::String(const wchar_t *section, const wchar_t *key, const wchar_t *def, wchar_t *out, DWORD chars)
{
    if (!out || chars == 0) return 0;
    // A section read leaves out comment lines, which a key of their form would find.
    if (key && key[0] == L';') return GetPrivateProfileStringW(section, key, def, out, chars, m_file.c_str());
    std::wstring unquoted;
    const std::wstring *v = Value(section, key, unquoted);
    std::wstring text = v ? *v : std::wstring(def ? def : L"");
    if (!v) {
        // The default is taken without its trailing spaces, as the system takes it.
        while (!text.empty() && text.back() == L' ') text.pop_back();
    }
    DWORD n = DWORD(text.size()) < chars - 1 ? DWORD(text.size()) : chars - 1;
    wmemcpy(out, text.data(), n);
    out[n] = 0;
    return n;
}

UINT ProfileReader::Int(const wchar_t *section, const wchar_t *key, INT def)
{
    if (key && key[0] == L';') return GetPrivateProfileIntW(section, key, def, m_file.c_str());
    std::wstring unquoted;
    const std::wstring *v = Value(section, key, unquoted);
    if (!v || v->empty()) return UINT(def);
    // As the system reads it: the first 29 units, leading blanks and a sign, then decimal
    // digits up to the first other character.
    const std::wstring head = v->substr(0, 29);
    const wchar_t *p = head.c_str();
    while (*p && *p <= L' ') ++p;
    bool minus = false;
    if (*p == L'+' || *p == L'-') minus = *p++ == L'-';
    // "0x", "0o" and "0b" choose the base, as the system's conversion does.
    UINT base = 10;
    if (p[0] == L'0' && (p[1] == L'x' || p[1] == L'o' || p[1] == L'b')) {
        base = p[1] == L'x' ? 16 : p[1] == L'o' ? 8 : 2;
        p += 2;
    }
    UINT n = 0;
    for (;; ++p) {
        UINT digit = *p >= L'0' && *p <= L'9'   ? UINT(*p - L'0')
                     : *p >= L'a' && *p <= L'z' ? UINT(*p - L'a' + 10)
                     : *p >= L'A' && *p <= L'Z' ? UINT(*p - L'A' + 10)
                                                : 99;
        if (digit >= base) break;
        n = n * base + digit;
    }
    return minus ? 0u - n : n;
}
