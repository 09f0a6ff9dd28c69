// The library's exports: the notice fetch on a thread of its own, the notice window and the
// updater; and the library's start and end.
#include "shared/mirelon.h"
#include "VC_MODULE/Mirelon/hv_info_dialog.h"
#include "VC_MODULE/Mirelon/hv_info_request.h"
#include "VC_MODULE/Mirelon/hv_updater.h"
#include <objbase.h>
#include <ole2.h>
#include <atomic>
#include <cstring>

namespace {

ONLINE_CLIENT_PARAM g_copy;
HANDLE g_thread = nullptr;  // the fetch thread, 0 when none runs
std::atomic<bool> g_running{false};

// The record's texts, never trusted to end within their fields.
struct RecordTexts {
    explicit RecordTexts(const ONLINE_CLIENT_PARAM &p)
    {
        memcpy(product, p.szProductCode, sizeof product - 1);
        memcpy(version, p.szVersion, sizeof version - 1);
    }
    char product[64] = {}, version[64] = {};
};

// The fetch holds a reference to the library for as long as it runs and gives it back as the
// thread ends, so that a caller unloading the library meanwhile does not pull the code from
// under it: the library goes when the fetch is done (within the client's time limits), and
// no thread is ever ended by force.
DWORD WINAPI FetchThread(void *self)
{
    OleInitialize(nullptr);
    int outcome = GetInformationSync(&g_copy);
    if (ONLINE_COMPLETION done = OnlineCompletion(&g_copy)) done(outcome);
    memset(&g_copy, 0, sizeof g_copy);
    OleUninitialize();
    HANDLE me = InterlockedExchangePointer(&g_thread, nullptr);
    if (me) CloseHandle(me);
    g_running = false;
    if (self) FreeLibraryAndExitThread(HMODULE(self), DWORD(outcome));
    return DWORD(outcome);
}

} // namespace

MIRELON_API int GetInformationAsync(ONLINE_CLIENT_PARAM *param)
{
    if (!param) return ONLINE_NOT_STARTED;
    // One fetch at a time: the copy belongs to the running one.
    bool idle = false;
    if (!g_running.compare_exchange_strong(idle, true)) return ONLINE_NOT_STARTED;
    memcpy(&g_copy, param, sizeof g_copy);
    HMODULE self = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(&FetchThread), &self);
    HANDLE t = CreateThread(nullptr, 0, FetchThread, self, 0, nullptr);
    if (!t) {
        if (self) FreeLibrary(self);
        g_running = false;
        memset(&g_copy, 0, sizeof g_copy);
        return ONLINE_NOT_STARTED;
    }
    InterlockedExchangePointer(&g_thread, t);
    return ONLINE_OK;
}

MIRELON_API int GetInformationSync(ONLINE_CLIENT_PARAM *param)
{
    int outcome = ONLINE_NO_NOTICE;
    if (!param) return outcome;
    try {
        if (IsConnected(0)) {
            RecordTexts texts(*param);
            CHvInfoRequest request(texts.product, texts.version);
            outcome = request.FetchNotices() ? ONLINE_OK : ONLINE_NO_NOTICE;
        }
    } catch (const CHvException &e) {
        outcome = e.code();
    } catch (...) {
        outcome = ONLINE_NO_NOTICE;
    }
    return outcome;
}

MIRELON_API void OpenInformation(ONLINE_CLIENT_PARAM *param)
{
    if (!param) return;
    try {
        RecordTexts texts(*param);
        CHvInfoRequest request(texts.product, texts.version);
        CHvInfoDialog dialog(request, IsFlashUsable(), OnlineOwner(param));
        dialog.DoModal();
    } catch (...) {
    }
}

MIRELON_API int OpenInformationNewArrival(ONLINE_CLIENT_PARAM *param)
{
    if (!param) return 0;
    try {
        RecordTexts texts(*param);
        CHvInfoRequest request(texts.product, texts.version);
        if (!request.IsAutoOpen()) return 0;
        CHvInfoDialog dialog(request, IsFlashUsable(), OnlineOwner(param));
        dialog.DoModal();
        return ONLINE_NO_NOTICE;  // 200: the window was shown
    } catch (...) {
        return 0;
    }
}

MIRELON_API int GetUpdater(ONLINE_CLIENT_PARAM *param)
{
    if (!param) return ONLINE_UNEXPECTED;
    RecordTexts texts(*param);
    char path[264] = "";
    int outcome = GetUpdaterFor(texts.product, texts.version, OnlineOwner(param), path);
    memcpy(param->szDownloadPath, path, sizeof path);
    param->szDownloadPath[sizeof param->szDownloadPath - 1] = 0;
    return outcome;
}

// The COM entries of a library that registers no class.
extern "C" __declspec(dllexport) HRESULT __stdcall DllGetClassObject(REFCLSID, REFIID, void **out)
{
    if (out) *out = nullptr;
    return CLASS_E_CLASSNOTAVAILABLE;
}
extern "C" __declspec(dllexport) HRESULT __stdcall DllCanUnloadNow() { return S_OK; }
extern "C" __declspec(dllexport) HRESULT __stdcall DllRegisterServer() { return S_OK; }

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, void *)
{
    if (reason == DLL_PROCESS_ATTACH) {
        SetHvModule(module);
        DisableThreadLibraryCalls(module);
    }
    return TRUE;
}
