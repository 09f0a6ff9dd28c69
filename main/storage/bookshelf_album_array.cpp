#include "main/storage/bookshelf_album_array.h"

#include <algorithm>
#include <cwchar>
#include <string>

#include "main/storage/abm_facts.h"
#include "main/storage/bookshelf_view.h"
#include "main/storage/abm_paths.h"
#include "main/storage/frame_selection.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/album_animation_thread.h"
#include "main/storage/bookshelf_fs.h"
#include "main/storage/bookshelf_new_profile.h"
#include "main/storage/box_storage.h"
#include "main/storage/storage_hooks.h"
#include "main/startup/app_log.h"
#include "main/startup/cloud_sync_guard.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "main/startup/profile_writers.h"
#include "platform/Corvell/corvell.h"

namespace {

constexpr wchar_t kNoMemory[] = L"メモリーが足りません。";          // message 1602
constexpr wchar_t kLockFailed[] = L"本棚のロックに失敗しました。";  // message 32715

ABM_WND *Albums() { return static_cast<ABM_WND *>(g.lpAbm); }
std::wstring AlbumFolder(int i) { return bksfs::Join(g.bks.szDataDir, std::to_wstring(i)); }
bool IsSyncGuarded() { return g.bks.nSyncType == 1 || g.bks.nSyncType == 2 || g.bks.nSyncType == 4; }
bool IsBoxWeb() { return g.bks.nSyncType == BKS_SYNC_BOXWEB && g.bks.nSyncFolder == 1; }


void AfterCountChange()
{
    ClampShelfScrollPos(ShelfScrollMax());
    FitShelfWindow();
}

bool ShelfWindowOpen() { return g.hwndMain && IsWindow(g.hwndMain); }

// The shared lock around a change of the album order, taken (bTake) or released. 0 when the
// program had to go back to the bookshelf choice or the lock is another computer's.
int SharedLockStep(bool bTake)
{
    if (!g.bShared) return 1;
    if (IsBoxWeb() && BoxLockAndDownloadNetProf(g.szInstallDir, g.bks.szDataDir) < 0) {
        ReturnToBookshelfChoice(g.hwndMain);
        return 0;
    }
    if (IsSyncGuarded() && !CheckCloudSyncRunning()) {
        ReturnToBookshelfChoice(g.hwndMain);
        return 0;
    }
    if (bTake) {
        if (!SetSharedBksLock(1)) {
            ShowErrorMessage3(GetFocus(), kLockFailed, nullptr, 0);
            // The storage's own lock was taken for this change: it is given back, or every
            // other computer stays locked out of the bookshelf.
            if (IsBoxWeb()) BoxUploadNetProfAndUnlock(g.szInstallDir, g.bks.szDataDir);
            return 0;
        }
    } else {
        SetSharedBksLock(0);
    }
    if (IsBoxWeb() && BoxUploadNetProfAndUnlock(g.szInstallDir, g.bks.szDataDir) < 0) {
        ReturnToBookshelfChoice(g.hwndMain);
        return 0;
    }
    return 1;
}

// Moves album a (already in "temp" and kept in `kept`) to place b, shifting the albums
// between. On a failed folder move album a stays where the shift stopped (*pnAt). 1 when it
// reached b.
int ShiftAlbums(int a, int b, const ABM_WND &kept, const std::wstring &temp, int *pnAt)
{
    ABM_WND *A = Albums();
    const int step = b < a ? -1 : 1;
    for (int s = a; s != b; s += step) {
        const int from = s + step;  // the neighbour that takes place s
        A[s] = A[from];
        if (RenameAbmFolder(from, s)) continue;
        const wchar_t *tag = step < 0 ? L"1" : L"2";
        WriteDebugTraceF(L"MoveAlbum", L"RenameAlbumDir Error%ls.  i=%d", tag, s);
        A[from] = A[s];
        if (!RenameAbmFolder(s, from)) WriteDebugTraceF(L"MoveAlbum", L"RenameAlbumDir Error%ls-1.  i=%d", tag, s);
        A[s] = kept;
        *pnAt = s;
        if (!bksfs::Move(temp, AlbumFolder(s)))
            WriteDebugTraceF(L"MoveAlbum", L"MoveFile Error%ls-2.  buf1:%ls → buf3%ls", tag, temp.c_str(), AlbumFolder(s).c_str());
        ShowErrorMessage(GetFocus(), 1609);
        return 0;
    }
    return 1;
}

} // namespace

