// Stable top-down merge sort of frame contents over fixed places.
#include "main/albumwindow/album_sort.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/albumwindow/album_window.h"
#include "main/albumwindow/album_view.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/abm_paths.h"
#include "main/storage/album_profile_ops.h"
#include "main/viewer/album_loader.h"
#include "main/albumcommands/frame_ops.h"
#include "main/design/bookmarks.h"
#include "main/startup/media_types.h"
#include "platform/Corvell/pictures.h"
#include "main/startup/globals.h"
#include "platform/Corvell/corvell.h"
#include <shlwapi.h>
#include <climits>
#include <cstring>
#include <cwchar>

namespace {

constexpr int kNoBookmark = -1;

void MergeSortFrames(ABM_WND *a, int first, ABM_FRAME *buf, int n, FRAME_COMPARE_PROC cmp, int desc, bool keepPlaces)
{
    if (n <= 1) return;
    int h = n / 2;
    MergeSortFrames(a, first, buf, h, cmp, desc, keepPlaces);
    MergeSortFrames(a, first + h, buf, n - h, cmp, desc, keepPlaces);
    int l = first, r = first + h, lEnd = first + h, rEnd = first + n, k = 0;
    while (l < lEnd && r < rEnd) {
        if (cmp(a, l, r, desc) > 0) buf[k++] = a->lpFrame[r++];
        else buf[k++] = a->lpFrame[l++];
    }
    while (l < lEnd) buf[k++] = a->lpFrame[l++];
    for (int i = 0; i < k; ++i) {
        ABM_FRAME &place = a->lpFrame[first + i];
        uint16_t page = place.nPage;
        SRECT rcFrame = place.rcFrame, rcMemo = place.rcMemo;
        place = buf[i];
        if (!keepPlaces) continue;
        place.nPage = page;
        place.rcFrame = rcFrame;
        place.rcMemo = rcMemo;
    }
}

// The directory entry of a frame's file (a web link counts as its local target).
bool FindFrameFile(ABM_WND *a, int i, WIN32_FIND_DATAW *fd)
{
    wchar_t path[MAX_PATH], target[MAX_PATH];
    if (!GetFrameFilePath(a, i, path)) return false;
    if (GetMediaFileType(path) == MEDIA_KIND_URL) {
        if (!GetHtmlLinkTarget(a, path, target)) return false;
        lstrcpynW(path, target, MAX_PATH);
    }
    HANDLE h = FindFirstFileW(path, fd);
    if (h == INVALID_HANDLE_VALUE) return false;
    FindClose(h);
    return true;
}

// The frame's shooting time; one that is not a real time is taken from its file for good.
bool ShotTime(ABM_WND *a, int i, FILETIME *ft)
{
    ABM_FRAME &f = a->lpFrame[i];
    wchar_t path[MAX_PATH];
    wchar_t read[15] = {};
    if (!IsCorrectImgTime(f.szShootDate) && GetFrameFilePath(a, i, path) && ImageTimeStr(path, read))
        wmemcpy(f.szShootDate, read, 14);  // a date without a time stays when the file has none
    auto num = [&](int at, int n) {
        int v = 0;
        for (int k = 0; k < n; ++k) {
            wchar_t c = f.szShootDate[at + k];
            if (c < L'0' || c > L'9') return -1;
            v = v * 10 + (c - L'0');
        }
        return v;
    };
    SYSTEMTIME st{};
    int y = num(0, 4), mo = num(4, 2), d = num(6, 2);
    if (y < 0 || mo < 0 || d < 0) return false;
    st.wYear = WORD(y), st.wMonth = WORD(mo), st.wDay = WORD(d);
    if (f.szShootDate[8]) {
        int hh = num(8, 2), mi = num(10, 2), ss = num(12, 2);
        if (hh < 0 || mi < 0 || ss < 0) return false;
        st.wHour = WORD(hh), st.wMinute = WORD(mi), st.wSecond = WORD(ss);
    }
    return SystemTimeToFileTime(&st, ft) != 0;
}

} // namespace

bool SortFrameRange(ABM_WND *a, int n, FRAME_COMPARE_PROC cmp, int desc, bool bKeepPlaces)
{
    if (!a->lpFrame || n <= 0) return true;
    if (n > a->nNum) n = a->nNum;
    ABM_FRAME *buf = static_cast<ABM_FRAME *>(AllocPtr(sizeof(ABM_FRAME) * size_t(n)));
    if (!buf) return false;
    for (int i = 0; i < n; ++i) a->lpFrame[i].nSortWork = kNoBookmark;
    for (int b = 0; b < ABM_BOOKMARK_MAX; ++b)
        if (a->bookmark[b].szText[0] && a->bookmark[b].nFrame < n) a->lpFrame[a->bookmark[b].nFrame].nSortWork = b;
    MergeSortFrames(a, 0, buf, n, cmp, desc, bKeepPlaces);
    for (int i = 0; i < n; ++i) {
        int b = a->lpFrame[i].nSortWork;
        if (b >= 0 && b < ABM_BOOKMARK_MAX) a->bookmark[b].nFrame = uint16_t(i);
        a->lpFrame[i].nSortWork = 0;
    }
    SortBookmarks(a);  // the slots in the frames' new order, the layout repair at opening too
    FreePtr(&buf);
    return true;
}

