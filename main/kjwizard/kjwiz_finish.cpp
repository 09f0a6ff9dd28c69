// Writing what the wizard collected: the construction information file, the bookshelf
// profile, the input histories and the hierarchy store; and the hierarchy information program.
#include "main/kjwizard/kjwiz_finish.h"
#include "main/kjwizard/kjwiz_input_page.h"
#include "main/kjwizard/kjwiz_pages.h"
#include "main/kjwizard/kjwiz_record.h"
#include "main/kjwizard/kjwiz_state.h"
#include "main/kjwizard/kjwiz_validate.h"
#include "main/startup/cloud_sync.h"
#include "main/startup/data_folder.h"
#include "main/startup/globals.h"
#include "main/startup/launchers.h"
#include "main/startup/message_boxes.h"
#include "main/startup/profile_writers.h"
#include "shared/caldrix/records_util.h"
#include "platform/Corvell/corvell.h"
#include <shellapi.h>
#include <cwchar>
#include <string>

namespace {

constexpr wchar_t kXmlFailed[] = L"動作環境に問題があるためＸＭＬ出力を中断します。";

struct HISTORY_ITEM {
    const wchar_t *pszSection;
    const wchar_t *(*value)();
};

const wchar_t *MainKind()
{
    static wchar_t one[2];
    one[0] = KjWizZedirInfEx.主な業務の内容;
    one[1] = 0;
    return one;
}

const HISTORY_ITEM kWorksHistory[] = {
    {L"KINFO1", [] { return (const wchar_t *)KjWizZedirInf.発注者_大分類; }},
    {L"KINFO2", [] { return (const wchar_t *)KjWizZedirInf.発注者_中分類; }},
    {L"KINFO3", [] { return (const wchar_t *)KjWizZedirInf.発注者_小分類; }},
    {L"KINFO4", [] { return (const wchar_t *)KjWizZedirInf.発注者コード; }},
    {L"KINFO5", [] { return (const wchar_t *)KjWizZedirInf.請負者名; }},
    {L"KINFO6", [] { return (const wchar_t *)KjWizZedirInf.請負者コード; }},
};
const HISTORY_ITEM kDesignHistory[] = {
    {L"KINF11", [] { return (const wchar_t *)KjWizZedirInf.発注者コード; }},
    {L"KINF12", [] { return (const wchar_t *)KjWizZedirInf.発注者_小分類; }},
    {L"KINFO5", [] { return (const wchar_t *)KjWizZedirInf.請負者名; }},
    {L"KINFO6", [] { return (const wchar_t *)KjWizZedirInf.請負者コード; }},
    {L"KINF13", MainKind},
    {L"KINF14", [] { return (const wchar_t *)KjWizZedirInfEx.業務分野コード; }},
    {L"KINF15", [] { return (const wchar_t *)KjWizZedirInfEx.業務キーワード; }},
};
const HISTORY_ITEM kSimpleHistory[] = {
    {L"KINF21", [] { return (const wchar_t *)KjWizZedirInf.発注者コード; }},
    {L"KINF22", [] { return (const wchar_t *)KjWizZedirInf.発注者名称; }},
    {L"KINFO5", [] { return (const wchar_t *)KjWizZedirInf.請負者名; }},
    {L"KINFO6", [] { return (const wchar_t *)KjWizZedirInf.請負者コード; }},
};

template <size_t N> void Push(const HISTORY_ITEM (&items)[N])
{
    for (const HISTORY_ITEM &h : items) PushInputHistory(KjWizProfilePath(), h.pszSection, h.value());
}

// The construction information file of a folder and its Japanese-input element.
int WriteZedir(int pf, const wchar_t *folder)
{
    ZEDIR_INF_SET *set = new ZEDIR_INF_SET;
    set->basic = KjWizBasicInf;
    set->inf = KjWizZedirInf;
    set->infEx = KjWizZedirInfEx;
    int ok = KXZedirInfSet(pf, folder, *set);
    delete set;
    if (ok) {
        std::wstring xml = std::wstring(folder) + L"\\VURUD.XML";
        ok = KXZedirInfSetDate(xml.c_str(), bKjWizJapanese ? L"1" : L"0", L"日本語入力");
    }
    if (!ok) {
        KZMessage(kXmlFailed);
        Sleep(5);
    }
    return ok;
}

bool MoveHierarchyFile(const std::wstring &from, const std::wstring &to)
{
    if (!CopyFileW(from.c_str(), to.c_str(), FALSE)) return false;
    DeleteFileW(from.c_str());
    return true;
}

// A bookshelf without its hierarchy store cannot take photo-sorting information: the finish
// stops on its page, so that Next can be pressed again.
constexpr wchar_t kStoreFailed[] = L"写真整理情報のファイル(ZEVEZEDARAZ.MDB)を作成できませんでした。";

}  // namespace

