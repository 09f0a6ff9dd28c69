// Files handed to the bookshelf: one handed-over file opened by its kind, and files dropped on
// the shelf (on a spine, on a BOX caption or on empty shelf space).
#include "main/shelfwindow/shelf_handover.h"
#include "main/shelfwindow/shelf_bookend.h"
#include "main/shelfwindow/shelf_commands.h"
#include "main/shelfwindow/shelf_guards.h"
#include "main/shelfwindow/shelf_layout.h"
#include "main/shelfwindow/shelf_skin.h"
#include "main/shelfwindow/shelf_state.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/albumcommands/abm_bks_commands.h"
#include "main/storage/album_empty.h"
#include "main/albumprint/layout_files.h"
#include "main/albumwindow/album_drop_files.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/albumwindow/album_window.h"
#include "main/composer/composer_commands.h"
#include "main/composer/composer_files.h"
#include "main/design/bookmarks.h"
#include "main/design/cover_editor.h"
#include "main/design/design_packs.h"
#include "main/design/packed_cover.h"
#include "main/menus/design_pack.h"
#include "main/entry/balloon_help.h"
#include "main/startup/globals.h"
#include "main/startup/media_types.h"
#include "main/startup/message_boxes.h"
#include "main/startup/shared_commands.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/album_profile_ops.h"
#include "main/storage/album_transfer.h"
#include "main/storage/bks_commands.h"
#include "main/storage/bookshelf_album_array.h"
#include "main/storage/bookshelf_file_helpers.h"
#include "main/storage/box_profile.h"
#include "main/storage/box_profile_ranges.h"
#include "main/viewer/image_window_open.h"
#include "platform/Corvell/album_files.h"
#include "platform/Corvell/corvell.h"
#include "platform/scoped_handles.h"
#include <shellapi.h>
#include <cwchar>
#include <vector>

namespace {

// Takes files in by two routes. OpenHandedOverFile tests one path against the known kinds in turn
// and opens, installs or imports it by the first that matches. BksMsgDropFiles first settles where
// the drop landed and whether the shelf may change, then lets DropSingleFileOfOwnKind deal with a
// lone file that is installed or ignored; what remains goes into the album under the pointer or
// into a new one at the end. A lone file that cannot be read is remembered in
// g_shelf.bUnreadableFile and s_unreadable, and ReportUnreadable names it once the rest of the
// drop is done.
constexpr UINT ABMM_FILES_DROPPED = 0x7403;  // to the album window: the shelf placed dropped items

// The last album of the shelf, just made by CreateNewAlbum: focused and scrolled into view.
ABM_WND *FocusNewAlbum()
{
    // Works only straight after CreateNewAlbum has succeeded with -1, which puts the album last:
    // with g.nAbm now 12, the focus goes to index 11.
    g.bks.nScrollPos = g_shelf.nScrollMax;
    g.bks.nFocusAbm = g.nAbm - 1;
    return ShelfAlbum(g.nAbm - 1);
}

void BringAlbumUp(HWND hwnd, ABM_WND *a)
{
    if (a->hWnd)
        SetForegroundWindow(a->hWnd);
    else
        OpenAlbumWindow(hwnd, a, 1);
}

// An album transfer file handed over: the same album of the shelf comes up, or a new album at the
// end takes the file (and goes again when the file cannot be read into it).
int OpenHandedOverAlbumFile(HWND hwnd, const wchar_t *path)
{
    if (!g_shelf.bStartBksAccepted) return 0;
    if (g_shelf.bBksShared && !GuardSharedShelf(hwnd)) return 0;
    int same = -1;
    if (ExistSameVelmora(hwnd, path, &same) && ShelfAlbum(same)) {
        BringAlbumUp(hwnd, ShelfAlbum(same));
        return 1;
    }
    if (!CreateNewAlbum(hwnd, -1, 0)) return 0;
    ABM_WND *a = FocusNewAlbum();
    if (!a || !OpenAlbumWindow(hwnd, a, 1) || !a->hWnd) return 0;
    if (ImportAlbumFromFile(a->hWnd, path, &a)) return 1;
    DeleteAlbumCmdProc(a->hWnd, a, 1);
    return 0;
}

// Makes a new album each time, with no search for one already on the shelf, and names it from
// string 2541. The scrap is loaded through the album's window, so that window has to be open
// first.
int OpenHandedOverScrapFile(HWND hwnd, const wchar_t *path)
{
    if (!CreateNewAlbum(hwnd, -1, 0)) return 0;
    ABM_WND *a = FocusNewAlbum();
    if (!a || !OpenAlbumWindow(hwnd, a, 1) || !a->hWnd) return 0;
    wcsncpy(a->szName, LoadMyString(g.hInst, 2541), _countof(a->szName) - 1);
    return LoadScrapFileToAlbum(a->hWnd, path, a) ? 1 : 0;
}

// The dropped file that could not be opened for reading, named when it is reported.
wchar_t s_unreadable[MAX_PATH] = L"";

// Does nothing unless a drop has set the flag, so it can be called at the end of a drop whether or
// not a file failed. The flag is cleared before the message shows, so one failure is told once.
void ReportUnreadable(HWND hwnd)
{
    if (!g_shelf.bUnreadableFile) return;
    g_shelf.bUnreadableFile = 0;
    const wchar_t *named[] = {s_unreadable};
    ShowUnreadableFiles(hwnd, named, 1);
    s_unreadable[0] = 0;
}

// Tests by really opening the file. Sharing read and write lets a file that another program has
// open for writing still count as readable, provided that program shares it too. *pErr is written
// only on failure, so the caller sets its own starting value. A folder fails as well, because
// CreateFileW opens one only with a flag not given here.
bool CanReadFile(const wchar_t *path, DWORD *pErr)
{
    HANDLE f = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) {
        if (pErr) *pErr = GetLastError();
        return false;
    }
    CloseHandle(f);
    return true;
}

