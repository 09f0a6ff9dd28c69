#include "VC_MODULE/Lintaro2/pesk_app.h"

bool PeskArgsFit(const std::vector<std::wstring> &args)
{
    if (args.size() != 2) return false;
    for (const std::wstring &a : args)
        if (a.empty() || a.size() > MAX_PATH - 1) return false;
    return true;
}

void ShowPeskRefusal()
{
    wchar_t self[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring name = self;
    name = name.substr(name.find_last_of(L"\\/") + 1);
    name = name.substr(0, name.rfind(L'.'));
    MessageBoxW(nullptr, PESK_REFUSAL, name.c_str(), MB_OK);
}
