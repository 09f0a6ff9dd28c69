// The string class: formatting through the Windows runtime's wide printf, and the cut, search
// and trim helpers.
#include "platform/ClassLib/cstring.h"
#include <cwctype>
#include <windows.h>
#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <vector>

namespace ClassLib {
namespace {

// Works on one std::wstring, m_s, counting in wchar_t units, so a surrogate pair counts as two.
// Cutting calls clamp their arguments and return new strings, searches answer -1 for no match, and
// trim and case calls change m_s and return *this so they can be chained. The variadic formatting
// calls all meet in FormatV. TrimLeft and TrimRight use IsBlank, which includes the ideographic
// space U+3000, while TrimWhite goes by iswspace.
bool IsBlank(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\v' || c == L'\f' || c == 0x3000;
}

int Clamp(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

} // namespace

// A null format, or one that cannot be printed, leaves the string empty. Arguments must not point
// into this same string, which is emptied before they are read.
void CString::FormatV(const wchar_t *fmt, va_list args)
{
    m_s.clear();
    if (!fmt) return;
    // The runtime's own wide printf, not the C99 one: %s is a wide text there and %I64d works,
    // which is what every format of these programs is written for.
    std::vector<wchar_t> buf(256);
    for (;;) {
        va_list copy;
        // Printing uses up a va_list, so each try needs its own copy.
        va_copy(copy, args);
        // This function answers a text that is too long with a negative value, not with the length
        // needed, so the buffer can only be grown by steps: 256, 1024, 4096 and on up to 2^26.
        int n = _vsnwprintf(buf.data(), buf.size() - 1, fmt, copy);
        va_end(copy);
        if (n >= 0 && size_t(n) < buf.size() - 1) {
            m_s.assign(buf.data(), size_t(n));
            return;
        }
        if (buf.size() >= (size_t(1) << 26)) return; // a format that never fits
        buf.resize(buf.size() * 4);
    }
}

void CString::FormatUnchecked(const wchar_t *fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    FormatV(fmt, args);
    va_end(args);
}

void CString::AppendFormatUnchecked(const wchar_t *fmt, ...)
{
    // Formatting into a separate string keeps m_s intact meanwhile, so the arguments may point
    // into it.
    CString tail;
    va_list args;
    va_start(args, fmt);
    tail.FormatV(fmt, args);
    va_end(args);
    m_s += tail.m_s;
}

CString CString::FormattedUnchecked(const wchar_t *fmt, ...)
{
    CString s;
    va_list args;
    va_start(args, fmt);
    s.FormatV(fmt, args);
    va_end(args);
    return s;
}

CString CString::Left(int count) const
{
    return CString(m_s.substr(0, size_t(Clamp(count, 0, GetLength()))));
}

CString CString::Right(int count) const
{
    int n = Clamp(count, 0, GetLength());
    return CString(m_s.substr(m_s.size() - size_t(n)));
}

CString CString::Mid(int first) const
{
    return Mid(first, GetLength());
}

// The count is clamped to what is left after first, which also avoids overflow in first + count.
// Mid(2, 100) of "abcde" has f = 2 and n = 3 and gives "cde".
CString CString::Mid(int first, int count) const
{
    int f = Clamp(first, 0, GetLength());
    int n = Clamp(count, 0, GetLength() - f);
    return CString(m_s.substr(size_t(f), size_t(n)));
}

int CString::Find(wchar_t c, int start) const
{
    if (start < 0 || start > GetLength()) return -1;
    size_t p = m_s.find(c, size_t(start));
    return p == std::wstring::npos ? -1 : int(p);
}

int CString::Find(const wchar_t *sub, int start) const
{
    // A start equal to the length is allowed; there only an empty sub is found.
    if (!sub || start < 0 || start > GetLength()) return -1;
    size_t p = m_s.find(sub, size_t(start));
    return p == std::wstring::npos ? -1 : int(p);
}

int CString::ReverseFind(wchar_t c) const
{
    size_t p = m_s.rfind(c);
    return p == std::wstring::npos ? -1 : int(p);
}

int CString::Replace(const wchar_t *from, const wchar_t *to)
{
    // An empty from would match at every position, so it is refused.
    if (!from || !*from) return 0;
    // Copies are taken before m_s changes, so from and to may point into this string.
    std::wstring f(from), t(to ? to : L"");
    int count = 0;
    // The search goes on behind the inserted text, so a replacement is not replaced again: "a" to
    // "aa" turns "aa" into "aaaa" with a count of 2.
    for (size_t p = m_s.find(f); p != std::wstring::npos; p = m_s.find(f, p + t.size())) {
        m_s.replace(p, f.size(), t);
        ++count;
    }
    return count;
}

int CString::Replace(wchar_t from, wchar_t to)
{
    int count = 0;
    for (wchar_t &c : m_s)
        if (c == from) { c = to; ++count; }
    return count;
}

int CString::Remove(wchar_t c)
{
    size_t before = m_s.size();
    m_s.erase(std::remove(m_s.begin(), m_s.end(), c), m_s.end());
    return int(before - m_s.size());
}

CString &CString::TrimLeft()
{
    size_t i = 0;
    while (i < m_s.size() && IsBlank(m_s[i])) ++i;
    m_s.erase(0, i);
    return *this;
}

CString &CString::TrimRight()
{
    size_t n = m_s.size();
    while (n > 0 && IsBlank(m_s[n - 1])) --n;
    m_s.resize(n);
    return *this;
}

CString &CString::Trim()
{
    // Cutting the right end first leaves fewer characters to move when the left end is erased.
    return TrimRight().TrimLeft();
}

CString &CString::MakeUpper()
{
    // The call takes a length, so characters after an embedded null are converted too.
    if (!m_s.empty()) CharUpperBuffW(m_s.data(), DWORD(m_s.size()));
    return *this;
}

CString &CString::MakeLower()
{
    if (!m_s.empty()) CharLowerBuffW(m_s.data(), DWORD(m_s.size()));
    return *this;
}

int CString::CompareNoCase(const wchar_t *s) const
{
    // Compares by the user's locale and stops at the first null character; only the sign of the
    // result or zero matters.
    return lstrcmpiW(m_s.c_str(), s ? s : L"");
}

std::wstring TrimWhite(const std::wstring &s)
{
    size_t b = 0, e = s.size();
    while (b < e && iswspace(s[b])) ++b;
    while (e > b && iswspace(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// chars is a set, not a sequence. Trimming "-" from "--a-b--" finds a = 2 and b = 4 and returns
// "a-b"; a text made only of such characters gives an empty one.
std::wstring TrimChars(const std::wstring &s, const wchar_t *chars)
{
    const size_t a = s.find_first_not_of(chars), b = s.find_last_not_of(chars);
    return a == std::wstring::npos ? std::wstring() : s.substr(a, b - a + 1);
}

} // namespace ClassLib
