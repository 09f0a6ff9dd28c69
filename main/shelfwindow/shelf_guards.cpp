// The shared-use guards of the bookshelf commands. Every refusal after a Box check-out checks
// in again before its message, so that no refusal leaves the Box lock taken.
#include "main/shelfwindow/shelf_guards.h"
#include "main/shelfwindow/shelf_state.h"
#include "main/albumprint/ledger_print.h"
#include "main/entry/bks_selection.h"
#include "main/startup/cloud_sync_guard.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/box_storage.h"
#include "main/storage/netprof_album_marks.h"
#include "main/storage/netprof_file.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix/records_util.h"
#include <cwchar>

namespace {

// Wraps the bookshelf commands in the checks that shared storage needs. The Box steps do nothing
// outside Box mode and otherwise pass their result through Step, where a failure goes back to the
// bookshelf choice. The guards build on them in a fixed order: check out, test the sync client,
// test or change the in-use marks, check in. A false result means the user has already been told
// or sent back, so the caller just stops.
bool Abandon(HWND hwnd)
{
    ReturnToBksSelection(hwnd);
    return false;
}
// Only a negative result is a failure; 0 and positive values let the command go on.
bool Step(HWND hwnd, int result) { return result < 0 ? Abandon(hwnd) : true; }

// out must hold MAX_PATH characters. Data folder "D:\Albums" and album 3 give "D:\Albums\3".
// _snwprintf may leave a cut path unterminated, hence the 0 set afterwards.
void AlbumFolder(int nAbm, wchar_t *out)
{
    _snwprintf(out, MAX_PATH - 1, L"%ls\\%d", g.bks.szDataDir, nAbm);
    out[MAX_PATH - 1] = 0;
}

} // namespace

bool IsBoxMode() { return g.bks.nSyncType == BKS_SYNC_BOXWEB && g.bks.nSyncFolder == 1; }
bool IsCloudMode()
{
    return g.bks.nSyncType == BKS_SYNC_DROPBOX || g.bks.nSyncType == BKS_SYNC_BOXSYNC ||
           g.bks.nSyncType == BKS_SYNC_BOXDRIVE;
}

bool BoxCheckOut(HWND hwnd)
{
    return !IsBoxMode() || Step(hwnd, BoxLockAndDownloadNetProf(g.szInstallDir, g.bks.szDataDir));
}
bool BoxCheckIn(HWND hwnd)
{
    return !IsBoxMode() || Step(hwnd, BoxUploadNetProfAndUnlock(g.szInstallDir, g.bks.szDataDir));
}
bool BoxAlbumIn(HWND hwnd, int nAbm)
{
    return !IsBoxMode() || Step(hwnd, BoxDownloadAlbum(g.szInstallDir, g.bks.szDataDir, nAbm));
}
bool BoxAlbumOut(HWND hwnd, int nAbm)
{
    if (!IsBoxMode()) return true;
    wchar_t dir[MAX_PATH];
    AlbumFolder(nAbm, dir);
    // The upload is given the album's own folder, whereas BoxAlbumIn passes the data folder and
    // the number.
    return Step(hwnd, BoxUploadAlbum(g.szInstallDir, dir, nAbm));
}
bool BoxShelfIn(HWND hwnd) { return !IsBoxMode() || Step(hwnd, BoxDownloadFolder(g.szInstallDir, g.bks.szDataDir)); }
bool BoxShelfOut(HWND hwnd) { return !IsBoxMode() || Step(hwnd, BoxUploadFolder(g.szInstallDir, g.bks.szDataDir)); }
bool BoxMinimumIn(HWND hwnd)
{
    return !IsBoxMode() || Step(hwnd, BoxDownloadMinimum(g.szInstallDir, g.bks.szDataDir));
}

// Evaluated left to right: outside cloud mode the client is not looked for, and Abandon runs only
// when the check fails.
bool SyncClientCheck(HWND hwnd) { return !IsCloudMode() || CheckCloudSyncRunning() || Abandon(hwnd); }

