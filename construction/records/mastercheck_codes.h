// Lookups of item values in the master-code databases "Code.mdb" and "工種.mdb".
#pragma once
#include "platform/Brisova/brisova.h"

constexpr int kMasterPathChars = 512;

// Path of "Code.mdb" / "工種.mdb" in the folder, or beside the program for a null or empty folder.
void GetCodeMdbPath(const wchar_t *folder, wchar_t path[kMasterPathChars]);
void GetKousyuMdbPath(const wchar_t *folder, wchar_t path[kMasterPathChars]);
bool FileExists(const wchar_t *path);
// The library's one path buffer of the database checks, filled with the path of "Code.mdb".
const wchar_t *CodeMdbPathFor(const wchar_t *folder);

// True when MasterCheck of the item type looks its value up in "Code.mdb" (and does not only
// compare it with a fixed set of values).
bool MasterCheckReadsCodeTable(int type);

// True when "Code.mdb" of the folder (as CodeMdbPathFor finds it) is there and its code tables
// can be read; a missing, empty or damaged file is not.
bool CodeMdbReadable(const wchar_t *folder);

// True when the query finds a row in the database (opened shared and read-only); a missing
// file or a database error counts as not found.
bool CheckPhotoInfo(const wchar_t *databasePath, const wchar_t *sql, const JETDAO::CDaoParams &params);

// The library's diagnostic entry: the library keeps no log, so it writes nothing.
void WriteDllLog(const wchar_t *a, const wchar_t *b, const wchar_t *c, const wchar_t *d, int n);
