// The bookmark slots of an album: adding, moving, deleting, ordering, refreshing and scrolling
// them, the text dialog, the tab's menu commands and the tag file of a dragged bookmark.
#include "main/design/bookmarks.h"
#include "main/design/bookmark_add.h"
#include "main/design/bookmark_tabs.h"
#include "main/design/design_ids.h"
#include "main/design/text_entry_dialog.h"
#include "main/albumcommands/frame_data.h"
#include "main/albumwindow/album_edit.h"
#include "main/albumwindow/album_paint.h"
#include "main/albumwindow/album_view.h"
#include "main/photoinfo/divider_image.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "main/storage/abm_wnd.h"
#include "platform/Corvell/corvell.h"
#include "platform/scoped_handles.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// One record for the whole program, shared by the albums: the frames of the first and last
// bookmark, whether scrolling has reached an end, and requests that one function leaves for the
// next.
BOOKMARK_NAV s_nav;

constexpr wchar_t kTag[] = L"tolvar_album_tag ";  // 17 units, ending in a blank
constexpr size_t kTagChars = 17;
constexpr int kTextChars = 127;

ABM_VIEW *View(const ABM_WND *a) { return a ? GetAbmView(a) : nullptr; }
bool Used(const ABM_BOOKMARK &b) { return b.szText[0] != 0; }
bool IndexStyle(const ABM_WND *a) { return a->TagDisp == 1; }

// Counts used slots wherever they are. Callers that take the count as the end of the used range,
// such as SortBookmarks, need the used slots at the front without gaps.
int UsedCount(const ABM_WND *a)
{
    int n = 0;
    for (const ABM_BOOKMARK &b : a->bookmark) n += Used(b);
    return n;
}

void ClearSlot(ABM_BOOKMARK &b) { b = ABM_BOOKMARK{}; }

// The first and last bookmarked frames of the slots as they stand.
void UpdateEnds(const ABM_WND *a)
{
    const int n = UsedCount(a);
    if (n <= 0) return;
    s_nav.nFirstFrame = a->bookmark[0].nFrame;
    s_nav.nLastFrame = a->bookmark[n - 1].nFrame;
}

// Removes slot s and moves the later slots (and their tab handles) down.
void RemoveSlot(ABM_WND *a, int s)
{
    // The window of slot s is not destroyed here: its handle is overwritten, so the caller must
    // have destroyed it before.
    ABM_VIEW *v = View(a);
    for (int i = s; i < ABM_BOOKMARK_MAX - 1; ++i) {
        a->bookmark[i] = a->bookmark[i + 1];
        if (v) v->hBookmarkTab[i] = v->hBookmarkTab[i + 1];
    }
    ClearSlot(a->bookmark[ABM_BOOKMARK_MAX - 1]);
    if (v) v->hBookmarkTab[ABM_BOOKMARK_MAX - 1] = nullptr;
}

// Drops every bookmark whose frame lies at or beyond the album's frame count.
void DropBeyondLastFrame(ABM_WND *a)
{
    // After a removal s stays, because the next bookmark has moved into that slot.
    for (int s = 0; s < ABM_BOOKMARK_MAX;) {
        if (Used(a->bookmark[s]) && a->bookmark[s].nFrame >= a->nNum) RemoveSlot(a, s);
        else ++s;
    }
}

void DestroyTabsAndList(ABM_WND *a)
{
    if (View(a)) DestroyBookmarkWindows(a);
}

// The current position of the index window, to build it again where it was.
POINT IndexWindowPos(ABM_WND *a)
{
    POINT pt{15, 0};
    ABM_VIEW *v = View(a);
    RECT r;
    if (v && v->hBookmarkList && GetWindowRect(v->hBookmarkList, &r)) pt = POINT{r.left, r.top};
    return pt;
}

int AskBookmarkText(HWND owner, wchar_t *text)
{
    return int(DialogBoxParamW(g.hInst, L"BOOKMARKTEXTDIALOG", owner, BookmarkTextDlgProc, LPARAM(text)));
}

void RepaintTab(ABM_WND *a, int s)
{
    if (HWND t = GetBookmarkTabWindow(a, s)) InvalidateRect(t, nullptr, FALSE);
}

} // namespace

