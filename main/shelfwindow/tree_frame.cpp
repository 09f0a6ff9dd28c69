// The tree-view frame window: creation, layout with the splitter, the menu bar and the frame's
// commands, closing and destruction, and the tests by which other parts know its windows.
#include "main/shelfwindow/shelf_spine_drag.h"
#include "main/shelfwindow/tree_frame.h"
#include "main/viewer/viewer_services.h"
#include "main/shelfwindow/tree_geometry.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/shelfwindow/shelf_bks_services.h"
#include "main/shelfwindow/shelf_state.h"
#include "main/albumcommands/insert_job.h"
#include "main/photoinfo/delivery_commands.h"
#include "main/startup/app_log.h"
#include "main/entry/bks_selection.h"
#include "main/startup/cloud_sync_guard.h"
#include "main/startup/globals.h"
#include "main/startup/table_class.h"
#include "main/startup/ui_hooks.h"
#include "main/startup/shared_commands.h"
#include "main/startup/profile_writers.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/album_profile_ops.h"
#include "main/entry/bookshelf_change.h"
#include "main/storage/bookshelf_datadir_ops.h"
#include "main/storage/bks_password.h"
#include "main/storage/bookshelf_folders.h"
#include "main/storage/bookshelf_open.h"
#include "main/storage/bookshelf_select_dialogs.h"
#include "main/storage/box_profile.h"
#include "main/storage/netprof_album_marks.h"
#include "main/shelfwindow/project_list.h"
#include "main/viewer/image_windows.h"
#include "main/viewer/img_wnd.h"
#include "main/viewer/photo_window.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix/zedir.h"
#include <cwchar>

// Runs the frame window of the tree view, with its tree, thumbnail pane and status bar, all
// sharing the state in g_tvFrame. CreateTvFrameWindow opens the bookshelf, builds the children and
// lays them out; from then on the message table leads each window message to its handler. MsgClose
// saves the shown album and clears the use marks while the selection is still known, then destroys
// the window, and MsgDestroy frees the rest and empties the handles. The two Switch functions set
// the view mode before ChangeBookshelf and put it back when that call returns 0.
TV_FRAME g_tvFrame = {};

namespace {

// True from the press on the splitter until the release or the loss of the capture; MsgMouseMove
// moves the split only while it is set.
bool s_splitting;
// Pointer x at the press minus the tree's width, so that the splitter does not jump to the pointer
// when the drag starts.
int s_splitOffset;
// Set once at the end of creation; MsgTimer kills it on its first tick.
constexpr UINT_PTR TIMER_MENU = 1;

// Null while nSelAbm is -1. Code that resets nSelAbm and still needs the album must fetch it
// first, as MsgClose does.
ABM_WND *ShownAlbum() { return g_tvFrame.nSelAbm >= 0 ? ShelfAlbum(g_tvFrame.nSelAbm) : nullptr; }

// WM_SIZE already arrives while the frame is being created, before there are children, so each
// handle is tested here.
void Layout(HWND hwnd)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    int W = rc.right, H = rc.bottom;
    if (g_tvFrame.hwndTree && g_tvFrame.hwndThumbPane) {
        RECT tr;
        GetWindowRect(g_tvFrame.hwndTree, &tr);
        int T = 0, P = 0;
        // The split is stored nowhere else: the tree's present window width goes in, and the
        // widths for the tree (T) and the pane (P) come out.
        TvSplit(W, tr.right - tr.left, TvThumbPaneMinWidth(), &T, &P);
        MoveWindow(g_tvFrame.hwndTree, 0, 0, T, H - TV_PANE_BOTTOM_GAP, TRUE);
        // The pane is set against the right edge; the strip left between the tree and the pane is
        // the splitter.
        MoveWindow(g_tvFrame.hwndThumbPane, W - P, 0, P, H - TV_PANE_BOTTOM_GAP, TRUE);
        LayoutTvThumbs();
    }
    if (g_tvFrame.hwndStatus) MoveWindow(g_tvFrame.hwndStatus, 0, H - TV_STATUS_HEIGHT, W, TV_STATUS_HEIGHT, TRUE);
}

