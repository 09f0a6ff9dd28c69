// The bookshelf file ".BKS": every file of the open bookshelf in one file, written and read
// back as a new bookshelf.
#pragma once
#include <windows.h>
#include <cstdint>
#include <string>
#include <vector>

constexpr int BKS_FILE_HEAD_SIZE = 1024;

// 1 when the file's last four bytes are the sum of every byte before them. Purpose 1 (after
// writing) shows message 1730 on a mismatch, any other purpose 1729. `pass` of `passes`
// places the check on the progress bar.
int VerifyBksFileChecksum(HWND owner, const wchar_t *path, int purpose, int pass, int passes);
// The check of any container file that ends in such a checksum: `badText` on a short read or a
// mismatch, `unopenedText` (null: the file-creation error) when the file cannot be opened.
int VerifyTrailingChecksum(HWND owner, const wchar_t *path, int pass, int passes, const wchar_t *badText,
                           const wchar_t *unopenedText);

// The units of a bookshelf file, read through once before anything is restored.
struct BKS_FILE_UNIT {
    uint64_t at;            // the unit header
    std::wstring path;      // relative to the bookshelf's folder
    uint32_t len;
};
struct BKS_FILE_SCAN {
    int nType = 0;
    std::wstring password;  // the head's password text (a hash text or a readable password), empty when none
    std::vector<BKS_FILE_UNIT> units;
};
enum : int {
    BKS_SCAN_OK = 0,
    BKS_SCAN_NOT_BKS = 1,
    BKS_SCAN_DAMAGED = 2,     // checksum, a unit cut short, or a unit of a form not read
    BKS_SCAN_BAD_NAME = 3,    // a unit names a path outside the bookshelf
};
// With bProgress the checksum's reading steps a running bar of the file's length in MB over
// its second quarter.
int ScanBksFile(const wchar_t *path, BKS_FILE_SCAN *scan, int bProgress = 0);

// Writes the open bookshelf's files to `path` (asked for when empty, with the size question
// when bAsk). 1 when written and verified.
int WriteBksFile(HWND owner, const wchar_t *path, int bAsk);
// Reads the file into a new bookshelf in `folder` (the proposed folder when empty, asked
// for when bAsk), then with bOpen opens it. 1 on success; a refused file or a failed restore
// leaves no new bookshelf behind.
int ReadBksFile(HWND owner, const wchar_t *path, const wchar_t *folder, int bAsk, int bOpen);