BOOKMARK_NAV &GetBookmarkNav() { return s_nav; }

int AddBookmark(ABM_WND *a, const wchar_t *text, int nFrame, int nColor, int)
{
    if (!a || !text) return 0;
    if (!text[0]) return 1;  // an empty text is no bookmark: there is nothing to add
    int s = 0;
    while (s < ABM_BOOKMARK_MAX && Used(a->bookmark[s])) ++s;
    if (s >= ABM_BOOKMARK_MAX) {
        wchar_t msg[256];
        _snwprintf(msg, 255, LoadMyString(g.hInst, 1438), ABM_BOOKMARK_MAX);
        msg[255] = 0;
        ShowInformation3(a->hWnd, msg, nullptr, 0);
        return 0;
    }
    // Spreads the random value over 0 to 15: with RAND_MAX 32767, a value of 20000 gives 320000 /
    // 32768 = 9.
    if (nColor < 0 || nColor > 15) nColor = std::rand() * 16 / (RAND_MAX + 1);
    int target = nFrame;
    if (s_nav.bUseSelectedFrame) {
        target = a->nSelect >= 0 ? a->nSelect : -1;
        if (target >= 0) a->nFocus = target;
    }
    for (int k = 0; k < ABM_BOOKMARK_MAX; ++k)
        if (Used(a->bookmark[k]) && a->bookmark[k].nFrame == uint16_t(target)) {
            ShowMessageBox(a->hWnd, L"既にしおりが存在します。同じフレームにしおりは追加できません。", L"警告",
                           MB_OK | MB_ICONWARNING);
            s_nav.bUseSelectedFrame = 0;
            return 0;
        }
    ABM_BOOKMARK &b = a->bookmark[s];
    lstrcpynW(b.szText, text, kTextChars + 1);
    b.nFrame = uint16_t(target);
    b.nStyle = uint8_t(nColor);
    b.bReserved = 0;
    s_nav.bUseSelectedFrame = 0;
    // A closed album keeps the bookmark; its tab comes when the window opens and refreshes.
    if (!a->hWnd || !View(a)) return 1;
    if (IndexStyle(a)) {
        const POINT pos = IndexWindowPos(a);
        if (!RefreshBookmarks(a, &pos)) return 0;
    } else if (!CreateBookmarkTab(a, s)) {
        ClearSlot(b);
        return 0;
    }
    // Sorting has to come last: until then s and b name the new slot, both for its tab and for
    // undoing it.
    SortBookmarks(a);
    return 1;
}

int MoveBookmark(ABM_WND *a, int s, int nFrame)
{
    if (!a || s < 0 || s >= ABM_BOOKMARK_MAX || !Used(a->bookmark[s]) || nFrame < 0) return 0;
    for (int k = 0; k < ABM_BOOKMARK_MAX; ++k)
        if (k != s && Used(a->bookmark[k]) && a->bookmark[k].nFrame == nFrame) {
            ShowMessageBox(a->hWnd, L"既にしおりが存在します。同じフレームにしおりは移動できません。", L"警告",
                           MB_OK | MB_ICONWARNING);
            return 0;
        }
    a->bookmark[s].nFrame = uint16_t(nFrame);
    // From here on s may name another bookmark. Index lines are built again, while page-edge tabs
    // keep their windows and are only placed afresh.
    SortBookmarks(a);
    if (IndexStyle(a) && a->hWnd && View(a)) {
        const POINT pos = IndexWindowPos(a);
        RefreshBookmarks(a, &pos);
    } else if (a->hWnd && View(a)) {
        MoveBookmarkWindows(a);
    }
    return 1;
}

