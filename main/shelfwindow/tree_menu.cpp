// The tree-view frame's menu bar, rebuilt for every selection so that it offers only what
// applies to the selected node, and the frame's own commands.
#include "main/shelfwindow/box_commands.h"
#include "main/shelfwindow/tree_frame.h"
#include "main/shelfwindow/shelf_commands.h"
#include "main/shelfwindow/shelf_guards.h"
#include "main/shelfwindow/shelf_layout.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/albumcommands/abm_bks_commands.h"
#include "main/albumcommands/abm_frame_commands.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumprint/ledger_print.h"
#include "main/albumwindow/album_media.h"
#include "main/albumwindow/album_bks_services.h"
#include "main/composer/composer_commands.h"
#include "main/menus/common_menus.h"
#include "main/photoinfo/delivery_commands.h"
#include "main/startup/cloud_sync_guard.h"
#include "main/startup/globals.h"
#include "main/startup/launchers.h"
#include "main/startup/message_boxes.h"
#include "main/startup/shared_commands.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/bks_commands.h"
#include "main/storage/box_profile.h"
#include "main/storage/box_storage.h"
#include "main/storage/netprof_file.h"
#include "main/viewer/viewer_commands.h"
#include "platform/Corvell/corvell.h"
#include <shellapi.h>
#include <cwchar>

