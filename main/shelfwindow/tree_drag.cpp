// Dragging in the tree-view form. A selected album or BOX node dragged onto another node moves
// on the bookshelf (the album folders, the album array and the BOX profile change together);
// files dropped on the thumbnail pane are inserted into the shown album.
#include "main/shelfwindow/tree_drag.h"
#include "main/shelfwindow/shelf_guards.h"
#include "main/shelfwindow/shelf_layout.h"
#include "main/shelfwindow/shelf_skin.h"
#include "main/shelfwindow/shelf_spine_drag.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumcommands/insert_job.h"
#include "main/albumwindow/album_drop.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_view.h"
#include "main/design/design_packs.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/window_kinds.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/bookshelf_album_array.h"
#include "main/shelfwindow/box_commands.h"
#include "main/storage/box_profile.h"
#include "main/storage/box_profile_ranges.h"
#include "main/storage/netprof_file.h"
#include "main/storage/box_storage.h"
#include "main/startup/cloud_sync_guard.h"
#include "platform/Corvell/album_files.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/image_checks.h"
#include <windowsx.h>
#include <array>
#include <cwchar>
#include <vector>

namespace {

constexpr wchar_t kIntakeCaption[] = L"ファイル取込み";

HTREEITEM HitItem(HWND tree, POINT screen)
{
    TVHITTESTINFO ht = {};
    ht.pt = screen;
    ScreenToClient(tree, &ht.pt);
    HTREEITEM item = TreeView_HitTest(tree, &ht);
    return item && (ht.flags & TVHT_ONITEM) ? item : nullptr;
}

bool SameNode(const TV_NODE &a, const TV_NODE &b) { return a.nBks == b.nBks && a.nAbm == b.nAbm && a.nBox == b.nBox; }

HTREEITEM FindBoxItem(HTREEITEM parent, int nBox)
{
    HWND tree = g_tvFrame.hwndTree;
    for (HTREEITEM c = TreeView_GetChild(tree, parent); c; c = TreeView_GetNextSibling(tree, c)) {
        TV_NODE *n = nullptr;
        if (TvGetItemInfo(c, &n) && n->nAbm == -1 && n->nBox == nBox) return c;
    }
    return nullptr;
}

// Moves BOX `nBox` to the place the target node names; the BOX's new number, 0 when nothing
// moved. The albums move first, all or none, and only then the BOX entry.
int MoveBoxTo(HWND owner, const wchar_t *path, int nBox, const TV_NODE &dst)
{
    int f = 0, c = 0, t = 0, c2 = 0;
    GetBoxAbmRange(path, nBox, &f, &c);
    if (c <= 0) return 0;
    bool boxTarget = dst.nBox > 0;
    if (boxTarget) {
        GetBoxAbmRange(path, dst.nBox, &t, &c2);
    } else {
        BOX_POS pos = {};
        if (FindBoxOfAlbum(path, dst.nAbm, &pos)) {
            int ignored = 0;
            GetBoxAbmRange(path, pos.nBox, &t, &ignored);
        } else {
            t = dst.nAbm;
        }
    }
    std::vector<int> moves(size_t(c) * 2);
    for (int i = 0; i < c; ++i) {
        int &from = moves[size_t(i) * 2], &to = moves[size_t(i) * 2 + 1];
        if (t < f) from = f + i, to = t + i;
        else if (boxTarget) from = f + c - 1 - i, to = t + c2 - 1 - i;
        else from = f + c - 1 - i, to = t - i;
    }
    return MoveBoxWithAlbums(owner, path, nBox, t, reinterpret_cast<const int(*)[2]>(moves.data()), c);
}

// Moves album `s` to the place the target node names; its new index, -1 when nothing moved.
int MoveAlbumTo(const wchar_t *path, int s, const TV_NODE &dst)
{
    if (dst.nBox > 0) {
        int f = 0, c = 0;
        GetBoxAbmRange(path, dst.nBox, &f, &c);
        if (c <= 0) return -1;
        if (IsBoxOpen(dst.nBox)) {
            // The album becomes the BOX's last one.
            int u = f + c - 1;
            if (u < s) u = f + c;
            if (!MoveAlbum(s, u)) return -1;
            UpdateBoxProfForMove(path, s, f + c - 1, TRUE);
            return u;
        }
        // A closed BOX is passed over: the album lands beside it.
        int q = f;
        if (q >= s) q = f + c - 1;
        if (!MoveAlbum(s, q)) return -1;
        UpdateBoxProfForMove(path, s, f, FALSE);
        return q;
    }
    if (!MoveAlbum(s, dst.nAbm)) return -1;
    UpdateBoxProfForMove(path, s, dst.nAbm, TRUE);
    return dst.nAbm;
}

int AlbumIndex(const ABM_WND *a) { return g.lpAbm && a ? int(a - static_cast<ABM_WND *>(g.lpAbm)) : -1; }

// A file inside the folder of another album of the open bookshelf than `self`.
bool LiesInOtherAlbum(const wchar_t *file, const ABM_WND *self)
{
    size_t n = wcslen(g.bks.szDataDir);
    if (!n || _wcsnicmp(file, g.bks.szDataDir, n) || file[n] != L'\\') return false;
    const wchar_t *p = file + n + 1;
    int index = 0, digits = 0;
    for (; *p >= L'0' && *p <= L'9' && digits < 6; ++p, ++digits) index = index * 10 + (*p - L'0');
    return digits && *p == L'\\' && index < g.nAbm && index != AlbumIndex(self);
}

bool CanOpenForReading(const wchar_t *path)
{
    HANDLE h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    CloseHandle(h);
    return true;
}

bool FolderSearchable(const wchar_t *dir)
{
    wchar_t pattern[MAX_PATH];
    lstrcpynW(pattern, dir, MAX_PATH);
    if (!AppendPathPart(pattern, MAX_PATH, L"*")) return false;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(pattern, &fd);
    if (h == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_ACCESS_DENIED;
    FindClose(h);
    return true;
}

bool IsSoundFile(const wchar_t *path) { return IsSoundExtension(GetFileExtension(path)) != 0; }

bool IsProtected(const ABM_WND *a) { return a->nAbmKind != 0; }

// The shared-use guards before a node moves. A failed Box step or sync-client check sends the
// frame back to the bookshelf choice through its own message, which closes the album, image
// and photo windows on the way.
bool TreeMoveGuards(HWND frame)
{
    auto abandon = [frame] {
        if (frame && g.msgZedirSelect) PostMessageW(frame, g.msgZedirSelect, 0, 0);
        return false;
    };
    const bool box = IsBoxMode();
    if (box && BoxLockAndDownloadNetProf(g.szInstallDir, g.bks.szDataDir) < 0) return abandon();
    if (IsCloudMode() && !CheckCloudSyncRunning()) return abandon();
    if (!IsBksUsedAlone()) {
        if (box && BoxUploadNetProfAndUnlock(g.szInstallDir, g.bks.szDataDir) < 0) return abandon();
        ShowShelfInUse();
        return false;
    }
    if (box && BoxUploadNetProfAndUnlock(g.szInstallDir, g.bks.szDataDir) < 0) return abandon();
    return true;
}

} // namespace

BOOL TvMoveDraggedNode(HWND frame, const TV_NODE &src, const TV_NODE *dst)
{
    HWND tree = g_tvFrame.hwndTree;
    if (!dst || !tree) return FALSE;
    if (SameNode(src, *dst)) {
        SetFocus(tree);
        return FALSE;
    }
    if (src.nAbm == -1 && src.nBox <= 0) return FALSE;
    if (dst->nAbm == -1 && dst->nBox <= 0) return FALSE;
    if (dst->nBks != g_tvFrame.nBks) return FALSE;
    HTREEITEM root = TreeView_GetRoot(tree);
    if (!root) return FALSE;
    if (!TreeMoveGuards(frame)) return FALSE;

    // The bookshelf node folds while its albums move under it; the shown album is saved and
    // released before its folder can move.
    TreeView_Expand(tree, root, TVE_COLLAPSE);
    TreeView_SelectItem(tree, root);
    TvChangeSelection(root);
    TvDeleteChildItems(root);
    wchar_t path[MAX_PATH];
    GetBoxProfPath(path, MAX_PATH);
    int newBox = 0, newAlbum = -1;
    if (src.nBox > 0) newBox = MoveBoxTo(frame, path, src.nBox, *dst);
    else newAlbum = MoveAlbumTo(path, src.nAbm, *dst);
    InvalidateBoxCache();

    TvInsertAlbumItems(root);
    TreeView_Expand(tree, root, TVE_EXPAND);
    TvRestoreBoxStates();
    HTREEITEM select = nullptr;
    if (src.nBox > 0) select = FindBoxItem(root, newBox ? newBox : src.nBox);
    else select = TvFindItem(nullptr, g_tvFrame.nBks, newAlbum >= 0 ? newAlbum : src.nAbm);
    if (select) TreeView_SelectItem(tree, select);
    return newBox > 0 || newAlbum >= 0;
}

LRESULT TvTreeMsgLbuttondown(HWND tree, WPARAM, LPARAM lp)
{
    if (g.bViewer) return 0;
    POINT pt = {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    ClientToScreen(tree, &pt);
    HTREEITEM dragged = HitItem(tree, pt);
    TV_NODE *rec = nullptr;
    if (!dragged || !TvGetItemInfo(dragged, &rec)) return 0;
    if (rec->nBks != g_tvFrame.nBks || rec->nAbm != g_tvFrame.nSelAbm || (rec->nBox > 0 && rec->nBox != g_tvFrame.nBox))
        return 0;
    int kind = GetTvItemKind(dragged);
    if (kind != TVK_ALBUM && kind != TVK_BOX) return 0;
    const TV_NODE src = *rec;  // the records go when the tree is filled again

    RECT rcTree;
    GetWindowRect(tree, &rcTree);
    SetCapture(tree);
    TV_NODE target = {};
    HTREEITEM last = nullptr;
    POINT ptUp = {};
    bool haveTarget = false, left = false, released = false;
    while (!released && !left && GetCapture() == tree) {
        MSG m;
        if (PeekMessageW(&m, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
            haveTarget = false;
            // With the capture the points are the tree's client points.
            POINT at = {GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
            if (m.hwnd == tree) ClientToScreen(tree, &at);
            else at = m.pt;
            HTREEITEM over = HitItem(tree, at);
            TV_NODE *t = nullptr;
            if (over && TvGetItemInfo(over, &t)) {
                target = *t;
                haveTarget = true;
            }
            TreeView_SelectDropTarget(tree, haveTarget && over != dragged ? over : nullptr);
            last = over;
            if (m.message == WM_LBUTTONUP) {
                released = true;
                ptUp = at;
            } else if (m.message == WM_MOUSEMOVE) {
                HWND under = WindowFromPoint(at);
                if (!IsProgramWindow(under) && !IsProgramWindow(GetAncestor(under, GA_ROOT))) {
                    left = true;
                } else if (!PtInRect(&rcTree, at)) {
                    SetCursor(LoadCursorW(nullptr, IDC_NO));
                } else if (haveTarget && over != dragged && ProgramCursor(CUR_DRAGMOVE)) {
                    SetCursor(ProgramCursor(CUR_DRAGMOVE));
                } else {
                    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
                }
            }
        } else if (PeekMessageW(&m, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) {
            DispatchMessageW(&m);
        } else {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_MOUSE | QS_PAINT);
        }
    }
    if (GetCapture() == tree) ReleaseCapture();
    TreeView_SelectDropTarget(tree, TreeView_GetSelection(tree));
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    // Out of the program an album goes as an album transfer file; a BOX and an album of a
    // protected kind do not go.
    if (left) {
        if (src.nBox <= 0 && src.nAbm >= 0)
            if (ABM_WND *a = ShelfAlbum(src.nAbm)) DragAlbumOut(tree, a);
        return 1;
    }
    if (released && (!haveTarget || last == dragged)) {
        // A plain click: the control gets the press with its release behind it, so that it
        // selects or starts editing the label as usual.
        ScreenToClient(tree, &ptUp);
        PostMessageW(tree, WM_LBUTTONUP, 0, MAKELPARAM(ptUp.x, ptUp.y));
        return 0;
    }
    if (released) TvMoveDraggedNode(g_tvFrame.hwndFrame, src, &target);
    return 1;
}

int TvDropFilesToThumbPane(HWND owner, HDROP hDrop, ABM_WND *abm_w, int nFrame)
{
    if (!abm_w || IsProtected(abm_w) || !abm_w->lpFrame) {
        DragFinish(hDrop);
        return 0;
    }
    // There is one insertion at a time: one still running on the timer keeps its files, and
    // the drop is refused with a word to try again once it is done.
    if (g_insertJob.lpFiles) {
        DragFinish(hDrop);
        ShowErrorMessage(g_tvFrame.hwndFrame ? g_tvFrame.hwndFrame : owner, 1752);
        return 0;
    }
    UINT dropped = DragQueryFileW(hDrop, 0xFFFFFFFF, nullptr, 0);
    std::vector<std::array<wchar_t, MAX_PATH>> list;
    bool unreadable = false;  // told once all were looked at
    wchar_t last[MAX_PATH] = L"";
    int leftOut = 0;  // files beyond the bound of one drop
    for (UINT i = 0; i < dropped; ++i) {
        wchar_t name[MAX_PATH] = L"";
        if (DragQueryFileW(hDrop, i, name, MAX_PATH) >= MAX_PATH) {
            unreadable = true;
            continue;
        }
        wcscpy(last, name);
        DWORD attr = GetFileAttributesW(name);
        if (attr == INVALID_FILE_ATTRIBUTES) {
            unreadable = true;
            continue;
        }
        if (attr & FILE_ATTRIBUTE_DIRECTORY) {
            if (!FolderSearchable(name)) unreadable = true;
            HCURSOR old = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
            const wchar_t *one[] = {name};
            wchar_t(*files)[MAX_PATH] = nullptr;
            int beyond = 0;
            int n = CollectDroppedFiles(one, 1, &files, nullptr, &beyond);
            leftOut += beyond;
            for (int k = 0; k < n; ++k) {
                if (list.size() >= ABM_DROP_MAX_FILES) {
                    ++leftOut;
                    continue;
                }
                std::array<wchar_t, MAX_PATH> e{};
                wcscpy(e.data(), files[k]);
                list.push_back(e);
            }
            FreePtr(&files);
            SetCursor(old);
            continue;
        }
        // A file that cannot be read is reported and not inserted.
        if (!CanOpenForReading(name)) {
            unreadable = true;
            continue;
        }
        if (IsAlbumFile(name) >= 1) continue;
        if (IsReserveImageFile(name) && !(list.size() && LiesInOtherAlbum(list[0].data(), abm_w))) continue;
        if (list.size() >= ABM_DROP_MAX_FILES) {
            ++leftOut;
            continue;
        }
        std::array<wchar_t, MAX_PATH> e{};
        wcscpy(e.data(), name);
        list.push_back(e);
    }
    if (unreadable) ShowErrorMessage(owner, 1778);
    DragFinish(hDrop);
    if (list.empty()) return 0;
    if (!TakeFirstOfTooMany(owner, int(list.size()), leftOut)) return 0;

    int bReserved = 0;
    bool reservedFrame = nFrame >= 0 && nFrame < abm_w->nNum && abm_w->lpFrame[nFrame].nKind == ABM_KIND_RESERVED;
    if (reservedFrame && !LiesInOtherAlbum(list[0].data(), abm_w)) {
        if (list.size() > 1) {
            ShowErrorMessage(owner, 1652);
            return 0;
        }
        bReserved = 1;
    }
    if (reservedFrame && IsSoundFile(last)) return 0;
    if (nFrame < 0) {
        nFrame = 0;
        for (int k = abm_w->nNum - 1; k >= 0; --k)
            if (HasFrameImage(abm_w, k)) {
                nFrame = k + 1;
                break;
            }
    }
    auto *block = static_cast<wchar_t(*)[MAX_PATH]>(AllocPtr(sizeof(wchar_t[MAX_PATH]) * list.size()));
    if (!block) return 0;
    for (size_t k = 0; k < list.size(); ++k) wcscpy(block[k], list[k].data());
    INSERT_JOB *job = BeginInsertJob(owner, abm_w, block, int(list.size()), nFrame);
    if (!job) return 0;
    job->bReserved = bReserved;
    RunInsertJob(0);
    int inserted = job->nInserted;
    if (abm_w == ShelfAlbum(g_tvFrame.nSelAbm)) TvShowAlbumThumbs();
    if (g_tvFrame.hwndFrame) PostMessageW(g_tvFrame.hwndFrame, WM_SIZE, SIZE_RESTORED, 0);
    return inserted;
}

LRESULT TvThumbPaneMsgDropfiles(HWND pane, WPARAM wp, int nCell)
{
    HDROP hDrop = reinterpret_cast<HDROP>(wp);
    if (GetCursor() == LoadCursorW(nullptr, IDC_NO)) {
        DragFinish(hDrop);
        return 0;
    }
    if (nCell < 0 && g_tvFrame.nBox > 0) {
        DragFinish(hDrop);
        ShowMessageBox(g_tvFrame.hwndFrame, LoadMyString(g.hInst, 16020), kIntakeCaption, MB_OK);
        return 0;
    }
    ABM_WND *a = g_tvFrame.nSelAbm >= 0 ? ShelfAlbum(g_tvFrame.nSelAbm) : nullptr;
    if (g_tvFrame.nBks < 0 || !a || g.bViewer || IsProtected(a) || IsImageWindow(GetActiveWindow()) || !a->lpFrame ||
        nCell >= a->nNum) {
        DragFinish(hDrop);
        return 0;
    }
    // A single dropped design pack is not taken here.
    if (DragQueryFileW(hDrop, 0xFFFFFFFF, nullptr, 0) == 1) {
        wchar_t name[MAX_PATH] = L"";
        DragQueryFileW(hDrop, 0, name, MAX_PATH);
        DWORD attr = GetFileAttributesW(name);
        bool folder = attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY);
        bool unreadable = !folder && !CanOpenForReading(name) && GetLastError() != ERROR_ACCESS_DENIED;
        if (!folder && (IsAlbumDesignFile(name) || IsBookshelfDesignFile(name))) {
            DragFinish(hDrop);
            if (unreadable) ShowErrorMessage(g_tvFrame.hwndFrame, 1778);
            return 0;
        }
    }
    TvDropFilesToThumbPane(pane, hDrop, a, nCell);
    return 0;
}
