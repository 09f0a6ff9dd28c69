// Inserting, re-laying and deleting whole spreads of an album.
#include "main/albumprint/spread_ops.h"
#include "main/albumprint/page_config.h"
#include "main/albumprint/page_config_file.h"
#include "main/albumcommands/abm_bks_commands.h"
#include "main/albumcommands/abm_commands.h"
#include "main/storage/abm_facts.h"
#include "main/storage/album_empty.h"
#include "main/albumcommands/frame_data.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumwindow/album_geometry.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/composer/composer_commands.h"
#include "main/design/bookmarks.h"
#include "main/shelfwindow/shelf_guards.h"
#include "main/shelfwindow/shelf_state.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/progress.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/frame_selection.h"
#include "main/storage/netprof_file.h"
#include "shared/caldrix/records_util.h"
#include "main/viewer/album_loader.h"
#include "main/viewer/image_windows.h"
#include "main/viewer/img_edits.h"
#include "main/viewer/img_wnd.h"
#include "main/storage/netprof_album_marks.h"
#include "main/storage/album_animation_thread.h"
#include "platform/Corvell/corvell.h"
#include <vector>

namespace {

constexpr size_t kFrameGrowStep = 0x40000;
constexpr int kLayoutFlags[] = {4, 5, 9, 10, 12};

ABM_WND *AlbumAt(int i) { return static_cast<ABM_WND *>(g.lpAbm) + i; }

// Copies frame `from` into slot `to`, the slot keeping its cell window.
void MoveFrameIntoSlot(ABM_WND *a, int to, int from, int pageDelta)
{
    HWND cell = a->lpFrame[to].hCell;
    a->lpFrame[to] = a->lpFrame[from];
    a->lpFrame[to].hCell = cell;
    a->lpFrame[to].nPage = uint16_t(a->lpFrame[to].nPage + pageDelta);
}

void ClearSlot(ABM_FRAME *f)
{
    HWND cell = f->hCell;
    *f = ABM_FRAME{};
    f->hCell = cell;
}

} // namespace

bool IsLayoutFrameFlag(int nFlag)
{
    for (int f : kLayoutFlags)
        if (f == nFlag) return true;
    return false;
}

// Grows the frame array by n and moves the frames from nPageAtom on n slots up (two pages on),
// bookmarks following their frames. The n freed slots keep stale copies for the caller to fill.
int OpenSpreadGap(ABM_WND *a, int n)
{
    if (n <= 0 || a->nNum + n > 32767) return 0;
    void *grown = ReAllocPtr2(a->lpFrame, sizeof(ABM_FRAME) * size_t(a->nNum + n), kFrameGrowStep);
    if (!grown) return 0;
    a->lpFrame = static_cast<ABM_FRAME *>(grown);
    for (int i = a->nNum; i < a->nNum + n; ++i) a->lpFrame[i] = ABM_FRAME{};
    const int top = a->nPageAtom;
    for (int i = a->nNum + n - 1; i >= top + n; --i) MoveFrameIntoSlot(a, i, i - n, 2);
    for (ABM_BOOKMARK &bm : a->bookmark)
        if (bm.szText[0] && bm.nFrame >= top) bm.nFrame = uint16_t(bm.nFrame + n);
    SortBookmarks(a);
    a->nNum += n;
    return 1;
}

int InsertLayoutPages(ABM_WND *a, const wchar_t *layoutFile, int bRedraw)
{
    if (!a || (a->nNum > 0 && !a->lpFrame)) return 0;
    if (a->nPageAtom < 0 || a->nPageAtom > a->nNum) return 0;
    AbmAnimationPause pause;
    StopAlbumThread(a);
    FreeAbmPageCache(a);
    const HWND owner = a->hWnd ? a->hWnd : g.hwndMain;

    wchar_t source[MAX_PATH] = L"";
    bool own = false;
    if (layoutFile && layoutFile[0] && GetFileAttributesW(layoutFile) != INVALID_FILE_ATTRIBUTES) {
        wcsncpy(source, layoutFile, MAX_PATH - 1);
    } else if (GetAbmPageCfgPath(a, source) && GetFileAttributesW(source) != INVALID_FILE_ATTRIBUTES) {
        own = true;
    } else {
        source[0] = 0;
    }
    // The whole layout is read and checked before a frame moves.
    PAGE_CONFIG_FILE pc;
    int n = kDefaultPageConfigFrames;
    if (source[0]) {
        switch (ReadPageConfigFile(source, &pc, 0)) {
        case PAGECFG_OK: n = pc.hdr.nFrames; break;
        case PAGECFG_MISSING:
        case PAGECFG_UNREADABLE: ShowErrorMessage(owner, 1659); return 0;
        case PAGECFG_FOREIGN:
        case PAGECFG_BAD:
            if (own) KeepBadPageConfig(owner, source);
            return 0;
        default: return 0;
        }
    }
    const uint16_t page = a->nNum > 0 && a->nPageAtom < a->nNum ? a->lpFrame[a->nPageAtom].nPage
                          : a->nNum > 0                          ? uint16_t(a->lpFrame[a->nNum - 1].nPage + 2)
                                                                 : 0;
    if (!OpenSpreadGap(a, n)) return 0;
    FRAME_GEOM def[kDefaultPageConfigFrames];
    GetDefaultPageConfig(def);
    for (int i = 0; i < n; ++i) {
        ABM_FRAME *f = &a->lpFrame[a->nPageAtom + i];
        ClearSlot(f);
        if (source[0]) {
            FrameFromFileRecord(f, pc.records[size_t(i)].data());
            f->hImage = nullptr;
            f->szFile[0] = 0;
            f->szText[0] = 0;
            f->szShootDate[0] = 0;
            f->dwMediaId = 0;
            f->nKind = 0;
            // The new frame is empty: of the record's flags only the layout's own ones hold.
            KeepLayoutFrameFlags(f->abFlags);
            f->nPage = page;
            f->lfMemo = a->AbmTxtF;
            SetFrameFlag(f, 5, TRUE);
        } else {
            FRAME_GEOM geo = def[i];
            geo.nPage = page;
            PutFrameGeom(f, geo);
        }
    }
    if (bRedraw && a->hWnd) {
        SetFramePositions(a);
        InvalidateRect(a->hWnd, nullptr, FALSE);
    }
    return 1;
}