int DeleteBookmark(ABM_WND *a, int s)
{
    if (!a || s < 0 || s >= ABM_BOOKMARK_MAX) return 0;
    const int frame = a->bookmark[s].nFrame;
    ABM_VIEW *v = View(a);
    if (v && v->hBookmarkTab[s]) {
        HWND t = v->hBookmarkTab[s];
        v->hBookmarkTab[s] = nullptr;
        DestroyWindow(t);
    }
    RemoveSlot(a, s);
    // The slots have closed up: s now holds the following bookmark and s - 1 the preceding one.
    // With frames 5, 9, 14, deleting 14 makes 9 the last frame, and deleting 5 makes 9 the first.
    if (frame == s_nav.nLastFrame) s_nav.nLastFrame = s > 0 ? a->bookmark[s - 1].nFrame : 0;
    else if (frame == s_nav.nFirstFrame) s_nav.nFirstFrame = a->bookmark[s].nFrame;
    if (!a->hWnd || !v) return 1;
    if (IndexStyle(a)) {
        const POINT pos = IndexWindowPos(a);
        RefreshBookmarks(a, &pos);
        return 1;
    }
    const int t = v->nBookmarkFit - 1;
    // The tab that moved up into the last fitting place was created hidden and is shown now. If it
    // is the last bookmark, the next button has nothing further to reach and goes.
    if (t >= 0 && t < ABM_BOOKMARK_MAX && v->hBookmarkTab[t] && frame < a->bookmark[t].nFrame) {
        ShowWindow(v->hBookmarkTab[t], SW_SHOWNOACTIVATE);
        if (a->bookmark[t].nFrame == s_nav.nLastFrame && v->hBookmarkNext) DestroyWindow(v->hBookmarkNext);
    } else if (v->hBookmarkNext) {
        DestroyWindow(v->hBookmarkNext);
    }
    // The later tabs moved up a slot: they go to their new places.
    MoveBookmarkWindows(a);
    return 1;
}

// Every slot emptied, their tabs and the scroll buttons destroyed; in a building-works bookshelf
// the divider frames of the tabbed slots go too, from the highest index down, so that removing
// one never shifts another that is still to go.
static void ClearAllBookmarks(ABM_WND *a)
{
    ABM_VIEW *v = View(a);
    std::vector<int> frames;
    for (int s = 0; s < ABM_BOOKMARK_MAX; ++s) {
        // The frame number is noted before the slot is cleared; the frames themselves are deleted
        // only after all slots are empty.
        if (v && v->hBookmarkTab[s]) {
            if (g.bks.nPlanFlag == 4 && Used(a->bookmark[s]) && a->bookmark[s].nFrame < a->nNum)
                frames.push_back(a->bookmark[s].nFrame);
            HWND t = v->hBookmarkTab[s];
            v->hBookmarkTab[s] = nullptr;
            DestroyWindow(t);
        }
        ClearSlot(a->bookmark[s]);
    }
    std::sort(frames.begin(), frames.end(), std::greater<int>());
    frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
    for (int f : frames) {
        ABM_WND *p = a;
        DeleteFrameData(a->hWnd, &p, f, 1, 0);
    }
    if (v) DestroyBookmarkButtons(a);
}

int DeleteAllBookmarks(ABM_WND *a)
{
    if (!a) return 0;
    ClearAllBookmarks(a);
    // With no bookmark left RefreshBookmarks only takes the index window down and returns before
    // building a list, so it needs no position.
    if (a->hWnd && View(a) && IndexStyle(a)) RefreshBookmarks(a, nullptr);
    return 1;
}

int DeleteAllBookmarksCmdProc(HWND hwnd, ABM_WND *a)
{
    if (!a) return 0;
    ClearAllBookmarks(a);
    if (ABM_VIEW *v = View(a))
        if (IndexStyle(a) && v->hBookmarkList) DestroyWindow(v->hBookmarkList);
    if (hwnd) InvalidateRect(hwnd, nullptr, FALSE);
    return 1;
}

void SortBookmarks(ABM_WND *a)
{
    if (!a) return;
    const int n = UsedCount(a);
    // Only the bookmarks change places, not the tab handles: a window belongs to a slot position
    // and is repainted with whatever bookmark the slot now holds. Frames 30, 10, 20 become 10, 30,
    // 20 and then 10, 20, 30.
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (a->bookmark[j].nFrame < a->bookmark[i].nFrame) std::swap(a->bookmark[i], a->bookmark[j]);
    UpdateEnds(a);
    ABM_VIEW *v = View(a);
    if (!a->hWnd || !v) return;
    for (int i = 0; i < n; ++i) RepaintTab(a, i);
    if (!IndexStyle(a) && n > v->nBookmarkFit) {
        s_nav.bAtEnd = 0;
        CreateNextBookmarksButton(a);
    }
    // In sorted order the row begins with the first bookmark, so nothing lies before it.
    // BookmarkBtnMsgDestroy clears the handle.
    if (v->hBookmarkPrev) DestroyWindow(v->hBookmarkPrev);
}