// Unlike Layout, this takes the tree width as given and hands the pane what remains: with W 800
// and T 200 the pane runs from 200 + TV_SPLITTER to 800.
void PlaceSplit(HWND hwnd, int T)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    int W = rc.right, H = rc.bottom;
    MoveWindow(g_tvFrame.hwndTree, 0, 0, T, H - TV_PANE_BOTTOM_GAP, TRUE);
    MoveWindow(g_tvFrame.hwndThumbPane, T + TV_SPLITTER, 0, W - T - TV_SPLITTER, H - TV_PANE_BOTTOM_GAP, TRUE);
    LayoutTvThumbs();
    if (g_tvFrame.hwndStatus) MoveWindow(g_tvFrame.hwndStatus, 0, H - TV_STATUS_HEIGHT, W, TV_STATUS_HEIGHT, TRUE);
}

// Runs inside CreateWindowExW, when g_tvFrame.hwndFrame is not yet set. The value -1 stands for no
// bookshelf and no album, as 0 is a valid index.
LRESULT MsgCreate(HWND, UINT, WPARAM, LPARAM)
{
    g_tvFrame.nScrollPos = g_tvFrame.nScrollMax = 0;
    g_tvFrame.nBks = g_tvFrame.nSelAbm = -1;
    g_tvFrame.nFocus = 0;
    return 0;
}

LRESULT MsgTimer(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    // Kills whichever timer's message came in, so the menu bar is rebuilt once, about a second
    // after creation, and not every second.
    KillTimer(hwnd, wp);
    TvUpdateMenu(0);
    return 0;
}

LRESULT MsgWindowPosChanging(HWND hwnd, UINT, WPARAM, LPARAM lp)
{
    // A disabled frame, as behind a modal dialog, keeps its place in the window order instead of
    // rising over the dialog.
    if (!IsWindowEnabled(hwnd)) reinterpret_cast<WINDOWPOS *>(lp)->flags |= SWP_NOZORDER;
    return 0;
}

LRESULT MsgSize(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    // A minimised frame has an empty client area; laying out for it would squeeze the tree and
    // lose the split, which lives only in the tree's width.
    if (wp == SIZE_MINIMIZED) return 0;
    Layout(hwnd);
    GetWindowRect(hwnd, &g_tvFrame.rcWnd);
    // The copy in g outlives the frame: CreateTvFrameWindow clears g_tvFrame but takes the next
    // frame's place from here.
    g.rcTreeView = g_tvFrame.rcWnd;
    return 0;
}

LRESULT MsgMove(HWND hwnd, UINT, WPARAM, LPARAM)
{
    // Windows parks a minimised window far off the screen, and that position must not be kept as
    // the frame's place.
    if (!IsIconic(hwnd)) {
        GetWindowRect(hwnd, &g_tvFrame.rcWnd);
        g.rcTreeView = g_tvFrame.rcWnd;
    }
    return 0;
}

// The splitter follows the pointer while the button is held; losing the capture ends it too.
LRESULT MsgLButtonDown(HWND hwnd, UINT, WPARAM, LPARAM lp)
{
    RECT tr;
    GetWindowRect(g_tvFrame.hwndTree, &tr);
    // The cast to short keeps the sign, since under capture the pointer can be left of the client
    // area and give a negative x.
    s_splitOffset = short(LOWORD(lp)) - (tr.right - tr.left);
    s_splitting = true;
    SetCapture(hwnd);
    return 0;
}

LRESULT MsgMouseMove(HWND hwnd, UINT, WPARAM, LPARAM lp)
{
    // Set even without a drag: outside a capture the frame gets the pointer only where no child
    // covers it, such as over the splitter.
    SetCursor(ProgramCursor(CUR_SPLIT, IDC_SIZEWE));
    if (!s_splitting || GetCapture() != hwnd) return 0;
    RECT rc;
    GetClientRect(hwnd, &rc);
    // With the tree 200 wide and the press at x 203 the offset is 3, so a pointer at 303 asks for
    // a width of 300; the client width and the pane's minimum go along as bounds.
    PlaceSplit(hwnd, TvSplitterTreeWidth(short(LOWORD(lp)) - s_splitOffset, rc.right, TvThumbPaneMinWidth()));
    return 0;
}

LRESULT MsgLButtonUp(HWND hwnd, UINT, WPARAM, LPARAM)
{
    if (s_splitting) {
        // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once and so runs
        // MsgCaptureChanged inside this handler.
        s_splitting = false;
        ReleaseCapture();
        InvalidateRect(hwnd, nullptr, TRUE);
    }
    return 0;
}

