// Whole-album commands: sorting and tidying the frames, deleting every sound, memo or
// photo-information file of an album, and emptying an album.
#include "main/albumcommands/abm_bks_commands.h"
#include "main/albumcommands/abm_commands.h"
#include "main/albumcommands/abm_frame_commands.h"
#include "main/albumcommands/abm_window_commands.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumwindow/album_geometry.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_sort.h"
#include "main/albumcommands/frame_data.h"
#include "main/design/album_covers.h"
#include "main/design/bookmarks.h"
#include "main/shelfwindow/shelf_guards.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/progress.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/album_empty.h"
#include "main/storage/album_profile_ops.h"
#include "main/storage/frame_memos.h"
#include "main/storage/frame_selection.h"
#include "main/viewer/album_loader.h"
#include "main/albumwindow/album_view.h"
#include "platform/Corvell/corvell.h"
#include "platform/scoped_handles.h"
#include "shared/caldrix.h"
#include <string>

namespace {

ABM_WND *AlbumAt(int i) { return static_cast<ABM_WND *>(g.lpAbm) + i; }

// The frames of an album whose window is closed are read for the command, under the progress
// display unless the command says otherwise, and written back.
struct FramesOnDemand {
    int index;
    bool loadedHere = false;
    bool ok = true;
    explicit FramesOnDemand(ABM_WND *a, bool progress = true) : index(GetAbmIndex(a))
    {
        if (a->lpFrame) return;
        ok = LoadAlbumProfile(a, progress ? 1 : 0, 1, 0) != 0;
        loadedHere = ok;
    }
    int Release()
    {
        if (!loadedHere || index < 0) return 1;
        loadedHere = false;
        return SaveAlbumProfile(AlbumAt(index), 1, 0, 1);
    }
    ~FramesOnDemand() { Release(); }
};

// An action answers whether it removed something; a file it could not remove (held by another
// program, protected) goes into `failed`, and the frame keeps its mark.
typedef bool (*FRAME_ACTION)(ABM_WND *a, int n, std::wstring &failed);

bool DeleteSound(ABM_WND *a, int n, std::wstring &failed)
{
    if (!FrameHasWav(a, n)) {
        // A sound file that went outside the program takes its mark along.
        SetFrameFlag(&a->lpFrame[n], FRMFLAG_SOUND, FALSE);
        return false;
    }
    wchar_t path[MAX_PATH];
    if (GetFrameWavPath(a, n, path)) MyDeleteFile(path, 0);
    // A sound file that could not be deleted stays the frame's sound.
    if (GetFrameWavPath(a, n, path) && CheckFileExistence(path) == 1) {
        failed = path;
        return false;
    }
    SetFrameFlag(&a->lpFrame[n], FRMFLAG_SOUND, FALSE);
    return true;
}

bool DeleteMemo(ABM_WND *a, int n, std::wstring &failed)
{
    const bool had = FrameHasMemo(a, n) != 0;
    // The plain memo and its rich-text companion, and the mark of a memo that went outside the
    // program: none of them is left to come back with a new memo.
    if (!a->lpFrame[n].szFile[0]) {
        SetFrameFlag(&a->lpFrame[n], FRMFLAG_MEMO, FALSE);
        return had;
    }
    if (!DeleteFrameMemo(a, n)) {
        wchar_t memo[MAX_PATH] = L"";
        GetFrameTxtPath(a, n, memo);
        failed = memo;
        return false;
    }
    return had;
}

bool DeletePhotoInfo(ABM_WND *a, int n, std::wstring &failed)
{
    wchar_t path[MAX_PATH];
    if (!a->lpFrame[n].szFile[0] || !GetFrameXmlPath(a, n, path) || CheckFileExistence(path) != 1) return false;
    int kind = KXxmCheck(path);
    if (kind != 1 && kind != 2) return false;  // another XML file of the user's stays
    MyDeleteFile(path, 0);
    // An information file that could not be deleted stays the frame's, mark and all.
    if (CheckFileExistence(path) == 1) {
        failed = path;
        return false;
    }
    SetFrameFlag(&a->lpFrame[n], FRMFLAG_PHOTOXML, FALSE);
    return true;
}

// `failure` is the message for a file that stayed; the first such file is named with it.
int ForEveryFrame(HWND owner, ABM_WND *a, FRAME_ACTION action, bool photoInfo, const wchar_t *failure = nullptr)
{
    if (!a) return 0;
    if (!ShowQuestionDN3(owner, L"本当に削除してよろしいですか?", nullptr, 0)) return 1;
    WaitCursor wait;
    const int index = GetAbmIndex(a);
    if (!BoxAlbumIn(owner, index)) return 0;
    a = AlbumAt(index);
    int result = 1;
    std::wstring firstFailed;
    bool anyFailed = false;
    {
        FramesOnDemand frames(a);
        if (!frames.ok) return 0;
        StartProgress(nullptr, a->nNum, 0);
        {
            AbmAnimationPause pause;
            for (int n = 0; n < a->nNum; ++n) {
                std::wstring failed;
                action(a, n, failed);
                if (!failed.empty() && !anyFailed) {
                    anyFailed = true;
                    firstFailed = failed;
                }
                StepProgress(n + 1);
            }
        }
        EndProgress();
        if (!frames.Release()) result = 0;
    }
    a = AlbumAt(index);
    // The reference drawings go with the information files that name them: while one of those
    // stays, so do they.
    if (photoInfo && !anyFailed) {
        wchar_t dra[MAX_PATH];
        if (GetAbmDir(a, dra) > 0) {
            wcscat(dra, L"\\_DRA_");
            if (CheckFileExistence(dra) == 2) DeleteAllFilesUnderDir(dra);
        }
    }
    if (a->hWnd) InvalidateRect(a->hWnd, nullptr, FALSE);
    if (!BoxAlbumOut(owner, index)) return 0;
    if (anyFailed) {
        ShowErrorMessage3(owner, failure ? failure : L"ファイルを削除できませんでした。", firstFailed.c_str(), 0);
        result = 0;
    }
    return result;
}

// The files an emptied album keeps: its profile, password, page layout, photo-organising values
// and covers.
bool KeptByEmptyAlbum(const wchar_t *name)
{
    for (const wchar_t *keep : {L"MMalbum", ABM_PASSWORD_NAME, ABM_PAGECFG_NAME, ABM_KPHOTOINF_INI, ABM_SPINE_COVER,
                                ABM_FRONT_COVER, ABM_BACK_COVER})
        if (!_wcsicmp(name, keep)) return true;
    return false;
}

// The plain files left directly in the album folder once every frame is empty.
void DeleteLooseAlbumFiles(const ABM_WND *a)
{
    wchar_t dir[MAX_PATH];
    if (GetAbmDir(a, dir) <= 0) return;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((std::wstring(dir) + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || KeptByEmptyAlbum(fd.cFileName)) continue;
        MyDeleteFile((std::wstring(dir) + L"\\" + fd.cFileName).c_str(), 0);
    } while (FindNextFileW(h, &fd));
    FindClose(h);
}

void EmptyAlbumSubfolder(const ABM_WND *a, int (*folder)(const ABM_WND *, wchar_t *))
{
    wchar_t dir[MAX_PATH];
    if (folder(a, dir) > 0 && CheckFileExistence(dir) == 2) DeleteAllFilesUnderDir(dir);
}

} // namespace

