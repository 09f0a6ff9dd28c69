// The outside tool of the album command tests: a file whose name holds "EDIT" gets bytes
// appended, any other file is left as it was.
#include <windows.h>
#include <shellapi.h>
#include <cwchar>

int main()
{
    int argc = 0;
    wchar_t **argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc < 2) return 2;
    if (!wcsstr(argv[1], L"EDIT")) return 0;
    HANDLE h = CreateFileW(argv[1], FILE_APPEND_DATA, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return 1;
    DWORD done = 0;
    WriteFile(h, "edited", 6, &done, nullptr);
    CloseHandle(h);
    return 0;
}