void PushHistoriesOf(int page)
{
    if (page == 112 || page == 115 || page == 119 || page == 393) Push(kDesignHistory);
    else if (page == 140 || page == 190) Push(kSimpleHistory);
    else if (page == 260) {
        Push(kWorksHistory);
        Push(kDesignHistory);
        Push(kSimpleHistory);
    } else Push(kWorksHistory);
}

int FinishStoredBookshelf(int page, int pf)
{
    PushHistoriesOf(page);
    int written = page == 131 ? 3 : page == 170 ? 7 : page == 190 ? 9 : pf;
    if (!WriteZedir(written, szKjWizBksDir)) return 0;
    SetProfileString(L"common", L"bksname", KjWizZedirInf.工事名称, szKjWizBksProf);
    // The open bookshelf takes the new name and edition only when it is the one edited: the
    // project list edits any listed bookshelf, and the open one must keep its own.
    if (nKjWizBks == g.bks.nActive) {
        wcsncpy(g.bks.szName, KjWizZedirInf.工事名称, 255);
        g.bks.nPlanFlag = written;
    }
    bKjWizFinished = 1;
    CloseKjWiz(lpKjWiz->hWnd);
    return 0;
}

int FinishNewBookshelf(int pf)
{
    std::wstring S = szKjWizNewBksDir, D = szKjWizFolder[0] ? szKjWizFolder : szKjWizNewBksDir;
    // A failure has been told; the wizard stays on the page for another try.
    if (!WriteZedir(pf, D.c_str())) return 0;
    bool storeMade = false;
    if (!CheckFileExistence((S + L"\\ZEVEZEDARAZ.MDB").c_str())) {
        std::wstring empty = std::wstring(g.szInstallDir) + L"\\ZEVEZEDARAZ";
        if (!CopyFileW(empty.c_str(), (D + L"\\ZEVEZEDARAZ.MDB").c_str(), FALSE)) {
            WizReject(lpKjWiz->hWnd, kStoreFailed);
            return 0;
        }
        storeMade = true;
    } else if (_wcsicmp(S.c_str(), D.c_str()) != 0) {
        MoveHierarchyFile(S + L"\\NEW.DAT", D + L"\\NEW.DAT");
        if (!MoveHierarchyFile(S + L"\\ZEVEZEDARAZ.MDB", D + L"\\ZEVEZEDARAZ.MDB")) {
            WizReject(lpKjWiz->hWnd, kStoreFailed);
            return 0;
        }
    }
    PushHistoriesOf(260);
    std::wstring prof = S + L"\\BKSPROF.DAT";
    SetProfileString(L"common", L"bksname", KjWizZedirInf.工事名称, prof.c_str());
    SetProfileString(L"common", L"GUID", szKojiGuid, prof.c_str());
    if (D != S) {
        std::wstring R = g.szDataMngDir, P = R + L"\\data";
        if (D.size() <= R.size() || D.compare(0, P.size(), P) != 0) {
            SetProfileString(L"common", L"DataDir", D.c_str(), prof.c_str());
            int type = IsInDropboxFolder(D.c_str()) ? 1 : IsInBoxSyncFolder(D.c_str()) ? 2
                       : IsInBoxDriveFolder(D.c_str()) ? 4 : 0;
            if (type) {
                SetProfileInt(L"common", L"syncFolder", 1, prof.c_str());
                SetProfileInt(L"common", L"syncType", type, prof.c_str());
            }
            SetProfileString(L"common", L"bksname", KjWizZedirInf.工事名称, (D + L"\\NetProf.dat").c_str());
        }
    }
    if (bKjWizBlackboard) {
        wchar_t connector[MAX_PATH] = L"";
        int downloadPage = 0;
        if (IsConnectorInstalled(lpKjWiz->hWnd, connector, &downloadPage)) {
            if (storeMade) {
                MessageBoxW(lpKjWiz->hWnd,
                            L"写真整理情報が登録されていないため、電子小黒板を作成できません。\r\n「工種の選択」から、写真整理情報を作成してください。",
                            L"注意", MB_OK | MB_ICONWARNING);
                DeleteFileW((D + L"\\ZEVEZEDARAZ.MDB").c_str());
                DestroyFinishPageCtrls();
                ShowKjWizPage(200);
                return 1;
            }
            // The program path is quoted: unquoted, a path with blanks could start another program.
            // The profile reader takes one pair of quotes round a whole value away, so the value is
            // stored within one more pair and read back as the command line itself.
            std::wstring run = L"\"" + std::wstring(connector) + L"\" path=\"" + D + L"\" mode=\"createBlackboard\"";
            SetProfileString(L"common", L"RunConnect", (L"\"" + run + L"\"").c_str(), prof.c_str());
        } else if (downloadPage) {
            return 1;
        }
    }
    bKjWizFinished = 1;
    CloseKjWiz(lpKjWiz->hWnd);
    return 0;
}

