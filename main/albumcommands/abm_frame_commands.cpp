// Frame commands of the album window: the size warning before closing, frames put in reading
// order, memos and sounds deleted, and pictures deleted into the deleted-images album.
#include "main/albumcommands/abm_frame_commands.h"
#include "main/albumcommands/abm_commands.h"
#include "main/albumcommands/abm_window_commands.h"
#include "main/albumcommands/frame_data.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumwindow/album_geometry.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_wnd_class.h"
#include "main/composer/composer_commands.h"
#include "main/design/bookmarks.h"
#include "main/entry/media_playback.h"
#include "main/shelfwindow/shelf_guards.h"
#include "main/shelfwindow/shelf_state.h"
#include "main/storage/album_empty.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/startup/app_log.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/sound_effects.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/album_profile_ops.h"
#include "main/storage/frame_memos.h"
#include "main/storage/frame_sound.h"
#include "main/viewer/album_loader.h"
#include "platform/Corvell/corvell.h"
#include <algorithm>
#include <vector>

namespace {

ABM_WND *AlbumAt(int i) { return static_cast<ABM_WND *>(g.lpAbm) + i; }

int TrashIndex()
{
    for (int i = 0; i < g.nAbm; ++i)
        if (IsDeletedImageAlbum(AlbumAt(i))) return i;
    return -1;
}

struct Centre {
    int page, x, y;
};
Centre CentreOf(const ABM_FRAME &f)
{
    return {f.nPage, (f.rcFrame.left + f.rcFrame.right) / 2, (f.rcFrame.top + f.rcFrame.bottom) / 2};
}
// Reading order: page, then the left page before the right, then top to bottom, then left
// to right.
bool ReadsBefore(const ABM_FRAME &a, const ABM_FRAME &b)
{
    Centre p = CentreOf(a), q = CentreOf(b);
    if (p.page != q.page) return p.page < q.page;
    bool pl = p.x < 500, ql = q.x < 500;
    if (pl != ql) return pl;
    if (p.y != q.y) return p.y < q.y;
    return p.x < q.x;
}

} // namespace

int CheckAbmDataLimit(HWND owner, ABM_WND *abm_w)
{
    if (g.bViewer || g.set.AbmDataLimit <= 0 || !abm_w) return 1;
    wchar_t dir[MAX_PATH];
    if (GetAbmDir(abm_w, dir) <= 0) return 1;
    double mb = 0;
    int files = 0;
    if (!GetFileSizeUnderDir(dir, &mb, &files) || mb <= g.set.AbmDataLimit) return 1;
    // The advice is the album's: shown on its window, whichever window closes it.
    HWND on = abm_w->hWnd && IsWindow(abm_w->hWnd) ? abm_w->hWnd : owner;
    ShowInformation3(on,
                     L"アルバムのサイズが大きくなってきています。\nアルバムの操作が快適に行えるよう、アルバムを分割することをお勧めします。",
                     nullptr, 0);
    return 0;
}

int SetFrameOrderCmdProc(ABM_WND *a, int bSpreadOnly)
{
    if (!a || !a->lpFrame || a->nNum <= 0) return 1;
    const ABM_VIEW *v = GetAbmView(a);
    if (bSpreadOnly && v && (v->bFrontCover || v->bBackCover)) return 1;
    int first = bSpreadOnly ? GetSpreadTopFrame(a, GetFramePage(a, a->nPageAtom)) : 0;
    if (first < 0) first = 0;
    int last = a->nNum;
    if (bSpreadOnly) {
        int page = a->lpFrame[first].nPage;
        last = first;
        while (last < a->nNum && a->lpFrame[last].nPage == page) ++last;
    }
    const int shown = GetFramePage(a, a->nPageAtom);
    WriteDebugTraceF(L"SetFrameOrderCmdProc", L"in.  Page:%d-%d frm:%d-%d nPageAtom:%d Focus:%d Select:%d", shown + 1,
                     shown + 2, first, first + GetPageFrameCount(a, a->nPageAtom) - 1, a->nPageAtom, a->nFocus, a->nSelect);
    AbmAnimationPause pause;
    for (int i = first; i < last; ++i) {
        int pick = i;
        for (int k = i + 1; k < last; ++k)
            if (ReadsBefore(a->lpFrame[k], a->lpFrame[pick])) pick = k;
        if (pick == i) continue;
        std::swap(a->lpFrame[i], a->lpFrame[pick]);
        for (ABM_BOOKMARK &bm : a->bookmark) {
            if (!bm.szText[0]) continue;
            if (bm.nFrame == i) bm.nFrame = uint16_t(pick);
            else if (bm.nFrame == pick) bm.nFrame = uint16_t(i);
        }
    }
    SortBookmarks(a);
    return 1;
}