LRESULT MsgCaptureChanged(HWND, UINT, WPARAM, LPARAM)
{
    s_splitting = false;
    return 0;
}

// Tab, Esc, the up and down keys and F1 go to the tree; any other key leaves the focus where it is.
LRESULT MsgKeyDown(HWND, UINT, WPARAM wp, LPARAM lp)
{
    if (!g_tvFrame.hwndTree) return 0;
    if (wp == VK_TAB) {
        SetFocus(g_tvFrame.hwndTree);
        InvalidateRect(g_tvFrame.hwndTree, nullptr, FALSE);
    } else if (wp == VK_ESCAPE || wp == VK_UP || wp == VK_DOWN || wp == VK_F1) {
        SetFocus(g_tvFrame.hwndTree);
        // Passed on after the focus has moved, so that the tree also acts on the key; Tab above
        // moves only the focus.
        PostMessageW(g_tvFrame.hwndTree, WM_KEYDOWN, wp, lp);
    }
    return 0;
}

// Brings the frame to the front even when another program's window is in front: this thread's
// input joins the foreground window's thread for the time of the call.
void BringFrameToFront(HWND hwnd)
{
    HWND front = GetForegroundWindow();
    const DWORD mine = GetCurrentThreadId(), theirs = front ? GetWindowThreadProcessId(front, nullptr) : 0;
    // True only when another thread owns the front window and the join worked, so the detach below
    // undoes just what was done here.
    const bool attached = theirs && theirs != mine && AttachThreadInput(mine, theirs, TRUE);
    SetForegroundWindow(hwnd);
    if (attached) AttachThreadInput(mine, theirs, FALSE);
}

// The bookshelf choice of command 34000.
void SelectWork(HWND hwnd)
{
    // An album without an open window has a null hWnd and is passed over.
    for (int i = 0; i < g.nAbm; ++i)
        if (ABM_WND *a = ShelfAlbum(i); a && a->hWnd) DestroyWindow(a->hWnd);
    // Posted, so the choice does not wait for other programs to handle it.
    PostMessageW(HWND_BROADCAST, g.msgZedirEndApp, 0, 0);
    // Each image window, then each photo window, is asked to close, the last one first.
    for (int i = GetImgWndCount() - 1; i >= 0; --i)
        if (IMG_WND *rec = GetImgWnd(i)) SendMessageW(rec->hWnd, WM_CLOSE, 0, 0);
    ClosePhotoWindows(nullptr);
    BringFrameToFront(hwnd);
    ShowWindow(hwnd, SW_HIDE);
    int r = SelectBookshelfCmdProc(hwnd, 0);
    // The handle is read again instead of using hwnd: if the frame was destroyed during the
    // choice, MsgDestroy has emptied it, and a newly created frame would stand there. A result of
    // -2 leaves the frame hidden.
    if (r != -2 && g_tvFrame.hwndFrame) ShowWindow(g_tvFrame.hwndFrame, SW_SHOW);
}

LRESULT MsgCommand(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // Records the node the command was given on. Without a selected node no command runs, not even
    // help.
    g_tvFrame.hCmdItem = g_tvFrame.hwndTree ? TreeView_GetSelection(g_tvFrame.hwndTree) : nullptr;
    if (!g_tvFrame.hCmdItem) return 0;
    const int id = LOWORD(wp);
    // A command goes to the help commands, then to the frame's own, then to the bookshelf's; the
    // first one that returns nonzero ends the search.
    if (HelpCmdProc(hwnd, id, ShownAlbum())) return 0;
    if (TvFrameCommand(hwnd, id)) return 0;
    // The other bookshelf commands act on the album selected in the tree.
    int before = g.nAbm;
    BksMsgCommand(hwnd, msg, wp, lp);
    // A changed album count, say 12 before and 13 after, means the tree no longer matches the
    // bookshelf. The frame is tested because a command may have closed it.
    if (g_tvFrame.hwndFrame && g.nAbm != before) TvRefreshTree();
    return 0;
}

// The registered bookshelf-switch message, which no static table can name.
bool FrameFallback(HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT *pResult)
{
    // A msgZedirSelect of 0 means no message was registered; without the first test WM_NULL would
    // then match it.
    if (!msg || msg != g.msgZedirSelect) return false;
    SelectWork(hwnd);
    *pResult = 0;
    return true;
}

