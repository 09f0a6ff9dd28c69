// The bookshelf command dispatcher and the album deletion of the shelf.
#include "main/shelfwindow/shelf_window.h"
#include "main/shelfwindow/shelf_layout.h"
#include "main/shelfwindow/shelf_state.h"
#include "main/startup/bks_selection.h"
#include "main/startup/cloud_sync_guard.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/bookshelf_album_array.h"
#include "main/storage/bookshelf_select_dialogs.h"
#include "main/storage/box_profile.h"
#include "main/storage/box_profile_ranges.h"
#include <cwchar>

namespace {

enum : int {
    CMD_EXIT = 10820, CMD_MINIMIZE = 10821, CMD_SELECT_BKS = 10828,
};

int CountFramesWithPicture(const ABM_WND *a)
{
    int n = 0;
    if (a->lpFrame)
        for (int i = 0; i < a->nNum; ++i)
            if (a->lpFrame[i].szFile[0]) ++n;
    return n;
}

} // namespace

// Refuses albums hidden in a closed BOX (nothing is deleted, and the caller is told so).
int DeleteAlbumCmdProc(HWND hwnd, ABM_WND *a, int)
{
    int i = a ? int(a - static_cast<ABM_WND *>(g.lpAbm)) : -1;
    if (!g.nAbm || i < 0 || i >= g.nAbm) return 0;
    wchar_t path[MAX_PATH];
    GetBoxProfPath(path, MAX_PATH);
    BOX_POS pos = {};
    if (FindBoxOfAlbum(path, i, &pos) && !IsBoxOpen(pos.nBox)) {
        ShowMessageBox(hwnd, L"BOX未展開でのアルバム削除は行なえません。\nBOX展開後、アルバムを選択してから行なってください。",
                       L"アルバムの削除", MB_ICONWARNING);
        return 0;
    }
    wchar_t text[512];
    _snwprintf(text, 511, L"アルバム「%ls」を削除します。\n\r\n\rこのアルバムには %d 枚の画像が入っています。", a->szName,
               CountFramesWithPicture(a));
    text[511] = 0;
    if (ShowMessageBox(hwnd, text, L"データの削除", MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON2) != IDOK) return 0;
    if (ShowMessageBox(hwnd, L"削除したアルバムは元に戻せません。削除してよろしいですか？", L"データの削除",
                       MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return 0;
    if (!DeleteAbmEntry(hwnd, i)) return 0;
    UpdateBoxProfForRemove(i);
    ClampShelfScrollPos(GetShelfScrollMax());
    InvalidateRect(hwnd, nullptr, FALSE);
    return 1;
}

int DeleteSelectedAlbums(HWND hwnd, int flag)
{
    if (!IsAlbumMultiSelected()) {
        ABM_WND *a = ShelfAlbum(g.bks.nFocusAbm);
        if (a && a->hWnd) return 0;
        return a ? DeleteAlbumCmdProc(hwnd, a, flag) : 0;
    }
    g_shelf.bSelMarksHidden = 1;
    int r = 0;
    for (int n = g_shelf.nAbmSelect; n >= 0; --n) {
        int k = GetNthSelectedAlbum(n);
        r = DeleteAlbumCmdProc(hwnd, ShelfAlbum(k), flag);
        if (!r) break;
        if ((g.bks.nSyncType == 1 || g.bks.nSyncType == 2 || g.bks.nSyncType == 4) && !CheckCloudSyncRunning()) {
            g_shelf.bSelMarksHidden = 0;
            ReturnToBksSelection(hwnd);
            return 0;
        }
        if (k == 0) break;
    }
    g_shelf.bSelMarksHidden = 0;
    if (r) ClearAlbumSelection();
    InvalidateRect(hwnd, nullptr, FALSE);
    return r;
}

LRESULT BksMsgCommand(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    g_shelf.bMenuSheetCmdPending = 0;
    int id = LOWORD(wp);
    switch (id) {
    case CMD_EXIT: PostMessageW(hwnd, WM_CLOSE, 0, 0); return 0;
    case CMD_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); return 0;
    case CMD_SELECT_BKS: SelectBookshelfCmdProc(hwnd, 0); return 0;
    default: break;
    }
    if (id >= 10822 && id <= 10827)
        ShowInformation3(hwnd, L"この機能はまだ使用できません。", nullptr, 0);
    return 0;
}
