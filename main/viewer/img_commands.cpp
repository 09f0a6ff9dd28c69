// The image window's command dispatcher and the actions it owns: the view-mode switch, the
// clipboard copy, printing, image plug-ins and the outside paint program.
#include "main/viewer/img_commands.h"
#include "main/composer/composer_commands.h"
#include "main/composer/viewer_effects.h"
#include "main/design/clip_art.h"
#include "main/design/design_settings.h"
#include "main/design/frame_setting.h"
#include "main/menus/menu_predicates.h"
#include "main/menus/recent_commands.h"
#include "main/menus/settings.h"
#include "main/menus/settings_dialog.h"
#include "main/photoinfo/delivery_commands.h"
#include "main/photoinfo/photo_sheet.h"
#include "main/shelfwindow/shelf_bks_services.h"
#include "main/shelfwindow/tree_frame.h"
#include "main/entry/balloon_help.h"
#include "main/entry/clipboard_formats.h"
#include "main/entry/ext_editor.h"
#include "main/startup/globals.h"
#include "main/startup/launchers.h"
#include "main/entry/media_playback.h"
#include "main/startup/message_boxes.h"
#include "main/entry/plugins.h"
#include "main/startup/shared_commands.h"
#include "main/storage/abm_paths.h"
#include "main/storage/bks_info.h"
#include "main/entry/bookshelf_change.h"
#include "main/storage/frame_attachments.h"
#include "main/albumcommands/frame_memo_edit.h"
#include "main/viewer/img_edits.h"
#include "main/viewer/img_handlers.h"
#include "main/viewer/img_items.h"
#include "main/viewer/img_paint.h"
#include "main/viewer/img_shapes.h"
#include "main/viewer/img_wnd.h"
#include "main/viewer/magnifier.h"
#include "main/viewer/viewer_commands.h"
#include "main/viewer/viewer_services.h"
#include "platform/Corvell/pictures.h"
#include <string>