LRESULT MsgClose(HWND hwnd, UINT, WPARAM, LPARAM)
{
    // An insertion stepping on the frame's timer takes the rest of its files now: the shown
    // album is saved with them below.
    EndSteppingInsertJob(hwnd, true);
    DestroyAllImageWindows();
    ClosePhotoWindows(nullptr);
    TvStopLoading();
    // Fetched once here, because nSelAbm is reset further down.
    ABM_WND *shown = ShownAlbum();
    if (ABM_WND *a = shown) {
        if (a->lpFrame) TvDestroyAlbumThumbs();
        // An album open in its own window, or without frames in memory, is not saved here. The
        // thumbnails go before the save.
        if (a->lpFrame && !a->hWnd) SaveAlbumProfile(a, 1, 0, 1);
    }
    // The magnifier follows image windows only; they are gone.
    if (HWND scope = GetScopeWindow()) DestroyWindow(scope);
    // A cloud-synchronised bookshelf whose client does not run keeps this computer's marks: its
    // check has told the user, once, and the frame only closes.
    const bool cloud = g.bks.nSyncType == 1 || g.bks.nSyncType == 2 || g.bks.nSyncType == 4;
    // Turns false only when the sync check fails. It stays true when no album is shown or
    // NetProf.dat is not found.
    bool unmark = true;
    if (ABM_WND *a = shown) {
        wchar_t text[MAX_PATH + 80];
        _snwprintf(text, MAX_PATH + 79, L"close abm   gptv->nBks:%d nAbm:%d g.szNetProf:%ls", g_tvFrame.nBks,
                   g_tvFrame.nSelAbm, g.szNetProf);
        // _snwprintf writes no end mark when the text fills its count, so the last element is set
        // by hand.
        text[MAX_PATH + 79] = 0;
        WriteDebugTrace(L"TvFrameMsgClose", text);
        if (CheckFileExistence(g.szNetProf) == 1) {
            unmark = !cloud || CheckCloudSyncRunning();
            if (unmark) SetAbmInUse(a, 0);
        }
    }
    // After a failed check the whole block is skipped, so the user is not told a second time. With
    // no album shown, the check inside is the first one.
    if (unmark && g_tvFrame.nBks >= 0) {
        wchar_t text[MAX_PATH + 48];
        _snwprintf(text, MAX_PATH + 47, L"unuse bks. gptv->nBks:%d NetProf:%ls", g_tvFrame.nBks, g.szNetProf);
        text[MAX_PATH + 47] = 0;
        WriteDebugTrace(L"TvFrameMsgClose", text);
        if (CheckFileExistence(g.szNetProf) == 1 && (!cloud || CheckCloudSyncRunning())) {
            // The counterpart of ResetNetProfUse(1) in CreateTvFrameWindow.
            ResetNetProfUse(0);
            g.bShared = 0;
        }
    }
    // From here on ShownAlbum gives null, also to code that runs inside DestroyWindow below.
    g_tvFrame.nBks = g_tvFrame.nSelAbm = -1;
    g_tvFrame.nFocus = 0;
    CloseAllBoxesOnShelf();
    DestroyWindow(hwnd);
    return 0;
}

// Also reached without MsgClose, for example when CreateTvFrameWindow fails halfway, so it repeats
// steps such as TvStopLoading and must cope with children that were never made.
LRESULT MsgDestroy(HWND hwnd, UINT, WPARAM, LPARAM)
{
    // A file insertion hosted by the frame would tick on into a window that is gone: one still
    // stepping (the frame went without being closed) ends here with its end steps.
    EndSteppingInsertJob(hwnd, false);
    // KillTimer succeeds only for a timer of this window, so the number of a timer hosted by
    // another window is kept.
    if (g_insertJob.uTimer && KillTimer(hwnd, g_insertJob.uTimer)) g_insertJob.uTimer = 0;
    // The bookshelf made from imported delivery data for browsing lives only as long as the frame.
    if (g.bks.bBrowsing && !g.bViewer && IsTreeViewMode() && GetBookshelfChangeTarget() != g.bks.nActive)
        DeleteLastBookshelf();
    TvStopLoading();
    TvFreeTreeRecords();
    RemoveDragOutFile();
    // At WM_DESTROY the children still exist; the pane is destroyed while its handle is still
    // known.
    if (g_tvFrame.hwndThumbPane) DestroyWindow(g_tvFrame.hwndThumbPane);
    if (g_tvFrame.hwndFrame == hwnd) g_tvFrame.hwndFrame = nullptr;
    g_tvFrame.hwndTree = g_tvFrame.hwndThumbPane = g_tvFrame.hwndStatus = nullptr;
    TvUpdateMenu(1);
    // While the bookshelf is being changed the program goes on without this frame; otherwise its
    // end also ends the message loop.
    if (!g.bChangingBks) PostQuitMessage(0);
    return 0;
}