int ApplySpreadLayoutToRest(ABM_WND *a, int bAsk)
{
    const int index = a ? GetAbmIndex(a) : -1;
    if (index < 0 || !a->lpFrame) return 0;
    const int n = GetPageFrameCount(a, a->nPageAtom);
    if (n <= 0 || a->nPageAtom + n >= a->nNum) return 1;
    const HWND owner = a->hWnd ? a->hWnd : g.hwndMain;
    if (bAsk && !ConfirmOperation(owner, 1843)) return 1;
    CloseImageWindowsOfAlbums(index, index);
    std::vector<ABM_FRAME> scratch;
    try {
        scratch.assign(a->lpFrame + a->nPageAtom, a->lpFrame + a->nPageAtom + n);
    } catch (...) {
        ShowErrorMessage(owner, IDS_NO_MEMORY);
        return 0;
    }
    // The frames after the shown spread are rounded up to whole spreads of its size (the new
    // frames complete the last spread; the album's own growth goes by its configuration's
    // spreads instead).
    const int rest = a->nNum - a->nPageAtom;
    if (rest % n) {
        AbmAnimationPause pause;
        StopAlbumThread(a);
        const int total = a->nPageAtom + (rest + n - 1) / n * n;
        void *grown = ReAllocPtr2(a->lpFrame, sizeof(ABM_FRAME) * size_t(total), kFrameGrowStep);
        if (!grown) {
            ShowErrorMessage(owner, IDS_NO_MEMORY);
            return 0;
        }
        a->lpFrame = static_cast<ABM_FRAME *>(grown);
        const uint16_t lastPage = a->lpFrame[a->nNum - 1].nPage;
        for (int k = a->nNum; k < total; ++k) {
            ABM_FRAME &f = a->lpFrame[k];
            f = ABM_FRAME{};
            f.nPage = lastPage;
            f.lfMemo = a->AbmTxtF;
            SetFrameFlag(&f, 5, TRUE);
        }
        a->nNum = total;
    }
    HCURSOR before = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    {
        AbmAnimationPause pause;
        StopAlbumThread(a);
        FreeAbmPageCache(a);
        StartProgress(nullptr, a->nNum - a->nPageAtom - n, 0);
        int i = a->nPageAtom + n;
        uint16_t p = a->lpFrame[i].nPage;
        for (; i < a->nNum; i += n, p = uint16_t(p + 2)) {
            for (int j = 0; j < n && i + j < a->nNum; ++j) {
                ABM_FRAME &t = a->lpFrame[i + j];
                PutFrameGeom(&t, TakeFrameGeom(scratch[size_t(j)]));
                t.nPage = p;
                for (int b : kLayoutFlags) SetFrameFlag(&t, b, GetFrameFlag(&scratch[size_t(j)], b));
            }
            StepProgress(i + n - a->nPageAtom - n);
        }
        EndProgress();
        SetFramePositions(a);
        a->nPageAtom = GetPageTopFrame(a, a->nPageAtom);
    }
    SetCursor(before);
    if (a->hWnd) InvalidateRect(a->hWnd, nullptr, FALSE);
    return 1;
}

