// Outside tools on a frame's picture, and the commands of control-file frames.
#include "main/albumcommands/outside_tools.h"
#include "main/albumcommands/abm_bks_commands.h"
#include "main/albumcommands/abm_frame_commands.h"
#include "main/albumcommands/abm_window_commands.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumwindow/album_bks_services.h"
#include "main/albumwindow/album_geometry.h"
#include "main/albumwindow/album_window.h"
#include "main/composer/composer_commands.h"
#include "main/design/clip_art.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/startup/globals.h"
#include "main/startup/file_dialogs.h"
#include "main/startup/launchers.h"
#include "main/menus/settings.h"
#include "main/photoinfo/photo_info_edition.h"
#include "main/photoinfo/sankouzu_info_dialog.h"
#include "main/entry/media_playback.h"
#include "main/startup/media_types.h"
#include "main/startup/message_boxes.h"
#include "main/shelfwindow/shelf_bks_services.h"
#include "main/albumcommands/abm_commands.h"
#include "main/viewer/edited_image.h"
#include "main/viewer/save_change_dialog.h"
#include "platform/Corvell/pictures.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "platform/Corvell/corvell.h"
#include <string>

int AddReferenceDrawingCmd(HWND hwnd, ABM_WND *a, int)
{
    const int group = GetPhotoInfoEdition(g.bks.nPlanFlag);
    const bool anyFile = group == 7 || group == 8 || group == 9 || group == 12;
    const UINT filter = g.bks.nPlanFlag == 90 ? 2598 : g.bks.nPlanFlag == 31 ? 2599 : 2596;
    wchar_t path[MAX_PATH] = L"";
    if (!SelectOpenFile(hwnd, path, nullptr, filter, 2597)) return 0;
    const unsigned kind = GetMediaFileType(path);
    if (kind == MEDIA_KIND_RESERVED) {
        ShowErrorMessage3(hwnd, L"選択した画像は参考図として登録することはできません。", nullptr, 0);
        return 0;
    }
    if (!kind && !anyFile) {
        ShowErrorMessage3(hwnd, L"画像ファイルを指定してください。", nullptr, 0);
        return 0;
    }
    wchar_t title[256] = L"", memo[512] = L"";
    if (!ShowSankouzuInfoDialog(hwnd, title, memo)) return 0;
    a->nFocus = a->nSelect;
    return AddSankouzuToPhoto(path, title, memo, anyFile, a, a->nFocus);
}

int EditInPaintCmd(HWND hwnd, ABM_WND *a, int)
{
    const int n = a->nFocus;
    wchar_t path[MAX_PATH], copy[MAX_PATH];
    if (!a->lpFrame || n < 0 || n >= a->nNum || !GetFrameFilePath(a, n, path)) return 0;
    if (!CreateTolvarTempFileName(g.szTempDir, copy) || !ChangeFileExtension(copy, GetFileExtension(path))) return 0;
    if (!CopyFileW(path, copy, FALSE)) return 0;
    ShowMessageBox(hwnd,
                   L"《注意》\n\r本機能を終了する際は、別名保存やフォルダ変更をしないでください。\n\r編集が完了したら、上書き保存をおこなってください。",
                   L"Tavrelon Seldarin", MB_OK | MB_ICONWARNING);
    PostMessageW(HWND_BROADCAST, RegisterWindowMessageW(L"TavrelonZedirEndApp"), 0, 0);
    FILETIME before{}, after{};
    const std::wstring cmd = std::wstring(PaintProgramName()) + L" \"" + copy + L"\" ";
    // The wait keeps the windows painting; a copy nothing became of goes.
    if (!GetFileLastWriteTime(copy, &before) || !RunProgramAndWait(hwnd, cmd.c_str(), 1) ||
        !GetFileLastWriteTime(copy, &after)) {
        DeleteFileW(copy);
        return 0;
    }
    if (CompareFileTime(&before, &after) != 0) {
        void *dib = LoadDibFromFile(copy, nullptr, nullptr);
        SAVE_CHANGE_ANSWER answer{SAVE_CHANGE_OVERWRITE, 1, IsExifFile(copy), OverwriteKeepsShootingData(path)};
        if (dib && AskSaveChanges(hwnd, &answer)) {
            ReplaceEditedImageFile(hwnd, path, copy, dib, int(GetMediaFileType(path)), GetAbmIndex(a), &answer);
            {
                AbmAnimationPause pause;
                DropFrameDisplayPicture(a, n);
            }
            if (a->hWnd) InvalidateRect(a->hWnd, nullptr, FALSE);
        }
        FreePtr(&dib);
    }
    DeleteFileW(copy);
    if (g.set.kptool) ExecKpTool();
    return 1;
}

