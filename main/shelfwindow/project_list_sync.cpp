/*
 * Puts a chosen bookshelf's sync type in the shared g.bks.nSyncType for one scope, where
 * WorkListSyncGuard reads it.
 */
#include "main/shelfwindow/project_list_sync.h"

#include <windows.h>

#include "main/startup/cloud_sync_guard.h"
#include "main/startup/globals.h"
#include "main/storage/bookshelf_folders.h"
#include "main/storage/bookshelf_profile.h"
#include "main/shelfwindow/project_list.h"

WorkListSyncType::WorkListSyncType(int n) : saved_(g.bks.nSyncType)
{
    wchar_t mng[MAX_PATH], prof[MAX_PATH];
    GetWorkListBksFolder(n, L"data", mng);
    GetBksProfPath(mng, prof);
    // A chosen bookshelf without cloud synchronisation leaves the open bookshelf's type to the
    // guard.
    const int type = int(GetPrivateProfileIntW(BKSPROF_COMMON, BKSPROF_SYNCTYPE, 0, prof));
    // A missing file or key also reads as 0 and changes nothing.
    if (type > 0) g.bks.nSyncType = type;
}

// Nested objects must end in reverse order, or a stale type stays behind.
WorkListSyncType::~WorkListSyncType() { g.bks.nSyncType = saved_; }

bool WorkListSyncGuard()
{
    const int type = g.bks.nSyncType;
    // Other types pass without CheckCloudSyncRunning being called.
    if (type != BKS_SYNC_DROPBOX && type != BKS_SYNC_BOXSYNC && type != BKS_SYNC_BOXDRIVE) return true;
    return CheckCloudSyncRunning() != 0;
}
