// Bookshelf folders "data", "data1", ... of the data-management root, and the bookshelf
// profile "BKSPROF.DAT" of each.
#pragma once
#include <windows.h>

constexpr int BKS_NAME_CHARS = 256;
constexpr int BKS_MAX_FOLDERS = 65535;

// Repairs and counts the bookshelf folders at start-up and fills g.bks for the open one.
// 1; 0 only when memory for the folder list cannot be had.
int InitBookshelves();

// The start-up repair of one data-management root: adopts "temp*" folders of interrupted
// operations, gives "data*" folders that carry no number one, closes the gaps. Files are
// never touched. The number of bookshelf folders afterwards; -1 when memory fails.
int RepairBookshelfFolders(const wchar_t *root);

// The bookshelf folder of bookshelf n (need not exist), 260 characters.
void GetBksDataMngDir(int n, wchar_t *out);
// The album data folder of bookshelf n: [common] DataDir when that folder exists and is the
// bookshelf's (IsBksOwnDataFolder), else the bookshelf folder (created when missing).
void GetBksDataDir(int n, wchar_t *out);
// Whether `dataDir` may be opened as the album data folder of the bookshelf in `mngDir`: the
// bookshelf folder itself; or a full path that is no drive or share root, holds none of the
// installation's folders (the data folder, the bookshelf folder, the program and settings
// folders), and either carries a bookshelf's own files ("NetProf.dat", "VURUD.XML",
// "ZEVEZEDARAZ.MDB") or holds no folder an opening would take for an album that is none
// (each has its "MMalbum"). An opening renames every folder there, so a damaged DataDir that
// names a parent folder or a drive must not pass.
bool IsBksOwnDataFolder(const wchar_t *dataDir, const wchar_t *mngDir);
// The [common] DataDir of bookshelf n when it names an existing folder that is not the
// bookshelf's, so that GetBksDataDir did not take it (out: 260 characters); false otherwise.
bool GetRefusedBksDataDir(int n, wchar_t *out);
// [common] bksname of bookshelf n (256 characters); also reloads g.bks.nSyncFolder/nSyncType.
void GetBksName(int n, wchar_t *out);
void SetBksName(int n, const wchar_t *name);

// "BKSPROF.DAT" of bookshelf folder `mngDir`.
void GetBksProfPath(const wchar_t *mngDir, wchar_t *out);
