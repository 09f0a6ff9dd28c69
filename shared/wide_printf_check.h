// Compile-time checks of the formats given to the wide printf family. The compiler checks the
// formats of the narrow family only, and the two wide families of this build read "%s" in
// opposite ways: swprintf, wprintf and fwprintf (the C library's standard forms) take a narrow
// string for "%s" and a wide one for "%ls", while _snwprintf and wsprintfW (the system's own
// forms) take a wide string for "%s" and a narrow one for "%hs" or "%S". A wide string given to a
// narrow conversion prints its first character only, and a narrow one given to a wide conversion
// prints garbage or faults.
//
// Included by the precompiled header after the system headers: the names of the family become
// calls of checked forms whose format parameter is checked against the arguments' types while
// compiling. A literal format that does not fit its arguments is a compile error naming what
// is wrong (a string of the other width, an integer of another size, a missing argument, ...).
// A format made at run time (a string-table text) cannot be checked and is written
// RuntimeFormat(text).
#pragma once
// A guard besides the pragma: a precompiled header that the compiler cache made in another
// checkout names this file by that checkout's path, so the pragma would let it in a second time.
#ifndef ORV_SHARED_WIDE_PRINTF_CHECK_H
#define ORV_SHARED_WIDE_PRINTF_CHECK_H
#ifdef __cplusplus
#include <windows.h>
#include <cstdio>
#include <cwchar>
#include <cstddef>
#include <type_traits>

namespace orv_wfmt {

// How a format's conversions are read.
enum class Dialect {
    Standard, // "%s" narrow, "%ls" and "%S" wide; "%c" a narrow character
    System,   // "%s" wide, "%hs" and "%S" narrow; "%c" a wide character
    User32,   // as System, without floating-point conversions or "*" widths (wsprintfW)
};

#if __USE_MINGW_ANSI_STDIO
inline constexpr Dialect kStandardFamily = Dialect::Standard;
#else
inline constexpr Dialect kStandardFamily = Dialect::System;
#endif

// What an argument is, once passed through "...".
enum class Arg : unsigned char { Int32, Int64, WideChar, Double, LongDouble, Narrow, Wide, Pointer, NullPtr, Other };

template <class T>
consteval Arg Classify()
{
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, wchar_t *> || std::is_same_v<D, const wchar_t *> ||
                  std::is_same_v<D, volatile wchar_t *> || std::is_same_v<D, const volatile wchar_t *>)
        return Arg::Wide;
    else if constexpr (std::is_pointer_v<D> && (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<D>>, char> ||
                                                std::is_same_v<std::remove_cv_t<std::remove_pointer_t<D>>, signed char> ||
                                                std::is_same_v<std::remove_cv_t<std::remove_pointer_t<D>>, unsigned char>))
        return Arg::Narrow;
    else if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D>)
        return Arg::Pointer;
    else if constexpr (std::is_null_pointer_v<D>)
        return Arg::NullPtr;
    else if constexpr (std::is_same_v<D, wchar_t>)
        return Arg::WideChar;
    else if constexpr (std::is_integral_v<D>)
        return sizeof(D) <= 4 ? Arg::Int32 : Arg::Int64;
    else if constexpr (std::is_enum_v<D>)
        return sizeof(std::underlying_type_t<D>) <= 4 ? Arg::Int32 : Arg::Int64;
    else if constexpr (std::is_same_v<D, long double>)
        return Arg::LongDouble;
    else if constexpr (std::is_floating_point_v<D>)
        return Arg::Double;
    else
        return Arg::Other;
}

// Each of these names a mismatch: called while checking a format at compile time, it is the
// error the compiler reports (they are not constexpr, so the check cannot go on past them).
void StringConversionGivenNoWideString();   // "%ls" (or "%s" of _snwprintf and wsprintfW)
void StringConversionGivenNoNarrowString(); // "%s" of swprintf, wprintf, fwprintf (or "%hs")
void NarrowCharConversionGivenWideChar();   // "%c" of swprintf and friends takes a narrow char: "%lc"
void IntegerConversionGivenNoInteger();
void IntegerConversionOfAnotherSize();      // a 64-bit value needs "%lld", "%zu" or "%I64d", and back
void FloatingConversionGivenNoFloatingValue();
void PointerConversionGivenNoPointer();
void StarGivenNoInt();
void FormatNeedsMoreArguments();
void FormatTakesFewerArguments();
void FormatConversionNotKnown();
void FormatConversionNotSupportedByWsprintf();
void FormatWritesThroughPercentN();