// Builds the windows anew from the slots: old windows go first, because RemoveSlot drops handles
// without destroying them, then bookmarks past the last frame, then ordering if it is due, then
// the new windows. An album without bookmarks or without a window still returns 1.
int RefreshBookmarks(ABM_WND *a, const POINT *pIndexPos)
{
    if (!a) return 0;
    ABM_VIEW *v = View(a);
    DestroyTabsAndList(a);
    DropBeyondLastFrame(a);
    const int n = UsedCount(a);
    if (n == 0) return 1;
    // Ordering runs once per view until ClearBookmarkOrder asks for it again; later refreshes
    // leave the slots in the order they have, rotated by scrolling or not.
    if (v && !v->bBookmarksOrdered) {
        v->bBookmarksOrdered = 1;
        // Every used slot once, wherever it stood (a stored array may hold a free slot before a
        // used one), in ascending frame order; bookmarks of one frame keep their order.
        ABM_BOOKMARK ordered[ABM_BOOKMARK_MAX] = {};
        int m = 0;
        for (const ABM_BOOKMARK &b : a->bookmark)
            if (Used(b)) ordered[m++] = b;
        std::stable_sort(ordered, ordered + m,
                         [](const ABM_BOOKMARK &x, const ABM_BOOKMARK &y) { return x.nFrame < y.nFrame; });
        std::copy(ordered, ordered + ABM_BOOKMARK_MAX, a->bookmark);
        UpdateEnds(a);
    }
    if (!a->hWnd || !v) return 1;
    if (IndexStyle(a) && !CreateBookmarkListWindow(a, pIndexPos)) return 0;
    for (int s = 0; s < n; ++s)
        if (!v->hBookmarkTab[s]) CreateBookmarkTab(a, s);
    return 1;
}

void ClearBookmarkOrder(ABM_WND *a)
{
    if (ABM_VIEW *v = View(a)) v->bBookmarksOrdered = 0;
}

// Scrolls by rotating the slot array, while the tab places stay tied to the slot numbers: kind 1
// turns frames 10, 20, 30, 40 into 20, 30, 40, 10 and kind 2 turns them back. s_nav keeps the true
// first and last frame, which the array no longer shows.
int ScrollBookmarks(ABM_WND *a, int kind)
{
    ABM_VIEW *v = View(a);
    if (!a || !v || IndexStyle(a)) return 0;
    DestroyTabsAndList(a);
    DropBeyondLastFrame(a);
    const int n = UsedCount(a), fit = v->nBookmarkFit;
    if (kind == 1 && n > 1) {
        std::rotate(a->bookmark, a->bookmark + 1, a->bookmark + n);
        // With room for 3 tabs in that example, slot 2 now holds 40, the last frame; the flag
        // keeps the new next button hidden.
        if (fit - 1 >= 0 && fit - 1 < n && a->bookmark[fit - 1].nFrame == s_nav.nLastFrame) s_nav.bAtEnd = 1;
    } else if (kind == 2 && n > 1) {
        if (a->bookmark[0].nFrame == s_nav.nFirstFrame) {
            s_nav.bAtStart = 1;
        } else {
            std::rotate(a->bookmark, a->bookmark + n - 1, a->bookmark + n);
            if (a->bookmark[0].nFrame == s_nav.nFirstFrame) s_nav.bAtStart = 1;
        }
    }
    for (int s = 0; s < n; ++s)
        if (!v->hBookmarkTab[s]) CreateScrolledBookmarkTab(a, s);
    const int last = s_nav.bAtEnd ? fit : fit - 1;
    // Has to run before CreateNextBookmarksButton, which reads bAtEnd and resets it.
    for (int s = 0; s <= last && s < n; ++s)
        if (a->bookmark[s].nFrame == s_nav.nLastFrame) s_nav.bAtEnd = 1;
    if (n > 5) {
        CreateNextBookmarksButton(a);
        if (s_nav.bNextPressed || s_nav.bPrevPressed) CreatePrevBookmarksButton(a);
    }
    return 1;
}

