#include "VC_MODULE/Lintaro2/pesk_names.h"
#include "platform/ClassLib/cstring.h"
#include <cwchar>

namespace {

constexpr wchar_t kForbidden[] = L"\\/:*?\"<>|";

constexpr wchar_t kVoicedMark = 0xFF9E, kSemiVoicedMark = 0xFF9F;

// Full-width katakana of the half-width ones from U+FF66 (ｦ) to U+FF9D (ﾝ), in code order.
constexpr wchar_t kKana[] = {
    0x30F2,                                         // ｦ
    0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9,         // ｧ ｨ ｩ ｪ ｫ
    0x30E3, 0x30E5, 0x30E7,                         // ｬ ｭ ｮ
    0x30C3,                                         // ｯ
    0x30FC,                                         // ｰ
    0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA,         // ｱ to ｵ
    0x30AB, 0x30AD, 0x30AF, 0x30B1, 0x30B3,         // ｶ to ｺ
    0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD,         // ｻ to ｿ
    0x30BF, 0x30C1, 0x30C4, 0x30C6, 0x30C8,         // ﾀ to ﾄ
    0x30CA, 0x30CB, 0x30CC, 0x30CD, 0x30CE,         // ﾅ to ﾉ
    0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB,         // ﾊ to ﾎ
    0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2,         // ﾏ to ﾓ
    0x30E4, 0x30E6, 0x30E8,                         // ﾔ ﾕ ﾖ
    0x30E9, 0x30EA, 0x30EB, 0x30EC, 0x30ED,         // ﾗ to ﾛ
    0x30EF,                                         // ﾜ
    0x30F3,                                         // ﾝ
};
static_assert(std::size(kKana) == 0xFF9D - 0xFF66 + 1);

// The voiced form of ｶ to ﾄ and ﾊ to ﾎ, and the semi-voiced of ﾊ to ﾎ, lies one and two code
// points after the plain full-width kana.
bool TakesVoicedMark(wchar_t c) { return (c >= 0xFF76 && c <= 0xFF84) || (c >= 0xFF8A && c <= 0xFF8E); }
bool TakesSemiVoicedMark(wchar_t c) { return c >= 0xFF8A && c <= 0xFF8E; }

} // namespace

bool CheckNameChars(const wchar_t *name)
{
    for (const wchar_t *p = name; p && *p; ++p)
        if (wcschr(kForbidden, *p)) return false;
    return true;
}

void NormalizeWidth(const wchar_t *in, wchar_t *out)
{
    size_t o = 0;
    for (const wchar_t *p = in; p && *p; ++p) {
        const wchar_t c = *p, n = p[1];
        if (c >= 0xFF10 && c <= 0xFF19) out[o++] = wchar_t(c - 0xFF10 + L'0');
        else if (c >= 0xFF21 && c <= 0xFF3A) out[o++] = wchar_t(c - 0xFF21 + L'A');
        else if (c >= 0xFF41 && c <= 0xFF5A) out[o++] = wchar_t(c - 0xFF41 + L'a');
        else if (c >= 0xFF66 && c <= 0xFF9D) {
            const wchar_t full = kKana[c - 0xFF66];
            if (n == kVoicedMark && TakesVoicedMark(c)) {
                out[o++] = wchar_t(full + 1);
                ++p;
            } else if (n == kVoicedMark && c == 0xFF73) {
                out[o++] = 0x30F4;  // ヴ
                ++p;
            } else if (n == kSemiVoicedMark && TakesSemiVoicedMark(c)) {
                out[o++] = wchar_t(full + 2);
                ++p;
            } else {
                out[o++] = full;
            }
        } else if (c == kVoicedMark) out[o++] = 0x309B;
        else if (c == kSemiVoicedMark) out[o++] = 0x309C;
        else out[o++] = c;
    }
    if (o) out[o] = 0;
}

std::wstring NormalizeWidth(const std::wstring &in)
{
    std::wstring out(in.size() + 1, L'\0');
    NormalizeWidth(in.c_str(), out.data());
    out.resize(wcslen(out.c_str()));
    return out;
}

std::wstring TrimName(const std::wstring &name)
{
    ClassLib::CString s(name);
    s.Trim();
    return s.str();
}

bool IsAcceptableNameText(const wchar_t *name)
{
    if (!name || wcsnlen(name, PESK_NAME_BUFFER) > size_t(PESK_NAME_MAX)) return false;
    if (TrimName(name).empty()) return false;
    return CheckNameChars(name);
}

bool IsAcceptableName(wchar_t *name)
{
    if (!IsAcceptableNameText(name)) return false;
    const std::wstring normal = NormalizeWidth(std::wstring(name));
    wcsncpy(name, normal.c_str(), PESK_NAME_BUFFER - 1);
    name[PESK_NAME_BUFFER - 1] = 0;
    return true;
}