void ShowShelfInUse() { KZMessage(L"この本棚は他のコンピュータで使用中のため、\r\nこの操作を行うことはできません。"); }
void ShowAlbumInUse() { KZMessage(L"このアルバムは他のコンピュータで使用中のため、\r\nこの操作を行うことはできません。"); }

// Tests and marks the album within one check-out, so that the mark is based on the state just
// tested.
bool GuardSharedAlbum(HWND hwnd, const ABM_WND *a)
{
    if (!g_shelf.bBksShared) return true;
    if (!BoxCheckOut(hwnd) || !SyncClientCheck(hwnd)) return false;
    if (!IsAbmAvailable(a)) {
        // A failed check-in has already gone back to the bookshelf choice, so the in-use message
        // is shown only when it succeeds.
        if (BoxCheckIn(hwnd)) ShowAlbumInUse();
        return false;
    }
    if (!SyncClientCheck(hwnd)) return false;
    SetAbmInUse(a, 1);
    return BoxCheckIn(hwnd);
}

bool ReleaseSharedAlbum(HWND hwnd, const ABM_WND *a, int nBoxAlbumIn)
{
    if (!g_shelf.bBksShared) return true;
    if (!BoxCheckOut(hwnd) || !SyncClientCheck(hwnd)) return false;
    // Album 0 is valid, so only a negative number skips the download.
    if (nBoxAlbumIn >= 0 && !BoxAlbumIn(hwnd, nBoxAlbumIn)) return false;
    // An album whose window is open keeps its mark until the window closes.
    if (!a || !a->hWnd) SetAbmInUse(a, 0);
    return BoxCheckIn(hwnd);
}

// Makes the same test as GuardSharedAlbum but sets no mark, so the album is not reserved
// afterwards.
bool CheckSharedAlbum(HWND hwnd, const ABM_WND *a, bool bShelfWarning)
{
    if (!g_shelf.bBksShared) return true;
    if (!BoxCheckOut(hwnd) || !SyncClientCheck(hwnd)) return false;
    if (!IsAbmAvailable(a)) {
        if (BoxCheckIn(hwnd)) bShelfWarning ? ShowShelfInUse() : ShowAlbumInUse();
        return false;
    }
    return BoxCheckIn(hwnd);
}

// Runs for an unshared bookshelf too; bBksShared only decides whether the test for other users is
// made.
bool LockSharedShelf(HWND hwnd, int bTestUse, int bLockMessage)
{
    if (!BoxCheckOut(hwnd)) return false;
    if (g_shelf.bBksShared && bTestUse) {
        if (!SyncClientCheck(hwnd)) return false;
        if (!IsBksUsedAlone()) {
            if (BoxCheckIn(hwnd)) ShowShelfInUse();
            return false;
        }
    }
    if (!SyncClientCheck(hwnd)) return false;
    // The lock is tried in either case. With bLockMessage 0 a failed lock is passed over, and the
    // result is that of the check-in.
    if (!SetSharedBksLock(1) && bLockMessage) {
        if (BoxCheckIn(hwnd)) ShowErrorMessage(hwnd, 32715);
        return false;
    }
    return BoxCheckIn(hwnd);
}

bool UnlockSharedShelf(HWND hwnd)
{
    if (!BoxCheckOut(hwnd) || !SyncClientCheck(hwnd)) return false;
    SetSharedBksLock(0);
    return BoxCheckIn(hwnd);
}

// True means refuse, the reverse of the guards above.
bool RefuseWhileLedgerPrints(HWND hwnd)
{
    if (!GetLedgerPrintingAlbum()) return false;
    ShowMessageBox(hwnd, LoadMyString(g.hInst, 1782), LoadMyString(g.hInst, 332), MB_ICONERROR | MB_SETFOREGROUND);
    return true;
}
