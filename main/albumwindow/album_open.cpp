// Opening an album window: shared-use mark, zoom fitted to the work area, profile loaded,
// frames repaired, window created and shown. Every refusal after the in-use mark releases it.
#include "main/design/bookmarks.h"
#include "main/design/album_covers.h"
#include <algorithm>
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_media.h"
#include "main/albumwindow/album_window.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/albumwindow/album_sort.h"
#include "main/albumwindow/album_layout.h"
#include "main/albumwindow/album_buttons.h"
#include "main/albumwindow/album_paint.h"
#include "main/albumwindow/album_wnd_class.h"
#include "main/albumwindow/album_loader_thread.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/storage_hooks.h"
#include "main/albumwindow/album_threads.h"
#include "main/storage/album_profile_ops.h"
#include "main/storage/netprof_album_marks.h"
#include "main/storage/box_storage.h"
#include "main/storage/abm_facts.h"
#include "main/storage/frame_selection.h"
#include "main/storage/bks_commands.h"
#include "main/albumprint/ledger_print.h"
#include "main/composer/pc_state.h"
#include "main/startup/message_boxes.h"
#include "main/startup/globals.h"
#include "main/albumcommands/abm_strings.h"
#include "platform/Corvell/corvell.h"
#include "main/startup/cloud_sync_guard.h"
#include "main/startup/sound_effects.h"
#include "main/entry/bks_selection.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/viewer/album_loader.h"
#include "shared/caldrix/records_util.h"
#include "shared/phase_clock.h"

int g_bAbmReturnFromList;
int g_bAbmRecreating;
ABM_RECREATE_STATE g_abmRecreate;

namespace {

int g_bOpening;
ABM_WND *g_pOpening;  // the album the running open is opening

bool IsBoxWeb() { return g.bks.nSyncType == BKS_SYNC_BOXWEB; }
bool IsCloudClient()
{
    return g.bks.nSyncType == BKS_SYNC_DROPBOX || g.bks.nSyncType == BKS_SYNC_BOXSYNC ||
           g.bks.nSyncType == BKS_SYNC_BOXDRIVE;
}

// Marks or releases the album in "NetProf.dat" of a shared bookshelf. 0: the shared state
// could not be reached (the caller goes back to the bookshelf choice).
int MarkSharedAlbum(ABM_WND *a, int bMark)
{
    if (!g.bShared) return 1;
    if (IsBoxWeb() && BoxLockAndDownloadNetProf(g.szInstallDir, g.bks.szDataDir) < 0) return 0;
    if (IsCloudClient() && !CheckCloudSyncRunning()) return 0;
    SetAbmInUse(a, bMark);
    if (IsBoxWeb() && BoxUploadNetProfAndUnlock(g.szInstallDir, g.bks.szDataDir) < 0) return 0;
    return 1;
}

void CentreInWorkArea(ABM_WND *a)
{
    int w = GetPageWidth(a), h = GetPageHeight(a);
    RECT wa = g.rcWork;
    if (IsRectEmpty(&wa)) SystemParametersInfoW(SPI_GETWORKAREA, 0, &wa, 0);
    a->rcWnd.left = wa.left + (wa.right - wa.left - w) / 2;
    a->rcWnd.top = wa.top + (wa.bottom - wa.top - h) / 2;
    a->rcWnd.right = a->rcWnd.left + w;
    a->rcWnd.bottom = a->rcWnd.top + h;
}

bool OtherAlbumWindowOpen(const ABM_WND *self)
{
    ABM_WND *abm = static_cast<ABM_WND *>(g.lpAbm);
    for (int i = 0; abm && i < g.nAbm; ++i)
        if (&abm[i] != self && abm[i].hWnd) return true;
    return false;
}

bool OutsideWorkArea(const ABM_WND *a, const RECT &wa)
{
    int w = a->rcWnd.right - a->rcWnd.left, h = a->rcWnd.bottom - a->rcWnd.top;
    return a->rcWnd.left >= wa.right || a->rcWnd.top >= wa.bottom || a->rcWnd.left + w <= wa.left ||
           a->rcWnd.top + h <= wa.top;
}

bool FrameInvalid(const ABM_FRAME &f)
{
    return IsSrectEmpty(&f.rcFrame) || f.rcFrame.right < 1 || f.rcFrame.bottom < 1 || f.rcFrame.left > 999 ||
           f.rcFrame.top > 999 || (f.nPage & 0x8000);
}

// The frames are valid and in page order already: pages from 0 up, each the same as the one
// before or the next but one, none at the mark of a frame without a page. Putting such frames
// in order changes nothing (the sort keeps the order of equal pages), which the open would
// otherwise pay for twice, once in the profile read and once after it.
bool FramePagesInOrder(const ABM_WND *a)
{
    int prev = -2;
    for (int i = 0; i < a->nNum; ++i) {
        const ABM_FRAME &f = a->lpFrame[i];
        const int p = f.nPage;
        if (FrameInvalid(f) || p == 32767 || p < prev || p > prev + 2) return false;
        prev = p;
    }
    return true;
}

void FreeView(ABM_WND *a)
{
    if (!a->lpView) return;
    FreeAbmPageCache(a);
    FreePtr(&a->lpView);
}

} // namespace