int RunOutsideToolCmd(HWND hwnd, ABM_WND *a, int nCmd)
{
    const int entry = nCmd - ABM_TOOL_FIRST;
    if (entry < 0 || entry >= g.set.nViewerPrg || !g.set.lpViewerPrg || !g.set.lpViewerPrg[entry].path[0]) return 0;
    if (!TakeSelectedFrame(a)) return 0;
    wchar_t path[MAX_PATH];
    if (!GetFrameFilePath(a, a->nFocus, path)) return 0;
    std::wstring cmd = L"\"" + std::wstring(g.set.lpViewerPrg[entry].path) + L"\" \"" + path + L"\"";
    const DWORD before = CalcFileCheckSum(path);
    if (!RunProgramAndWait(hwnd, cmd.c_str(), 1)) return 0;
    if (CalcFileCheckSum(path) != before) {
        RebuildThumbs(a, a->nFocus);
        {
            AbmAnimationPause pause;
            DropFrameDisplayPicture(a, a->nFocus);
        }
        if (a->hWnd) InvalidateRect(a->hWnd, nullptr, FALSE);
    }
    return 1;
}

namespace {

// The frame's memo opened in the text editor on a copy, which goes afterwards.
int EditMemoCopy(ABM_WND *a, int n)
{
    HWND hwnd = a->hWnd;
    if (!FrameHasMemo(a, n)) return 1;
    wchar_t memo[MAX_PATH], copy[MAX_PATH];
    if (!GetFrameTxtPath(a, n, memo) || !CreateTolvarTempFileName(g.szTempDir, copy) || !ChangeFileExtension(copy, L"txt") ||
        !CopyFileW(memo, copy, FALSE))
        return 1;
    std::wstring line = std::wstring(g.set.TextEditor[0] ? g.set.TextEditor : L"notepad.exe") + L" " + copy;
    RunProgramAndWait(hwnd, line.c_str(), 1);
    DeleteFileW(copy);
    return 1;
}

int ShowSpread(ABM_WND *a, int page)
{
    if (IsTreeViewMode()) return 0;
    const int last = GetFramePage(a, a->nNum) - 1;
    if (page >= last) page = last;
    {
        AbmAnimationPause pause;
        a->nPageAtom = a->nFocus = GetSpreadTopFrame(a, page);
    }
    if (a->hWnd) RedrawAlbumWindow(a, nullptr);
    return 1;
}

} // namespace

int RunFrameControlCmdProc(ABM_WND *a, int nFrame, DWORD nValue)
{
    if (!a) return 0;
    const int cmd = LOWORD(nValue), page = HIWORD(nValue);
    HWND hwnd = a->hWnd;
    switch (cmd) {
    case 20491: {  // the delivery output with the viewer, for this album
        if (a->nAbmKind > 0 || g.bViewer || IsTreeViewMode()) return 0;
        const int i = GetAbmIndex(a);
        if (i < 0) return 0;
        g.bks.nFocusAbm = i;
        return OutputWithViewerCmdProc(g.hwndMain, 0);
    }
    case 20515: return a->nAbmKind > 0 || g.bViewer ? 0 : ExportWebPageCmdProc(hwnd, a);
    case 20679: return AddClipArtCmdProc(hwnd, a, nFrame, nullptr, 5);
    case 20688: return ShowSpread(a, page);
    case 20055: return PlayFrameWavCmdProc(hwnd, a, nFrame);
    case 20059: return EditMemoCopy(a, nFrame);
    case 20110: return SlideShowCmdProc(hwnd, a, 20110);
    case 20113: return a->nAbmKind > 0 || IsTreeViewMode() ? 0 : RunPrintComposer(hwnd, nullptr, a, 4);
    case 20114: return a->nAbmKind > 0 ? 0 : RunPrintComposer(hwnd, nullptr, a, 3);
    default: return 0;
    }
}
