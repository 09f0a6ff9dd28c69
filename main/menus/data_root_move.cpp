/*
 * Lets the user pick a destination folder and moves the numbered bookshelf folders there.
 * ChooseDataFolder repeats its dialog until CheckDataFolderChoice answers 0 or the user gives up.
 * MoveDataRoot then runs over the same folder numbers twice: the first pass copies, the second
 * deletes the sources. Between the passes it points the paths in `g` at the new root, so the order
 * copy, switch, delete must stay as it is. The open bookshelf is reloaded last, when those paths
 * are final.
 */
#include "main/menus/data_root_move.h"
#include "main/startup/cloud_sync.h"
#include "main/startup/cloud_sync_guard.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/progress.h"
#include "main/entry/bookshelf_change.h"
#include "main/storage/bookshelf_datadir_ops.h"
#include "main/storage/bookshelf_select_dialogs.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix.h"
#include <shlobj.h>
#include <cstdio>
#include <string>

namespace {

constexpr wchar_t kLeftOversText[] = L"\r\n移動前の次のフォルダは削除できませんでした。中に残ったファイルを確かめてから削除してください。";

// Number 0 has no digit: 0 gives "data", 3 gives "data3".
std::wstring BksFolderName(int n) { return n == 0 ? L"data" : L"data" + std::to_wstring(n); }
std::wstring Join(const wchar_t *a, const std::wstring &b) { return std::wstring(a) + L"\\" + b; }

bool IsDir(const std::wstring &p)
{
    DWORD a = GetFileAttributesW(p.c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set, so without the first test a missing path would
    // pass as a directory.
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// A folder that cannot be measured counts as 0, which only makes the progress range smaller and
// does not stop the move.
double FolderMB(const std::wstring &p)
{
    double mb = 0;
    int files = 0;
    return GetFileSizeUnderDir(p.c_str(), &mb, &files) ? mb : 0;
}

// The open bookshelf's album data folder follows its folder when it lies inside it.
void FollowOpenDataDir(const std::wstring &target)
{
    std::wstring prof = target + L"\\BKSPROF.DAT";
    wchar_t dataDir[MAX_PATH] = L"";
    // The default is `target` itself, so a profile without a DataDir entry counts as keeping its
    // albums in its own folder. Any other path leaves g.bks.szDataDir alone.
    GetPrivateProfileStringW(L"common", L"DataDir", target.c_str(), dataDir, MAX_PATH, prof.c_str());
    if (!_wcsicmp(dataDir, target.c_str())) wcscpy_s(g.bks.szDataDir, target.c_str());
}

} // namespace

int MoveDataRoot(HWND owner, wchar_t *pendingRoot, const wchar_t *oldSetting, const wchar_t *standardRoot)
{
    wchar_t longRoot[MAX_PATH];
    // The long form is for the question's text only; the copying uses `pendingRoot` as it was
    // passed.
    if (!GetLongPath(pendingRoot, longRoot)) wcscpy_s(longRoot, pendingRoot);
    wchar_t format[512], text[1024];
    wcscpy_s(format, LoadMyString(g.hInst, 15109));
    wsprintfW(text, format, longRoot);
    if (!ShowQuestionDN3(owner, text, nullptr, 0)) {
        wcscpy_s(pendingRoot, MAX_PATH, oldSetting);
        return ROOT_MOVE_DECLINED;
    }
    HCURSOR oldCursor = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    wchar_t oldRoot[MAX_PATH];
    // Kept apart because g.szAppDataDir is overwritten before the second pass, which still has to
    // find the old folders.
    wcscpy_s(oldRoot, g.szAppDataDir);
    int count = g.bks.nNum > 0 ? g.bks.nNum : 1;
    double total = 0;
    for (int n = 0; n < count; n++) total += FolderMB(Join(oldRoot, BksFolderName(n)));
    // The range is in kilobytes plus 5 percent: 10 MB gives (10240 + 0.5) * 1.05, cut to 10752.
    StartProgress(nullptr, int((total * 1024.0 + 0.5) * 1.05), 0);
    double done = 0;
    auto fail = [&] {
        EndProgress();
        SetCursor(oldCursor);
        ShowErrorMessage(owner, 1609);
    };

    // Stays empty when the active bookshelf has no folder under the old root; its paths in `g` are
    // then left as they are.
    std::wstring openTarget;
    for (int n = 0; n < count; n++) {
        std::wstring src = Join(oldRoot, BksFolderName(n)), dst = Join(pendingRoot, BksFolderName(n));
        if (!IsDir(src)) continue;
        CreateDirectoryW(dst.c_str(), nullptr);
        if (!CopyBksDataDir(src.c_str(), dst.c_str(), &done)) {
            fail();
            return ROOT_MOVE_FAILED;
        }
        if (n == g.bks.nActive) openTarget = dst;
    }

    // Every folder is complete in the new root: from here on it is the root.
    if (!openTarget.empty()) FollowOpenDataDir(openTarget);
    // Must come before `pendingRoot` is emptied below, or the program's root would become an empty
    // path.
    wcscpy_s(g.szAppDataDir, pendingRoot);
    bool standard = standardRoot && !_wcsicmp(pendingRoot, standardRoot);
    if (standard) pendingRoot[0] = 0;
    if (!openTarget.empty()) {
        wcscpy_s(g.szDataMngDir, openTarget.c_str());
        swprintf(g.szBksProf, MAX_PATH, L"%ls\\BKSPROF.DAT", openTarget.c_str());
    }

    std::wstring leftovers;
    for (int n = 0; n < count; n++) {
        std::wstring src = Join(oldRoot, BksFolderName(n));
        if (!IsDir(src)) continue;
        DeleteBksDataFiles(src.c_str(), src.c_str(), &done);
        if (n == g.bks.nActive && !openTarget.empty()) FollowOpenDataDir(openTarget);
        // RemoveDirectoryW succeeds only on an empty folder, so one remaining file is enough to
        // put the folder on the list.
        if (!RemoveDirectoryW(src.c_str())) leftovers += L"\r\n" + src;
    }
    EndProgress();
    SetCursor(oldCursor);
    if (g.bks.nActive >= 0) ChangeBookshelf(g.bks.nActive);
    // One message, and a true one: the data are whole in the new root, which is in use, but the
    // folders named could not be removed from the old one.
    HWND over = g.hwndMain ? g.hwndMain : owner;
    if (leftovers.empty()) {
        ShowInformation(over, 15110);
    } else {
        const std::wstring text = std::wstring(LoadMyString(g.hInst, 15110)) + kLeftOversText + leftovers;
        ShowInformation3(over, text.c_str(), nullptr, 0);
    }
    return ROOT_MOVE_DONE;
}

// The first failing check decides the message, so the order of the checks matters.
int CheckDataFolderChoice(const wchar_t *folder, double sizeMB)
{
    // First whether the folder can be searched at all, then whether it is a drive's root.
    std::wstring spec = folder;
    if (spec.empty() || spec.back() != L'\\') spec += L'\\';
    spec += L'*';
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(spec.c_str(), &fd);
    // Two errors are let through: a drive root without entries reports "file not found", and a
    // folder that may not be listed is left to the later checks.
    if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_ACCESS_DENIED && GetLastError() != ERROR_FILE_NOT_FOUND)
        return 1780;
    // Three characters or fewer means a bare drive such as "D:\" or "D:".
    if (wcslen(folder) <= 3) {
        if (h != INVALID_HANDLE_VALUE) FindClose(h);
        return 1736;
    }
    bool others = false;
    if (h != INVALID_HANDLE_VALUE) {
        do {
            if (wcscmp(fd.cFileName, L".") && wcscmp(fd.cFileName, L"..")) others = true;
        } while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    if (!IsThisDirWritable(folder)) return 1713;
    std::wstring dataSpec = std::wstring(folder) + L"\\data*";
    h = FindFirstFileW(dataSpec.c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        FindClose(h);
        std::wstring prof = std::wstring(folder) + L"\\" + fd.cFileName + L"\\BKSPROF.DAT";
        // Tested before `others`, which such a folder also sets; the other way round this more
        // precise refusal would never be reached.
        if (GetFileAttributesW(prof.c_str()) != INVALID_FILE_ATTRIBUTES) return 1722;
    }
    if (others) return 1748;
    if (sizeMB + 0.5 > GetFreeDiskSpace(folder)) return 1409;
    return 0;
}

// `out` must hold MAX_PATH characters and is written only on TRUE.
BOOL ChooseDataFolder(HWND owner, int mode, double sizeMB, wchar_t *out, const wchar_t *prompt)
{
    for (;;) {
        BROWSEINFOW bi = {};
        bi.hwndOwner = owner;
        bi.lpszTitle = prompt ? prompt : mode == 1 ? L"変更先フォルダを選択してください。" : L"移動先フォルダを選択してください。";
        bi.ulFlags = BIF_NEWDIALOGSTYLE | BIF_RETURNONLYFSDIRS | (mode == 1 ? BIF_DONTGOBELOWDOMAIN : 0);
        bi.lpfn = FolderBrowseSettingsProc;
        bi.lParam = LPARAM(&mode);
        LPITEMIDLIST root = nullptr;
        if (mode == 1 && SUCCEEDED(SHGetSpecialFolderLocation(owner, CSIDL_DRIVES, &root))) bi.pidlRoot = root;
        PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&bi);
        // Both item lists belong to this function. `root` can go only now, because the dialog was
        // using it through `bi`.
        if (root) CoTaskMemFree(root);
        if (!chosen) return FALSE;
        wchar_t path[MAX_PATH] = L"";
        BOOL ok = SHGetPathFromIDListW(chosen, path);
        CoTaskMemFree(chosen);
        if (!ok || !path[0]) return FALSE;
        wchar_t shortPath[MAX_PATH];
        // Falls back to the path as chosen when no short form can be had, for instance on a volume
        // without short names.
        if (!GetShortPathNameW(path, shortPath, MAX_PATH)) wcscpy_s(shortPath, path);
        int refused = CheckDataFolderChoice(shortPath, sizeMB);
        if (!refused) {
            wcscpy_s(out, MAX_PATH, shortPath);
            return TRUE;
        }
        // Message 1409 is a format that takes the drive letter, the free space and the needed
        // space. Adding 0.5 before the cast rounds: 12.6 MB is shown as 13.
        if (refused == 1409) {
            wchar_t format[512], text[1024];
            wcscpy_s(format, LoadMyString(g.hInst, 1409));
            wsprintfW(text, format, shortPath[0], (unsigned long)GetFreeDiskSpace(shortPath),
                      (unsigned long)(sizeMB + 0.5));
            ShowErrorMessage3(owner, text, nullptr, 0);
        } else {
            ShowErrorMessage(owner, UINT(refused));
        }
    }
}
