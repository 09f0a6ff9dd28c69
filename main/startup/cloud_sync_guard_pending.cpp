// Temporary body until the cloud-sync guard is built (PENDING.md).
#include "main/startup/cloud_sync_guard.h"

int CheckCloudSyncRunning() { return 1; }
