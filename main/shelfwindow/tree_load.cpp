// What a selection in the tree shows: the album shown before is let go, the node's bookshelf
// opened when it is another one, and the node's album loaded one cell per step of a zero-delay
// timer of the tree control, so that the frame stays responsive while a large album loads.
#include "main/albumcommands/insert_job.h"
#include "main/shelfwindow/tree_frame.h"
#include "main/shelfwindow/tree_selection.h"
#include "main/shelfwindow/shelf_guards.h"
#include "main/shelfwindow/shelf_layout.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/albumwindow/album_strays.h"
#include "main/startup/app_log.h"
#include "main/startup/cloud_sync_guard.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/progress.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/album_profile_ops.h"
#include "main/storage/bks_commands.h"
#include "main/storage/bookshelf_folders.h"
#include "main/storage/bookshelf_open.h"
#include "main/storage/netprof_album_marks.h"
#include "main/storage/netprof_file.h"
#include "main/viewer/image_windows.h"
#include "main/viewer/photo_window.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix/zedir.h"
#include <cwchar>

namespace {

constexpr UINT_PTR kLoadTimer = 14;
bool s_firstStep;   // the next loading step is the album's first
bool s_inProgress;  // the progress display runs for the cells

bool NetProfExists() { return CheckFileExistence(g.szNetProf) == 1; }

} // namespace

void TvStopLoading()
{
    if (g_tvFrame.nLoadTimer) {
        if (g_tvFrame.hwndTree) KillTimer(g_tvFrame.hwndTree, g_tvFrame.nLoadTimer);
        g_tvFrame.nLoadTimer = 0;
    }
    if (s_inProgress) {
        s_inProgress = false;
        EndProgress();
    }
}

namespace {

void NextStep()
{
    g_tvFrame.nLoadTimer = g_tvFrame.hwndTree && SetTimer(g_tvFrame.hwndTree, kLoadTimer, 0, nullptr) ? kLoadTimer : 0;
}

// An album of a shared bookshelf is shown only while no other computer uses it, and is marked
// as this computer's meanwhile.
bool TakeSharedAlbum(ABM_WND *a)
{
    if (!NetProfExists()) return true;
    if (!TvCloudCheck()) return false;
    if (!IsAbmAvailable(a)) {
        ShowAlbumInUse();
        return false;
    }
    // The client is asked again right before the mark is written: it may have stopped while
    // the album's entry was read.
    if (!TvCloudCheck()) return false;
    SetAbmInUse(a, 1);
    return true;
}

// Nothing is shown: the menus and the status bar say so.
void ShowNothing()
{
    g_tvFrame.nSelAbm = -1;
    g_tvFrame.nFocus = 0;
    TvUpdateMenu(0);
    TvUpdateStatusText();
}

// The first step: the album is taken on a shared bookshelf, its password asked and its frames
// loaded; false when it is not to be shown (a cancelled password keeps it shown without cells).
bool BeginAlbum(ABM_WND *a)
{
    if (!a->lpFrame) {
        if (!TakeSharedAlbum(a)) {
            ShowNothing();
            return false;
        }
        if (ExistAbmPassword(a) && !QueryAbmPassword(g_tvFrame.hwndFrame, a)) {
            TvUpdateMenu(0);
            return false;
        }
        // An album whose frames cannot be read is not shown, and the frame closes.
        if (!LoadAlbumProfile(a, 1, 1, 1)) {
            if (NetProfExists() && TvCloudCheck()) SetAbmInUse(a, 0);
            ShowNothing();
            if (g_tvFrame.hwndFrame) PostMessageW(g_tvFrame.hwndFrame, WM_CLOSE, 0, 0);
            return false;
        }
    }
    TvUpdateMenu(0);
    TvUpdateStatusText();
    if (HWND pane = g_tvFrame.hwndThumbPane) {
        RECT rc;
        GetClientRect(pane, &rc);
        SendMessageW(pane, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.right, rc.bottom));
    }
    if (g_tvFrame.hwndTree) SetFocus(g_tvFrame.hwndTree);
    s_inProgress = StartProgress(nullptr, a->nNum, 1) != 0;
    return true;
}

} // namespace

bool TvCloudCheck()
{
    if (!IsCloudMode() || CheckCloudSyncRunning()) return true;
    if (g_tvFrame.hwndFrame) {
        ShowWindow(g_tvFrame.hwndFrame, SW_HIDE);
        PostMessageW(g_tvFrame.hwndFrame, g.msgZedirSelect, 0, 0);
    }
    return false;
}