int AddNewAlbum(HWND owner, const ABM_WND *abm_w)
{
    if (!g.bDataWritable) return 0;
    ABM_WND work;
    if (abm_w)
        work = *abm_w;
    else
        InitAbmWnd(&work);
    const int n = g.nAbm;
    if (n > 0) {
        StopAlbumLoaders(0, n - 1);
        CloseAlbumImageWindows(0, n - 1);
    }
    work.nNum = work.nNum < 6 ? 6 : (work.nNum + 5) / 6 * 6;
    const std::wstring folder = AlbumFolder(n);
    if (!CreateNewAlbumProfile(folder.c_str(), work.nNum, work.szName, work.nCover, work.nLayout, work.AbmSfc,
                               g.bks.nPlanFlag != 4))
        return 0;
    // The record holds no frames of its own until the album is opened.
    work.hWnd = nullptr;
    work.lpFrame = nullptr;

    {
        AbmAnimationPause pause;
        void *grown = ReAllocPtr(g.lpAbm, size_t(n + 1) * sizeof(ABM_WND));
        if (!grown) {
            pause.Resume();
            ShowErrorMessage3(owner, kNoMemory, nullptr, 0);
            return 0;
        }
        g.lpAbm = grown;
        Albums()[n] = work;
        g.nAbm = n + 1;
    }

    AfterCountChange();
    if (ShelfWindowOpen()) {
        if (n == 0) RemakeShelfButtons();
        InvalidateRect(g.hwndMain, nullptr, TRUE);
    }
    if (IsBoxWeb() && BoxUploadAlbum(g.szInstallDir, folder.c_str(), n) < 0) {
        ReturnToBookshelfChoice(owner);
        return 0;
    }
    return 1;
}

int InsertNewAlbum(HWND owner, int pos, const ABM_WND *abm_w)
{
    if (!g.bDataWritable || !AddNewAlbum(owner, abm_w)) return 0;
    return g.nAbm < 2 || MoveAlbum(g.nAbm - 1, pos) ? 1 : 0;
}

int DeleteAbmEntry(HWND, int a)
{
    if (g.nAbm == 0) return 1;
    if (!g.bDataWritable) return 0;
    if (a < 0 || a >= g.nAbm) return 0;
    ABM_WND *A = Albums();
    ClearAbmSelection(&A[a]);
    if (A[a].hWnd) {
        DestroyWindow(A[a].hWnd);
        A[a].hWnd = nullptr;
    }
    const int left = g.nAbm - 1;
    {
        AbmAnimationPause pause;
        StopAlbumLoaders(a, g.nAbm - 1);
        CloseAlbumImageWindows(a, g.nAbm - 1);
        // The album stays, with its record and its number, when its folder cannot go.
        if (!RemoveAbmFolder(a)) return 0;
        for (int i = a; i + 1 < g.nAbm; ++i) A[i] = A[i + 1];
        if (left == 0) {
            FreePtr(&g.lpAbm);
        } else {
            // A shrink that fails leaves the block as it was, one record too long, which loses
            // nothing: the album is gone, the folders moved, and the records follow them as
            // after any deletion, so that the callers move the BOX ranges down too.
            if (void *shrunk = ReAllocPtr(g.lpAbm, size_t(left) * sizeof(ABM_WND))) g.lpAbm = shrunk;
        }
        g.nAbm = left;
        ClampBksCurrentAlbum(left);
    }
    AfterCountChange();
    if (ShelfWindowOpen()) {
        if (left == 0) RemakeShelfButtons();
        InvalidateRect(g.hwndMain, nullptr, TRUE);
    }
    return 1;
}

