// Online notices and the updater: the one request record of the run, the background notice
// check that starts the notice button's blinking, the notice window and the update command.
#include "main/startup/online_notice.h"
#include "main/startup/app_log.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/shared_commands.h"
#include "platform/Corvell/corvell.h"
#include <shlwapi.h>
#include <atomic>
#include <cstdio>
#include <cwchar>

namespace {

constexpr UINT kAskUpdate = 2031, kRestartToUpdate = 1269;

ONLINE_CLIENT_PARAM g_param;
std::atomic<int> g_blinkStarted{0};
const ONLINE_CLIENT_CALLS kLibrary = {GetInformationAsync, OpenInformation, GetUpdater};
const ONLINE_CLIENT_CALLS *g_calls = &kLibrary;

void ToAnsi(const wchar_t *s, char *out, int cb)
{
    out[0] = 0;
    if (!WideCharToMultiByte(CP_ACP, 0, s, -1, out, cb, nullptr, nullptr)) out[0] = 0;
    out[cb - 1] = 0;
}

} // namespace

void SetOnlineClientCallsForTests(const ONLINE_CLIENT_CALLS *calls) { g_calls = calls ? calls : &kLibrary; }
const ONLINE_CLIENT_PARAM *GetOnlineClientParam() { return &g_param; }
int IsNoticeBlinkStarted() { return g_blinkStarted.load(); }

void InitPraxlibParam()
{
    memset(&g_param, 0, sizeof g_param);
    ToAnsi(g.szPcode, g_param.szProductCode, sizeof g_param.szProductCode);
    snprintf(g_param.szVersion, sizeof g_param.szVersion, "%d.%d.%d.%d", int(HIWORD(g.dwVersionMS)),
             int(LOWORD(g.dwVersionMS)), int(HIWORD(g.dwVersionLS)), int(LOWORD(g.dwVersionLS)));
    g_param.nEdition = (g.nVariant == 3 || g.nVariant == 4 || g.nVariant == 5) ? 2 : 1;
    wchar_t pvers[64] = L"", trace[256];
    MultiByteToWideChar(CP_ACP, 0, g_param.szVersion, -1, pvers, 64);
    _snwprintf(trace, 255, L"%ls:%ls  %ls:%ls", L"pcode", g.szPcode, L"pvers", pvers);
    trace[255] = 0;
    WriteDebugTrace(L"InitPraxlibParam", trace);
}

// Runs on the service client's thread, which may not set a timer of the main window: the
// window is handed its first blink tick, and its timer handler starts the timer on its own
// thread. Only the flag is touched here.
void OnNoticeCheckDone(int nResult)
{
    if (nResult != ONLINE_OK) return;
    int expected = 0;
    if (g_blinkStarted.compare_exchange_strong(expected, 1)) PostMessageW(g.hwndMain, WM_TIMER, NOTICE_BLINK_TIMER, 0);
}

int StartInformationCheck(HWND owner)
{
    SetOnlineOwner(&g_param, owner);
    SetOnlineCompletion(&g_param, OnNoticeCheckDone);
    return g_calls->getInformationAsync(&g_param) == ONLINE_OK ? 1 : 0;
}

int OpenInformationWindow(HWND owner)
{
    SetOnlineOwner(&g_param, owner);
    g_calls->openInformation(&g_param);
    return 1;
}

int DownloadUpdater(HWND owner)
{
    if (!ShowQuestion(owner, kAskUpdate)) return 0;
    SetOnlineOwner(&g_param, owner);
    g_param.szDownloadPath[0] = 0;
    if (g_calls->getUpdater(&g_param) != ONLINE_OK) return 0;
    wchar_t path[MAX_PATH] = L"";
    g_param.szDownloadPath[sizeof g_param.szDownloadPath - 1] = 0;
    MultiByteToWideChar(CP_ACP, 0, g_param.szDownloadPath, -1, path, MAX_PATH);
    // The installer runs what is recorded here at the next start: only a file that is there,
    // named by a full path, is recorded.
    if (PathIsRelativeW(path) || CheckFileExistence(path) != 1) {
        WriteDebugTrace(L"DownloadUpdater", path);
        ShowErrorMessage3(owner, L"ダウンロードしたアップデータが見つかりません。", nullptr, 0);
        return 0;
    }
    wchar_t dir[MAX_PATH];
    _snwprintf(dir, MAX_PATH - 1, L"%ls\\Updata", g.szInstallDir);
    dir[MAX_PATH - 1] = 0;
    if (GetFileAttributesW(dir) != INVALID_FILE_ATTRIBUTES) DeleteAllFilesUnderDir(dir);
    wchar_t prof[MAX_PATH], checked[8] = L"";
    _snwprintf(prof, MAX_PATH - 1, L"%ls\\Profile.dat", g.szInstallDir);
    prof[MAX_PATH - 1] = 0;
    GetPrivateProfileStringW(L"common", L"Checked", L"", checked, 8, prof);
    WritePrivateProfileStringW(L"DOWNLOAD", L"PATH", path, wcscmp(checked, L"1") ? g.szProfile : prof);
    ShowInformation(owner, kRestartToUpdate);
    return 1;
}