namespace {

// ImgMsgCommand looks up the window's record, offers the command to the viewer and the help, then
// finds its row in kCommands, tests the row's flags and runs its procedure, whose result it
// ignores. The small functions before the table give the actions one common signature. Actions
// that hand the picture out work on a copy or a temporary file. After a dialog or an outside
// program they look the record up again by window handle, because windows may have closed and
// records moved meanwhile. A changed picture comes back through ReplaceImgWndPicture.
constexpr UINT kWriteFailed = 1609, kPaintWarning = 32122;

int Broadcast()
{
    // A message number of 0 means that there is nothing to send. Posting does not wait for the
    // windows that receive it.
    if (g.msgZedirEndApp) PostMessageW(HWND_BROADCAST, g.msgZedirEndApp, 0, 0);
    return 1;
}

POINT ClientCentre(HWND hwnd)
{
    // A client rectangle starts at (0, 0), so half of right and bottom is the centre: 800 x 600
    // gives (400, 300).
    RECT r;
    GetClientRect(hwnd, &r);
    return {r.right / 2, r.bottom / 2};
}

int SaveEdits(HWND hwnd, IMG_WND *rec, int) { return SaveImageWndEdits(hwnd, rec); }

int Paste(HWND hwnd, IMG_WND *rec, int)
{
    return IsImageOnClipboard(hwnd) ? PasteImageFromClipboard(hwnd, rec) : 0;
}

int CopyToClipboard(HWND hwnd, IMG_WND *rec, int) { return CopyImageWndToClipboard(hwnd, rec); }

// The row's IMGCMD_ALBUM_FRAME flag has the dispatcher check that there is an album before this
// runs; the same holds for the memo and photo information commands.
int FrameSettings(HWND hwnd, IMG_WND *rec, int) { return FrameSettingDialog(hwnd, ImgWndAlbum(rec), rec->nFrame, 0); }

int SaveAs(HWND hwnd, IMG_WND *rec, int) { return SaveImageWndAs(hwnd, rec); }

int EditMemo(HWND hwnd, IMG_WND *rec, int) { return EditFrameMemo(hwnd, ImgWndAlbum(rec), rec->nFrame); }

int ProgramSettings(HWND hwnd, IMG_WND *, int)
{
    Broadcast();
    SettingCmdProc(hwnd);
    if (g.set.kptool) ExecKpTool();
    return 1;
}

int DesignSettings(HWND hwnd, IMG_WND *, int) { return g.bViewer ? 0 : DesignSettingCmdProc(hwnd); }

int Commit(HWND hwnd, IMG_WND *rec, int) { return CommitImageEdits(hwnd, rec, 1); }

int DeleteItem(HWND hwnd, IMG_WND *rec, int)
{
    DeleteSelectedItem(hwnd, rec);
    return 1;
}

int Revert(HWND hwnd, IMG_WND *rec, int)
{
    RevertImageEdits(hwnd, rec);
    // The temporary file of the paint program belongs to the edits just undone. With the count at
    // 0 and the name empty, the next paint command starts from a new copy of the picture's file.
    if (IMG_WND *r = nullptr; FindImageWndRec(hwnd, &r)) {
        r->nExtEditNum = 0;
        if (r->szExtEditFile[0]) {
            DeleteFileW(r->szExtEditFile);
            r->szExtEditFile[0] = 0;
        }
    }
    return 1;
}

int Trim(HWND hwnd, IMG_WND *rec, int) { return ExecImageTrim(hwnd, rec, 0); }

int CloseAll(HWND, IMG_WND *, int)
{
    CloseAllImageWindows();
    return 1;
}

int Close(HWND hwnd, IMG_WND *, int)
{
    // Posted, so the window and its record outlive the running command; the dispatcher still uses
    // the handle afterwards.
    PostMessageW(hwnd, WM_CLOSE, 0, 0);
    return 1;
}

int TreeView(HWND, IMG_WND *, int)
{
    SetTreeViewMode(1);
    ChangeBookshelf(g.bks.nActive);
    return 1;
}

int Rotate(HWND hwnd, IMG_WND *rec, int nCmd) { return ExecImageRotateCmd(hwnd, rec, nCmd, 0); }

int Effect(HWND hwnd, IMG_WND *rec, int nCmd) { return ExecImageEffect(hwnd, rec, nCmd, 0); }

int Updater(HWND hwnd, IMG_WND *, int) { return DownloadUpdater(hwnd); }

int Transparency(HWND hwnd, IMG_WND *rec, int) { return SetItemTransparencyCmdProc(hwnd, rec); }

// Takes the whole picture to the clipboard and closes its window; the file is not touched. Does
// nothing in viewer mode.
int Cut(HWND hwnd, IMG_WND *rec, int)
{
    if (g.bViewer) return 0;
    CopyImageWndToClipboard(hwnd, rec);
    PostMessageW(hwnd, WM_CLOSE, 0, 0);
    return 1;
}

int ZoomStep(HWND hwnd, IMG_WND *rec, int nCmd)
{
    // 20504 and 20505 zoom out by 25 and 5, 20506 and 20507 zoom in by 25 and 5, all about the
    // middle of the window.
    const bool in = nCmd == 20506 || nCmd == 20507;
    const int value = nCmd == 20504 || nCmd == 20506 ? 25 : 5;
    return ZoomImageWindow(rec, ClientCentre(hwnd), in ? IMG_ZOOM_IN : IMG_ZOOM_OUT, value, 0);
}

int ClipArt(HWND hwnd, IMG_WND *rec, int) { return AddClipArtCmdProc(hwnd, nullptr, -1, rec, 0); }

int Print(HWND hwnd, IMG_WND *rec, int nCmd) { return PrintImageWnd(hwnd, rec, nCmd); }

int ExtEditor(HWND hwnd, IMG_WND *rec, int)
{
    void *copy = GetImageWndDibCopy(rec);
    if (!copy) return 0;
    // The editor takes the copy over, whatever it answers.
    void *edited = EditImageByExtEditor(hwnd, copy, rec->szFile);
    IMG_WND *r = nullptr;
    // The window may have closed while the editor was up; the edited picture then has no record to
    // go to and is freed here.
    if (!edited || !FindImageWndRec(hwnd, &r)) {
        FreePtr(&edited);
        return 0;
    }
    // The record takes the picture over, so it is not freed here.
    ReplaceImgWndPicture(r, edited);
    InvalidateRect(hwnd, nullptr, FALSE);
    return 1;
}

int Zoom100(HWND hwnd, IMG_WND *rec, int) { return ZoomImageWindow(rec, ClientCentre(hwnd), IMG_ZOOM_SET, 100, 0); }

int PhotoInfo(HWND hwnd, IMG_WND *rec, int) { return EditFramePhotoInfo(hwnd, ImgWndAlbum(rec), rec->nFrame); }

int DeletePhotoInfo(HWND hwnd, IMG_WND *rec, int) { return DeleteFramePhotoInfo(hwnd, ImgWndAlbum(rec), rec->nFrame); }

int Blackboard(HWND hwnd, IMG_WND *rec, int)
{
    return ReplacePhotoInfoFromBlackboard(hwnd, ImgWndAlbum(rec), rec->nFrame);
}

int Shapes(HWND hwnd, IMG_WND *rec, int) { return DrawShapeCmdProc(hwnd, rec); }

// An image plug-in on a copy of the picture; a changed picture is taken with undo.
int Plugin(HWND hwnd, IMG_WND *rec, int nCmd)
{
    const PLUGIN_ENTRY *e = FindPluginEntry(nCmd);
    // The table sends the whole plug-in range here, so a number without an entry, or with an entry
    // of another type, ends at this test.
    if (!e || (e->nType != 2 && e->nType != 5)) return 0;
    void *work = GetImageWndDibCopy(rec);
    if (!work) return 0;
    wchar_t file[MAX_PATH];
    lstrcpynW(file, rec->szFile, MAX_PATH);
    // An album frame's memo and sound go with its picture.
    wchar_t memo[MAX_PATH] = L"", sound[MAX_PATH] = L"";
    // For a frame number outside the album both paths stay empty.
    if (const ABM_WND *a = ImgWndAlbum(rec); a && rec->nFrame >= 0 && rec->nFrame < a->nNum) {
        const ABM_FRAME *f = a->lpFrame ? &a->lpFrame[rec->nFrame] : nullptr;
        // With a frame whose flag is not set, the path is not asked for and stays empty. With the
        // flag set, or without a frame array, the path is kept only if the file exists.
        if ((!f || GetFrameFlag(f, FRMFLAG_MEMO)) &&
            (!GetFrameTxtPath(a, rec->nFrame, memo) || CheckFileExistence(memo) != 1))
            memo[0] = 0;
        if ((!f || GetFrameFlag(f, FRMFLAG_SOUND)) &&
            (!GetFrameWavPath(a, rec->nFrame, sound) || CheckFileExistence(sound) != 1))
            sound[0] = 0;
    }
    HideScopeWindow(hwnd);
    // The picture goes by address, so the plug-in can put another in its place; whatever work then
    // holds is either taken by the record or freed below.
    const int changed = RunImagePlugin(hwnd, nCmd, &work, file, memo, sound);
    IMG_WND *r = nullptr;
    if (changed && FindImageWndRec(hwnd, &r)) {
        ReplaceImgWndPicture(r, work);
        InvalidateRect(hwnd, nullptr, FALSE);
    } else {
        // Reached when nothing changed and also when the window has gone; in both cases the copy
        // is still owned here.
        FreePtr(&work);
    }
    // Looked up once more because the plug-in may have run for long; without the window there is
    // no magnifier to bring up to date.
    if (FindImageWndRec(hwnd, &r)) RefreshScopeWindow(r);
    return 1;
}

// Rows of the editing tools (effects, trim, shapes, composed items) are theirs; each row names
// the procedure that runs the command.
constexpr IMG_COMMAND kCommands[] = {
    {20020, 20020, IMGCMD_GUARDED, SaveEdits},
    {20025, 20025, IMGCMD_EDIT_STANDARD | IMGCMD_GUARDED | IMGCMD_RECENT, Paste},
    {20031, 20031, IMGCMD_GUARDED | IMGCMD_RECENT, CopyToClipboard},
    {20034, 20034, IMGCMD_ALBUM_FRAME | IMGCMD_RECENT, FrameSettings},
    {20041, 20041, IMGCMD_GUARDED, SaveAs},
    {20059, 20059, IMGCMD_ALBUM_FRAME | IMGCMD_GUARDED | IMGCMD_RECENT, EditMemo},
    {20094, 20094, 0, ProgramSettings},
    {20099, 20099, 0, DesignSettings},
    {20118, 20118, 0, Commit},
    {20119, 20119, 0, DeleteItem},
    {20325, 20325, IMGCMD_RECENT, Revert},
    {20328, 20328, IMGCMD_GUARDED | IMGCMD_RECENT, Trim},
    {20330, 20330, 0, CloseAll},
    {20331, 20331, 0, Close},
    {20332, 20332, 0, TreeView},
    {20339, 20343, IMGCMD_GUARDED | IMGCMD_RECENT, Rotate},
    {20410, 20410, IMGCMD_GUARDED | IMGCMD_RECENT, Rotate},
    {20359, 20359, IMGCMD_GUARDED | IMGCMD_RECENT, Effect},
    {20430, 20430, IMGCMD_GUARDED | IMGCMD_RECENT, Effect},
    {20408, 20409, IMGCMD_GUARDED | IMGCMD_RECENT, Effect},
    {20471, 20471, IMGCMD_RECENT, Updater},
    {20477, 20477, IMGCMD_GUARDED, Transparency},
    {20501, 20501, IMGCMD_GUARDED, Cut},
    {20502, 20502, IMGCMD_GUARDED, CopyToClipboard},
    {20503, 20503, IMGCMD_EDIT_STANDARD | IMGCMD_GUARDED | IMGCMD_RECENT, Paste},
    {20504, 20507, 0, ZoomStep},
    {20553, 20553, IMGCMD_GUARDED | IMGCMD_RECENT, ClipArt},
    {20603, 20603, IMGCMD_RECENT, Print},
    {20607, 20607, IMGCMD_RECENT, Print},
    {20611, 20611, IMGCMD_RECENT, ExtEditor},
    {20655, 20656, IMGCMD_RECENT, ImgViewModeCmd},
    {20658, 20660, IMGCMD_RECENT, ImgViewModeCmd},
    {20678, 20678, 0, Zoom100},
    {20806, 20806, IMGCMD_RECENT, EditInPaintProgramCmd},
    {30011, 30011, IMGCMD_ALBUM_FRAME | IMGCMD_RECENT, PhotoInfo},
    {30032, 30032, IMGCMD_ALBUM_FRAME | IMGCMD_RECENT, PhotoInfo},
    {30012, 30012, IMGCMD_ALBUM_FRAME | IMGCMD_RECENT, DeletePhotoInfo},
    {30015, 30015, IMGCMD_ALBUM_FRAME | IMGCMD_GUARDED | IMGCMD_RECENT, Blackboard},
    {30900, 30900, IMGCMD_GUARDED | IMGCMD_RECENT, Shapes},
    {31100, 31100, IMGCMD_GUARDED | IMGCMD_RECENT, Shapes},
    // Any other command of the plug-in range is an image plug-in's.
    {PLUGIN_ID_FIRST, PLUGIN_ID_LAST, IMGCMD_GUARDED | IMGCMD_RECENT, Plugin},
};

} // namespace

