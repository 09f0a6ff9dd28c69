// Installing a dropped bookshelf design pack or bookend file into the program folder.
#include "main/shelfwindow/shelf_bookend.h"
#include "main/shelfwindow/shelf_skin.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "platform/Corvell/corvell.h"
#include <cwchar>

namespace {

// The first file of the program folder matching the pattern whose content equals the path's.
BOOL FindSameInProgramFolder(const wchar_t *path, const wchar_t *pattern, wchar_t *out)
{
    wchar_t spec[MAX_PATH];
    _snwprintf(spec, MAX_PATH - 1, L"%ls\\%ls", g.szInstallDir, pattern);
    spec[MAX_PATH - 1] = 0;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(spec, &fd);
    if (h == INVALID_HANDLE_VALUE) return FALSE;
    BOOL found = FALSE;
    do {
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        wchar_t candidate[MAX_PATH];
        _snwprintf(candidate, MAX_PATH - 1, L"%ls\\%ls", g.szInstallDir, fd.cFileName);
        candidate[MAX_PATH - 1] = 0;
        if (EqualFile(path, candidate)) {
            if (out) wcscpy(out, candidate);
            found = TRUE;
        }
    } while (!found && FindNextFileW(h, &fd));
    FindClose(h);
    return found;
}

// Copies the file to the unique form of `target` in the program folder; the copy's path in target.
BOOL CopyIntoProgramFolder(HWND owner, const wchar_t *path, wchar_t *target)
{
    if (IsRestrictedUser()) {
        ShowErrorMessage(owner, 1622);
        return FALSE;
    }
    if (!GetUniqueFileName(target)) return FALSE;
    return CopyFileW(path, target, FALSE);
}

} // namespace

BOOL FindSameBookshelfDesign(const wchar_t *path, wchar_t *out)
{
    return FindSameInProgramFolder(path, L"resbks*.gpt", out);
}

BOOL FindSameBookend(const wchar_t *path, wchar_t *out)
{
    return FindSameInProgramFolder(path, L"bookend*.*", out);
}

BOOL InstallBookshelfDesignFile(HWND owner, const wchar_t *path)
{
    if (!g.bDataWritable || !IsBookshelfDesignFile(path) || FindSameBookshelfDesign(path, nullptr)) return FALSE;
    wchar_t target[MAX_PATH];
    _snwprintf(target, MAX_PATH - 1, L"%ls\\RESBKS.GPT", g.szInstallDir);
    target[MAX_PATH - 1] = 0;
    if (!CopyIntoProgramFolder(owner, path, target)) return FALSE;
    SelectBookshelfDesignFile(target);
    ShowInformation(owner, 1206);
    return TRUE;
}

BOOL InstallBookendFile(HWND owner, const wchar_t *path)
{
    if (!g.bDataWritable || !IsBookendFile(path) || FindSameBookend(path, nullptr)) return FALSE;
    wchar_t target[MAX_PATH];
    const wchar_t *ext = GetFileExtension(path);
    _snwprintf(target, MAX_PATH - 1, L"%ls\\bookend%ls%ls", g.szInstallDir, ext[0] ? L"." : L"", ext);
    target[MAX_PATH - 1] = 0;
    if (!CopyIntoProgramFolder(owner, path, target)) return FALSE;
    SelectBookendFile(target);
    ShowInformation(owner, 1206);
    return TRUE;
}