int CompareFrameFileName(ABM_WND *a, int i, int j, int desc)
{
    bool pi = HasFrameImage(a, i), pj = HasFrameImage(a, j);
    if (!pi && !pj) return 0;
    if (!pi) return 1;
    if (!pj) return 0;
    int r = StrCmpLogicalW(GetFileName(a->lpFrame[i].szFile), GetFileName(a->lpFrame[j].szFile));
    return desc ? -r : r;
}

int CompareFrameFileSize(ABM_WND *a, int i, int j, int desc)
{
    if (!HasFrameImage(a, i) || !HasFrameImage(a, j)) return 0;
    WIN32_FIND_DATAW fi, fj;
    if (!FindFrameFile(a, i, &fi) || !FindFrameFile(a, j, &fj)) return 0;
    ULONGLONG si = (ULONGLONG(fi.nFileSizeHigh) << 32) | fi.nFileSizeLow;
    ULONGLONG sj = (ULONGLONG(fj.nFileSizeHigh) << 32) | fj.nFileSizeLow;
    int r = si > sj ? 1 : si < sj ? -1 : 0;
    return desc ? -r : r;
}

int CompareFrameFileTime(ABM_WND *a, int i, int j, int desc)
{
    if (!HasFrameImage(a, i) || !HasFrameImage(a, j)) return 0;
    WIN32_FIND_DATAW fi, fj;
    if (!FindFrameFile(a, i, &fi) || !FindFrameFile(a, j, &fj)) return 0;
    int r = CompareFileTime(&fi.ftLastWriteTime, &fj.ftLastWriteTime);
    return desc ? -r : r;
}

int CompareFrameShotTime(ABM_WND *a, int i, int j, int desc)
{
    if (!HasFrameImage(a, i) || !HasFrameImage(a, j)) return 0;
    FILETIME fi{}, fj{};
    ShotTime(a, i, &fi);
    ShotTime(a, j, &fj);
    int r = CompareFileTime(&fi, &fj);
    return desc ? -r : r;
}

bool SortAbmFrames(ABM_WND *a, int nKey, int desc)
{
    static constexpr FRAME_COMPARE_PROC kCompare[] = {CompareFrameFileName, CompareFrameFileSize,
                                                      CompareFrameFileTime, CompareFrameShotTime};
    bool loaded = false;
    if (!a->lpFrame) {
        if (!LoadAlbumProfile(a, 1, 1, 0)) return false;
        loaded = true;
    }
    StopAlbumThread(a);
    {
        AbmAnimationPause pause;
        WaitCursor wait;
        if (nKey >= 0 && nKey < int(sizeof(kCompare) / sizeof(kCompare[0])))
            SortFrameRange(a, a->nNum, kCompare[nKey], desc);
        NormalizeFramePages(a);
    }
    // An album sorted without its window is only sorted once its profile is written.
    const bool saved = !loaded || SaveAlbumProfile(a, 1, 1, 1);
    if (a->hWnd) {
        if (ABM_VIEW *v = GetAbmView(a)) FreePtr(&v->pFrontCoverDib);
        FreeAbmPageCache(a);
        InvalidateRect(a->hWnd, nullptr, FALSE);
    } else {
        // The spine may show a frame's picture: it is made again at the next paint, also for an
        // album whose frames were already in memory, whose profile the sort did not write.
        a->bSpineRedraw = 1;
        if (g.hwndMain) InvalidateRect(g.hwndMain, nullptr, FALSE);
    }
    return saved;
}

int CompareAbmTitle(int a, int b, int bDescending)
{
    if (!g.lpAbm || a < 0 || b < 0 || a >= g.nAbm || b >= g.nAbm) return 0;
    const ABM_WND *abm = static_cast<const ABM_WND *>(g.lpAbm);
    const int c = StrCmpLogicalW(abm[a].szName, abm[b].szName);
    return bDescending ? -c : c;
}

bool RenameAbmDirs(const ABM_ORDER_ENTRY *order, const wchar_t *oldPrefix, const wchar_t *newPrefix, int bStop,
                   BOOL(WINAPI *mover)(const wchar_t *from, const wchar_t *to))
{
    if (!mover) mover = MoveFileW;
    for (int i = 0; i < g.nAbm; ++i) {
        const int n = order ? order[i].nAbm : i;
        wchar_t from[MAX_PATH], to[MAX_PATH];
        if (swprintf(from, MAX_PATH, L"%ls\\%ls%d", g.bks.szDataDir, oldPrefix, n) < 0 ||
            swprintf(to, MAX_PATH, L"%ls\\%ls%d", g.bks.szDataDir, newPrefix, i) < 0 || !mover(from, to)) {
            if (bStop) return false;
        }
    }
    return true;
}

void MoveListEntry(ABM_ORDER_ENTRY *list, int from, int to)
{
    if (!list || to < 0 || to >= from) return;
    const ABM_ORDER_ENTRY taken = list[from];
    memmove(list + to + 1, list + to, sizeof *list * size_t(from - to));
    list[to] = taken;
}

int AddUniqueString(void *, const wchar_t *key, wchar_t (**pList)[255], int *pCount)
{
    if (!pList || !pCount || !key || !key[0]) return INT_MAX;
    for (int i = 0; *pList && i < *pCount; ++i)
        if (!wcscmp((*pList)[i], key)) return i;
    auto *grown = static_cast<wchar_t(*)[255]>(ReAllocPtr(*pList, sizeof(wchar_t[255]) * size_t(*pCount + 1)));
    if (!grown) return INT_MAX;
    *pList = grown;
    lstrcpynW(grown[*pCount], key, 255);
    return (*pCount)++;
}
