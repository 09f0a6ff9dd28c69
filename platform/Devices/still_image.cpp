// The still-image service: the system's own when it is installed, or the test's scripted device.
#include "platform/Devices/devices.h"
#include "platform/Devices/test_device.h"
#include <sti.h>
#include <cwchar>

namespace {

// Gives the program one still-image interface over two implementations, picked once in
// DevCreateStillImage: a scripted object when a test device is set, otherwise a wrapper that
// forwards to the system's sti.dll. The scripted object holds no state and asks TestDevice() on
// each call, so once the test device is cleared its queries return E_FAIL. Either object deletes
// itself in Release, after which the pointer must not be used.
class ScriptedStillImage : public DEV_STILL_IMAGE {
public:
    HRESULT GetSTILaunchInformation(wchar_t *pszDevice, DWORD *pdwEventCode, wchar_t *pszEvent) override
    {
        const DEV_TEST_DEVICE *d = TestDevice();
        if (!d || d->failAt == DEV_FAIL_LAUNCH) return E_FAIL;
        // wcsncpy zero-fills up to 256 characters and the terminator goes at index 256, so both
        // buffers need room for 257 characters even when the name is short.
        wcsncpy(pszDevice, d->device.c_str(), 256);
        pszDevice[256] = 0;
        wcsncpy(pszEvent, d->event.c_str(), 256);
        pszEvent[256] = 0;
        if (pdwEventCode) *pdwEventCode = 0;
        return S_OK;
    }
    HRESULT GetDeviceValue(const wchar_t *pszDevice, const wchar_t *pszName, DWORD *pdwType, BYTE *pData,
                           DWORD *pcb) override
    {
        const DEV_TEST_DEVICE *d = TestDevice();
        // The device name must match exactly, while the value name is compared without regard to
        // case.
        if (!d || d->failAt == DEV_FAIL_VALUE || !pszDevice || d->device != pszDevice || !pszName ||
            _wcsicmp(pszName, L"TwainDS") || !pData || !pcb)
            return E_FAIL;
        // Size in bytes with the terminator: a three-letter name takes (3 + 1) * 2 = 8.
        DWORD cb = DWORD((d->twainSource.size() + 1) * sizeof(wchar_t));
        if (cb > *pcb) return HRESULT_FROM_WIN32(ERROR_MORE_DATA);
        memcpy(pData, d->twainSource.c_str(), cb);
        *pcb = cb;
        if (pdwType) *pdwType = REG_SZ;
        return S_OK;
    }
    ULONG Release() override
    {
        delete this;
        return 0;
    }
};

// The system's still-image object, kept with its library.
class SystemStillImage : public DEV_STILL_IMAGE {
public:
    SystemStillImage(HMODULE lib, IStillImageW *sti) : m_lib(lib), m_sti(sti) {}
    HRESULT GetSTILaunchInformation(wchar_t *pszDevice, DWORD *pdwEventCode, wchar_t *pszEvent) override
    {
        return m_sti->GetSTILaunchInformation(pszDevice, pdwEventCode, pszEvent);
    }
    HRESULT GetDeviceValue(const wchar_t *pszDevice, const wchar_t *pszName, DWORD *pdwType, BYTE *pData,
                           DWORD *pcb) override
    {
        return m_sti->GetDeviceValue(const_cast<wchar_t *>(pszDevice), const_cast<wchar_t *>(pszName), pdwType, pData, pcb);
    }
    ULONG Release() override
    {
        // The object's code lives in the library, so it is released before the library is freed.
        m_sti->Release();
        FreeLibrary(m_lib);
        delete this;
        return 0;
    }

private:
    HMODULE m_lib;
    IStillImageW *m_sti;
};

using StiCreateFn = HRESULT(WINAPI *)(HINSTANCE, DWORD, IStillImageW **, IUnknown *);

HRESULT CreateSystemStillImage(HINSTANCE hInst, DWORD dwVersion, DEV_STILL_IMAGE **pp)
{
    wchar_t path[MAX_PATH] = L"";
    GetSystemDirectoryW(path, MAX_PATH);
    wcsncat(path, L"\\sti.dll", MAX_PATH - wcslen(path) - 1);
    HMODULE lib = LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!lib) return HRESULT_FROM_WIN32(ERROR_DEV_NOT_EXIST);
    auto create = reinterpret_cast<StiCreateFn>(reinterpret_cast<void *>(GetProcAddress(lib, "StiCreateInstanceW")));
    IStillImageW *sti = nullptr;
    HRESULT hr = create ? create(hInst, dwVersion, &sti, nullptr) : HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND);
    // A success code without an object becomes E_FAIL, so success always comes with a usable *pp.
    if (FAILED(hr) || !sti) {
        FreeLibrary(lib);
        return FAILED(hr) ? hr : E_FAIL;
    }
    *pp = new SystemStillImage(lib, sti);
    return S_OK;
}

} // namespace

const wchar_t *DevNoDeviceNotice() { return L"No still-image device is connected to this computer."; }

HRESULT DevCreateStillImage(HINSTANCE hInst, DWORD dwVersion, DEV_STILL_IMAGE **pp)
{
    if (!pp) return E_POINTER;
    *pp = nullptr;
    if (!TestDevice()) return CreateSystemStillImage(hInst, dwVersion, pp);
    *pp = new ScriptedStillImage;
    return S_OK;
}
