// Column and table names are compared in one folded form: half-width and upper case, so that
// "項目ID", "項目ＩＤ" and "項目id" name the same column.
#include "platform/Brisova/internal.h"

namespace JETDAO::detail {

std::wstring FoldName(const std::wstring &name)
{
    if (name.empty()) return name;
    const DWORD flags = LCMAP_UPPERCASE | LCMAP_HALFWIDTH;
    int n = LCMapStringEx(LOCALE_NAME_INVARIANT, flags, name.c_str(), int(name.size()), nullptr, 0, nullptr, nullptr, 0);
    if (n > 0) {
        std::wstring out(size_t(n), L'\0');
        if (LCMapStringEx(LOCALE_NAME_INVARIANT, flags, name.c_str(), int(name.size()), out.data(), n, nullptr, nullptr, 0) == n)
            return out;
    }
    // Without the width mapping, fold the full-width forms by hand.
    std::wstring out = name;
    for (wchar_t &c : out)
        if (c >= 0xFF01 && c <= 0xFF5E) c = wchar_t(c - 0xFEE0);
        else if (c == 0x3000) c = L' ';
    CharUpperBuffW(out.data(), DWORD(out.size()));
    return out;
}

} // namespace JETDAO::detail
