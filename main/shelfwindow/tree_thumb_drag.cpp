// Dragging a thumbnail of the tree-view pane: onto another cell it moves the picture to that
// place in the album; onto an album node of the tree it copies it there (Ctrl or Shift held) or
// moves it there.
#include "main/shelfwindow/tree_drag.h"
#include "main/shelfwindow/tree_frame.h"
#include "main/shelfwindow/tree_selection.h"
#include "main/shelfwindow/shelf_layout.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/shelfwindow/shelf_guards.h"
#include "main/startup/message_boxes.h"
#include "main/storage/bks_commands.h"
#include "main/storage/netprof_album_marks.h"
#include "main/albumcommands/frame_data.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumcommands/insert_file.h"
#include "main/design/bookmarks.h"
#include "main/entry/drag_drop.h"
#include "main/startup/globals.h"
#include "main/viewer/photo_window.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/album_profile_ops.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix/photodb.h"
#include "shared/caldrix/zedir.h"
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace {

ABM_WND *Shown() { return g_tvFrame.nSelAbm >= 0 ? ShelfAlbum(g_tvFrame.nSelAbm) : nullptr; }

// The files kept beside a picture under its name that go with it into another album.
void CopyBesideFiles(const wchar_t *from, const wchar_t *to)
{
    for (const wchar_t *ext : {L"nsd", L"mpp", L"xls"}) {
        wchar_t src[MAX_PATH], dst[MAX_PATH];
        lstrcpynW(src, from, MAX_PATH);
        lstrcpynW(dst, to, MAX_PATH);
        if (ChangeFileExtension(src, ext) && ChangeFileExtension(dst, ext) && CheckFileExistence(src) == 1)
            CopyFileW(src, dst, FALSE);
    }
}

std::wstring WithExt(const wchar_t *path, const wchar_t *ext)
{
    wchar_t out[MAX_PATH];
    lstrcpynW(out, path, MAX_PATH);
    return ChangeFileExtension(out, ext) ? out : L"";
}

// The copied picture's photo information: a copied information file loses its links to
// reference drawings (they stay with the source album), and a copy its registered reference
// files too (they stay in the source album's folder; a move took them along, and the copy
// keeps naming them); a picture without one gets the target album's classification values
// when the album has them.
void AdoptPhotoInfo(const ABM_WND *dst, const wchar_t *from, const wchar_t *to, bool bMoved)
{
    const std::wstring srcXml = WithExt(from, L"XML"), dstXml = WithExt(to, L"XML");
    if (srcXml.empty() || dstXml.empty()) return;
    if (CheckFileExistence(srcXml.c_str()) == 1 && KXxmCheck(srcXml.c_str()) == 2) return;  // a reference drawing
    if (CheckFileExistence(dstXml.c_str()) == 1 && KXxmCheck(dstXml.c_str()) == 1) {
        auto links = std::make_unique<TAG_VALUE_LIST>();
        const int n = KXPLinkSListGet(dstXml.c_str(), links.get());
        for (int i = 0; i < n && i < 256; ++i) KXSankouzuDel(dstXml.c_str(), links->szValue[i]);
        if (!bMoved) DeleteAllNewSanKouZuInfo(dstXml.c_str(), 0);
        KXPhotoInfoRename(dstXml.c_str(), GetFileName(to));
        return;
    }
    if (g.bks.nPlanFlag == 4) return;
    if (CheckFileExistence(dstXml.c_str()) != 1) {
        wchar_t ini[MAX_PATH] = ABM_KPHOTOINF_INI, v[5][261] = {};
        if (GetAbmFilePath(dst, ini)) {
            for (int i = 0; i < 5; ++i) {
                wchar_t key[4];
                _snwprintf(key, 4, L"%d", i);
                GetPrivateProfileStringW(L"ALBUMXML", key, L"", v[i], 261, ini);
            }
            if (v[0][0]) KXPhotoInfSet(dstXml.c_str(), v[0], v[1], v[2], v[3], v[4]);
        }
    }
    // With [common] title 1, once files have been taken in, the photo title is the photo
    // information file's name.
    if (g_insertFlags.bTitleFromName && GetPrivateProfileIntW(L"common", L"title", 0, g.szProfile) == 1 &&
        CheckFileExistence(dstXml.c_str()) == 1) {
        std::wstring title = GetFileName(dstXml.c_str());
        const size_t dot = title.rfind(L'.');
        if (dot != std::wstring::npos) title.resize(dot);
        KXPhotoTitleSet(dstXml.c_str(), title.c_str());
    }
}

int LastPicture(const ABM_WND *a)
{
    for (int k = a->nNum - 1; k >= 0; --k)
        if (HasFrameImage(a, k)) return k;
    return -1;
}

} // namespace

