/*
 * Runs one image acquisition at a time, either from a TWAIN source or from a folder of picture
 * files. The state lives in a record owned by the caller, which is laid over as a Session; its
 * kind and bDevice fields decide what each later call does. The order is TwainInitSession,
 * SelectTwainDevice, AcquireFromTwainDevice, TwainEndSession. Images reach the caller through a
 * callback, which can hand each one on to SaveImageFromTwain. The save counter is the one piece of
 * state kept outside the record, so all sessions share it.
 */
#include "platform/Corvell/twain.h"
#include "platform/Corvell/pictures.h"
#include "platform/Devices/devices.h"
#include <string>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {

enum SessionKind { SESSION_NONE, SESSION_FOLDER, SESSION_SYSTEM };

// The caller's connection record: its size and owner, then the session.
struct Session {
    // The caller fills in cb and owner before TwainInitSession, which checks the first and leaves
    // both unchanged.
    DWORD cb;
    HWND owner;
    BOOL bDevice;
    int nSaved;
    int kind;
    DSMENTRYPROC entry;
    TW_IDENTITY app, src;
};
static_assert(sizeof(Session) <= TWAIN_CONNECTION_SIZE, "the session fits the connection record");

std::wstring EnvValue(const wchar_t *name)
{
    wchar_t buf[MAX_PATH] = {};
    DWORD n = GetEnvironmentVariableW(name, buf, MAX_PATH);
    // When the value does not fit, the call returns the size it needs, so an overlong value is
    // treated like an unset one.
    return n && n < MAX_PATH ? buf : L"";
}

