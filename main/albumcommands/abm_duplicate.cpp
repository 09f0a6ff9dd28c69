// Album duplication: the current album's folder and record copied into a new album after it,
// its pictures turned into reserved frames when the user asks for a light copy.
#include "main/albumcommands/abm_create.h"
#include "main/albumcommands/abm_bks_commands.h"
#include "main/albumwindow/album_reserve.h"
#include "main/startup/modal.h"
#include "main/storage/box_profile.h"
#include "main/storage/box_profile_ranges.h"
#include "main/entry/bks_selection.h"
#include "main/startup/cloud_sync_guard.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/progress.h"
#include "main/storage/abm_paths.h"
#include "main/storage/bookshelf_album_array.h"
#include "platform/Corvell/corvell.h"
#include <cmath>

namespace {

constexpr int IDC_AS_RESERVED = 13266;

INT_PTR CALLBACK AbmSizeDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG:
        SetWindowLongPtrW(dlg, DWLP_USER, lp);
        BeginModal();
        CheckDlgButton(dlg, IDC_AS_RESERVED, BST_UNCHECKED);
        CenterWindow(dlg);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case IDOK:
            *reinterpret_cast<int *>(GetWindowLongPtrW(dlg, DWLP_USER)) = IsDlgButtonChecked(dlg, IDC_AS_RESERVED) == BST_CHECKED;
            EndDialog(dlg, IDOK);
            return TRUE;
        case IDCANCEL:
            EndDialog(dlg, 0);
            return TRUE;
        }
        return FALSE;
    case WM_DESTROY:
        EndModal(GetWindow(dlg, GW_OWNER));
        return FALSE;
    }
    return FALSE;
}

int Duplicate(HWND owner, bool asReserved)
{
    const int n = g.bks.nFocusAbm;
    if (n < 0 || n >= g.nAbm) return 0;
    ABM_WND *A = static_cast<ABM_WND *>(g.lpAbm);
    if (A[n].hWnd) {
        DestroyWindow(A[n].hWnd);
        A[n].hWnd = nullptr;
    }
    HCURSOR old = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    const int ok = n + 1 < g.nAbm ? InsertNewAlbum(owner, n + 1, nullptr) : AddNewAlbum(owner, nullptr);
    if (!ok) {
        SetCursor(old);
        return 0;
    }
    A = static_cast<ABM_WND *>(g.lpAbm);
    const int t = g.bks.nSyncType;
    if ((t == BKS_SYNC_DROPBOX || t == BKS_SYNC_BOXSYNC || t == BKS_SYNC_BOXDRIVE) && !CheckCloudSyncRunning()) {
        SetCursor(old);
        ReturnToBksSelection(owner);
        return 0;
    }
    wchar_t src[MAX_PATH], dst[MAX_PATH];
    GetAbmDir(&A[n], src);
    GetAbmDir(&A[n + 1], dst);
    double mb = 0;
    GetFileSizeUnderDir(src, &mb, nullptr);
    StartProgress(L"", int(std::lround(mb * 1024.0)) + 1, 0);
    double kb = 0;
    const int copied = CopyFolderWithProgress(src, dst, &kb);
    EndProgress();
    if (!copied) {
        // The half-filled copy goes again, so that no album stands on the shelf with a part
        // of the other's files and an empty profile.
        DeleteAbmEntry(owner, n + 1);
        SetCursor(old);
        ShowErrorMessage(owner, 1609);
        return 0;
    }
    ABM_WND copy = A[n];
    copy.hWnd = nullptr;
    copy.lpFrame = nullptr;
    copy.lpView = nullptr;
    copy.lpSelFrame = nullptr;
    copy.nSelFrame = 0;
    copy.lpUnclaimed = nullptr;
    copy.nUnclaimed = 0;
    copy.thread = MY_THREAD{};
    // The multi-image file, its viewer window and timer, and a free-form text waiting to be
    // placed are the original's own: the copy starts without them.
    copy.hwndMultiImg = nullptr;
    copy.szMultiImgFile[0] = 0;
    copy.nMultiImgTimer = 0;
    copy.bWaitMultiImg = 0;
    copy.fxPlacing = ABM_WND::FX_TEXT_PLACING{};
    A[n + 1] = copy;
    if (asReserved && !ReserveAllFrameImages(owner, &A[n + 1])) {
        SetCursor(old);
        return 0;
    }
    SetCursor(old);
    if (g.hwndMain) InvalidateRect(g.hwndMain, nullptr, TRUE);
    return 1;
}

} // namespace

int DuplicateAlbum(HWND owner) { return Duplicate(owner, false); }

int DuplicateAlbumAsReserved(HWND owner) { return Duplicate(owner, true); }

int DuplicateAlbumCmdProc(HWND owner, ABM_WND *)
{
    wchar_t boxProf[MAX_PATH] = L"";
    const BOOL hasBoxProf = GetBoxProfPath(boxProf, MAX_PATH);
    int asReserved = 0;
    if (DialogBoxParamW(g.hInst, L"ABMSIZEDLG", owner, AbmSizeDlgProc, reinterpret_cast<LPARAM>(&asReserved)) != IDOK)
        return 1;
    const int n = g.bks.nFocusAbm;
    const int ok = asReserved ? DuplicateAlbumAsReserved(owner) : DuplicateAlbum(owner);
    if (ok && hasBoxProf) UpdateBoxProfForInsert(boxProf, n, TRUE);
    return ok;
}
