// A built menu as text: "id" per entry, "-" per separator, "id[...]" for a sub-menu.
#pragma once
#include <windows.h>
#include <string>

inline std::wstring DumpMenu(HMENU menu)
{
    std::wstring out;
    int n = GetMenuItemCount(menu);
    for (int i = 0; i < n; i++) {
        MENUITEMINFOW mii = {sizeof mii};
        mii.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU | MIIM_DATA | MIIM_STATE;
        GetMenuItemInfoW(menu, UINT(i), TRUE, &mii);
        if (!out.empty()) out += L" ";
        if (mii.fType & MFT_SEPARATOR) {
            out += L"-";
            continue;
        }
        if (mii.hSubMenu) {
            out += std::to_wstring(HIWORD(mii.dwItemData)) + L"[" + DumpMenu(mii.hSubMenu) + L"]";
            continue;
        }
        out += std::to_wstring(mii.wID);
        if (LOBYTE(mii.dwItemData) == 1) out += L"*";
        if (mii.fState & MFS_GRAYED) out += L"~";
    }
    return out;
}

// The entries of a dump as separate words, for "holds id" checks.
inline bool MenuHolds(const std::wstring &dump, int id)
{
    std::wstring s = L" " + dump + L" ";
    for (wchar_t &c : s)
        if (c == L'[' || c == L']' || c == L'*' || c == L'~') c = L' ';
    return s.find(L" " + std::to_wstring(id) + L" ") != std::wstring::npos;
}
