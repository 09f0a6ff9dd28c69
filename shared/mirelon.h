// The online service client library Mirelon.dll: notices of the product and program updates.
// Every export takes the caller's request record.
#pragma once
#include <windows.h>
#include <cstddef>
#include <cstdint>

#ifdef MIRELON_BUILD
#define MIRELON_API extern "C" __declspec(dllexport)
#else
#define MIRELON_API extern "C"
#endif

typedef void (*ONLINE_COMPLETION)(int nResult);

// The request record, 404 bytes in the layout the service client has always had: allocated and
// cleared to zeros by the caller; texts are 8-bit in the system code page. The two handle-sized
// fields are 32-bit values, so they are reached through the accessors below:
// - the owner window is kept as its handle value (window handles are 32-bit values on 64-bit
//   Windows as well);
// - the completion callback is kept as its offset from the start of the program image of the
//   process, so a callback must be a function of the program itself (not of a library).
#pragma pack(push, 4)
struct ONLINE_CLIENT_PARAM {
    char szProductCode[64];
    char szVersion[64];       // "%d.%d.%d.%d"
    int32_t nEdition;         // 2 for the variants 3, 4 and 5, else 1
    uint32_t hWndOwner;       // owner of the call's windows, 0 for none
    uint32_t pfnCompletion;   // result of GetInformationAsync, called on the library's thread; 0 none
    char szDownloadPath[264]; // the downloaded updater, written by GetUpdater
};
#pragma pack(pop)
static_assert(sizeof(ONLINE_CLIENT_PARAM) == 404, "the request record is 404 bytes");
static_assert(offsetof(ONLINE_CLIENT_PARAM, szVersion) == 64, "request record layout");
static_assert(offsetof(ONLINE_CLIENT_PARAM, nEdition) == 128, "request record layout");
static_assert(offsetof(ONLINE_CLIENT_PARAM, hWndOwner) == 132, "request record layout");
static_assert(offsetof(ONLINE_CLIENT_PARAM, pfnCompletion) == 136, "request record layout");
static_assert(offsetof(ONLINE_CLIENT_PARAM, szDownloadPath) == 140, "request record layout");

inline void SetOnlineOwner(ONLINE_CLIENT_PARAM *p, HWND owner) { p->hWndOwner = uint32_t(uintptr_t(owner)); }
inline HWND OnlineOwner(const ONLINE_CLIENT_PARAM *p) { return HWND(intptr_t(int32_t(p->hWndOwner))); }

namespace online_detail {
inline uintptr_t ProgramImageSize(uintptr_t base)
{
    auto dos = reinterpret_cast<const IMAGE_DOS_HEADER *>(base);
    auto nt = reinterpret_cast<const IMAGE_NT_HEADERS *>(base + dos->e_lfanew);
    return nt->OptionalHeader.SizeOfImage;
}
} // namespace online_detail

// False (and nothing stored) when the function does not lie in the program image.
inline bool SetOnlineCompletion(ONLINE_CLIENT_PARAM *p, ONLINE_COMPLETION fn)
{
    if (!fn) {
        p->pfnCompletion = 0;
        return true;
    }
    uintptr_t base = uintptr_t(GetModuleHandleW(nullptr)), at = uintptr_t(fn);
    if (at <= base || at - base >= online_detail::ProgramImageSize(base)) return false;
    p->pfnCompletion = uint32_t(at - base);
    return true;
}
inline ONLINE_COMPLETION OnlineCompletion(const ONLINE_CLIENT_PARAM *p)
{
    if (!p->pfnCompletion) return nullptr;
    uintptr_t base = uintptr_t(GetModuleHandleW(nullptr));
    if (p->pfnCompletion >= online_detail::ProgramImageSize(base)) return nullptr;
    return reinterpret_cast<ONLINE_COMPLETION>(base + p->pfnCompletion);
}

// Outcomes.
constexpr int ONLINE_OK = 0;
constexpr int ONLINE_NOT_STARTED = 2;    // GetInformationAsync: no thread; GetUpdater: declined or nothing offered
constexpr int ONLINE_UNEXPECTED = 100;   // GetUpdater: failed, handled silently
constexpr int ONLINE_NO_NOTICE = 200;    // GetInformationSync: no connection, failed, or no notice

// Copies the record and fetches the notices on a thread of its own, then calls the completion.
MIRELON_API int GetInformationAsync(ONLINE_CLIENT_PARAM *param);
MIRELON_API int GetInformationSync(ONLINE_CLIENT_PARAM *param);
// The notice window, modal to the owner.
MIRELON_API void OpenInformation(ONLINE_CLIENT_PARAM *param);
// The notice window when new notices open by themselves; 200 when it was shown, else 0.
MIRELON_API int OpenInformationNewArrival(ONLINE_CLIENT_PARAM *param);
// Asks, looks for an updater of the installed version, downloads it and checks its signature:
// 0 with its full path in szDownloadPath; any other outcome after the library has told the user
// what it needed to.
MIRELON_API int GetUpdater(ONLINE_CLIENT_PARAM *param);