bool TvReleaseShownAlbum()
{
    TvStopLoading();
    bool ok = true;
    if (ABM_WND *old = g_tvFrame.nSelAbm >= 0 ? ShelfAlbum(g_tvFrame.nSelAbm) : nullptr) {
        // An insertion still stepping into the album takes its last files before the frames go.
        if (old->lpFrame && g_insertJob.abm_w == old) EndSteppingInsertJob(nullptr, true);
        if (old->lpFrame) {
            TvDestroyAlbumThumbs();
            CloseImageWindowsOfAlbums(g_tvFrame.nSelAbm, g_tvFrame.nSelAbm);
            ClosePhotoWindows(nullptr);
            if (!old->hWnd) SaveAlbumProfile(old, 1, 0, 1);
        }
        // Other computers of a shared bookshelf may take the album again.
        if (NetProfExists()) {
            if (TvCloudCheck()) SetAbmInUse(old, 0);
            else ok = false;
        }
    }
    g_tvFrame.nSelAbm = -1;
    g_tvFrame.nFocus = 0;
    ClearTvThumbSelection();
    return ok;
}

void TvChangeSelection(HTREEITEM item)
{
    g_tvFrame.nProgress = 0;
    if (g_tvFrame.hwndStatus) InvalidateRect(g_tvFrame.hwndStatus, nullptr, TRUE);
    TV_NODE *n = nullptr;
    if (!TvGetItemInfo(item, &n)) return;
    const int b = n->nBks, x = n->nBox, kind = GetTvItemKind(item);
    int a = n->nAbm;
    if (kind != TVK_BOX) g_tvFrame.nBox = 0;
    const bool same = kind == TVK_ALBUM && b == g_tvFrame.nBks && a == g_tvFrame.nSelAbm;
    if (!same && !TvReleaseShownAlbum()) return;
    // Leaving a shared bookshelf: this computer no longer uses it.
    if (g_tvFrame.nBks >= 0 && b != g_tvFrame.nBks && NetProfExists()) {
        if (!TvCloudCheck()) return;
        ResetNetProfUse(0);
        g.bShared = 0;
    }
    if (kind == TVK_BOOKSHELF || kind == TVK_ALBUM || kind == TVK_BOX) {
        if (b != g_tvFrame.nBks) {
            if (!TvChangeCurBks(b)) return;
            // Other computers may have changed the albums of a shared bookshelf.
            if (g.bShared) {
                if (a >= g.nAbm) a = -1;
                if (HTREEITEM bks = TvFindItem(nullptr, b, -1)) {
                    TvDeleteChildItems(bks);
                    TvInsertAlbumItems(bks);
                }
                if (HTREEITEM again = TvFindItem(nullptr, b, a)) item = again;
            }
            g_tvFrame.nBks = b;
        }
        if (a != g_tvFrame.nSelAbm) {
            if (a < 0) {
                g_tvFrame.nSelAbm = -1;
            } else {
                g_tvFrame.nSelAbm = a;
                g.bks.nFocusAbm = a;
                s_firstStep = true;
                NextStep();
            }
        }
        if (x == g_tvFrame.nBox) g_tvFrame.nBox = 0;
        else if (x > 0) g_tvFrame.nBox = x;
    } else {
        g_tvFrame.nBks = b;
    }
    g_tvFrame.hCmdItem = item;
    TvUpdateStatusText();
    TvUpdateMenu(0);
    // The selected node stays highlighted while the tree has no focus.
    HWND tree = g_tvFrame.hwndTree;
    if (tree && item && TreeView_GetDropHilight(tree) != item) {
        TreeView_SelectDropTarget(tree, item);
        TreeView_SelectItem(tree, item);
    }
}

bool TvTreeMsgTimer(HWND tree, UINT_PTR id)
{
    if (!id || id != g_tvFrame.nLoadTimer) return false;
    KillTimer(tree, id);
    g_tvFrame.nLoadTimer = 0;
    ABM_WND *a = g_tvFrame.nSelAbm >= 0 ? ShelfAlbum(g_tvFrame.nSelAbm) : nullptr;
    if (!a) return true;
    if (s_firstStep) {
        s_firstStep = false;
        if (!BeginAlbum(a)) return true;
    }
    if (!a->lpFrame) return true;
    int i = 0;
    while (i < a->nNum && a->lpFrame[i].hCell) ++i;
    if (i >= a->nNum) {
        if (s_inProgress) {
            s_inProgress = false;
            EndProgress();
        }
        // Files of the album folder that no frame claims are taken into the album.
        CheckAltImage(g_tvFrame.hwndFrame, a);
        TvShowAlbumThumbs();
        return true;
    }
    CreateTvThumbCell(a, i);
    NextStep();
    if (s_inProgress) StepProgress(i);
    return true;
}

