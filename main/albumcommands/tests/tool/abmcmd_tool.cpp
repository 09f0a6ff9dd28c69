// The outside programs of the album command tests. As the tool (abmcmd_tool) a file whose name
// holds "EDIT" gets bytes appended; as the paint program (mspaint) every file does. With the
// environment variable ABMCMD_TOOL_KEEP set neither touches anything.
#include <windows.h>
#include <shellapi.h>
#include <cwchar>

int main()
{
    int argc = 0;
    wchar_t **argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc < 2) return 2;
    if (GetEnvironmentVariableW(L"ABMCMD_TOOL_KEEP", nullptr, 0)) return 0;
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const bool paint = wcsstr(self, L"mspaint") != nullptr;
    if (!paint && !wcsstr(argv[1], L"EDIT")) return 0;
    HANDLE h = CreateFileW(argv[1], FILE_APPEND_DATA, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return 1;
    DWORD done = 0;
    WriteFile(h, "edited", 6, &done, nullptr);
    CloseHandle(h);
    return 0;
}
