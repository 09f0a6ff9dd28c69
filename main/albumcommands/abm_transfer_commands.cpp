// The album backup commands: one album written to a file the user names, and files the user
// picks read into new albums.
#include <string>
#include <vector>

#include "main/albumcommands/abm_transfer_commands.h"
#include "main/storage/album_empty.h"
#include "main/storage/abm_facts.h"
#include "main/albumwindow/album_window.h"
#include "main/shelfwindow/shelf_state.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/shelfwindow/tree_frame.h"
#include "main/startup/app_log.h"
#include "main/startup/file_dialogs.h"
#include "main/entry/bks_selection.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/profile_writers.h"
#include "main/storage/abm_export.h"
#include "main/storage/abm_import.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/album_transfer.h"
#include "main/storage/bks_commands.h"
#include "main/storage/bks_info.h"
#include "main/storage/bookshelf_album_array.h"
#include "main/storage/box_profile.h"
#include "main/storage/box_profile_ranges.h"
#include "main/storage/box_storage.h"
#include "platform/Corvell/corvell.h"

namespace {

constexpr wchar_t kExported[] = L"アルバムのバックアップを作成しました。";
constexpr UINT kImportStoppedId = 1787;

ABM_WND *Album(int i) { return &static_cast<ABM_WND *>(g.lpAbm)[i]; }

} // namespace

int ExportAlbumCmdProc(HWND owner, ABM_WND *abm_w, int)
{
    WriteDebugTrace(L"ExportAlbumCmdProc", L"in");
    if (!abm_w) return 0;
    if (g.bks.nSyncType == BKS_SYNC_BOXWEB && g.bks.nSyncFolder == 1 &&
        BoxDownloadAlbum(g.szInstallDir, g.bks.szDataDir, GetAbmIndex(abm_w)) < 0) {
        ReturnToBksSelection(owner);
        return 0;
    }
    wchar_t path[MAX_PATH] = L"";
    if (!ExportAlbumToFile(owner, path, abm_w, 1, IsAlbumEmpty(abm_w) ? 0 : 1, 0)) return 0;
    ShowInformation3(owner, kExported, nullptr, 0);
    WriteDebugTrace(L"ExportAlbumCmdProc", L"out. TRUE");
    return 1;
}

int ImportAlbumCmdProc(HWND owner, ABM_WND *abm_w)
{
    WriteDebugTrace(L"ImportAlbumCmdProc", L"in");
    FreePtr(&g.lpAbmBackupList);
    g.nAbmBackupList = 0;
    wchar_t folder[MAX_PATH] = L"";
    GetPrivateProfileStringW(L"common", L"LoadAbmDir", L"", folder, MAX_PATH, g.szProfile);
    if (!folder[0] || CheckFileExistence(folder) != 2) lstrcpynW(folder, g.szMyDocuments, MAX_PATH);
    if (!SelectAbmBackupFiles(owner, folder)) return 0;
    // A single choice hands back the file itself: the folder kept is the one it lies in.
    if (CheckFileExistence(folder) == 1) {
        if (wchar_t *slash = wcsrchr(folder, L'\\')) *slash = 0;
    }
    SetProfileString(L"common", L"LoadAbmDir", folder, g.szProfile);
    std::vector<std::wstring> files;
    for (int i = 0; i < g.nAbmBackupList; ++i) files.emplace_back(g.lpAbmBackupList + size_t(i) * MAX_PATH);
    FreePtr(&g.lpAbmBackupList);
    g.nAbmBackupList = 0;
    if (files.empty()) return 0;
    return ImportAbmFiles(owner, abm_w ? GetAbmIndex(abm_w) : -1, files);
}

int ImportAbmFiles(HWND owner, int nAbm, const std::vector<std::wstring> &files)
{
    int result = 0, prev = -1;
    bool bAdded = false;
    for (const std::wstring &file : files) {
        int same = -1;
        if (ExistSameVelmora(owner, file.c_str(), &same) && same >= 0) {
            WriteDebugTrace(L"ExistSameVelmora() TRUE.", std::to_wstring(same).c_str());
            if (Album(same)->hWnd)
                SetForegroundWindow(Album(same)->hWnd);
            else
                OpenAlbumWindow(g.hwndMain, Album(same), 1);
            continue;
        }
        int target = -1;
        // The album made here for this file; a refused or failed import takes it away again.
        int made = -1;
        bool inBox = false;
        if (nAbm >= 0) {
            // An album in an open BOX gets its new album at the end of that BOX, unless a BOX
            // is the shelf's current drop target.
            wchar_t box[MAX_PATH];
            BOX_POS pos = {};
            int first = 0, count = 0;
            if (GetBoxProfPath(box, MAX_PATH) && FindBoxOfAlbum(box, nAbm, &pos) && pos.nBox && !g_shelf.nHoverBox &&
                IsBoxOpen(pos.nBox) &&
                GetBoxAbmRange(box, pos.nBox, &first, &count) && InsertNewAlbum(owner, first + count, nullptr)) {
                UpdateBoxProfForInsert(box, first + count - 1, TRUE);
                target = made = first + count;
                inBox = true;
                g.bks.nSelAbm = target;
            }
        } else {
            target = prev;
        }
        if (target < 0) {
            if (!AddNewAlbum(owner, nullptr)) continue;
            target = made = g.nAbm - 1;
            bAdded = true;
        }
        result = ImportAbmFile(owner, file.c_str(), &target);
        if (!result && made >= 0 && made < g.nAbm && IsAlbumEmpty(Album(made))) {
            if (inBox) UpdateBoxProfForRemove(made);
            DeleteAbmEntry(owner, made);
            if (g.hwndMain) InvalidateRect(g.hwndMain, nullptr, TRUE);
        }
        // The user stopped it: the files after it are not read, and no failure is told.
        if (!result && AbmImportStoppedByUser()) break;
        if (!result && bAdded) {
            ShowErrorMessage(owner, kImportStoppedId);
            return 0;
        }
        if (result) prev = target;
        // The tree shows the bookshelf's albums anew (an album filled in place changes no
        // count, which the tree frame would notice); the shelf is drawn again.
        if (IsTreeViewMode())
            TvRefreshTree();
        else if (g.hwndMain)
            InvalidateRect(g.hwndMain, nullptr, TRUE);
    }
    WriteDebugTrace(L"out.", result ? L"TRUE" : L"FALSE");
    return result;
}