// A single dropped file of a kind that is installed or ignored rather than placed into an album;
// false when the file is of no such kind.
bool DropSingleFileOfOwnKind(HWND hwnd, const wchar_t *file, ABM_WND *target, DropHandle &drop)
{
    // Ends the drop before the install runs, then reports an unreadable file. It returns true
    // whatever the install gave, so a failed install still counts as handled and the file is not
    // placed into an album afterwards.
    auto done = [&](auto install) {
        drop.Finish();
        install();
        ReportUnreadable(hwnd);
        return true;
    };
    if (IsTotalDesignFile(file)) return done([&] { InstallTotalDesignFile(hwnd, file); });
    if (ReadAlbumTagFile(file, nullptr)) return done([] {});
    if (IsBookshelfDesignFile(file)) return done([&] { InstallBookshelfDesignFile(hwnd, file); });
    if (IsAlbumDesignFile(file)) return done([&] { InstallAlbumDesignFile(hwnd, file); });
    if (IsMsResourceFile(file)) return done([&] { InstallMsResourceFile(file); });
    if (IsPcResourceFile(file)) return done([&] { InstallPcResourceFile(hwnd, file); });
    if (IsWizardDesignFile(file)) return done([&] { InstallWizardDesignFile(hwnd, file); });
    // A bookend is installed only from empty shelf space. Over a spine this test is passed by, and
    // the file can go on to the album like other dropped files.
    if (!target && IsBookendFile(file)) return done([&] { InstallBookendFile(hwnd, file); });
    // Backups and bookshelf files are opened through their commands, never by a drop.
    if (GetBackupFileType(file) || GetBksFileType(file)) return done([] {});
    // Only a scrap dropped on a spine is loaded here. On empty space the function returns false,
    // and the caller makes a new album and hands the drop to it.
    if (target && IsScrapFile(file))
        return done([&] {
            if (!target->hWnd) OpenAlbumWindow(hwnd, target, 1);
            if (target->hWnd) LoadScrapFileToAlbum(target->hWnd, file, target);
        });
    return false;
}

} // namespace

