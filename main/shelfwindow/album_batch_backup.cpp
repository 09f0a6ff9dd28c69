// The batch album backup: the command, its dialog with the selection tree, and the writing of
// the chosen albums.
#include "main/shelfwindow/album_batch_backup.h"

#include <shlobj.h>
#include <cstdio>

#include "main/albumwindow/album_open.h"
#include "main/composer/viewer_output.h"
#include "main/shelfwindow/shelf_layout.h"
#include "main/entry/bks_selection.h"
#include "main/startup/cloud_sync_guard.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "main/startup/progress.h"
#include "main/storage/abm_export.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_transfer_io.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/bks_commands.h"
#include "main/storage/bookshelf_datadir_ops.h"
#include "main/storage/bookshelf_dialog_template.h"
#include "main/storage/box_storage.h"
#include "main/storage/netprof_album_marks.h"
#include "platform/Corvell/corvell.h"
#include "shared/tremmel.h"

namespace {

// Backs up chosen albums of the open bookshelf to .abm files in one folder. BackupAlbumsCmdProc
// closes the album windows, marks the albums of a shared bookshelf as in use, runs the selection
// dialog, hands the checked albums to WriteAlbumBackups and clears the marks before it reports.
// The dialog passes its result through an ALBUMSAVE_SELECTION, whose list the command frees at its
// common exit. WriteAlbumBackups measures everything and asks its questions before it writes the
// first file. The bookshelf state comes from the global g throughout.
constexpr wchar_t kCaption[] = L"アルバムのバックアップを作成";
// The position in this array is the value of nType, since the dialog stores the list's selection
// index: 0 is the first format, 1 the second.
constexpr wchar_t kTypes[2][48] = {L"ABM(Seldarin１８ アルバムのバックアップ)", L"ABM(Seldarin１３-１７ アルバムのバックアップ)"};
constexpr wchar_t kChoose[] = L"アルバムを選択してください。";
constexpr wchar_t kNote[] =
    L"他のパソコンで使用中の本棚は、アルバムを選択することができません。\n"
    L"他のパソコンからの使用を止めてからアルバムのバックアップを作成してください。\n\n"
    L"パスワードで保護された本棚/アルバムは出力対象となりません。パスワードの保護を解除してから出力を行ってください。";
constexpr wchar_t kTooLarge[] = L"アルバムのバックアップの最大サイズは４GBです。\r\nアルバムを分割してから保存を行ってください。";
constexpr wchar_t kFolderTitle[] = L"出力先フォルダを選択してください。";
constexpr wchar_t kNoDrive[] = L"選択されたドライブへの書き込みはできません。";
constexpr wchar_t kNotWritable[] = L"選択されたフォルダへの書き込みはできません。";
constexpr wchar_t kAskHead[] = L"選択したアルバムのバックアップを作成します。";
constexpr wchar_t kAskSpace[] = L"この操作を完了するには、約 %d MBの空きが保存先のディスクに必要です。";
constexpr wchar_t kAskOk[] = L"\nよろしいですか?";
constexpr wchar_t kAskNames[] = L"《注意》\r\n出力ファイル名には、アルバム名を使用します。\r\n"
                                L"同名のアルバムを出力する場合は、後から出力されるアルバム名の\r\n"
                                L"ファイルに数字が自動的に付加されます。";
constexpr wchar_t kAskJis[] = L"JIS2004の環境依存文字を使用して登録した情報は旧バージョンと互換性がないため、情報が消える場合があります。";
constexpr wchar_t kAskDrawings[] = L"一部の参考図データは、互換性がないため保存されません。";
// Takes a drive letter as a wide character and two unsigned long values, the free and the needed
// megabytes, in this order.
constexpr wchar_t kNoSpace[] = L"現在の %lc ドライブの空きディスクスペースは %lu MB です。\r\n"
                               L"この操作を完了するには、約 %lu MB の空きディスクスペースが必要です。";
constexpr wchar_t kFolderTooDeep[] = L"出力先フォルダのパスが長すぎるため、アルバムのバックアップを作成できません。\r\n"
                                    L"より浅いフォルダを選択してください。";
constexpr wchar_t kDone[] = L"アルバムのバックアップを作成しました。";

// Does no range check: i must be at least 0 and below g.nAbm.
ABM_WND *Album(int i) { return &static_cast<ABM_WND *>(g.lpAbm)[i]; }

// Positions are in dialog units. The gap between the heading, which ends at 17, and the type list
// at 276 is left for the tree, which is created at run time. The class values 0x0080, 0x0082 and
// 0x0085 stand for button, static text and combo box.
const BKS_DLG_ITEM kItems[] = {
    {IDC_ALBUMSAVE_TEXT, 0x0082, L"保存するアルバムを選択してください。", WS_CHILD | WS_VISIBLE, 7, 7, 436, 10},
    {IDC_ALBUMSAVE_TYPE_LABEL, 0x0082, L"ファイルの種類(&T):", WS_CHILD | WS_VISIBLE, 7, 278, 84, 10},
    {IDC_ALBUMSAVE_TYPE, 0x0085, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 94, 276,
     250, 80},
    {IDC_ALBUMSAVE_NOTE, 0x0082, kNote, WS_CHILD | WS_VISIBLE, 7, 296, 436, 52},
    {IDC_ALBUMSAVE_OK, 0x0080, L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 328, 354, 55, 14},
    {IDC_ALBUMSAVE_CANCEL, 0x0080, L"キャンセル", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 388, 354, 55, 14},
};

const std::vector<WORD> &Template()
{
    // Built on first use and kept, so the pointer given to the dialog call stays valid while the
    // dialog runs.
    static const std::vector<WORD> t = BuildBksDialogTemplate(kCaption, 450, 375, kItems, int(std::size(kItems)));
    return t;
}

// The albums the tree offers checked: the selected ones, else every album; none locked by a
// password.
std::vector<int32_t> UnlockedAlbums()
{
    int *list = nullptr, n = 0;
    GetUnlockedAlbumList(&list, &n);
    // The list is copied so that the allocated array can be released here and callers own nothing.
    std::vector<int32_t> v(list, list + n);
    FreePtr(&list);
    return v;
}

// Never true together with CloudShelf, as the sync types differ. Type 3 with another nSyncFolder
// value is neither of the two.
bool BoxShelf() { return g.bks.nSyncType == 3 && g.bks.nSyncFolder == 1; }
bool CloudShelf() { return g.bks.nSyncType == 1 || g.bks.nSyncType == 2 || g.bks.nSyncType == 4; }

// The output folder, asked until one can be written or the user cancels.
bool AskFolder(HWND owner, wchar_t *out)
{
    BeginModal();
    bool ok = false;
    // Every refused folder shows its message and opens the browser again; only cancelling leaves
    // with false.
    for (;;) {
        BROWSEINFOW bi = {};
        bi.hwndOwner = owner;
        bi.lpszTitle = kFolderTitle;
        bi.ulFlags = BIF_RETURNONLYFSDIRS | BIF_DONTGOBELOWDOMAIN | BIF_NEWDIALOGSTYLE;
        PIDLIST_ABSOLUTE pidl = SHBrowseForFolderW(&bi);
        if (!pidl) break;
        wchar_t path[MAX_PATH] = L"";
        const bool got = SHGetPathFromIDListW(pidl, path) != 0;
        // Released before the result is tested, so a retry does not leak the item list.
        CoTaskMemFree(pidl);
        if (!got) continue;
        // Access denied is let through to the checks below, which have their own messages for a
        // place that cannot be written.
        if (!CheckDirExistence(path, 1) && GetLastError() != ERROR_ACCESS_DENIED) {
            ShowErrorMessage(GetFocus(), 1780);
            continue;
        }
        if (GetFreeDiskSpace(path) <= 0) {
            ShowErrorMessage3(owner, kNoDrive, nullptr, 0);
            continue;
        }
        if (!IsThisDirWritable(path)) {
            ShowErrorMessage3(owner, kNotWritable, nullptr, 0);
            continue;
        }
        // out must have room for MAX_PATH characters; it is untouched when the user cancels.
        lstrcpynW(out, path, MAX_PATH);
        ok = true;
        break;
    }
    EndModal(nullptr);
    return ok;
}

// The frame count of the album's profile (bytes 8 to 11 of "MMAlbum").
int FrameCountOf(const wchar_t *albumDir)
{
    wchar_t p[MAX_PATH];
    swprintf(p, MAX_PATH, L"%ls\\MMAlbum", albumDir);
    HANDLE h = CreateFileW(p, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return 0;
    uint8_t b[12] = {};
    DWORD got = 0;
    ReadFile(h, b, 12, &got, nullptr);
    CloseHandle(h);
    // Little-endian: the bytes 2C 01 00 00 give 300. The top byte is widened to unsigned before
    // the shift, as 24 places could overflow an int. A missing or short file counts as 0 frames,
    // which affects only the progress range.
    return got == 12 ? int(b[8] | b[9] << 8 | b[10] << 16 | uint32_t(b[11]) << 24) : 0;
}

} // namespace

std::wstring AlbumBackupPath(const wchar_t *folder, const wchar_t *albumName)
{
    std::wstring name = albumName ? albumName : L"";
    // For example, "A/B:1" becomes "A_B_1". Control characters are replaced as well.
    for (wchar_t &c : name)
        if (c < 0x20 || wcschr(L"\\/:*?\"<>|", c)) c = L'_';
    // An empty name, or one of only dots and spaces, gets a leading underscore: "" becomes "_" and
    // ".." becomes "_..".
    if (name.find_first_not_of(L". ") == std::wstring::npos) name = L"_" + name;
    // The whole path stays within MAX_PATH: a long name is cut (never inside a surrogate pair)
    // before the path is tested, so two names that cut alike still get files of their own.
    const std::wstring dir = std::wstring(folder) + L"\\";
    for (int n = 0;; ++n) {
        const std::wstring tail = n ? L"(" + std::to_wstring(n) + L").abm" : std::wstring(L".abm");
        // One place of MAX_PATH is kept for the terminator. With the folder D:\out the prefix has
        // 7 characters and ".abm" 4, which leaves 248 for the name; with "(1).abm" it is 245. The
        // stem is therefore cut afresh from the full name in each round.
        const ptrdiff_t room = ptrdiff_t(MAX_PATH - 1) - ptrdiff_t(dir.size() + tail.size());
        if (room < 1) return std::wstring();
        std::wstring stem = name;
        if (ptrdiff_t(stem.size()) > room) {
            size_t cut = size_t(room);
            // stem[cut] exists because the stem is longer than room, and cut is at least 1 here.
            // Stepping back may bring it to 0, which counts as no room.
            if (IS_LOW_SURROGATE(stem[cut]) && IS_HIGH_SURROGATE(stem[cut - 1])) --cut;
            if (!cut) return std::wstring();
            stem.resize(cut);
        }
        const std::wstring path = dir + stem + tail;
        if (CheckFileExistence(path.c_str()) == 0) return path;
    }
}

int WriteAlbumBackups(HWND owner, const wchar_t *folder, const std::vector<int> &albums, int nType,
                      std::wstring *pNoSpace)
{
    int frames = 0;
    double size = 0, drawings = 0;
    StartProgress(kCaption, 100, 0);
    for (size_t i = 0; i < albums.size(); ++i) {
        ABM_WND *a = Album(albums[i]);
        wchar_t dir[MAX_PATH] = L"";
        GetAbmDir(a, dir);
        frames += FrameCountOf(dir);
        uint64_t dra = 0;
        // Only type 1 leaves drawings out, so their size in megabytes is collected to be taken off
        // the estimate later.
        if (nType == 1 && GetAbmDraSize(owner, a, &dra)) drawings += double(dra) / 1048576.0;
        double mb = 0;
        int files = 0;
        GetFileSizeUnderDir(dir, &mb, &files);
        // Adds 1 KB for each file: 2048 files add 2 MB.
        mb += files / 1024.0;
        // The limit applies to each album on its own, not to the sum, and stays a little below the
        // 4 GB named in the message.
        if (mb > 4000) {
            EndProgress();
            ShowErrorMessage3(owner, kTooLarge, nullptr, 0);
            return 0;
        }
        size += mb;
        StepProgress(int((i + 1) * 100 / albums.size()));
    }
    StepProgress(100);
    EndProgress();
    // The output folder is asked once every album is known to fit in a backup.
    wchar_t chosen[MAX_PATH] = L"";
    if (!folder || !folder[0]) {
        if (!AskFolder(owner, chosen)) return 0;
        folder = chosen;
    }
    // A folder too deep for any file name is refused before anything is asked or written.
    if (AlbumBackupPath(folder, L"_").empty()) {
        ShowErrorMessage3(owner, kFolderTooDeep, folder, 0);
        return 0;
    }
    // One extra megabyte keeps the figure in the question from being 0: an estimate of 0.4 is
    // shown as 1.
    size += 1;
    wchar_t q[256], text[2048];
    if (nType == 0) {
        swprintf(q, 256, kAskSpace, int(size));
        swprintf(text, 2048, L"%ls\r\n%ls%ls\r\n%ls", kAskHead, q, kAskOk, kAskNames);
    } else if (drawings <= 0) {
        swprintf(q, 256, kAskSpace, int(size));
        swprintf(text, 2048, L"%ls\r\n%ls\r\n%ls%ls\r\n%ls", kAskHead, kAskJis, q, kAskOk, kAskNames);
    } else {
        const double left = size - drawings;
        // The drawings are measured separately from the folder, so the difference may be zero or
        // negative; 1 MB is shown then.
        swprintf(q, 256, kAskSpace, left > 0 ? int(left) : 1);
        swprintf(text, 2048, L"%ls\r\n%ls\r\n%ls\r\n%ls%ls\r\n%ls", kAskHead, kAskJis, kAskDrawings, q, kAskOk, kAskNames);
        size -= drawings;
    }
    if (ShowMessageBox(owner, text, L"確認", MB_ICONQUESTION | MB_YESNO | MB_SETFOREGROUND) != IDYES) return 0;
    const double free = GetFreeDiskSpace(folder);
    if (free < size) {
        wchar_t t[512];
        swprintf(t, 512, kNoSpace, folder[0], static_cast<unsigned long>(free + 0.5), static_cast<unsigned long>(size));
        // Handed back instead of shown, so that the caller can clear the in-use marks before the
        // message box waits for the user.
        if (pNoSpace) *pNoSpace = t;
        return 0;
    }
    // Each export steps the one progress display frame by frame.
    AbmBatchBackupScope batch(frames, nType);
    // A range of at least 1 is kept even when no profile gave a frame count.
    ProgressScope progress(kCaption, frames > 0 ? frames : 1, 0);
    for (int idx : albums) {
        ABM_WND *a = Album(idx);
        // The path is chosen just before each export, when the earlier files already exist. Two
        // albums named "A" thus become "A.abm" and "A(1).abm".
        const std::wstring name = AlbumBackupPath(folder, a->szName);
        if (name.empty()) {
            ShowErrorMessage3(owner, kFolderTooDeep, folder, 0);
            return 0;
        }
        wchar_t path[MAX_PATH];
        lstrcpynW(path, name.c_str(), MAX_PATH);
        // The export shows its own message when it fails; the albums written so far stay.
        if (!ExportAlbumToFile(owner, path, Album(idx), 0, 0, 0)) return 0;
    }
    StepProgress(frames);
    return 1;
}

INT_PTR CALLBACK AlbumSaveDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp)
{
    // Null until WM_INITDIALOG has stored the pointer; earlier messages reach none of the branches
    // that use it.
    auto *sel = reinterpret_cast<ALBUMSAVE_SELECTION *>(GetWindowLongPtrW(hdlg, DWLP_USER));
    switch (msg) {
    case WM_INITDIALOG: {
        SetWindowLongPtrW(hdlg, DWLP_USER, lp);
        sel = reinterpret_cast<ALBUMSAVE_SELECTION *>(lp);
        sel->nType = 0;
        HWND types = GetDlgItem(hdlg, IDC_ALBUMSAVE_TYPE);
        for (const wchar_t *t : kTypes) SendMessageW(types, CB_ADDSTRING, 0, LPARAM(t));
        SendMessageW(types, CB_SETCURSEL, 0, 0);
        CenterWindow(hdlg);
        // The tree stands above the file type list: its height is the distance from the
        // dialog's top to the list's, less the room of the caption and the tree's offset.
        RECT dialog, client, combo;
        GetWindowRect(hdlg, &dialog);
        GetClientRect(hdlg, &client);
        GetWindowRect(types, &combo);
        // The tree's offsets are pixels at 96 dpi and are scaled in whole numbers: at 144 dpi, 27
        // becomes 40 and 30 becomes 45. An unset dpi counts as 96.
        const int dpi = g.nDpi ? g.nDpi : 96;
        const std::vector<int32_t> unlocked = UnlockedAlbums();
        CreateTremmel(g.szAppDataDir, g.bks.nActive, unlocked.data(), int(unlocked.size()), 27 * dpi / 96,
                      30 * dpi / 96, client.right - 30 * dpi / 96,
                      (combo.top - dialog.top) - 45 * dpi / 96, hdlg, TREMMEL_MODE_ACTIVE);
        SetFocus(GetDlgItem(hdlg, IDC_ALBUMSAVE_OK));
        // FALSE keeps the focus just set; TRUE would let the dialog manager move it to the first
        // control.
        return FALSE;
    }
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case IDC_ALBUMSAVE_TYPE:
            if (HIWORD(wp) == CBN_SELCHANGE)
                sel->nType = int(SendDlgItemMessageW(hdlg, IDC_ALBUMSAVE_TYPE, CB_GETCURSEL, 0, 0));
            return TRUE;
        case IDOK:
        case IDC_ALBUMSAVE_OK:
            // The checks are read before the tree is destroyed. With nothing checked, the tree and
            // the dialog stay open after the warning.
            if (GetSelectedBks(&sel->pList) && sel->pList) {
                DestoryTremmel();
                EndDialog(hdlg, 1);
            } else {
                ShowMessageBox(hdlg, kChoose, kCaption, MB_ICONWARNING | MB_OK);
            }
            return TRUE;
        // Escape arrives as IDCANCEL, so it takes the same way out as the button and the tree is
        // destroyed there too.
        case IDCANCEL:
        case IDC_ALBUMSAVE_CANCEL:
            DestoryTremmel();
            EndDialog(hdlg, 0);
            return TRUE;
        }
        return FALSE;
    case WM_CLOSE:
        DestoryTremmel();
        EndDialog(hdlg, 0);
        return TRUE;
    }
    return FALSE;
}