// The frames a drag takes: the focused one with the selected ones, and the span they cover.
struct DraggedFrames {
    int lo, hi;
    bool Takes(int n) const { return n == g_tvFrame.nFocus || IsTvThumbSelected(n); }
};

DraggedFrames Dragged()
{
    DraggedFrames d{g_tvFrame.nFocus, g_tvFrame.nFocus};
    for (int n : GetTvThumbSelection()) {
        if (n < d.lo) d.lo = n;
        if (n > d.hi) d.hi = n;
    }
    return d;
}

int MoveSelectedTvFrames(int t)
{
    ABM_WND *a = Shown();
    const int F = g_tvFrame.nFocus;
    if (!a || !a->lpFrame || t < 0 || F < 0 || F >= a->nNum || t == F) return F;
    if (t >= a->nNum) t = a->nNum - 1;
    int focus = F;
    const int before = a->nNum;
    if (!HasTvThumbSelection() && (t < F || !HasFrameImage(a, t))) {
        MoveFrame(a, F, t);
        focus = t;
    } else {
        // A single frame dropped forward onto a picture goes the same way as a selection: the
        // dragged pictures take t and their old places are left empty.
        const DraggedFrames d = Dragged();
        if (t >= d.lo && t <= d.hi) return F;
        if (t > d.hi) {
            // Room behind the target for the dragged frames: every picture from the end down to
            // the target, empty frames between them or not, moves back by their number (the
            // album grows as needed).
            const int c = int(GetTvThumbSelection().size());
            for (int p = a->nNum - 1; p >= t; --p)
                if (HasFrameImage(a, p) && !SwapFrames(a, p, p + c + 1)) return F;
        }
        int i = t;
        for (int n = d.lo; n <= d.hi; ++n)
            if (d.Takes(n)) {
                if (n == F) focus = i;
                MoveFrame(a, n, i++);
            }
    }
    ClearTvThumbSelection();
    TvShowAlbumThumbs();
    // A grown album shows its end, where the new frames are.
    if (a->nNum > before) TvScrollThumbPane(g_tvFrame.nScrollMax);
    TvUpdateStatusText();
    return focus;
}

