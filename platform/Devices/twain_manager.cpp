// The TWAIN data source manager: the system's own when it is installed, else none; for the test's
// scripted device, a source that shows no user interface and transfers its pictures one by one,
// in batches as its user scans again, and asks to be closed after the last batch or when its user
// closes it.
#include "platform/Devices/devices.h"
#include "platform/Devices/test_device.h"
#include <atomic>
#include <cstring>
#include <memory>
#include <string>

namespace {

std::unique_ptr<DEV_TEST_DEVICE> s_device;
DEV_TEST_LOG s_log;

// Idle turns of the caller's loop between two batches.
constexpr int kTurnsBetweenBatches = 3;

struct SourceState {
    bool dsmOpen = false, dsOpen = false, enabled = false;
    int sent = 0, pending = 0;
    int batchesLeft = 0, imagesLeft = 0;  // the batches still to come and their images
    int wait = 0;                          // idle turns before the next batch
    bool readySent = false;
    HWND parent = nullptr;
} s_src;
// Set by the test's own thread (its user closing the source's window), read by the source.
std::atomic<bool> s_closeAsked{false};
std::atomic<int> s_transferred{0};

// The next batch's images out of those left: the batches share them, the first ones taking one
// more when they do not divide.
void StartNextBatch()
{
    const int n = s_src.batchesLeft > 0 ? (s_src.imagesLeft + s_src.batchesLeft - 1) / s_src.batchesLeft : 0;
    s_src.pending = n;
    s_src.imagesLeft -= n;
    --s_src.batchesLeft;
    s_src.readySent = false;
}

HGLOBAL MakePicture(int n)
{
    const int w = 64, h = 48;
    const size_t stride = size_t(w) * 3;
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(BITMAPINFOHEADER) + stride * h);
    auto *bih = static_cast<BITMAPINFOHEADER *>(GlobalLock(mem));
    if (!bih) return mem;
    *bih = {sizeof(BITMAPINFOHEADER), w, h, 1, 24, BI_RGB, DWORD(stride * h)};
    auto *px = reinterpret_cast<uint8_t *>(bih + 1);
    for (size_t i = 0; i < stride * h; i += 3) {
        px[i] = uint8_t(40 * n);
        px[i + 1] = uint8_t(255 - 40 * n);
        px[i + 2] = 128;
    }
    GlobalUnlock(mem);
    return mem;
}

// Keeps the caller's message loop turning while the source has something to say.
void Nudge()
{
    if (s_src.parent) PostMessageW(s_src.parent, WM_NULL, 0, 0);
}

TW_UINT16 WINAPI ScriptedEntry(TW_IDENTITY *, TW_IDENTITY *, TW_UINT32 dg, TW_UINT16 dat, TW_UINT16 msg,
                               TW_MEMREF pData)
{
    const DEV_TEST_DEVICE *d = TestDevice();
    if (!d) return TWRC_FAILURE;
    if (!(dg == DG_CONTROL && dat == DAT_EVENT)) LogTwainCall(dat, msg);
    auto fail = [&](DEV_FAIL_STEP step) { return d->failAt == step; };
    if (dg == DG_CONTROL) {
        switch (dat) {
        case DAT_PARENT:
            if (msg == MSG_OPENDSM) {
                if (fail(DEV_FAIL_OPENDSM) || !pData) return TWRC_FAILURE;
                s_src = SourceState{};
                s_src.parent = *static_cast<HWND *>(pData);
                s_src.dsmOpen = true;
                return TWRC_SUCCESS;
            }
            if (msg == MSG_CLOSEDSM) {
                s_src.dsmOpen = false;
                return TWRC_SUCCESS;
            }
            break;
        case DAT_IDENTITY:
            if (msg == MSG_OPENDS) {
                if (!s_src.dsmOpen || fail(DEV_FAIL_OPENDS) || !pData) return TWRC_FAILURE;
                SetOpenedSource(static_cast<TW_IDENTITY *>(pData)->ProductName);
                s_src.dsOpen = true;
                return TWRC_SUCCESS;
            }
            if (msg == MSG_CLOSEDS) {
                s_src.dsOpen = false;
                return TWRC_SUCCESS;
            }
            break;
        case DAT_CAPABILITY:
            if (msg == MSG_SET) return s_src.dsOpen && !fail(DEV_FAIL_XFERCOUNT) ? TWRC_SUCCESS : TWRC_FAILURE;
            break;
        case DAT_USERINTERFACE:
            if (msg == MSG_ENABLEDS) {
                if (!s_src.dsOpen || fail(DEV_FAIL_ENABLEDS)) return TWRC_FAILURE;
                s_src.enabled = true;
                s_src.imagesLeft = d->nImages;
                s_src.batchesLeft = d->nBatches > 1 ? d->nBatches : 1;
                StartNextBatch();
                Nudge();
                return TWRC_SUCCESS;
            }
            if (msg == MSG_DISABLEDS) {
                s_src.enabled = false;
                return TWRC_SUCCESS;
            }
            break;
        case DAT_EVENT:
            if (msg == MSG_PROCESSEVENT && pData) {
                auto *ev = static_cast<TW_EVENT *>(pData);
                ev->TWMessage = MSG_NULL;
                if (!s_src.enabled) return TWRC_NOTDSEVENT;
                if (s_src.pending == 0 && s_src.batchesLeft > 0 && --s_src.wait <= 0) StartNextBatch();
                if (s_src.pending > 0 && !s_src.readySent) {
                    Nudge();
                    s_src.readySent = true;
                    ev->TWMessage = MSG_XFERREADY;
                    return TWRC_DSEVENT;
                }
                const bool last = s_src.pending == 0 && s_src.batchesLeft <= 0;
                if (s_closeAsked || (last && !d->closeOnRequest)) {
                    ev->TWMessage = MSG_CLOSEDSREQ;
                    return TWRC_DSEVENT;
                }
                return TWRC_NOTDSEVENT;
            }
            break;
        case DAT_PENDINGXFERS:
            if (msg == MSG_ENDXFER || msg == MSG_RESET) {
                // A reset ends the batch; its user may still scan another.
                const bool stuck = msg == MSG_ENDXFER && fail(DEV_FAIL_STUCK_COUNT);
                if (!stuck && (msg == MSG_RESET || s_src.pending > 0)) s_src.pending = msg == MSG_RESET ? 0 : s_src.pending - 1;
                if (s_src.pending == 0) s_src.wait = kTurnsBetweenBatches;
                if (pData) static_cast<TW_PENDINGXFERS *>(pData)->Count = TW_UINT16(s_src.pending);
                return TWRC_SUCCESS;
            }
            break;
        default: break;
        }
        return TWRC_FAILURE;
    }
    if (dg == DG_IMAGE && dat == DAT_IMAGENATIVEXFER && msg == MSG_GET && pData) {
        if (s_src.pending <= 0) return TWRC_FAILURE;
        if (fail(DEV_FAIL_TRANSFER) && s_src.sent == 1) return TWRC_FAILURE;
        if (fail(DEV_FAIL_STUCK_COUNT) && s_src.sent >= d->nImages) return TWRC_FAILURE;
        *static_cast<TW_HANDLE *>(pData) = MakePicture(++s_src.sent);
        ++s_transferred;
        return TWRC_XFERDONE;
    }
    return TWRC_FAILURE;
}

} // namespace

