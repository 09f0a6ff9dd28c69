// Data folder set-up, the sample bookshelf and the backup reminder.
#pragma once
#include <windows.h>

// Chooses and seeds the data folder (g.szAppDataDir); 0 ends start-up.
int SetUpDataFolder();
// 0 ends start-up.
int CreateSampleBKS();
// The reminder "BACKUPLISTDLG" of bookshelves whose backup is missing or old, modal without owner.
void ShowBackupReminder();