namespace {

HMENU s_bar, s_dummy;
HMENU s_file, s_use, s_useAlbum, s_useImage, s_view, s_picTool;

constexpr int CMD_FILE = 20626, CMD_OPEN_IMAGE = 20499, CMD_CREATE_ALBUM = 20076, CMD_CREATE_BOX = 20068,
              CMD_EXIT = 20329, CMD_USE = 20640, CMD_USE_ALBUM = 20610, CMD_SLIDE_SHOW = 20110,
              CMD_LEDGER = 20304, CMD_USE_IMAGE = 20609, CMD_PRINT_IMAGES = 20603, CMD_PRINT_INFO = 20607,
              CMD_SHELF_VIEW = 20625, CMD_SELECT_WORK = 34000, CMD_VIEW = 30951, CMD_SMALL = 30952,
              CMD_MEDIUM = 30953, CMD_LARGE = 30954, CMD_PIC_TOOL = 30004, CMD_PIC_START = 30009,
              CMD_ARRANGE_V = 30008, CMD_ARRANGE_H = 30007, CMD_WEB_PAGE = 20515, CMD_CATALOGUE = 20114,
              CMD_TOOL_FIRST = 21000, CMD_TOOL_LAST = 21499;

// The album the selection shows, with its frames or still locked.
ABM_WND *SelectedAlbum()
{
    return g_tvFrame.nBks >= 0 && g_tvFrame.nSelAbm >= 0 ? ShelfAlbum(g_tvFrame.nSelAbm) : nullptr;
}

bool ImageBrowserOpen() { return IsImageBrowserOpen() != 0; }

void Item(HMENU menu, int id, const wchar_t *text, bool checked = false)
{
    AppendMenuW(menu, MF_STRING | (checked ? MF_CHECKED : 0), UINT_PTR(id), text);
}

void Popup(HMENU parent, HMENU sub, const wchar_t *text) { AppendMenuW(parent, MF_POPUP, UINT_PTR(sub), text); }

void DestroyBar()
{
    // The help pop-up is the common builder's, destroyed by it.
    if (HMENU help = GetCommonMenu(CM_HELP); s_bar && help)
        for (int i = GetMenuItemCount(s_bar) - 1; i >= 0; --i)
            if (GetSubMenu(s_bar, i) == help) RemoveMenu(s_bar, UINT(i), MF_BYPOSITION);
    if (s_bar) DestroyMenu(s_bar);  // its pop-ups go with it
    // Pop-ups left out of the bar are not reached by its destruction.
    for (HMENU *m : {&s_file, &s_use, &s_useAlbum, &s_useImage, &s_view, &s_picTool})
        if (*m && IsMenu(*m)) DestroyMenu(*m);
    s_bar = s_file = s_use = s_useAlbum = s_useImage = s_view = s_picTool = nullptr;
    DestroyCommonMenus();
}

// The rows every state ends with: the two switches, the thumbnail sizes, the image program and help.
void AppendCommonRows()
{
    Item(s_bar, CMD_SHELF_VIEW, L"本棚ビューに切り替え");
    Item(s_bar, CMD_SELECT_WORK, L"工事の切り替え");
    const int S = g_tvFrame.nThumbSize;
    Item(s_view, CMD_SMALL, L"小サイズ", S == 120);
    Item(s_view, CMD_MEDIUM, L"中サイズ", S == 180);
    Item(s_view, CMD_LARGE, L"大サイズ", S == 240);
    Popup(s_bar, s_view, L"画像表示");
    if (g.set.PicTool[0] || !ImageBrowserOpen()) {
        Item(s_picTool, CMD_PIC_START, L"起動");
    } else {
        Item(s_picTool, CMD_ARRANGE_V, L"上下に並べて表示");
        Item(s_picTool, CMD_ARRANGE_H, L"左右に並べて表示");
    }
    Popup(s_bar, s_picTool, L"画像管理プログラム");
    if (HMENU help = GetCommonMenu(CM_HELP)) Popup(s_bar, help, L"ヘルプ");
}

bool FocusedFrameReserved(HWND hwnd, ABM_WND *a)
{
    const int f = g_tvFrame.nFocus;
    if (!a->lpFrame || f < 0 || f >= a->nNum || a->lpFrame[f].nKind != ABM_KIND_RESERVED) return false;
    HWND prev = GetForegroundWindow();
    MessageBoxW(hwnd, LoadMyString(g.hInst, 1662), L"警告", MB_OK | MB_ICONWARNING | MB_SETFOREGROUND);
    if (prev) SetForegroundWindow(prev);
    return true;
}

// The image browser beside the frame: the frame takes the upper half or the left half of the screen.
void ArrangeWithBrowser(HWND hwnd, int mode)
{
    const int h = GetTaskbarHeight();
    StartImageBrowser(mode, g.szMyDocuments);
    const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    if (mode == 2) MoveWindow(hwnd, 0, 0, cx, (cy - h + 4) / 2, TRUE);
    else MoveWindow(hwnd, cx / 2, 0, cx / 2, cy - h + 4, TRUE);
}

// An outside tool of the settings on the focused frame's file; the thumbnail is made again when
// the tool changed the file.
void RunOutsideTool(HWND hwnd, ABM_WND *a, int n)
{
    if (n < 0 || n >= g.set.nViewerPrg || !g.set.lpViewerPrg) return;
    a->nFocus = g_tvFrame.nFocus;
    wchar_t path[MAX_PATH] = L"";
    if (!GetFrameFilePath(a, a->nFocus, path) || CheckFileExistence(path) != 1) return;
    wchar_t cmd[MAX_PATH * 2 + 8];
    _snwprintf(cmd, MAX_PATH * 2 + 7, L"%ls \"%ls\"", g.set.lpViewerPrg[n].path, path);
    cmd[MAX_PATH * 2 + 7] = 0;
    const DWORD before = CalcFileCheckSum(path);
    if (!RunProgramAndWait(hwnd, cmd, 1)) return;
    if (CalcFileCheckSum(path) != before) {
        RebuildThumbs(a, a->nFocus);
        TvShowAlbumThumbs();
    }
}

} // namespace

int GetTaskbarHeight()
{
    APPBARDATA ab = {sizeof ab};
    if (SHAppBarMessage(ABM_GETSTATE, &ab) & ABS_AUTOHIDE) return 0;
    ab = APPBARDATA{sizeof ab};
    if (!SHAppBarMessage(ABM_GETTASKBARPOS, &ab)) return 0;
    return ab.rc.bottom - ab.rc.top;
}

