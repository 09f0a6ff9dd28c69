// The guard every command on a cloud-synchronised bookshelf passes first.
#pragma once

// 1 go on, 0 refused (with its message, except for a bookshelf of no client's sync type).
int CheckCloudSyncRunning();
// Whether the client of a sync type (BKS_SYNC_DROPBOX, BKS_SYNC_BOXSYNC, BKS_SYNC_BOXDRIVE) can
// be used now: the computer is connected and the client runs.
bool IsCloudClientUsable(int type);
// Markers written during the run.
int GetCloudSyncCount();
// Tests shorten the guard's one-second waits.
void SetCloudSyncWaitForTests(int ms);