namespace {

bool SpreadHasPicture(const ABM_WND *a, int first, int n)
{
    for (int k = first; k < first + n; ++k)
        if (HasFrameImage(a, k)) return true;
    return false;
}

int TrashAlbumIndex()
{
    for (int i = 0; i < g.nAbm; ++i)
        if (IsDeletedImageAlbum(AlbumAt(i))) return i;
    return -1;
}

// The deleted-images album must be able to take the spread's pictures. On a shared bookshelf
// that album must be free on the other computers; when it is still to be made, the bookshelf
// must be used by this computer alone.
bool TrashCanTakePictures(HWND owner, const ABM_WND *a)
{
    if (!g.set.TrashAbm || IsDeletedImageAlbum(a) || IsAlbumEmpty(a)) return true;
    const int t = TrashAlbumIndex();
    if (t < 0 && RefuseWhileLedgerPrints(owner)) return false;
    if (!g_shelf.bBksShared) return true;
    if (!BoxCheckOut(owner) || !SyncClientCheck(owner)) return false;
    const bool free = t < 0 ? IsBksUsedAlone() != FALSE : IsAbmAvailable(AlbumAt(t)) != FALSE;
    if (!free) {
        if (BoxCheckIn(owner)) ShowShelfInUse();
        return false;
    }
    return BoxCheckIn(owner);
}

// The image windows of the album showing the frame's picture take in their composed items
// and close without asking: the picture is about to go with its spread.
void CloseFrameImageWindows(int index, const ABM_WND *a, int k)
{
    wchar_t path[MAX_PATH];
    if (!GetFrameFilePath(a, k, path)) return;
    for (int i = GetImgWndCount() - 1; i >= 0; --i) {
        IMG_WND *rec = GetImgWnd(i);
        if (!rec || rec->nAbm != index || _wcsicmp(rec->szFile, path) != 0) continue;
        const HWND hwnd = rec->hWnd;
        CommitImageEdits(hwnd, rec, 0);
        if ((rec = GetImgWnd(i)) != nullptr && rec->hWnd == hwnd) FreePtr(&rec->pUndoDib);
        DestroyWindow(hwnd);
    }
}

// The image windows left open on the album keep naming their frames where these are now; one
// still on a frame of the spread that went (not showing its picture) is no frame's any more.
void FollowFramesInImageWindows(int index, int top, int n)
{
    for (int i = 0; i < GetImgWndCount(); ++i) {
        IMG_WND *rec = GetImgWnd(i);
        if (!rec || rec->nAbm != index || rec->nFrame < top) continue;
        if (rec->nFrame >= top + n) rec->nFrame -= n;
        else rec->nAbm = -1, rec->nFrame = -1;
    }
}

} // namespace

int DeleteSpreadCmdProc(HWND owner, ABM_WND *a, int bAsk)
{
    const int index = a ? GetAbmIndex(a) : -1;
    if (index < 0 || !a->lpFrame || a->nNum <= 0) return 0;
    if (!owner) owner = a->hWnd ? a->hWnd : g.hwndMain;
    if (!TrashCanTakePictures(owner, a)) return 0;
    a = AlbumAt(index);
    const int top = a->nPageAtom;
    const int n = GetPageFrameCount(a, top);
    if (n <= 0) return 0;
    if (bAsk && SpreadHasPicture(a, top, n)) {
        const UINT warn = (!g.set.TrashAbm || CheckAbmLinkFolder(a)) ? 1847 : 1835;
        if (!ConfirmOperation(owner, warn) || !ShowQuestion(owner, 2024)) return 1;
    }
    if (n >= a->nNum) return ClearAlbumCmdProc(owner, a, 0);
    if (top + n >= a->nNum) return SetAbmFrameCount(owner, a, top, 0);
    ClearAbmSelection(a);
    AbmAnimationPause pause;
    StopAlbumThread(a);
    for (int k = top; k < top + n; ++k) {
        a = AlbumAt(index);
        if (!HasFrameImage(a, k)) continue;
        CloseFrameImageWindows(index, a, k);
        a = AlbumAt(index);
        ABM_WND *p = a;
        if (!DeleteFrameData(owner, &p, k, 0, 1)) return 0;
    }
    a = AlbumAt(index);
    for (int s = 0; s < ABM_BOOKMARK_MAX;) {
        ABM_BOOKMARK &bm = a->bookmark[s];
        if (bm.szText[0] && bm.nFrame >= top && bm.nFrame < top + n) {
            DeleteBookmark(a, s);  // the later slots move down: this slot again
            continue;
        }
        if (bm.szText[0] && bm.nFrame >= top + n) bm.nFrame = uint16_t(bm.nFrame - n);
        ++s;
    }
    for (int i = top; i < a->nNum - n; ++i) MoveFrameIntoSlot(a, i, i + n, -2);
    for (int i = a->nNum - n; i < a->nNum; ++i)
        if (a->lpFrame[i].hCell && IsWindow(a->lpFrame[i].hCell)) DestroyWindow(a->lpFrame[i].hCell);
    FollowFramesInImageWindows(index, top, n);
    // The count comes down first: the last n records are copies of frames moved forward, and
    // a block that cannot be made smaller only keeps them as unused room.
    a->nNum -= n;
    if (void *shrunk = ReAllocPtr2(a->lpFrame, sizeof(ABM_FRAME) * size_t(a->nNum), kFrameGrowStep))
        a->lpFrame = static_cast<ABM_FRAME *>(shrunk);
    if (a->nFocus >= a->nNum) a->nFocus = a->nNum - 1;
    if (a->nPageAtom >= a->nNum) a->nPageAtom = GetPageTopFrame(a, a->nNum - 1);
    if (a->hWnd) {
        SetFramePositions(a);
        if (bAsk) InvalidateRect(a->hWnd, nullptr, FALSE);
    }
    return 1;
}
