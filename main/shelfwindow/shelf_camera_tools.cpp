// The camera photo-sorting tools: the photo-sorting program and the two sorting-information
// editors, started after a notice the user can switch off (with the whole sub-menu). Without
// its notice the command does nothing until the notice is switched off; each tool is started
// by its bare name, found as the system finds programs (the program folder first).
#include "main/shelfwindow/shelf_outputs.h"
#include "main/shelfwindow/shelf_bks_services.h"
#include "main/startup/globals.h"
#include "main/startup/launchers.h"
#include "main/startup/modal.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix/records_util.h"
#include <cwchar>
#include <string>

namespace {

constexpr int IDC_PESK_TEXT = 31600, IDC_PESK_NO_MESSAGE = 31601, IDC_PESK_NO_MENU = 13802;

// A file of the program folder.
std::wstring ProgramFile(const wchar_t *name) { return std::wstring(g.szInstallDir) + L"\\" + name; }

// "pesk.txt" as text: UTF-16 with its mark, UTF-8, or the system's Japanese code page.
bool LoadNotice(std::wstring *text)
{
    const std::wstring file = ProgramFile(L"pesk.txt");
    if (file.size() >= MAX_PATH) return false;
    wchar_t path[MAX_PATH];
    wcscpy(path, file.c_str());
    DWORD len = 0;
    void *block = LoadFile(path, &len);
    if (!block) return false;
    const auto *b = static_cast<const unsigned char *>(block);
    if (len >= 2 && b[0] == 0xFF && b[1] == 0xFE) {
        text->assign(reinterpret_cast<const wchar_t *>(b + 2), (len - 2) / 2);
    } else {
        UINT cp = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, reinterpret_cast<const char *>(b), int(len),
                                      nullptr, 0) > 0 ? CP_UTF8 : 932;
        const int n = MultiByteToWideChar(cp, 0, reinterpret_cast<const char *>(b), int(len), nullptr, 0);
        text->assign(size_t(n > 0 ? n : 0), L'\0');
        if (n > 0) MultiByteToWideChar(cp, 0, reinterpret_cast<const char *>(b), int(len), &(*text)[0], n);
    }
    FreePtr(&block);
    return true;
}

// The folder of "Profile.dat".
std::wstring DataFolder()
{
    std::wstring d = g.szProfile;
    const size_t slash = d.find_last_of(L'\\');
    return slash == std::wstring::npos ? d : d.substr(0, slash);
}

int RunCameraTool(HWND hwnd, const wchar_t *program, bool withAlbums)
{
    if (!g.set.PeskMessage) {
        // Without "pesk.txt" the notice ends at once, and nothing starts.
        if (DialogBoxParamW(g.hInst, L"DRASKELDLG", hwnd, DraskelDlgProc, 0) != IDOK) return 0;
        if (g.set.PeskMenu) return 1;
    }
    if (g.msgZedirEndApp) PostMessageW(HWND_BROADCAST, g.msgZedirEndApp, 0, 0);
    const std::wstring data = DataFolder();
    wchar_t cmd[MAX_PATH * 3 + 16];
    if (withAlbums)
        _snwprintf(cmd, _countof(cmd) - 1, L"%ls \"%ls\" \"%ls\"", program, data.c_str(), g.bks.szDataDir);
    else
        _snwprintf(cmd, _countof(cmd) - 1, L"%ls \"%ls\"", program, data.c_str());
    cmd[_countof(cmd) - 1] = 0;
    // A tool that cannot start shows nothing.
    if (RunProgramGetExitCode(hwnd, cmd, SW_SHOWNORMAL) == 1)
        KZMessage(L"動作環境に問題があるため、このメニューを実行できません。");
    if (g.set.kptool) ExecKpTool();
    return 1;
}

} // namespace

INT_PTR CALLBACK DraskelDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM)
{
    switch (msg) {
    case WM_INITDIALOG: {
        CenterWindow(hdlg);
        std::wstring text;
        if (!LoadNotice(&text)) {
            EndDialog(hdlg, 0);
            return TRUE;
        }
        SetDlgItemTextW(hdlg, IDC_PESK_TEXT, text.c_str());
        CheckDlgButton(hdlg, IDC_PESK_NO_MESSAGE, BST_UNCHECKED);
        CheckDlgButton(hdlg, IDC_PESK_NO_MENU, BST_UNCHECKED);
        SetPropW(hdlg, L"modal", HANDLE(1));
        BeginModal();
        // Focus on OK, so the read-only notice is not shown selected.
        SetFocus(GetDlgItem(hdlg, IDOK));
        return FALSE;
    }
    case WM_COMMAND:
        if (LOWORD(wp) == IDOK) {
            g.set.PeskMessage = IsDlgButtonChecked(hdlg, IDC_PESK_NO_MESSAGE) == BST_CHECKED ? 1 : 0;
            g.set.PeskMenu = IsDlgButtonChecked(hdlg, IDC_PESK_NO_MENU) == BST_CHECKED ? 1 : 0;
            EndDialog(hdlg, IDOK);
            return TRUE;
        }
        if (LOWORD(wp) == IDCANCEL) {
            EndDialog(hdlg, 0);
            return TRUE;
        }
        return FALSE;
    case WM_CLOSE: EndDialog(hdlg, 0); return TRUE;
    case WM_DESTROY:
        if (RemovePropW(hdlg, L"modal")) EndModal(GetWindow(hdlg, GW_OWNER));
        return FALSE;
    default: return FALSE;
    }
}

int RunSorventCmdProc(HWND hwnd) { return RunCameraTool(hwnd, L"Sorvent.exe", false); }
int RunLintaro2CmdProc(HWND hwnd) { return RunCameraTool(hwnd, L"Lintaro2.exe", true); }
int RunLintaro3CmdProc(HWND hwnd) { return RunCameraTool(hwnd, L"Lintaro3.exe", true); }
