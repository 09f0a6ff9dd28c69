// A file on a removable magneto-optical disk is read from a copy in the temporary folder: the
// disk is slow and may be taken out while the file is read.
#pragma once
#include <windows.h>
#include <string>

// Copies the file into g.szTempDir under a name of its own when it lies on such a disk and the
// temporary folder has room for it, with the wait cursor and a progress display stepped to the
// megabytes copied divided by nStepDivisor. *copy receives the copy's path, or stays empty when
// the file is read where it lies (not on such a disk, too little room, no buffer). False after a
// message (1659, the file-creation error or 1609): nothing is left behind.
bool CopyFromRemovableDisk(HWND owner, const wchar_t *path, int nStepDivisor, std::wstring *copy);

// Deletes the copy when the scope ends.
struct RemovableCopyGoes {
    const std::wstring &path;
    ~RemovableCopyGoes()
    {
        if (!path.empty()) DeleteFileW(path.c_str());
    }
};