int CopyTvThumbsToAlbum(ABM_WND *src, ABM_WND *dst, int bCopy)
{
    if (!src || !dst || src == dst || !src->lpFrame) return 0;
    const DraggedFrames span = Dragged();
    if (span.lo < 0 || span.hi >= src->nNum) return 0;
    const bool loadedHere = !dst->lpFrame;
    if (loadedHere && !LoadAlbumProfile(dst, 0, 1, 1)) return 0;
    const HWND owner = g_tvFrame.hwndFrame;
    const int framesBefore = dst->nNum;
    std::vector<int> added, taken;
    int ok = 1;
    // The pressed frame and the selected ones; a frame between them that is not selected stays.
    for (int p = span.lo; ok && p <= span.hi; ++p) {
        if (!span.Takes(p) || !HasFrameImage(src, p)) continue;
        const int d = LastPicture(dst) + 1;
        wchar_t from[MAX_PATH] = L"", to[MAX_PATH] = L"";
        GetFrameFilePath(src, p, from);
        // A move deletes the source frame's files for good below: the copy takes every one of
        // them (the reference files its photo information registers too).
        ok = bCopy ? CopyFrameToAlbum(owner, src, p, dst, d) : CopyFrameToAlbumForMove(owner, src, p, dst, d);
        if (ok) {
            added.push_back(d);
            taken.push_back(p);
        }
        if (ok && GetFrameFilePath(dst, d, to)) {
            CopyBesideFiles(from, to);
            AdoptPhotoInfo(dst, from, to, !bCopy);
        }
    }
    if (!bCopy) RelinkFramesMovedTogether(src, taken, dst, added);
    // What was copied stays with the target album, saved. A target whose profile cannot be
    // written (its save has said why) gives its new frames and their files up again, and the
    // source keeps every picture: a moved picture would otherwise be in no album at all.
    const int saved = SaveAlbumProfile(dst, 0, 0, 1);
    if (!saved) {
        for (auto k = added.rbegin(); k != added.rend(); ++k) {
            ABM_WND *t = dst;
            DeleteFrameData(owner, &t, *k, 0, 0);
        }
        if (dst->lpFrame && dst->nNum > framesBefore) SetAbmFrameCount(owner, dst, framesBefore, 0);
    }
    if (loadedHere) FreeAlbumFrames(dst);
    if (!saved || !ok) return 0;
    if (bCopy) return 1;

    ABM_WND *s = src;
    if (g.bks.nPlanFlag == 4) {
        // The bookmarks of the moved pictures go. The later ones follow their pictures forward
        // through SwapFrames below, which carries a frame's bookmarks with it.
        for (int p = span.lo; p <= span.hi; ++p) {
            if (!span.Takes(p) || !HasFrameImage(s, p)) continue;
            for (int k = ABM_BOOKMARK_MAX - 1; k >= 0; --k)
                if (s->bookmark[k].szText[0] && s->bookmark[k].nFrame == p) DeleteBookmark(s, k);
        }
        if (!s->FixThumb) SortBookmarks(s);
    }
    for (int p = span.lo; s && p <= span.hi; ++p)
        if (span.Takes(p) && HasFrameImage(s, p)) {
            wchar_t moved[MAX_PATH] = L"";
            GetFrameFilePath(s, p, moved);
            DeleteFrameData(g_tvFrame.hwndFrame, &s, p, 0, 0, 1);
            // A photo window still showing the picture at its old place closes.
            if (moved[0]) ClosePhotoWindows(moved);
        }
    // The empty frames of the span close up: each picture from there on moves as many places
    // forward as empty frames of the span lie before it.
    std::vector<int> holes;
    for (int p = span.lo; s && p <= span.hi; ++p)
        if (!HasFrameImage(s, p)) holes.push_back(p);
    size_t before = 0;
    for (int k = span.lo; s && k < s->nNum; ++k) {
        while (before < holes.size() && holes[before] < k) ++before;
        if (before && HasFrameImage(s, k)) SwapFrames(s, k, k - int(before));
    }
    ClearTvThumbSelection();
    g_tvFrame.nFocus = span.lo;
    TvShowAlbumThumbs();
    TvUpdateStatusText();
    return 1;
}

