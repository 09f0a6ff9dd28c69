// Text files of the 8-bit system code page and UTF-16.
#include "platform/Corvell/corvell.h"

CORVELL_API BOOL IsUnicodeTextFile(const wchar_t *pszPath)
{
    if (!pszPath) return FALSE;
    HANDLE h = CreateFileW(pszPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return FALSE;
    uint8_t mark[2] = {};
    DWORD got = 0;
    BOOL ok = ReadFile(h, mark, 2, &got, nullptr) && got == 2 && mark[0] == 0xFF && mark[1] == 0xFE;
    CloseHandle(h);
    return ok;
}

CORVELL_API BOOL AnsiFile2UnicodeFile(const wchar_t *pszSrc, const wchar_t *pszDst)
{
    if (!pszSrc || !pszDst) return FALSE;
    DWORD cb = 0;
    void *data = LoadFile(pszSrc, &cb);
    if (!data) return FALSE;
    const auto *bytes = static_cast<const uint8_t *>(data);
    BOOL ok;
    if (cb >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        ok = SaveFile(pszDst, data, cb, nullptr, nullptr);
    } else {
        // A text that says it is UTF-8 (its mark, as editors write it) is read as UTF-8 and
        // loses the mark; read in the system code page it would come out garbled.
        const bool utf8 = cb >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF;
        const UINT page = utf8 ? CP_UTF8 : CP_ACP;
        const char *text = reinterpret_cast<const char *>(bytes) + (utf8 ? 3 : 0);
        const int n = int(cb) - (utf8 ? 3 : 0);
        int chars = n ? MultiByteToWideChar(page, 0, text, n, nullptr, 0) : 0;
        ok = n == 0 || chars > 0;
        std::vector<uint8_t> out;
        if (ok) {
            out.resize(2 + size_t(chars) * 2);
            out[0] = 0xFF;
            out[1] = 0xFE;
            std::vector<wchar_t> wide(size_t(chars) + 1);
            if (chars) MultiByteToWideChar(page, 0, text, n, wide.data(), chars);
            for (int i = 0; i < chars; ++i) {
                out[2 + 2 * i] = uint8_t(wide[i]);
                out[3 + 2 * i] = uint8_t(wide[i] >> 8);
            }
            ok = SaveFile(pszDst, out.data(), DWORD(out.size()), nullptr, nullptr);
        }
    }
    FreePtr(&data);
    return ok;
}
