// UTF-16 text files to the 8-bit encodings of delivered documents.
#include "platform/Corvell/corvell.h"
#include <vector>

namespace {

// Shift_JIS is named, not taken from the system: the delivered documents declare it.
constexpr UINT kShiftJis = 932;

BOOL ConvertUnicodeFile(const wchar_t *src, const wchar_t *dst, UINT codePage)
{
    if (!src || !dst) return FALSE;
    DWORD cb = 0;
    void *data = LoadFile(src, &cb);
    if (!data) return FALSE;
    const auto *bytes = static_cast<const uint8_t *>(data);
    BOOL ok = FALSE;
    // Only input that opens with the bytes FF FE is converted; anything else leaves ok FALSE and
    // writes no file. The division drops an odd last byte: 7 bytes give 2 characters.
    if (cb >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        size_t chars = (cb - 2) / 2;
        std::vector<wchar_t> wide(chars + 1);
        for (size_t i = 0; i < chars; ++i) wide[i] = wchar_t(bytes[2 + 2 * i] | bytes[3 + 2 * i] << 8);
        // The first call only asks for the size. WideCharToMultiByte treats a length of 0 as an
        // error, so a file holding just the mark skips both calls and is saved with no bytes.
        int n = chars ? WideCharToMultiByte(codePage, 0, wide.data(), int(chars), nullptr, 0, nullptr, nullptr) : 0;
        if (chars == 0 || n > 0) {
            std::vector<char> out(size_t(n) + 1);
            if (n) WideCharToMultiByte(codePage, 0, wide.data(), int(chars), out.data(), n, nullptr, nullptr);
            ok = SaveFile(dst, out.data(), DWORD(n), nullptr, nullptr);
        }
    }
    FreePtr(&data);
    return ok;
}

} // namespace

CORVELL_API BOOL UnicodeFile2AnsiFile(const wchar_t *pszSrc, const wchar_t *pszDst)
{
    return ConvertUnicodeFile(pszSrc, pszDst, kShiftJis);
}

CORVELL_API BOOL UnicodeFile2Unicode8File(const wchar_t *pszSrc, const wchar_t *pszDst)
{
    return ConvertUnicodeFile(pszSrc, pszDst, CP_UTF8);
}