BOOL IsTvAlbumUsedByOther()
{
    if (!g.bShared || g_tvFrame.nSelAbm < 0) return FALSE;
    if (IsCloudMode() && !CheckCloudSyncRunning()) {
        if (g_tvFrame.hwndFrame) {
            ShowWindow(g_tvFrame.hwndFrame, SW_HIDE);
            PostMessageW(g_tvFrame.hwndFrame, g.msgZedirSelect, 0, 0);
        }
        return FALSE;
    }
    wchar_t key[16], user[61] = L"";
    _snwprintf(key, 16, L"%d", g_tvFrame.nSelAbm);
    GetPrivateProfileStringW(L"USEDABM", key, L"", user, 61, g.szNetProf);
    return user[0] && _wcsicmp(user, g.szComputerId) != 0;
}

void TvUpdateMenu(int bDestroyOnly)
{
    HWND frame = g_tvFrame.hwndFrame;
    if (!s_dummy) {
        s_dummy = CreateMenu();
        AppendMenuW(s_dummy, MF_STRING, 100, L"");
    }
    if (frame) {
        // The class menu the frame opened with goes once a bar of ours replaces it.
        HMENU before = GetMenu(frame);
        SetMenu(frame, s_dummy);
        if (before && before != s_dummy && before != s_bar) DestroyMenu(before);
    }
    DestroyBar();
    if (bDestroyOnly || !frame) return;

    s_bar = CreateMenu();
    s_file = CreatePopupMenu();
    s_view = CreatePopupMenu();
    s_picTool = CreatePopupMenu();
    CreateCommonMenus();
    if (ABM_WND *a = SelectedAlbum()) {
        const int K = a->nAbmKind;
        const bool L = ExistAbmPassword(a) && !a->lpFrame;
        wchar_t boxProf[MAX_PATH] = L"";
        GetBoxProfPath(boxProf, MAX_PATH);
        BOX_POS pos = {};
        const bool B = FindBoxOfAlbum(boxProf, g_tvFrame.nSelAbm, &pos) && pos.nBox > 0;
        const bool U = IsTvAlbumUsedByOther() != 0;
        const bool P = g.bks.nPlanFlag != 4;
        s_use = CreatePopupMenu();
        s_useAlbum = CreatePopupMenu();
        s_useImage = CreatePopupMenu();
        if (!L && K <= 1) {
            Item(s_file, CMD_OPEN_IMAGE, L"画像を開く");
            Item(s_file, CMD_CREATE_ALBUM, L"アルバムを作成...");
            if (!B && P) Item(s_file, CMD_CREATE_BOX, L"BOXを作成");
        }
        Item(s_file, CMD_EXIT, L"プログラムを終了");
        Popup(s_bar, s_file, L"ファイル");
        Item(s_useAlbum, CMD_SLIDE_SHOW, L"スライドショウを実行...");
        if (K == 0) Item(s_useAlbum, CMD_LEDGER, L"工事写真台帳印刷...");
        Popup(s_use, s_useAlbum, L"アルバムの活用");
        if (K == 0) {
            Item(s_useImage, CMD_PRINT_IMAGES, L"画像を印刷...");
            Item(s_useImage, CMD_PRINT_INFO, L"画像情報を印刷...");
        }
        AddExtraMenuItems(s_useImage, K == 0);
        Popup(s_use, s_useImage, L"画像の活用");
        if (!L && K <= 1 && !U) {
            Popup(s_bar, s_use, L"活用");
            s_useAlbum = s_useImage = nullptr;  // they go with the bar now
            s_use = nullptr;
        }
    } else {
        Item(s_file, CMD_CREATE_ALBUM, L"アルバムを作成...");
        Item(s_file, CMD_EXIT, L"プログラムを終了");
        Popup(s_bar, s_file, L"ファイル");
    }
    AppendCommonRows();
    s_file = s_view = s_picTool = nullptr;  // in the bar
    SetMenu(frame, s_bar);
    DrawMenuBar(frame);
}

