// The guard every command on a cloud-synchronised bookshelf passes first.
#pragma once

// 1 go on, 0 refused.
int CheckCloudSyncRunning();
