// Moving the selected albums into another bookshelf: the album folders are copied behind the
// target's albums and deleted here, their BOXes made again in the target. Between a
// building-repair bookshelf and any other the per-photo information files go, and into a
// building-repair bookshelf the bookmarks too.
#include "main/shelfwindow/shelf_commands.h"
#include "main/shelfwindow/shelf_guards.h"
#include "main/shelfwindow/shelf_layout.h"
#include "main/shelfwindow/shelf_state.h"
#include "main/startup/app_log.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/profile_writers.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/bookshelf_file_helpers.h"
#include "main/storage/bookshelf_folders.h"
#include "main/storage/bookshelf_open.h"
#include "main/storage/bookshelf_select_dialogs.h"
#include "main/entry/bookshelf_change.h"
#include "main/storage/box_profile.h"
#include "main/storage/box_profile_ranges.h"
#include "main/storage/netprof_file.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix/records_util.h"
#include "shared/caldrix/zedir.h"
#include "shared/album_profile/album_records.h"
#include <cstdint>
#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr DWORD kHeaderBytes = 10240;
constexpr DWORD kBookmarkOffset = 280, kBookmarkBytes = 30 * 260;
constexpr DWORD kAtomBytes = 884;  // the record length and the 880-byte frame

struct MOVED_BOX {
    wchar_t szName[BOX_NAME_CHARS];
    int nColor;
    int nFirst;   // place of its first moved album among the moved albums
    int nCount;
};

std::wstring Folder(const wchar_t *dir, int n) { return std::wstring(dir) + L"\\" + std::to_wstring(n); }


// The BOXes of the open bookshelf that hold moved albums, with the number moved of each.
std::vector<MOVED_BOX> CollectSelectedBoxes()
{
    std::vector<MOVED_BOX> out;
    wchar_t path[MAX_PATH];
    GetBoxProfPath(path, MAX_PATH);
    int boxes = GetBoxCount(path);
    for (int b = 1; b <= boxes; ++b) {
        int first = 0, count = 0;
        if (!GetBoxAbmRange(path, b, &first, &count)) continue;
        MOVED_BOX box = {};
        box.nFirst = -1;
        for (int k = 0; k <= g_shelf.nAbmSelect; ++k) {
            int a = GetNthSelectedAlbum(k);
            if (a < first || a >= first + count) continue;
            if (box.nFirst < 0) box.nFirst = k;
            box.nCount++;
        }
        if (!box.nCount) continue;
        GetBoxName(path, b, box.szName);
        GetBoxColor(path, b, &box.nColor);
        out.push_back(box);
    }
    return out;
}

// Appends the BOXes to the target's "BOXPROF.DAT", the moved album at place k standing at
// target index nFirst + k. Only the albums from place nArrived on reached the target (the
// walk goes from the last place down): a BOX keeps those of its albums, one with none is left out.
void WriteMovedBoxes(const std::vector<MOVED_BOX> &boxes, const wchar_t *targetDir, int nFirst, int nArrived)
{
    if (boxes.empty()) return;
    std::wstring path = std::wstring(targetDir) + L"\\BOXPROF.DAT";
    const int n = GetBoxCount(path.c_str());
    std::vector<BOX_INFO> info;
    for (const MOVED_BOX &b : boxes) {
        if (n + int(info.size()) >= BOX_MAX_COUNT) break;
        const int from = b.nFirst > nArrived ? b.nFirst : nArrived, count = b.nFirst + b.nCount - from;
        if (count <= 0) continue;
        BOX_INFO e = {};
        wcsncpy(e.szName, b.szName, BOX_NAME_CHARS - 1);
        e.nColor = b.nColor;
        e.nFirst = from;
        e.nCount = count;
        info.push_back(e);
    }
    WriteBoxProfEntries(info.data(), int(info.size()), targetDir, nFirst);
}

// Another computer uses the target bookshelf or holds its lock.
bool TargetInUse(const wchar_t *dataDir)
{
    std::wstring netProf = std::wstring(dataDir) + L"\\NetProf.dat";
    if (CheckFileExistence(netProf.c_str()) != 1) return false;
    return CountOtherNetProfUsers(netProf.c_str()) > 0 || IsBksLockedByOther(netProf.c_str());
}

bool ReadAll(HANDLE h, void *buf, DWORD n)
{
    DWORD got = 0;
    return ReadFile(h, buf, n, &got, nullptr) && got == n;
}
bool WriteAll(HANDLE h, const void *buf, DWORD n)
{
    DWORD put = 0;
    return WriteFile(h, buf, n, &put, nullptr) && put == n;
}

