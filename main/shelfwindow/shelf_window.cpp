// The bookshelf window: its builder, creation, close and destroy, the shared-use guard and the
// close clean-up.
#include "main/albumcommands/insert_job.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/shelfwindow/shelf_version_up.h"
#include "main/shelfwindow/shelf_buttons.h"
#include "main/shelfwindow/shelf_layout.h"
#include "main/shelfwindow/shelf_messages.h"
#include "main/shelfwindow/shelf_paint.h"
#include "main/shelfwindow/shelf_skin.h"
#include "main/shelfwindow/shelf_spine_drag.h"
#include "main/shelfwindow/shelf_state.h"
#include "main/shelfwindow/shelf_bks_services.h"
#include "main/albumwindow/album_loader_thread.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/design/album_skin.h"
#include "main/shelfwindow/shelf_kaisou.h"
#include "main/kjwizard/kjwiz_bks.h"
#include "main/entry/bks_selection.h"
#include "main/startup/cloud_sync_guard.h"
#include "main/entry/command_file.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "main/startup/profile_writers.h"
#include "main/storage/abm_wnd.h"
#include "main/entry/bookshelf_change.h"
#include "main/shelfwindow/project_list.h"
#include "main/storage/bookshelf_datadir_ops.h"
#include "main/storage/bookshelf_folders.h"
#include "main/storage/bookshelf_open.h"
#include "main/storage/bookshelf_select_dialogs.h"
#include "main/storage/box_profile.h"
#include "main/storage/box_storage.h"
#include "main/storage/netprof_album_marks.h"
#include "main/storage/netprof_file.h"
#include "main/viewer/image_windows.h"
#include "main/viewer/img_wnd.h"
#include "main/viewer/viewer_services.h"
#include "main/menus/design_pack.h"
#include "main/menus/menu_sheet.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix/records_util.h"
#include "shared/caldrix/zedir.h"
#include "shared/phase_clock.h"
#include <cwchar>

namespace {

// Set by a WM_CREATE that refused the window, for a WM_DESTROY that may follow it.
bool s_bCreateRefused;

// The path lies inside the client's synchronised folder found at start-up.
bool InFolder(const wchar_t *path, const wchar_t *folder)
{
    size_t n = wcslen(folder);
    return n && !_wcsnicmp(path, folder, n) && (path[n] == 0 || path[n] == L'\\' || folder[n - 1] == L'\\');
}

bool IsCloudClientSync() { return g.bks.nSyncType == 1 || g.bks.nSyncType == 2 || g.bks.nSyncType == 4; }
bool IsBoxWeb() { return g.bks.nSyncType == BKS_SYNC_BOXWEB && g.bks.nSyncFolder == 1; }

// Step 1 of the destroy handler and the guard's check-out.
bool BoxCheckOut(HWND hwnd)
{
    if (IsBoxWeb() && BoxLockAndDownloadNetProf(g.szInstallDir, g.bks.szDataDir) < 0) {
        ReturnToBksSelection(hwnd);
        return false;
    }
    return true;
}
bool BoxCheckIn(HWND hwnd)
{
    if (IsBoxWeb() && BoxUploadNetProfAndUnlock(g.szInstallDir, g.bks.szDataDir) < 0) {
        ReturnToBksSelection(hwnd);
        return false;
    }
    return true;
}

// The bookend animation: the worker only asks the window to show the next frame.
int BksAnimationThread(MY_THREAD *t)
{
    for (;;) {
        if (t->dwStop) return 0;
        if (t->dwPause) {
            t->dwPauseAck = 1;
            Sleep(10);
            continue;
        }
        t->dwPauseAck = 0;
        EnterCriticalSection(&t->cs);
        DWORD now = GetTickCount();
        // A bookend scrolled out of the visible shelf keeps its picture and its time: it goes on
        // when it is seen again.
        // A period of 0 steps at every turn.
        bool step = g_shelf.nBookend > 1 && g_shelf.bBookendVisible &&
                    now - g_shelf.dwBookendTick >= g_shelf.dwBookendPeriod;
        if (step) g_shelf.dwBookendTick = now;
        LeaveCriticalSection(&t->cs);
        // One step at a time in the window's queue: a short period asks no faster than the
        // window shows the pictures.
        if (step && g.hwndMain && !InterlockedCompareExchange(&g_shelf.bBookendStepQueued, 1, 0) &&
            !PostMessageW(g.hwndMain, BKSM_BOOKEND_STEP, 0, 0))
            InterlockedExchange(&g_shelf.bBookendStepQueued, 0);
        Sleep(10);
    }
}

void ValidateSavedRect()
{
    RECT &r = g_shelf.rcBksWnd;
    RECT work = g.rcWork;
    if (IsRectEmpty(&work)) SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    bool keep = g.bDataWritable && r.right - r.left != 0 && r.bottom - r.top != 0 && r.top >= work.top &&
                r.top < work.bottom - 32 && r.left < work.right - 32 && r.right >= work.left + 32;
    if (!keep) {
        int ww = work.right - work.left, wh = work.bottom - work.top, w = Dpi96(640), h = Dpi96(480);
        if (ww < w || wh < h)
            r = work;
        else
            SetRect(&r, (ww - w) / 2 + work.left, (wh - h) / 2 + work.top, (ww + w) / 2 + work.left,
                    (wh + h) / 2 + work.top);
    }
    if (r.left == 0 && r.top == 0 && r.right == Dpi96(640) && r.bottom == Dpi96(480)) r.bottom += Dpi96(78);
}

void StartHandOverTimers()
{
    if (!g.hwndMain || IsTreeViewMode()) return;
    if (g_cmdFile.nPhotoList) g_shelf.nCmdFileTimer = SetTimer(g.hwndMain, BKS_TIMER_CMDFILE, 2500, nullptr);
    if (g.nFileList) g_shelf.nFileListTimer = SetTimer(g.hwndMain, BKS_TIMER_FILELIST, 2500, nullptr);
}

bool AnyAlbumWithoutOwnLayoutList()
{
    for (int i = 0; i < g.nAbm; ++i)
        if (ShelfAlbum(i)->nLayout != 7) return true;
    return false;
}

} // namespace

