// The help commands of the windows' menus and the help button of the command sheet.
#include "main/startup/help_commands.h"
#include "main/startup/app_log.h"
#include "main/startup/globals.h"
#include "main/startup/launchers.h"
#include "main/startup/sound_effects.h"
#include "main/startup/message_boxes.h"
#include "main/startup/shared_commands.h"
#include "main/storage/abm_wnd.h"
#include "platform/Corvell/corvell.h"
#include <shellapi.h>
#include <cwchar>
#include <string>

namespace {

constexpr UINT kNoBrowserHelp = 1703, kNoBrowser = 1704;
constexpr UINT kProductName = 202, kProgramRights = 1120, kContentRights = 1121, kDescription = 1122,
               kRightsLabel = 1123, kProtected = 1006, kRightsNotice = 1204;

std::wstring Str(UINT id) { return LoadMyString(g.hInst, id); }

std::wstring ReadUrl(const wchar_t *section)
{
    wchar_t url[129] = L"";
    GetPrivateProfileStringW(section, L"url", L"", url, 129, g.szUrlDat);
    return url;
}

void Copy(const std::wstring &s, wchar_t *out, size_t cch)
{
    if (!out || !cch) return;
    wcsncpy(out, s.c_str(), cch - 1);
    out[cch - 1] = 0;
}

// The manual in the default browser's stead: the shell opens its first page.
int OpenManual(HWND owner)
{
    if (!g.szBrowser[0]) {
        ShowErrorMessage(owner, kNoBrowser);
        return 0;
    }
    wchar_t path[MAX_PATH], longPath[MAX_PATH];
    _snwprintf(path, MAX_PATH - 1, L"%ls\\Manual\\index.html", g.szInstallDir);
    path[MAX_PATH - 1] = 0;
    if (GetLongPath(path, longPath)) wcscpy(path, longPath);
    // A program folder without its manual, or a shell that cannot open it, says so.
    if (GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) {
        ShowErrorMessage3(owner, L"マニュアルが見つかりません。", path, 0);
        return 0;
    }
    if (INT_PTR(ShellExecuteW(owner, L"open", path, nullptr, nullptr, SW_SHOWNORMAL)) <= 32) {
        ShowErrorMessage3(owner, L"マニュアルを開けませんでした。", path, 0);
        return 0;
    }
    return 1;
}

void OpenUrlPageByShell(HWND owner, const wchar_t *section)
{
    if (!g.szBrowser[0]) {
        ShowErrorMessage(owner, kNoBrowserHelp);
        return;
    }
    const std::wstring url = ReadUrl(section);
    if (!url.empty()) ShellExecuteW(owner, L"open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

} // namespace

void GetVersionBoxText(wchar_t *out, size_t cch)
{
    wchar_t version[64];
    _snwprintf(version, 63, L"%d.%d.%d", int(HIWORD(g.dwVersionMS)), int(LOWORD(g.dwVersionMS)), int(HIWORD(g.dwVersionLS)));
    version[63] = 0;
    Copy(L"製品名:\r\n    " + Str(kProductName) + L"    \r\n\r\nバージョン:\r\n    " + version, out, cch);
}

void GetRightsBoxText(const ABM_WND *abm_w, wchar_t *out, size_t cch)
{
    std::wstring t;
    if (abm_w && abm_w->nAbmKind != 0) {
        t += Str(kContentRights) + L"\r\n" + Str(kRightsLabel);
        t += abm_w->szCopyright[0] ? std::wstring(abm_w->szCopyright) : Str(kProtected);
        t += L"\r\n" + Str(kDescription) + abm_w->szDescription + L"\r\n\r\n";
    }
    t += Str(kProgramRights) + L"\r\n    " + Str(kProductName) + L"    " + Str(kRightsNotice);
    Copy(t, out, cch);
}

int OpenUrlDatPage(HWND owner, const wchar_t *section)
{
    if (!g.szBrowser[0]) {
        ShowErrorMessage(owner, kNoBrowser);
        return 0;
    }
    const std::wstring url = ReadUrl(section);
    if (url.empty()) return 0;
    const std::wstring cmd = std::wstring(g.szBrowser) + L" \"" + url + L"\"";
    WinExecUC(cmd.c_str(), SW_SHOWNORMAL);
    return 1;
}

void OpenHelpPage(HWND owner, const wchar_t *fileName)
{
    if (!g.szBrowser[0]) {
        ShowErrorMessage(owner, kNoBrowser);
        return;
    }
    wchar_t path[MAX_PATH], longPath[MAX_PATH];
    _snwprintf(path, MAX_PATH - 1, L"%ls\\Help\\%ls", g.szInstallDir, fileName);
    path[MAX_PATH - 1] = 0;
    if (GetLongPath(path, longPath)) wcscpy(path, longPath);
    const std::wstring cmd = std::wstring(g.szBrowser) + L" \"" + path + L"\"";
    WinExecUC(cmd.c_str(), SW_SHOWNORMAL);
}

int HelpCmdProc(HWND owner, int nCmd, ABM_WND *abm_w)
{
    wchar_t text[2048];
    switch (nCmd) {
    case 10823: PlaySoundEffect(L"pushbtn.wav"); return OpenManual(owner);
    case 20319:
    case 20338: return OpenManual(owner);
    case 20318: OpenUrlPageByShell(owner, L"tavrelon"); return 1;
    case 20960: OpenUrlPageByShell(owner, L"vazcloudnavi"); return 1;
    case 30500: OpenUrlPageByShell(owner, L"Pardulen"); return 1;
    case 30501:
        WriteDebugTrace(L"HelpCmdProc", L"IDM_K_SUPPORT");
        OpenUrlPageByShell(owner, L"support");
        return 1;
    case 30521: OpenUrlPageByShell(owner, L"vazproduct"); return 1;
    case 20320:
        GetVersionBoxText(text, 2048);
        ShowInformation3(owner, text, nullptr, 0);
        return 1;
    case 20321:
        GetRightsBoxText(abm_w, text, 2048);
        ShowInformation3(owner, text, nullptr, 0);
        return 1;
    case 20692: OpenHelpPage(owner, L"upbsgold.htm"); return 1;
    case 30998: {
        std::wstring cmd = L"\"" + std::wstring(g.szInstallDir) + L"\\POMTREL.EXE\"";
        RunProgramAndWait(owner, cmd.c_str(), SW_SHOWNORMAL);
        return 1;
    }
    default: return 0;
    }
}