namespace {

// One pass of emptying an album. *pLoadFailed tells a pass that ended because the frames could
// not be read.
int ClearAlbumPass(HWND owner, ABM_WND *abm_w, int bAsk, bool *pLoadFailed)
{
    *pLoadFailed = false;
    if (!abm_w || GetAbmIndex(abm_w) < 0) return 0;
    if (!GuardDeletedImagesAlbum(owner, abm_w)) return 0;
    if (bAsk && !ShowQuestionDN3(owner, L"本当に削除してよろしいですか?", nullptr, 0)) return 0;
    const int index = GetAbmIndex(abm_w);
    if (!BoxAlbumIn(owner, index)) return 0;
    ABM_WND *a = AlbumAt(index);
    const int cover = a->nCover;
    int result = 1;
    {
        WaitCursor wait;
        FramesOnDemand frames(a);
        if (!frames.ok) {
            *pLoadFailed = true;
            return 0;
        }
        StopAlbumThread(a);
        // The deleted-images album is made and read once for all the frames, and written back
        // after the last one.
        int trashLoaded = -1;
        if (g.set.TrashAbm && !IsDeletedImageAlbum(a) && !IsAlbumEmpty(a)) {
            const int t = EnsureDeletedImageAlbum(owner, &a);
            a = AlbumAt(index);
            if (t >= 0 && !AlbumAt(t)->lpFrame) {
                if (!LoadAlbumProfile(AlbumAt(t), 1, 1, 0)) return 0;  // nothing deleted yet
                trashLoaded = t;
            }
        }
        const int count = a->nNum;
        StartProgress(L"アルバムの内容を削除しています", count, TRUE);
        for (int n = 0; n < count; ++n) {
            if (IsProgressAborted()) {
                result = 2;
                break;
            }
            if (!DeleteFrameData(owner, &a, n, 0, 1)) {
                result = 0;
                break;
            }
            StepProgress(n + 1);
        }
        EndProgress();
        if (trashLoaded >= 0 && !SaveAlbumProfile(AlbumAt(trashLoaded), 1, 0, 1)) result = 0;
        a = AlbumAt(index);
        // An abort keeps the frames not reached yet and everything else of the album.
        if (result == 1) {
            DeleteLooseAlbumFiles(a);
            memset(a->bookmark, 0, sizeof a->bookmark);
            a->szLinkDir[0] = 0;
        }
        if (!frames.Release()) result = 0;
    }
    a = AlbumAt(index);
    if (result == 1) {
        EmptyAlbumSubfolder(a, GetAbmHtmlDir);
        EmptyAlbumSubfolder(a, GetAbmBgmDir);
    }
    ClearAbmSelection(a);
    if (result == 1) {
        a->nCover = cover;
        // The slots are empty already; their tabs, scroll buttons and index lines go too.
        DeleteAllBookmarks(a);
        a->nAbmKind = 0;
        a->nCoverFrame = a->nShelfThumbFrame = 0;
        CreateDefaultAlbumCovers(a);
    }
    if (ABM_VIEW *v = a->lpView) {
        FreePtr(&v->pFrontCoverDib);
        FreePtr(&v->pBackCoverDib);
    }
    if (a->hWnd) InvalidateRect(a->hWnd, nullptr, FALSE);
    if (g.hwndMain) InvalidateRect(g.hwndMain, nullptr, FALSE);
    CreateDefaultAlbumCovers(a);  // a cover the repaint found missing
    if (!BoxAlbumOut(owner, index)) return 0;
    return result;
}

} // namespace