int RunHierarchyInfoTool(HWND frame)
{
    wchar_t cmd[781];
    _snwprintf(cmd, 780, L"Strativ.exe \"%d\" \"%ls\" \"%ls\" \"%ls\" \"%ls\"", lpKjWiz->nPlanFlag, KjWizZedirInf.工事名称,
               g.szAppDataDir, szKjWizNewBksDir, MasterDataFolder());
    cmd[780] = 0;
    int code = RunProgramGetExitCode(frame, cmd, SW_SHOWNORMAL);
    SetForegroundWindow(frame);
    // A program that did not start has not made the hierarchy information.
    if (code == 0) return 1;
    KZMessage(L"動作環境に問題があるため、階層情報作成機能が行えません。");
    return 0;
}

int IsConnectorInstalled(HWND owner, wchar_t *path, int *pDownloadPage)
{
    static const wchar_t *kKeys[] = {
        L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Linkora",
        L"SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Linkora",
    };
    path[0] = 0;
    if (pDownloadPage) *pDownloadPage = 0;
    for (const wchar_t *k : kKeys) {
        HKEY key;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, k, 0, KEY_READ, &key) != ERROR_SUCCESS) continue;
        DWORD cb = MAX_PATH * sizeof(wchar_t) - sizeof(wchar_t), type = 0;
        LONG r = RegQueryValueExW(key, L"DisplayIcon", nullptr, &type, (BYTE *)path, &cb);
        RegCloseKey(key);
        path[MAX_PATH - 1] = 0;
        if (r == ERROR_SUCCESS && type == REG_SZ && GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES) return 1;
        path[0] = 0;
    }
    // Offer the download page, whose address is a setting of the installation ("url.dat").
    if (MessageBoxW(owner,
                    L"電子小黒板を作成するために必要なソフト『Linkora』（無料）がインストールされていません。\n\r"
                    L"Slatewin・Chalkoryのオフィシャルサイトを確認しますか？",
                    L"情報", MB_OKCANCEL | MB_ICONINFORMATION) != IDOK)
        return 0;
    if (!g.szBrowser[0]) {
        ShowErrorMessage(owner, 1703);
        return 0;
    }
    wchar_t url[260] = L"";
    GetPrivateProfileStringW(L"linkora", L"url", L"", url, 260, g.szUrlDat);
    if (url[0]) ShellExecuteW(owner, L"open", url, nullptr, nullptr, SW_SHOWNORMAL);
    if (pDownloadPage) *pDownloadPage = 1;
    return 0;
}
