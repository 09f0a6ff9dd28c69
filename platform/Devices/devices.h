// Still-image devices as the programs reach them: the still-image service (launch information of a
// device event, device values) and the TWAIN data source manager, the system's own where they are
// installed ("sti.dll", "TWAINDSM.DLL" or "TWAIN_32.DLL" of the system's folders). Where they are
// not, the service answers that no still-image device is there (DevNoDeviceNotice) and no TWAIN
// manager loads. Tests script a device with a TWAIN source, or make one step fail.
#pragma once
#include <windows.h>
#include <functional>
#include <string>
#include <vector>
#include "platform/Devices/twain_types.h"

// The still-image object of a program started for a device event.
struct DEV_STILL_IMAGE {
    virtual ~DEV_STILL_IMAGE() = default;
    // Device name, event code and event name (at most 256 characters each).
    virtual HRESULT GetSTILaunchInformation(wchar_t *pszDevice, DWORD *pdwEventCode, wchar_t *pszEvent) = 0;
    // A value of the device ("TwainDS": the name of its TWAIN data source, wide); *pcb in and out.
    virtual HRESULT GetDeviceValue(const wchar_t *pszDevice, const wchar_t *pszName, DWORD *pdwType, BYTE *pData,
                                   DWORD *pcb) = 0;
    virtual ULONG Release() = 0;
};

// The still-image object for the program; a failure HRESULT (and *pp null) when there is none.
HRESULT DevCreateStillImage(HINSTANCE hInst, DWORD dwVersion, DEV_STILL_IMAGE **pp);
// The TWAIN manager's entry; null when no manager is there. Each load is paired with an unload.
DSMENTRYPROC DevLoadTwainManager();
void DevUnloadTwainManager();
// Whether the system's TWAIN manager is there (false while a scripted device stands in).
bool DevHasSystemTwainManager();
// An enabled source's events until it asks to be closed (its user's batches of transfers all
// come in this one loop): each image goes to onImage as a packed DIB in global memory, freed
// after the call; false from onImage resets the pending transfers and ends the loop. A failed
// transfer is ended with the ones still pending, and the loop goes on; when the source cannot end
// them (it refuses, or its count does not go down) the loop ends, as it would wait for ever. A WM_QUIT that comes
// meanwhile ends the loop and is kept in *quit for the caller to post again once it has closed
// the source. True when an image was transferred.
struct DEV_TWAIN_QUIT {
    bool asked = false;
    WPARAM code = 0;
    // Posts the quit again, if one came.
    void Repost() const
    {
        if (asked) PostQuitMessage(int(code));
    }
};
using DEV_TWAIN_IMAGE_FN = std::function<bool(HGLOBAL)>;
bool DevRunTwainSource(DSMENTRYPROC entry, TW_IDENTITY *app, TW_IDENTITY *src, const DEV_TWAIN_IMAGE_FN &onImage,
                       DEV_TWAIN_QUIT *quit);
// A native transfer's handle as a packed DIB in global memory (a bitmap some sources hand over
// is converted and deleted); null when there is no picture.
HGLOBAL DevTakeNativeImage(TW_HANDLE image);

// What the layer says when it has no device.
const wchar_t *DevNoDeviceNotice();

// A scripted device for tests: its launch information, its TWAIN source, the images it transfers
// (nImages pictures of 64 x 48 pixels, colour by number, in nBatches batches a few idle turns
// of the loop apart, as a user scans again) and the step that fails. Without closeOnRequest the
// source asks to be closed once its last batch is done; with it, only after
// DevRequestTestSourceClose (its user closing its window).
enum DEV_FAIL_STEP {
    DEV_FAIL_NONE,
    DEV_FAIL_LAUNCH,      // no launch information
    DEV_FAIL_VALUE,       // no "TwainDS" value
    DEV_FAIL_MANAGER,     // no TWAIN manager
    DEV_FAIL_OPENDSM,
    DEV_FAIL_OPENDS,
    DEV_FAIL_XFERCOUNT,
    DEV_FAIL_ENABLEDS,
    DEV_FAIL_TRANSFER,    // the second image fails to transfer
    DEV_FAIL_STUCK_COUNT, // ending a transfer leaves the pending count as it was; past the last
                          // image a transfer fails (as Wine's camera source does)
};
struct DEV_TEST_DEVICE {
    std::wstring device, event, twainSource;
    int nImages = 0;
    DEV_FAIL_STEP failAt = DEV_FAIL_NONE;
    int nBatches = 1;
    bool closeOnRequest = false;
};
// Null: back to no device. The record is copied.
void DevSetTestDevice(const DEV_TEST_DEVICE *device);
// The scripted source's user closes its window: its next event asks to be closed. Either thread
// may call it.
void DevRequestTestSourceClose();
// The pictures the scripted source has transferred so far (either thread may ask).
int DevGetTestTransferCount();
// The TWAIN calls the scripted source received, as (DAT << 16 | MSG), in order, and the source
// name it was opened with.
struct DEV_TEST_LOG {
    std::vector<DWORD> calls;
    std::string openedSource;
};
DEV_TEST_LOG DevGetTestLog();
