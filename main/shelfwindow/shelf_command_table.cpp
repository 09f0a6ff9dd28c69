// The bookshelf command table and the run of one row: refusals, shared-use steps,
// confirmation, the procedure, the steps after it and the recent-command push.
#include "main/albumcommands/abm_transfer_commands.h"
#include "main/albumcommands/insert_job.h"
#include "main/shelfwindow/box_commands.h"
#include "main/shelfwindow/shelf_command_table.h"
#include "main/shelfwindow/shelf_bks_services.h"
#include "main/shelfwindow/shelf_commands.h"
#include "main/shelfwindow/shelf_guards.h"
#include "main/shelfwindow/shelf_outputs.h"
#include "main/shelfwindow/shelf_state.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/albumcommands/abm_bks_commands.h"
#include "main/albumprint/ledger_print.h"
#include "main/albumwindow/album_bks_services.h"
#include "main/composer/composer_commands.h"
#include "main/design/design_settings.h"
#include "main/kjwizard/kjwiz_bks.h"
#include "main/entry/bks_selection.h"
#include "main/menus/bks_settings.h"
#include "main/menus/recent_commands.h"
#include "main/menus/settings_dialog.h"
#include "main/photoinfo/delivery_commands.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/shared_commands.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/bks_commands.h"
#include "main/storage/box_profile.h"
#include "main/shelfwindow/shelf_layout.h"
#include "main/viewer/viewer_commands.h"
#include <cwchar>

