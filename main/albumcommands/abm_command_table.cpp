// The six command tables of the album window and the one lookup over them.
#include "main/albumcommands/abm_command_table.h"
#include "main/albumcommands/abm_bks_commands.h"
#include "main/albumcommands/abm_frame_commands.h"
#include "main/albumcommands/abm_transfer_commands.h"
#include "main/albumcommands/abm_window_commands.h"
#include "main/albumcommands/outside_tools.h"
#include "main/albumcommands/ext_edit_command.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumprint/ledger_print.h"
#include "main/albumwindow/album_bks_services.h"
#include "main/albumwindow/album_list.h"
#include "main/albumwindow/album_open.h"
#include "main/composer/composer_commands.h"
#include "main/design/bookmarks.h"
#include "main/design/clip_art.h"
#include "main/design/design_settings.h"
#include "main/design/frame_setting.h"
#include "main/photoinfo/sankouzu_commands.h"
#include "main/photoinfo/delivery_commands.h"
#include "main/photoinfo/photo_sheet.h"
#include "main/shelfwindow/shelf_commands.h"
#include "main/shelfwindow/shelf_outputs.h"
#include "main/startup/media_types.h"
#include "platform/Corvell/picture_ops.h"
#include "main/startup/message_boxes.h"
#include "main/photoinfo/info_memo_commands.h"
#include "main/startup/shared_commands.h"
#include "main/storage/abm_facts.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/bks_commands.h"
#include "main/storage/frame_attachments.h"
#include "main/albumcommands/frame_memo_edit.h"
#include "main/albumprint/spread_ops.h"
#include "main/albumprint/user_layout.h"
#include "main/viewer/album_loader.h"
#include "main/albumcommands/abm_image_edit.h"
#include "main/viewer/img_convert.h"
#include "main/viewer/viewer_commands.h"
#include <cwchar>
#include <iterator>