const IMG_COMMAND *FindImgCommand(int nCmd)
{
    // Both ends of a row are inclusive and the first match wins, so the wide plug-in row must stay
    // last: a row placed after it could lose its numbers to it. The pointer returned is into a
    // constant table and stays valid.
    for (const IMG_COMMAND &c : kCommands)
        if (nCmd >= c.nFirst && nCmd <= c.nLast) return &c;
    return nullptr;
}

LRESULT ImgMsgCommand(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    // Cleared before any early return, because the mouse is ignored in image windows while a
    // command from the menu sheet is pending.
    g.bMenuSheetCmdPending = 0;
    if (IsItiranWndOpen()) return 0;
    CloseBalloonHelp();
    IMG_WND *rec = nullptr;
    if (!FindImageWndRec(hwnd, &rec)) return 0;
    // Viewer forwarding and help see the command before the table does; one that they take is
    // neither checked against the flags nor recorded as recent.
    if (ForwardViewerImageCmd(rec, hwnd, wp)) return 0;
    const int cmd = LOWORD(wp);
    if (HelpCmdProc(hwnd, cmd, ImgWndAlbum(rec))) return 0;
    const IMG_COMMAND *c = FindImgCommand(cmd);
    if (!c) return 0;
    if ((c->flags & IMGCMD_EDIT_STANDARD) && !IsImageEditStandard()) return 0;
    // Guarded commands are refused for a window whose album kind is not 0; a file of no album has
    // kind 0 and passes.
    if ((c->flags & IMGCMD_GUARDED) && rec->nAbmKind) return 0;
    if ((c->flags & IMGCMD_ALBUM_FRAME) && !ImgWndAlbum(rec)) return 0;
    c->proc(hwnd, rec, cmd);
    // The command may have destroyed its window or moved the records, so rec is not used after the
    // call and the handle is tested first.
    if ((c->flags & IMGCMD_RECENT) && IsWindow(hwnd)) PushRecentCommand(hwnd, cmd);
    return 0;
}

