// VISTOREL.EXE: written beside the "viewer" folder of a viewer output, it starts the program
// copy there in viewer mode, which then shows the bookshelves beside that folder.
#include <windows.h>
#include <string>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int)
{
    wchar_t self[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return 1;
    std::wstring dir(self);
    dir.erase(dir.find_last_of(L'\\'));
    const std::wstring viewer = dir + L"\\viewer", bin = viewer + L"\\ORVANTE.BIN";
    std::wstring line = L"\"" + bin + L"\" viewer";
    STARTUPINFOW si = {sizeof si};
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessW(bin.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, viewer.c_str(), &si, &pi)) {
        const std::wstring text = L"ビューワを起動できません。\r\n" + bin;
        MessageBoxW(nullptr, text.c_str(), L"ビューワ", MB_ICONERROR | MB_OK);
        return 1;
    }
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return 0;
}
