/*
 * Finds the folder of the module this code is linked into, loads CALDRIX.DLL from there and fills
 * a table of function pointers, which ReleaseTremmelCaldrix empties again.
 */
#include "VC_MODULE/Tremmel/tremmel_caldrix.h"
#include <string>

HMODULE TremmelModule()
{
    HMODULE m = nullptr;
    // Looking up an address inside this code works whether it is linked into a DLL or a program;
    // the reference count stays unchanged, so the handle must not be freed.
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&TremmelModule), &m);
    return m;
}

namespace {

template <class F> void Bind(HMODULE m, F &fn, const char *name)
{
    fn = reinterpret_cast<F>(reinterpret_cast<void *>(GetProcAddress(m, name)));
}

} // namespace

TremmelCaldrix BindTremmelCaldrix()
{
    TremmelCaldrix c;
    wchar_t path[MAX_PATH] = L"";
    DWORD n = GetModuleFileNameW(TremmelModule(), path, MAX_PATH);
    // A result of MAX_PATH means the path was cut.
    if (!n || n >= MAX_PATH) return c;
    std::wstring dll(path);
    dll.resize(dll.find_last_of(L'\\') + 1);
    dll += L"CALDRIX.DLL";
    c.module = LoadLibraryExW(dll.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!c.module) return c;
    Bind(c.module, c.KCheckStandard, "KCheckStandard");
    Bind(c.module, c.KXZedirInfoGetForLoadZedir, "KXZedirInfoGetForLoadZedir");
    Bind(c.module, c.KXZedirInfGet2, "KXZedirInfGet2");
    Bind(c.module, c.KMPhotomdb, "KMPhotomdb");
    Bind(c.module, c.KMPhotomdb4, "KMPhotomdb4");
    Bind(c.module, c.CheckOthersData, "CheckOthersData");
    return c;
}

void ReleaseTremmelCaldrix(TremmelCaldrix &c)
{
    if (c.module) FreeLibrary(c.module);
    c = TremmelCaldrix{};
}