int DeleteFrameMemoCmdProc(HWND owner, ABM_WND *a, int n)
{
    // Asking refreshes the frame's mark: a memo gone or empty leaves none.
    bool has;
    {
        AbmAnimationPause pause;
        has = HasFrameMemo(a, n) != 0;
    }
    if (!has) {
        if (owner) InvalidateRect(owner, nullptr, FALSE);
        return 1;
    }
    {
        // The plain memo and its rich-text companion go together: a companion left behind
        // would still be drawn as the frame's memo.
        AbmAnimationPause pause;
        if (!DeleteFrameMemo(a, n)) {
            wchar_t memo[MAX_PATH] = L"";
            GetFrameTxtPath(a, n, memo);
            if (owner) InvalidateRect(owner, nullptr, FALSE);
            ShowErrorMessage3(owner, L"文章を削除できませんでした。", memo, 0);
            return 0;
        }
    }
    if (owner) InvalidateRect(owner, nullptr, FALSE);
    return 1;
}

int DeleteFrameWavCmdProc(HWND owner, ABM_WND *a, int n)
{
    // Asking refreshes the frame's mark: a sound gone or only a placeholder leaves none.
    bool has;
    {
        AbmAnimationPause pause;
        has = HasFrameWav(a, n) != 0;
    }
    if (!has) {
        if (owner) InvalidateRect(owner, nullptr, FALSE);
        return 1;
    }
    wchar_t path[MAX_PATH];
    if (GetFrameWavPath(a, n, path)) MyDeleteFile(path, 0);
    // A sound file that is still there (in use, protected) stays the frame's sound: the mark
    // goes only with the file, and the user is told.
    if (GetFrameWavPath(a, n, path) && CheckFileExistence(path) == 1) {
        ShowErrorMessage3(owner, L"音声ファイルを削除できませんでした。", path, 0);
        return 0;
    }
    {
        AbmAnimationPause pause;
        SetFrameFlag(&a->lpFrame[n], FRMFLAG_SOUND, FALSE);
    }
    if (owner) InvalidateRect(owner, nullptr, FALSE);
    return 1;
}

// Hands the frame's sound to the media player, which takes the player the settings name for the
// sound's kind, whether or not the album's window is open. A sound file removed outside the
// program clears the frame's sound and nothing plays. 1 only when a player took the sound.
int PlayFrameWavCmdProc(HWND owner, ABM_WND *a, int n)
{
    if (!a || !a->lpFrame || n < 0 || n >= a->nNum || !SoundAvailable()) return 0;
    wchar_t path[MAX_PATH];
    const bool sound = HasFrameWav(a, n) != 0;
    if (!sound || !GetFrameWavPath(a, n, path) || CheckFileExistence(path) != 1) {
        if (sound) DeleteFrameWav(a, n);
        if (a->hWnd) InvalidateRect(a->hWnd, nullptr, FALSE);
        return 0;
    }
    return PlayMediaFile(owner, path) ? 1 : 0;
}

int PrintFrameImagesCmdProc(HWND owner, ABM_WND *a, int bInfo) { return RunPrintComposer(owner, nullptr, a, bInfo ? 1 : 0); }

bool GuardDeletedImagesAlbum(HWND owner, ABM_WND *a)
{
    if (!a || !g.set.TrashAbm || !g_shelf.bBksShared || IsDeletedImageAlbum(a) || IsAlbumEmpty(a)) return true;
    const int t = TrashIndex();
    return t < 0 ? GuardSharedShelf(owner) : CheckSharedAlbum(owner, AlbumAt(t), true);
}

