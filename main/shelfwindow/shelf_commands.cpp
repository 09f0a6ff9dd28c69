// The bookshelf command dispatcher: every WM_COMMAND of the bookshelf window (and the commands
// the tree-view frame forwards). Rows of the command table run through RunBksCommand; the
// commands below carry out steps of their own.
#include "main/albumcommands/insert_job.h"
#include "main/albumcommands/abm_transfer_commands.h"
#include "main/entry/bks_selection.h"
#include "main/shelfwindow/album_batch_backup.h"
#include "main/shelfwindow/box_commands.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/shelfwindow/shelf_bks_services.h"
#include "main/shelfwindow/shelf_command_table.h"
#include "main/shelfwindow/shelf_commands.h"
#include "main/shelfwindow/shelf_guards.h"
#include "main/shelfwindow/shelf_layout.h"
#include "main/shelfwindow/shelf_state.h"
#include "main/albumcommands/abm_bks_commands.h"
#include "main/albumwindow/album_bks_services.h"
#include "main/albumwindow/album_window.h"
#include "main/composer/composer_commands.h"
#include "main/menus/recent_commands.h"
#include "main/menus/settings_dialog.h"
#include "main/photoinfo/delivery_commands.h"
#include "main/entry/balloon_help.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/progress.h"
#include "main/startup/shared_commands.h"
#include "main/entry/plugins.h"
#include "main/storage/abm_facts.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/album_profile_ops.h"
#include "main/storage/bks_commands.h"
#include "main/entry/bookshelf_change.h"
#include "main/storage/bookshelf_datadir_ops.h"
#include "main/storage/bookshelf_select_dialogs.h"
#include "main/storage/box_profile.h"
#include "main/viewer/image_windows.h"
#include "main/viewer/viewer_commands.h"
#include "main/kjwizard/kjwiz_bks.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix/records_util.h"
#include <cwchar>

