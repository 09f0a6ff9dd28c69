// What a folder holds, file by file, so that a test can say a refused transfer file changed
// nothing; and the trailing checksum of a transfer file made to match after a test edits it.
#pragma once
#include <windows.h>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>

#include "platform/Corvell/corvell.h"
#include "shared/testing/scratch.h"

namespace testing_util {

// Every file under `dir` with its bytes, by path relative to it; folders end in a backslash.
inline void SnapshotInto(const std::wstring &dir, const std::wstring &rel, std::map<std::wstring, std::string> *out)
{
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        std::wstring n = fd.cFileName;
        if (n == L"." || n == L"..") continue;
        std::wstring r = rel.empty() ? n : rel + L"\\" + n;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            (*out)[r + L"\\"] = "";
            SnapshotInto(dir + L"\\" + n, r, out);
        } else {
            (*out)[r] = ReadString(dir + L"\\" + n);
        }
    } while (FindNextFileW(h, &fd));
    FindClose(h);
}

inline std::map<std::wstring, std::string> Snapshot(const std::wstring &dir)
{
    std::map<std::wstring, std::string> m;
    SnapshotInto(dir, L"", &m);
    return m;
}

// The last four bytes made the sum of every byte before them.
inline void FixChecksum(std::string *b)
{
    uint32_t s = CalcCheckSum(b->data(), b->size() - 4);
    memcpy(&(*b)[b->size() - 4], &s, 4);
}

} // namespace testing_util
