// Still-image device events: a new album titled after the device's TWAIN source, filled with the
// pictures the source transfers, one per frame in transfer order.
#include "main/shelfwindow/shelf_sti_event.h"
#include "main/shelfwindow/shelf_layout.h"
#include "main/albumcommands/abm_bks_commands.h"
#include "main/albumcommands/insert_file.h"
#include "main/albumwindow/album_window.h"
#include "main/startup/app_log.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/bookshelf_album_array.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/pictures.h"
#include "platform/Devices/devices.h"
#include <cstring>
#include <cwchar>
#include <vector>

namespace {

constexpr DWORD kStiVersion = 0x01000002;  // still-image version 2, wide characters

bool AtomInto(WPARAM atom, wchar_t *out)
{
    if (!atom) return false;
    wchar_t name[257] = L"";
    UINT n = GlobalGetAtomNameW(ATOM(atom), name, 256);
    GlobalDeleteAtom(ATOM(atom));
    if (!n) return false;
    wcsncpy(out, name, 255);
    out[255] = 0;
    return true;
}

void CopyAnsi(char *to, const wchar_t *from)
{
    char buf[256] = "";
    WideCharToMultiByte(CP_ACP, 0, from ? from : L"", -1, buf, sizeof buf, nullptr, nullptr);
    // At most 33 bytes, and never the first half of a double-byte character.
    size_t n = 0;
    while (buf[n]) {
        const size_t step = IsDBCSLeadByte(BYTE(buf[n])) && buf[n + 1] ? 2 : 1;
        if (n + step > 33) break;
        n += step;
    }
    memcpy(to, buf, n);
    to[n] = 0;
}

// The program's identity for TWAIN from the version resource of "ORVANTE.BIN".
void AppIdentity(TW_IDENTITY *id)
{
    *id = {};
    id->Version.Language = 13;
    id->Version.Country = 1;
    id->ProtocolMajor = 2;
    id->ProtocolMinor = 1;
    id->SupportedGroups = DG_CONTROL | DG_IMAGE;
    wchar_t exe[MAX_PATH];
    _snwprintf(exe, MAX_PATH - 1, L"%ls\\ORVANTE.BIN", g.szInstallDir);
    exe[MAX_PATH - 1] = 0;
    DWORD handle = 0, cb = GetFileVersionInfoSizeW(exe, &handle);
    if (!cb) return;
    std::vector<uint8_t> info(cb);
    if (!GetFileVersionInfoW(exe, 0, cb, info.data())) return;
    VS_FIXEDFILEINFO *fixed = nullptr;
    UINT len = 0;
    if (VerQueryValueW(info.data(), L"\\", reinterpret_cast<void **>(&fixed), &len) && fixed) {
        id->Version.MajorNum = HIWORD(fixed->dwFileVersionMS);
        id->Version.MinorNum = LOWORD(fixed->dwFileVersionMS);
    }
    WORD *tr = nullptr;
    if (!VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void **>(&tr), &len) || len < 4)
        return;
    auto text = [&](const wchar_t *key, char *to) {
        wchar_t path[128];
        swprintf(path, 128, L"\\StringFileInfo\\%04X%04X\\%ls", tr[0], tr[1], key);
        wchar_t *value = nullptr;
        UINT n = 0;
        if (VerQueryValueW(info.data(), path, reinterpret_cast<void **>(&value), &n) && value) CopyAnsi(to, value);
    };
    text(L"FileDescription", id->Version.Info);
    text(L"CompanyName", id->Manufacturer);
    text(L"ProductVersion", id->ProductFamily);
    text(L"ProductName", id->ProductName);
}

// The data source name of the event's device; empty when the service gives none.
std::wstring EventSourceName()
{
    DEV_STILL_IMAGE *sti = nullptr;
    if (FAILED(DevCreateStillImage(g.hInst, kStiVersion, &sti)) || !sti) {
        WriteDebugTrace(L"BksMsgStiEvent", DevNoDeviceNotice());
        return L"";
    }
    wchar_t device[257] = L"", event[257] = L"";
    DWORD code = 0;
    std::wstring source;
    if (SUCCEEDED(sti->GetSTILaunchInformation(device, &code, event))) {
        BYTE data[256] = {};
        DWORD cb = sizeof data, type = 0;
        if (SUCCEEDED(sti->GetDeviceValue(device, L"TwainDS", &type, data, &cb))) {
            const auto *w = reinterpret_cast<const wchar_t *>(data);
            source.assign(w, wcsnlen(w, cb / sizeof(wchar_t)));
        }
    }
    sti->Release();
    return source;
}

struct Acquisition {
    DSMENTRYPROC entry;
    TW_IDENTITY app, *src;
    HWND hwndAbm;
    ABM_WND *abm;
    bool transferred = false;