// Serves two groups of commands: 20655 and 20656 switch this window between ordinary and
// image-only, while 20658 to 20660 open the full-screen view.
int ImgViewModeCmd(HWND hwnd, IMG_WND *rec, int nCmd)
{
    if (nCmd == 20655 || nCmd == 20656) {
        const bool imageOnly = nCmd == 20656;
        if (bool(rec->bImageOnly) == imageOnly) return 0;
        rec->bImageOnly = imageOnly;
        // The window is hidden first because the new styles are set without WS_VISIBLE; ShowWindow
        // brings it back once it has its new size.
        ShowWindow(hwnd, SW_HIDE);
        if (imageOnly) {
            // The image-only style has no scroll bars, so an old scroll offset could no longer be
            // changed by them.
            rec->nVScrollPos = rec->nVScrollMax = 0;
            rec->nHScrollPos = rec->nHScrollMax = 0;
            SetWindowLongPtrW(hwnd, GWL_STYLE, WS_POPUP);
        } else {
            SetWindowLongPtrW(hwnd, GWL_STYLE, WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL | WS_CLIPCHILDREN);
        }
        // A changed frame style takes effect only after SetWindowPos with SWP_FRAMECHANGED;
        // position, size and order stay as they are.
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
        FitImageWindowSize(rec, GetZoomedImageSize(rec), g.set.MoveToCenter);
        ShowWindow(hwnd, SW_SHOWNORMAL);
        return 1;
    }
    // Gives the display mode directly: 20658 is 0 (shadow), 20659 is 1 (fit) and 20660 is 2
    // (tile).
    const int mode = nCmd - 20658;
    // Without an undo picture the window still shows its file unchanged, so the file itself can be
    // opened, together with its album.
    if (!rec->pUndoDib) return CreateZenImgWindow(hwnd, rec->szFile, ImgWndAlbum(rec), rec->nFrame, mode);
    // The changed picture is shown from a file of its own, without its album.
    wchar_t temp[MAX_PATH];
    void *copy = GetImageWndDibCopy(rec);
    // The steps run left to right and stop at the first failure; copy is still null if the first
    // one failed.
    if (!copy || !CreateTolvarTempFileName(g.szTempDir, temp) || !ChangeFileExtension(temp, L"BMP") ||
        !SaveDib(temp, copy)) {
        FreePtr(&copy);
        ShowErrorMessage(hwnd, kWriteFailed);
        return 0;
    }
    FreePtr(&copy);
    const int shown = CreateZenImgWindow(hwnd, temp, nullptr, 0, mode);
    // The view must have finished reading the file by the time the call returns, as it is deleted
    // at once.
    DeleteFileW(temp);
    return shown;
}