// Returns 1 when the file was dealt with and 0 when it failed or was refused. The order of the
// tests matters, since the first kind that matches decides. Backups and bookshelf files are opened
// here, although a drop on the shelf ignores them.
int OpenHandedOverFile(HWND hwnd, const wchar_t *path)
{
    // 1 or more is an album file that can be taken in, 0 one that is refused with message 1777,
    // and a negative value some other kind, which goes on to the tests below.
    const int k = IsAlbumFile(path);
    if (k >= 1) return OpenHandedOverAlbumFile(hwnd, path);
    if (k == 0) {
        ShowErrorMessage(hwnd, 1777);
        return 0;
    }
    if (GetBackupFileType(path)) return RestoreAllAlbumsCmdProc(hwnd, path) ? 1 : 0;
    if (GetBksFileType(path)) return LoadBksBackup(hwnd, path) ? 1 : 0;
    if (IsTotalDesignFile(path)) return InstallTotalDesignFile(hwnd, path) ? 1 : 0;
    if (IsBookshelfDesignFile(path)) return InstallBookshelfDesignFile(hwnd, path) ? 1 : 0;
    if (IsMsResourceFile(path)) {
        InstallMsResourceFile(path);
        return 1;
    }
    if (IsPcResourceFile(path)) return InstallPcResourceFile(hwnd, path) ? 1 : 0;
    if (IsWizardDesignFile(path)) return InstallWizardDesignFile(hwnd, path) ? 1 : 0;
    if (IsBookendFile(path)) return InstallBookendFile(hwnd, path) ? 1 : 0;
    if (IsAlbumDesignFile(path)) return InstallAlbumDesignFile(hwnd, path) ? 1 : 0;
    if (IsPageConfigFile(path)) return InstallLayoutFile(hwnd, path) ? 1 : 0;
    if (IsPackedCoverFile(path)) return InstallPackedCoverFile(hwnd, path) ? 1 : 0;
    // Both composer kinds share one command; the last argument tells them apart, 7 for this one
    // and 8 for the next.
    if (GetCptFileVersion(path)) return RunPrintComposer(hwnd, const_cast<wchar_t *>(path), nullptr, 7) ? 1 : 0;
    if (IsGcdFile(path)) return RunPrintComposer(hwnd, const_cast<wchar_t *>(path), nullptr, 8) ? 1 : 0;
    if (IsScrapFile(path)) return OpenHandedOverScrapFile(hwnd, path);
    if (GetMediaFileType(path) && IsKeyFile(path) <= 0) return OpenImageWindow(hwnd, path, -1, 0, 0, 1) ? 1 : 0;
    // A file of no kind the program reads (a damaged picture, a text under a picture's name)
    // is named to the user rather than passed over in silence; sounds and key files are no
    // such files.
    const wchar_t *ext = GetFileExtension(path);
    // Only an existing plain file is named as unreadable. A folder, a missing path, a sound or a
    // key file falls through to the 1 below without a message.
    if (CheckFileExistence(path) == 1 && IsKeyFile(path) <= 0 && !IsSoundExtension(ext ? ext : L"")) {
        ShowUnreadableFiles(hwnd, &path, 1);
        return 0;
    }
    return 1;
}

