#include "main/storage/bookshelf_select_dialogs.h"

#include <shlobj.h>
#include <cwchar>
#include <string>

#include "main/storage/bookshelf_dialog_template.h"
#include "main/storage/bookshelf_folders.h"
#include "main/storage/bookshelf_fs.h"
#include "main/storage/bks_info.h"
#include "main/storage/storage_hooks.h"
#include "main/startup/cloud_sync.h"
#include "main/startup/cloud_sync_guard.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix/records_util.h"

namespace {

constexpr wchar_t kAddBksCaption[] = L"本棚の追加";
constexpr wchar_t kUnnamedBks[] = L"この本棚には名前が付けられていません";  // string 2480

struct BKS_MESSAGE {
    int id;
    const wchar_t *text;
};

// Texts of the messages these dialogs show.
constexpr BKS_MESSAGE kMessages[] = {
    {1127, L"アルバムのバックアップまたは画像ファイルを保存する工事を指定してください。"},
    {1128, L"選択したアルバムを移動する工事を指定してください。"},
    {1409, L"現在の %c ドライブの空きディスクスペースは %lu MB です。\r\nデータフォルダ内のファイルの合計サイズは、約 %lu MB なので\r\nそれ以上の空きのあるドライブ上のフォルダを選択してください。"},
    {1713, L"このドライブまたはフォルダは書き込み禁止です。"},
    {1722, L"既にデータフォルダがあるので、ここには保存できません。"},
    {1736, L"ルートディレクトリは指定できません。"},
    {1748, L"他のファイルが存在するので、ここには保存できません。"},
    {1780, L"このドライブまたはフォルダは書き込み禁止です。\nフォルダへの書き込み権限がないか、パス名に環境依存文字(JIS X 0208以外の文字)が使用されている可能性があります。"},
};

const wchar_t *MessageText(int id)
{
    for (const BKS_MESSAGE &m : kMessages)
        if (m.id == id) return m.text;
    return L"";
}

// ---------------------------------------------------------------------------------------
// SELECTBKSDIALOG

constexpr BKS_DLG_ITEM kSelectBksItems[] = {
    {IDC_SELBKS_PROMPT, 0x0082, L"表示する工事を選択してください。", SS_LEFT, 7, 7, 246, 16},
    {IDC_SELBKS_LIST, 0x0083, L"", LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 7, 26, 246, 110},
    {IDC_SELBKS_MANAGE, 0x0080, L"本棚の管理", BS_PUSHBUTTON | WS_TABSTOP, 7, 142, 60, 14},
    {IDOK, 0x0080, L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 139, 142, 54, 14},
    {IDCANCEL, 0x0080, L"キャンセル", BS_PUSHBUTTON | WS_TABSTOP, 199, 142, 54, 14},
};

const std::vector<WORD> &SelectBksTemplate()
{
    static const std::vector<WORD> t = BuildBksDialogTemplate(L"工事の選択", 260, 163, kSelectBksItems,
                                                              int(std::size(kSelectBksItems)));
    return t;
}

void FillBookshelfList(HWND list, int mode)
{
    for (int i = 0; i < g.bks.nNum; ++i) {
        if (mode == BKSSEL_MOVE && i == g.bks.nActive) continue;
        wchar_t name[BKS_NAME_CHARS] = {};
        GetBksName(i, name);
        wchar_t line[BKS_NAME_CHARS + 16];
        swprintf(line, std::size(line), L"[%5d] %ls", i + 1, name[0] ? name : kUnnamedBks);
        SendMessageW(list, LB_ADDSTRING, 0, LPARAM(line));
    }
    SendMessageW(list, LB_SETCURSEL, 0, 0);
}

} // namespace

INT_PTR CALLBACK SelectBksDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG: {
        SetWindowLongPtrW(hdlg, DWLP_USER, lp);
        int mode = *reinterpret_cast<int *>(lp);
        if (mode == BKSSEL_BACKUP || mode == BKSSEL_MOVE) {
            SetDlgItemTextW(hdlg, IDC_SELBKS_PROMPT, MessageText(mode == BKSSEL_BACKUP ? 1127 : 1128));
            ShowWindow(GetDlgItem(hdlg, IDC_SELBKS_MANAGE), SW_HIDE);
        }
        FillBookshelfList(GetDlgItem(hdlg, IDC_SELBKS_LIST), mode);
        CenterWindow(hdlg);
        BeginModal();
        return TRUE;
    }
    case WM_COMMAND: {
        int *param = reinterpret_cast<int *>(GetWindowLongPtrW(hdlg, DWLP_USER));
        switch (LOWORD(wp)) {
        case IDC_SELBKS_LIST:
            if (HIWORD(wp) != LBN_DBLCLK) return FALSE;
            [[fallthrough]];
        case IDOK: {
            int sel = int(SendDlgItemMessageW(hdlg, IDC_SELBKS_LIST, LB_GETCURSEL, 0, 0));
            if (sel < 0) return TRUE;
            // The open bookshelf was left out of the list for a move.
            if (*param == BKSSEL_MOVE && sel >= g.bks.nActive) ++sel;
            *param = sel;
            EndDialog(hdlg, 1);
            return TRUE;
        }
        case IDC_SELBKS_MANAGE:
            EndDialog(hdlg, -1);
            return TRUE;
        case IDCANCEL:
            EndDialog(hdlg, 0);
            return TRUE;
        }
        return FALSE;
    }
    case WM_CLOSE:
        EndDialog(hdlg, 0);
        return TRUE;
    case WM_DESTROY:
        EndModal(GetWindow(hdlg, GW_OWNER));
        return FALSE;
    }
    return FALSE;
}

