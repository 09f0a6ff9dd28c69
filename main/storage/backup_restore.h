// The backup file ".gbk": every bookshelf of an installation and its settings file in one
// file, read back in place of all bookshelves. This program only reads such files.
#pragma once
#include <windows.h>
#include <cstdint>
#include <string>
#include <vector>

#include "main/storage/album_transfer.h"

// The layouts, told by the first 23 bytes.
enum : int {
    GBK_NONE = 0,
    GBK_TYPE1 = 1,     // no checksum
    GBK_TYPE2 = 2,     // checksum; older construction and photo databases may follow
    GBK_TYPE9 = 9,     // checksum; version-up mark "G2"
    GBK_TYPE10 = 10,   // checksum
    GBK_TYPE11 = 11,   // checksum
    GBK_TYPE16 = 16,   // no checksum
};
constexpr int GBK_MAGIC_SIZE = 23;

// GetBackupFileType (album_transfer.h) gives the layout of a file; 0 when it cannot be
// opened, is shorter than its head, or is no backup file.
// True for the layouts that end in a checksum.
bool BackupTypeHasChecksum(int nType);
// 1 when the file's last four bytes are the sum of every byte before them. A mismatch shows
// message 1717 for purpose 1 and 1701 for any other; an unopenable file 1659. `pass` of
// `passes` places the check on the progress bar.
int VerifyBackupFileChecksum(HWND owner, const wchar_t *path, int purpose, int pass, int passes);

// The units of a backup file, read through once before anything is deleted.
struct GBK_UNIT {
    uint64_t at;            // the unit header
    std::wstring path;      // relative to the data folder, or "Profile.dat"
    uint32_t len;
};
struct GBK_SCAN {
    int nType = GBK_NONE;
    uint64_t dataEnd = 0;   // where the units end: before the checksum, or the file's end
    std::vector<GBK_UNIT> units;
};
enum : int {
    GBK_SCAN_OK = 0,
    GBK_SCAN_NOT_GBK = 1,
    GBK_SCAN_DAMAGED = 2,    // checksum, a unit cut short, or a unit of a form not read
    GBK_SCAN_BAD_NAME = 3,   // a unit names a path outside the data folder
    GBK_SCAN_LONG_NAME = 4,  // a unit's path, joined to its folder, is too long to write
};
// Reads every unit header of the file (and, with bChecksum, checks the checksum first), so
// that nothing the restore writes can fail on what the file says: every name stays inside its
// folder and fits there, every stored file time can be given back, no name is both a file and
// a folder on the way to another. A layout without a checksum is read whole here, every
// unit's data too, and must be complete (BackupUnitsAreComplete).
int ScanBackupFile(const wchar_t *path, GBK_SCAN *scan, bool bChecksum);
// The units, in any order, hold the settings file "Profile.dat", the first bookshelf's
// "data\BKSPROF.DAT" and, for every bookshelf folder ("data", "data1", ...) they hold a file
// of, that folder's "BKSPROF.DAT". A file cut between two units may still hold all of them.
bool BackupUnitsAreComplete(const std::vector<GBK_UNIT> &units);