namespace {

// Turns the id of a bookshelf command into action. BksMsgCommand takes the focused album, null on
// an empty shelf, and offers the id in turn to the help handler, RunSpecialCommand, the command
// table and the plug-ins, stopping at the first that takes it. The procedures here put a guard,
// lock or Box step before the work and its counterpart after it. Several turn the album pointer
// into an index first and fetch the album again through ShelfAlbum, so that nothing after the work
// leans on the old pointer.
ABM_WND *CommandAlbum() { return g.nAbm > 0 ? ShelfAlbum(g.bks.nFocusAbm) : nullptr; }

// Posted, not sent, so the bookshelf does not wait for the windows that receive it. Commands that
// want the hierarchy tool back call ToolRestart after their work.
void Broadcast() { PostMessageW(HWND_BROADCAST, g.msgZedirEndApp, 0, 0); }
void ToolRestart()
{
    // With the setting off nothing starts, so callers need not test it themselves.
    if (g.set.kptool) ExecKpTool();
}

// The bookshelf choice of button 10828 and command 30031: the album and image windows close,
// the bookshelf window hides while the choice is shown.
int ChooseBookshelf(HWND hwnd)
{
    Broadcast();
    DestroyAllImageWindows();
    CloseAllAlbumWindows();
    // The local handle serves only for hiding. Once the choice is over g.hwndMain is read again
    // and tested with IsWindow, as it need not be the same window any more.
    HWND shelf = g.hwndMain;
    if (shelf) ShowWindow(shelf, SW_HIDE);
    int r = SelectBookshelfCmdProc(hwnd, 0);
    // After -2 the window is left hidden. Command 30031 tests the same value to decide whether it
    // counts as a recent command.
    if (r != -2 && g.hwndMain && IsWindow(g.hwndMain)) ShowWindow(g.hwndMain, SW_SHOW);
    return r;
}

// 10825 and 30101: the delivery output with the shelf locked.
void RunDeliveryOutput(HWND hwnd)
{
    // Nothing has been selected or closed yet, so a refused lock can leave here without undoing
    // anything.
    if (!LockSharedShelf(hwnd, 1, 1)) return;
    // The list carries what SelectAlbumsInBoxes added to the selection over to UnselectAlbumList,
    // which needs the same pointer and count.
    int *added = nullptr, nAdded = 0;
    SelectAlbumsInBoxes(1, &added, &nAdded);
    Broadcast();
    if (ExportDeliveryDataCmdProc(hwnd)) ToolRestart();
    ReleaseXmlOutLocks();
    // The result is kept rather than tested at once, because the selection has to be put back even
    // when the unlocking fails; only the repaint depends on it.
    bool ok = UnlockSharedShelf(hwnd);
    UnselectAlbumList(&added, &nAdded);
    if (ok) InvalidateRect(g.hwndMain, nullptr, FALSE);
}

// Sorting frames (20097 ...) and tidying (20513): on a shared bookshelf the album is marked
// around one confirmation (No as the default for the tidying, which also removes pages), else
// two questions with No as their default.
void RunReorderingCommand(HWND hwnd, ABM_WND *a, int id, const wchar_t *question)
{
    if (!a || a->nAbmKind != 0) return;
    // Pointer difference within the album array: a pointer to the third album gives 2. It must be
    // taken before the work, since the release below finds the album by this index.
    int index = int(a - static_cast<ABM_WND *>(g.lpAbm));
    if (g_shelf.bBksShared) {
        if (!GuardSharedAlbum(hwnd, a)) return;
        bool yes = (id == 20513 ? ConfirmOperationDN3(hwnd, question, nullptr, 0)
                                : ConfirmOperation3(hwnd, question, nullptr, 0)) != 0;
        if (yes) id == 20513 ? TidyAlbumCmdProc(hwnd, a) : SortFramesCmdProc(hwnd, a, id);
        // Runs after a No as well, because the guard has already marked the album. A failed
        // release also keeps the command out of the recent list.
        if (!ReleaseSharedAlbum(hwnd, ShelfAlbum(index))) return;
        if (!yes) return;
    } else {
        // No mark was set on this branch, so either No can return directly.
        if (!ConfirmOperationDN3(hwnd, question, nullptr, 0)) return;
        if (!ShowQuestionDN3(hwnd, L"本当に実行してよろしいですか?", nullptr, 0)) return;
        id == 20513 ? TidyAlbumCmdProc(hwnd, a) : SortFramesCmdProc(hwnd, a, id);
    }
    PushRecentCommand(hwnd, id);
}

// 20113, 20114, 20126: the print composer over the album's window, opened for it when needed.
void RunAlbumPrint(HWND hwnd, ABM_WND *a, int kind, int id)
{
    if (g.nAbm <= 0 || !a) return;
    // A check without a matching release, unlike GuardSharedAlbum elsewhere: the returns below
    // have nothing to give back.
    if (!CheckSharedAlbum(hwnd, a)) return;
    if (a->nAbmKind != 0) return;
    int index = int(a - static_cast<ABM_WND *>(g.lpAbm));
    // An album that already has a window keeps it; only one without is opened, and a failed
    // opening ends the command.
    if (!a->hWnd && !OpenAlbumWindow(hwnd, a, 1)) return;
    // Fetched again because opening the window comes between. The composer needs the album's
    // window as its owner, hence the second test of hWnd.
    a = ShelfAlbum(index);
    if (!a || !a->hWnd) return;
    RunPrintComposer(a->hWnd, nullptr, a, kind);
    PushRecentCommand(hwnd, id);
}

// 30013: the question names the reference drawings too when the album has any.
void RunDeleteAllPhotoInfo(HWND hwnd, ABM_WND *a)
{
    if (!a || a->nAbmKind != 0) return;
    if (!GuardSharedAlbum(hwnd, a)) return;
    int index = int(a - static_cast<ABM_WND *>(g.lpAbm));
    wchar_t text[700], dra[MAX_PATH];
    // At most 599 characters are written, which leaves about 100 of the 700 for the line on the
    // drawings that wcscat may add; that line has 25.
    _snwprintf(text, 599, L"アルバム「%ls」の工事写真情報を全て削除します。", a->szName);
    // _snwprintf writes no terminator when the text is cut, and wcscat below relies on one.
    text[599] = 0;
    if (GetAbmDraDir(a, dra) > 0 && CheckFileExistence(dra) == 2)
        wcscat(text, L"\n（登録された参考図ファイルも一緒に削除します。）");
    bool yes = ConfirmOperationDN3(hwnd, text, nullptr, 0) != 0;
    if (yes) DeleteAllPhotoInfoCmdProc(hwnd, a);
    // The release stands first in the condition so that it also runs after a No; the command is
    // recorded only after a Yes and a good release.
    if (!ReleaseSharedAlbum(hwnd, ShelfAlbum(index)) || !yes) return;
    PushRecentCommand(hwnd, 30013);
}

// 20804: every turned frame back to no rotation, with its thumbnail made again.
void ResetRotations(HWND hwnd, ABM_WND *a)
{
    // The album passed in counts only for the null test; from here on the focus index decides
    // which album is changed.
    if (!a || !GuardSharedShelf(hwnd)) return;
    int index = g.bks.nFocusAbm;
    if (!BoxAlbumIn(hwnd, index)) return;
    a = ShelfAlbum(index);
    // Remembers whether the frames were already in memory. That decides below who writes them
    // back.
    bool loadedHere = !a->lpFrame;
    if (!loadedHere || LoadAlbumProfile(a, 0, 1, 0)) {
        // The count is taken before the first rebuild and compared after each one; a different
        // value means that the bookshelf was given up meanwhile.
        const int returns = BksSelectionReturns();
        for (int n = 0; n < a->nNum; ++n)
            if (a->lpFrame[n].nRotation != 0) {
                a->lpFrame[n].nRotation = 0;
                RebuildThumbs(a, n);
                // A failed Box transfer of the rebuild gave the bookshelf up: the album is no
                // longer this one's to write, nor to send up.
                if (BksSelectionReturns() != returns) return;
            }
        // Frames loaded only for this command are saved here. Frames that were in memory before
        // are changed in place and not saved here; an open window is just repainted.
        if (loadedHere) SaveAlbumProfile(a, 1, 0, 1);
        else if (a->hWnd) InvalidateRect(a->hWnd, nullptr, FALSE);
    }
    // Also reached when the profile could not be loaded, so that BoxAlbumIn gets its counterpart.
    // Only the return inside the loop skips it.
    BoxAlbumOut(hwnd, index);
}


// Commands with steps of their own; false when the id is not one of them.
bool RunSpecialCommand(HWND hwnd, int id, ABM_WND *a)
{
    // True means that the id was taken, not that the work was done: a refused or cancelled command
    // returns true too, or BksMsgCommand would go on to look for it in the table and the plug-ins.
    switch (id) {
    case 10820:
        PlaySoundEffect(L"pushbtn.wav");
        BeforeExitProgram(hwnd);
        // Posted, so this command finishes before the window starts to close.
        PostMessageW(hwnd, WM_CLOSE, 0, 0);
        return true;
    case 10821:
        PlaySoundEffect(L"pushbtn.wav");
        ShowWindow(hwnd, SW_MINIMIZE);
        return true;
    case 10822:
        PlaySoundEffect(L"pushbtn.wav");
        OpenInformationWindow(hwnd);
        return true;
    case 10824:
        // The guard comes before the sound here, so a refused click plays no button sound; 10827
        // plays it first.
        if (!GuardSharedShelf(hwnd)) return true;
        PlaySoundEffect(L"pushbtn.wav");
        Broadcast();
        SettingCmdProc(hwnd);
        ToolRestart();
        return true;
    case 10825:
        PlaySoundEffect(L"pushbtn.wav");
        RunDeliveryOutput(hwnd);
        return true;
    case 30101: RunDeliveryOutput(hwnd); return true;
    case 10826:
        PlaySoundEffect(L"pushbtn.wav");
        // The lock and the unlock test the same flag, so a bookshelf that is not shared goes
        // straight to the backup.
        if (g_shelf.bBksShared && !LockSharedShelf(hwnd, 1, 0)) return true;
        CreateBksBackup(hwnd);
        if (g_shelf.bBksShared && !UnlockSharedShelf(hwnd)) return true;
        PushRecentCommand(hwnd, id);
        return true;
    case 10827:
        PlaySoundEffect(L"pushbtn.wav");
        if (!GuardSharedShelf(hwnd)) return true;
        Broadcast();
        EditOpenBksConstruction(hwnd);
        ToolRestart();
        return true;
    case 10828:
        PlaySoundEffect(L"pushbtn.wav");
        ChooseBookshelf(hwnd);
        return true;
    case 30031:
        if (ChooseBookshelf(hwnd) != -2) PushRecentCommand(hwnd, id);
        return true;
    case 20329:
        BeforeExitProgram(hwnd);
        PostMessageW(hwnd, WM_CLOSE, 0, 0);
        return true;
    case 20331: PostMessageW(hwnd, WM_CLOSE, 0, 0); return true;
    case 20076: {
        // The tests run from left to right and the first refusal ends them, so the later ones are
        // not reached. In the tree view the new album goes to the end (-1), otherwise to the slot
        // of the right click.
        if (g.bViewer || RefuseWhileInsertJobSteps(hwnd) || !GuardSharedShelf(hwnd) || RefuseWhileLedgerPrints(hwnd))
            return true;
        // A cancelled or failed creation is not a command to offer again.
        if (!CreateShelfAlbumAt(hwnd, IsTreeViewMode() ? -1 : g.bks.nRClickAbm)) return true;
        if (!BoxAlbumOut(hwnd, g.nAbm - 1)) return true;
        PushRecentCommand(hwnd, id);
        return true;
    }
    case 20077: {
        if (RefuseWhileInsertJobSteps(hwnd) || !GuardSharedShelf(hwnd) || RefuseWhileLedgerPrints(hwnd)) return true;
        int *added = nullptr, nAdded = 0;
        SelectAlbumsInBoxes(0, &added, &nAdded);
        // With 0, DeleteAlbumCmdProc first empties an ordinary album through ClearAlbumCmdProc;
        // 20085 passes 1, which skips that and removes the entry directly.
        DeleteSelectedAlbums(hwnd, 0);
        UnselectAlbumList(&added, &nAdded);
        PushRecentCommand(hwnd, id);
        return true;
    }
    case 20085:
        if (g.bViewer || g.nAbm <= 0) return true;
        if (RefuseWhileInsertJobSteps(hwnd) || !GuardSharedShelf(hwnd) || RefuseWhileLedgerPrints(hwnd)) return true;
        if (!ConfirmOperation3(hwnd,
                               L"この操作を行うと、選択しているアルバムと、その中のファイルを完全に消去します。\r\n"
                               L"ファイルは、ディスク上から完全に消去されます。",
                               nullptr, 0))
            return true;
        DeleteSelectedAlbums(hwnd, 1);
        return true;
    case 20080: {
        if (RefuseWhileInsertJobSteps(hwnd) || !GuardSharedShelf(hwnd) || RefuseWhileLedgerPrints(hwnd)) return true;
        // Stays null unless all the tests below hold, and the import then runs without a target
        // album.
        ABM_WND *target = nullptr;
        if (g.bks.nRClickAbm >= 0 && a) {
            if (!BoxAlbumIn(hwnd, g.bks.nFocusAbm)) return true;
            wchar_t path[MAX_PATH];
            GetBoxProfPath(path, MAX_PATH);
            BOX_POS pos = {};
            // FindBoxOfAlbum fills pos, so it must stand before IsBoxOpen. The album becomes the
            // target only when its BOX is open and no BOX has the focus.
            if (FindBoxOfAlbum(path, g.bks.nFocusAbm, &pos) && IsBoxOpen(pos.nBox) && !GetShelfFocusedBox())
                target = ShelfAlbum(g.bks.nFocusAbm);
        }
        ImportAlbumCmdProc(hwnd, target);
        if (!BoxAlbumOut(hwnd, g.bks.nFocusAbm)) return true;
        PushRecentCommand(hwnd, id);
        return true;
    }
    case 20082: {
        if (!a || a->nAbmKind != 0 || !GuardSharedAlbum(hwnd, a)) return true;
        // Kept before the images are saved, so that the release or the Box step deals with the
        // same album even if the focus changes meanwhile.
        int index = g.bks.nFocusAbm;
        SaveAbmImagesCmdProc(hwnd, a);
        // The album comes in from Box inside the release, or alone on a bookshelf not shared.
        if (g_shelf.bBksShared ? !ReleaseSharedAlbum(hwnd, ShelfAlbum(index), index) : !BoxAlbumIn(hwnd, index))
            return true;
        PushRecentCommand(hwnd, id);
        return true;
    }
    case 20092:
        if (g.nAbm <= 0 || g.bViewer) return true;
        // Set back with 0, 0 after the backup, before the command is recorded.
        SetProgressPhase(1, 3);
        Broadcast();
        BackupAlbumsCmdProc(hwnd);
        ToolRestart();
        SetProgressPhase(0, 0);
        PushRecentCommand(hwnd, id);
        return true;
    case 20337: {
        if (RefuseWhileInsertJobSteps(hwnd) || !GuardSharedShelf(hwnd) || RefuseWhileLedgerPrints(hwnd)) return true;
        int *added = nullptr, nAdded = 0;
        SelectAlbumsInBoxes(1, &added, &nAdded);
        int moved = MoveAlbumToAnotherBksCmdProc(hwnd);
        // A move reopened the bookshelf with a fresh selection: nothing of it is left to undo.
        if (moved) FreePtr(&added);
        else UnselectAlbumList(&added, &nAdded);
        PushRecentCommand(hwnd, id);
        return true;
    }
    case 20069:
        if (!GuardSharedShelf(hwnd)) return true;
        // 0 stands for no focused BOX, and nothing opens.
        if (int box = GetShelfFocusedBox()) EditBoxProperties(box);
        return true;
    case 20303: {
        if (!a || a->nAbmKind != 0) return true;
        // An album with a link folder gets a question that also says its setting ends. Only the
        // other branch marks the album, so only that one has a release to make.
        if (CheckAbmLinkFolder(a)) {
            if (!ConfirmOperation3(hwnd,
                                   L"このアルバム内のリンクファイルをプログラムの内部フォルダに取り込みます。\r\n"
                                   L"この結果、リンクフォルダの設定は解除されます。",
                                   nullptr, 0))
                return true;
            MoveLinkedFilesToAlbum(hwnd, a, 1);
        } else {
            if (!GuardSharedAlbum(hwnd, a)) return true;
            int index = g.bks.nFocusAbm;
            bool yes = ConfirmOperation3(hwnd, L"このアルバム内のリンクファイルをプログラムの内部フォルダに取り込みます。",
                                         nullptr, 0) != 0;
            if (yes) MoveLinkedFilesToAlbum(hwnd, a, 1);
            if (!ReleaseSharedAlbum(hwnd, ShelfAlbum(index)) || !yes) return true;
        }
        PushRecentCommand(hwnd, id);
        return true;
    }
    // These ids share one question; SortFramesCmdProc gets the id and tells the orders apart by
    // it.
    case 20097: case 20098: case 20103: case 20104: case 20122: case 20123: case 20128: case 20129:
        RunReorderingCommand(hwnd, a, id, L"この操作を実行すると、画像の順序が変更されるのでアルバム上の画像の位置が変わります。");
        return true;
    case 20513:
        RunReorderingCommand(hwnd, a, id,
                             L"画像がない場所を詰めて、画像がないページを削除します。\r\n"
                             L"この結果、画像の順序が変更されるのでアルバム上の画像の位置が変わります。");
        return true;
    case 30013: RunDeleteAllPhotoInfo(hwnd, a); return true;
    case 20804: ResetRotations(hwnd, a); return true;
    // The kinds do not follow the order of the ids: 20113 is 4, 20114 is 3 and 20126 is 5.
    case 20113: RunAlbumPrint(hwnd, a, 4, id); return true;
    case 20114: RunAlbumPrint(hwnd, a, 3, id); return true;
    case 20126: RunAlbumPrint(hwnd, a, 5, id); return true;
    case 30006: RunPicTool(hwnd); return true;
    case 20332:
        // The three listed sync types refuse with their own message. For other values the break
        // leaves only this inner switch, and the tree view opens.
        switch (g.bks.nSyncType) {
        case BKS_SYNC_DROPBOX: KZMessage(L"Drop boxの同期フォルダを使用しているため、この操作を行うことはできません。"); return true;
        case BKS_SYNC_BOXSYNC: KZMessage(L"box syncの同期フォルダを使用しているため、この操作を行うことはできません。"); return true;
        case BKS_SYNC_BOXDRIVE: KZMessage(L"box driveの同期フォルダを使用しているため、この操作を行うことはできません。"); return true;
        default: break;
        }
        SwitchToTreeView();
        return true;
    // The one way to false; it sends the id on to the command table.
    default: return false;
    }
}

} // namespace

