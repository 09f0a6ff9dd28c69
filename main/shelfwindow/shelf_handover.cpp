// Hand-over messages of the bookshelf window: the layout lists of older albums, a command file
// or a file from a second start, and the cover editor.
#include "main/shelfwindow/shelf_handover.h"
#include "main/shelfwindow/shelf_state.h"
#include "main/albumcommands/abm_bks_commands.h"
#include "main/albumcommands/abm_commands.h"
#include "main/storage/abm_facts.h"
#include "main/albumcommands/insert_file.h"
#include "main/albumcommands/insert_job.h"
#include "main/albumwindow/album_window.h"
#include "main/design/bookmarks.h"
#include "main/design/cover_editor.h"
#include "main/design/design_packs.h"
#include "main/design/packed_cover.h"
#include "main/entry/balloon_help.h"
#include "main/entry/command_file.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/bookshelf_album_array.h"
#include "platform/Corvell/corvell.h"
#include <cwchar>
#include <string>

namespace {

ABM_WND *Album(int i) { return i >= 0 && i < g.nAbm ? static_cast<ABM_WND *>(g.lpAbm) + i : nullptr; }

// The name of a global atom, at most MAX_PATH characters; false when it cannot be read.
bool AtomText(WPARAM atom, wchar_t *out)
{
    out[0] = 0;
    return atom && GlobalGetAtomNameW(ATOM(atom), out, MAX_PATH) > 0;
}

// The new-album defaults with the command file's [album] settings over them.
void CommandFileAlbum(ABM_WND *a)
{
    InitAbmWnd(a);
    const CMDFILE_ALBUM &c = g_cmdFile.album;
    if (c.szName[0]) {
        wcsncpy(a->szName, c.szName, _countof(a->szName) - 1);
        a->szName[_countof(a->szName) - 1] = 0;
    }
    a->nCover = c.nSpine;
    a->nAbmKind = c.nType;
    a->AbmSfc = c.nSfc;
    a->nZoom = a->nPrevZoom = c.nMag;
    a->ThumbType = c.nThumbType;
    a->HideSldr = c.bHideSldr;
    a->HidePgNum = c.bHidePgNum;
    a->PgngOrdr = c.nPagingDir;
    a->HideCurl = c.bHideCurl;
    a->Opening = c.nDblClk;
    a->ndtai = c.bHideCvrImgTxt;
    a->nCoverFrame = c.nCoverImg;
    a->ndbktxt = c.bHideSpineTxt;
    a->YokoTitle = c.bYokoTitle;
    // The spine's icon is its photo: the frame it comes from, and whether it shows.
    a->ndbktn = c.bHideSpineIcn;
    a->nShelfThumbFrame = c.nSpineIcn;
    a->FixThumb = c.bFixFreeImg;
    a->ndselr = c.bHideFreeSel;
}

// Copies the command file's music into the album's "_BGM_" folder, page k for the k-th copy.
void CopySlideShowMusic(ABM_WND *a)
{
    wchar_t dir[MAX_PATH];
    if (!GetAbmBgmDir(a, dir)) return;
    if (CheckFileExistence(dir) != 2 && !CreateDirectoryW(dir, nullptr)) return;
    int page = 0;
    for (int i = 0; i < SLIDESHOW_BGM_MAX && g_cmdFile.szBgm[i][0]; ++i) {
        wchar_t to[MAX_PATH];
        wcscpy(to, dir);
        if (!CatPath(to, GetFileName(g_cmdFile.szBgm[i]))) continue;
        if (CopyFileW(g_cmdFile.szBgm[i], to, FALSE) && SetAbmPageBgm(a, to, page)) ++page;
    }
}

void EndCommandFile()
{
    ClearCommandFile();
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
}

} // namespace