bool TvFrameCommand(HWND hwnd, int id)
{
    ABM_WND *a = SelectedAlbum();
    switch (id) {
    case CMD_SMALL:
    case CMD_MEDIUM:
    case CMD_LARGE:
        g_tvFrame.nThumbSize = id == CMD_SMALL ? 120 : id == CMD_MEDIUM ? 180 : 240;
        if (s_bar)
            for (int k : {CMD_SMALL, CMD_MEDIUM, CMD_LARGE})
                CheckMenuItem(s_bar, UINT(k), MF_BYCOMMAND | (k == id ? MF_CHECKED : MF_UNCHECKED));
        SetTvThumbSize();
        return true;
    case CMD_SELECT_WORK: PostMessageW(hwnd, g.msgZedirSelect, 0, 0); return true;
    case CMD_ARRANGE_V: ArrangeWithBrowser(hwnd, 2); return true;
    case CMD_ARRANGE_H: ArrangeWithBrowser(hwnd, 1); return true;
    case CMD_PIC_START: RunPicTool(hwnd); return true;
    case CMD_SHELF_VIEW: SwitchToShelfView(hwnd); return true;
    case CMD_EXIT:
        BeforeExitProgram(hwnd);
        PostMessageW(hwnd, WM_CLOSE, 0, 0);
        return true;
    case CMD_OPEN_IMAGE:
        if (a && !FocusedFrameReserved(hwnd, a)) OpenFrameInViewer(hwnd, a, g_tvFrame.nFocus, 1, 0);
        return true;
    case CMD_PRINT_IMAGES:
    case CMD_PRINT_INFO:
        if (!a) return true;
        a->nFocus = g_tvFrame.nFocus;
        if (!FocusedFrameReserved(hwnd, a) && HasFrameImage(a, a->nFocus))
            PrintFrameImagesCmdProc(hwnd, a, id == CMD_PRINT_INFO ? 1 : 0);
        return true;
    case CMD_LEDGER:
        if (!a || a->nAbmKind == 0) PrintPhotoLedgerCmdProc(hwnd, a);
        return true;
    case CMD_SLIDE_SHOW:
        if (a && a->nAbmKind < 2) SlideShowCmdProc(hwnd, a, id);
        return true;
    case CMD_CREATE_ALBUM: TvCreateAlbumCmdProc(hwnd); return true;
    case CMD_CREATE_BOX: TvCreateBoxCmdProc(hwnd); return true;
    case CMD_WEB_PAGE:
        if (g.nAbm > 0 && !g.bViewer && a && a->nAbmKind == 0) ExportWebPageCmdProc(hwnd, a);
        return true;
    case CMD_CATALOGUE:
        if (!a || a->nAbmKind == 0) RunPrintComposer(hwnd, nullptr, a, 3);
        return true;
    default: break;
    }
    if (id >= CMD_TOOL_FIRST && id <= CMD_TOOL_LAST) {
        if (a) RunOutsideTool(hwnd, a, id - CMD_TOOL_FIRST);
        return true;
    }
    return false;
}

// Command 20068: a BOX of the selected albums, after the shared-use checks.
void TvCreateBoxCmdProc(HWND hwnd)
{
    if (g.bShared) {
        auto abandon = [&] { PostMessageW(hwnd, g.msgZedirSelect, 0, 0); };
        if (IsBoxMode() && BoxLockAndDownloadNetProf(g.szInstallDir, g.bks.szDataDir) < 0) return abandon();
        if (IsCloudMode() && !CheckCloudSyncRunning()) return abandon();
        if (!IsBksUsedAlone()) {
            // The storage's lock taken to look goes back before the refusal is said.
            if (IsBoxMode() && BoxUploadNetProfAndUnlock(g.szInstallDir, g.bks.szDataDir) < 0) return abandon();
            ShowShelfInUse();
            return;
        }
        if (IsBoxMode() && BoxUploadNetProfAndUnlock(g.szInstallDir, g.bks.szDataDir) < 0) return abandon();
    }
    CreateBoxFromSelection();
    TvRefreshTree();
    TvRestoreBoxStates();
}
