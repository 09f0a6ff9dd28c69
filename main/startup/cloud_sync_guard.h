// The guard every command on a cloud-synchronised bookshelf passes first.
#pragma once

// 1 go on, 0 refused (with its message, except for a bookshelf of no client's sync type).
int CheckCloudSyncRunning();
// Markers written during the run.
int GetCloudSyncCount();
// Tests shorten the guard's one-second waits.
void SetCloudSyncWaitForTests(int ms);