enum class Len { None, hh, h, l, ll, L, j, z, t, I, I32, I64, w };

consteval bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

consteval void CheckInt(Arg a, bool wide64)
{
    if (a == Arg::Pointer || a == Arg::Narrow || a == Arg::Wide || a == Arg::NullPtr || a == Arg::Double ||
        a == Arg::LongDouble || a == Arg::Other)
        IntegerConversionGivenNoInteger();
    if (wide64 != (a == Arg::Int64)) IntegerConversionOfAnotherSize();
}

template <std::size_t N>
consteval void CheckFormat(Dialect d, const wchar_t *s, const Arg (&args)[N], std::size_t count)
{
    std::size_t next = 0;
    auto take = [&]() -> Arg {
        if (next >= count) FormatNeedsMoreArguments();
        return args[next++];
    };
    for (std::size_t i = 0; s[i]; ++i) {
        if (s[i] != L'%') continue;
        ++i;
        if (s[i] == L'%') continue;
        while (s[i] == L'-' || s[i] == L'+' || s[i] == L' ' || s[i] == L'#' || s[i] == L'0' || s[i] == L'\'') ++i;
        if (s[i] == L'*') {
            if (d == Dialect::User32) FormatConversionNotSupportedByWsprintf();
            if (take() != Arg::Int32) StarGivenNoInt();
            ++i;
        } else {
            while (IsDigit(s[i])) ++i;
        }
        if (s[i] == L'.') {
            ++i;
            if (s[i] == L'*') {
                if (d == Dialect::User32) FormatConversionNotSupportedByWsprintf();
                if (take() != Arg::Int32) StarGivenNoInt();
                ++i;
            } else {
                while (IsDigit(s[i])) ++i;
            }
        }
        Len len = Len::None;
        switch (s[i]) {
        case L'h': len = s[i + 1] == L'h' ? (++i, Len::hh) : Len::h; ++i; break;
        case L'l': len = s[i + 1] == L'l' ? (++i, Len::ll) : Len::l; ++i; break;
        case L'L': len = Len::L; ++i; break;
        case L'q': len = Len::ll; ++i; break;
        case L'j': len = Len::j; ++i; break;
        case L'z': len = Len::z; ++i; break;
        case L't': len = Len::t; ++i; break;
        case L'w': len = Len::w; ++i; break;
        case L'I':
            if (s[i + 1] == L'6' && s[i + 2] == L'4') { len = Len::I64; i += 3; }
            else if (s[i + 1] == L'3' && s[i + 2] == L'2') { len = Len::I32; i += 3; }
            else { len = Len::I; ++i; }
            break;
        default: break;
        }
        const wchar_t c = s[i];
        const bool system = d != Dialect::Standard;
        switch (c) {
        case L'd': case L'i': case L'o': case L'u': case L'x': case L'X':
            CheckInt(take(), len == Len::ll || len == Len::L || len == Len::j || len == Len::z || len == Len::t ||
                                 len == Len::I || len == Len::I64);
            break;
        case L'c': case L'C': {
            // Narrow: "%c" of the standard family, "%C" and "%hc" of the system's.
            bool narrow = len == Len::h || len == Len::hh ||
                          (len == Len::None && (system ? c == L'C' : c == L'c'));
            Arg a = take();
            if (a != Arg::Int32 && a != Arg::WideChar) IntegerConversionGivenNoInteger();
            if (narrow && a == Arg::WideChar) NarrowCharConversionGivenWideChar();
            break;
        }
        case L's': case L'S': case L'Z': {
            if (c == L'Z') FormatConversionNotKnown();
            bool narrow = len == Len::h || len == Len::hh ||
                          (len == Len::None && (system ? c == L'S' : c == L's'));
            Arg a = take();
            if (a == Arg::NullPtr) break;
            if (narrow && a != Arg::Narrow) StringConversionGivenNoNarrowString();
            if (!narrow && a != Arg::Wide) StringConversionGivenNoWideString();
            break;
        }
        case L'a': case L'A': case L'e': case L'E': case L'f': case L'F': case L'g': case L'G': {
            if (d == Dialect::User32) FormatConversionNotSupportedByWsprintf();
            Arg a = take();
            if (a != (len == Len::L ? Arg::LongDouble : Arg::Double)) FloatingConversionGivenNoFloatingValue();
            break;
        }
        case L'p': {
            Arg a = take();
            if (a != Arg::Pointer && a != Arg::Narrow && a != Arg::Wide && a != Arg::NullPtr)
                PointerConversionGivenNoPointer();
            break;
        }
        case L'n': FormatWritesThroughPercentN(); break;
        default: FormatConversionNotKnown(); break;
        }
        if (!s[i]) break;
    }
    if (next != count) FormatTakesFewerArguments();
}

