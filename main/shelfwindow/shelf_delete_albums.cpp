// Deleting albums from the shelf: the two questions, the emptying into the deleted-images
// album, the removal of folder and record, and the removal of every empty album.
#include "main/shelfwindow/shelf_commands.h"
#include "main/shelfwindow/shelf_guards.h"
#include "main/shelfwindow/shelf_layout.h"
#include "main/shelfwindow/shelf_state.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/shelfwindow/tree_frame.h"
#include "main/albumcommands/abm_bks_commands.h"
#include "main/albumcommands/abm_commands.h"
#include "main/albumcommands/del_data_dialog.h"
#include "main/albumcommands/frame_ops.h"
#include "main/entry/bks_selection.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "main/startup/progress.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/album_profile_ops.h"
#include "main/storage/bks_commands.h"
#include "main/storage/bookshelf_album_array.h"
#include "main/storage/box_profile.h"
#include "main/storage/box_profile_ranges.h"
#include "platform/Corvell/corvell.h"
#include <commctrl.h>
#include <algorithm>
#include <cwchar>

namespace {

constexpr int IDC_DEL_YES = 13472, IDC_DEL_NO = 32766, CMD_DEL_CLOSE = 14823;

// Sizes at the screen's dpi, divided as whole numbers.
int Scaled(int n) { return n * (g.nDpi ? g.nDpi : 96) / 96; }

// The second question: only its two buttons end it.
INT_PTR ReconfirmMessage(HWND hdlg, UINT msg, WPARAM wp, HWND owner)
{
    switch (msg) {
    case WM_CLOSE: PostMessageW(hdlg, WM_COMMAND, CMD_DEL_CLOSE, 0); return TRUE;
    case WM_COMMAND:
        if (LOWORD(wp) == IDC_DEL_YES) EndDialog(hdlg, 6);
        else if (LOWORD(wp) == IDC_DEL_NO) EndDialog(hdlg, 7);
        return TRUE;
    case WM_DESTROY: EndModal(owner); return FALSE;
    default: return FALSE;
    }
}

int AskTwice(HWND hwnd, ABM_WND *a)
{
    if (AskDeleteAlbum(hwnd, a) != 6) return 0;
    BeginModal();
    INT_PTR r = DialogBoxParamW(g.hInst, L"IDD_DEL_REKAKUNIN", hwnd, DelReconfirmDlgProc, LPARAM(hwnd));
    if (r == -1) EndModal(hwnd);
    return r == 6;
}

// In the tree view the album to be emptied or removed must not stay shown in the thumbnail
// pane: selecting the node above the command's item lets the pane go of it (its cells, its
// frames written back and freed, its in-use mark). The command's item is the tree's selection,
// which the frame takes as each command comes; the selection itself is asked, as an item taken
// earlier is gone once the tree was made again. An item with no node above it is the
// bookshelf's own: no album was picked in the tree, so nothing may be deleted (false).
bool SelectParentOfCommandItem()
{
    if (!IsTreeViewMode() || !g_tvFrame.hwndTree) return true;
    HTREEITEM item = TreeView_GetSelection(g_tvFrame.hwndTree);
    HTREEITEM parent = item ? TreeView_GetParent(g_tvFrame.hwndTree, item) : nullptr;
    if (!parent) return false;
    TreeView_Expand(g_tvFrame.hwndTree, parent, TVE_TOGGLE);
    TreeView_SelectItem(g_tvFrame.hwndTree, parent);
    if (g_tvFrame.nSelAbm >= 0) TvChangeSelection(parent);
    return true;
}

// The tree made again over the albums left, with the focus back on it.
void RefillTree()
{
    if (!IsTreeViewMode() || !g_tvFrame.hwndTree) return;
    TvRefreshTree();
    SetFocus(g_tvFrame.hwndTree);
}

int IndexOf(const ABM_WND *a)
{
    if (!a || !g.lpAbm) return -1;
    long long i = a - static_cast<const ABM_WND *>(g.lpAbm);
    return i >= 0 && i < g.nAbm ? int(i) : -1;
}

} // namespace

