#include "main/startup/launchers.h"
#include "platform/Corvell/corvell.h"
#include <string>

namespace {

// Starts the command line; false when the process could not be made.
bool StartProcess(const wchar_t *cmdLine, int nShow, PROCESS_INFORMATION &pi)
{
    if (!cmdLine || !*cmdLine) return false;
    std::wstring line = cmdLine;  // CreateProcessW may write into it
    STARTUPINFOW si = {sizeof si};
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = WORD(nShow);
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return false;
    CloseHandle(pi.hThread);
    return true;
}

// Waits for the process while only paint messages reach our windows; input given meanwhile
// is dropped so that it does not act once the program has ended. Returns the exit code.
DWORD WaitPaintingOnly(HANDLE process)
{
    WaitForInputIdle(process, 10000);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    while (MsgWaitForMultipleObjects(1, &process, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) {
        if (PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessageW(&msg);
        if (WaitForSingleObject(process, 0) == WAIT_OBJECT_0) break;
        Sleep(20);
    }
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    CloseHandle(process);
    while (PeekMessageW(&msg, nullptr, WM_MOUSEFIRST, WM_XBUTTONDBLCLK, PM_REMOVE)) {
    }
    while (PeekMessageW(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) {
    }
    return code;
}

} // namespace

int RunProgramAndWait(HWND, const wchar_t *cmdLine, int nShow)
{
    PROCESS_INFORMATION pi;
    if (!StartProcess(cmdLine, nShow, pi)) return 0;
    WaitPaintingOnly(pi.hProcess);
    return 1;
}

int RunProgramGetExitCode(HWND, const wchar_t *cmdLine, int nShow)
{
    PROCESS_INFORMATION pi;
    if (!StartProcess(cmdLine, nShow, pi)) return LAUNCH_FAILED;
    return int(WaitPaintingOnly(pi.hProcess));
}

int RunCommandGetExitCode(const wchar_t *cmdLine)
{
    PROCESS_INFORMATION pi;
    if (!StartProcess(cmdLine, SW_SHOWNORMAL, pi)) return LAUNCH_FAILED;
    return int(WaitPaintingOnly(pi.hProcess));
}

int RunAssociatedProgram(const wchar_t *file, int nShow)
{
    if (!file || !*file) return 1;
    wchar_t cmd[CORVELL_CMDLINE_CHARS] = L"";
    if (!GetAssociatedExecutableNew(file, cmd) || !cmd[0]) return 1;
    PROCESS_INFORMATION pi;
    if (!StartProcess(cmd, nShow, pi)) return 1;
    WaitPaintingOnly(pi.hProcess);
    return 0;
}
