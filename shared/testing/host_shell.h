// A command line of the build machine's own shell, run from a test program under Wine (the
// host's tools, such as xmllint, are reached through Wine's Z: drive). Wine hands back no exit
// status of a host program, so the output and the status come back through files in the
// temporary folder.
#pragma once
#include <windows.h>
#include <string>

namespace testing_util {

// The host path of a Windows path; empty when Wine cannot tell it.
inline std::string HostPath(const std::wstring &path)
{
    using UnixName = char *(CDECL *)(const wchar_t *);
    auto unixName =
        reinterpret_cast<UnixName>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name"));
    char *u = unixName ? unixName(path.c_str()) : nullptr;
    if (!u) return {};
    std::string s = u;
    HeapFree(GetProcessHeap(), 0, u);
    return s;
}

// A text quoted for the shell.
inline std::string ShellQuoted(const std::string &s)
{
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs `line` with the host's /bin/sh; its exit status, or -1 when it could not be run. The
// output (standard output and errors) goes to `output`.
inline int RunHostShell(const std::string &line, std::string &output)
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    std::wstring outFile = std::wstring(temp) + L"host_shell_out.txt", rcFile = std::wstring(temp) + L"host_shell_rc.txt";
    DeleteFileW(outFile.c_str());
    DeleteFileW(rcFile.c_str());
    std::string script = "(" + line + ") >" + ShellQuoted(HostPath(outFile)) + " 2>&1; echo $? >" +
                         ShellQuoted(HostPath(rcFile));
    int n = MultiByteToWideChar(CP_UTF8, 0, script.c_str(), -1, nullptr, 0);
    std::wstring wide(size_t(n), 0);
    MultiByteToWideChar(CP_UTF8, 0, script.c_str(), -1, wide.data(), n);
    wide.resize(wcslen(wide.c_str()));
    std::wstring cmd = L"Z:\\bin\\sh -c \"";
    for (wchar_t c : wide) {
        if (c == L'"' || c == L'\\') cmd += L'\\';
        cmd += c;
    }
    cmd += L"\"";
    STARTUPINFOW si = {sizeof si};
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessW(L"Z:\\bin\\sh", cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return -1;
    WaitForSingleObject(pi.hProcess, 60000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    // The status file is written last; the host process may end before Wine sees its files.
    auto read = [](const std::wstring &path, std::string &text) {
        HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                               nullptr);
        if (h == INVALID_HANDLE_VALUE) return false;
        char buf[4096];
        DWORD got = 0;
        text.clear();
        while (ReadFile(h, buf, sizeof buf, &got, nullptr) && got) text.append(buf, got);
        CloseHandle(h);
        return true;
    };
    std::string rc;
    for (int i = 0; i < 300 && !(read(rcFile, rc) && !rc.empty()); i++) Sleep(100);
    read(outFile, output);
    return rc.empty() ? -1 : atoi(rc.c_str());
}

}  // namespace testing_util