namespace {

constexpr wchar_t kAlbumQuestion[] = L"本当に削除してよろしいですか?";
constexpr wchar_t kBookshelfQuestion[] = L"本当に本棚のデータを全て削除してよろしいですか？";

const wchar_t *Question(HWND hdlg) { return static_cast<const wchar_t *>(GetPropW(hdlg, kReconfirmQuestionProp)); }

// The warning icon and the question, painted as the dialog's only text.
void PaintReconfirm(HWND hdlg)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hdlg, &ps);
    HICON icon = nullptr;
    if (HMODULE shell = LoadLibraryExW(L"shell32.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE)) {
        icon = static_cast<HICON>(LoadImageW(shell, MAKEINTRESOURCEW(161), IMAGE_ICON, Scaled(32), Scaled(32), 0));
        FreeLibrary(shell);
    }
    if (!icon) icon = static_cast<HICON>(LoadImageW(nullptr, IDI_QUESTION, IMAGE_ICON, 0, 0, LR_SHARED));
    DrawIconEx(dc, Scaled(20), Scaled(35), icon, Scaled(32), Scaled(32), 0, nullptr, DI_NORMAL);
    HFONT font = CreateReconfirmFont();
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    if (const wchar_t *text = Question(hdlg)) TextOutW(dc, Scaled(80), Scaled(40), text, int(wcslen(text)));
    SelectObject(dc, old);
    DeleteObject(font);
    EndPaint(hdlg, &ps);
}

INT_PTR ReconfirmDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp, const wchar_t *question)
{
    auto owner = reinterpret_cast<HWND>(GetWindowLongPtrW(hdlg, DWLP_USER));
    switch (msg) {
    case WM_INITDIALOG:
        SetWindowLongPtrW(hdlg, DWLP_USER, lp);
        SetPropW(hdlg, kReconfirmQuestionProp, HANDLE(question));
        EnableMenuItem(GetSystemMenu(hdlg, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
        return TRUE;
    case WM_PAINT: PaintReconfirm(hdlg); return TRUE;
    case WM_DESTROY: RemovePropW(hdlg, kReconfirmQuestionProp); return ReconfirmMessage(hdlg, msg, wp, owner);
    default: return ReconfirmMessage(hdlg, msg, wp, owner);
    }
}

// The bookshelf's question is longer than the album's: its dialog is 225 x 100 dialog units,
// and wide enough for the question at the screen's size, the two buttons at its lower right.
void SizeBookshelfReconfirm(HWND hdlg)
{
    RECT want = {0, 0, 225, 100}, margin = {0, 0, 8, 8};
    MapDialogRect(hdlg, &want);
    MapDialogRect(hdlg, &margin);
    HDC dc = GetDC(hdlg);
    HFONT font = CreateReconfirmFont();
    HGDIOBJ old = SelectObject(dc, font);
    SIZE text = {};
    GetTextExtentPoint32W(dc, kBookshelfQuestion, int(wcslen(kBookshelfQuestion)), &text);
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(hdlg, dc);
    const int cx = std::max<int>(want.right, Scaled(80) + text.cx + Scaled(20));
    RECT frame = {0, 0, cx, want.bottom};
    AdjustWindowRectEx(&frame, DWORD(GetWindowLongPtrW(hdlg, GWL_STYLE)), FALSE, DWORD(GetWindowLongPtrW(hdlg, GWL_EXSTYLE)));
    SetWindowPos(hdlg, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top, SWP_NOMOVE | SWP_NOZORDER);
    int right = cx - margin.right;
    for (int id : {IDC_DEL_NO, IDC_DEL_YES}) {
        HWND b = GetDlgItem(hdlg, id);
        RECT r;
        GetWindowRect(b, &r);
        const int w = r.right - r.left, h = r.bottom - r.top;
        SetWindowPos(b, nullptr, right - w, want.bottom - margin.bottom - h, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        right -= w + margin.right;
    }
    CenterWindow(hdlg);
}

} // namespace

HFONT CreateReconfirmFont()
{
    LOGFONTW lf = {};
    lf.lfHeight = Scaled(12);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    wcscpy(lf.lfFaceName, L"ＭＳ Ｐゴシック");
    return CreateFontIndirectW(&lf);
}

// The dialog parameter is the owner window.
INT_PTR CALLBACK DelReconfirmDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp)
{
    return ReconfirmDlgProc(hdlg, msg, wp, lp, kAlbumQuestion);
}

INT_PTR CALLBACK DelBksReconfirmDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp)
{
    INT_PTR r = ReconfirmDlgProc(hdlg, msg, wp, lp, kBookshelfQuestion);
    if (msg == WM_INITDIALOG) SizeBookshelfReconfirm(hdlg);
    return r;
}