// 30006: the image program of the settings, or the image browser on the Documents folder.
void RunPicTool(HWND hwnd)
{
    if (!g.set.PicTool[0]) {
        StartImageBrowser(3, g.szMyDocuments);
        return;
    }
    // The program's path is quoted, so that a folder with spaces cannot start another program.
    wchar_t cmd[MAX_PATH * 2 + 8];
    // The limit is one less than the buffer: with MAX_PATH at 260 that is 527 characters in 528
    // places, the last being kept for the terminator set below.
    _snwprintf(cmd, MAX_PATH * 2 + 7, L"\"%ls\" %ls", g.set.PicTool, g.set.PicToolPara);
    cmd[MAX_PATH * 2 + 7] = 0;
    STARTUPINFOW si = {sizeof si};
    PROCESS_INFORMATION pi = {};
    // Without an application name the program is taken from the command line. That must be a
    // writable buffer, as CreateProcessW may change it while it runs.
    if (!CreateProcessW(nullptr, cmd, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        MessageBoxW(hwnd, L"画像管理プログラム実行をできません。", L"エラー", MB_ICONERROR);
        return;
    }
    // Closing the two handles does not end the program; kept open, they would pile up with each
    // start.
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
}

LRESULT BksMsgCommand(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    g.bMenuSheetCmdPending = 0;
    CloseBalloonHelp();
    CloseFloatWindows(1);
    // Only the low word is the id; the high word, which tells a menu from an accelerator or a
    // control, is dropped, so all of them run the same command.
    int id = LOWORD(wp);
    ABM_WND *a = CommandAlbum();
    if (HelpCmdProc(hwnd, id, a)) return 0;
    if (RunSpecialCommand(hwnd, id, a)) return 0;
    if (const BKS_COMMAND *row = FindBksCommand(id)) {
        // The result is not looked at: a row that was refused is still handled and must not reach
        // the plug-ins.
        RunBksCommand(hwnd, *row, a);
        return 0;
    }
    RunPluginCommand(hwnd, id, a);  // plug-in commands 19000 ... 19999; any other id is ignored
    return 0;
}

int CreateShelfAlbumAt(HWND hwnd, int nPos)
{
    // Tested before any dialog. The 0 makes command 20076 stop before its Box step and its entry
    // in the recent commands.
    if (g.bks.nPlanFlag == 4) {
        MessageBoxW(hwnd, L"営繕工事のアルバムは写真整理ツールからドロップして作成してください。", L"警告",
                    MB_ICONWARNING | MB_SETFOREGROUND);
        ExecKpTool();
        return 0;
    }
    return CreateNewAlbum(hwnd, nPos, 1) ? 1 : 0;
}
