// The guidance texts of the wizard's fields, shown in the guide box while a field has the focus:
// entries of the program's string table, read once each and kept for the run.
#include "main/kjwizard/kjwiz_guide.h"
#include "main/startup/globals.h"
#include <map>
#include <string>

const wchar_t *KjWizGuideText(UINT uId)
{
    static std::map<UINT, std::wstring> s_texts;
    auto it = s_texts.find(uId);
    if (it == s_texts.end()) {
        const wchar_t *res = nullptr;
        const int n = LoadStringW(g.hInst ? g.hInst : GetModuleHandleW(nullptr), uId, reinterpret_cast<LPWSTR>(&res), 0);
        if (n <= 0 || !res) return nullptr;
        it = s_texts.emplace(uId, std::wstring(res, size_t(n))).first;
    }
    return it->second.c_str();
}