int HandOverTarget(HWND hwnd, int n)
{
    if (n < 0 || n == g.bks.nActive) {
        g_shelf.bStartBksAccepted = n < 0 ? 0 : 1;
        return -1;
    }
    wchar_t mng[MAX_PATH], prof[MAX_PATH], dir[MAX_PATH] = L"";
    GetBksDataMngDir(n, mng);
    GetBksProfPath(mng, prof);
    GetPrivateProfileStringW(L"common", L"DataDir", L"", dir, MAX_PATH, prof);
    if (!dir[0]) wcscpy(dir, mng);
    if (CheckFileExistence(dir) == 2) {
        g_shelf.bStartBksAccepted = 1;
        return n;
    }
    wchar_t text[MAX_PATH + 200];
    _snwprintf(text, _countof(text) - 1, LoadMyString(g.hInst, 32711), dir);
    text[_countof(text) - 1] = 0;
    ShowErrorMessage3(hwnd, text, nullptr, 0);
    g_shelf.bStartBksAccepted = 0;
    return -1;
}

BOOL GuardSharedShelf(HWND hwnd)
{
    if (!BoxCheckOut(hwnd)) return FALSE;
    if (IsCloudClientSync() && !CheckCloudSyncRunning()) {
        ReturnToBksSelection(hwnd);
        return FALSE;
    }
    if (g_shelf.bBksShared && !IsBksUsedAlone()) {
        if (!BoxCheckIn(hwnd)) return FALSE;
        KZMessage(L"この本棚は他のコンピュータで使用中のため、\r\nこの操作を行うことはできません。");
        return FALSE;
    }
    return BoxCheckIn(hwnd) ? TRUE : FALSE;
}

namespace {

// Program title and the open bookshelf's name (or the text for a bookshelf without one).
void SetBksWindowText(HWND hwnd)
{
    wchar_t name[BKS_NAME_CHARS], text[600];
    GetBksName(g.bks.nActive, name);
    _snwprintf(text, 599, L"%ls - %ls", g.szTitle, name[0] ? name : LoadMyString(g.hInst, 2480));
    text[599] = 0;
    SetWindowTextW(hwnd, text);
}

} // namespace

int EditOpenBksConstruction(HWND hwnd)
{
    int changed = RunKjWizForBookshelf(hwnd, g.bks.nActive);
    // The wizard renames the bookshelf with its construction name.
    if (changed && g.hwndMain && !IsTreeViewMode()) {
        SetBksWindowText(g.hwndMain);
        InvalidateRect(g.hwndMain, nullptr, FALSE);
    }
    return changed;
}