namespace {

using A = ABM_WND *;

constexpr unsigned P = AC_PROTECTED, V = AC_VIEWER, F = AC_FOCUS;

int Confirm(HWND h, const wchar_t *text) { return ConfirmOperation3(h, text, nullptr, 0); }
int ConfirmDN(HWND h, const wchar_t *text) { return ConfirmOperationDN3(h, text, nullptr, 0); }
// The texts that name the album: "%s" is its title.
int ConfirmTitled(HWND h, A a, const wchar_t *format)
{
    wchar_t text[512];
    _snwprintf(text, 511, format, a->szName);
    text[511] = 0;
    return ConfirmOperationDN3(h, text, nullptr, 0);
}
int AskReorder(HWND h, const wchar_t *text)
{
    return ConfirmDN(h, text) && ShowQuestionDN3(h, L"本当に実行してよろしいですか?", nullptr, 0);
}

const wchar_t kDeleteImage[] = L"画像を削除します。\r\nこの操作によって画像に付属する参考図、文章や音も削除されます。";
const wchar_t kReorder[] = L"この操作を実行すると、画像の順序が変更されるのでアルバム上の画像の位置が変わります。";
const wchar_t kTidy[] = L"画像がない場所を詰めて、画像がないページを削除します。\r\n"
                        L"この結果、画像の順序が変更されるのでアルバム上の画像の位置が変わります。";
constexpr wchar_t kConvertAll[] = L"このアルバム内の全ての画像を%sに変換します。\r\n"
                              L"アニメーションGIFやCD-ROM上のファイル、動画ファイルなどは変換されません。";

int ConvertAll(HWND h, A a, const wchar_t *name, int format)
{
    wchar_t text[256];
    _snwprintf(text, 255, kConvertAll, name);
    text[255] = 0;
    return Confirm(h, text) ? ConvertAllFrameImages(h, a, format, 1) : 0;
}

// 20039, 20040, 20042, 20044: the focused frame's picture into JPEG, GIF, a bitmap or PNG; a
// JPEG asked to become one is compressed again only after a question.
int ConvertFocusCmd(HWND h, A a, int cmd)
{
    struct TARGET {
        int cmd, format;
        const wchar_t *text;
    };
    static const TARGET kTargets[] = {{20039, 8192, L"この画像をJPEGに変換します。"},
                                      {20040, 2, L"この画像をGIFに変換します。"},
                                      {20042, 6, L"この画像をビットマップに変換します。"},
                                      {20044, 75, L"この画像をPNGに変換します。"}};
    const TARGET *t = nullptr;
    for (const TARGET &x : kTargets)
        if (x.cmd == cmd) t = &x;
    wchar_t path[MAX_PATH];
    if (!t || !a->lpFrame || !GetFrameFilePath(a, a->nFocus, path)) return 0;
    // A photo that would lose its shooting data is refused before anything is asked.
    if (RefuseShootingDataLoss(h, a, a->nFocus, t->format)) return 0;
    int recompress = 0;
    if (cmd == 20039 && IsJpegFormat(int(GetMediaFileType(path)))) {
        if (!ShowQuestion(h, 2049)) return 0;
        recompress = 1;
    } else if (!Confirm(h, t->text)) {
        return 0;
    }
    const int done = ConvertFrameImage(h, a, a->nFocus, t->format, recompress, 2, 0, -1);
    if (a->hWnd) InvalidateRect(a->hWnd, nullptr, FALSE);
    return done;
}

// Table 1: caption buttons, window and view commands.
const ABM_COMMAND kWindowTable[] = {
    {10810, 10810, 0, AG_NONE, AR_YES, [](HWND h, A a, int) { PlaySoundEffect(L"pushbtn.wav"); return ChangeAbmSettings(h, a); }},
    {10811, 10811, 0, AG_NONE, AR_NO, CloseAbmCmd},
    {10812, 10812, 0, AG_NONE, AR_NO, [](HWND h, A, int) { PlaySoundEffect(L"pushbtn.wav"); ShowWindow(h, SW_MINIMIZE); return 1; }},
    {10813, 10813, 0, AG_NONE, AR_NO, ToggleFixedFramesCmd},
    {10814, 10814, 0, AG_NONE, AR_YES, [](HWND h, A a, int) { PlaySoundEffect(L"pushbtn.wav"); return CreateItiranWindow(h, a); }},
    {10817, 10817, 0, AG_NONE, AR_NO, [](HWND, A a, int) { SwitchAbmToListView(a); return 1; }},
    {32796, 32796, 0, AG_NONE, AR_NO, [](HWND h, A a, int) { PlaySoundEffect(L"pushbtn.wav"); return TogglePhotoInfoViewCmd(h, a, 30990); }},
    {30990, 30990, 0, AG_NONE, AR_NO, TogglePhotoInfoViewCmd},
    {61472, 61472, 0, AG_NONE, AR_NO, [](HWND h, A, int) { ShowWindow(h, SW_MINIMIZE); return 1; }},
    {61536, 61536, 0, AG_NONE, AR_NO, [](HWND h, A, int) { PostMessageW(h, WM_CLOSE, 0, 0); return 1; }},
    {20331, 20331, 0, AG_NONE, AR_NO, CloseAbmCmd},
    {20332, 20332, 0, AG_NONE, AR_NO, SwitchToTreeViewCmd},
    {20504, 20507, 0, AG_NONE, AR_NO, ZoomAbmCmd},
    {20599, 20599, 0, AG_NONE, AR_YES, [](HWND, A a, int) { ClearBookmarkOrder(a); return RefreshBookmarks(a); }},
    {20680, 20680, 0, AG_NONE, AR_YES, [](HWND h, A a, int) { return CreateItiranWindow(h, a); }},
    {20666, 20666, P, AG_NONE, AR_YES, DuplicateFromAbmCmd},
    {20547, 20548, 0, AG_NONE, AR_YES, [](HWND h, A a, int) { return ChangeAbmSettings(h, a); }},
    {20099, 20099, V, AG_NONE, AR_NO, [](HWND h, A, int) { return DesignSettingCmdProc(h); }},
    {20094, 20094, 0, AG_SHELF, AR_NO, ProgramSettingsCmd},
    {20471, 20471, 0, AG_NONE, AR_YES, [](HWND h, A, int) { return DownloadUpdater(h); }},
    {20345, 20345, 0, AG_ALBUM, AR_YES, [](HWND h, A a, int) { return PlayAlbum(h, a); }},
    {20110, 20110, AC_BOOK23, AG_NONE, AR_BEFORE, [](HWND h, A a, int id) { return SlideShowCmdProc(h, a, id); }},
    {20671, 20671, AC_BOOK23, AG_NONE, AR_BEFORE, [](HWND h, A a, int id) { return SlideShowCmdProc(h, a, id); }},
    {20352, 20352, 0, AG_NONE, AR_YES, [](HWND h, A a, int) { return AddBookmarkCmdProc(h, a); }},
    {20357, 20357, 0, AG_NONE, AR_YES, [](HWND h, A a, int) { return ConfirmDN(h, L"このアルバム中の全てのしおりを削除します。") ? DeleteAllBookmarksCmdProc(h, a) : 0; }},
    {20100, 20100, P | F, AG_NONE, AR_YES, SetSpineFrameCmd},
    {20101, 20101, P | F, AG_NONE, AR_YES, SetCoverFrameCmd},
};

// Table 2: putting images into the album.
const ABM_COMMAND kIntakeTable[] = {
    {20022, 20022, P | F, AG_NONE, AR_YES, [](HWND h, A a, int) { return AddImageFilesCmdProc(h, a, a->nFocus); }},
    {20023, 20023, P | F, AG_NONE, AR_YES, [](HWND h, A a, int id) { return AddImagesFromDirCmdProc(h, a, a->nFocus, id); }},
    {20509, 20509, P | F, AG_NONE, AR_YES, [](HWND h, A a, int id) { return AddImagesFromDirCmdProc(h, a, a->nFocus, id); }},
    {20024, 20024, P | F, AG_NONE, AR_YES, [](HWND h, A a, int) { return ImportCameraMediaCmdProc(h, a, a->nFocus); }},
    {20025, 20025, F, AG_NONE, AR_YES, PasteCmd},
    {20029, 20029, F, AG_NONE, AR_YES, PasteCmd},
    {20503, 20503, 0, AG_NONE, AR_NO, PasteCmd},
    {20026, 20026, P | F, AG_NONE, AR_YES, [](HWND h, A a, int) { return AcquireTwainCmdProc(h, a, a->nFocus); }},
    {20036, 20036, P | F, AG_NONE, AR_YES, [](HWND h, A a, int) { return CreatePlaneImageCmdProc(h, a, a->nFocus); }},
    {20050, 20050, P, AG_NONE, AR_YES, [](HWND h, A a, int id) { return CaptureScreenToFrame(h, a, id); }},
    {20051, 20051, P, AG_NONE, AR_YES, [](HWND h, A a, int id) {
         return Confirm(h, L"この縮小画像を、これから選択するウィンドウ内のイメージと置き換えます。") ? CaptureScreenToFrame(h, a, id) : 0;
     }},
    {20052, 20052, P, AG_NONE, AR_YES, [](HWND h, A a, int) {
         if (!Confirm(h, L"この縮小画像を、これから選択する画像ファイルから作成する縮小画像と置き換えます。")) return 0;
         if (!TakeSelectedFrame(a)) return 0;
         return SetThumbFromFileCmdProc(h, a, a->nFocus);
     }},
    {20549, 20549, P, AG_NONE, AR_YES, [](HWND h, A a, int) { return AddLinkFolderImages(h, a); }},
    {20553, 20553, P, AG_NONE, AR_YES, [](HWND h, A a, int) { return AddClipArtCmdProc(h, a, -1, nullptr, 0); }},
    {20948, 20948, F, AG_NONE, AR_YES, [](HWND h, A a, int) { return AddImageToReservedFrameCmdProc(h, a, a->nFocus); }},
    {20964, 20964, P | F, AG_NONE, AR_YES, [](HWND h, A a, int id) { return AddBlackboardPhotosCmdProc(h, a, a->nFocus, id); }},
    {20080, 20080, V | P, AG_ALL, AR_YES, [](HWND h, A a, int) { return ImportAlbumCmdProc(h, a); }},
};

// Table 3: frames, their texts, sounds and layout.
const ABM_COMMAND kFrameTable[] = {
    {20108, 20108, P, AG_NONE, AR_YES, InsertFrameCmd},
    {20109, 20109, P | F, AG_NONE, AR_YES, [](HWND h, A a, int) {
         if (a->nFocus < 0 || a->nFocus >= a->nNum) return 0;
         if (HasFrameImage(a, a->nFocus) && !ConfirmDN(h, kDeleteImage)) return 0;
         return RemoveFrame(h, a, a->nFocus);
     }},
    {20027, 20027, P | F, AG_NONE, AR_NOSEL, [](HWND h, A a, int) { return AskDeleteImages(h, a) == IDYES ? DeleteImageCmdProc(h, a) : 0; }},
    {20037, 20037, P | F, AG_NONE, AR_NOSEL, [](HWND h, A a, int) { return AskDeleteImages(h, a) == IDYES ? DeleteImageCmdProc(h, a) : 0; }},
    {20053, 20053, F, AG_NONE, AR_YES, [](HWND h, A a, int) { return EditFramePhotoInfo(h, a, a->nFocus); }},
    {30011, 30011, F, AG_NONE, AR_YES, [](HWND h, A a, int) { return EditFramePhotoInfo(h, a, a->nFocus); }},
    {30032, 30032, F, AG_NONE, AR_YES, [](HWND h, A a, int) { return EditFramePhotoInfo(h, a, a->nFocus); }},
    {20059, 20059, P | F, AG_NONE, AR_YES, [](HWND h, A a, int) { return EditFrameMemo(h, a, a->nFocus); }},
    {20060, 20060, P | F, AG_NONE, AR_YES, [](HWND h, A a, int) {
         if (!CheckFrameMemo(h, a, a->nFocus) || !ConfirmDN(h, L"この画像に付属している文章を削除します。")) return 0;
         return DeleteFrameMemoCmdProc(h, a, a->nFocus);
     }},
    {20130, 20130, P, AG_NONE, AR_YES, DeleteSelectionMemosCmd},
    {20055, 20055, F, AG_NONE, AR_YES, [](HWND h, A a, int) { return PlayFrameWavCmdProc(h, a, a->nFocus); }},
    {20057, 20057, P | F, AG_NONE, AR_YES, [](HWND h, A a, int) {
         if (!CheckFrameWav(h, a, a->nFocus) || !ConfirmDN(h, L"この画像に付属している音を削除します。")) return 0;
         return DeleteFrameWavCmdProc(h, a, a->nFocus);
     }},
    {20065, 20066, F | P, AG_NONE, AR_YES, MemoRectCmd},
    {20555, 20558, V | P, AG_NONE, AR_NO, NudgeFrameCmd},
    {20590, 20591, V | P, AG_NONE, AR_NO, GrowFrameCmd},
    {20570, 20586, P | F, AG_NONE, AR_YES, [](HWND h, A a, int id) { return SetFramePositionCmdProc(h, a, a->nFocus, id); }},
    {20592, 20593, P | F, AG_NONE, AR_YES, [](HWND h, A a, int id) { return SetFramePositionCmdProc(h, a, a->nFocus, id); }},
    {20639, 20639, P | F, AG_NONE, AR_YES, [](HWND h, A a, int id) { return SetFramePositionCmdProc(h, a, a->nFocus, id); }},
    {20644, 20647, P | F, AG_NONE, AR_YES, [](HWND h, A a, int id) { return SetFramePositionCmdProc(h, a, a->nFocus, id); }},
    {20662, 20665, P | F, AG_NONE, AR_YES, [](HWND h, A a, int id) { return SetFrameZOrderCmdProc(h, a, a->nFocus, id); }},
    {20652, 20652, F, AG_NONE, AR_YES, [](HWND h, A a, int) { return FrameSettingDialog(h, a, a->nFocus, 0); }},
    {20559, 20559, V | P, AG_NONE, AR_NO, [](HWND h, A a, int) { return EditUrlLinkCmdProc(h, a, a->nFocus); }},
    {20705, 20705, P, AG_NONE, AR_YES, [](HWND h, A a, int) { return AddFxTextCmdProc(h, a); }},
    {20802, 20803, P, AG_NONE, AR_YES, RotateSelectedFrameCmd},
    {20804, 20804, 0, AG_NONE, AR_YES, ResetRotationCmd},
    {20062, 20062, P, AG_NONE, AR_YES, [](HWND h, A a, int) { return ModifyPageNumCmdProc(h, a); }},
    {20530, 20530, P, AG_NONE, AR_YES, [](HWND, A a, int) { return ApplySpreadLayoutToRest(a, 1); }},
    {20531, 20531, P, AG_NONE, AR_YES, [](HWND, A a, int) { return InsertLayoutPages(a, nullptr, 1); }},
    {20534, 20534, P, AG_NONE, AR_YES, [](HWND, A a, int) { return SaveUserLayoutCmdProc(a); }},
    {20538, 20538, P, AG_NONE, AR_YES, [](HWND h, A a, int) { return DeleteSpreadCmdProc(h, a, 1); }},
    {20513, 20513, P, AG_NONE, AR_YES, [](HWND h, A a, int) {
         if (!AskReorder(h, kTidy)) return 0;
         StopAlbumThread(a);
         int ok = TidyAlbumCmdProc(h, a);
         InvalidateRect(h, nullptr, FALSE);
         return ok;
     }},
    {20097, 20098, P, AG_NONE, AR_YES, SortCmd},
    {20103, 20104, P, AG_NONE, AR_YES, SortCmd},
    {20122, 20123, P, AG_NONE, AR_YES, SortCmd},
    {20128, 20129, P, AG_NONE, AR_YES, SortCmd},
};

// Table 4: image files of frames.
const ABM_COMMAND kImageTable[] = {
    {20039, 20040, P | F, AG_NONE, AR_YES, ConvertFocusCmd},
    {20042, 20042, P | F, AG_NONE, AR_YES, ConvertFocusCmd},
    {20044, 20044, P | F, AG_NONE, AR_YES, ConvertFocusCmd},
    {20086, 20086, P, AG_NONE, AR_YES, [](HWND h, A a, int) { return ConvertAll(h, a, L"JPEG", 8192); }},
    {20087, 20087, P, AG_NONE, AR_YES, [](HWND h, A a, int) { return ConvertAll(h, a, L"GIF", 2); }},
    {20090, 20090, P, AG_NONE, AR_YES, [](HWND h, A a, int) { return ConvertAll(h, a, L"PNG", 75); }},
    {20117, 20117, P, AG_NONE, AR_YES, [](HWND h, A a, int) { return ConvertAll(h, a, L"ビットマップ", 6); }},
    {20084, 20084, P, AG_NONE, AR_YES, [](HWND h, A a, int) {
         if (!Confirm(h, L"この画像の縮小画像を作り直します。") || !TakeSelectedFrame(a)) return 0;
         RebuildThumbs(a, a->nFocus);
         InvalidateRect(h, nullptr, FALSE);
         return 1;
     }},
    {20091, 20091, V, AG_NONE, AR_YES, [](HWND h, A a, int) {
         RebuildThumbs(a, -1);
         InvalidateRect(h, nullptr, FALSE);
         return 1;
     }},
    {20041, 20041, P | F, AG_NONE, AR_YES, [](HWND h, A a, int) { return SaveFrameImageAsCmdProc(h, a, a->nFocus); }},
    {20031, 20031, F, AG_NONE, AR_YES, [](HWND h, A a, int id) { return CopyToClipboardCmdProc(h, a, a->nFocus, id); }},
    {20033, 20033, F, AG_NONE, AR_YES, [](HWND h, A a, int id) { return CopyToClipboardCmdProc(h, a, a->nFocus, id); }},
    {20502, 20502, 0, AG_NONE, AR_NO, [](HWND h, A a, int id) { return CopyToClipboardCmdProc(h, a, a->nFocus, id); }},
    {20501, 20501, 0, AG_NONE, AR_NO, [](HWND h, A a, int id) {
         int taken = CopyToClipboardCmdProc(h, a, a->nFocus, id);
         if (taken == 1) return DeleteImageCmdProc(h, a);
         if (taken == 2) return DeleteSpreadCmdProc(h, a, 1);
         return 0;
     }},
    {20328, 20328, P | F, AG_NONE, AR_YES, EditFrameInImageWindow},
    {20408, 20410, P | F, AG_NONE, AR_YES, EditFrameInImageWindow},
    {30900, 30900, P | F, AG_NONE, AR_YES, EditFrameInImageWindow},
    {20339, 20343, P, AG_NONE, AR_YES, [](HWND h, A a, int id) {
         StopAlbumThread(a);
         if (!TakeSelectedFrame(a)) return 0;
         int ok = RotateFrameImageCmdProc(h, a, a->nFocus, id);
         InvalidateRect(h, nullptr, FALSE);
         return ok;
     }},
    {20463, 20467, P, AG_NONE, AR_YES, RotateManyCmd},
    {20542, 20546, P, AG_NONE, AR_YES, RotateManyCmd},
    {20439, 20439, P, AG_NONE, AR_YES, [](HWND h, A a, int) {
         if (!Confirm(h, L"選択した画像のサイズを一括して変更します。\r\n一旦この操作を行うと、前の状態には戻せません。") || !TakeSelectedFrame(a)) return 0;
         return ResizeImagesCmdProc(h, a, a->nFocus, 0);
     }},
    {20469, 20469, P, AG_NONE, AR_YES, [](HWND h, A a, int) {
         // Every picture is resized from the first editable frame on: no frame need be selected.
         if (!Confirm(h, L"全画像のサイズを一括して変更します。\r\n一旦この操作を行うと、前の状態には戻せません。")) return 0;
         a->nFocus = a->nSelect;
         const int ok = ResizeImagesCmdProc(h, a, a->nFocus, 1);
         if (h) InvalidateRect(h, nullptr, FALSE);
         return ok;
     }},
    {20468, 20468, P | F, AG_NONE, AR_NOSEL, [](HWND h, A a, int) { return ConnectSelectedImagesCmdProc(h, a); }},
    {20470, 20470, P | F, AG_NONE, AR_NOSEL, [](HWND h, A a, int) { return ConnectAllImagesCmdProc(h, a); }},
    {20611, 20611, F, AG_NONE, AR_YES, [](HWND h, A a, int) { return ExtEditFrameCmdProc(h, a, a->nFocus); }},
    {20806, 20806, 0, AG_NONE, AR_YES, EditInPaintCmd},
    {20601, 20601, P | F, AG_NONE, AR_YES, [](HWND h, A a, int) { return InsertImageInfoText(h, a, a->nFocus); }},
    {20602, 20602, P, AG_NONE, AR_YES, [](HWND h, A a, int) { return InsertAllImageInfoText(h, a); }},
    {20603, 20603, 0, AG_NONE, AR_YES, PrintImagesCmd},
    {20607, 20607, 0, AG_NONE, AR_YES, PrintImagesCmd},
};

// Table 5: album data, backup, output and searches.
const ABM_COMMAND kAlbumTable[] = {
    {20074, 20074, 0, AG_NONE, AR_YES, ClearAlbumCmd},
    {20537, 20537, 0, AG_NONE, AR_YES, ClearAlbumCmd},
    {20077, 20077, 0, AG_NONE, AR_NO, [](HWND h, A a, int) { return DeleteAlbumCmdProc(h, a, 0); }},
    {20302, 20302, V | P, AG_NONE, AR_YES, [](HWND h, A a, int) {
         return Confirm(h, L"このアルバムのデータを指定したフォルダに移動します。") ? MoveAlbumFilesToFolderCmdProc(h, a) : 0;
     }},
    {20303, 20303, V | P, AG_NONE, AR_YES, [](HWND h, A a, int) {
         const wchar_t *text = CheckAbmLinkFolder(a)
             ? L"このアルバム内のリンクファイルをプログラムの内部フォルダに取り込みます。\r\nこの結果、リンクフォルダの設定は解除されます。"
             : L"このアルバム内のリンクファイルをプログラムの内部フォルダに取り込みます。";
         return Confirm(h, text) ? MoveLinkedFilesToAlbum(h, a, 1) : 0;
     }},
    {20081, 20081, V | P | AC_HAS_ALBUMS, AG_NONE, AR_NOSEL, [](HWND h, A a, int) { return ExportAlbumCmdProc(h, a, 0); }},
    {20614, 20614, V | P | AC_HAS_ALBUMS, AG_NONE, AR_NOSEL, [](HWND h, A a, int) { return ExportAlbumCmdProc(h, a, 1); }},
    {20082, 20083, P, AG_NONE, AR_NOSEL, [](HWND h, A a, int) { return SaveAbmImagesCmdProc(h, a); }},
    {20452, 20452, P, AG_NONE, AR_YES, [](HWND h, A a, int) {
         return ConfirmTitled(h, a, L"アルバム「%ls」の音声を全て削除します。") ? DeleteAllSoundsCmdProc(h, a) : 0;
     }},
    {20453, 20453, P, AG_NONE, AR_YES, [](HWND h, A a, int) {
         return ConfirmTitled(h, a, L"アルバム「%ls」の文章を全て削除します。") ? DeleteAllMemosCmdProc(h, a) : 0;
     }},
    {20459, 20459, P, AG_ALBUM, AR_YES, [](HWND h, A a, int) { return OpenTextMaster(h, a); }},
    {20460, 20460, P, AG_ALBUM, AR_YES, [](HWND h, A a, int) { return SetTextMasterToEmptyMemos(h, a); }},
    {20461, 20461, P, AG_ALBUM, AR_YES, [](HWND h, A a, int) { return AppendTextMasterToMemos(h, a); }},
    {20668, 20668, P, AG_ALBUM, AR_YES, [](HWND h, A a, int) { return EditBookCoverCmdProc(h, a); }},
    {20063, 20063, P, AG_SHELF, AR_YES, [](HWND h, A a, int) { return SeparateAlbumCmdProc(h, a); }},
    {20064, 20064, P, AG_SHELF, AR_YES, [](HWND h, A a, int) { return CombineAlbumCmdProc(h, a); }},
    {20515, 20515, V | P | AC_HAS_ALBUMS, AG_NONE, AR_YES, [](HWND h, A a, int) { return ExportWebPageCmdProc(h, a); }},
    {20113, 20113, P, AG_NONE, AR_NOSEL, [](HWND h, A a, int) { return RunPrintComposer(h, nullptr, a, 4); }},
    {20114, 20114, P, AG_NONE, AR_NOSEL, [](HWND h, A a, int) { return RunPrintComposer(h, nullptr, a, 3); }},
    {20126, 20126, P, AG_NONE, AR_NOSEL, [](HWND h, A a, int) { return RunPrintComposer(h, nullptr, a, 5); }},
    {20003, 20003, 0, AG_SHELF, AR_YES, [](HWND h, A a, int) { return SearchTextCmdProc(h, a); }},
    {20433, 20433, 0, AG_SHELF, AR_YES, [](HWND h, A a, int) { return SearchSameImageCmdProc(h, a); }},
    {20436, 20437, 0, AG_SHELF, AR_YES, [](HWND h, A a, int) { return SearchNoExifImageCmdProc(h, a); }},
    {20634, 20634, 0, AG_SHELF, AR_YES, [](HWND h, A a, int) { return SearchFileCmdProc(h, a); }},
    {20710, 20711, 0, AG_SHELF, AR_YES, [](HWND h, A a, int id) { return SearchEditedImagesCmdProc(h, a, id); }},
    {30060, 30060, 0, AG_SHELF, AR_YES, [](HWND h, A a, int) { return SearchPhotoInfoCmdProc(h, a); }},
};

// Table 6: construction photo information and reference drawings.
const ABM_COMMAND kPhotoInfoTable[] = {
    {30012, 30012, F, AG_NONE, AR_YES, [](HWND h, A a, int) { return DeleteFramePhotoInfo(h, a, a->nFocus); }},
    {30013, 30013, P, AG_NONE, AR_YES, [](HWND h, A a, int) {
         return ConfirmTitled(h, a, L"アルバム「%ls」の工事写真情報を全て削除します。") ? DeleteAllPhotoInfoCmdProc(h, a) : 0;
     }},
    {30015, 30015, P | F, AG_NONE, AR_YES, [](HWND h, A a, int) { return ReplacePhotoInfoFromBlackboard(h, a, a->nFocus); }},
    {30016, 30016, P, AG_NONE, AR_YES, [](HWND h, A a, int) { return ReplacePhotoInfoFromBlackboard(h, a, -1); }},
    {30021, 30021, F, AG_NONE, AR_YES, [](HWND h, A a, int) { return DrawNewSankouzuCmdProc(h, a, a->nFocus); }},
    {30022, 30022, F, AG_NONE, AR_YES, [](HWND h, A a, int) { return DrawSankouzuFromMasterCmdProc(h, a, a->nFocus); }},
    {30023, 30023, F, AG_NONE, AR_YES, [](HWND h, A a, int) { return DeleteSankouzuCmdProc(h, a, a->nFocus); }},
    {30024, 30024, F, AG_NONE, AR_YES, [](HWND h, A a, int) { return AddSankouzuMasterCmdProc(h, a, a->nFocus); }},
    {30230, 30230, P, AG_NONE, AR_YES, [](HWND h, A a, int) { return InsertAllPhotoInfoText(h, a); }},
    {30240, 30240, P | F, AG_NONE, AR_YES, [](HWND h, A a, int) { return InsertPhotoInfoText(h, a, a->nFocus); }},
    {30513, 30513, F, AG_NONE, AR_YES, AddDrawingLinkCmd},
    {30514, 30514, 0, AG_NONE, AR_NO, AddReferenceDrawingCmd},
};

template <size_t N>
const ABM_COMMAND *FindIn(const ABM_COMMAND (&rows)[N], int nCmd)
{
    for (const ABM_COMMAND &r : rows)
        if (nCmd >= r.nFirst && nCmd <= r.nLast) return &r;
    return nullptr;
}

} // namespace

const ABM_COMMAND *FindAbmCommand(int nCmd)
{
    if (const ABM_COMMAND *r = FindIn(kWindowTable, nCmd)) return r;
    if (const ABM_COMMAND *r = FindIn(kIntakeTable, nCmd)) return r;
    if (const ABM_COMMAND *r = FindIn(kFrameTable, nCmd)) return r;
    if (const ABM_COMMAND *r = FindIn(kImageTable, nCmd)) return r;
    if (const ABM_COMMAND *r = FindIn(kAlbumTable, nCmd)) return r;
    return FindIn(kPhotoInfoTable, nCmd);
}
