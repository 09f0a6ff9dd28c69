// Temporary bodies until the cloud-folder guard is built (PENDING.md).
#include "main/startup/cloud_sync.h"

void GetDropboxFolder(wchar_t *out) { out[0] = 0; }
void GetBoxSyncFolder(wchar_t *out) { out[0] = 0; }
void GetBoxDriveFolder(wchar_t *out) { out[0] = 0; }
