// Adding a bookshelf from the project list (a new project through the registration wizard,
// or a copy of the selected project's construction information) and deleting one. Bookshelf
// folders are numbered without gaps, so both renumber the folders behind the one they touch.
#include <commctrl.h>
#include <cwchar>

#include "main/kjwizard/kjwiz_state.h"
#include "main/albumcommands/del_data_dialog.h"
#include "main/shelfwindow/shelf_commands.h"
#include "main/startup/cloud_sync.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "main/startup/paths.h"
#include "main/startup/profile_writers.h"
#include "main/storage/bookshelf_file_helpers.h"
#include "main/storage/bookshelf_folders.h"
#include "main/storage/bookshelf_profile.h"
#include "main/storage/bookshelf_select_dialogs.h"
#include "main/storage/netprof_file.h"
#include "main/shelfwindow/project_list.h"
#include "main/shelfwindow/project_list_sync.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix/records_util.h"
#include "shared/caldrix/zedir.h"

namespace {

HWND List(HWND hdlg) { return GetDlgItem(hdlg, IDC_WORKLIST_LIST); }

void Folder(int n, wchar_t *out) { GetWorkListBksFolder(n, L"data", out); }

bool IsFolder(int n)
{
    wchar_t dir[MAX_PATH];
    Folder(n, dir);
    return FindPathType(dir) == 1;
}

bool MoveBks(int from, int to)
{
    wchar_t a[MAX_PATH], b[MAX_PATH];
    Folder(from, a);
    Folder(to, b);
    return MoveFileW(a, b) != 0;
}

// Empties and removes a bookshelf folder; whether it is gone.
bool RemoveBksFolder(const wchar_t *dir)
{
    DeleteAllFilesUnderDir(dir);
    RemoveDirectoryW(dir);
    return FindPathType(dir) == 0;
}

void EnableButtons(HWND hdlg, bool on)
{
    for (int id : {IDC_WORKLIST_ADD, IDC_WORKLIST_DELETE, IDC_WORKLIST_EDIT, IDC_WORKLIST_SHOW, IDC_WORKLIST_UP,
                   IDC_WORKLIST_DOWN, IDC_WORKLIST_END})
        EnableWindow(GetDlgItem(hdlg, id), on);
}

// Moves bookshelves `last` down to `first` one number up, highest first; on a failure the
// ones already moved go back and the result is false.
bool MakeRoom(int first, int last)
{
    for (int k = last; k >= first; --k) {
        if (MoveBks(k, k + 1)) continue;
        for (int j = k + 1; j <= last; ++j) MoveBks(j + 1, j);
        return false;
    }
    return true;
}

void CloseRoom(int first, int last)
{
    for (int j = first; j <= last; ++j) MoveBks(j + 1, j);
}

bool CopyInto(const wchar_t *fromDir, const wchar_t *toDir, const wchar_t *name)
{
    wchar_t a[MAX_PATH + 32], b[MAX_PATH + 32];
    swprintf(a, std::size(a), L"%ls\\%ls", fromDir, name);
    swprintf(b, std::size(b), L"%ls\\%ls", toDir, name);
    return CopyFileW(a, b, FALSE) != 0;
}

// The construction information and hierarchy of S in D, with today's date and a new GUID.
bool CopyProjectFiles(const wchar_t *src, const wchar_t *dst, wchar_t *guid)
{
    CreateDirectoryW(dst, nullptr);
    if (!CopyInto(src, dst, L"VURUD.XML")) return false;
    wchar_t xml[MAX_PATH + 16], today[16];
    swprintf(xml, std::size(xml), L"%ls\\VURUD.XML", dst);
    SYSTEMTIME st;
    GetLocalTime(&st);
    swprintf(today, std::size(today), L"%04d/%02d/%02d", st.wYear, st.wMonth, st.wDay);
    KXZedirInfSetDate(xml, today, L"工事日付");
    CreateGuidString(guid);
    KXZedirInfSetGuid(xml, guid, L"GUID");
    wchar_t mdb[MAX_PATH + 32];
    swprintf(mdb, std::size(mdb), L"%ls\\ZEVEZEDARAZ.MDB", src);
    return FindPathType(mdb) != 2 || CopyInto(src, dst, L"ZEVEZEDARAZ.MDB");
}

void WriteCopiedProfile(const wchar_t *newMng, const wchar_t *dataDir, const wchar_t *name, const wchar_t *guid)
{
    wchar_t prof[MAX_PATH], longMng[MAX_PATH];
    GetBksProfPath(newMng, prof);
    SetProfileString(BKSPROF_COMMON, BKSPROF_BKSNAME, name, prof);
    SetProfileString(BKSPROF_COMMON, BKSPROF_GUID, guid, prof);
    GetLongPath(newMng, longMng);
    if (!_wcsicmp(dataDir, longMng) || !_wcsicmp(dataDir, newMng)) return;
    SetProfileString(BKSPROF_COMMON, BKSPROF_DATADIR, dataDir, prof);
    const int sync = IsInDropboxFolder(dataDir) ? 1 : IsInBoxSyncFolder(dataDir) ? 2 : IsInBoxDriveFolder(dataDir) ? 4 : 0;
    if (sync) {
        SetProfileInt(BKSPROF_COMMON, BKSPROF_SYNCFOLDER, 1, prof);
        SetProfileInt(BKSPROF_COMMON, BKSPROF_SYNCTYPE, sync, prof);
    }
    wchar_t netProf[MAX_PATH + 16];
    swprintf(netProf, std::size(netProf), L"%ls\\NetProf.dat", dataDir);
    SetProfileString(BKSPROF_COMMON, BKSPROF_BKSNAME, name, netProf);
}

bool AskBothDeleteQuestions(HWND hdlg, const wchar_t *name, int albums, double mb)
{
    wchar_t text[700];
    swprintf(text, std::size(text), L"選択した本棚を削除します。\n\r\n\r%5ls(%d 冊, %7.2f MB)", name, albums, mb);
    if (AskDeleteData(hdlg, L"DELABM", text, true) != IDYES) return false;
    BeginModal();
    INT_PTR r = DialogBoxParamW(g.hInst, L"IDD_DEL_REKAKUNIN", hdlg, DelBksReconfirmDlgProc, LPARAM(hdlg));
    if (r == -1) EndModal(hdlg);
    return r == 6;
}

// The first question of a shared bookshelf: only the link is removed, the data folder stays.
bool UnlinkSharedFolder(HWND hdlg, const wchar_t *netProf)
{
    if (WorkListMessage(hdlg,
                        L"データフォルダのリンクを解除します。\r\n(データはエクスプローラなどで削除してください)\r\n"
                        L"解除してもよろしいですか？",
                        MB_YESNO | MB_ICONWARNING) != IDYES)
        return false;
    // A refusal stays in this list: a second project list opened from here could renumber or
    // remove bookshelves whose rows this one still shows under their old numbers.
    if (!WorkListSyncGuard()) return false;
    RemoveNetProfUser(netProf);
    return true;
}

} // namespace