int MoveAlbum(int a, int b, int *pnAt)
{
    int at = a;
    if (!pnAt) pnAt = &at;
    *pnAt = a;
    if (!g.bDataWritable) return 0;
    const int n = g.nAbm;
    if (n == 1 || a < 0 || b < 0 || a >= n || b >= n || a == b) {
        if (a >= 0 && a < n && b >= 0 && b < n) *pnAt = b;
        return 1;
    }
    if (!SharedLockStep(true)) return 0;

    const bool tree = IsTreeViewMode() != 0;
    const int lo = std::min(a, b), hi = std::max(a, b);
    // In the tree view no album window animates, and the albums' loaders keep running.
    ThreadPause pause(tree ? nullptr : GetAlbumAnimationThread());
    if (!tree) StopAlbumLoaders(a, b);
    CloseAlbumImageWindows(lo, hi);

    const ABM_WND kept = Albums()[a];
    const std::wstring temp = bksfs::Join(g.bks.szDataDir, L"temp");
    const std::wstring folderA = AlbumFolder(a);
    DeleteAllFilesUnderDir(temp.c_str());
    int result = 0;
    if (!bksfs::Move(folderA, temp)) {
        WriteDebugTraceF(L"MoveAlbum", L"MoveFile Error.  buf1:%ls → buf3%ls", folderA.c_str(), temp.c_str());
        if (bksfs::IsDir(temp)) RecursiveCopy(temp.c_str(), folderA.c_str(), TRUE);
        ShowErrorMessage(GetFocus(), 1609);
    } else if (ShiftAlbums(a, b, kept, temp, pnAt)) {
        Albums()[b] = kept;
        *pnAt = b;
        const std::wstring folderB = AlbumFolder(b);
        if (!bksfs::Move(temp, folderB)) {
            WriteDebugTraceF(L"MoveAlbum", L"MoveFile Error.  buf3:%ls → buf1%ls", temp.c_str(), folderB.c_str());
            ShowErrorMessage(GetFocus(), 1609);
            RecursiveCopy(temp.c_str(), folderB.c_str(), TRUE);
        } else {
            RenumberAlbumImageWindows(a, b);
            result = 1;
        }
    }

    RemarkAbmInUse(a, b);
    // The animation goes on whether or not the lock could be given back.
    const int unlocked = SharedLockStep(false);
    pause.Resume();
    if (!unlocked) return 0;
    if (!tree) {
        if (ShelfWindowOpen()) InvalidateRect(g.hwndMain, nullptr, TRUE);
        for (int i = 0; i < g.nAbm; ++i)
            if (Albums()[i].hWnd) InvalidateRect(Albums()[i].hWnd, nullptr, TRUE);
    }
    return result;
}

int MoveAlbumsInTurn(const int (*moves)[2], int count)
{
    for (int i = 0; i < count; ++i) {
        int at = moves[i][0];
        if (MoveAlbum(moves[i][0], moves[i][1], &at)) continue;
        // A move that reported a failure may still have carried the album somewhere.
        bool restored = at == moves[i][0] || MoveAlbum(at, moves[i][0]);
        for (int k = i - 1; restored && k >= 0; --k) restored = MoveAlbum(moves[k][1], moves[k][0]) != 0;
        WriteDebugTraceF(L"MoveAlbumsInTurn", L"move %d of %d failed (%d -> %d), order %ls", i + 1, count, moves[i][0],
                         moves[i][1], restored ? L"restored" : L"not restored");
        return restored ? 0 : -1;
    }
    return 1;
}

void RemarkAbmInUse(int, int)
{
    if (!g.bShared) return;
    if (IsSyncGuarded() && !CheckCloudSyncRunning()) {
        ReturnToBookshelfChoice(g.hwndMain);
        return;
    }
    SetProfileString(L"USEDABM", nullptr, nullptr, g.szNetProf);
    for (int i = 0; i < g.nAbm; ++i)
        if (Albums()[i].hWnd) SetProfileString(L"USEDABM", std::to_wstring(i).c_str(), g.szComputerId, g.szNetProf);
}