namespace {

using A = ABM_WND *;

// Describes each bookshelf command as a row of data and runs all of them through one fixed
// sequence. FindBksCommand gives the row for a command number, and RunBksCommand reads its flags:
// RF_ bits say when to refuse, GS_ bits which steps surround the procedure, CF_ values how to ask
// the user. Whatever is taken before the procedure, such as the shelf lock, the album mark or
// files from Box, is given back after it in a set order. Several steps depend on
// g_shelf.bBksShared, so one row can behave differently on a shared bookshelf.
const wchar_t kConvertJpeg[] = L"このアルバム内の全ての画像をJPEGに変換します。\r\nアニメーションGIFやCD-ROM上のファイル、動画ファイルなどは変換されません。";
const wchar_t kConvertGif[] = L"このアルバム内の全ての画像をGIFに変換します。\r\nアニメーションGIFやCD-ROM上のファイル、動画ファイルなどは変換されません。";
const wchar_t kConvertPng[] = L"このアルバム内の全ての画像をPNGに変換します。\r\nアニメーションGIFやCD-ROM上のファイル、動画ファイルなどは変換されません。";
const wchar_t kConvertBmp[] = L"このアルバム内の全ての画像をビットマップに変換します。\r\nアニメーションGIFやCD-ROM上のファイル、動画ファイルなどは変換されません。";

// Marks the album for this user on a shared bookshelf and gives the mark back after the procedure.
// GS_RELEASE does nothing by itself: it acts only when GS_ALBUM or GS_ALBUM_OR_LEDGER has set the
// mark.
constexpr unsigned ALBUM_R = GS_ALBUM | GS_RELEASE;
// The same with the album's password asked before the confirmation, for commands that show,
// export, change or clear the album as a whole.
constexpr unsigned ALBUM_PW_R = GS_ALBUM | GS_PASSWORD | GS_RELEASE;
// For commands that work on the shelf, not on one marked album: the shared-shelf guard comes
// first, then the refusal while a ledger prints.
constexpr unsigned SHELF_LEDGER = GS_SHELF | GS_LEDGER;

// Columns: command number, refusals, steps, kind of confirmation, its text, procedure, and whether
// the command goes into the recent list. The lambdas bring procedures with different parameters to
// one call shape; those that pass nullptr for the album ignore the one they are given. A number
// should appear once, as the search stops at the first match. A procedure's result matters only to
// a row with GS_KEEP_LOCK.
const BKS_COMMAND kCommands[] = {
    // Adding pictures; none in place of the album: into a new album.
    {20022, RF_PROTECTED, GS_ALBUM_OR_LEDGER, CF_NONE, nullptr, [](HWND h, A a, int) { return AddImageFilesCmdProc(h, a, -1); }, true},
    {20695, 0, SHELF_LEDGER, CF_NONE, nullptr, [](HWND h, A, int) { return AddImageFilesCmdProc(h, nullptr, -1); }, true},
    {20023, RF_PROTECTED, GS_ALBUM_OR_LEDGER | GS_BOX_ALBUM_IN, CF_NONE, nullptr, [](HWND h, A a, int id) { return AddImagesFromDirCmdProc(h, a, -1, id); }, true},
    {20509, 0, GS_ALBUM_OR_LEDGER | GS_BOX_ALBUM_IN, CF_NONE, nullptr, [](HWND h, A a, int id) { return AddImagesFromDirCmdProc(h, a, -1, id); }, true},
    {20696, 0, SHELF_LEDGER | GS_BOX_ALBUM_IN, CF_NONE, nullptr, [](HWND h, A, int id) { return AddImagesFromDirCmdProc(h, nullptr, -1, id); }, true},
    {20697, 0, SHELF_LEDGER | GS_BOX_ALBUM_IN, CF_NONE, nullptr, [](HWND h, A, int id) { return AddImagesFromDirCmdProc(h, nullptr, -1, id); }, true},
    {20024, RF_PROTECTED, GS_ALBUM_OR_LEDGER, CF_NONE, nullptr, [](HWND h, A a, int) { return ImportCameraMediaCmdProc(h, a, -1); }, true},
    {20698, 0, SHELF_LEDGER, CF_NONE, nullptr, [](HWND h, A, int) { return ImportCameraMediaCmdProc(h, nullptr, -1); }, true},
    {20026, 0, GS_ALBUM | GS_LEDGER | GS_BOX_ALBUM_IN, CF_NONE, nullptr, [](HWND h, A a, int) { return AcquireTwainCmdProc(h, a, -1); }, true},
    {20699, 0, SHELF_LEDGER | GS_BOX_ALBUM_IN, CF_NONE, nullptr, [](HWND h, A, int) { return AcquireTwainCmdProc(h, nullptr, -1); }, true},
    {20036, RF_PROTECTED, GS_ALBUM, CF_NONE, nullptr, [](HWND h, A a, int) { return CreatePlaneImageCmdProc(h, a, -1); }, true},
    {20050, RF_PROTECTED, GS_ALBUM, CF_NONE, nullptr, [](HWND h, A a, int id) { return CaptureScreenToFrame(h, a, id); }, true},
    {20964, RF_PROTECTED, GS_ALBUM_OR_LEDGER | GS_BOX_ALBUM_IN, CF_NONE, nullptr, [](HWND h, A a, int id) { return AddBlackboardPhotosCmdProc(h, a, -1, id); }, true},
    {20965, 0, SHELF_LEDGER, CF_NONE, nullptr, [](HWND h, A, int id) { return AddBlackboardPhotosCmdProc(h, nullptr, -1, id); }, true},
    {20549, 0, 0, CF_NONE, nullptr, [](HWND h, A a, int) { return AddLinkFolderImages(h, a); }, true},

    // Album contents.
    {20062, RF_PROTECTED, GS_ALBUM, CF_NONE, nullptr, [](HWND h, A a, int) { return ModifyPageNumCmdProc(h, a); }, true},
    {20063, RF_PROTECTED | RF_INSERTING, SHELF_LEDGER, CF_NONE, nullptr, [](HWND h, A a, int) { return SeparateAlbumCmdProc(h, a); }, true},
    {20064, RF_PROTECTED | RF_INSERTING, SHELF_LEDGER, CF_NONE, nullptr, [](HWND h, A a, int) { return CombineAlbumCmdProc(h, a); }, true},
    {20074, 0, ALBUM_PW_R, CF_TITLE, L"アルバム「%s」の内容を全て削除します。", [](HWND h, A a, int) { return ClearAlbumCmdProc(h, a, 1); }, true},
    {20537, 0, ALBUM_PW_R, CF_TITLE, L"アルバム「%s」の内容を全て削除します。", [](HWND h, A a, int) { return ClearAlbumCmdProc(h, a, 1); }, true},
    {20086, RF_PROTECTED, ALBUM_R, CF_PLAIN, kConvertJpeg, [](HWND h, A a, int) { return ConvertAllFrameImages(h, a, 8192, 1); }, true},
    {20087, RF_PROTECTED, ALBUM_R, CF_PLAIN, kConvertGif, [](HWND h, A a, int) { return ConvertAllFrameImages(h, a, 2, 1); }, true},
    {20090, RF_PROTECTED, ALBUM_R, CF_PLAIN, kConvertPng, [](HWND h, A a, int) { return ConvertAllFrameImages(h, a, 75, 1); }, true},
    {20117, RF_PROTECTED, ALBUM_R, CF_PLAIN, kConvertBmp, [](HWND h, A a, int) { return ConvertAllFrameImages(h, a, 6, 1); }, true},
    {20091, RF_VIEWER, ALBUM_R, CF_NONE, nullptr, [](HWND, A a, int) { RebuildThumbs(a, -1); return 1; }, true},
    {20302, RF_PROTECTED, ALBUM_R, CF_PLAIN, L"このアルバムのデータを指定したフォルダに移動します。", [](HWND h, A a, int) { return MoveAlbumFilesToFolderCmdProc(h, a); }, true},
    {20452, RF_PROTECTED, ALBUM_R, CF_TITLE, L"アルバム「%s」の音声を全て削除します。", [](HWND h, A a, int) { return DeleteAllSoundsCmdProc(h, a); }, true},
    {20453, RF_PROTECTED, ALBUM_R, CF_TITLE, L"アルバム「%s」の文章を全て削除します。", [](HWND h, A a, int) { return DeleteAllMemosCmdProc(h, a); }, true},
    {20459, RF_PROTECTED, ALBUM_R, CF_NONE, nullptr, [](HWND h, A a, int) { return OpenTextMaster(h, a); }, true},
    {20460, RF_PROTECTED, ALBUM_R, CF_NONE, nullptr, [](HWND h, A a, int) { return SetTextMasterToEmptyMemos(h, a); }, true},
    {20461, RF_PROTECTED, ALBUM_R, CF_NONE, nullptr, [](HWND h, A a, int) { return AppendTextMasterToMemos(h, a); }, true},
    {20602, RF_NOALBUM | RF_PROTECTED, ALBUM_R, CF_NONE, nullptr, [](HWND h, A a, int) { return InsertAllImageInfoText(h, a); }, true},
    {30230, RF_NOALBUM | RF_PROTECTED, ALBUM_R, CF_NONE, nullptr, [](HWND h, A a, int) { return InsertAllPhotoInfoText(h, a); }, true},
    {30016, RF_NOALBUM | RF_PROTECTED, ALBUM_R, CF_NONE, nullptr, [](HWND h, A a, int) { return ReplacePhotoInfoFromBlackboard(h, a, -1); }, true},

    // Albums on the shelf.
    {20081, RF_EMPTY | RF_VIEWER | RF_PROTECTED, ALBUM_PW_R, CF_NONE, nullptr, [](HWND h, A a, int) { return ExportAlbumCmdProc(h, a, 0); }, true},
    {20454, RF_EMPTY | RF_INSERTING, SHELF_LEDGER, CF_NO_DEFAULT, L"画像が入っていないアルバムを削除します。", [](HWND h, A, int) { return DeleteEmptyAlbums(h); }, true},
    {20457, RF_EMPTY | RF_INSERTING, SHELF_LEDGER, CF_NO_DEFAULT, L"画像が入っていないアルバムを削除します。", [](HWND h, A, int) { return DeleteEmptyAlbums(h); }, true},
    {20456, RF_EMPTY, 0, CF_NONE, nullptr, [](HWND h, A, int) { return ChangeAllLayoutCmdProc(h); }, false},
    {20547, 0, ALBUM_PW_R, CF_NONE, nullptr, [](HWND h, A a, int) { return ChangeAbmSettings(h, a); }, true},
    {20548, 0, ALBUM_PW_R, CF_NONE, nullptr, [](HWND h, A a, int) { return ChangeAbmSettings(h, a); }, true},
    {20597, RF_INSERTING, GS_SHELF, CF_PLAIN, L"この操作を実行すると、本棚の中のアルバムの順序が変わります。", [](HWND h, A, int id) { return SortAlbumsCmdProc(h, id); }, true},
    {20598, RF_INSERTING, GS_SHELF, CF_PLAIN, L"この操作を実行すると、本棚の中のアルバムの順序が変わります。", [](HWND h, A, int id) { return SortAlbumsCmdProc(h, id); }, true},
    {20666, RF_PROTECTED | RF_INSERTING, SHELF_LEDGER | GS_BOX_SHELF_IN | GS_BOX_SHELF_OUT, CF_NONE, nullptr, [](HWND h, A a, int) { return DuplicateAlbumCmdProc(h, a); }, true},
    {20668, RF_NOALBUM | RF_PROTECTED, ALBUM_R, CF_NONE, nullptr, [](HWND h, A a, int) { return EditBookCoverCmdProc(h, a); }, true},
    {20946, 0, GS_SHELF | GS_LOCK_NOTEST | GS_BOX_SHELF_IN | GS_BOX_SHELF_OUT, CF_NONE, nullptr, [](HWND h, A, int id) { return ApplySeiriInfoCmdProc(h, id); }, true},
    {20947, 0, GS_SHELF | GS_LOCK_NOTEST | GS_BOX_SHELF_IN | GS_BOX_SHELF_OUT, CF_NONE, nullptr, [](HWND h, A, int id) { return ApplySeiriInfoCmdProc(h, id); }, true},
    {20068, 0, GS_SHELF | GS_BOX_ALBUM_IN | GS_BOX_ALBUM_OUT, CF_NONE, nullptr, [](HWND, A, int) { return CreateBoxFromSelection(); }, false},
    {20070, 0, GS_SHELF | GS_BOX_ALBUM_IN | GS_BOX_ALBUM_OUT, CF_NONE, nullptr, [](HWND, A, int) {
         // DeleteBox works from a profile path, which is asked for when the command runs, after
         // the row's guard and Box step.
         wchar_t path[MAX_PATH];
         GetBoxProfPath(path, MAX_PATH);
         return DeleteBox(path);
     }, false},

    // Bookshelf, program and settings.
    {20088, RF_VIEWER, GS_SHELF | GS_BROADCAST | GS_TOOL, CF_NONE, nullptr, [](HWND h, A, int) { return BksSettingCmdProc(h); }, true},
    {20094, 0, GS_SHELF | GS_BROADCAST | GS_TOOL, CF_NONE, nullptr, [](HWND h, A, int) { return SettingCmdProc(h); }, false},
    {20099, RF_VIEWER, 0, CF_NONE, nullptr, [](HWND h, A, int) { return DesignSettingCmdProc(h); }, false},
    {20448, 0, GS_SHELF, CF_NONE, nullptr, [](HWND h, A, int) { return RestoreAllAlbumsCmdProc(h, nullptr); }, true},
    {20471, 0, 0, CF_NONE, nullptr, [](HWND h, A, int) { return DownloadUpdater(h); }, true},
    {20563, 0, GS_LOCK_SHARED | GS_BOX_SHELF_IN, CF_NONE, nullptr, [](HWND h, A, int) { return CreateBksBackup(h); }, true},
    {20564, 0, 0, CF_NONE, nullptr, [](HWND h, A, int) { return LoadBksBackup(h, nullptr); }, true},
    {30001, 0, GS_SHELF | GS_BOX_MIN_IN | GS_BROADCAST | GS_BOX_SHELF_OUT | GS_TOOL, CF_NONE, nullptr, [](HWND h, A, int) { return EditOpenBksConstruction(h); }, false},
    {30003, 0, 0, CF_NONE, nullptr, [](HWND h, A, int) { return KinsokuRuleCmdProc(h); }, false},
    {30005, 0, 0, CF_NONE, nullptr, [](HWND, A, int) { ExecKpTool(); return 1; }, false},
    {30014, 0, GS_SHELF | GS_BOX_MIN_IN | GS_BOX_SHELF_OUT, CF_NONE, nullptr, [](HWND h, A, int) { return SelectDeliveryStandardCmdProc(h); }, false},
    {30100, 0, 0, CF_NONE, nullptr, [](HWND h, A, int) { return ImportDeliveryDataCmdProc(h); }, false},
    // The connector import gives the shelf lock back when it ends.
    {20967, 0, GS_LOCK | GS_BOX_ALBUM_IN | GS_KEEP_LOCK, CF_NONE, nullptr, [](HWND h, A, int) { return StartConnectorRegisterPhoto(h); }, false},

    // Search.
    {20003, 0, GS_SHELF, CF_NONE, nullptr, [](HWND h, A a, int) { return SearchTextCmdProc(h, a); }, true},
    {20433, 0, GS_SHELF, CF_NONE, nullptr, [](HWND h, A a, int) { return SearchSameImageCmdProc(h, a); }, true},
    {20436, 0, GS_SHELF, CF_NONE, nullptr, [](HWND h, A a, int) { return SearchNoExifImageCmdProc(h, a); }, true},
    {20437, 0, GS_SHELF, CF_NONE, nullptr, [](HWND h, A a, int) { return SearchNoExifImageCmdProc(h, a); }, true},
    {20634, 0, GS_SHELF, CF_NONE, nullptr, [](HWND h, A a, int) { return SearchFileCmdProc(h, a); }, true},
    {20710, 0, GS_SHELF, CF_NONE, nullptr, [](HWND h, A a, int id) { return SearchEditedImagesCmdProc(h, a, id); }, true},
    {20711, 0, GS_SHELF, CF_NONE, nullptr, [](HWND h, A a, int id) { return SearchEditedImagesCmdProc(h, a, id); }, true},
    {30060, 0, GS_SHELF, CF_NONE, nullptr, [](HWND h, A a, int) { return SearchPhotoInfoCmdProc(h, a); }, true},
    {20951, 0, GS_LOCK | GS_BOX_ALBUM_IN, CF_NONE, nullptr, [](HWND h, A a, int) { return SearchPhotoInfoForPrintCmdProc(h, a); }, true},

    // Viewing, printing and output.
    {20110, RF_EMPTY | RF_BOOK23, ALBUM_PW_R, CF_NONE, nullptr, [](HWND h, A a, int id) { return SlideShowCmdProc(h, a, id); }, true},
    {20671, RF_EMPTY | RF_BOOK23, ALBUM_PW_R, CF_NONE, nullptr, [](HWND h, A a, int id) { return SlideShowCmdProc(h, a, id); }, true},
    {20304, RF_NOALBUM | RF_PROTECTED, ALBUM_PW_R | GS_BOX_ALBUM_IN, CF_NONE, nullptr, [](HWND h, A a, int) { return PrintPhotoLedgerCmdProc(h, a); }, false},
    {20345, RF_NOALBUM, ALBUM_R, CF_NONE, nullptr, [](HWND h, A a, int) { return PlayAlbum(h, a); }, true},
    {20515, RF_EMPTY | RF_VIEWER | RF_PROTECTED, ALBUM_PW_R, CF_NONE, nullptr, [](HWND h, A a, int) { return ExportWebPageCmdProc(h, a); }, true},
    {20680, RF_NOALBUM, 0, CF_NONE, nullptr, [](HWND h, A a, int) { return CreateItiranWindow(h, a); }, true},
    {20950, RF_NOALBUM | RF_PROTECTED, 0, CF_NONE, nullptr, [](HWND h, A, int) { return PrintLedgerContinuously(h); }, false},

    // Spreadsheet and word-processor outputs; camera photo-sorting tools.
    {30210, 0, 0, CF_NONE, nullptr, [](HWND h, A, int id) { return RunOfficeOutputCmdProc(h, id); }, false},
    {30211, 0, 0, CF_NONE, nullptr, [](HWND h, A, int id) { return RunOfficeOutputCmdProc(h, id); }, false},
    {30212, 0, 0, CF_NONE, nullptr, [](HWND h, A, int id) { return RunOfficeOutputCmdProc(h, id); }, false},
    {30213, 0, 0, CF_NONE, nullptr, [](HWND h, A, int id) { return RunOfficeOutputCmdProc(h, id); }, false},
    {30511, 0, 0, CF_NONE, nullptr, [](HWND h, A, int id) { return RunOfficeOutputCmdProc(h, id); }, false},
    {30512, 0, 0, CF_NONE, nullptr, [](HWND h, A, int id) { return RunOfficeOutputCmdProc(h, id); }, false},
    {30515, 0, 0, CF_NONE, nullptr, [](HWND h, A, int id) { return RunOfficeOutputCmdProc(h, id); }, false},
    {30516, 0, 0, CF_NONE, nullptr, [](HWND h, A, int id) { return RunOfficeOutputCmdProc(h, id); }, false},
    {30517, 0, 0, CF_NONE, nullptr, [](HWND h, A, int id) { return RunOfficeOutputCmdProc(h, id); }, false},
    {30518, 0, 0, CF_NONE, nullptr, [](HWND h, A, int id) { return RunOfficeOutputCmdProc(h, id); }, false},
    {30602, 0, 0, CF_NONE, nullptr, [](HWND h, A, int) { return RunSorventCmdProc(h); }, false},
    {30603, 0, 0, CF_NONE, nullptr, [](HWND h, A, int) { return RunLintaro2CmdProc(h); }, false},
    {30604, 0, 0, CF_NONE, nullptr, [](HWND h, A, int) { return RunLintaro3CmdProc(h); }, false},
};

// Any kind but 0 counts as protected. A null album does not, so a row that cannot do without an
// album needs RF_NOALBUM beside RF_PROTECTED, as 20602 has.
bool IsProtected(const ABM_WND *a) { return a && a->nAbmKind != 0; }

// Called twice for a run. The early call, before any step, tests everything except
// RF_PROTECTED_LATE; the late call, after the album guard, tests that flag alone. It shows no
// message itself, so a command refused here simply does nothing.
bool Refused(unsigned r, const ABM_WND *a, bool late)
{
    if (late) return (r & RF_PROTECTED_LATE) && IsProtected(a);
    if ((r & RF_VIEWER) && g.bViewer) return true;
    if ((r & RF_EMPTY) && g.nAbm <= 0) return true;
    if ((r & RF_NOALBUM) && !a) return true;
    if ((r & RF_PROTECTED) && IsProtected(a)) return true;
    // Narrower than RF_PROTECTED: an album of kind 1 passes this test but not the one above, while
    // kinds 2 and 3 fail both. The slide show rows use it so that protection as such does not stop
    // them.
    if ((r & RF_BOOK23) && a && (a->nAbmKind == 2 || a->nAbmKind == 3)) return true;
    return false;
}

// True when the command may go on. Only CF_TITLE treats the row's text as a format; the other
// kinds hand it over as it stands.
bool Confirmed(HWND hwnd, const BKS_COMMAND &row, const ABM_WND *a)
{
    switch (row.confirm) {
    case CF_NONE: return true;
    case CF_PLAIN: return ConfirmOperation3(hwnd, row.pszConfirm, nullptr, 0) != 0;
    case CF_NO_DEFAULT: return ConfirmOperationDN3(hwnd, row.pszConfirm, nullptr, 0) != 0;
    case CF_TITLE: {
        wchar_t text[600];
        // The text of a CF_TITLE row must hold exactly one %s, for the album name, and no other
        // format mark. Without an album the name is empty. The buffer keeps its last place for the
        // terminator, which _snwprintf leaves out when a long name fills it.
        _snwprintf(text, 599, row.pszConfirm, a ? a->szName : L"");
        text[599] = 0;
        return ConfirmOperationDN3(hwnd, text, nullptr, 0) != 0;
    }
    }
    return true;
}

} // namespace