// Keeps the frame large enough for the tree at its present width and one whole thumbnail, by
// correcting the rectangle while the user drags an edge.
LRESULT MsgSizing(HWND hwnd, UINT, WPARAM wp, LPARAM lp)
{
    if (!g_tvFrame.hwndFrame || !g_tvFrame.hwndThumbPane || !g_tvFrame.hwndTree) return 0;
    RECT fw, fc, pw, pc, tw;
    GetWindowRect(hwnd, &fw);
    GetClientRect(hwnd, &fc);
    GetWindowRect(g_tvFrame.hwndThumbPane, &pw);
    GetClientRect(g_tvFrame.hwndThumbPane, &pc);
    GetWindowRect(g_tvFrame.hwndTree, &tw);
    const int s = TvThumbPaneScrollBarWidth();
    // Both side borders of the frame together; pb is the same for the pane, with the scroll bar
    // taken out because it is added separately below.
    int fb = (fw.right - fw.left) - fc.right;
    int pb = (pw.right - pw.left) - pc.right - s;
    // The height of caption and menu: the pane's distance from the frame's top less one border,
    // which is half of fb.
    int top = pw.top - fw.top - fb / 2;
    // With a tree of 200, pb 4, a scroll bar of 17, thumbnails of 120 and fb 16, the least width
    // is 200 + 4 + 17 + 120 + 16 + 8 = 365.
    int minW = (tw.right - tw.left) + pb + s + g_tvFrame.nThumbSize + fb + 8;
    int minH = top + g_tvFrame.nThumbSize + fb + 86;
    // A frame already smaller than the minimum is not forced to grow: at 300 wide the limit
    // becomes 300, and it just cannot shrink further.
    if (minW > fw.right - fw.left) minW = fw.right - fw.left;
    if (minH > fw.bottom - fw.top) minH = fw.bottom - fw.top;
    RECT *r = reinterpret_cast<RECT *>(lp);
    if (r->right - r->left < minW) {
        // The dragged edge gives way and the opposite one stays: with the right edge at 900 and a
        // minimum of 365, left becomes 535.
        if (wp == WMSZ_LEFT || wp == WMSZ_TOPLEFT || wp == WMSZ_BOTTOMLEFT) r->left = r->right - minW;
        if (wp == WMSZ_RIGHT || wp == WMSZ_TOPRIGHT || wp == WMSZ_BOTTOMRIGHT) r->right = r->left + minW;
    }
    if (r->bottom - r->top < minH) {
        if (wp == WMSZ_TOP || wp == WMSZ_TOPLEFT || wp == WMSZ_TOPRIGHT) r->top = r->bottom - minH;
        if (wp == WMSZ_BOTTOM || wp == WMSZ_BOTTOMLEFT || wp == WMSZ_BOTTOMRIGHT) r->bottom = r->top + minH;
    }
    return 0;
}

// Another thread (the image browser's) asks for the menu bar to be built again.
LRESULT MsgUpdateMenu(HWND, UINT, WPARAM, LPARAM)
{
    TvUpdateMenu(0);
    return 0;
}

// The zero entry closes the table and must stay last.
constexpr MSG_HANDLER kFrameTable[] = {
    {WM_CREATE, MsgCreate},
    {WM_TV_UPDATE_MENU, MsgUpdateMenu},
    {WM_TIMER, MsgTimer},
    {WM_WINDOWPOSCHANGING, MsgWindowPosChanging},
    {WM_SIZE, MsgSize},
    {WM_MOVE, MsgMove},
    {WM_LBUTTONDOWN, MsgLButtonDown},
    {WM_MOUSEMOVE, MsgMouseMove},
    {WM_LBUTTONUP, MsgLButtonUp},
    {WM_CAPTURECHANGED, MsgCaptureChanged},
    {WM_NOTIFY, TvFrameMsgNotify},
    {WM_KEYDOWN, MsgKeyDown},
    {WM_COMMAND, MsgCommand},
    {WM_CLOSE, MsgClose},
    {WM_DESTROY, MsgDestroy},
    {WM_SIZING, MsgSizing},
    {0, nullptr},
};

} // namespace

