// Folder trees inside container files (album transfer, bookshelf and backup files): each file
// as a 1,024-byte unit header followed by its bytes.
#pragma once
#include <windows.h>
#include <cstdint>

#include "platform/Corvell/serialized_units.h"

// Appends every file below `folder` to the open container. Names are taken relative to `root`
// (the top-level call passes the folder itself). `pdwSum`, when given, gets the checksum of
// every unit written added. Without a failure list the first failure ends the walk; with one,
// each file that cannot be read or written is named in it ("%s\r\n", UTF-16) and skipped.
// 1 when every file was written.
int SerializeFolder(HANDLE hContainer, const wchar_t *root, const wchar_t *folder, DWORD *pdwSum, HANDLE hFailList);

enum : int {
    UNIT_RESTORED = 1,
    UNIT_NONE = 0,         // no unit header at the container's position
    UNIT_BAD_PATH = -1,    // the unit names a path outside the folder
    UNIT_SHORT = -2,       // the data ends before the unit's size
    UNIT_WRITE_FAILED = -3,
};
// Reads the unit at the container's position and recreates its file below `destRoot`, adding
// the unit's checksum to *pdwSum when given. A unit whose path is absolute, names a drive or
// climbs out with ".." writes nothing.
int RestoreSerializedUnit(HANDLE hContainer, const wchar_t *destRoot, DWORD *pdwSum);
// The relative path of a unit stays inside its folder.
bool IsSafeUnitPath(const wchar_t *path);