    TW_UINT16 Call(TW_UINT32 dg, TW_UINT16 dat, TW_UINT16 msg, TW_MEMREF data, bool toSource = true)
    {
        return entry(&app, toSource ? src : nullptr, dg, dat, msg, data);
    }

    void TakePicture(HANDLE dib)
    {
        wchar_t tmp[MAX_PATH];
        if (CreateTolvarTempFileName(g.szTempDir, tmp) && ChangeFileExtension(tmp, L"bmp") && SaveDibH(tmp, dib)) {
            InsertFileToFrame(hwndAbm, tmp, abm, -1, 0, 0, 0);
            DeleteFileW(tmp);
        }
    }

    // The source's loop, until it asks to be closed: the pictures of every batch its user scans go
    // into the album, one per frame.
    void Run()
    {
        BeginModal();
        DEV_TWAIN_QUIT quit;
        transferred = DevRunTwainSource(entry, &app, src, [this](HGLOBAL dib) {
            TakePicture(dib);
            return true;
        }, &quit);
        EndModal(hwndAbm);
        // What the source may still hold of its last batch goes before it is disabled.
        if (transferred) {
            TW_PENDINGXFERS pending = {};
            Call(DG_CONTROL, DAT_PENDINGXFERS, MSG_RESET, &pending);
        }
        TW_USERINTERFACE ui = {0, 0, hwndAbm};
        Call(DG_CONTROL, DAT_USERINTERFACE, MSG_DISABLEDS, &ui);
        quit.Repost();
    }
};

} // namespace

LRESULT BksMsgStiEvent(HWND hwnd, UINT, WPARAM wp, LPARAM lp)
{
    CloseFloatWindows(1);
    bool device = AtomInto(wp, g.szStiDevice), event = AtomInto(lp, g.szStiEvent);
    if (!device || !event) return 0;
    if (g.bModal) {
        ShowErrorMessage(GetFocus(), 1752);
        return 0;
    }
    const std::wstring source = EventSourceName();
    if (source.empty()) return 0;
    DSMENTRYPROC entry = DevLoadTwainManager();
    if (!entry) {
        DevUnloadTwainManager();
        return 0;
    }
    if (!CreateNewAlbum(hwnd, -1, 0)) {
        DevUnloadTwainManager();
        ShowErrorMessage(hwnd, 1754);
        return 0;
    }
    const int nAbm = g.nAbm - 1;
    ABM_WND *a = ShelfAlbum(nAbm);
    if (!a || !OpenAlbumWindow(hwnd, a, 1) || !a->hWnd) {
        DevUnloadTwainManager();
        DeleteAbmEntry(hwnd, nAbm);
        return 0;
    }
    wcsncpy(a->szName, source.c_str(), _countof(a->szName) - 1);
    a->szName[_countof(a->szName) - 1] = 0;

    // The source's identity: zero but its name, in a block of its own.
    auto *src = static_cast<TW_IDENTITY *>(AllocPtr(sizeof(TW_IDENTITY)));
    if (!src) {
        DevUnloadTwainManager();
        return 0;
    }
    CopyAnsi(src->ProductName, source.c_str());
    Acquisition acq{entry, {}, src, a->hWnd, a};
    AppIdentity(&acq.app);
    HWND parent = a->hWnd;
    if (acq.Call(DG_CONTROL, DAT_PARENT, MSG_OPENDSM, &parent, false) == TWRC_SUCCESS) {
        if (acq.Call(DG_CONTROL, DAT_IDENTITY, MSG_OPENDS, src, false) == TWRC_SUCCESS) {
            TW_CAPABILITY cap = {CAP_XFERCOUNT, TWON_ONEVALUE, GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(TW_ONEVALUE))};
            TW_UINT16 rc = TWRC_FAILURE;
            if (cap.hContainer) {
                if (auto *one = static_cast<TW_ONEVALUE *>(GlobalLock(cap.hContainer))) {
                    one->ItemType = TWTY_INT16;
                    one->Item = 1;
                    GlobalUnlock(cap.hContainer);
                    rc = acq.Call(DG_CONTROL, DAT_CAPABILITY, MSG_SET, &cap);
                }
                GlobalFree(cap.hContainer);
            }
            TW_USERINTERFACE ui = {1, 0, a->hWnd};
            if (rc == TWRC_SUCCESS && acq.Call(DG_CONTROL, DAT_USERINTERFACE, MSG_ENABLEDS, &ui) == TWRC_SUCCESS)
                acq.Run();
            acq.Call(DG_CONTROL, DAT_IDENTITY, MSG_CLOSEDS, src, false);
        }
        acq.Call(DG_CONTROL, DAT_PARENT, MSG_CLOSEDSM, &parent, false);
    }
    FreePtr(&src);
    DevUnloadTwainManager();
    return 0;
}