// The handle is null before creation and after destruction, so without the first test a null hwnd
// would count as the frame. The three tests below follow the same rule.
int IsTvFrameWnd(HWND hwnd) { return hwnd && hwnd == g_tvFrame.hwndFrame; }
int IsTvTreeCtrl(HWND hwnd) { return hwnd && hwnd == g_tvFrame.hwndTree; }
int IsTvThumbPaneWnd(HWND hwnd) { return hwnd && hwnd == g_tvFrame.hwndThumbPane; }
int IsTvStatusBarWnd(HWND hwnd) { return hwnd && hwnd == g_tvFrame.hwndStatus; }
// There are many cells and no single handle to compare with, so they are known by their exact
// window class name.
int IsTvThumbWnd(HWND hwnd)
{
    wchar_t cls[256];
    return hwnd && GetClassNameW(hwnd, cls, 256) && !wcscmp(cls, L"TAVR_TVTHUMB_WND");
}

namespace {

// CreateTvFrameWindow registers this as a program window test.
int IsTvWindow(HWND hwnd)
{
    return IsTvFrameWnd(hwnd) || IsTvTreeCtrl(hwnd) || IsTvThumbPaneWnd(hwnd) || IsTvStatusBarWnd(hwnd) || IsTvThumbWnd(hwnd);
}

}  // namespace

// The active bookshelf itself is opened again, only in the other form.
void SwitchToTreeView()
{
    SetTreeViewMode(1);
    if (!ChangeBookshelf(g.bks.nActive)) SetTreeViewMode(0);
}

// Everything that can refuse the switch, the missing folder and the password, comes first; until
// then no window is closed and nothing is saved.
void SwitchToShelfView(HWND hwnd)
{
    wchar_t mng[MAX_PATH], prof[MAX_PATH], dataDir[MAX_PATH];
    GetBksDataMngDir(g.bks.nActive, mng);
    _snwprintf(prof, MAX_PATH - 1, L"%ls\\BKSPROF.DAT", mng);
    prof[MAX_PATH - 1] = 0;
    GetPrivateProfileStringW(L"common", L"DataDir", mng, dataDir, MAX_PATH, prof);
    // The default given above covers only a missing key; a key with an empty value gives an empty
    // string and needs this step.
    if (!dataDir[0]) wcscpy(dataDir, mng);
    if (CheckFileExistence(dataDir) != 2) {
        wchar_t text[MAX_PATH + 120];
        _snwprintf(text, MAX_PATH + 119,
                   L"本棚データフォルダ(%ls)が見つかりません。\r\n別の本棚を選択して切り替えを行ってください。", dataDir);
        text[MAX_PATH + 119] = 0;
        DispErrorMessage3(hwnd, g.hInst, text, nullptr, 0);
        return;
    }
    // The bookshelf window shows every album of a locked bookshelf: its password is asked first.
    wchar_t password[513] = {};
    if (GetBksPassword(g.bks.nActive, password)) {
        QUERY_PASSWORD_PARAM q = {g.bks.nActive, password};
        const INT_PTR r = DialogBoxParamW(g.hInst, L"QUERYPASSWORDDIALOG", hwnd, QueryPasswordDlgProc, LPARAM(&q));
        // Wiped before the result is looked at, so the password leaves memory after a cancel too.
        SecureZeroMemory(password, sizeof password);
        if (r != IDOK) return;
    }
    // These steps follow the order of MsgClose, but clearing the use marks and destroying the
    // frame are not done here.
    EndSteppingInsertJob(hwnd, true);
    DestroyAllImageWindows();
    ClosePhotoWindows(nullptr);
    TvStopLoading();
    if (ABM_WND *a = ShownAlbum()) {
        if (a->lpFrame) TvDestroyAlbumThumbs();
        if (a->lpFrame && !a->hWnd) SaveAlbumProfile(a, 1, 0, 1);
        // A MsgClose that runs during the change then finds no shown album and does not save it
        // again.
        g_tvFrame.nSelAbm = -1;
    }
    SetTreeViewMode(0);
    if (!ChangeBookshelf(g.bks.nActive)) SetTreeViewMode(1);
}