ABM_VIEW *GetAbmView(const ABM_WND *a) { return a ? a->lpView : nullptr; }

int GetAbmBookmarkTabsThatFit(const ABM_WND *a)
{
    RECT r{};
    if (a->hWnd) GetWindowRect(a->hWnd, &r);
    else r = a->rcWnd;
    const int dpi = g.nDpi > 0 ? g.nDpi : 96;
    return (r.bottom - r.top) / (20 * dpi / 96 + 8) - 2;
}

int GetAbmFitZoom()
{
    int w = 640 * (g.nDpi > 0 ? g.nDpi : 96) / 96, h = 480 * (g.nDpi > 0 ? g.nDpi : 96) / 96;
    RECT wa = g.rcWork;
    if (IsRectEmpty(&wa)) SystemParametersInfoW(SPI_GETWORKAREA, 0, &wa, 0);
    RECT rc = {0, 0, w, h};
    GetJustifyedRect(&rc, wa.right - wa.left, wa.bottom - wa.top, 1);
    return int((rc.right - rc.left) * 100.0 / w + 0.5);
}

int OpenAlbumWindow(HWND hOwner, ABM_WND *a, int bShow)
{
    if (!a) return 0;
    // 1. The album must not be in use on another computer; it is marked as ours.
    // A mark this computer already held (the album the tree view shows, say) is not this open's
    // to give back when it is refused.
    bool heldBefore = false;
    if (g.bShared) {
        if ((IsBoxWeb() && BoxLockAndDownloadNetProf(g.szInstallDir, g.bks.szDataDir) < 0) ||
            (IsCloudClient() && !CheckCloudSyncRunning())) {
            ReturnToBksSelection(hOwner);
            return 0;
        }
        if (!IsAbmAvailable(a)) {
            if (IsBoxWeb()) BoxUploadNetProfAndUnlock(g.szInstallDir, g.bks.szDataDir);
            KZMessage(L"このアルバムは他のコンピュータで使用中のため開くことはできません。");
            return 1;
        }
        if (IsCloudClient() && !CheckCloudSyncRunning()) {
            ReturnToBksSelection(hOwner);
            return 0;
        }
        heldBefore = IsAbmMarkedHere(a) != 0;
        SetAbmInUse(a, 1);
        if (IsBoxWeb() && BoxUploadNetProfAndUnlock(g.szInstallDir, g.bks.szDataDir) < 0) {
            ReturnToBksSelection(hOwner);
            return 0;
        }
    }
    // Every refusal from here on gives the in-use mark back, when this open made it.
    auto refuse = [&](int answer) {
        if (!a->hWnd && !heldBefore) MarkSharedAlbum(a, 0);
        return answer;
    };
    // 2. Not while its photo ledger is being printed.
    if (a == GetLedgerPrintingAlbum()) {
        ShowMessageBox(hOwner, LoadMyString(g.hInst, 1782), LoadMyString(g.hInst, 332), MB_ICONERROR | MB_SETFOREGROUND);
        return refuse(1);
    }
    // 3. The zoom at which the spread fits the work area.
    int fit = GetAbmFitZoom();
    // 4. An open asked for while another runs (from a message its dialogs or progress let
    // through) is refused; the album the running open is opening keeps the mark it needs.
    if (IsTreeViewMode()) return refuse(1);
    if (g_bOpening) return a == g_pOpening ? 1 : refuse(1);
    g_bOpening = 1;
    g_pOpening = a;
    // 5. Albums made or filled in the background open without taking the foreground.
    if (hOwner && !g.bAutoAlbum) {
        HWND fg = GetForegroundWindow();
        DWORD fgThread = fg ? GetWindowThreadProcessId(fg, nullptr) : 0, me = GetCurrentThreadId();
        if (fgThread && fgThread != me) AttachThreadInput(me, fgThread, TRUE);
        SetForegroundWindow(hOwner);
        if (fgThread && fgThread != me) AttachThreadInput(me, fgThread, FALSE);
    }
    if (a->hWnd) {
        if (IsIconic(a->hWnd)) ShowWindow(a->hWnd, SW_RESTORE);
        SetFocus(a->hWnd);
        g_bOpening = 0;
        g_pOpening = nullptr;
        return 1;
    }
    // 6. A locked album opens only with its password; a cancel gives the in-use mark back.
    if (!g_bAbmReturnFromList && !g_bAbmRecreating && ExistAbmPassword(a) && !QueryAbmPassword(hOwner, a)) {
        g_bOpening = 0;
        g_pOpening = nullptr;
        return refuse(0);
    }
    // 7.
    AbmAnimationPause pause;
    if (a->nZoom < 50 || a->nZoom > 500) a->nZoom = a->nPrevZoom = 125;
    if (a->nZoom > fit) a->nZoom = fit;
    // 8. Position: an ordinary open places the window; a window made again or coming back from
    // the list view stands where it stood.
    const bool ordinary = !g_bAbmReturnFromList && !g_bAbmRecreating;
    RECT wa = g.rcWork;
    if (IsRectEmpty(&wa)) SystemParametersInfoW(SPI_GETWORKAREA, 0, &wa, 0);
    if ((ordinary && (!OtherAlbumWindowOpen(a) || GetPageWidth(a) < 64 || GetPageHeight(a) < 64 ||
                      OutsideWorkArea(a, wa))) ||
        IsRectEmpty(&a->rcWnd))
        CentreInWorkArea(a);
    // 9. Covers and the page load list.
    ABM_VIEW *v = static_cast<ABM_VIEW *>(AllocPtr(sizeof(ABM_VIEW)));
    int answer = 0;
    bool postCheck = false, boxFailed = false;
    if (!v) goto done;
    a->lpView = v;
    SetAlbumLoaderStopper(StopAlbumThreads);  // from now on storage stops the loaders before records move
    v->bFrontCover = ordinary ? 1 : (g_abmRecreate.bFrontCover ? 1 : 0);
    v->nLoadSpread = -1;
    v->nKeyAnchor = -1;
    v->nLastHover = -1;
    a->nPageAtom = 0;
    a->nFocus = 0;
    // 10.
    {
        PhaseClock creating("album open: window created");
        if (!RegisterAlbumWindowClass()) {
            FreeView(a);
            goto done;
        }
        DWORD ex = g.bViewer ? 0 : WS_EX_ACCEPTFILES;
        HWND hwnd = CreateWindowExW(ex, ALBUM_WINDOW_CLASS, a->szName,
                                    WS_POPUP | WS_CLIPCHILDREN | WS_SYSMENU | WS_MINIMIZEBOX, GetAbmWindowLeft(a),
                                    GetAbmWindowTop(a), GetPageWidth(a), GetPageHeight(a), nullptr, nullptr, g.hInst,
                                    nullptr);
        if (!hwnd) {
            DispErrorMessage3(hOwner, g.hInst, L"ウィンドウの作成に失敗しました。", nullptr, 0);
            FreeView(a);
            goto done;
        }
        creating.Stop();
        // 11.
        PhaseClock profile("album open: profile read (frame records, stored thumbnails)");
        GetWindowRect(hwnd, &a->rcWnd);
        ClearAbmSelection(a);
        if (a->lpFrame) {
            NormalizeFramePages(a);
        } else if (IsBoxWeb() && g.bks.nSyncFolder == 1 &&
                   BoxDownloadAlbum(g.szInstallDir, g.bks.szDataDir, GetAbmIndex(a)) < 0) {
            // A Box bookshelf's album is read as the cloud holds it, brought down before its
            // profile is read; without it the bookshelf is left.
            DestroyWindow(hwnd);
            FreeView(a);
            boxFailed = true;
            goto done;
        } else if (!LoadAlbumProfile(a, 1, ABM_LOAD_STORED_THUMBS, 0)) {
            // The folder's stray files are looked for once the window shows (message 0x7402).
            DestroyWindow(hwnd);
            FreeView(a);
            a->lpFrame = nullptr;
            goto done;
        } else {
            NormalizeFramePages(a);
            postCheck = true;
        }
        profile.Stop();
        // 12.
        PhaseClock positions("album open: frame positions, buttons");
        a->hWnd = hwnd;
        if (!ordinary && !g_abmRecreate.bFrontCover && !g_abmRecreate.bBackCover && a->nNum > 0) {
            const int focus = std::clamp(g_abmRecreate.nFocus, 0, a->nNum - 1);
            a->nFocus = focus;
            a->nPageAtom = GetPageTopFrame(a, focus);
        }
        a->nSelect = -1;
        SetFramePositions(a);
        SetTimer(hwnd, ABM_TIMER_THUMBS, 10, nullptr);
        PhaseClock buttons("album open: caption buttons");
        // 13.
        // 14. The caption buttons come with the window: made while it is hidden, they cost no
        // paints of their own.
        CreateAbmButtons(a);
        // While the print composer, the construction wizard or the cover editor is open, the
        // window stays hidden and silent: they show it when they need it.
        buttons.Stop();
        if (g.bAutoAlbum) {
            // Hidden while the program fills albums in the background: no showing, no music.
        } else if (!IsTreeViewMode() && !GetPcState() && !g.bWizardOpen) {
            positions.Stop();
            if (bShow) {
                PhaseClock shown("album open: shown and painted");
                ShowWindow(hwnd, SW_SHOW);
                UpdateWindow(hwnd);
            }
            v->nBgmIndex = 0;
            if (v->nLayoutCapture == 0 && a->bBgmOnOpen && SoundAvailable()) StartAbmBgm(a);
        }
        if (a->TagDisp != 1) v->nBookmarkFit = GetAbmBookmarkTabsThatFit(a);
        v->bBookmarksOrdered = 0;  // the first refresh of the window puts the slots in order
        RefreshBookmarks(a);
        answer = 1;
    }
done:
    // 15.
    pause.Resume();
    g_bOpening = 0;
    g_pOpening = nullptr;
    if (!answer) {
        if (!heldBefore) MarkSharedAlbum(a, 0);
        if (boxFailed) ReturnToBksSelection(hOwner);
        return 0;
    }
    if (postCheck) PostMessageW(a->hWnd, WM_ABM_CHECK_ALT_IMAGE, 0, 0);
    if (hOwner && !IsWindowEnabled(hOwner)) EnableWindow(a->hWnd, FALSE);
    if (hOwner) InvalidateRect(hOwner, nullptr, FALSE);
    return 1;
}