INT_PTR CALLBACK AddWorkListDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM)
{
    switch (msg) {
    case WM_INITDIALOG:
        CheckRadioButton(hdlg, IDC_ADDWORK_NEW, IDC_ADDWORK_COPY, IDC_ADDWORK_NEW);
        CenterWindow(hdlg);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case IDOK:
        case IDC_ADDWORK_OK:
            EndDialog(hdlg, IsDlgButtonChecked(hdlg, IDC_ADDWORK_NEW)    ? ADDWORK_RESULT_NEW
                            : IsDlgButtonChecked(hdlg, IDC_ADDWORK_COPY) ? ADDWORK_RESULT_COPY
                                                                          : 0);
            return TRUE;
        case IDCANCEL:
        case IDC_ADDWORK_CANCEL: EndDialog(hdlg, 7); return TRUE;
        }
        return FALSE;
    case WM_CLOSE: EndDialog(hdlg, 0); return TRUE;
    }
    return FALSE;
}

BOOL AddNewBookshelfWithWizard(HWND hdlg)
{
    WORKLIST_STATE *s = GetWorkListState(hdlg);
    HWND list = List(hdlg);
    int i = 0;
    while (i < BKS_MAX_FOLDERS && IsFolder(i)) ++i;
    wchar_t dir[MAX_PATH], tmpl[MAX_PATH + 16], mdb[MAX_PATH + 32];
    Folder(i, dir);
    CreateDirectoryW(dir, nullptr);
    swprintf(tmpl, std::size(tmpl), L"%ls\\ZEVEZEDARAZ", g.szInstallDir);
    swprintf(mdb, std::size(mdb), L"%ls\\ZEVEZEDARAZ.MDB", dir);
    if (!CopyFileW(tmpl, mdb, FALSE)) {
        WorkListMessage(hdlg, L"動作環境に問題があるため工事登録ウィザードを起動できません。", MB_OK | MB_ICONWARNING);
        RemoveBksFolder(dir);
        return FALSE;
    }
    EnableWindow(hdlg, FALSE);
    ShowWindow(hdlg, SW_SHOWMINNOACTIVE);
    if (RunKjWizForNewBookshelf(hdlg, dir, 0) == 1) {
        wchar_t prof[MAX_PATH], run[1024] = {};
        GetBksProfPath(dir, prof);
        GetPrivateProfileStringW(BKSPROF_COMMON, L"RunConnect", L"", run, 1024, prof);
        if (run[0]) {
            if (WinExecUC(run, SW_SHOWNORMAL)) {
                g.bks.nActive = i;
                SetProfileInt(L"common", L"activebks", i, g.szProfile);
                EnableWindow(hdlg, TRUE);
                PostMessageW(hdlg, WM_COMMAND, IDC_WORKLIST_END, 0);
                return TRUE;
            }
            KZMessage(L"Linkoraの起動に失敗しました。");
        }
        AddWorkListRow(list, i);
        // The first row of an empty list would show its number cut short in a column sized
        // to the heading alone; the guideline and folder columns follow once it is restored.
        static constexpr int kNumber[] = {0};
        SizeWorkListColumns(list, kNumber, 1);
        g.bks.nNum++;
        SelectWorkListRow(list, int(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)) - 1);
        EnableWindow(hdlg, TRUE);
    } else {
        if (!RemoveBksFolder(dir)) WorkListMessage(hdlg, L"フォルダの削除に失敗しました。", MB_OK | MB_ICONWARNING);
        Sleep(5);
        EnableWindow(hdlg, TRUE);
        if (s) SelectWorkListRow(list, FindWorkListRow(list, s->nPreselect));
    }
    RestoreWorkListLater(hdlg);
    return TRUE;
}

