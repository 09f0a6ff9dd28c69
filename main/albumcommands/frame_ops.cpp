// The frame array of an album: exchanges, moves, insertions, removals and the frame count.
#include "main/albumcommands/frame_ops.h"
#include "main/albumcommands/abm_commands.h"
#include "main/albumcommands/abm_strings.h"
#include "main/albumcommands/frame_data.h"
#include "main/albumprint/page_config.h"
#include "main/albumwindow/album_edit.h"
#include "main/albumwindow/album_geometry.h"
#include "main/albumwindow/album_layout.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/albumwindow/album_view.h"
#include "main/design/bookmarks.h"
#include "main/shelfwindow/shelf_bks_services.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/progress.h"
#include "main/storage/album_profile_ops.h"
#include "main/storage/abm_facts.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/bookshelf_view.h"
#include "main/storage/frame_selection.h"
#include "main/viewer/album_loader.h"
#include "platform/Corvell/corvell.h"
#include <cstdlib>
#include <utility>

namespace {

constexpr int kMaxFrames = 32767;

// Frames of a closed album, loaded for one operation and written back at its end.
struct LoadedFrames {
    ABM_WND *abm_w;
    bool loadedHere = false;
    bool ok = true;
    LoadedFrames(ABM_WND *a, int bProgress) : abm_w(a)
    {
        if (a->lpFrame) return;
        ok = LoadAlbumProfile(a, bProgress, 1, 0) != 0;
        loadedHere = ok;
    }
    int Save()
    {
        if (!loadedHere) return 1;
        loadedHere = false;
        return SaveAlbumProfile(abm_w, 1, 0, 1);
    }
    ~LoadedFrames() { Save(); }
};

FRAME_LAYOUT_BLOCK TakeLayout(const ABM_FRAME &f) { return {f.nPage, f.rcFrame, f.rcMemo, f.lfMemo, f.crMemo}; }
void PutLayout(ABM_FRAME *f, const FRAME_LAYOUT_BLOCK &b)
{
    f->nPage = b.nPage;
    f->rcFrame = b.rcFrame;
    f->rcMemo = b.rcMemo;
    f->lfMemo = b.lfMemo;
    f->crMemo = b.crMemo;
}

void RepaintAlbum(const ABM_WND *abm_w)
{
    if (abm_w->hWnd) InvalidateRect(abm_w->hWnd, nullptr, FALSE);
}

int FirstFrameOfSpread(const ABM_WND *abm_w, int n)
{
    if (n < 0 || n >= abm_w->nNum) return 0;
    while (n > 0 && abm_w->lpFrame[n - 1].nPage == abm_w->lpFrame[n].nPage) --n;
    return n;
}

void GiveAlbumMemoFont(ABM_WND *abm_w, int n)
{
    abm_w->lpFrame[n].lfMemo = abm_w->AbmTxtF;
    SetFrameFlag(&abm_w->lpFrame[n], 5, TRUE);
}

// Clears frame n except its layout and its cell window.
void ClearFrameKeepLayout(ABM_FRAME *f)
{
    FRAME_LAYOUT_BLOCK layout = TakeLayout(*f);
    HWND cell = f->hCell;
    *f = ABM_FRAME{};
    PutLayout(f, layout);
    f->hCell = cell;
}

// Whether frame n lies on one of the page configuration's layout slots (its centre within a
// pixel's worth of per mille of the slot's). Without a spread size to measure by, it counts as
// lying on its slot.
bool SitsOnLayoutSlot(const ABM_WND *abm_w, int n)
{
    if (GetPageWidth(abm_w) <= 0 || GetPageHeight(abm_w) <= 0) return true;
    const std::vector<ABM_PAGE_SLOT> slots = GetAbmPageSlots(abm_w);
    return FindLayoutSlotOfFrame(abm_w, n, slots.data(), int(slots.size())) >= 0;
}

void DropBookmarksFrom(ABM_WND *abm_w, int nFirst)
{
    for (int s = ABM_BOOKMARK_MAX - 1; s >= 0; --s)
        if (abm_w->bookmark[s].szText[0] && abm_w->bookmark[s].nFrame >= nFirst) DeleteBookmark(abm_w, s);
}

} // namespace