BOOL TvDropThumbOnItem(HTREEITEM source, int nPressed, HTREEITEM target, int bCopy)
{
    TV_NODE *from = nullptr, *n = nullptr;
    if (!TvGetItemInfo(source, &from) || !TvGetItemInfo(target, &n)) return FALSE;
    // The pressed picture may have gone meanwhile (another program, a removed medium).
    wchar_t pressed[MAX_PATH] = L"";
    if (!GetTvThumbFilePath(pressed, nPressed) || CheckFileExistence(pressed) != 1) return FALSE;
    const int kind = GetTvItemKind(target);
    if (kind == TVK_BOX) {
        ShowMessageBox(g_tvFrame.hwndFrame, LoadMyString(g.hInst, 16021), L"ファイル取込み", MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    if (kind != TVK_ALBUM) return FALSE;
    ABM_WND *src = Shown(), *dst = ShelfAlbum(n->nAbm);
    if (!src || !dst || dst == src || dst->nAbmKind != 0 || dst->hWnd) return FALSE;
    // An album behind a password takes nothing it was not opened for.
    if (ExistAbmPassword(dst)) return FALSE;
    if (!TvCloudCheck()) return FALSE;
    // On a shared bookshelf an album another computer works on takes nothing from here.
    if (CheckFileExistence(g.szNetProf) == 1 && !IsAbmAvailable(dst)) {
        ShowAlbumInUse();
        return FALSE;
    }
    if (!CopyTvThumbsToAlbum(src, dst, bCopy)) return FALSE;
    // The source album is shown again, its thumbnails no longer selected.
    TvChangeSelection(source);
    if (g_tvFrame.hwndTree) TreeView_Select(g_tvFrame.hwndTree, source, TVGN_CARET);
    ClearTvThumbSelection();
    TvRedrawThumbs();
    return TRUE;
}

namespace {

// The drag cursor: the move or copy form, the two-frame one while a thumbnail selection exists.
HCURSOR DragCursor(bool copy)
{
    const bool many = HasTvThumbSelection();
    // The viewer changes no album: its drags show the copy cursors.
    if (g.bViewer) copy = true;
    return ProgramCursor(copy ? (many ? CUR_DRAGCOPY2 : CUR_DRAGCOPY) : (many ? CUR_DRAGMOVE2 : CUR_DRAGMOVE), IDC_ARROW);
}

// PageUp or PageDown during a press: the pane scrolls by 100.
void PageScroll(WPARAM key)
{
    TvScrollThumbPane(g_tvFrame.nScrollPos + (key == VK_PRIOR ? -100 : 100));
    Sleep(100);
}

// The pane's auto-scroll zones: within 32 pixels of its top or bottom edge, inside it
// horizontally and left of its vertical scroll bar. -1 top, 1 bottom, 0 none.
int ScrollZone(HWND pane, POINT screen)
{
    RECT rc;
    GetWindowRect(pane, &rc);
    if (screen.x < rc.left || screen.x >= rc.right - TvThumbPaneScrollBarWidth()) return 0;
    if (screen.y >= rc.top && screen.y < rc.top + 32) return -1;
    if (screen.y < rc.bottom && screen.y >= rc.bottom - 32) return 1;
    return 0;
}

// One pass of the auto-scroll: nothing up to 1000 ms after entering a zone, then 10 pixels a
// pass, 100 after 3000 ms.
void AutoScroll(HWND pane, POINT screen, DWORD *entered)
{
    const int zone = ScrollZone(pane, screen);
    if (!zone) {
        *entered = 0;
        return;
    }
    const DWORD now = GetTickCount();
    if (!*entered) *entered = now ? now : 1;
    const DWORD held = now - *entered;
    if (held <= 1000) return;
    const int step = held > 3000 ? 100 : 10;
    const int pos = g_tvFrame.nScrollPos;
    if ((zone < 0 && pos <= 0) || (zone > 0 && pos >= g_tvFrame.nScrollMax)) return;
    Sleep(100);
    TvScrollThumbPane(pos + zone * step);
}

bool InsideWindow(HWND hwnd, POINT screen)
{
    RECT rc;
    return hwnd && GetWindowRect(hwnd, &rc) && PtInRect(&rc, screen);
}

} // namespace

namespace {

// The frame of the cell under a screen point, -1 when no cell of the shown album is there.
int CellUnder(HWND under)
{
    int k = -1;
    return IsTvThumbWnd(under) && FindTvThumbByWnd(under, nullptr, &k) ? k : -1;
}

// What the press and drag loop takes: the next key or mouse message, in the order they came.
// Nothing else runs meanwhile, so that nothing (a stepping insertion job, a posted command)
// changes the album's frames under the drag: timers are let pass (they come again), other
// messages of that range are held and posted again when the drag ends (HoldBack), and waiting
// paints are passed on. WM_QUIT is always taken.
bool TakeDragMessage(MSG *m, std::vector<MSG> *held)
{
    for (int n = 0; n < 64 && PeekMessageW(m, nullptr, WM_KEYFIRST, WM_MOUSELAST, PM_REMOVE); ++n) {
        if (m->message <= WM_UNICHAR || m->message >= WM_MOUSEFIRST) return true;
        if (m->message != WM_TIMER) held->push_back(*m);
    }
    if (PeekMessageW(m, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) {
        if (m->message == WM_QUIT) return true;
        DispatchMessageW(m);
    }
    return false;
}

void PostHeldMessages(const std::vector<MSG> &held)
{
    for (const MSG &h : held) {
        if (h.hwnd) PostMessageW(h.hwnd, h.message, h.wParam, h.lParam);
        else PostThreadMessageW(GetCurrentThreadId(), h.message, h.wParam, h.lParam);
    }
}

POINT ScreenPoint(HWND hwnd, LPARAM lp)
{
    POINT pt = {short(LOWORD(lp)), short(HIWORD(lp))};
    ClientToScreen(hwnd, &pt);
    return pt;
}

} // namespace

LRESULT TvThumbMsgLbuttondown(HWND cell, WPARAM, LPARAM lp)
{
    ABM_WND *a = Shown();
    int pressed = -1;
    if (g_tvFrame.nLoadTimer || !a || !a->lpFrame || !FindTvThumbByWnd(cell, nullptr, &pressed)) return 0;
    HWND pane = g_tvFrame.hwndThumbPane, tree = g_tvFrame.hwndTree, frame = g_tvFrame.hwndFrame;
    HTREEITEM remembered = tree ? TreeView_GetSelection(tree) : nullptr;
    const POINT start = ScreenPoint(cell, lp);
    SetCapture(cell);
    bool dragging = false, copy = false, released = false;
    bool wentOut = false, endedOut = false;  // a drag out ran; the operation ended with it
    WPARAM upKeys = 0;
    POINT last = start;  // screen point of the last mouse message
    DWORD entered = 0;   // when the cursor entered an auto-scroll zone
    // A drag begins: refused for a frame without a picture or a protected album.
    auto begin = [&]() {
        if (!HasFrameImage(a, pressed) || a->nAbmKind != 0) return false;
        dragging = true;
        if (!HasTvThumbSelection()) {
            TvFocusThumb(pressed);
            SetFocus(cell);
        }
        return true;
    };
    // Over the tree: the node under the screen point gets the drop highlight, and the cursor
    // shows what a release would do there.
    auto overTree = [&](POINT pt) {
        TVHITTESTINFO ht = {};
        ht.pt = pt;
        ScreenToClient(tree, &ht.pt);
        HTREEITEM over = TreeView_HitTest(tree, &ht);
        const bool valid = over && over != remembered && GetTvItemKind(over) == TVK_ALBUM;
        TreeView_SelectDropTarget(tree, over != remembered ? over : nullptr);
        SetCursor(valid ? DragCursor(copy) : LoadCursorW(nullptr, IDC_NO));
    };
    MSG m;
    std::vector<MSG> held;  // what came meanwhile, posted again at the end
    while (GetCapture() == cell) {
        if (dragging) {
            POINT cur;
            GetCursorPos(&cur);
            AutoScroll(pane, cur, &entered);
        }
        if (!TakeDragMessage(&m, &held)) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_KEY | QS_MOUSE | QS_PAINT);
            continue;
        }
        if (m.message == WM_QUIT) {
            PostQuitMessage(int(m.wParam));
            break;
        }
        if (m.message == WM_LBUTTONUP && m.hwnd == cell) {
            released = true;
            upKeys = m.wParam;
            last = ScreenPoint(cell, m.lParam);
            break;
        }
        if (m.message == WM_KEYDOWN || m.message == WM_KEYUP) {
            // Before the drag begins only the page keys count: the press goes on to its release.
            if (dragging && m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE) break;
            if ((m.wParam == VK_CONTROL || m.wParam == VK_SHIFT) && dragging && tree && WindowFromPoint(last) == tree) {
                // Over the tree Shift or Ctrl held copies, and the cursor tells the mode at once.
                copy = m.message == WM_KEYDOWN;
                overTree(last);
            }
            if (m.message == WM_KEYDOWN && (m.wParam == VK_PRIOR || m.wParam == VK_NEXT)) {
                if (!dragging) {
                    if (!begin()) break;
                    PageScroll(m.wParam);
                    continue;
                }
                POINT cur;
                GetCursorPos(&cur);
                if (InsideWindow(pane, cur) && !ScrollZone(pane, cur)) PageScroll(m.wParam);
            }
            continue;
        }
        if (m.message == WM_MOUSEMOVE && m.hwnd == cell) {
            const POINT pt = ScreenPoint(cell, m.lParam);
            const int dx = pt.x - start.x, dy = pt.y - start.y;
            if (!dragging && dx * dx + dy * dy > 16 && !begin()) break;
            if (!dragging) continue;
            last = pt;
            if (frame && !InsideWindow(frame, pt)) {
                // Out of the frame window: the pressed frame's file goes to other programs.
                std::wstring list(MAX_PATH, L'\0');
                if (!GetFrameFilePath(a, pressed, list.data()) || GetFileAttributesW(list.c_str()) == INVALID_FILE_ATTRIBUTES)
                    continue;
                ReleaseCapture();
                if (tree) TreeView_SelectDropTarget(tree, remembered);
                wentOut = true;
                // Dropped, or let go outside: the drag ends here. Cancelled with the cursor back
                // inside the frame window, it goes on.
                POINT cur;
                if (StartFileDrag(cell, 1, list.c_str()) == DRAGDROP_S_DROP || !GetCursorPos(&cur) ||
                    !InsideWindow(frame, cur)) {
                    endedOut = true;
                    break;
                }
                SetCapture(cell);
                continue;
            }
            HWND under = WindowFromPoint(pt);
            if (tree && under == tree) {
                overTree(pt);
            } else {
                if (tree) TreeView_SelectDropTarget(tree, remembered);
                SetCursor(CellUnder(under) >= 0 ? DragCursor(false) : LoadCursorW(nullptr, IDC_NO));
            }
            continue;
        }
        // Other mouse messages and other keys (characters, Alt and its menu) are dropped.
    }
    if (GetCapture() == cell) ReleaseCapture();
    PostHeldMessages(held);
    if (tree) TreeView_SelectDropTarget(tree, remembered);
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    if (wentOut && frame) {
        RECT rc;
        GetClientRect(frame, &rc);
        PostMessageW(frame, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.right, rc.bottom));
    }
    if (endedOut) return 0;
    if (released && !dragging) {
        // A click: Ctrl or Shift change the selection, a plain click clears it and focuses.
        const bool shift = (upKeys & MK_SHIFT) != 0, ctrl = (upKeys & MK_CONTROL) != 0;
        if (shift || ctrl) SelectTvThumb(pressed, shift, ctrl);
        else ClearTvThumbSelection();
        if (!HasTvThumbSelection()) TvFocusThumb(pressed);
        TvUpdateStatusText();
        if (IsWindow(cell)) SetFocus(cell);
        TvRedrawThumbs();
        return 0;
    }
    if (!released) {
        if (IsWindow(cell) && !dragging) SetFocus(cell);
        return 0;
    }
    HWND under = WindowFromPoint(last);
    const int t = CellUnder(under);
    // The viewer shows the bookshelf for reference: a drop there changes no album.
    if (g.bViewer) return 0;
    if (t >= 0) {
        // Also a drop inside the dragged frames, where nothing moves, ends their selection.
        g_tvFrame.nFocus = MoveSelectedTvFrames(t);
        ClearTvThumbSelection();
        TvUpdateStatusText();
        TvRedrawThumbs();
    } else if (tree && under == tree) {
        TVHITTESTINFO ht = {};
        ht.pt = last;
        ScreenToClient(tree, &ht.pt);
        HTREEITEM over = TreeView_HitTest(tree, &ht);
        // A protected album, the album's own node and a node without a record take nothing.
        ABM_WND *target = nullptr;
        TV_NODE *rec = nullptr;
        if (over && over != remembered && TvGetItemInfo(over, &rec))
            if (GetTvItemKind(over) != TVK_ALBUM || ((target = ShelfAlbum(rec->nAbm)) && target->nAbmKind == 0))
                TvDropThumbOnItem(remembered, pressed, over, copy);
    }
    return 0;
}