// Handles a drop in stages: refusals that change nothing, the single-file kinds, the choice or
// making of the target album, and last the import or the hand-on to the album window. It returns 0
// on each path, so the sender learns nothing of the outcome.
LRESULT BksMsgDropFiles(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    DropHandle drop{HDROP(wp)};
    // Read before anything below can change the active window. GetActiveWindow knows only this
    // thread's windows, so a drag from another program normally gives null here.
    HWND source = GetActiveWindow();
    CloseBalloonHelp();
    if (g.bViewer) return 0;
    // The shelf may be active merely because the user was last working in it. Only with bOwnDrag
    // set does it stay the source; the flag is then cleared so that it counts for one drop.
    if (source == hwnd && !g_shelf.bOwnDrag) source = nullptr;
    g_shelf.bOwnDrag = 0;
    if (source == hwnd) {
        // The shelf's own drag-out came back.
        PlaySoundEffect(L"dame.wav");
        return 0;
    }
    POINT pt;
    // DragQueryPoint gives client coordinates and returns false for a drop outside the client
    // area, such as on the title bar.
    if (!DragQueryPoint(drop.get(), &pt)) return 0;
    RECT client;
    GetClientRect(hwnd, &client);
    if (!PtInRect(&client, pt)) return 0;
    if (!GuardSharedShelf(hwnd)) return 0;
    if (RefuseWhileLedgerPrints(hwnd)) return 0;

    // The index 0xFFFFFFFF asks for the number of files. The first file alone decides much of what
    // follows, and its name stays empty when the count is 0.
    const UINT count = DragQueryFileW(drop.get(), 0xFFFFFFFF, nullptr, 0);
    wchar_t first[MAX_PATH] = L"";
    if (count) DragQueryFileW(drop.get(), 0, first, MAX_PATH);
    int nTarget = GetAlbumFromShelfPoint(pt);
    ABM_WND *target = ShelfAlbum(nTarget);
    if (target && target->hWnd) return 0;  // the spine of an open album takes nothing
    if (!target) nTarget = -1;

    int box = 0;
    if (HitTestBoxArea(pt, &box)) {
        g_shelf.nHoverBox = box;
        // Nothing can be dropped on a BOX caption. The warning depends on the first file: 16016
        // for an album file, even one with result 0, 16017 for a picture or other media, and no
        // message for the rest.
        UINT id = IsAlbumFile(first) >= 0 ? 16016 : GetMediaFileType(first) ? 16017 : 0;
        if (id) ShowMessageBox(hwnd, LoadMyString(g.hInst, id), L"ファイル取込み", MB_OK | MB_ICONWARNING);
        return 0;
    }
    g_shelf.nHoverBox = 0;
    const bool abmExt = _wcsicmp(GetFileExtension(first), L"abm") == 0;
    // A damaged album file is refused here, before a new album is made for it. One that cannot be
    // opened at all skips the header test and is left to the unreadable-file check below.
    if (abmExt && CanReadFile(first, nullptr)) {
        std::vector<uint8_t> header(ALBUM_FILE_HEADER_SIZE);
        wchar_t name[130] = L"";
        if (!GetAlbumFileHeader(first, header.data(), name)) {
            drop.Finish();
            ShowErrorMessage(hwnd, 1777);
            return 0;
        }
    }

    const bool folder = CheckDirExistence(first, 1) != 0;
    if (count == 1) {
        g_shelf.bUnreadableFile = 0;
        DWORD err = 0;
        // A folder fails the open too, so it is ruled out separately. A file refused with
        // ERROR_ACCESS_DENIED is not recorded either, while one locked by another program is.
        if (!CanReadFile(first, &err) && !folder && err != ERROR_ACCESS_DENIED) {
            g_shelf.bUnreadableFile = 1;
            lstrcpynW(s_unreadable, first, MAX_PATH);
        }
        if (DropSingleFileOfOwnKind(hwnd, first, target, drop)) return 0;
    }

    bool created = false;
    if (!target) {
        // Asked before the album is made, so a cancel leaves nothing to undo. A first file ending
        // in "abm" skips the question.
        if (g.bks.nPlanFlag == 4 && !abmExt &&
            ShowMessageBoxId(hwnd, 1786, LoadMyString(g.hInst, 334), MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
            return 0;
        if (!CreateNewAlbum(hwnd, -1, 0)) {
            drop.Finish();
            ReportUnreadable(hwnd);
            return 0;
        }
        nTarget = g.nAbm - 1;
        target = ShelfAlbum(nTarget);
        created = true;
        if (!target) return 0;
        // A single folder gives its name to the new album. wcsncpy leaves a name that fills the
        // buffer unterminated, so the last character is set to 0.
        if (count == 1 && folder) {
            wcsncpy(target->szName, GetFileName(first), _countof(target->szName) - 1);
            target->szName[_countof(target->szName) - 1] = 0;
            SaveToAlbumProfile(hwnd, target);
        }
    }
    if (nTarget != g.bks.nFocusAbm) {
        g.bks.nFocusAbm = nTarget;
        InvalidateRect(hwnd, nullptr, FALSE);
    }
    const int k = IsAlbumFile(first);
    // An album whose nAbmKind is not 0 accepts only an album file; anything else ends the drop
    // here.
    if (target->nAbmKind != 0 && k < 1) {
        drop.Finish();
        if (k == -1) ShowInformation(hwnd, 1240);
        return 0;
    }

    AbmAnimationPause pause;
    // The first file picks the branch: when it is an album file, it alone is imported and the
    // other dropped files are not looked at.
    if (count && k >= 1) {
        drop.Finish();
        int same = -1;
        if (ExistSameVelmora(hwnd, first, &same) && ShelfAlbum(same)) {
            BringAlbumUp(hwnd, ShelfAlbum(same));
            // The album is already on the shelf, so the one made for this drop goes again. An
            // existing target is left as it was.
            if (created) DeleteAbmEntry(hwnd, nTarget);
        } else {
            // Has to be read before the import, which changes what the album holds; the box
            // profile is updated only when the target was not empty beforehand.
            const int wasEmpty = IsAlbumEmpty(target);
            if (ImportAlbumFromFile(target->hWnd, first, &target)) {
                wchar_t boxProf[MAX_PATH];
                if (!wasEmpty && GetBoxProfPath(boxProf, MAX_PATH)) UpdateBoxProfForInsert(boxProf, nTarget, TRUE);
            } else {
                ShowErrorMessage(GetFocus(), 1787);
                // The album made only for this file would be left empty.
                if (created) DeleteAbmEntry(hwnd, nTarget);
            }
        }
        InvalidateRect(hwnd, nullptr, FALSE);
        pause.Resume();
    } else if (target->hWnd || (OpenAlbumWindow(hwnd, target, 1) && target->hWnd)) {
        HWND abm = target->hWnd;
        LONG_PTR ex = GetWindowLongPtrW(abm, GWL_EXSTYLE);
        // The album window takes no further drops while it works through this one. The old style
        // is kept in ex and put back afterwards.
        SetWindowLongPtrW(abm, GWL_EXSTYLE, ex & ~LONG_PTR(WS_EX_ACCEPTFILES));
        DropFilesToAlbum(abm, source, drop.release(), target, 1);  // the album finishes the drop
        pause.Resume();
        // The window may have been closed while the files were placed, so the handle is tested
        // before the style is restored and the message posted.
        if (IsWindow(abm)) {
            SetWindowLongPtrW(abm, GWL_EXSTYLE, ex);
            PostMessageW(abm, ABMM_FILES_DROPPED, WPARAM(source), 0);
        }
    } else {
        drop.Finish();
        pause.Resume();
    }
    ReportUnreadable(hwnd);
    return 0;
}