std::vector<std::wstring> DevicePictures(const std::wstring &folder)
{
    std::vector<std::wstring> out;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((folder + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return out;
    do {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) out.push_back(folder + L"\\" + fd.cFileName);
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    // The order in which files are found depends on the file system; sorting makes the hand-over
    // order repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

// Copies a packed DIB into movable global memory, the form the callback receives. The caller frees
// the handle.
HGLOBAL GlobalDibOf(const void *dib)
{
    const BITMAPINFOHEADER *bi = static_cast<const BITMAPINFOHEADER *>(dib);
    // A negative height marks a top-down picture; the size needs its absolute value.
    const int h = bi->biHeight < 0 ? -bi->biHeight : bi->biHeight;
    // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4 units,
    // so 16 bytes.
    const size_t stride = ((size_t(bi->biWidth) * bi->biBitCount + 31) / 32) * 4;
    const size_t colours = bi->biClrUsed ? bi->biClrUsed : (bi->biBitCount <= 8 ? (1u << bi->biBitCount) : 0);
    const size_t cb = bi->biSize + colours * sizeof(RGBQUAD) + stride * size_t(h);
    HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, cb);
    if (!g) return nullptr;
    memcpy(GlobalLock(g), dib, cb);
    GlobalUnlock(g);
    return g;
}

// Counts save attempts since the last TwainInitSession, failed ones included.
int s_saveCount;

// The program as the source sees it: the name of its executable.
void ProgramIdentity(TW_IDENTITY *id)
{
    *id = TW_IDENTITY{};
    id->Version.MajorNum = 1;
    id->Version.Language = 13;
    id->Version.Country = 1;
    id->ProtocolMajor = 2;
    id->ProtocolMinor = 1;
    id->SupportedGroups = DG_CONTROL | DG_IMAGE;
    wchar_t exe[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    const wchar_t *name = wcsrchr(exe, L'\\') ? wcsrchr(exe, L'\\') + 1 : exe;
    WideCharToMultiByte(CP_ACP, 0, name, -1, id->ProductName, 33, nullptr, nullptr);
    // A name too long for the buffer is cut without a terminator, and the strcpy calls below rely
    // on this one.
    id->ProductName[33] = 0;
    strcpy(id->ProductFamily, id->ProductName);
    strcpy(id->Manufacturer, id->ProductName);
}

TW_UINT16 CallSource(Session *s, TW_UINT16 dat, TW_UINT16 msg, TW_MEMREF data)
{
    return s->entry(&s->app, &s->src, DG_CONTROL, dat, msg, data);
}
TW_UINT16 CallManager(Session *s, TW_UINT16 dat, TW_UINT16 msg, TW_MEMREF data)
{
    // A null destination addresses the source manager itself instead of a source.
    return s->entry(&s->app, nullptr, DG_CONTROL, dat, msg, data);
}

// Every image the system's source transfers, through its own user interface.
int AcquireFromSource(Session *s, TWAIN_IMAGE_PROC pfn, void *pRecord)
{
    // Opening the source completes s->src, which each CallSource below passes on as its
    // destination.
    if (CallManager(s, DAT_IDENTITY, MSG_OPENDS, &s->src) != TWRC_SUCCESS) return 0;
    int handed = 0;
    TW_USERINTERFACE ui = {1, 0, s->owner};
    if (CallSource(s, DAT_USERINTERFACE, MSG_ENABLEDS, &ui) == TWRC_SUCCESS) {
        DEV_TWAIN_QUIT quit;
        DevRunTwainSource(s->entry, &s->app, &s->src, [&](HGLOBAL dib) {
            // Counted before the callback runs, so the image at which it stops is included in the
            // result.
            ++handed;
            return pfn(0, dib, pRecord) != 0;
        }, &quit);
        // The steps are undone in reverse order, disable and then close, and the quit object is
        // reposted only after both.
        CallSource(s, DAT_USERINTERFACE, MSG_DISABLEDS, &ui);
        CallManager(s, DAT_IDENTITY, MSG_CLOSEDS, &s->src);
        quit.Repost();
        return handed;
    }
    // The source was opened even though its interface could not be enabled, so it still has to be
    // closed.
    CallManager(s, DAT_IDENTITY, MSG_CLOSEDS, &s->src);
    return handed;
}

} // namespace

// A test's folder device (CORVELL_TWAIN_DEVICE_FOLDER) stands in for any device; else the
// system's TWAIN manager is opened when there is one.
BOOL TwainInitSession(void *pConnection)
{
    Session *s = static_cast<Session *>(pConnection);
    if (!s || s->cb != TWAIN_CONNECTION_SIZE) return FALSE;
    s->bDevice = FALSE;
    s->nSaved = 0;
    // The record is reset before anything can fail, so each early return below leaves a session
    // without a device. Having no manager still counts as success; the selection then reports
    // FALSE.
    s->kind = SESSION_NONE;
    s->entry = nullptr;
    s_saveCount = 0;
    if (!EnvValue(L"CORVELL_TWAIN_DEVICE_FOLDER").empty()) {
        s->kind = SESSION_FOLDER;
        return TRUE;
    }
    s->entry = DevLoadTwainManager();
    if (!s->entry) return TRUE;   // no manager: no device to select
    ProgramIdentity(&s->app);
    HWND parent = s->owner ? s->owner : GetDesktopWindow();
    if (CallManager(s, DAT_PARENT, MSG_OPENDSM, &parent) != TWRC_SUCCESS) {
        // Clearing entry and leaving the kind at SESSION_NONE keeps TwainEndSession from closing
        // and unloading the manager a second time.
        s->entry = nullptr;
        DevUnloadTwainManager();
        return TRUE;
    }
    s->kind = SESSION_SYSTEM;
    return TRUE;
}

BOOL SelectTwainDevice(void *pConnection)
{
    Session *s = static_cast<Session *>(pConnection);
    if (!s || s->cb != TWAIN_CONNECTION_SIZE) return FALSE;
    if (s->kind == SESSION_FOLDER) {
        const std::wstring folder = EnvValue(L"CORVELL_TWAIN_DEVICE_FOLDER");
        s->bDevice = GetFileAttributesW(folder.c_str()) != INVALID_FILE_ATTRIBUTES;
    } else if (s->kind == SESSION_SYSTEM) {
        s->src = TW_IDENTITY{};
        // Cancelling the selection dialog is not TWRC_SUCCESS, so it leaves the session without a
        // device.
        s->bDevice = CallManager(s, DAT_IDENTITY, MSG_USERSELECT, &s->src) == TWRC_SUCCESS;
    } else {
        s->bDevice = FALSE;
    }
    return s->bDevice;
}

int AcquireFromTwainDevice(void *pConnection, TWAIN_IMAGE_PROC pfn, void *pRecord)
{
    Session *s = static_cast<Session *>(pConnection);
    if (!s || !s->bDevice || !pfn) return 0;
    if (s->kind == SESSION_SYSTEM) return AcquireFromSource(s, pfn, pRecord);
    int handed = 0;
    for (const std::wstring &path : DevicePictures(EnvValue(L"CORVELL_TWAIN_DEVICE_FOLDER"))) {
        void *dib = DibFromFile(path.c_str(), nullptr, nullptr);
        // A file that cannot be read as a picture is skipped and not counted; running out of
        // global memory ends the run.
        if (!dib) continue;
        HGLOBAL image = GlobalDibOf(dib);
        FreePtr(&dib);
        if (!image) break;
        ++handed;
        const int go = pfn(0, image, pRecord);
        // The image is freed as soon as the callback returns, so the callback must save or copy
        // what it wants to keep.
        GlobalFree(image);
        if (!go) break;
    }
    return handed;
}

BOOL SaveImageFromTwain(TWAIN_IMAGE_REC *r)
{
    if (!r || !r->hImage) return FALSE;
    ++s_saveCount;
    const std::wstring failAt = EnvValue(L"CORVELL_TWAIN_FAIL_AT");
    // The counter has already risen, so 1 fails the first attempt. Text that is not a number reads
    // as 0 and never matches.
    if (!failAt.empty() && _wtoi(failAt.c_str()) == s_saveCount) return FALSE;
    wchar_t path[MAX_PATH];
    swprintf(path, MAX_PATH, L"%ls\\TWAIN%04d.BMP", r->szFolder, s_saveCount);
    // The third attempt proposes TWAIN0003.BMP. szSaved is filled only after a successful save,
    // and nCount is left to the caller.
    if (!GetUniqueFileName(path) || !SaveDibH(path, r->hImage)) return FALSE;
    lstrcpynW(r->szSaved, path, MAX_PATH);
    return TRUE;
}

void TwainEndSession(void *pConnection)
{
    Session *s = static_cast<Session *>(pConnection);
    if (!s) return;
    if (s->kind == SESSION_SYSTEM && s->entry) {
        HWND parent = s->owner ? s->owner : GetDesktopWindow();
        // The manager has to be closed while its library is still loaded, with the same parent
        // window it was opened with.
        CallManager(s, DAT_PARENT, MSG_CLOSEDSM, &parent);
        DevUnloadTwainManager();
    }
    s->entry = nullptr;
    // With the kind cleared, a second call does nothing more.
    s->kind = SESSION_NONE;
    s->bDevice = FALSE;
}