int ClearAlbumCmdProc(HWND owner, ABM_WND *abm_w, int bAsk)
{
    const int index = abm_w ? GetAbmIndex(abm_w) : -1;
    bool loadFailed = false;
    const int result = ClearAlbumPass(owner, abm_w, bAsk, &loadFailed);
    if (!loadFailed) return result;
    // Frames that could not be read: the whole command again, with its question, so that the
    // user sees nothing was emptied and may stop; this run has done nothing either way.
    while (loadFailed && index >= 0 && index < g.nAbm) ClearAlbumPass(owner, AlbumAt(index), 1, &loadFailed);
    return 0;
}

int SortFramesCmdProc(HWND owner, ABM_WND *a, int nCmd)
{
    struct SortRow {
        int nCmd, nKey, bDescending;
    };
    static const SortRow kSorts[] = {
        {20097, ABM_SORT_FILENAME, 1}, {20098, ABM_SORT_FILENAME, 0}, {20103, ABM_SORT_FILESIZE, 1},
        {20104, ABM_SORT_FILESIZE, 0}, {20122, ABM_SORT_FILETIME, 1}, {20123, ABM_SORT_FILETIME, 0},
        {20128, ABM_SORT_SHOTTIME, 1}, {20129, ABM_SORT_SHOTTIME, 0},
    };
    if (!a) return 0;
    for (const SortRow &r : kSorts) {
        if (r.nCmd != nCmd) continue;
        const int index = GetAbmIndex(a);
        if (!BoxAlbumIn(owner, index)) return 0;
        int ok = SortAbmFrames(AlbumAt(index), r.nKey, r.bDescending) ? 1 : 0;
        if (AlbumAt(index)->hWnd) InvalidateRect(AlbumAt(index)->hWnd, nullptr, FALSE);
        if (!BoxAlbumOut(owner, index)) return 0;
        return ok;
    }
    return 0;
}

int TidyAlbumCmdProc(HWND owner, ABM_WND *a)
{
    if (!a) return 0;
    WaitCursor wait;
    const int index = GetAbmIndex(a);
    if (!BoxAlbumIn(owner, index)) return 0;
    a = AlbumAt(index);
    int result = 1;
    {
        // Tidying reads the frames without the progress display.
        FramesOnDemand frames(a, false);
        if (!frames.ok) return 0;
        if (PackAlbumFrames(a)) {
            int last = a->nNum - 1;
            while (last >= 0 && !a->lpFrame[last].szFile[0]) --last;
            if (last >= 0 && last < a->nNum - 1) {
                // The spread of the last picture ends the album.
                int keep = GetPageEndFrame(a, last);
                if (keep < a->nNum && !SetAbmFrameCount(owner, a, keep, 0)) result = 0;
            }
        }
        a = AlbumAt(index);
        if (a->nFocus >= a->nNum) a->nFocus = a->nNum - 1;
        if (a->nPageAtom >= a->nNum) a->nPageAtom = 0;
        if (!frames.Release()) result = 0;
    }
    if (!BoxAlbumOut(owner, index)) return 0;
    return result;
}

int DeleteAllSoundsCmdProc(HWND owner, ABM_WND *a)
{
    return ForEveryFrame(owner, a, DeleteSound, false, L"音声ファイルを削除できませんでした。");
}
int DeleteAllMemosCmdProc(HWND owner, ABM_WND *a)
{
    return ForEveryFrame(owner, a, DeleteMemo, false, L"文章を削除できませんでした。");
}
int DeleteAllPhotoInfoCmdProc(HWND owner, ABM_WND *a) { return ForEveryFrame(owner, a, DeletePhotoInfo, true); }