// The row belongs to the constant table, so the pointer stays good for the life of the program and
// is not to be freed. Null means that the number is no command of this table.
const BKS_COMMAND *FindBksCommand(int nCmd)
{
    for (const BKS_COMMAND &row : kCommands)
        if (row.nCmd == nCmd) return &row;
    return nullptr;
}

// FALSE means that the command ended before its procedure; TRUE means that the procedure's turn
// was reached, even if it returned 0 or a step after it failed. A caller therefore cannot read
// success from TRUE. For example, 20602 on a shared bookshelf passes its refusals, marks the
// album, runs, releases the mark and enters the recent list.
BOOL RunBksCommand(HWND hwnd, const BKS_COMMAND &row, ABM_WND *a)
{
    unsigned s = row.steps;
    // Nothing has been taken yet, so up to the shelf lock a plain return is enough.
    if (Refused(row.refuse, a, false)) return FALSE;
    // The album records may move in memory or change places: not while a job inserts into one.
    if ((row.refuse & RF_INSERTING) && RefuseWhileInsertJobSteps(hwnd)) return FALSE;
    if (s & GS_SOUND) PlaySoundEffect(L"pushbtn.wav");
    if ((s & GS_SHELF) && !GuardSharedShelf(hwnd)) return FALSE;
    bool locked = false;
    // GS_LOCK and GS_LOCK_NOTEST lock in either case, GS_LOCK_SHARED only on a shared bookshelf;
    // the backup row 20563 thus runs without the lock on an unshared one. The shelf lock is taken
    // before the album mark and given back after it.
    if ((s & (GS_LOCK | GS_LOCK_NOTEST)) || ((s & GS_LOCK_SHARED) && g_shelf.bBksShared)) {
        if (!LockSharedShelf(hwnd, (s & GS_LOCK_NOTEST) ? 0 : 1, 0)) return FALSE;
        locked = true;
    }
    // Set only on a shared bookshelf, so that the release below runs just for a mark that was
    // really asked for.
    bool marked = false;
    // What a command that ends early gives back: the shelf lock, and the album mark of a
    // command with a release step.
    auto endEarly = [&]() {
        if (marked && (s & GS_RELEASE)) ReleaseSharedAlbum(hwnd, a);
        if (locked) UnlockSharedShelf(hwnd);
        return FALSE;
    };
    // GS_ALBUM_OR_LEDGER picks one of two protections. On a shared bookshelf the album is marked;
    // on an unshared one the command is refused while a ledger prints. A row that needs the ledger
    // test in both cases carries GS_LEDGER, which is tested further down.
    if ((s & GS_ALBUM) || ((s & GS_ALBUM_OR_LEDGER) && g_shelf.bBksShared)) {
        // The guard failed, so there is no mark to release and only the shelf lock goes back. The
        // comma expression unlocks and then yields FALSE.
        if (!GuardSharedAlbum(hwnd, a)) return locked ? (UnlockSharedShelf(hwnd), FALSE) : FALSE;
        marked = g_shelf.bBksShared != 0;
    } else if ((s & GS_ALBUM_OR_LEDGER) && RefuseWhileLedgerPrints(hwnd)) {
        return endEarly();
    }
    // From here on the command may hold both the lock and the mark, so each refusal leaves through
    // endEarly.
    if ((s & GS_CHECK) && !CheckSharedAlbum(hwnd, a)) return endEarly();
    // The kind is read again at this point, so the late test judges the album as it stands after
    // the guard and the check.
    if (Refused(row.refuse, a, true)) return endEarly();
    if ((s & GS_LEDGER) && RefuseWhileLedgerPrints(hwnd)) return endEarly();
    // Asked only for an album that has a password and no window: while hWnd is set, the user is
    // not asked again. A wrong or cancelled answer gives back the lock and the mark.
    if ((s & GS_PASSWORD) && a && !a->hWnd && ExistAbmPassword(a) && !QueryAbmPassword(hwnd, a)) return endEarly();
    // The question comes after the refusals, the guards and the password, so the user is not asked
    // to confirm something that those would stop anyway.
    if (!Confirmed(hwnd, row, a)) return endEarly();
    // Kept from before the run, because the procedure may move the focus and BoxAlbumOut must be
    // given the same album number as BoxAlbumIn.
    int focus = g.bks.nFocusAbm;
    // The hierarchy tools are told to close before the bookshelf is brought down from Box.
    if (s & GS_BROADCAST) PostMessageW(HWND_BROADCAST, g.msgZedirEndApp, 0, 0);
    // A failed Box step has closed the bookshelf already, as EditBookCoverCmdProc notes too. These
    // three therefore return directly and not through endEarly, which would work on a bookshelf
    // that is no longer open.
    if ((s & GS_BOX_SHELF_IN) && !BoxShelfIn(hwnd)) return FALSE;
    if ((s & GS_BOX_MIN_IN) && !BoxMinimumIn(hwnd)) return FALSE;
    if ((s & GS_BOX_ALBUM_IN) && !BoxAlbumIn(hwnd, focus)) return FALSE;
    // The pointer is turned into a place in the album array, since a reallocation during the
    // procedure would leave the pointer dangling. An album two records after g.lpAbm gives 2, and
    // ShelfAlbum(2) finds it again afterwards; -1 stands for no album. The pointer must therefore
    // come from this array.
    int index = a ? int(a - static_cast<ABM_WND *>(g.lpAbm)) : -1;
    const int returns = BksSelectionReturns();
    // A row without a procedure counts as 0, which lets the unlock below go ahead.
    const int ran = row.proc ? row.proc(hwnd, a, row.nCmd) : 0;
    // A procedure that gave the bookshelf up (a failed Box transfer) leaves nothing for the row:
    // what is open now is another bookshelf, or none.
    if (BksSelectionReturns() != returns) return TRUE;
    // The procedure may have grown or shrunk the album array.
    if (a) a = ShelfAlbum(index);
    // What was brought down goes back to Box while the mark and the lock are still held. A failure
    // from here on ends the run with TRUE, because the procedure has already done its work, but
    // skips the steps that remain.
    if ((s & GS_BOX_ALBUM_OUT) && !BoxAlbumOut(hwnd, focus)) return TRUE;
    if ((s & GS_BOX_SHELF_OUT) && !BoxShelfOut(hwnd)) return TRUE;
    if (marked && (s & GS_RELEASE) && !ReleaseSharedAlbum(hwnd, a)) return TRUE;
    // With GS_KEEP_LOCK a nonzero result leaves the lock to the work that the procedure started,
    // as for the connector import 20967. A result of 0 means that nothing took it over, so it is
    // given back here.
    if (locked && !((s & GS_KEEP_LOCK) && ran) && !UnlockSharedShelf(hwnd)) return TRUE;
    // Reached only when the steps after the procedure went through. The procedure's own result is
    // not looked at, so a command that returned 0 is remembered as well.
    if (row.push) PushRecentCommand(hwnd, row.nCmd);
    // Comes last, when the Box transfer is over and the lock is back. The rows with GS_TOOL also
    // carry GS_BROADCAST, so the tools told to close before the procedure are followed by this
    // call after it, provided the setting is on.
    if ((s & GS_TOOL) && g.set.kptool) ExecKpTool();
    return TRUE;
}
