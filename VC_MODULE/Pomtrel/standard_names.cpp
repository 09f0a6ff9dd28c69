// Binding the construction library's standards table by name.
#include "VC_MODULE/Pomtrel/standard_names.h"
#include <windows.h>

namespace {

ExchangeBaseNameProc g_exchangeBaseName = nullptr;

} // namespace

bool BindStandardNames(const std::wstring &folder)
{
    if (g_exchangeBaseName) return true;
    HMODULE lib = LoadLibraryExW((folder + L"\\CALDRIX.DLL").c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!lib) return false;
    g_exchangeBaseName = reinterpret_cast<ExchangeBaseNameProc>(reinterpret_cast<void *>(GetProcAddress(lib, "ExchangeBaseName")));
    return g_exchangeBaseName != nullptr;
}

void BindStandardNames(ExchangeBaseNameProc lookup)
{
    g_exchangeBaseName = lookup;
}

bool StandardLongName(int planFlag, std::wstring &name)
{
    if (!g_exchangeBaseName) return false;
    wchar_t buf[260] = {};
    // Mode 0 gives the row's position (0 also when there is none); mode 1 tells whose row that is.
    int pos = g_exchangeBaseName(0, planFlag, 0, buf);
    if (g_exchangeBaseName(1, pos, 0, nullptr) != planFlag) return false;
    name = buf;
    return true;
}
