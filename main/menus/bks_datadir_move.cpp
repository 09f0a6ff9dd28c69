// Moving the open bookshelf's album data folder out of its bookshelf folder (onto a shared or
// cloud-synchronised drive) and back.
#include "main/menus/bks_settings.h"
#include "main/entry/bks_selection.h"
#include "main/startup/cloud_sync.h"
#include "main/startup/cloud_sync_guard.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/profile_writers.h"
#include "main/entry/bookshelf_change.h"
#include "main/storage/bookshelf_datadir_ops.h"
#include "main/storage/box_storage.h"
#include "main/storage/netprof_album_marks.h"
#include "platform/Corvell/corvell.h"
#include <cstdio>
#include <cwchar>

namespace {

// The cloud kind of a folder, the first client that holds it: syncType, 0 none.
int CloudTypeOf(const wchar_t *folder)
{
    wchar_t longPath[MAX_PATH];
    if (!GetLongPath(folder, longPath)) wcscpy_s(longPath, folder);
    if (IsInDropboxFolder(longPath)) return BKS_SYNC_DROPBOX;
    if (IsInBoxSyncFolder(longPath)) return BKS_SYNC_BOXSYNC;
    if (IsInBoxDriveFolder(longPath)) return BKS_SYNC_BOXDRIVE;
    return BKS_SYNC_NONE;
}

bool IsBoxWeb() { return g.bks.nSyncFolder && g.bks.nSyncType == BKS_SYNC_BOXWEB; }
bool IsSyncClient()
{
    int t = g.bks.nSyncType;
    return t == BKS_SYNC_DROPBOX || t == BKS_SYNC_BOXSYNC || t == BKS_SYNC_BOXDRIVE;
}

// The guards with an optional step while the Box lock is held.
BOOL Guards(HWND owner, bool registerUse)
{
    bool ok = true;
    if (IsBoxWeb() && BoxLockAndDownloadNetProf(g.szInstallDir, g.bks.szDataDir) < 0) ok = false;
    if (ok && IsSyncClient() && !CheckCloudSyncRunning()) ok = false;
    if (ok && registerUse) ResetNetProfUse(1);
    if (ok && IsBoxWeb() && BoxUploadNetProfAndUnlock(g.szInstallDir, g.bks.szDataDir) < 0) ok = false;
    if (ok) return TRUE;
    ReturnToBksSelection(owner);
    return FALSE;
}

void WriteSync(int folder, int type)
{
    SetProfileInt(L"common", L"syncFolder", folder, g.szBksProf);
    SetProfileInt(L"common", L"syncType", type, g.szBksProf);
    g.bks.nSyncFolder = folder;
    g.bks.nSyncType = type;
}

} // namespace

BOOL RunBksCloudGuards(HWND owner) { return Guards(owner, false); }

int MoveBksDataFolder(HWND owner, const wchar_t *pending)
{
    if (!pending[0] || !_wcsicmp(pending, g.bks.szDataDir) || CheckFileExistence(pending) != 2) return 1;
    if (!RunBksCloudGuards(owner)) return 0;
    wchar_t longPath[MAX_PATH];
    if (!GetLongPath(pending, longPath)) wcscpy_s(longPath, pending);
    wchar_t format[512], text[1024];
    wcscpy_s(format, LoadMyString(g.hInst, 1532));
    _snwprintf(text, 1023, format, longPath);
    text[1023] = 0;
    if (!ShowQuestionDN3(owner, text, nullptr, 0)) return 1;
    wchar_t target[MAX_PATH];
    wcscpy_s(target, pending);
    const bool back = !_wcsicmp(target, g.szDataMngDir);
    // The bookshelf profile names the new place before anything of the old one goes: a profile
    // that cannot be written leaves the albums where the bookshelf finds them.
    bool unwritten = false;
    auto pointProfile = [&] {
        wchar_t left[2] = L"";
        bool ok = back ? SetProfileString(L"common", L"DataDir", nullptr, g.szBksProf) ||
                             !GetPrivateProfileStringW(L"common", L"DataDir", L"", left, 2, g.szBksProf)
                       : SetProfileString(L"common", L"DataDir", longPath, g.szBksProf) != 0;
        unwritten = !ok;
        return ok;
    };
    if (!MoveBksDataDir(g.bks.szDataDir, target, pointProfile)) {
        if (unwritten) ShowErrorMessage(owner, 1609);
        return 1;
    }

    wcscpy_s(g.bks.szDataDir, target);
    swprintf(g.szNetProf, MAX_PATH, L"%ls\\NetProf.dat", target);
    if (!back) {
        // A cloud client's folder marks the bookshelf as synchronised by it; a folder outside
        // every client is no longer synchronised by one, even when the old one was. Box
        // through the transfer program is tied to no folder and stays as it is.
        int type = CloudTypeOf(target);
        if (type) WriteSync(1, type);
        else if (!IsBoxWeb()) WriteSync(0, 0);
        if (!Guards(owner, true)) return 0;
        wchar_t cals[MAX_PATH];
        swprintf(cals, MAX_PATH, L"%ls\\CALS.MDB", target);
        DeleteFileW(cals);
    } else {
        g.bShared = 0;
        WriteSync(0, 0);
        DeleteFileW(g.szNetProf);
    }
    ShowInformation(g.hwndMain ? g.hwndMain : owner, 15111);
    if (g.bks.nActive >= 0) ChangeBookshelf(g.bks.nActive);
    return 1;
}