namespace {

// Whether two per-mille rectangles overlap.
bool SrectsMeet(const SRECT &a, const SRECT &b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// A layout slot of the album's page configuration that no frame of the shown spread sits on:
// a frame sits on a slot when their centres lie within a pixel's worth of per mille of each
// other. False when every slot is taken.
bool FindFreeSpreadSlot(const ABM_WND *abm_w, ABM_PAGE_SLOT *slot)
{
    const int w = GetPageWidth(abm_w), h = GetPageHeight(abm_w);
    if (w <= 0 || h <= 0 || !abm_w->lpFrame || abm_w->nNum <= 0) return false;
    const int tx = 10000 / w, ty = 10000 / h;
    const int first = abm_w->nPageAtom, end = first + GetPageFrameCount(abm_w, first);
    for (const ABM_PAGE_SLOT &s : GetAbmPageSlots(abm_w)) {
        const int sx = (s.rcFrame.left + s.rcFrame.right) / 2, sy = (s.rcFrame.top + s.rcFrame.bottom) / 2;
        bool taken = false;
        for (int k = first; k < end && k < abm_w->nNum && !taken; ++k) {
            const SRECT &r = abm_w->lpFrame[k].rcFrame;
            taken = abs((r.left + r.right) / 2 - sx) < tx && abs((r.top + r.bottom) / 2 - sy) < ty;
        }
        if (!taken) {
            *slot = s;
            return true;
        }
    }
    return false;
}

// Where a frame made in free layout goes: a square of 400 x 400 per mille centred on the last
// right-click point (the page area's centre without one), moved up and to the left in steps of
// 20 per mille while it covers another frame of the spread, at most 100 times. A square that
// would have to leave the spread to find a clear place stays at the point: half off the page it
// would be of no use.
SRECT PlaceNewFreeFrame(ABM_WND *abm_w, int pos)
{
    ABM_VIEW *v = GetAbmView(abm_w);
    const int w = GetPageWidth(abm_w), h = GetPageHeight(abm_w);
    POINT pt = {GetPageAreaLeft(abm_w) + GetPageAreaWidth(abm_w) / 2, GetPageAreaTop(abm_w) + GetPageAreaHeight(abm_w) / 2};
    if (v) {
        const POINT clicked = v->ptDrop;
        if ((clicked.x || clicked.y) && clicked.x >= 0 && clicked.y >= 0 && clicked.x < w && clicked.y < h) {
            pt = clicked;
            if (abm_w->PgngOrdr == 1) pt.x = w - pt.x;
        }
        v->ptDrop = POINT{0, 0};
    }
    const int zoom = abm_w->nZoom > 0 ? abm_w->nZoom : 100;
    const int unitW = GetPageAreaUnitWidth(abm_w), unitH = GetPageAreaUnitHeight(abm_w);
    const int cx = unitW > 0 ? int((long long)(pt.x - GetPageAreaLeft(abm_w)) * 100000 / zoom / unitW) : 500;
    const int cy = unitH > 0 ? int((long long)(pt.y - GetPageAreaTop(abm_w)) * 100000 / zoom / unitH) : 500;
    auto square = [](int x, int y) { return SRECT{int16_t(x - 200), int16_t(y - 200), int16_t(x + 200), int16_t(y + 200)}; };
    const int first = GetPageTopFrame(abm_w, pos), end = first + GetPageFrameCount(abm_w, pos);
    int x = cx, y = cy;
    for (int tries = 0; tries < 100; ++tries) {
        const SRECT r = square(x, y);
        bool meets = false;
        for (int k = first; k < end && k < abm_w->nNum && !meets; ++k)
            meets = k != pos && !IsSrectEmpty(&abm_w->lpFrame[k].rcFrame) && SrectsMeet(r, abm_w->lpFrame[k].rcFrame);
        if (!meets) return r;
        const int step = r.left > 880 || r.top > 880 ? 20 : -20;
        x += step;
        y += step;
        if (x < 0 || y < 0 || x > 1000 || y > 1000) break;
    }
    return square(cx, cy);
}

} // namespace

int SwapFrames(ABM_WND *abm_w, int a, int b)
{
    if (a == b) return 1;
    if (a < 0 || b < 0) return 0;
    int last = a > b ? a : b;
    if (last >= abm_w->nNum && !SetAbmFrameCount(abm_w->hWnd, abm_w, last + 1, 0)) return 0;
    AbmAnimationPause pause;
    ABM_FRAME &fa = abm_w->lpFrame[a], &fb = abm_w->lpFrame[b];
    std::swap(fa, fb);
    if (abm_w->FixThumb) {
        std::swap(fa.nPage, fb.nPage);
        std::swap(fa.rcFrame, fb.rcFrame);
        std::swap(fa.rcMemo, fb.rcMemo);
    }
    std::swap(fa.hCell, fb.hCell);
    for (ABM_BOOKMARK &bm : abm_w->bookmark) {
        if (!bm.szText[0]) continue;
        if (bm.nFrame == a) bm.nFrame = uint16_t(b);
        else if (bm.nFrame == b) bm.nFrame = uint16_t(a);
    }
    SortBookmarks(abm_w);
    return 1;
}

int MoveFrame(ABM_WND *abm_w, int from, int to)
{
    if (from == to) return 0;
    HCURSOR old = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    bool targetFilled = HasFrameImage(abm_w, to) != 0;
    int ok = 1;
    if (!targetFilled) ok = SwapFrames(abm_w, from, to);
    else if (to < from)
        for (int k = to; ok && k < from; ++k) ok = SwapFrames(abm_w, k, from);
    else
        for (int k = from; ok && k < to; ++k) ok = SwapFrames(abm_w, k, k + 1);
    SetCursor(old);
    // A swap that could not be made moved nothing more: the caller must not take it for a move.
    return ok;
}

int MoveFrameToPage(ABM_WND *a, int n, int page, POINT pt)
{
    if (!a || !a->lpFrame || n < 0 || n >= a->nNum) return 0;
    if (a->lpFrame[n].nPage == page) return 1;
    AbmAnimationPause pause;
    ABM_FRAME f = a->lpFrame[n];
    int k = n;
    if (f.nPage < page) {
        while (k + 1 < a->nNum && a->lpFrame[k + 1].nPage != page) {
            a->lpFrame[k] = a->lpFrame[k + 1];
            ++k;
        }
    } else {
        while (k > 0 && a->lpFrame[k - 1].nPage >= page) {
            a->lpFrame[k] = a->lpFrame[k - 1];
            --k;
        }
    }
    // The drop point in per mille of the page area; the frame and its memo keep their shape.
    if (a->PgngOrdr == 1 && a->hWnd) {
        RECT rc;
        GetWindowRect(a->hWnd, &rc);
        pt.x = (rc.right - rc.left) - pt.x;
    }
    const int zoom = a->nZoom > 0 ? a->nZoom : 100;
    const int unitW = GetPageAreaUnitWidth(a), unitH = GetPageAreaUnitHeight(a);
    if (unitW > 0 && unitH > 0) {
        const long long x = (long long)(pt.x - GetPageAreaLeft(a)) * 100000 / zoom / unitW;
        const long long y = (long long)(pt.y - GetPageAreaTop(a)) * 100000 / zoom / unitH;
        const int dx = int(x) - (f.rcFrame.left + f.rcFrame.right) / 2;
        const int dy = int(y) - (f.rcFrame.top + f.rcFrame.bottom) / 2;
        for (SRECT *r : {&f.rcFrame, &f.rcMemo}) {
            if (r->left == r->right && r->top == r->bottom) continue;
            r->left = int16_t(r->left + dx), r->right = int16_t(r->right + dx);
            r->top = int16_t(r->top + dy), r->bottom = int16_t(r->bottom + dy);
        }
    }
    f.nPage = uint16_t(page);
    a->lpFrame[k] = f;
    a->nPageAtom = a->nFocus = k;
    SetFramePositions(a);
    NormalizeFramePages(a);
    return 1;
}

bool InsertEmptyFrameAddsRecord(const ABM_WND *abm_w)
{
    if (!abm_w) return false;
    ABM_PAGE_SLOT freeSlot{};
    const bool treeView = IsTreeViewMode() != 0;
    const bool slot = abm_w->FixThumb && !treeView && FindFreeSpreadSlot(abm_w, &freeSlot);
    return !((abm_w->FixThumb && !slot) || treeView);
}

int TakeBackEmptyFrame(HWND hwnd, ABM_WND *abm_w, int pos, int nNumBefore, bool bRecordAdded)
{
    if (!abm_w || !abm_w->lpFrame || pos < 0 || pos >= abm_w->nNum || HasFrameImage(abm_w, pos)) return 0;
    StopAlbumThread(abm_w);
    AbmAnimationPause pause;
    int ok = 1;
    if (bRecordAdded) {
        // The record goes, the later ones move back with their places, as they came.
        const int fixed = abm_w->FixThumb;
        abm_w->FixThumb = 0;
        ok = RemoveFrame(hwnd, abm_w, pos);
        abm_w->FixThumb = fixed;
    } else {
        // The pictures moved one slot on go back to their slots.
        for (int j = pos; ok && j < abm_w->nNum - 1; ++j) ok = SwapFrames(abm_w, j + 1, j);
    }
    if (ok && nNumBefore > 0 && abm_w->nNum > nNumBefore) ok = SetAbmFrameCount(hwnd, abm_w, nNumBefore, 0);
    return ok;
}

int InsertEmptyFrame(HWND hwnd, ABM_WND *abm_w, int pos)
{
    LoadedFrames frames(abm_w, 0);
    if (!frames.ok) return 0;
    HCURSOR old = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    StopAlbumThread(abm_w);
    if (pos < 0) pos = abm_w->nPageAtom;
    if (pos > abm_w->nNum) pos = abm_w->nNum;
    const bool treeView = IsTreeViewMode() != 0;
    // Fixed frames with a layout slot of the shown spread free: the new frame takes that slot.
    ABM_PAGE_SLOT freeSlot{};
    const bool slot = abm_w->FixThumb && !treeView && FindFreeSpreadSlot(abm_w, &freeSlot);
    int ok = 1;
    {
        AbmAnimationPause pause;
        if ((abm_w->FixThumb && !slot) || treeView) {
            // The layout stays with the positions: the pictures from pos on move one slot on.
            if (HasFrameImage(abm_w, abm_w->nNum - 1) || pos >= abm_w->nNum)
                ok = SetAbmFrameCount(hwnd, abm_w, abm_w->nNum + 1, 0);
            for (int k = abm_w->nNum - 2; ok && k >= pos; --k) ok = SwapFrames(abm_w, k, k + 1);
            // The empty frame takes the exact place of the slot it arrived at.
            if (ok && !treeView && GetPageWidth(abm_w) > 0 && GetPageHeight(abm_w) > 0) {
                const std::vector<ABM_PAGE_SLOT> slots = GetAbmPageSlots(abm_w);
                const int s = FindLayoutSlotOfFrame(abm_w, pos, slots.data(), int(slots.size()));
                if (s >= 0) {
                    abm_w->lpFrame[pos].rcFrame = slots[size_t(s)].rcFrame;
                    abm_w->lpFrame[pos].rcMemo = slots[size_t(s)].rcMemo;
                }
                SetFramePositions(abm_w);
            }
        } else if (abm_w->nNum >= kMaxFrames) {
            ok = 0;
        } else {
            void *grown = ReAllocPtr(abm_w->lpFrame, sizeof(ABM_FRAME) * size_t(abm_w->nNum + 1));
            if (!grown) {
                ok = 0;
            } else {
                abm_w->lpFrame = static_cast<ABM_FRAME *>(grown);
                int last = abm_w->nNum++;
                // The record moves with its page and rectangles whatever the album's setting.
                const int fixed = abm_w->FixThumb;
                abm_w->FixThumb = 0;
                for (int k = last - 1; k >= pos; --k) SwapFrames(abm_w, k, k + 1);
                abm_w->FixThumb = fixed;
                if (pos + 1 < abm_w->nNum) {
                    ABM_FRAME &f = abm_w->lpFrame[pos];
                    HWND cell = f.hCell;
                    f = abm_w->lpFrame[pos + 1];
                    f.hCell = cell;
                    f.hImage = nullptr;
                    f.szFile[0] = 0;
                    f.nKind = 0;
                    f.dwReserved[0] = f.dwReserved[1] = f.dwReserved[2] = 0;
                    f.szShootDate[0] = 0;
                    // Nor are its picture's turn, medium and file times: a photo put into the
                    // new frame would come in turned as the displaced one was.
                    f.nRotation = 0;
                    f.dwMediaId = 0;
                    f.ftFile[0] = f.ftFile[1] = FILETIME{};
                    f.szText[0] = 0;
                    // The marks of what the displaced frame holds (its memo, sound, animation,
                    // movie, web link, photo information, drawing links) are not the new
                    // frame's: a photo put into it without a memo would show a memo mark.
                    for (int flag : {FRMFLAG_SOUND, FRMFLAG_MEMO, FRMFLAG_ANIMATED, FRMFLAG_MOVIE, FRMFLAG_WEBLINK,
                                     FRMFLAG_PHOTOXML, FRMFLAG_DRAWING})
                        SetFrameFlag(&f, flag, FALSE);
                }
                ABM_FRAME &f = abm_w->lpFrame[pos];
                if (ABM_VIEW *v = GetAbmView(abm_w)) FreePtr(&v->load[0].pDisplay);
                if (slot) {
                    f.rcFrame = freeSlot.rcFrame;
                    f.rcMemo = freeSlot.rcMemo;
                } else {
                    f.rcFrame = PlaceNewFreeFrame(abm_w, pos);
                    SetSrectEmpty(&f.rcMemo);
                }
                SetFramePositions(abm_w);
            }
        }
        if (ok) GiveAlbumMemoFont(abm_w, pos);
    }
    SetCursor(old);
    RepaintAlbum(abm_w);
    return ok;
}

int RemoveFrame(HWND hwnd, ABM_WND *abm_w, int n, int bMoved)
{
    if (abm_w->nNum == 0) return 1;
    LoadedFrames frames(abm_w, 0);
    if (!frames.ok || n < 0 || n >= abm_w->nNum) return 0;
    bool background = false;
    int first = FirstFrameOfSpread(abm_w, abm_w->nPageAtom);
    for (int k = first; k < abm_w->nNum && abm_w->lpFrame[k].nPage == abm_w->lpFrame[first].nPage; ++k)
        if (GetFrameFlag(&abm_w->lpFrame[k], 12)) background = true;
    // With fixed frames a frame that sits on a layout slot hands its slot on: the later
    // pictures move one slot back. A frame off every slot leaves the array like a free one.
    const bool slotMode = abm_w->FixThumb && !background && SitsOnLayoutSlot(abm_w, n);
    // Refused before anything is deleted: the user is told nothing changed, and nothing did.
    if (!slotMode && abm_w->nNum < 2) {
        ShowInformation(hwnd, IDS_LAST_FRAME);
        return 1;
    }
    const int index = GetAbmIndex(abm_w);
    if (HasFrameImage(abm_w, n)) {
        ABM_WND *a = abm_w;
        if (!DeleteFrameData(hwnd, &a, n, 0, 1, bMoved)) return 0;
        if (index >= 0) abm_w = &static_cast<ABM_WND *>(g.lpAbm)[index];
        frames.abm_w = abm_w;
    }
    for (int s = ABM_BOOKMARK_MAX - 1; s >= 0; --s)
        if (abm_w->bookmark[s].szText[0] && abm_w->bookmark[s].nFrame == n) DeleteBookmark(abm_w, s);
    // When the record itself leaves the array (free frames, or fixed frames off their slots
    // or under a background frame) the later bookmarks come down with their frames; a slot
    // handed on moves the pictures by swaps, which carry their bookmarks themselves.
    if (!slotMode) {
        for (ABM_BOOKMARK &bm : abm_w->bookmark)
            if (bm.szText[0] && bm.nFrame > n) --bm.nFrame;
        SortBookmarks(abm_w);
    }
    AbmAnimationPause pause;
    StopAlbumThread(abm_w);
    // The pictures after n move one place forward in both ways: so do their places in the
    // multi-selection, which then still names the pictures the user chose.
    RemoveAbmSelection(abm_w, n, TRUE);
    if (slotMode) {
        for (int j = n; j < abm_w->nNum - 1; ++j) SwapFrames(abm_w, j + 1, j);
        ClearFrameKeepLayout(&abm_w->lpFrame[abm_w->nNum - 1]);
        GiveAlbumMemoFont(abm_w, abm_w->nNum - 1);
    } else {
        uint16_t removedPage = abm_w->lpFrame[n].nPage;
        for (int j = n; j < abm_w->nNum - 1; ++j) {
            HWND cell = abm_w->lpFrame[j].hCell;
            abm_w->lpFrame[j] = abm_w->lpFrame[j + 1];
            abm_w->lpFrame[j].hCell = cell;
        }
        HWND lastCell = abm_w->lpFrame[abm_w->nNum - 1].hCell;
        if (lastCell && IsWindow(lastCell)) DestroyWindow(lastCell);
        // The count comes down first: the last record is a copy of the one moved forward, and a
        // block that cannot be made smaller only keeps it as unused room.
        --abm_w->nNum;
        if (void *shrunk = ReAllocPtr(abm_w->lpFrame, sizeof(ABM_FRAME) * size_t(abm_w->nNum)))
            abm_w->lpFrame = static_cast<ABM_FRAME *>(shrunk);
        if (n >= abm_w->nNum) {
            abm_w->nFocus = abm_w->nNum - 1;
            abm_w->nPageAtom = FirstFrameOfSpread(abm_w, abm_w->nFocus);
        } else if (abm_w->lpFrame[n].nPage != removedPage) {
            int k = 0;
            while (k < abm_w->nNum && abm_w->lpFrame[k].nPage != removedPage) ++k;
            if (k < abm_w->nNum) abm_w->nPageAtom = abm_w->nFocus = k;
            else abm_w->nPageAtom = FirstFrameOfSpread(abm_w, abm_w->nFocus);
        }
        if (abm_w->nFocus >= abm_w->nNum) abm_w->nFocus = abm_w->nNum - 1;
        NormalizeFramePages(abm_w);
    }
    SetFramePositions(abm_w);
    RepaintAlbum(abm_w);
    return 1;
}

int PackAlbumFrames(ABM_WND *abm_w)
{
    LoadedFrames frames(abm_w, 1);
    if (!frames.ok) return 0;
    StopAlbumThread(abm_w);
    {
        ProgressScope progress(nullptr, abm_w->nNum, 1);
        for (int i = 0; i < abm_w->nNum && !IsProgressAborted(); ++i) {
            StepProgress(i + 1);
            if (abm_w->lpFrame[i].szFile[0]) continue;
            int j = i + 1;
            while (j < abm_w->nNum && !abm_w->lpFrame[j].szFile[0]) ++j;
            if (j >= abm_w->nNum) break;
            if (!SwapFrames(abm_w, j, i)) break;
        }
    }
    // Frames read for the packing alone are written back; a failed write (told by the save)
    // is no success.
    const int saved = frames.Save();
    RepaintAlbum(abm_w);
    if (g.hwndMain) InvalidateRect(g.hwndMain, nullptr, FALSE);
    return saved ? 1 : 0;
}

namespace {

int GrowFrames(ABM_WND *abm_w, int nCount)
{
    FRAME_LAYOUT_BLOCK *blocks = nullptr;
    uint8_t *defFlags = nullptr;
    int perSpread = LoadPageConfig(abm_w, &blocks, &defFlags);
    // A damaged configuration has been put aside by then: the next read takes the built-in one.
    // One that is there but cannot be read now grows nothing (no frame gets a layout by guess).
    if (perSpread < 1) perSpread = LoadPageConfig(abm_w, &blocks, &defFlags);
    if (perSpread < 1) return 0;
    int newCount = abm_w->nNum;
    while (newCount < nCount) newCount += perSpread;
    int ok = newCount <= kMaxFrames;
    void *grown = ok ? ReAllocPtr(abm_w->lpFrame, sizeof(ABM_FRAME) * size_t(newCount)) : nullptr;
    if (grown) {
        abm_w->lpFrame = static_cast<ABM_FRAME *>(grown);
        int lastPage = abm_w->nNum > 0 ? abm_w->lpFrame[abm_w->nNum - 1].nPage : -2;
        for (int k = abm_w->nNum; k < newCount; ++k) {
            int s = (k - abm_w->nNum) / perSpread, c = (k - abm_w->nNum) % perSpread;
            ABM_FRAME &f = abm_w->lpFrame[k];
            f = ABM_FRAME{};
            SetFrameFlag(&f, 5, TRUE);
            if (blocks) PutLayout(&f, blocks[c]);
            f.lfMemo = abm_w->AbmTxtF;
            f.nPage = uint16_t(lastPage + 2 * s + 2);
            // The slot's layout flags (the configuration hands out no other).
            if (defFlags)
                for (int b = 0; b < FRAME_FLAG_COUNT; ++b)
                    if (GetFrameFlagBits(defFlags + size_t(c) * FRAME_FLAG_AREA_SIZE, b)) SetFrameFlag(&f, b, TRUE);
        }
        abm_w->nNum = newCount;
    }
    FreePtr(&blocks);
    FreePtr(&defFlags);
    return grown != nullptr;
}

} // namespace

int SetAbmFrameCount(HWND hwnd, ABM_WND *abm_w, int nCount, int bAsk)
{
    if (nCount == 0 && abm_w->nNum == 0) return 1;
    AbmAnimationPause pause;
    LoadedFrames frames(abm_w, 1);
    if (!frames.ok) return 0;
    int ok = 1;
    bool changed = false;
    if (nCount > abm_w->nNum) {
        ok = GrowFrames(abm_w, nCount);
        changed = ok != 0;
    } else if (nCount > 0) {
        // Whole spreads stay: the new end is the first frame of the next spread.
        int j = nCount;
        uint16_t page = abm_w->lpFrame[nCount - 1].nPage;
        while (j < abm_w->nNum && abm_w->lpFrame[j].nPage == page) ++j;
        if (j < abm_w->nNum) {
            bool pictures = false;
            for (int k = j; k < abm_w->nNum; ++k)
                if (HasFrameImage(abm_w, k)) pictures = true;
            if (pictures && bAsk) {
                UINT warn = CheckAbmLinkFolder(abm_w) ? IDS_SHRINK_DELETES_LINKED : IDS_SHRINK_DELETES;
                if (!ConfirmOperation(hwnd, warn) || !ShowQuestion(hwnd, IDS_REALLY_RUN)) return 0;
            }
            if (GetAbmIndex(abm_w) < 0) {
                ShowErrorMessage(hwnd, IDS_FRAME_COUNT_FAILED);
                return 0;
            }
            ClearAbmSelection(abm_w);
            const int index = GetAbmIndex(abm_w);
            // From the end down: a picture the deleted-images album cannot take stops the
            // shrink there, and the frames before it keep their pictures.
            int keep = j;
            for (int k = abm_w->nNum - 1; k >= j; --k) {
                if (!HasFrameImage(abm_w, k)) continue;
                ABM_WND *a = abm_w;
                if (!DeleteFrameData(hwnd, &a, k, 0, 1)) {
                    keep = k + 1;
                    ok = 0;
                    break;
                }
                abm_w = &static_cast<ABM_WND *>(g.lpAbm)[index];
                frames.abm_w = abm_w;
            }
            if (keep < abm_w->nNum) {
                DropBookmarksFrom(abm_w, keep);
                void *shrunk = ReAllocPtr(abm_w->lpFrame, sizeof(ABM_FRAME) * size_t(keep));
                if (shrunk) {
                    abm_w->lpFrame = static_cast<ABM_FRAME *>(shrunk);
                    abm_w->nNum = keep;
                    changed = true;
                } else {
                    ok = 0;
                }
            }
            if (!ok) {
                frames.Save();
                return 0;  // DeleteFrameData said why
            }
        }
    }
    if (changed) {
        GetShelfScrollMax();
        if (g.hwndMain) InvalidateRect(g.hwndMain, nullptr, FALSE);
        // A window closed onto its back cover, or showing a spread that is gone, opens on the
        // last spread.
        ABM_VIEW *v = abm_w->hWnd ? GetAbmView(abm_w) : nullptr;
        const bool backCover = v && v->bBackCover;
        if (backCover || abm_w->nPageAtom >= abm_w->nNum || abm_w->nFocus >= abm_w->nNum) {
            AbmAnimationPause still;
            abm_w->nPageAtom = abm_w->nFocus = FirstFrameOfSpread(abm_w, abm_w->nNum - 1);
            if (backCover) v->bBackCover = 0;
        }
        if (backCover) SetFramePositions(abm_w);
        RepaintAlbum(abm_w);
    }
    if (!frames.Save()) ok = 0;
    if (!ok) ShowErrorMessage(hwnd, IDS_FRAME_COUNT_FAILED);
    return ok;
}
