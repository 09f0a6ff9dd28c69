// The project list's "本棚を表示" and "工事情報変更": the checks that the chosen bookshelf can be
// opened now, and the registration wizard on the chosen bookshelf.
#include <commctrl.h>
#include <cwchar>

#include "main/kjwizard/kjwiz_bks.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/storage/netprof_file.h"
#include "main/shelfwindow/project_list.h"
#include "main/shelfwindow/project_list_sync.h"
#include "shared/caldrix/zedir.h"

namespace {

constexpr wchar_t kNotUsable[] = L"切替える工事の本棚は、現在使用できません。";
constexpr wchar_t kUsedElsewhere[] = L"この本棚は他のコンピュータで使用中のため、\r\nこの操作を行うことはできません。";
constexpr char kCurrentAlbumMagic[] = "MMabmG9";
constexpr DWORD kAlbumHeaderBytes = 10240;

HWND List(HWND hdlg) { return GetDlgItem(hdlg, IDC_WORKLIST_LIST); }

// A refusal: the box, and the row selected again.
int Refuse(HWND hdlg, int row, const wchar_t *text)
{
    if (text) WorkListMessage(hdlg, text, MB_OK | MB_ICONWARNING);
    SelectWorkListRow(List(hdlg), row);
    return -1;
}

bool AskConversion(HWND hdlg)
{
    const UINT type = MB_YESNO | MB_DEFBUTTON2 | MB_ICONWARNING;
    return ShowMessageBox(hdlg,
                          L"指定した本棚は、旧バージョンのデータです。\n最新の形式に変換が必要です。\n"
                          L"変換後は、旧バージョンのSeldarinで参照できなくなりますが、最新の形式に変換してもよろしいですか?",
                          L"警告", type) == IDYES &&
           ShowMessageBox(hdlg, L"本当に、最新の形式に変換してもよろしいですか?", L"警告", type) == IDYES;
}

// The first album's profile: 1 current layout, 0 an older one, -1 unreadable (an empty file
// is removed: opening the bookshelf makes a new one). 1 as well when there is none.
int AlbumLayout(const wchar_t *folder)
{
    wchar_t path[MAX_PATH + 16];
    swprintf(path, std::size(path), L"%ls\\0\\MMalbum", folder);
    if (FindPathType(path) != 2) return 1;
    HANDLE h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return -1;
    char head[kAlbumHeaderBytes];
    DWORD got = 0;
    const BOOL ok = ReadFile(h, head, kAlbumHeaderBytes, &got, nullptr);
    CloseHandle(h);
    if (ok && got == 0) DeleteFileW(path);
    if (!ok || got == 0) return -1;
    const size_t magic = sizeof kCurrentAlbumMagic - 1;
    return got >= magic && !memcmp(head, kCurrentAlbumMagic, magic) ? 1 : 0;
}

bool EnsurePlan(HWND hdlg, int n, const wchar_t *folder)
{
    return KCheckStandard(folder) != 0 || AskBasisPlan(hdlg, n);
}

} // namespace

int CheckBookshelfToShow(HWND hdlg)
{
    HWND list = List(hdlg);
    const int row = GetSelectedWorkListRow(list);
    if (row < 0) {
        WorkListMessage(hdlg, L"工事を選択して下さい", MB_OK | MB_ICONWARNING);
        return -1;
    }
    const int n = GetWorkListRowBks(list, row);
    WorkListSyncType sync(n);
    wchar_t folder[MAX_PATH], netProf[MAX_PATH + 16];
    GetWorkListDataFolder(n, folder);
    if (FindPathType(folder) != 1) return Refuse(hdlg, row, kNotUsable);
    swprintf(netProf, std::size(netProf), L"%ls\\NetProf.dat", folder);
    const bool shared = FindPathType(netProf) == 2;
    if (shared) {
        if (IsNetProfVersionNewer(netProf))
            return Refuse(hdlg, row, L"指定した本棚は、このバージョンでは読み込めません。");
        if (!WorkListSyncGuard()) return Refuse(hdlg, row, nullptr);
        if (IsNetProfVersionOlder(netProf)) {
            if (!AskConversion(hdlg) || !WorkListSyncGuard()) return Refuse(hdlg, row, nullptr);
            WriteNetProfVersion(netProf);
        }
    }
    const int layout = AlbumLayout(folder);
    if (layout < 0) return Refuse(hdlg, row, kNotUsable);
    // An older layout is converted when the bookshelf opens: nobody else may have it open.
    if (layout == 0 && shared && CountOtherNetProfUsers(netProf) > 0) return Refuse(hdlg, row, kUsedElsewhere);
    if (!EnsurePlan(hdlg, n, folder)) return Refuse(hdlg, row, nullptr);
    if (!WorkListSyncGuard()) return Refuse(hdlg, row, nullptr);
    if (shared && IsBksLockedByOther(netProf)) {
        ShowInformation3(hdlg, L"他のコンピュータによりロックされています。\r\n処理が終了するまでお待ちください。", L"", 0);
        return Refuse(hdlg, row, nullptr);
    }
    return n;
}

void EditProjectInfo(HWND hdlg)
{
    HWND list = List(hdlg);
    const int row = GetSelectedWorkListRow(list);
    if (row < 0) {
        WorkListMessage(hdlg, L"工事を選択して下さい", MB_OK | MB_ICONWARNING);
        return;
    }
    const int n = GetWorkListRowBks(list, row);
    WorkListSyncType sync(n);
    wchar_t dataDir[MAX_PATH] = {}, folder[MAX_PATH], netProf[MAX_PATH + 16];
    ReadWorkListDataDir(n, dataDir);
    if (dataDir[0] && FindPathType(dataDir) != 1) {
        wchar_t text[MAX_PATH + 64];
        swprintf(text, std::size(text), L"本棚データフォルダ(%ls)が見つかりません。", dataDir);
        ShowErrorMessage3(hdlg, text, L"", 0);
        return;
    }
    GetWorkListDataFolder(n, folder);
    swprintf(netProf, std::size(netProf), L"%ls\\NetProf.dat", folder);
    if (FindPathType(netProf) == 2) {
        if (!WorkListSyncGuard()) return;
        if (CountOtherNetProfUsers(netProf) > 0) {
            Refuse(hdlg, row, kUsedElsewhere);
            return;
        }
    }
    if (!EnsurePlan(hdlg, n, folder)) {
        Refuse(hdlg, row, nullptr);
        return;
    }
    EnableWindow(hdlg, FALSE);
    ShowWindow(hdlg, SW_SHOWMINNOACTIVE);
    if (RunKjWizForBookshelf(hdlg, n)) {
        RefreshWorkListRow(list, row, n);
        static constexpr int kColumns[] = {7, 8};
        SizeWorkListColumns(list, kColumns, 2);
    }
    RestoreWorkListLater(hdlg, row);
}

BOOL AskBasisPlan(HWND owner, int nBks)
{
    const int flag = AskBookshelfPlanFlag(owner, nBks);
    if (flag <= 0) return FALSE;
    if (WORKLIST_STATE *s = GetWorkListState(owner)) s->nPlanFlag = flag;
    return TRUE;
}