int DeleteImageCmdProc(HWND owner, ABM_WND *a)
{
    if (!a) return 0;
    const int index = GetAbmIndex(a);
    if (index < 0) return 0;
    bool trash = g.set.TrashAbm && !IsDeletedImageAlbum(a);
    int trashLoaded = -1;
    if (trash) {
        if (TrashIndex() < 0) {
            if (g_shelf.bBksShared && !GuardSharedShelf(owner)) return 0;
            if (RefuseWhileLedgerPrints(owner)) return 0;
            // Made here, once, so that every deletion below finds it loaded.
            ABM_WND *self = AlbumAt(index);
            if (EnsureDeletedImageAlbum(owner, &self) < 0) return 0;
        }
        const int t = TrashIndex();
        if (t < 0) return 0;
        if (!CheckSharedAlbum(owner, AlbumAt(t), true)) return 0;
        if (!AlbumAt(t)->lpFrame) {
            if (!LoadAlbumProfile(AlbumAt(t), 0, 1, 0)) return 0;
            trashLoaded = t;
        }
    }
    a = AlbumAt(index);
    std::vector<int> frames;
    for (int i = 0, n = GetSelectedFrameCount(a); i < n; ++i) {
        int k = GetSelectedFrameAt(a, i);
        if (k >= 0 && k < a->nNum) frames.push_back(k);
    }
    std::sort(frames.begin(), frames.end());
    frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
    int result = 1;
    // From the highest frame down, so that a removal does not move a frame still to come.
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
        a = AlbumAt(index);
        int ok = HasFrameImage(a, *it) ? DeleteFrameData(owner, &a, *it, 1, 1) : RemoveFrame(owner, a, *it);
        if (!ok) {
            result = 0;
            break;
        }
    }
    a = AlbumAt(index);
    if (a->nFocus >= a->nNum) a->nFocus = a->nNum - 1;
    if (a->nSelect >= a->nNum) a->nSelect = -1;
    if (a->hWnd) {
        SetFramePositions(a);
        InvalidateRect(a->hWnd, nullptr, FALSE);
    }
    // Read here, so written back and released here, also when the write fails (the save tells
    // it): frames kept in memory without a window would take the next deletions without ever
    // being written, and could later be saved over a profile changed meanwhile. The profile
    // keeps what it held; the pictures moved into the album's folder for this deletion are
    // files no frame claims there, which the album's next check finds.
    if (trashLoaded >= 0 && trashLoaded < g.nAbm && AlbumAt(trashLoaded)->lpFrame &&
        !SaveAlbumProfile(AlbumAt(trashLoaded), 1, 0, 1))
        result = 0;
    return result;
}

// 20662 to the front of the spread's drawing order, 20663 to its back, 20664 and 20665 one
// place. The records move while the animation thread is held, like every frame change.
int SetFrameZOrderCmdProc(HWND owner, ABM_WND *a, int f, int nCmd)
{
    if (!a || !a->lpFrame || f < 0 || f >= a->nNum) return 0;
    int first = GetPageTopFrame(a, f);
    int n = GetPageFrameCount(a, f);
    if (first < 0 || n <= 0 || first + n > a->nNum) return 0;
    int last = first + n - 1;
    if ((nCmd == 20662 || nCmd == 20664) && f == first) return 1;
    if ((nCmd == 20663 || nCmd == 20665) && f == last) return 1;
    StopAlbumThread(a);
    {
        AbmAnimationPause pause;
        ABM_FRAME *p = a->lpFrame;
        switch (nCmd) {
        case 20662: std::rotate(p + first, p + f, p + f + 1); break;
        case 20663: std::rotate(p + f, p + f + 1, p + last + 1); break;
        case 20664: std::swap(p[f], p[f - 1]); break;
        case 20665: std::swap(p[f], p[f + 1]); break;
        default: return 0;
        }
        a->nFocus = first;
    }
    SetFramePositions(a);
    if (owner) InvalidateRect(owner, nullptr, FALSE);
    return 1;
}