const DEV_TEST_DEVICE *TestDevice() { return s_device.get(); }
void LogTwainCall(TW_UINT16 dat, TW_UINT16 msg) { s_log.calls.push_back(DWORD(dat) << 16 | msg); }
void SetOpenedSource(const char *name) { s_log.openedSource = name ? std::string(name, strnlen(name, 34)) : ""; }

void DevSetTestDevice(const DEV_TEST_DEVICE *device)
{
    s_device.reset(device ? new DEV_TEST_DEVICE(*device) : nullptr);
    s_log = DEV_TEST_LOG{};
    s_src = SourceState{};
    s_closeAsked = false;
    s_transferred = 0;
}

void DevRequestTestSourceClose() { s_closeAsked = true; }
int DevGetTestTransferCount() { return s_transferred; }

DEV_TEST_LOG DevGetTestLog() { return s_log; }

namespace {
HMODULE s_manager;
int s_managerLoads;

// The manager from the system's folders only, by full path: a library of the same name in the
// program's or the current folder is not taken for it. The 64-bit manager comes first; the
// older one keeps the name of the 32-bit systems.
HMODULE LoadSystemManager()
{
    wchar_t sys[MAX_PATH] = L"", win[MAX_PATH] = L"";
    GetSystemDirectoryW(sys, MAX_PATH);
    GetWindowsDirectoryW(win, MAX_PATH);
    const std::wstring candidates[] = {std::wstring(sys) + L"\\TWAINDSM.DLL", std::wstring(win) + L"\\TWAINDSM.DLL",
                                       std::wstring(sys) + L"\\TWAIN_32.DLL", std::wstring(win) + L"\\TWAIN_32.DLL"};
    for (const std::wstring &path : candidates)
        if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES)
            if (HMODULE m = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH)) return m;
    return nullptr;
}
} // namespace

DSMENTRYPROC DevLoadTwainManager()
{
    if (const DEV_TEST_DEVICE *d = TestDevice()) return d->failAt != DEV_FAIL_MANAGER ? ScriptedEntry : nullptr;
    if (!s_manager) s_manager = LoadSystemManager();
    if (!s_manager) return nullptr;
    auto entry = reinterpret_cast<DSMENTRYPROC>(reinterpret_cast<void *>(GetProcAddress(s_manager, "DSM_Entry")));
    if (!entry) {
        if (s_managerLoads == 0) {
            FreeLibrary(s_manager);
            s_manager = nullptr;
        }
        return nullptr;
    }
    ++s_managerLoads;
    return entry;
}

void DevUnloadTwainManager()
{
    if (s_managerLoads > 0 && --s_managerLoads == 0 && s_manager) {
        FreeLibrary(s_manager);
        s_manager = nullptr;
    }
}

bool DevHasSystemTwainManager()
{
    if (TestDevice()) return false;
    DSMENTRYPROC entry = DevLoadTwainManager();
    if (entry) DevUnloadTwainManager();
    return entry != nullptr;
}