namespace {

// While the bookshelf is shown as a tree its frame stands for the program.
HWND TvMainWindow() { return IsTreeViewMode() && IsWindow(g_tvFrame.hwndFrame) ? g_tvFrame.hwndFrame : nullptr; }

} // namespace

HWND CreateTvFrameWindow()
{
    // Taken before the window exists, since WM_SIZE and WM_MOVE during creation overwrite
    // g.rcTreeView.
    RECT saved = g.rcTreeView;
    g_tvFrame = TV_FRAME{};
    AddProgramWindowTest(IsTvWindow);
    SetMainWindowFinder(TvMainWindow);
    HandShelfHooksToStorage();
    // The bookshelf's standard decides what its folder may hold (BOXes, dividers), as for the shelf form.
    g.bks.nPlanFlag = KCheckStandard(g.bks.szDataDir);
    g.bPlanMenus = g.bks.nPlanFlag != 4;
    wcscpy(g.szNetProf, g.bks.szDataDir);
    CatPath(g.szNetProf, L"NetProf.dat");
    // Shared means that the data folder is not the management folder; upper and lower case do not
    // count, so C:\Shelf and c:\shelf are the same.
    g.bShared = _wcsicmp(g.szDataMngDir, g.bks.szDataDir) != 0;
    if (g.bShared) ResetNetProfUse(1);
    g_tvFrame.nSelAbm = g_tvFrame.nBks = -1;
    int size = GetPrivateProfileIntW(L"common", L"TvThumbSize", 120, g.szProfile);
    // Only 120, 180 and 240 are accepted; a stored 200, for example, becomes 120.
    g_tvFrame.nThumbSize = (size == 180 || size == 240) ? size : 120;
    RECT work = g.rcWork;
    if (IsRectEmpty(&work)) SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    RECT r = TvFrameRect(saved, work, g.nDpi ? g.nDpi : 96, g.bDataWritable != 0);
    g_tvFrame.rcWnd = r;
    WNDCLASSEXW wc = {sizeof wc};
    // The class stays registered after a frame is gone, so a later frame finds it and skips the
    // registration.
    if (!GetClassInfoExW(g.hInst, g.szClsTv, &wc)) {
        wc = WNDCLASSEXW{sizeof wc};
        wc.style = CS_SAVEBITS | CS_HREDRAW | CS_VREDRAW;
        wc.hInstance = g.hInst;
        wc.hIcon = LoadIconW(g.hInst, L"ALBUMA");
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
        wc.lpszClassName = g.szClsTv;
        wc.lpszMenuName = L"TVDUMMYMENU";
        if (!RegisterTableClass(wc, TABLE_CLASS{kFrameTable, nullptr, false, FrameFallback})) return nullptr;
    }
    HWND hwnd = CreateWindowExW(0, g.szClsTv, g.szTitle, WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, r.left,
                                r.top, r.right - r.left, r.bottom - r.top, nullptr, nullptr, g.hInst, nullptr);
    if (!hwnd) return nullptr;
    // MsgCreate and the first MsgSize have already run by now, with hwndFrame still null.
    g_tvFrame.hwndFrame = hwnd;
    wchar_t title[300];
    _snwprintf(title, 299, L"%ls%ls", g.szTitle, g.bks.bBrowsing ? L"　【参照中】" : L"");
    title[299] = 0;
    SetWindowTextW(hwnd, title);
    // The bookshelf is opened before the tree that shows it. When a step fails from here on,
    // DestroyWindow leads to MsgDestroy, which frees what was already built.
    if (OpenBookshelf(hwnd, 1) <= 0 || !CreateTvTreeCtrl()) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    g_tvFrame.nBks = g.bks.nActive;
    TvExpandBoxItems();
    if (HTREEITEM root = TreeView_GetRoot(g_tvFrame.hwndTree)) TreeView_SelectItem(g_tvFrame.hwndTree, root);
    if (!CreateTvThumbPane() || !CreateTvStatusBar()) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    // The children were made after the frame's first WM_SIZE, so they are placed by hand once.
    Layout(hwnd);
    // The root was selected before the pane existed; the selection is applied now that the pane is
    // there and has its size.
    TvChangeSelection(TreeView_GetSelection(g_tvFrame.hwndTree));
    SetTimer(hwnd, TIMER_MENU, 1000, nullptr);
    return hwnd;
}
