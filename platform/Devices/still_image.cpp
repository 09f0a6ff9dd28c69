// The still-image service: none on these machines, or the test's scripted device.
#include "platform/Devices/devices.h"
#include "platform/Devices/test_device.h"
#include <cwchar>

namespace {

class ScriptedStillImage : public DEV_STILL_IMAGE {
public:
    HRESULT GetSTILaunchInformation(wchar_t *pszDevice, DWORD *pdwEventCode, wchar_t *pszEvent) override
    {
        const DEV_TEST_DEVICE *d = TestDevice();
        if (!d || d->failAt == DEV_FAIL_LAUNCH) return E_FAIL;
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
        if (!d || d->failAt == DEV_FAIL_VALUE || !pszDevice || d->device != pszDevice || !pszName ||
            _wcsicmp(pszName, L"TwainDS") || !pData || !pcb)
            return E_FAIL;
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

} // namespace

const wchar_t *DevNoDeviceNotice() { return L"No still-image device is connected to this computer."; }

HRESULT DevCreateStillImage(HINSTANCE, DWORD, DEV_STILL_IMAGE **pp)
{
    if (!pp) return E_POINTER;
    *pp = nullptr;
    if (!TestDevice()) return HRESULT_FROM_WIN32(ERROR_DEV_NOT_EXIST);
    *pp = new ScriptedStillImage;
    return S_OK;
}