HWND CreateBookshelfWindow(int mode)
{
    HandShelfHooksToStorage();
    g_shelf.bStartBksAccepted = 1;
    g_shelf.bBksCreating = 1;
    g.bks.nPlanFlag = KCheckStandard(g.bks.szDataDir);
    g.bPlanMenus = g.bks.nPlanFlag != 4;
    g.bks.nSyncFolder = 0;
    g.bks.nSyncType = 0;
    wcscpy(g.szNetProf, g.bks.szDataDir);
    CatPath(g.szNetProf, L"NetProf.dat");
    if (_wcsicmp(g.szDataMngDir, g.bks.szDataDir) != 0) {
        g_shelf.bBksShared = 1;
        g.bShared = 1;
        if (GetPrivateProfileIntW(L"common", L"NextUnRock", 0, g.szBksProf) == 1 && SetSharedBksLock(0))
            SetProfileInt(L"common", L"NextUnRock", 0, g.szBksProf);
        if (InFolder(g.bks.szDataDir, g.szDropboxDir))
            g.bks.nSyncFolder = 1, g.bks.nSyncType = 1;
        else if (InFolder(g.bks.szDataDir, g.szBoxSyncDir))
            g.bks.nSyncFolder = 1, g.bks.nSyncType = 2;
        else if (InFolder(g.bks.szDataDir, g.szBoxDriveDir))
            g.bks.nSyncFolder = 1, g.bks.nSyncType = 4;
        if (IsCloudClientSync() && !CheckCloudSyncRunning()) {
            g_shelf.bBksCreating = 0;
            ReturnToBksSelection(g.hwndMain);
            return nullptr;
        }
        ResetNetProfUse(1);
    } else {
        g_shelf.bBksShared = 0;
        g.bShared = 0;
    }

    // The rectangle of the last run comes with the program settings; until then the last
    // window of this run, or the centred default.
    PhaseClockSince("bookshelf window: shared folder and sync checked");
    ValidateSavedRect();
    // The design's pictures are decoded and scaled on a loader thread while the window is
    // being created; its WM_CREATE takes them, before anything reads the skin.
    if (!StartBookshelfDesignLoad()) {
        g_shelf.bBksCreating = 0;
        ShowErrorMessage(GetFocus(), 1641);
        return nullptr;
    }
    PhaseClockSince("bookshelf window: design loading started");
    if (!RegisterBookshelfClass()) {
        FinishBookshelfDesignLoad();
        g_shelf.bBksCreating = 0;
        return nullptr;
    }
    RECT &r = g_shelf.rcBksWnd;
    int w = r.right - r.left, h = r.bottom - r.top;
    if (w < Dpi96(BKS_MIN_WIDTH)) w = Dpi96(BKS_MIN_WIDTH);
    if (h < Dpi96(BKS_MIN_HEIGHT)) h = Dpi96(BKS_MIN_HEIGHT);
    DWORD autoPlay = g.bSlideAutoPlay;
    PhaseClockSince("bookshelf window: class registered");
    DWORD style = WS_POPUP | WS_CLIPCHILDREN | WS_SYSMENU | WS_MINIMIZEBOX | (autoPlay ? 0 : WS_VISIBLE);
    g_shelf.bFirstSize = 1;
    HWND hwnd = CreateWindowExW(g.bViewer ? 0 : WS_EX_ACCEPTFILES, g.szClsItiran, g.szTitle, style, r.left, r.top, w,
                                h, nullptr, nullptr, g.hInst, nullptr);
    // Whether or not a refused window got its WM_DESTROY, the next window's is its own.
    s_bCreateRefused = false;
    // A window that failed before its WM_CREATE leaves the design to be taken here.
    const int designed = FinishBookshelfDesignLoad();
    if (!designed) {
        g_shelf.bBksCreating = 0;
        ShowErrorMessage(GetFocus(), 1641);
        return nullptr;
    }
    g.hwndMain = hwnd;
    if (!hwnd) {
        g_shelf.bBksCreating = 0;
        return nullptr;
    }
    RECT client;
    if (!IsIconic(hwnd) && GetClientRect(hwnd, &client) && (client.right == 0 || client.bottom == 0)) {
        RECT want = {0, 0, 20 * g_shelf.nSpineBase, g_shelf.nShelfHeight};
        AdjustWindowRectEx(&want, style, FALSE, WS_EX_ACCEPTFILES);
        SetWindowPos(hwnd, nullptr, 0, 0, want.right - want.left, want.bottom - want.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    PhaseClockSince("bookshelf window: created");
    GetWindowRect(hwnd, &r);
    g.bks.nScrollPos = 0;
    g_shelf.nScrollMax = 0;
    PostMessageW(hwnd, WM_SIZE, SIZE_RESTORED, 0);
    FreePtr(&g_shelf.pAbmSelect);
    g_shelf.pAbmSelect = static_cast<int *>(AllocPtr(0));
    g_shelf.nAbmSelect = 0;
    if (!g_shelf.pAbmSelect) {
        g_shelf.bBksCreating = 0;
        return nullptr;
    }
    // The first drawing is the window's own paint: it takes what the creation left to paint, so
    // the shelf is painted before the opening's progress window is made, and is not drawn once
    // more when messages flow. A window with nothing to paint (auto-play makes it hidden) is
    // drawn into as before.
    if (GetUpdateRect(hwnd, nullptr, FALSE))
        UpdateWindow(hwnd);
    else
        RedrawBookshelf(-1, 0, nullptr);
    ReleaseBookshelfStatusFont();
    CloseAllBoxesOnShelf();
    PhaseClockSince("bookshelf window: boxes closed, first drawing");
    if (OpenBookshelf(hwnd, 1) <= 0) {
        g_shelf.bBksCreating = 0;
        return nullptr;
    }
    PhaseClockSince("bookshelf window: bookshelf opened");
    if (!LoadAlbumDesign()) {
        g_shelf.bBksCreating = 0;
        ShowErrorMessage(GetFocus(), 1641);
        return nullptr;
    }
    PhaseClockSince("bookshelf window: album design loaded");
    StartAlbumAnimationThread();
    g_shelf.bBksCreating = 0;
    if (!RunBookshelfVersionUp(hwnd)) return nullptr;
    if (autoPlay) MoveWindow(hwnd, 0, 0, 1, 1, FALSE);
    PhaseClockSince("bookshelf window: version-up checked");
    ShowWindow(hwnd, SW_SHOW);
    PhaseClockSince("bookshelf window: shown");
    SetBksWindowText(hwnd);
    if (AnyAlbumWithoutOwnLayoutList()) PostMessageW(hwnd, BKSM_RESTORE_LAYOUTS, 0, 0);
    if (g.szStiDevice[0])
        PostMessageW(hwnd, BKSM_STI_EVENT, WPARAM(GlobalAddAtomW(g.szStiDevice)), LPARAM(GlobalAddAtomW(g.szStiEvent)));
    // Files waiting from the command line may belong to another bookshelf. The switch to it is
    // posted: it runs once this builder has finished, so this window is whole when the switch
    // closes it, and the new window gets the hand-over timers.
    int switchTo = -1;
    if (g.nFileList || g_cmdFile.nPhotoList) switchTo = HandOverTarget(hwnd, SelectBookshelfCmdProc(hwnd, BKSSEL_BACKUP));
    if (autoPlay)
        PostMessageW(hwnd, WM_COMMAND, 20110, 0);
    else
        g_shelf.nStartTimer = SetTimer(hwnd, BKS_TIMER_START, 100, nullptr);
    if (switchTo >= 0)
        PostMessageW(hwnd, BKSM_HANDOVER_SWITCH, WPARAM(switchTo), 0);
    else
        StartHandOverTimers();
    if (g.set.kptool && mode == 2) StartKpToolForBuilder(hwnd);
    PhaseClockSince("bookshelf window: photo-sorting tool started");
    CreateBksButtons();
    PhaseClockSince("bookshelf window: buttons made");
    // What came after the first paint: the albums coming in, the paints they made, the rest.
    PhaseClockWrite("bookshelf window built, its albums in, ms from the process's creation");
    return hwnd;
}

LRESULT BksMsgHandOverSwitch(HWND, UINT, WPARAM wp, LPARAM)
{
    // The new window's builder neither asks again nor starts the timers: nothing waits while
    // it runs. The files are then handed to it.
    int files = g.nFileList, photos = g_cmdFile.nPhotoList;
    g.nFileList = 0;
    g_cmdFile.nPhotoList = 0;
    int ok = ChangeBookshelf(int(wp));
    g.nFileList = g.lpFileList ? files : 0;
    g_cmdFile.nPhotoList = g_cmdFile.lpPhotoList ? photos : 0;
    if (ok) {
        g_shelf.bStartBksAccepted = 1;
        StartHandOverTimers();
    }
    return 0;
}

LRESULT BksMsgCreate(HWND, UINT, WPARAM, LPARAM)
{
    // The design made while the window was being created; without it no window is made.
    PhaseClockSince("bookshelf window: WM_CREATE reached");
    if (!FinishBookshelfDesignLoad()) {
        s_bCreateRefused = true;
        return -1;
    }
    PhaseClockSince("bookshelf window: design taken");
    g.bks.nRClickAbm = -1;  // no menu has been opened over an album of this shelf yet
    if (!g_shelf.bookendThread.hThread) {
        g_shelf.bBookendStepQueued = 0;  // a window before this one took its steps with it
        g_shelf.bookendThread.pfnBody = BksAnimationThread;
        CreateMyThread(&g_shelf.bookendThread);
    }
    return 0;
}

LRESULT BksMsgClose(HWND hwnd, UINT, WPARAM, LPARAM)
{
    // An insertion stepping on the window's timer takes the rest of its files now: the album
    // windows closed below save their albums with them.
    EndSteppingInsertJob(hwnd, true);
    PostMessageW(HWND_BROADCAST, g.msgZedirEndApp, 0, 0);
    Sleep(100);
    CloseBookshelfResources();
    DestroyWindow(hwnd);
    return 0;
}

// The shared-folder registration is undone first; a failed Box or sync step goes back to the
// bookshelf choice, and the window's resources are released whatever happened. When that
// choice opened another bookshelf window meanwhile, the buttons, thread and painting surface
// are the new window's and stay, and the program goes on with it.
LRESULT BksMsgDestroy(HWND hwnd, UINT, WPARAM, LPARAM)
{
    // A window refused in its WM_CREATE started nothing to end, and is not the main window.
    if (s_bCreateRefused) {
        s_bCreateRefused = false;
        return 0;
    }
    if (CheckFileExistence(g.szNetProf) == 1) {
        bool ok = BoxCheckOut(hwnd);
        if (ok && IsCloudClientSync() && !CheckCloudSyncRunning()) {
            ReturnToBksSelection(hwnd);
            ok = false;
        }
        if (ok) {
            ResetNetProfUse(0);
            ok = BoxCheckIn(hwnd);
        }
        if (ok) g_shelf.bBksShared = 0;
    }
    // One still stepping on this window (it went without being closed) ends with its end steps;
    // its list would otherwise refuse every later insertion.
    EndSteppingInsertJob(hwnd, false);
    static const UINT_PTR ids[] = {BKS_TIMER_START, BKS_TIMER_NOTICE, BKS_TIMER_CMDFILE, BKS_TIMER_FILELIST,
                                   BKS_TIMER_SLIDER, BKS_TIMER_INSERT};
    for (UINT_PTR id : ids) KillTimer(hwnd, id);
    const bool replaced = g.hwndMain && g.hwndMain != hwnd;
    if (replaced) return 0;
    DestroyBksButtons();
    g_shelf.nStartTimer = g_shelf.nNoticeTimer = g_shelf.nCmdFileTimer = g_shelf.nFileListTimer = 0;
    g_shelf.nSliderTimer = 0;
    KillMyThread(&g_shelf.bookendThread);
    g_shelf.bookendThread = MY_THREAD{};
    // The album animation reads the album array, which goes with the window's bookshelf; a
    // window destroyed without its close clean-up must not leave it running.
    StopAlbumAnimationThread();
    g.hwndMain = nullptr;
    ReleaseShelfBackBuffer();
    if (g.bSlideAutoPlay || (!g_tvFrame.hwndFrame && !g.bChangingBks)) PostQuitMessage(0);
    return 0;
}

void CloseBookshelfResources()
{
    if (MY_THREAD *anim = GetAlbumAnimationThread()) KillMyThread(anim);
    DestroyAllImageWindows();
    CloseAllAlbumWindows();
    FreePtr(&g_shelf.pAbmSelect);
    g_shelf.nAbmSelect = 0;
    FreeBoxImages();
    CloseAllBoxesOnShelf();
    // The bookshelf made for browsing delivered data lives only as long as it is open; the
    // change that opens it again (another form of the window) keeps it.
    if (g.bks.bBrowsing && !g.bViewer && GetBookshelfChangeTarget() != g.bks.nActive) DeleteLastBookshelf();
    RemoveDragOutFile();
    FreeSpineCaches();
    FreeBookshelfDesign();
    FreeAlbumDesign();
    // The image windows' panel picture is loaded again by the next image window; the menu
    // sheet's icons are cut again from the chosen pack when a sheet next asks for them.
    FreeImageWndResources();
    FreeMenuSheet();
    LoadMenuSheetIconsLater();
    if (HWND scope = GetScopeWindow()) DestroyWindow(scope);
}
