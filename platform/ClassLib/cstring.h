// CString: the class library's string, a std::wstring with the handful of helpers the dialog
// programs use. Positions and counts are in UTF-16 units; -1 means "not found".
#pragma once
#include <cstdarg>
#include <string>
#include "shared/wide_printf_check.h"

namespace ClassLib {

class CString {
public:
    CString() = default;
    CString(const wchar_t *s) : m_s(s ? s : L"") {}
    CString(const wchar_t *s, size_t n) : m_s(s ? std::wstring(s, n) : std::wstring()) {}
    CString(std::wstring s) : m_s(std::move(s)) {}

    // printf-like, with the wide conventions of the Windows runtime: %s takes a wchar_t text,
    // %I64d a 64-bit number. A bad format leaves the string empty. A literal format is checked
    // against the arguments while compiling.
    template <class... A>
    void Format(SnwprintfFormat<A...> fmt, A... args)
    {
        FormatUnchecked(fmt.text, args...);
    }
    void FormatV(const wchar_t *fmt, va_list args);
    template <class... A>
    void AppendFormat(SnwprintfFormat<A...> fmt, A... args)
    {
        AppendFormatUnchecked(fmt.text, args...);
    }
    template <class... A>
    static CString Formatted(SnwprintfFormat<A...> fmt, A... args)
    {
        return FormattedUnchecked(fmt.text, args...);
    }
    void FormatUnchecked(const wchar_t *fmt, ...);
    void AppendFormatUnchecked(const wchar_t *fmt, ...);
    static CString FormattedUnchecked(const wchar_t *fmt, ...);

    int GetLength() const { return int(m_s.size()); }
    bool IsEmpty() const { return m_s.empty(); }
    void Empty() { m_s.clear(); }
    wchar_t GetAt(int i) const { return (i >= 0 && i < GetLength()) ? m_s[size_t(i)] : L'\0'; }

    // Counts beyond the ends are clamped, as the callers expect of the class library.
    CString Left(int count) const;
    CString Right(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;

    int Find(wchar_t c, int start = 0) const;
    int Find(const wchar_t *sub, int start = 0) const;
    int ReverseFind(wchar_t c) const;
    // Replaces every occurrence; the number of replacements.
    int Replace(const wchar_t *from, const wchar_t *to);
    int Replace(wchar_t from, wchar_t to);
    int Remove(wchar_t c);

    // Blanks are ASCII white space and the ideographic space.
    CString &Trim();
    CString &TrimLeft();
    CString &TrimRight();
    CString &MakeUpper();
    CString &MakeLower();

    int Compare(const wchar_t *s) const { return m_s.compare(s ? s : L""); }
    int CompareNoCase(const wchar_t *s) const;

    CString &operator+=(const CString &o) { m_s += o.m_s; return *this; }
    CString &operator+=(const wchar_t *s) { if (s) m_s += s; return *this; }
    CString &operator+=(wchar_t c) { m_s += c; return *this; }
    friend CString operator+(CString a, const CString &b) { a += b; return a; }
    friend CString operator+(CString a, const wchar_t *b) { a += b; return a; }
    friend bool operator==(const CString &a, const CString &b) { return a.m_s == b.m_s; }
    friend bool operator==(const CString &a, const wchar_t *b) { return a.m_s == (b ? b : L""); }

    operator const wchar_t *() const { return m_s.c_str(); }
    const wchar_t *c_str() const { return m_s.c_str(); }
    const std::wstring &str() const { return m_s; }
    std::wstring &str() { return m_s; }

private:
    std::wstring m_s;
};

// The text without white space (iswspace) at both ends.
std::wstring TrimWhite(const std::wstring &s);
// The text without any of `chars` at both ends.
std::wstring TrimChars(const std::wstring &s, const wchar_t *chars);

} // namespace ClassLib
