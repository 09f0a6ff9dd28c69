// ORVANTE.EXE: starts ORVANTE.BIN from its own folder with the same command line and
// returns its exit code.
#include <windows.h>
#include <string>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int)
{
    wchar_t self[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return -1;
    std::wstring dir(self);
    dir.erase(dir.find_last_of(L'\\') + 1);
    std::wstring bin = dir + L"ORVANTE.BIN";

    // Pass on everything after our own program name, untouched.
    const wchar_t *cmd = GetCommandLineW();
    const wchar_t *rest = cmd;
    if (*rest == L'"') {
        rest = wcschr(rest + 1, L'"');
        rest = rest ? rest + 1 : cmd + wcslen(cmd);
    } else {
        while (*rest && *rest != L' ' && *rest != L'\t') ++rest;
    }
    std::wstring line = L"\"" + bin + L"\"" + rest;

    STARTUPINFOW si = {sizeof si};
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessW(bin.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, dir.c_str(), &si, &pi)) {
        MessageBoxW(nullptr, L"ORVANTE.BIN を起動できません。", L"ORVANTE", MB_ICONERROR | MB_OK);
        return -1;
    }
    CloseHandle(pi.hThread);
    WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hProcess);
    return (int)code;
}