// Finds the slot with the lowest frame at or after nFrame, in whatever order the slots are;
// nExcluded is passed over. With frames 5, 12, 30, a search from 13 gives slot 2; from 31 it finds
// nothing and returns slot 0, so 0 does not prove a match.
int FindNextBookmark(int nFrame, const ABM_WND *a, int nCount, int nExcluded)
{
    int best = -1;
    for (int s = 0; a && s < nCount && s < ABM_BOOKMARK_MAX; ++s) {
        if (s == nExcluded || !Used(a->bookmark[s]) || int(a->bookmark[s].nFrame) < nFrame) continue;
        if (best < 0 || a->bookmark[s].nFrame < a->bookmark[best].nFrame) best = s;
    }
    return best < 0 ? 0 : best;
}

int GetFramePageNumber(const ABM_WND *a, int k)
{
    if (!a || !a->lpFrame || a->nNum <= 0) return 0;
    if (k < 0) k = 0;
    // A position past the last frame counts as the next spread: the last frame's page plus 2. The
    // inner call gets a valid index, so it goes one level deep.
    if (k >= a->nNum) return GetFramePageNumber(a, a->nNum - 1) + 2;
    const ABM_FRAME &f = a->lpFrame[k];
    // A frame whose middle lies right of 499 is on the second page: left 600 and right 800 give
    // 700, so nPage 4 becomes 5.
    return f.nPage + ((f.rcFrame.left + f.rcFrame.right) / 2 > 499 ? 1 : 0);
}

int AddBookmarkCmdProc(HWND hwnd, ABM_WND *a)
{
    if (!a) return 0;
    if (UsedCount(a) >= ABM_BOOKMARK_MAX) {
        wchar_t msg[256];
        _snwprintf(msg, 255, LoadMyString(g.hInst, 1438), ABM_BOOKMARK_MAX);
        msg[255] = 0;
        ShowInformation3(a->hWnd, msg, nullptr, 0);
        return 0;
    }
    wchar_t text[128] = L"";
    if (AskBookmarkText(hwnd, text) != 1 || !text[0]) return 1;
    ABM_VIEW *v = View(a);
    const POINT pt = v ? v->ptDrop : POINT{0, 0};
    // While this is set, AddBookmark takes the selected frame instead of the position passed to
    // it. It is reset below as well, since AddBookmark can return without reaching its own reset.
    s_nav.bUseSelectedFrame = 1;
    int at;
    if (g.bks.nPlanFlag == 4) {
        at = HitTestFrame(a, pt, nullptr);
        InsertDividerImage(hwnd, a, at, text);
    } else {
        at = GetPageAtPoint(a, pt);
    }
    AddBookmark(a, text, at, -1, 1);
    s_nav.bUseSelectedFrame = 0;
    if (v) v->ptDrop = POINT{0, 0};
    if (hwnd) InvalidateRect(hwnd, nullptr, FALSE);
    return 1;
}

INT_PTR CALLBACK BookmarkTextDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    return HandleTextEntryDialog(dlg, msg, wp, lp, IDC_BOOKMARK_TEXT, kTextChars);
}