LRESULT BksMsgRestoreLayouts(HWND, UINT, WPARAM, LPARAM)
{
    for (int i = 0; i < g.nAbm; ++i) {
        RestoreAbmLayoutFile(Album(i));
        MSG m;
        if (PeekMessageW(&m, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessageW(&m);
    }
    return 0;
}

LRESULT BksMsgCommandFileAtom(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    CloseFloatWindows(1);
    wchar_t path[MAX_PATH + 1];
    if (!AtomText(wp, path)) return 0;
    int loaded = LoadCommandFile(path);
    GlobalDeleteAtom(ATOM(wp));
    if (loaded < 0) return 0;
    if (!g_cmdFile.nPhotoList) {
        // Nothing to take in: no settings or pending command stay behind for a later hand-over.
        ClearCommandFile();
        return 0;
    }
    CreateCommandFileMutexes();
    g_shelf.nCmdFileTimer = SetTimer(hwnd, BKS_TIMER_CMDFILE, 1500, nullptr);
    return 0;
}

LRESULT BksMsgRunCommandFile(HWND, UINT, WPARAM, LPARAM)
{
    CloseBalloonHelp();
    const int n = g_cmdFile.nPhotoList;
    g_cmdFile.nPhotoList = 0;
    if (!n || !g_cmdFile.lpPhotoList || g_cmdFile.nCommand != CMDFILE_CMD_SLIDESHOW) {
        EndCommandFile();
        return 0;
    }
    ABM_WND settings;
    CommandFileAlbum(&settings);
    if (!AddNewAlbum(nullptr, &settings)) {
        ShowErrorMessage(nullptr, 1754);
        EndCommandFile();
        return 0;
    }
    const int nAbm = g.nAbm - 1;
    ABM_WND *a = Album(nAbm);
    if (!OpenAlbumWindow(nullptr, a, 1) || !a->hWnd) {
        DeleteAbmEntry(nullptr, nAbm);
        EndCommandFile();
        return 0;
    }
    g_bCommandFilePhotos = 1;
    for (int i = 0; i < n; ++i) {
        wchar_t path[MAX_PATH];
        wcsncpy(path, g_cmdFile.lpPhotoList + size_t(i) * MAX_PATH, MAX_PATH - 1);
        path[MAX_PATH - 1] = 0;
        int ok = CheckFileExistence(path) == 2 ? StartInsertJob(a->hWnd, path, a, -1, 0)
                                                : InsertFileToFrame(a->hWnd, path, a, -1, 0, 0, 0);
        if (!ok) {
            std::wstring text = LoadMyString(g.hInst, 1538);
            size_t at = text.find(L"%s");
            if (at != std::wstring::npos) text.replace(at, 2, path);
            ShowInformation3(a->hWnd, text.c_str(), nullptr, 0);
        }
    }
    g_bCommandFilePhotos = 0;
    CopySlideShowMusic(a);
    SlideShowCmdProc(a->hWnd, a, CMDFILE_CMD_SLIDESHOW);
    EndCommandFile();
    return 0;
}

LRESULT BksMsgFileAtom(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    CloseFloatWindows(1);
    wchar_t path[MAX_PATH + 1];
    if (!AtomText(wp, path)) return 0;
    GlobalDeleteAtom(ATOM(wp));
    // A file handed over while an earlier one still waits joins the list, so that neither is lost.
    void *grown = ReAllocPtr(g.lpFileList, size_t(g.nFileList + 1) * MAX_PATH * sizeof(wchar_t));
    if (!grown) return 0;
    g.lpFileList = static_cast<wchar_t *>(grown);
    wchar_t *entry = g.lpFileList + size_t(g.nFileList) * MAX_PATH;
    wmemset(entry, 0, MAX_PATH);
    wcsncpy(entry, path, MAX_PATH - 1);
    ++g.nFileList;
    g_shelf.nFileListTimer = SetTimer(hwnd, BKS_TIMER_FILELIST, 1500, nullptr);
    return 0;
}

LRESULT BksMsgOpenFileList(HWND hwnd, UINT, WPARAM, LPARAM)
{
    CloseFloatWindows(1);
    // The list is taken over first: a file handed over while one of these opens starts a new list.
    wchar_t *list = g.lpFileList;
    int n = g.nFileList;
    g.lpFileList = nullptr;
    g.nFileList = 0;
    for (int i = 0; i < n; ++i) OpenHandedOverFile(hwnd, list + size_t(i) * MAX_PATH);
    FreePtr(&list);
    g.bks.nFocusAbm = 0;
    g.bks.nScrollPos = 0;
    if (IsWindow(hwnd)) InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

LRESULT BksMsgCoverEditor(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    for (int i = 0; i < g.nAbm; ++i)
        if (ABM_WND *a = Album(i))
            if (a->hWnd) DestroyWindow(a->hWnd);
    RunBookCoverEditor(hwnd, nullptr, int(wp));
    return 0;
}