INT_PTR ShowSelectBksDialog(HWND owner, int *pModeAndChoice)
{
    // Nothing is chosen while the photo-ledger print settings dialog is open: a choice that
    // ignored every message then could never be closed.
    if (IsLedgerDialogOpen()) return 0;
    return DialogBoxIndirectParamW(g.hInst, reinterpret_cast<LPCDLGTEMPLATEW>(SelectBksTemplate().data()), owner,
                                   SelectBksDlgProc, LPARAM(pModeAndChoice));
}


// ---------------------------------------------------------------------------------------
// BKSDATADIALOG

namespace {

constexpr BKS_DLG_ITEM kBksDataItems[] = {
    {IDC_BKSDATA_MESSAGE, 0x0082, L"", SS_LEFT, 7, 7, 256, 20},
    {IDC_BKSDATA_LABEL, 0x0082, L"データフォルダの場所：", SS_LEFT, 7, 32, 120, 10},
    {IDC_BKSDATA_FOLDER, 0x0081, L"", ES_AUTOHSCROLL | ES_READONLY | WS_BORDER | WS_TABSTOP, 7, 44, 200, 14},
    {IDC_BKSDATA_BROWSE, 0x0080, L"参照", BS_PUSHBUTTON | WS_TABSTOP, 213, 44, 50, 14},
    {IDOK, 0x0080, L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 149, 66, 54, 14},
    {IDCANCEL, 0x0080, L"キャンセル", BS_PUSHBUTTON | WS_TABSTOP, 209, 66, 54, 14},
};

const std::vector<WORD> &BksDataTemplate()
{
    static const std::vector<WORD> t =
        BuildBksDialogTemplate(L"", 270, 87, kBksDataItems, int(std::size(kBksDataItems)));
    return t;
}

RECT ChildRect(HWND hdlg, int id)
{
    RECT r;
    GetWindowRect(GetDlgItem(hdlg, id), &r);
    MapWindowPoints(nullptr, hdlg, reinterpret_cast<POINT *>(&r), 2);
    return r;
}

// The message area five text lines tall, everything else below it.
void UseLargeLayout(HWND hdlg)
{
    RECT msg = ChildRect(hdlg, IDC_BKSDATA_MESSAGE);
    const int h = msg.bottom - msg.top;
    SetWindowPos(GetDlgItem(hdlg, IDC_BKSDATA_MESSAGE), nullptr, 0, 0, msg.right - msg.left, h * 5,
                 SWP_NOMOVE | SWP_NOZORDER);
    for (int id : {int(IDC_BKSDATA_LABEL), int(IDC_BKSDATA_FOLDER), int(IDC_BKSDATA_BROWSE), IDOK, IDCANCEL}) {
        RECT r = ChildRect(hdlg, id);
        SetWindowPos(GetDlgItem(hdlg, id), nullptr, r.left, r.top + 4 * h, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    RECT win, client;
    GetWindowRect(hdlg, &win);
    GetClientRect(hdlg, &client);
    RECT browse = ChildRect(hdlg, IDC_BKSDATA_BROWSE), folder = ChildRect(hdlg, IDC_BKSDATA_FOLDER);
    int width = (win.right - win.left) - client.right + browse.right + folder.left;
    SetWindowPos(hdlg, nullptr, 0, 0, width, (win.bottom - win.top) + 4 * h, SWP_NOMOVE | SWP_NOZORDER);
}

bool FolderCannotBeSearched(const std::wstring &folder)
{
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(bksfs::Join(folder, L"*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        FindClose(h);
        return false;
    }
    return GetLastError() != ERROR_ACCESS_DENIED;
}

} // namespace

int CALLBACK FolderBrowseSettingsProc(HWND hwnd, UINT msg, LPARAM lp, LPARAM data)
{
    if (msg == BFFM_INITIALIZED) {
        CenterWindow(hwnd);
        SetWindowTextW(hwnd, L"フォルダの選択");
    } else if (msg == BFFM_SELCHANGED) {
        wchar_t path[MAX_PATH] = L"";
        if (SHGetPathFromIDListW(reinterpret_cast<PCIDLIST_ABSOLUTE>(lp), path) && path[0]) {
            int mode = data ? *reinterpret_cast<int *>(data) : 0;
            int answer = CheckFolderChangeable(path, &mode);
            // A folder of a cloud client is offered only while the client can keep it in sync.
            if (IsInDropboxFolder(path) && !IsCloudClientUsable(BKS_SYNC_DROPBOX)) answer = 0;
            if (IsInBoxSyncFolder(path) && !IsCloudClientUsable(BKS_SYNC_BOXSYNC)) answer = 0;
            EnableWindow(GetDlgItem(hwnd, 14150), answer >= 1);
            // Posted: a dialog that checks the selection itself after this callback (Wine's
            // does) would otherwise enable OK again.
            PostMessageW(hwnd, BFFM_ENABLEOK, 0, answer == 2);
        }
    }
    return 0;
}

int CheckBksDataFolder(const wchar_t *folderPath, double sizeMB)
{
    const std::wstring folder = folderPath;
    if (FolderCannotBeSearched(folder)) return 1780;
    wchar_t shortPath[MAX_PATH] = {};
    GetShortPath(folderPath, shortPath);
    if (wcslen(shortPath) <= 3) return 1736;
    if (!IsThisDirWritable(shortPath)) return 1713;
    std::vector<bksfs::Entry> data = bksfs::List(folder, L"data*");
    if (!data.empty() && bksfs::Exists(bksfs::Join(bksfs::Join(folder, data[0].name), L"BKSPROF.DAT"))) return 1722;
    if (!bksfs::List(folder, L"*").empty()) return 1748;
    if (sizeMB + 0.5 > GetFreeDiskSpace(shortPath)) return 1409;
    return 0;
}

void SelectBksDataFolder(HWND hdlg, double sizeMB)
{
    int mode = 0;
    for (;;) {
        BROWSEINFOW bi = {};
        bi.hwndOwner = hdlg;
        bi.lpszTitle = L"作成先フォルダを選択してください。";
        bi.ulFlags = BIF_NEWDIALOGSTYLE | BIF_RETURNONLYFSDIRS;
        bi.lpfn = FolderBrowseSettingsProc;
        bi.lParam = LPARAM(&mode);
        LPITEMIDLIST pidl = SHBrowseForFolderW(&bi);
        if (!pidl) return;
        wchar_t path[MAX_PATH] = {};
        BOOL havePath = SHGetPathFromIDListW(pidl, path);
        CoTaskMemFree(pidl);
        if (!havePath || !path[0]) return;

        int refusal = CheckBksDataFolder(path, sizeMB);
        if (refusal == 1409) {
            wchar_t text[512];
            _snwprintf(text, std::size(text) - 1, MessageText(1409), path[0], (unsigned long)GetFreeDiskSpace(path),
                       (unsigned long)(sizeMB + 0.5));
            text[std::size(text) - 1] = 0;
            ShowErrorMessage3(hdlg, text, nullptr, 0);
            continue;
        }
        if (refusal) {
            ShowErrorMessage3(refusal == 1780 ? GetFocus() : hdlg, MessageText(refusal), nullptr, 0);
            continue;
        }
        wchar_t longPath[MAX_PATH] = {};
        GetLongPath(path, longPath);
        SetDlgItemTextW(hdlg, IDC_BKSDATA_FOLDER, longPath);
        return;
    }
}

INT_PTR CALLBACK BksDataDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG: {
        SetWindowLongPtrW(hdlg, DWLP_USER, lp);
        BKS_DATA_DLG_PARAM *p = reinterpret_cast<BKS_DATA_DLG_PARAM *>(lp);
        CenterWindow(hdlg);
        SetWindowTextW(hdlg, p->szCaption);
        wchar_t longPath[MAX_PATH] = {};
        GetLongPath(p->szFolder, longPath);
        SetDlgItemTextW(hdlg, IDC_BKSDATA_FOLDER, longPath);
        SetDlgItemTextW(hdlg, IDC_BKSDATA_MESSAGE, p->szMessage);
        if (!wcscmp(p->szCaption, kAddBksCaption)) UseLargeLayout(hdlg);
        return TRUE;
    }
    case WM_COMMAND: {
        BKS_DATA_DLG_PARAM *p = reinterpret_cast<BKS_DATA_DLG_PARAM *>(GetWindowLongPtrW(hdlg, DWLP_USER));
        switch (LOWORD(wp)) {
        case IDOK:
            GetDlgItemTextW(hdlg, IDC_BKSDATA_FOLDER, p->szResult, 260);
            EndDialog(hdlg, 1);
            return TRUE;
        case IDCANCEL:
            EndDialog(hdlg, 0);
            return TRUE;
        case IDC_BKSDATA_BROWSE:
            SelectBksDataFolder(hdlg, p->dSizeMB);
            return TRUE;
        }
        return FALSE;
    }
    case WM_CLOSE:
        EndDialog(hdlg, 0);
        return TRUE;
    }
    return FALSE;
}

INT_PTR ShowBksDataDialog(HWND owner, BKS_DATA_DLG_PARAM *param)
{
    return DialogBoxIndirectParamW(g.hInst, reinterpret_cast<LPCDLGTEMPLATEW>(BksDataTemplate().data()), owner,
                                   BksDataDlgProc, LPARAM(param));
}
