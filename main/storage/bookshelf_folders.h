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
// The album data folder of bookshelf n: [common] DataDir when that folder exists, else the
// bookshelf folder (created when missing).
void GetBksDataDir(int n, wchar_t *out);
// [common] bksname of bookshelf n (256 characters); also reloads g.bks.nSyncFolder/nSyncType.
void GetBksName(int n, wchar_t *out);
void SetBksName(int n, const wchar_t *name);

// "BKSPROF.DAT" of bookshelf folder `mngDir`.
void GetBksProfPath(const wchar_t *mngDir, wchar_t *out);