BOOL CopyProjectAsNewBookshelf(HWND hdlg)
{
    WORKLIST_STATE *s = GetWorkListState(hdlg);
    HWND list = List(hdlg);
    const int sel = GetSelectedWorkListRow(list);
    if (sel < 0) {
        WorkListMessage(hdlg, L"工事を選択して下さい", MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    const int n = GetWorkListRowBks(list, sel);
    wchar_t mng[MAX_PATH], prof[MAX_PATH], src[MAX_PATH], name[BKS_NAME_CHARS] = {}, xml[MAX_PATH + 16];
    Folder(n, mng);
    GetBksProfPath(mng, prof);
    GetWorkListDataFolder(n, src);
    GetPrivateProfileStringW(L"COMMON", BKSPROF_BKSNAME, L"", name, BKS_NAME_CHARS, prof);
    swprintf(xml, std::size(xml), L"%ls\\VURUD.XML", src);
    if (FindPathType(xml) != 2 || KCheckStandard(src) == 0) {
        ShowMessageBox(hdlg, L"指定した本棚は、コピーできません。\n工事情報を参照できるか確認してください。", L"警告",
                       MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    EnableButtons(hdlg, false);
    const int last = g.bks.nNum - 1;
    if (!MakeRoom(n + 1, last)) {
        WorkListMessage(hdlg, L"本棚の追加に失敗しました。使用中のファイルが存在します。", MB_OK | MB_ICONERROR);
        UpdateWorkListButtons(hdlg);
        return FALSE;
    }
    wchar_t newMng[MAX_PATH];
    Folder(n + 1, newMng);
    CreateDirectoryW(newMng, nullptr);

    BKS_DATA_DLG_PARAM *p = new BKS_DATA_DLG_PARAM{};
    wcscpy(p->szCaption, L"本棚の追加");
    wcscpy(p->szFolder, newMng);
    wchar_t rowName[300];
    GetWorkListRowName(list, sel, rowName, 300);
    swprintf(p->szMessage, std::size(p->szMessage),
             L"%ls\n\nの工事情報と写真整理情報をコピーして本棚を追加します。\n※アルバムはコピーされません。", rowName);
    wchar_t mdb[MAX_PATH + 32];
    swprintf(mdb, std::size(mdb), L"%ls\\ZEVEZEDARAZ.MDB", src);
    p->dSizeMB = GetFileSizeMB(xml) + GetFileSizeMB(mdb);
    wchar_t guid[64] = {};
    const bool chosen = ShowBksDataDialog(hdlg, p) == 1 && p->szResult[0];
    const bool copied = chosen && CopyProjectFiles(src, p->szResult, guid);
    if (!copied) {
        if (chosen) WorkListMessage(hdlg, L"本棚の追加に失敗しました。", MB_OK | MB_ICONERROR);
        RemoveBksFolder(newMng);
        CloseRoom(n + 1, last);
        delete p;
        UpdateWorkListButtons(hdlg);
        return FALSE;
    }
    WriteCopiedProfile(newMng, p->szResult, name, guid);
    delete p;

    for (int k = last; k >= n + 1; --k) RefreshWorkListRow(list, FindWorkListRow(list, k), k + 1);
    const int row = InsertWorkListRow(list, sel + 1, 1, L"", 0);
    RefreshWorkListRow(list, row, n + 1);
    SelectWorkListRow(list, row);
    static constexpr int kSized[] = {7, 8};
    SizeWorkListColumns(list, kSized, 2);
    g.bks.nNum++;
    UpdateWorkListButtons(hdlg);
    if (s && s->nPreselect > n) s->nPreselect++;
    if (g.bks.nActive > n) g.bks.nActive = -1;
    return TRUE;
}

void DeleteBookshelfFromList(HWND hdlg)
{
    WORKLIST_STATE *s = GetWorkListState(hdlg);
    HWND list = List(hdlg);
    const int sel = GetSelectedWorkListRow(list);
    if (sel < 0) {
        WorkListMessage(hdlg, L"工事を選択して下さい", MB_OK | MB_ICONWARNING);
        return;
    }
    const int n = GetWorkListRowBks(list, sel);
    wchar_t mng[MAX_PATH], dataDir[MAX_PATH] = {}, netProf[MAX_PATH + 16];
    Folder(n, mng);
    ReadWorkListDataDir(n, dataDir);
    WorkListSyncType sync(n);
    swprintf(netProf, std::size(netProf), L"%ls\\NetProf.dat", dataDir);
    wchar_t name[300];
    GetWorkListRowName(list, sel, name, 300);

    if (dataDir[0] && FindPathType(netProf) == 2) {
        if (!UnlinkSharedFolder(hdlg, netProf)) {
            SelectWorkListRow(list, sel);
            return;
        }
    } else {
        double mb = 0;
        int files = 0;
        GetFileSizeUnderDir(mng, &mb, &files);
        if (!AskBothDeleteQuestions(hdlg, name, CountSubfolders(mng), mb)) {
            SelectWorkListRow(list, sel);
            return;
        }
    }

    EnableButtons(hdlg, false);
    HCURSOR cursor = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    // Renaming proves that no folder from n on is in use before anything is removed.
    if (!RenameBookshelfRange(n, L"data", L"temp", TRUE)) {
        RenameBookshelfRange(n, L"temp", L"data", FALSE);
        SetCursor(cursor);
        WorkListMessage(hdlg, L"本棚フォルダの削除に失敗しました。使用中のファイルが存在します。", MB_OK | MB_ICONWARNING);
        UpdateWorkListButtons(hdlg);
        return;
    }
    // A folder that did not come back under its own name is not there to be removed: the
    // deletion failed, and nothing is removed or renumbered over it.
    if (!RenameBookshelfRange(n, L"temp", L"data", FALSE)) {
        SetCursor(cursor);
        WorkListMessage(hdlg, L"本棚の削除に失敗しました。", MB_OK | MB_ICONWARNING);
        UpdateWorkListButtons(hdlg);
        SelectWorkListRow(list, sel);
        return;
    }
    RemoveBksFolder(mng);
    SetCursor(cursor);
    Sleep(10);
    if (FindPathType(mng) != 0) {
        WorkListMessage(hdlg, L"本棚の削除に失敗しました。", MB_OK | MB_ICONWARNING);
        UpdateWorkListButtons(hdlg);
        SelectWorkListRow(list, sel);
        return;
    }
    const int stuck = CloseBookshelfGap(n);

    SendMessageW(list, LVM_DELETEITEM, sel, 0);
    LowerWorkListNumbers(list, n, stuck ? stuck : 0x7fffffff);
    const int count = int(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) RefreshWorkListRow(list, row, GetWorkListRowBks(list, row));
    int preselect = s ? s->nPreselect : 0;
    if (preselect == n) {
        g.bks.nActive = -1;
        preselect = 0;
    } else if (preselect > n) {
        --preselect;
    }
    if (g.bks.nNum > 0) g.bks.nNum--;
    if (g.bks.nActive >= n) g.bks.nActive = -1;
    if (s) s->nPreselect = preselect;
    UpdateWorkListButtons(hdlg);
    SelectWorkListRow(list, FindWorkListRow(list, preselect));
    if (stuck)
        WorkListMessage(hdlg, L"本棚フォルダの番号を詰められませんでした。使用中のファイルが存在します。\n次回の起動時に整理されます。",
                        MB_OK | MB_ICONWARNING);
}

int CloseBookshelfGap(int n)
{
    for (int i = n + 1; IsFolder(i); ++i)
        if (!MoveBks(i, i - 1)) return i;
    return 0;
}

BOOL RenameBookshelfRange(int first, const wchar_t *oldPrefix, const wchar_t *newPrefix, int bStop)
{
    BOOL all = TRUE;
    for (int i = first; i < BKS_MAX_FOLDERS; ++i) {
        wchar_t from[MAX_PATH], to[MAX_PATH];
        GetWorkListBksFolder(i, oldPrefix, from);
        if (FindPathType(from) != 1) return all;
        GetWorkListBksFolder(i, newPrefix, to);
        if (!MoveFileW(from, to)) {
            if (bStop) return FALSE;
            all = FALSE;
        }
    }
    return all;
}

int CountSubfolders(const wchar_t *folder)
{
    wchar_t pattern[MAX_PATH + 8];
    swprintf(pattern, std::size(pattern), L"%ls\\*", folder);
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(pattern, &fd);
    if (h == INVALID_HANDLE_VALUE) return 0;
    int n = 0;
    do {
        if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && wcscmp(fd.cFileName, L".") && wcscmp(fd.cFileName, L".."))
            ++n;
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    return n;
}

void DeleteLastBookshelf()
{
    if (g.bks.nNum <= 1) return;
    wchar_t dir[MAX_PATH];
    GetBksDataMngDir(g.bks.nNum - 1, dir);
    if (!RemoveBksFolder(dir)) KZMessage(L"削除に失敗しました。");
    Sleep(5);
    --g.bks.nNum;
    // The browsed bookshelf is gone: the others are no longer read-only for it.
    g.bks.bBrowsing = 0;
    g.bBrowseBks = 0;
}
