// Breaking a text into lines that fit a width.
#include "platform/Corvell/corvell.h"

CORVELL_API BOOL GetTextArray(HDC hdc, int nWidth, const wchar_t *pszText, wchar_t **ppLines, int *pnLines, int nMax, wchar_t *pszBuffer)
{
    if (pnLines) *pnLines = 0;
    if (!hdc || !pszText || !ppLines || !pszBuffer || nMax <= 0) return FALSE;
    if (nWidth < 1) nWidth = 1;
    int count = 0;
    wchar_t *out = pszBuffer;
    const wchar_t *p = pszText;
    std::vector<int> ends;
    while (*p && count < nMax) {
        int len = 0;
        while (p[len] && p[len] != L'\r' && p[len] != L'\n') ++len;
        // Cut the paragraph into pieces that fit; each piece takes at least one character.
        const wchar_t *seg = p;
        int left = len;
        do {
            int fit = left;
            if (left > 0) {
                SIZE sz;
                ends.assign(size_t(left), 0);
                fit = 0;
                if (!GetTextExtentExPointW(hdc, seg, left, nWidth, &fit, ends.data(), &sz)) fit = left;
                if (fit < 1) fit = 1;
                // Keep a surrogate pair together.
                if (fit < left && IS_HIGH_SURROGATE(seg[fit - 1]) && fit > 1) --fit;
            }
            ppLines[count++] = out;
            wmemcpy(out, seg, size_t(fit));
            out += fit;
            *out++ = 0;
            seg += fit;
            left -= fit;
        } while (left > 0 && count < nMax);
        p += len;
        if (*p == L'\r') ++p;
        if (*p == L'\n') ++p;
    }
    if (pnLines) *pnLines = count;
    return TRUE;
}