int DeleteAlbumCmdProc(HWND hwnd, ABM_WND *a, int bForce)
{
    int i = IndexOf(a);
    if (g.nAbm <= 0 || i < 0) return DELABM_NOT_DELETED;
    if (!BoxShelfIn(hwnd)) return DELABM_NOT_DELETED;
    wchar_t path[MAX_PATH];
    GetBoxProfPath(path, MAX_PATH);
    BOX_POS pos = {};
    if (FindBoxOfAlbum(path, i, &pos) && !IsBoxOpen(pos.nBox)) {
        ShowMessageBox(hwnd, LoadMyString(g.hInst, 16019), L"アルバムの削除", MB_ICONWARNING);
        return DELABM_KEPT;
    }
    if (!a->hWnd && ExistAbmPassword(a) && !QueryAbmPassword(hwnd, a)) return DELABM_NOT_DELETED;
    if (!AskTwice(hwnd, a)) return DELABM_NOT_DELETED;
    if (!SelectParentOfCommandItem()) return DELABM_NOT_DELETED;
    a = ShelfAlbum(i);
    int r = 1;
    if (!bForce && a->nAbmKind == 0) r = ClearAlbumCmdProc(hwnd, a, 0);
    if (r == 0) return DELABM_NOT_DELETED;
    bool removed = false;
    if (r == 1) {
        if (!DeleteAbmEntry(hwnd, i)) return DELABM_NOT_DELETED;
        removed = true;
    }
    if (removed) UpdateBoxProfForRemove(i);
    RefillTree();
    ClampShelfScrollPos(GetShelfScrollMax());
    if (g.hwndMain) InvalidateRect(g.hwndMain, nullptr, FALSE);
    if (!BoxShelfOut(hwnd)) return DELABM_NOT_DELETED;
    return removed ? DELABM_DELETED : DELABM_KEPT;
}

int DeleteSelectedAlbums(HWND hwnd, int flag)
{
    if (!IsAlbumMultiSelected()) {
        ABM_WND *a = ShelfAlbum(g.bks.nFocusAbm);
        if (!a || a->hWnd) return 0;
        return DeleteAlbumCmdProc(hwnd, a, flag) == DELABM_DELETED;
    }
    g_shelf.bSelMarksHidden = 1;
    int deleted = 0, r = DELABM_KEPT;
    // From the last selected album to the first, so that the ones still to come keep their index.
    for (int n = g_shelf.nAbmSelect; n >= 0 && r != DELABM_NOT_DELETED; --n) {
        r = DeleteAlbumCmdProc(hwnd, ShelfAlbum(GetNthSelectedAlbum(n)), flag);
        if (r == DELABM_DELETED) ++deleted;
        if (IsCloudMode() && !SyncClientCheck(hwnd)) {
            g_shelf.bSelMarksHidden = 0;
            return 0;
        }
    }
    g_shelf.bSelMarksHidden = 0;
    if (deleted) ClearAlbumSelection();
    if (g.hwndMain) InvalidateRect(g.hwndMain, nullptr, FALSE);
    return deleted > 0;
}

int DeleteEmptyAlbums(HWND hwnd)
{
    if (g.nAbm <= 0) return 1;
    if (!BoxShelfIn(hwnd)) return 0;
    SelectParentOfCommandItem();
    int result = 1, examined = 0;
    StartProgress(L"空のアルバムを削除しています", g.nAbm, TRUE);
    for (int i = 0; i < g.nAbm && !IsProgressAborted(); ++i) {
        ABM_WND *a = ShelfAlbum(i);
        if (a->nAbmKind == 0) {
            if (a->hWnd) DestroyWindow(a->hWnd);
            a = ShelfAlbum(i);
            if (!LoadAlbumProfile(a, 0, 1, 0)) {
                result = 0;
                break;
            }
            // A profile read only up to damage holds frames beyond it that were not read: what
            // was read says nothing of whether the album is empty, and it stays as it is.
            if (IsAbmProfileReadShort(a)) {
                FreeAlbumFrames(a);
                result = 0;
                StepProgress(++examined);
                continue;
            }
            int last = -1;
            for (int n = a->nNum - 1; n >= 0 && last < 0; --n)
                if (a->lpFrame[n].szFile[0]) last = n;
            SaveAlbumProfile(a, 1, 0, 1);
            if (last < 0) {
                if (!DeleteAbmEntry(hwnd, i)) {
                    result = 0;
                    break;
                }
                UpdateBoxProfForRemove(i);
                --i;  // the album that moved into this place comes next
            }
        }
        StepProgress(++examined);
    }
    EndProgress();
    if (!BoxShelfOut(hwnd)) return 0;
    RefillTree();
    ClampShelfScrollPos(GetShelfScrollMax());
    if (g.hwndMain) InvalidateRect(g.hwndMain, nullptr, FALSE);
    return result;
}