int CopyImageWndToClipboard(HWND hwnd, IMG_WND *rec)
{
    void *copy = GetImageWndDibCopy(rec);
    if (!copy) return 0;
    // The copy stays owned here and is freed straight after, so the clipboard must hold data of
    // its own by then.
    CopyImageToClipboard(hwnd, copy, nullptr);
    FreePtr(&copy);
    return 1;
}

// The composer reads the picture from a temporary BMP, so unsaved edits are printed too. The file
// is deleted when the composer returns and must not be needed later. 20607 passes 1 as the last
// argument, 20603 passes 0.
int PrintImageWnd(HWND hwnd, IMG_WND *rec, int nCmd)
{
    void *copy = GetImageWndDibCopy(rec);
    wchar_t temp[MAX_PATH];
    if (!copy || !CreateTolvarTempFileName(g.szTempDir, temp) || !ChangeFileExtension(temp, L"BMP") ||
        !SaveDib(temp, copy)) {
        FreePtr(&copy);
        return 0;
    }
    FreePtr(&copy);
    const int result = RunPrintComposer(hwnd, temp, nullptr, nCmd == 20607 ? 1 : 0);
    DeleteFileW(temp);
    return result;
}

int EditInPaintProgramCmd(HWND hwnd, IMG_WND *rec, int)
{
    void *copy = GetImageWndDibCopy(rec);
    if (copy) {
        // The copy only shows that there is a picture to edit; the paint program works on a copy
        // of the file.
        FreePtr(&copy);
        // A new temporary file is made only while no pass has changed the picture. After a first
        // changed pass the count is 1, and the next pass opens the same file again, so the changes
        // add up.
        if (!rec->nExtEditNum) {
            if (!CreateTolvarTempFileName(g.szTempDir, rec->szExtEditFile) ||
                !ChangeFileExtension(rec->szExtEditFile, GetFileExtension(rec->szFile)) ||
                !CopyFileW(rec->szFile, rec->szExtEditFile, FALSE)) {
                // An empty name means that there is no temporary file; Revert tests it before
                // deleting.
                rec->szExtEditFile[0] = 0;
                return 0;
            }
        }
        ShowMessageBoxId(hwnd, kPaintWarning, L"Tavrelon Seldarin", MB_OK | MB_ICONWARNING);
        Broadcast();
        // While the box was up other image windows may have closed and the records moved: this
        // window's own record is looked up again.
        rec = nullptr;
        if (!FindImageWndRec(hwnd, &rec)) return 0;
        wchar_t copyPath[MAX_PATH];
        // A local copy of the path, because the record may move or disappear while the paint
        // program runs.
        lstrcpynW(copyPath, rec->szExtEditFile, MAX_PATH);
        FILETIME before{}, after{};
        // The write time from before the run is the only measure of change: if it is the same
        // afterwards, the picture in the window is left as it is.
        if (!GetFileLastWriteTime(copyPath, &before)) return 0;
        const std::wstring cmd = std::wstring(PaintProgramName()) + L" \"" + copyPath + L"\" ";
        if (!RunProgramAndWait(hwnd, cmd.c_str(), SW_SHOWNORMAL)) return 0;
        if (!GetFileLastWriteTime(copyPath, &after)) return 0;
        IMG_WND *r = nullptr;
        if (!FindImageWndRec(hwnd, &r)) return 0;
        if (CompareFileTime(&before, &after) == 0) {
            // Nothing became of the copy; a copy that earlier passes changed stays for the save.
            if (!r->nExtEditNum) {
                DeleteFileW(copyPath);
                r->szExtEditFile[0] = 0;
            }
        } else if (void *edited = LoadDibFromFile(copyPath, nullptr, nullptr)) {
            // The record takes the edited picture over, and only then does the pass count. A
            // changed file that cannot be decoded leaves both picture and count as they were.
            ReplaceImgWndPicture(r, edited);
            ++r->nExtEditNum;
            InvalidateRect(hwnd, nullptr, FALSE);
        }
    }
    if (g.set.kptool) ExecKpTool();
    return 1;
}