// Copies back into `to` every file and folder of `from` that `to` lacks; what `to` still holds
// is left as it is. False when anything could not be put back.
bool PutBackMissing(const std::wstring &from, const std::wstring &to)
{
    if (CheckFileExistence(to.c_str()) != 2 && !CreateDirectoryW(to.c_str(), nullptr)) return false;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((from + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;
    bool ok = true;
    do {
        if (!wcscmp(fd.cFileName, L".") || !wcscmp(fd.cFileName, L"..")) continue;
        const std::wstring src = from + L"\\" + fd.cFileName, dst = to + L"\\" + fd.cFileName;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ok = PutBackMissing(src, dst) && ok;
        else if (CheckFileExistence(dst.c_str()) == 0) ok = CopyFileW(src.c_str(), dst.c_str(), TRUE) && ok;
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    return ok;
}

} // namespace

int DeleteBookmarkToAnotherBks(const wchar_t *dir)
{
    const wchar_t *label = L"DeleteBookmarkToAnotherBks";
    std::wstring p = std::wstring(dir) + L"\\MMalbum";
    WriteDebugTraceF(label, L"%ls  %ls", L"検索", p.c_str());
    if (CheckFileExistence(p.c_str()) != 1) {
        WriteDebugTraceF(label, L"%ls  %ls", L"Profileデータがない", p.c_str());
        return 0;
    }
    HANDLE in = CreateFileW(p.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (in == INVALID_HANDLE_VALUE) {
        WriteDebugTraceF(label, L"%ls", L"オープン失敗");
        return 0;
    }
    std::vector<uint8_t> hdr(kHeaderBytes);
    if (!ReadAll(in, hdr.data(), kHeaderBytes)) {
        WriteDebugTraceF(label, L"%ls", L"読み込み失敗");
        CloseHandle(in);
        return 0;
    }
    // Only the current layout has its bookmarks there; a profile of another layout, or one
    // whose length cannot be had, is left as it is.
    const ABM_LAYOUT_INFO *layout = FindAbmLayout(hdr.data());
    LARGE_INTEGER size = {};
    if (!layout || layout->layout != ABM_LAYOUT_G9 || !GetFileSizeEx(in, &size)) {
        WriteDebugTraceF(label, L"%ls  %ls", L"形式が異なる", p.c_str());
        CloseHandle(in);
        return 0;
    }
    uint64_t left = uint64_t(size.QuadPart) - kHeaderBytes;
    memset(hdr.data() + kBookmarkOffset, 0, kBookmarkBytes);
    wchar_t temp[MAX_PATH] = L"";
    HANDLE out = INVALID_HANDLE_VALUE;
    const bool named = CreateTolvarTempFileName(g.szTempDir, temp) != FALSE;
    if (named) out = CreateFileW(temp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (out == INVALID_HANDLE_VALUE) {
        CloseHandle(in);
        // Without a name of its own the box names the folder it was wanted in.
        ShowFileCreateError(g.hwndMain, named ? temp : g.szTempDir);
        return 0;
    }
    bool ok = WriteAll(out, hdr.data(), kHeaderBytes);
    uint32_t frames = 0;
    memcpy(&frames, hdr.data() + 8, 4);
    if (ok) WriteDebugTraceF(label, L"%ls  %d", L"件数", int(frames));
    std::vector<uint8_t> rec(kAtomBytes), thumb;
    for (uint32_t i = 0; ok && i < frames; ++i) {
        if (left < kAtomBytes || !ReadAll(in, rec.data(), kAtomBytes)) {
            ok = false;
            break;
        }
        left -= kAtomBytes;
        uint32_t len = 0;
        memcpy(&len, rec.data(), 4);
        WriteDebugTraceF(label, L"%ls  %ls:%d   %ls:%d ", L"Read", L"afa.nLength", int(len), L"ALBUMFILEATOM", int(kAtomBytes));
        // A record shorter than its own frame, or longer than the file, is damage: the profile
        // stays as it is.
        if (len < kAtomBytes || len - kAtomBytes > left || !WriteAll(out, rec.data(), kAtomBytes)) {
            ok = false;
            break;
        }
        if (len == kAtomBytes) {
            WriteDebugTraceF(label, L"%ls", L"書き込み");
            continue;
        }
        thumb.resize(len - kAtomBytes);
        ok = ReadAll(in, thumb.data(), DWORD(thumb.size())) && WriteAll(out, thumb.data(), DWORD(thumb.size()));
        left -= thumb.size();
    }
    // Bytes after the counted records (a damaged count) go along as they are.
    while (ok && left) {
        thumb.resize(size_t(left < (1u << 20) ? left : (1u << 20)));
        ok = ReadAll(in, thumb.data(), DWORD(thumb.size())) && WriteAll(out, thumb.data(), DWORD(thumb.size()));
        left -= thumb.size();
    }
    CloseHandle(in);
    CloseHandle(out);
    // The temporary file takes the profile's place in one step, so the profile is never lost.
    if (!ok || !MoveFileExW(temp, p.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED)) {
        DeleteFileW(temp);
        return 0;
    }
    return 1;
}

int MoveSelectedAlbumsToBks(HWND hwnd, int target)
{
    if (g.bViewer || g.nAbm <= 0) return 0;
    if (target < 0 || target == g.bks.nActive) return 0;
    wchar_t mng[MAX_PATH], dataDir[MAX_PATH], prof[MAX_PATH];
    GetBksDataMngDir(target, mng);
    _snwprintf(prof, MAX_PATH - 1, L"%ls\\BKSPROF.DAT", mng);
    prof[MAX_PATH - 1] = 0;
    GetPrivateProfileStringW(L"common", L"DataDir", mng, dataDir, MAX_PATH, prof);
    if (!dataDir[0]) wcscpy(dataDir, mng);
    if (CheckFileExistence(dataDir) != 2) {
        wchar_t text[MAX_PATH + 100];
        _snwprintf(text, MAX_PATH + 99, LoadMyString(g.hInst, 32711), dataDir);
        text[MAX_PATH + 99] = 0;
        DispErrorMessage3(hwnd, g.hInst, text, nullptr, 0);
        return 0;
    }
    if (_wcsicmp(dataDir, mng) != 0 && TargetInUse(dataDir)) {
        KZMessage(L"共有している本棚が他のコンピュータで使用中のため、\r\nこの操作を行うことはできません。");
        return 0;
    }
    GetBksDataDir(target, dataDir);
    // The moved albums take a run of free numbers behind the target's albums, so that they keep
    // their shelf order and their BOXes cover them alone: a numbered folder the target already
    // has is never written into, and no such folder comes between them.
    const int moving = g_shelf.nAbmSelect + 1;
    int first = 0;
    for (int k = 0; k < moving;) {
        if (CheckFileExistence(Folder(dataDir, first + k).c_str()) != 0) {
            first += k + 1;
            k = 0;
        } else {
            ++k;
        }
    }

    HCURSOR old = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    const int planFlag = g.bks.nPlanFlag;
    // The BOXes go to the target once the walk is over, with the albums that arrived, so that
    // none counts an album that never came.
    const std::vector<MOVED_BOX> boxes = planFlag != 4 ? CollectSelectedBoxes() : std::vector<MOVED_BOX>{};
    int arrived = 0;  // the places from here on were walked
    for (int i = g_shelf.nAbmSelect; i >= 0; --i) {
        int a = GetNthSelectedAlbum(i);
        if (ABM_WND *abm = ShelfAlbum(a); abm && abm->hWnd) DestroyWindow(abm->hWnd);
        std::wstring src = Folder(g.bks.szDataDir, a);
        if (CheckFileExistence(src.c_str()) != 2) continue;
        std::wstring dst = Folder(dataDir, first + i);
        // A folder that came meanwhile is someone else's: it is neither written into nor deleted.
        const bool taken = CheckFileExistence(dst.c_str()) != 0;
        if (taken || !RecursiveCopy(src.c_str(), dst.c_str(), TRUE)) {
            if (!taken) DeleteAllFilesUnderDir(dst.c_str());
            ShowErrorMessage(hwnd, 1609);
            arrived = i + 1;
            break;
        }
        // A file of the album that cannot go (another program holds it) would leave it half
        // here: the files already gone come back from the copy and the copy goes again, so the
        // album stays here whole. Only when they cannot come back does the copy stay.
        const bool sourceGone = DeleteAllFilesUnderDir(src.c_str()) != FALSE;
        if (!sourceGone && PutBackMissing(dst, src)) {
            DeleteAllFilesUnderDir(dst.c_str());
            ShowErrorMessage3(hwnd, L"アルバムのファイルが使用中のため、移動できませんでした。", src.c_str(), 0);
            arrived = i + 1;
            break;
        }
        int p = KCheckStandard(dataDir);
        WriteDebugTraceF(L"MoveAlbumToAnotherBksCmdProc", L"%ls  %ls:%d %ls  %ls:%d %ls", L"別の本棚に移動", L"CQ", planFlag,
              src.c_str(), L"HQ", p, dst.c_str());
        if (planFlag != 4 && p == 4) {
            DeleteBookmarkToAnotherBks(dst.c_str());
            DeleteXmlToAnotherBks(dst.c_str());
        } else if (planFlag == 4 && p != 4) {
            DeleteXmlToAnotherBks(dst.c_str());
        }
        if (!sourceGone) {
            ShowErrorMessage3(hwnd, L"移動元のアルバムフォルダを削除できませんでした。", src.c_str(), 0);
            arrived = i;
            break;
        }
    }
    WriteMovedBoxes(boxes, dataDir, first, arrived);
    // The reopening renumbers the albums left and lowers the BOX ranges over the gaps.
    OpenBookshelf(hwnd, 1);
    ClearAlbumSelection();
    SetCursor(old);
    InvalidateRect(g.hwndMain, nullptr, FALSE);
    return BoxAlbumOut(hwnd, g.bks.nFocusAbm) ? 1 : 0;
}

int MoveAlbumToAnotherBksCmdProc(HWND hwnd)
{
    if (!BoxAlbumIn(hwnd, g.bks.nFocusAbm)) return 0;
    if (g.bViewer || g.nAbm <= 0) return 0;
    int target = SelectBookshelfCmdProc(hwnd, 2);
    if (g.hwndMain) ShowWindow(g.hwndMain, SW_SHOW);
    return MoveSelectedAlbumsToBks(hwnd, target);
}
