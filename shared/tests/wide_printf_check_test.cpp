// The compile-time check of the wide printf family's formats: which formats it lets through
// and which it refuses (checked while this file compiles), and that the run-time functions
// read "%s", "%ls", "%hs", "%S", "%c" and "%lc" the way the check takes them to.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstdio>
#include <string>
#include <type_traits>

namespace {

using orv_wfmt::Dialect;

// True when Format<D, A...> takes the literal that `text` returns.
template <Dialect D, class... A, class F>
constexpr bool Accepted(F text)
{
    return requires { typename std::bool_constant<(orv_wfmt::Format<D, A...>(text()), true)>; };
}
#define LIT(s) []() -> const auto & { return s; }

constexpr Dialect Std = Dialect::Standard, Sys = Dialect::System, U32 = Dialect::User32;
using W = const wchar_t *;
using N = const char *;

// Strings: the standard family's "%s" is narrow, the system's wide.
static_assert(Accepted<Std, W>(LIT(L"%ls")) && Accepted<Std, W>(LIT(L"%S")) && Accepted<Std, N>(LIT(L"%s")));
static_assert(Accepted<Std, N>(LIT(L"%hs")) && Accepted<Std, W>(LIT(L"%.31ls")) && Accepted<Std, W>(LIT(L"%-8ls")));
static_assert(!Accepted<Std, W>(LIT(L"%s")) && !Accepted<Std, N>(LIT(L"%ls")) && !Accepted<Std, wchar_t *>(LIT(L"%.31s")));
static_assert(Accepted<Sys, W>(LIT(L"%s")) && Accepted<Sys, W>(LIT(L"%ls")) && Accepted<Sys, N>(LIT(L"%hs")));
static_assert(Accepted<Sys, N>(LIT(L"%S")) && !Accepted<Sys, N>(LIT(L"%s")) && !Accepted<Sys, W>(LIT(L"%S")));
static_assert(Accepted<U32, W>(LIT(L"%s")) && !Accepted<U32, N>(LIT(L"%s")));
static_assert(!Accepted<Std, std::wstring>(LIT(L"%ls")) && !Accepted<Std, int>(LIT(L"%ls")));
static_assert(Accepted<Std, std::nullptr_t>(LIT(L"%ls")));
// Characters: a wide character needs "%lc" in the standard family.
static_assert(Accepted<Std, int>(LIT(L"%c")) && Accepted<Std, wchar_t>(LIT(L"%lc")) && !Accepted<Std, wchar_t>(LIT(L"%c")));
static_assert(Accepted<Sys, wchar_t>(LIT(L"%c")) && Accepted<Sys, char>(LIT(L"%C")) && !Accepted<Sys, W>(LIT(L"%c")));
// Integers of either size, pointers and floating values.
static_assert(Accepted<Std, int>(LIT(L"%d")) && Accepted<Std, DWORD>(LIT(L"%lu")) && Accepted<Std, unsigned>(LIT(L"%08X")));
static_assert(Accepted<Std, size_t>(LIT(L"%zu")) && Accepted<Std, long long>(LIT(L"%lld")) && Accepted<Std, __int64>(LIT(L"%I64d")));
static_assert(!Accepted<Std, size_t>(LIT(L"%d")) && !Accepted<Std, int>(LIT(L"%lld")) && !Accepted<Std, LPARAM>(LIT(L"%u")));
static_assert(Accepted<Std, short>(LIT(L"%hd")) && Accepted<Std, bool>(LIT(L"%d")) && Accepted<Std, char>(LIT(L"%d")));
static_assert(!Accepted<Std, double>(LIT(L"%d")) && !Accepted<Std, W>(LIT(L"%d")) && !Accepted<Std, HWND>(LIT(L"%x")));
static_assert(Accepted<Std, HWND>(LIT(L"%p")) && !Accepted<Std, int>(LIT(L"%p")));
static_assert(Accepted<Std, double>(LIT(L"%.1f")) && Accepted<Std, float>(LIT(L"%g")) && !Accepted<Std, int>(LIT(L"%f")));
static_assert(Accepted<Std, long double>(LIT(L"%Lf")) && !Accepted<Std, double>(LIT(L"%Lf")));
static_assert(!Accepted<U32, double>(LIT(L"%f")) && !Accepted<U32, int, int>(LIT(L"%*d")));
// Widths from arguments, counts, "%%" and what no conversion is.
static_assert(Accepted<Std, int, W>(LIT(L"%*ls")) && Accepted<Std, int, double>(LIT(L"%.*f")) && !Accepted<Std, size_t, W>(LIT(L"%*ls")));
static_assert(Accepted<Std>(LIT(L"100%%")) && !Accepted<Std, int>(LIT(L"100%%")) && !Accepted<Std>(LIT(L"%d")));
static_assert(!Accepted<Std, int, int>(LIT(L"%d")) && !Accepted<Std, int>(LIT(L"%y")) && !Accepted<Std, int *>(LIT(L"%n")));
static_assert(!Accepted<Std>(LIT(L"trailing %")));
#undef LIT

std::wstring Standard(const wchar_t *text, const char *narrow, wchar_t wide)
{
    wchar_t out[128];
    swprintf(out, 128, L"%s|%ls|%hs|%S|%c|%lc", narrow, text, narrow, text, 'c', wide);
    return out;
}

std::wstring System(const wchar_t *text, const char *narrow, wchar_t wide)
{
    wchar_t out[128];
    _snwprintf(out, 127, L"%s|%ls|%hs|%S|%c|%C", text, text, narrow, narrow, wide, 'c');
    out[127] = 0;
    return out;
}

std::wstring User32(const wchar_t *text, const char *narrow, wchar_t wide)
{
    wchar_t out[1024];
    wsprintfW(out, L"%s|%ls|%hs|%S|%c|%C", text, text, narrow, narrow, wide, 'c');
    return out;
}

} // namespace

TEST(WidePrintf, EachFamilyReadsItsConversionsAsTheCheckTakesThem)
{
    EXPECT_EQ(Standard(L"写真台帳", "A4", L'縦'), L"A4|写真台帳|A4|写真台帳|c|縦");
    EXPECT_EQ(System(L"写真台帳", "A4", L'縦'), L"写真台帳|写真台帳|A4|A4|縦|c");
    EXPECT_EQ(User32(L"写真台帳", "A4", L'縦'), L"写真台帳|写真台帳|A4|A4|縦|c");
    // 64-bit values through the sizes the check asks for.
    wchar_t out[64];
    swprintf(out, 64, L"%zu %lld %I64d", size_t(1) << 33, -(1LL << 40), 1LL << 41);
    EXPECT_STREQ(out, L"8589934592 -1099511627776 2199023255552");
}

TEST(WidePrintf, FormatsHandedOnAreTheCallersLiterals)
{
    auto line = []<class... A>(SwprintfFormat<A...> format, A... args) {
        wchar_t out[64];
        swprintf(out, 64, format, args...);
        return std::wstring(out);
    };
    EXPECT_EQ(line(L"%ls ( %d )", L"表紙", 3), L"表紙 ( 3 )");
    // A text of the string table goes to the system's family unchecked, "%s" wide.
    const wchar_t *table = L"保存先として %s が選択されました。";
    wchar_t out[64];
    _snwprintf(out, 63, table, L"C:\\写真");
    out[63] = 0;
    EXPECT_STREQ(out, L"保存先として C:\\写真 が選択されました。");
    swprintf(out, 64, RuntimeFormat(L"%ls"), L"そのまま");
    EXPECT_STREQ(out, L"そのまま");
}