void SetAbmZoom(ABM_WND *a, int nPercent)
{
    if (nPercent < 50) nPercent = 50;
    if (nPercent > 500) nPercent = 500;
    if (nPercent == a->nZoom) return;
    bool visible = false;
    ThreadPause pause(a->hWnd ? GetAlbumAnimationThread() : nullptr);
    if (a->hWnd) {
        StopAbmLoader(a);
        visible = IsWindowVisible(a->hWnd) != 0;
        if (visible) ShowWindow(a->hWnd, SW_HIDE);
    }
    a->nPrevZoom = a->nZoom;
    a->nZoom = nPercent;
    if (!a->hWnd) return;
    FreeAbmPageCache(a);
    SetFramePositions(a);
    if (ABM_VIEW *v = GetAbmView(a)) {
        FreePtr(&v->pFrontCoverDib);
        FreePtr(&v->pBackCoverDib);
    }
    RECT r;
    GetWindowRect(a->hWnd, &r);
    RECT wa = g.rcWork;
    if (IsRectEmpty(&wa)) SystemParametersInfoW(SPI_GETWORKAREA, 0, &wa, 0);
    int w = GetPageWidth(a), h = GetPageHeight(a);
    int dx = ((r.right - r.left) - w) / 2, dy = ((r.bottom - r.top) - h) / 2;
    if (r.left + dx < wa.left) dx = wa.left - r.left;
    if (r.top + dy < wa.top) dy = wa.top - r.top;
    int x = r.left + dx, y = r.top + dy;
    if (x + w > wa.right) x = wa.right - w;
    if (y + h > wa.bottom) y = wa.bottom - h;
    if (x < wa.left) x = wa.left;
    if (y < wa.top) y = wa.top;
    pause.Resume();
    MoveWindow(a->hWnd, x, y, w, h, TRUE);
    if (visible) ShowWindow(a->hWnd, SW_SHOW);
}

