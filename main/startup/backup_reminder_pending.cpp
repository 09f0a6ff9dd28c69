// Temporary body until the backup reminder dialog is built (PENDING.md).
#include "main/startup/data_folder.h"

void ShowBackupReminder() {}