LRESULT BookmarkMsgCommand(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    ABM_WND *a = nullptr;
    int s = -1;
    if (!FindBookmarkWindow(hwnd, &a, &s)) return 0;
    const int id = LOWORD(wp);
    ABM_VIEW *v = View(a);
    switch (id) {
    case 20623:
        // Swaps contents only, so two repaints are enough; the slots are then out of frame order
        // until the next sort.
        if (s > 0) {
            std::swap(a->bookmark[s], a->bookmark[s - 1]);
            RepaintTab(a, s);
            RepaintTab(a, s - 1);
        }
        break;
    case 20624:
        if (s + 1 < ABM_BOOKMARK_MAX && v->hBookmarkTab[s + 1]) {
            std::swap(a->bookmark[s], a->bookmark[s + 1]);
            RepaintTab(a, s);
            RepaintTab(a, s + 1);
        }
        break;
    case 20354: {
        wchar_t text[128];
        lstrcpynW(text, a->bookmark[s].szText, 128);
        if (AskBookmarkText(hwnd, text) != 1 || !wcscmp(text, a->bookmark[s].szText)) break;
        if (!text[0]) {
            DeleteBookmark(a, s);
            break;
        }
        lstrcpynW(a->bookmark[s].szText, text, kTextChars + 1);
        if (IndexStyle(a)) {
            const POINT pos = IndexWindowPos(a);
            // This destroys hwnd itself along with the other lines; from here on only the album is
            // used.
            RefreshBookmarks(a, &pos);
        } else {
            MoveBookmarkWindows(a);
        }
        if (a->hWnd) SetFocus(a->hWnd);
        break;
    }
    case 20356: DeleteBookmark(a, s); break;
    default:
        if (id >= 20360 && id <= 20375) {
            // The sixteen colour commands are consecutive: 20363 stores colour 3.
            a->bookmark[s].nStyle = uint8_t(id - 20360);
            RepaintTab(a, s);
        }
        break;
    }
    return 0;
}

int WriteAlbumTagFile(const wchar_t *path, const wchar_t *text, int nColor, int nAlbum, int nSlot)
{
    if (!path || !text) return 0;
    wchar_t body[512];
    const int len = _snwprintf(body, 511, L"%ls,%ls,%d,%d,%d", kTag, text, nColor, nAlbum, nSlot);
    // A result of 511 fills the limit without a terminating zero and is refused like an overflow.
    if (len < 0 || len >= 511) return 0;
    // The text, its terminating unit and 18 zero bytes: 2 x length + 20 bytes.
    std::vector<uint8_t> bytes(size_t(len) * 2 + 20, 0);
    for (int i = 0; i < len; ++i) {
        bytes[2 * size_t(i)] = uint8_t(body[i]);
        bytes[2 * size_t(i) + 1] = uint8_t(body[i] >> 8);
    }
    if (SaveFile(path, bytes.data(), DWORD(bytes.size()), nullptr, nullptr)) return 1;
    DeleteFileW(path);
    return 0;
}

int ReadAlbumTagFile(const wchar_t *path, wchar_t *text)
{
    // Emptied first, so the caller sees an empty text after any failure; a null text only tests
    // whether the file is an album tag.
    if (text) text[0] = 0;
    if (!path) return 0;
    ScopedHandle f = OpenFileForReading(path, 0);
    if (!f) return 0;
    LARGE_INTEGER size{};
    // At least the tag and its comma must be there: 2 * 17 + 2 = 36 bytes. With the limit below, a
    // file has at most 2084.
    if (!GetFileSizeEx(f.get(), &size) || size.QuadPart < LONGLONG(2 * kTagChars + 2)) return 0;
    // After the tag and its comma, at most 1024 units.
    if (size.QuadPart > LONGLONG(2 * kTagChars + 2 + 2 * 1024)) return 0;
    std::vector<uint8_t> bytes(size_t(size.QuadPart));
    DWORD got = 0;
    if (!ReadFile(f.get(), bytes.data(), DWORD(bytes.size()), &got, nullptr) || got != bytes.size()) return 0;
    for (size_t i = 0; i < kTagChars; ++i)
        if (bytes[2 * i] != uint8_t(kTag[i]) || bytes[2 * i + 1] != 0) return 0;
    if (text) {
        size_t n = 0;
        // text must have room for MAX_PATH units including the zero. What is copied is everything
        // up to the first zero unit: the bookmark's text with colour, album and slot, still
        // separated by commas. Checking at + 1 ignores an odd last byte.
        for (size_t at = 2 * kTagChars + 2; at + 1 < bytes.size() && n + 1 < MAX_PATH; at += 2, ++n) {
            const wchar_t c = wchar_t(bytes[at] | bytes[at + 1] << 8);
            if (!c) break;
            text[n] = c;
        }
        text[n] = 0;
    }
    return 1;
}
