#include "main/storage/bookshelf_datadir_ops.h"

#include <string>

#include "main/storage/abm_wnd.h"
#include "main/storage/bookshelf_fs.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/progress.h"
#include "platform/Corvell/corvell.h"

using namespace bksfs;

namespace {

constexpr wchar_t kCopyFailed[] = L"ファイルのコピーに失敗しました。";  // message 1649

// Progress units of a deletion: 0.05 per kilobyte.
double DeleteUnits(double megabytes) { return megabytes * 1024.0 * 0.05; }

double FileMegabytes(const std::wstring &path)
{
    WIN32_FILE_ATTRIBUTE_DATA fa;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &fa)) return 0;
    return double((ULONGLONG(fa.nFileSizeHigh) << 32) | fa.nFileSizeLow) / 1048576.0;
}

double FolderMegabytes(const std::wstring &path)
{
    double mb = 0;
    int files = 0;
    GetFileSizeUnderDir(path.c_str(), &mb, &files);
    return mb;
}

void DeleteEntry(const std::wstring &dir, const Entry &e, double *pdTotal)
{
    const std::wstring path = Join(dir, e.name);
    if (e.isDir) {
        double mb = FolderMegabytes(path);
        DeleteAllFilesUnderDir(path.c_str());
        *pdTotal += DeleteUnits(mb);
    } else {
        double mb = FileMegabytes(path);
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(path.c_str());
        *pdTotal += DeleteUnits(mb);
    }
    StepProgress(int(*pdTotal));
}

bool IsStayingInSource(const std::wstring &name)
{
    return SameText(name, L"BKSPROF.DAT") || SameText(name, L"CALS.MDB");
}

} // namespace

void CloseAllAlbumWindows()
{
    ABM_WND *albums = static_cast<ABM_WND *>(g.lpAbm);
    for (int i = 0; i < g.nAbm; ++i)
        if (albums[i].hWnd) {
            DestroyWindow(albums[i].hWnd);
            albums[i].hWnd = nullptr;
        }
}

int DeleteBksDataFiles(const wchar_t *folder, const wchar_t *folder2, double *pdTotal)
{
    if (!IsDir(folder) || !IsDir(folder2)) return 0;
    CloseAllAlbumWindows();
    double local = 0;
    if (!pdTotal) pdTotal = &local;
    for (const Entry &e : List(folder, L"*")) DeleteEntry(folder, e, pdTotal);
    return 1;
}

int MoveBksDataDir(const wchar_t *src, const wchar_t *dst, const std::function<bool()> &beforeDelete)
{
    if (!IsDir(src) || !IsDir(dst)) return 0;
    CloseAllAlbumWindows();
    HCURSOR old = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    const double mb = FolderMegabytes(src);
    StartProgress(nullptr, int((mb * 1024.0 + 0.5) * 1.05), 0);
    double total = 0;
    if (!CopyFolderWithProgress(src, dst, &total)) {
        EndProgress();
        SetCursor(old);
        ShowErrorMessage3(GetFocus(), kCopyFailed, nullptr, 0);
        return 0;
    }
    if (beforeDelete && !beforeDelete()) {
        EndProgress();
        SetCursor(old);
        return 0;
    }
    for (const Entry &e : List(src, L"*"))
        if (e.isDir || !IsStayingInSource(e.name)) DeleteEntry(src, e, &total);
    // The profile stays in the bookshelf folder; a copy outside the root would be a stray.
    const std::wstring root = g.szAppDataDir;
    if (_wcsnicmp(dst, root.c_str(), root.size()) != 0) {
        const std::wstring prof = Join(dst, L"BKSPROF.DAT");
        SetFileAttributesW(prof.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(prof.c_str());
    }
    EndProgress();
    SetCursor(old);
    return 1;
}

int CopyBksDataDir(const wchar_t *src, const wchar_t *dst, double *pdTotal)
{
    if (!IsDir(src) || !IsDir(dst)) return 0;
    CloseAllAlbumWindows();
    double local = 0;
    if (!CopyFolderWithProgress(src, dst, pdTotal ? pdTotal : &local)) {
        EndProgress();
        ShowErrorMessage3(GetFocus(), kCopyFailed, nullptr, 0);
        return 0;
    }
    return 1;
}