INT_PTR ShowAlbumSaveDialog(HWND owner, ALBUMSAVE_SELECTION *sel)
{
    // Gives 1 or 0 from the dialog, or -1 when it cannot be created; the command tests for exactly
    // 1, so a failure counts as a cancel.
    return DialogBoxIndirectParamW(g.hInst, reinterpret_cast<LPCDLGTEMPLATEW>(Template().data()), owner,
                                   AlbumSaveDlgProc, LPARAM(sel));
}

int BackupAlbumsCmdProc(HWND owner)
{
    ALBUMSAVE_SELECTION sel = {};
    int *added = nullptr, nAdded = 0;
    if (g.hwndMain) SelectAlbumsInBoxes(1, &added, &nAdded);
    // When the command comes from an album's window, that album becomes the focused one of the
    // bookshelf.
    for (int i = 0; i < g.nAbm; ++i)
        if (owner && Album(i)->hWnd == owner) g.bks.nFocusAbm = i;
    // Common exit: undoes the selection made above, frees the dialog's list and passes ok through
    // unchanged.
    auto finish = [&](int ok) {
        if (added) UnselectAlbumList(&added, &nAdded);
        if (sel.pList) FreeSelectedBks(sel.pList);
        if (g.hwndMain) ClearAlbumSelection();
        return ok;
    };
    // Used when the shared storage fails: goes back to the bookshelf selection and ends the
    // command with 0.
    auto closeShelf = [&] {
        ReturnToBksSelection(owner);
        return finish(0);
    };
    if (BoxShelf() && BoxLockAndDownloadNetProf(g.szInstallDir, g.bks.szDataDir) < 0) return closeShelf();
    CloseAllAlbumWindows();
    std::vector<int> marked;
    if (g.bShared) {
        for (int i = 0; i < g.nAbm; ++i) {
            // The sync client has to be running both before the availability is read and before
            // the mark is written.
            if (CloudShelf() && !CheckCloudSyncRunning()) return closeShelf();
            if (!IsAbmAvailable(Album(i))) continue;
            if (CloudShelf() && !CheckCloudSyncRunning()) return closeShelf();
            // Only albums marked by this call are remembered, so unmark leaves alone those that
            // were unavailable or could not be marked.
            if (SetAbmInUse(Album(i), 1)) marked.push_back(i);
        }
        if (BoxShelf() && BoxUploadNetProfAndUnlock(g.szInstallDir, g.bks.szDataDir) < 0) return closeShelf();
    }
    // True when there is nothing to clear. A Box bookshelf is locked and downloaded again first,
    // and uploaded afterwards; false means the storage could not be reached.
    auto unmark = [&] {
        if (!g.bShared || marked.empty()) return true;
        if (BoxShelf() && BoxLockAndDownloadNetProf(g.szInstallDir, g.bks.szDataDir) < 0) return false;
        for (int i : marked) {
            if (CloudShelf() && !CheckCloudSyncRunning()) return false;
            SetAbmInUse(Album(i), 0);
        }
        return !(BoxShelf() && BoxUploadNetProfAndUnlock(g.szInstallDir, g.bks.szDataDir) < 0);
    };
    int ok = 0;
    std::wstring noSpace;
    if (ShowAlbumSaveDialog(g.hwndMain ? g.hwndMain : owner, &sel) == 1 && sel.pList) {
        std::vector<int> albums;
        for (SEL_BKS_INFO *b = sel.pList; b; b = b->pNext) {
            if (BoxShelf() && b->pAbm && BoxDownloadAlbum(g.szInstallDir, g.bks.szDataDir, b->pAbm->nAbmNo) < 0) {
                unmark();
                return closeShelf();
            }
            // Numbers outside the open bookshelf are dropped, as WriteAlbumBackups uses them as
            // indexes unchecked.
            for (SEL_ABM_INFO *a = b->pAbm; a; a = a->pNext)
                if (a->nAbmNo >= 0 && a->nAbmNo < g.nAbm) albums.push_back(a->nAbmNo);
        }
        if (!albums.empty()) ok = WriteAlbumBackups(owner, nullptr, albums, sel.nType, &noSpace);
    }
    // The marks go before the closing message, so no album stays marked while a box waits for an
    // answer.
    if (!unmark()) return closeShelf();
    // Without success only the lack of space is reported here; the other failures have shown their
    // own message, and a cancel needs none.
    if (ok) ShowInformation3(owner, kDone, nullptr, 0);
    else if (!noSpace.empty()) ShowErrorMessage3(owner, noSpace.c_str(), nullptr, 0);
    return finish(ok);
}
