// Data folder set-up, the sample bookshelf and the backup reminder.
#pragma once
#include <windows.h>

// Chooses and seeds the data folder (g.szAppDataDir); 0 ends start-up.
int SetUpDataFolder();
// The folder that holds the master databases ("分類.mdb", "工種.mdb", "建築.mdb", "Code.mdb")
// and the work folder "TempDir": the data folder start-up seeded, which a bookshelf root set
// elsewhere ([common] RootDir) does not move. Every caller that hands masters to a dialog or a
// companion program takes this one folder.
const wchar_t *MasterDataFolder();
// Makes the data folder's "Code.mdb" a link database over the program folder's code masters;
// 1 also when an old "Code.mdb" is in use and stays, 0 when a link fails.
int LinkMasterDatabases(const wchar_t *dataDir, const wchar_t *programDir);
// 0 ends start-up.
int CreateSampleBKS();
// The reminder "BACKUPLISTDLG" of bookshelves whose backup is missing or old, modal without owner.
void ShowBackupReminder();
