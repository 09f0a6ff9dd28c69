/*
 * Walks a folder, and its sub-folders on request, and appends the files that pass the filters to
 * the global list in g. The caller sets up g_fileScan first, usually from the state ResetFileScan
 * leaves, and each level of the recursion reads that same state. CollectFolderFiles does not empty
 * the list, so several folders can be gathered by calling it repeatedly.
 */
#include "main/startup/file_scan.h"
#include "main/startup/globals.h"
#include "main/startup/paths.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/image_checks.h"
#include <cwchar>

FILE_SCAN_STATE g_fileScan = {0, 0, -1, -1, {}, {}, 0};

namespace {

constexpr size_t kEntryBytes = MAX_PATH * sizeof(wchar_t);
constexpr size_t kGrowStep = 1024 * 1024;
constexpr int kPaintEvery = 100;

bool PassesFilters(const WIN32_FIND_DATAW &fd)
{
    const FILE_SCAN_STATE &s = g_fileScan;
    // The starting values of -1 switch this off. Both limits are included: with 1000 and 5000,
    // files of exactly 1000 and 5000 bytes pass.
    if (s.nMinSize >= 0 && s.nMaxSize >= s.nMinSize) {
        DWORD size = fd.nFileSizeLow;
        if (size < DWORD(s.nMinSize) || size > DWORD(s.nMaxSize)) return false;
    }
    if (!s.names.empty()) {
        bool found = false;
        for (const std::wstring &part : s.names)
            if (!part.empty() && IsStrStr(fd.cFileName, part.c_str())) found = true;
        if (!found) return false;
    }
    // Refused even when exts would allow it, so this has to come before the extension test.
    if (!_wcsicmp(fd.cFileName, L"thumbs.db")) return false;
    const wchar_t *dot = wcsrchr(fd.cFileName, L'.');
    // Taken without its dot, so the entries of exts must be written without one too. A file with
    // no extension fails whenever exts is not empty.
    const wchar_t *ext = dot ? dot + 1 : L"";
    if (!s.exts.empty()) {
        if (!*ext) return false;
        for (const std::wstring &e : s.exts)
            if (!_wcsicmp(ext, e.c_str())) return true;
        return false;
    }
    return !IsExcludedFileExtension(ext);
}

// dir is the path of the folder itself, not its parent. The DESKTOP.INI test lets an ordinary
// folder that happens to have this name be scanned.
bool IsRecycleBin(const std::wstring &dir, const wchar_t *name)
{
    return !_wcsicmp(name, L"RECYCLED") && CheckFileExistence((dir + L"\\DESKTOP.INI").c_str()) == 1;
}

bool AddFile(const std::wstring &path)
{
    void *grown = ReAllocPtr2(g.lpFileList, size_t(g.nFileList + 1) * kEntryBytes, kGrowStep);
    if (!grown) return false;
    // Pointer and count change only after the growth succeeded, so a failure leaves the count
    // matching the entries written.
    g.lpFileList = static_cast<wchar_t *>(grown);
    wcsncpy(g.lpFileList + size_t(g.nFileList) * MAX_PATH, path.c_str(), MAX_PATH - 1);
    // wcsncpy adds no NUL when it fills its limit.
    g.lpFileList[size_t(g.nFileList) * MAX_PATH + MAX_PATH - 1] = 0;
    ++g.nFileList;
    return true;
}

} // namespace

void ResetFileScan()
{
    g_fileScan.bStop = g_fileScan.bRecurse = 0;
    g_fileScan.nMinSize = g_fileScan.nMaxSize = -1;
    g_fileScan.names.clear();
    g_fileScan.exts.clear();
    g_fileScan.bUnreadable = 0;
}

int CollectFolderFiles(const wchar_t *folder)
{
    if (!folder || !folder[0] || IsInBksDataDir(folder)) return 1;
    std::wstring dir = folder;
    while (dir.size() > 3 && dir.back() == L'\\') dir.pop_back();
    // Even a drive root loses its backslash, since one is added whenever a path is built: "C:\"
    // becomes "C:" and is searched as "C:\*.*".
    if (dir.back() == L'\\') dir.pop_back();
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((dir + L"\\*.*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return 1;
    int result = 1, seen = 0;
    do {
        if (++seen % kPaintEvery == 0) {
            // Keep the screen painted during a long walk.
            MSG msg;
            if (PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessageW(&msg);
        }
        // In a do-while loop, continue still evaluates the condition, so FindNextFileW moves on to
        // the next entry.
        if (!wcscmp(fd.cFileName, L".") || !wcscmp(fd.cFileName, L"..")) continue;
        std::wstring path = dir + L"\\" + fd.cFileName;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (!g_fileScan.bRecurse || IsRecycleBin(path, fd.cFileName)) continue;
            // A 0 is passed up through every level and ends the whole scan; leaving by break still
            // closes each level's search handle.
            if (!CollectFolderFiles(path.c_str())) {
                result = 0;
                break;
            }
            if (g_fileScan.bStop) break;
            continue;
        }
        if (!PassesFilters(fd) || path.size() >= MAX_PATH) continue;
        // Opened only to learn whether it can be read. A failure sets the flag for the caller but
        // does not itself leave the file out.
        HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (f == INVALID_HANDLE_VALUE)
            g_fileScan.bUnreadable = 1;
        else
            CloseHandle(f);
        if (IsReserveImageFile(path.c_str()) && !IsInTempFolder(path.c_str())) continue;
        if (!AddFile(path)) {
            result = 0;
            break;
        }
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    return result;
}
