#include "ledger_print_calls.h"
#include "main/albumprint/ledger_render.h"
#include "main/albumprint/print_option.h"
#include <cstring>

namespace ledgertest {

namespace {
// The hooks must keep GDI's signatures, which leave no room for a context argument. One PrintCalls
// may exist at a time, since a second would replace this pointer.
PrintCalls *s_calls;
decltype(&CreateFontIndirectW) s_realCreateFont;

// Every import slot of `dll!name` in the module.
std::vector<void **> ImportSlots(HMODULE mod, const char *dll, const char *name)
{
    std::vector<void **> out;
    auto *base = reinterpret_cast<BYTE *>(mod);
    auto *nt = reinterpret_cast<IMAGE_NT_HEADERS *>(base + reinterpret_cast<IMAGE_DOS_HEADER *>(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY &dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!dir.VirtualAddress) return out;
    for (auto *imp = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR *>(base + dir.VirtualAddress); imp->Name; ++imp) {
        if (lstrcmpiA(reinterpret_cast<const char *>(base + imp->Name), dll) != 0) continue;
        // Once loaded, FirstThunk holds function addresses, so names are read from the parallel
        // OriginalFirstThunk array where there is one.
        auto *names = reinterpret_cast<IMAGE_THUNK_DATA *>(base + (imp->OriginalFirstThunk ? imp->OriginalFirstThunk : imp->FirstThunk));
        auto *slots = reinterpret_cast<IMAGE_THUNK_DATA *>(base + imp->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            auto *byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME *>(base + names->u1.AddressOfData);
            if (strcmp(reinterpret_cast<const char *>(byName->Name), name) == 0)
                out.push_back(reinterpret_cast<void **>(&slots->u1.Function));
        }
    }
    return out;
}

void SetSlot(void **slot, void *to)
{
    // Import tables may lie in read-only pages, where a plain write would fault.
    DWORD old = 0;
    VirtualProtect(slot, sizeof(void *), PAGE_READWRITE, &old);
    *slot = to;
    VirtualProtect(slot, sizeof(void *), old, &old);
}
} // namespace

struct PrintCallsHooks {
    static int WINAPI StartDoc(HDC, const DOCINFOW *)
    {
        s_calls->log.push_back("doc");
        return 1;
    }
    static int WINAPI StartPage(HDC)
    {
        // Counting starts at 1: with refuseStartPage 2 the first page passes, the second is
        // refused, the third passes. The default 0 matches no call.
        if (++s_calls->startPages_ == s_calls->refuseStartPage) {
            s_calls->log.push_back("refused");
            return 0;
        }
        // Cleared so that a sheet setting no number logs 0 in EndPage, not the previous page's
        // number.
        Ledger().pc.nFieldPageNo = 0;
        return 1;
    }
    static int WINAPI EndPage(HDC)
    {
        s_calls->log.push_back(std::to_string(Ledger().pc.nFieldPageNo));
        return 1;
    }
    static int WINAPI EndDoc(HDC)
    {
        s_calls->log.push_back("end");
        return 1;
    }
    static HFONT WINAPI CreateFont(const LOGFONTW *lf)
    {
        if (lf && !s_calls->refusedFace.empty() && s_calls->refusedFace == lf->lfFaceName) {
            ++s_calls->fontsRefused;
            return nullptr;
        }
        // Called through the saved address, because a patched import would lead back here without
        // end.
        return s_realCreateFont(lf);
    }
};

PrintCalls::PrintCalls()
{
    s_calls = this;
    HMODULE mod = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&PrintAlbum1), &mod);
    s_realCreateFont = reinterpret_cast<decltype(&CreateFontIndirectW)>(
        reinterpret_cast<void *>(GetProcAddress(GetModuleHandleW(L"gdi32.dll"), "CreateFontIndirectW")));
    const struct {
        const char *name;
        void *to;
    } hooks[] = {{"StartDocW", reinterpret_cast<void *>(&PrintCallsHooks::StartDoc)},
                 {"StartPage", reinterpret_cast<void *>(&PrintCallsHooks::StartPage)},
                 {"EndPage", reinterpret_cast<void *>(&PrintCallsHooks::EndPage)},
                 {"EndDoc", reinterpret_cast<void *>(&PrintCallsHooks::EndDoc)},
                 {"CreateFontIndirectW", reinterpret_cast<void *>(&PrintCallsHooks::CreateFont)}};
    for (const auto &h : hooks)
        for (void **slot : ImportSlots(mod, "gdi32.dll", h.name)) {
            patched_.push_back({slot, *slot});
            SetSlot(slot, h.to);
        }
}

PrintCalls::~PrintCalls()
{
    // Slots are restored before s_calls is cleared, as a hook still in place would dereference
    // null.
    for (auto it = patched_.rbegin(); it != patched_.rend(); ++it) SetSlot(it->first, it->second);
    s_calls = nullptr;
}

std::string PrintCalls::Log() const
{
    std::string s;
    for (const std::string &e : log) s += (s.empty() ? "" : " ") + e;
    return s;
}

} // namespace ledgertest
