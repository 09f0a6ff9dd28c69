// Photos taken in by the blackboard connector: the program hands the open bookshelf over to
// the connector and ends; a connector that does not start gives the bookshelf back.
#include "main/kjwizard/kjwiz_bks.h"
#include "main/kjwizard/kjwiz_finish.h"
#include "main/entry/bks_selection.h"
#include "main/startup/cloud_sync_guard.h"
#include "main/startup/globals.h"
#include "main/startup/modal.h"
#include "main/startup/profile_writers.h"
#include "main/storage/bks_info.h"
#include "main/storage/box_storage.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix/records_util.h"
#include <string>

namespace {

// This computer's use of a shared bookshelf ends again; false when the shared state could
// not be reached.
bool GiveBookshelfBack(const wchar_t *dataDir)
{
    // The box road only for a bookshelf that lies in a cloud folder, as every other box check.
    bool box = g.bks.nSyncType == BKS_SYNC_BOXWEB && g.bks.nSyncFolder == 1;
    bool synced = g.bks.nSyncFolder && (g.bks.nSyncType == BKS_SYNC_DROPBOX || g.bks.nSyncType == BKS_SYNC_BOXSYNC ||
                                        g.bks.nSyncType == BKS_SYNC_BOXDRIVE);
    if (box && BoxLockAndDownloadNetProf(g.szInstallDir, dataDir) < 0) return false;
    if (synced && !CheckCloudSyncRunning()) return false;
    SetSharedBksLock(0);
    return !box || BoxUploadNetProfAndUnlock(g.szInstallDir, dataDir) >= 0;
}

}  // namespace

int StartConnectorRegisterPhoto(HWND owner)
{
    wchar_t connector[MAX_PATH] = L"";
    if (!IsConnectorInstalled(owner, connector, nullptr)) return 0;
    const wchar_t *dataDir = g.bks.szDataDir;
    // The program path is quoted: unquoted, a path with blanks could start another program.
    std::wstring cmd = L"\"" + std::wstring(connector) + L"\" path=\"" + dataDir + L"\" mode=\"registerPhoto\"";
    if (WinExecUC(cmd.c_str(), SW_SHOWNORMAL)) {
        if (_wcsicmp(dataDir, g.szDataMngDir) != 0) SetProfileInt(L"common", L"NextUnRock", 1, g.szBksProf);
        if (g.hwndMain) PostMessageW(g.hwndMain, WM_CLOSE, 0, 0);
        return 1;
    }
    KZMessage(L"Linkoraの起動に失敗しました。");
    if (!GiveBookshelfBack(dataDir)) ReturnToBksSelection(owner);
    return 0;
}