int CompareFramePages(ABM_WND *a, int i, int j, int desc)
{
    ABM_FRAME &fa = a->lpFrame[i], &fb = a->lpFrame[j];
    if (fa.nPage & 0x8000) fa.nPage = 32767;
    if (fb.nPage & 0x8000) fb.nPage = 32767;
    int r = fb.nPage < fa.nPage ? 1 : -1;
    return desc ? -r : r;
}

void NormalizeFramePages(ABM_WND *a)
{
    if (!a->lpFrame) return;
    CreateDefaultAlbumCovers(a);  // the cover files the album lacks
    if (a->nNum <= 0 || FramePagesInOrder(a)) return;
    AbmAnimationPause pause;
    WaitCursor wait;
    const std::vector<ABM_PAGE_SLOT> slotList = GetAbmPageSlots(a);
    const ABM_PAGE_SLOT *slots = slotList.data();
    const int nSlots = int(slotList.size());
    int invalid = 0;
    for (int i = 0; i < a->nNum; ++i)
        if (FrameInvalid(a->lpFrame[i])) {
            a->lpFrame[i].nPage = 32767;
            ++invalid;
        }
    if (invalid == a->nNum) {
        for (int i = 0; i < a->nNum; ++i) TakePageSlot(&a->lpFrame[i], slots[i % nSlots], (i / nSlots) * 2);
    } else {
        SortFrameRange(a, a->nNum, CompareFramePages, 0, false);
        int last = a->nNum - 1;
        while (last >= 0 && a->lpFrame[last].nPage == 32767) --last;
        int page = last >= 0 ? a->lpFrame[last].nPage + 2 : 0;
        for (int i = last + 1, s = 0; i < a->nNum; ++i) {
            TakePageSlot(&a->lpFrame[i], slots[s], page);
            if (++s == nSlots) s = 0, page += 2;
        }
        int prev = -2;
        for (int i = 0; i < a->nNum; ++i) {
            int p = a->lpFrame[i].nPage;
            if (p > prev + 2) {
                uint16_t excess = uint16_t(p - (prev + 2));
                for (int k = i; k < a->nNum; ++k) a->lpFrame[k].nPage = uint16_t(a->lpFrame[k].nPage - excess);
            }
            prev = a->lpFrame[i].nPage;
        }
    }
    for (int i = 0; i < a->nNum; ++i) {
        ABM_FRAME &f = a->lpFrame[i];
        if (IsSrectEmpty(&f.rcFrame) || f.rcFrame.right < 1 || f.rcFrame.bottom < 1 || f.rcFrame.left > 999 ||
            f.rcFrame.top > 999)
            SetSrect(&f.rcFrame, 300, 300, 700, 700);
    }
}