namespace {

// What is open now, put back when another bookshelf cannot be opened.
struct OpenBks {
    int nActive, bShared;
    wchar_t mng[MAX_PATH], dataDir[MAX_PATH], prof[MAX_PATH], netProf[MAX_PATH], name[256];
};

void KeepOpenBks(OpenBks *o)
{
    o->nActive = g.bks.nActive;
    o->bShared = g.bShared;
    lstrcpynW(o->mng, g.szDataMngDir, MAX_PATH);
    lstrcpynW(o->dataDir, g.bks.szDataDir, MAX_PATH);
    lstrcpynW(o->prof, g.szBksProf, MAX_PATH);
    lstrcpynW(o->netProf, g.szNetProf, MAX_PATH);
    lstrcpynW(o->name, g.bks.szName, 256);
}

void PutBackOpenBks(const OpenBks *o)
{
    g.bks.nActive = o->nActive;
    g.bShared = o->bShared;
    lstrcpynW(g.szDataMngDir, o->mng, MAX_PATH);
    lstrcpynW(g.bks.szDataDir, o->dataDir, MAX_PATH);
    lstrcpynW(g.szBksProf, o->prof, MAX_PATH);
    lstrcpynW(g.szNetProf, o->netProf, MAX_PATH);
    lstrcpynW(g.bks.szName, o->name, int(_countof(g.bks.szName)));
}

// The folders, profile and name of bookshelf n become the open ones; this computer registers
// as a user of a shared one. 0 when a cloud check failed, -1 when the bookshelf is locked.
int TakeBksFolders(int n)
{
    GetBksDataMngDir(n, g.szDataMngDir);
    g.bks.nActive = n;
    GetBksDataDir(n, g.bks.szDataDir);
    GetBksProfPath(g.szDataMngDir, g.szBksProf);
    wchar_t name[257] = L"";
    GetPrivateProfileStringW(L"common", L"bksname", L"", name, 257, g.szBksProf);
    lstrcpynW(g.bks.szName, name, int(_countof(g.bks.szName)));
    lstrcpynW(g.szNetProf, g.bks.szDataDir, MAX_PATH);
    CatPath(g.szNetProf, L"NetProf.dat");
    if (NetProfExists()) {
        if (!TvCloudCheck()) return 0;
        ResetNetProfUse(1);
        g.bShared = 1;
    }
    if (IsCloudMode() && !TvCloudCheck()) return 0;
    if (IsBksLockedByOther(g.szNetProf)) {
        if (g.bShared) ResetNetProfUse(0);
        return -1;
    }
    return 1;
}

} // namespace

int TvChangeCurBks(int nBks)
{
    auto *was = static_cast<OpenBks *>(AllocPtr(sizeof(OpenBks)));
    if (!was) return 0;
    KeepOpenBks(was);
    const int taken = TakeBksFolders(nBks);
    int result = 0;
    if (taken <= 0) {
        // A bookshelf locked by another computer, or one whose cloud storage is not to be
        // reached: the one open before stays open, its folders and profiles with it.
        PutBackOpenBks(was);
        if (taken < 0) ShowInformation(GetFocus(), 32717);
    } else if (const int albums = g.nAbm; OpenBookshelf(GetFocus() ? GetFocus() : g_tvFrame.hwndFrame, 1) <= 0) {
        // The bookshelf could not be opened (the opening told why): this computer is no user
        // of it, and the one open before stays the open one, read again when the opening had
        // begun on the album array.
        if (NetProfExists() && g.bShared) ResetNetProfUse(0);
        const bool touched = g.nAbm != albums;
        PutBackOpenBks(was);
        if (touched) OpenBookshelf(GetFocus() ? GetFocus() : g_tvFrame.hwndFrame, 1);
    } else {
        g.bks.nPlanFlag = KCheckStandard(g.bks.szDataDir);
        g.bPlanMenus = g.bks.nPlanFlag != 4;
        wchar_t text[MAX_PATH + 80];
        _snwprintf(text, MAX_PATH + 79, L"%ls:%d abm.num:%d  %ls", L"基準案", g.bks.nPlanFlag, g.nAbm, g.bks.szDataDir);
        text[MAX_PATH + 79] = 0;
        WriteDebugTrace(L"TvChangeCurBks", text);
        result = 1;
    }
    FreePtr(&was);
    return result;
}