// A format text made at run time, passed on unchecked.
struct RuntimeText {
    const wchar_t *text;
};

template <Dialect D, class... A>
struct Format {
    const wchar_t *text;
    // A literal: checked while compiling.
    template <std::size_t N>
    consteval Format(const wchar_t (&s)[N]) : text(s)
    {
        constexpr Arg kinds[sizeof...(A) + 1] = {Classify<A>()..., Arg::Other};
        CheckFormat(D, s, kinds, sizeof...(A));
    }
    // A pointer to a text made elsewhere: the system's family passes it on unchecked (the
    // string table's texts are written for it, "%s" wide); the standard family refuses it.
    template <class P>
        requires(std::is_same_v<P, const wchar_t *> || std::is_same_v<P, wchar_t *>)
    constexpr Format(P s) : text(s)
    {
        static_assert(D != Dialect::Standard,
                      "swprintf, wprintf and fwprintf take a literal format: a string-table text goes to "
                      "_snwprintf (its %s is wide), a format handed on is a SwprintfFormat<...>, "
                      "and RuntimeFormat(text) passes one unchecked");
    }
    // A buffer filled at run time (a text loaded from the string table): as a pointer.
    template <std::size_t N>
    constexpr Format(wchar_t (&s)[N]) : text(s)
    {
        static_assert(D != Dialect::Standard,
                      "swprintf, wprintf and fwprintf take a literal format: a string-table text goes to "
                      "_snwprintf (its %s is wide), a format handed on is a SwprintfFormat<...>, "
                      "and RuntimeFormat(text) passes one unchecked");
    }
    constexpr Format(RuntimeText r) : text(r.text) {}
};

template <class... A>
using StandardFormat = Format<kStandardFamily, std::type_identity_t<A>...>;
template <class... A>
using SystemFormat = Format<Dialect::System, std::type_identity_t<A>...>;
template <class... A>
using User32Format = Format<Dialect::User32, std::type_identity_t<A>...>;

} // namespace orv_wfmt

// A format that only exists at run time, passed on unchecked.
constexpr orv_wfmt::RuntimeText RuntimeFormat(const wchar_t *text) { return {text}; }

// The format parameter of a helper that hands its format and arguments on to swprintf (or
// wprintf, fwprintf) or to _snwprintf: the helper's callers' literals are checked.
template <class... A>
using SwprintfFormat = orv_wfmt::StandardFormat<A...>;
template <class... A>
using SnwprintfFormat = orv_wfmt::SystemFormat<A...>;

template <class... A>
inline int OrvCheckedSwprintf(wchar_t *buf, std::size_t count, orv_wfmt::StandardFormat<A...> f, A... a)
{
    return swprintf(buf, count, f.text, a...);
}
template <class... A>
inline int OrvCheckedWprintf(orv_wfmt::StandardFormat<A...> f, A... a)
{
    return wprintf(f.text, a...);
}
template <class... A>
inline int OrvCheckedFwprintf(FILE *file, orv_wfmt::StandardFormat<A...> f, A... a)
{
    return fwprintf(file, f.text, a...);
}
template <class... A>
inline int OrvCheckedSnwprintf(wchar_t *buf, std::size_t count, orv_wfmt::SystemFormat<A...> f, A... a)
{
    return _snwprintf(buf, count, f.text, a...);
}
template <class... A>
inline int OrvCheckedWsprintfW(wchar_t *buf, orv_wfmt::User32Format<A...> f, A... a)
{
    return wsprintfW(buf, f.text, a...);
}

#define swprintf(...) OrvCheckedSwprintf(__VA_ARGS__)
#define wprintf(...) OrvCheckedWprintf(__VA_ARGS__)
#define fwprintf(...) OrvCheckedFwprintf(__VA_ARGS__)
#define _snwprintf(...) OrvCheckedSnwprintf(__VA_ARGS__)
#define wsprintfW(...) OrvCheckedWsprintfW(__VA_ARGS__)
#endif
#endif // ORV_SHARED_WIDE_PRINTF_CHECK_H