void FreeAbmPageCache(ABM_WND *a)
{
    ABM_VIEW *v = GetAbmView(a);
    if (!v) return;
    for (ABM_LOAD_ENTRY &e : v->load) {
        FreePtr(&e.pDisplay);
        e.pSource = nullptr;
        e.bNeedsLoading = 0;
    }
    v->nLoadSpread = -1;
    v->bPageCacheValid = 0;
}

int GetAbmWndFromHwnd(HWND hwnd, ABM_WND **pp)
{
    if (pp) *pp = nullptr;
    ABM_WND *abm = static_cast<ABM_WND *>(g.lpAbm);
    if (!hwnd) return 0;
    for (int i = 0; abm && i < g.nAbm; ++i)
        if (abm[i].hWnd == hwnd) {
            if (pp) *pp = &abm[i];
            return 1;
        }
    return 0;
}

const wchar_t *AlbumWindowClass() { return g.szClsAlbum[0] ? g.szClsAlbum : L"ALBUMB"; }

int IsDeletedImageAlbum(const ABM_WND *a)
{
    if (!a || !g.set.TrashAbm) return 0;
    const wchar_t *title = LoadMyString(g.hInst, IDS_TRASH_ALBUM_TITLE);
    return title[0] && !wcscmp(a->szName, title);
}

int ExistDeletedImageAlbum()
{
    ABM_WND *abm = static_cast<ABM_WND *>(g.lpAbm);
    for (int i = 0; abm && i < g.nAbm; ++i)
        if (IsDeletedImageAlbum(&abm[i])) return 1;
    return 0;
}

int AppendPathPart(wchar_t *buf, int cch, const wchar_t *part)
{
    size_t n = wcslen(buf), m = wcslen(part);
    if (n + 1 + m + 1 > size_t(cch)) return 0;
    buf[n] = L'\\';
    wcscpy(buf + n + 1, part);
    wchar_t *w = buf + 1;
    for (const wchar_t *r = buf + 1; *r;) {
        if (IS_HIGH_SURROGATE(*r) && r[1]) {
            *w++ = *r++;
            *w++ = *r++;
            continue;
        }
        if (*r == L'\\' && r[1] == L'\\') {
            ++r;
            continue;
        }
        *w++ = *r++;
    }
    *w = 0;
    return 1;
}

int CheckDirExistence(const wchar_t *path, int bWildcard)
{
    wchar_t buf[MAX_PATH];
    if (wcslen(path) >= MAX_PATH) return 0;
    wcscpy(buf, path);
    if (bWildcard == 1 && !AppendPathPart(buf, MAX_PATH, L"*.*")) return 0;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(buf, &fd);
    if (h == INVALID_HANDLE_VALUE) return 0;
    FindClose(h);
    return 1;
}
