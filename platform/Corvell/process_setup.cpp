// Start-up services: common controls, the program folder, the per-user data folder, versions.
#include "platform/Corvell/corvell.h"
#include <shlobj.h>
#include <string>

namespace {

std::wstring &InstallFolder()
{
    static std::wstring folder;
    return folder;
}

// The 8-bit system code page can hold every character of the text.
bool FitsAnsi(const wchar_t *text)
{
    BOOL lost = FALSE;
    int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text, -1, nullptr, 0, nullptr, &lost);
    return n > 0 && !lost;
}

bool MakeFolders(const std::wstring &path)
{
    if (CheckFileExistence(path.c_str()) == 2) return true;
    size_t cut = path.find_last_of(L"\\/");
    if (cut != std::wstring::npos && cut > 2 && !MakeFolders(path.substr(0, cut))) return false;
    return CreateDirectoryW(path.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

// The installation's name among the per-user folders: the program folder's short path with
// every "\" and ":" made "0" and its letters upper case (surrogate halves stay as they are).
// The environment check forms the same name to find the folder.
std::wstring InstanceNameOf(const std::wstring &folder)
{
    wchar_t shortPath[MAX_PATH] = {};
    const DWORD n = GetShortPathNameW(folder.c_str(), shortPath, MAX_PATH);
    std::wstring name = (n > 0 && n < MAX_PATH) ? std::wstring(shortPath, n) : folder;
    for (wchar_t &c : name)
        if (c == L'\\' || c == L':') c = L'0';
    if (!name.empty()) CharUpperBuffW(name.data(), DWORD(name.size()));
    return name;
}

} // namespace

CORVELL_API BOOL InitializeCommonDll(int)
{
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    return InitCommonControlsEx(&icc);
}

CORVELL_API void SetInstallFolder(const wchar_t *pszFolder) { InstallFolder() = pszFolder ? pszFolder : L""; }
CORVELL_API const wchar_t *GetInstallFolder(void) { return InstallFolder().c_str(); }

CORVELL_API BOOL GetMyDataDir(const wchar_t *pszProgramFolder, wchar_t *pszOut)
{
    if (!pszProgramFolder || !pszOut) return FALSE;
    std::wstring prog = pszProgramFolder;
    while (prog.size() > 3 && (prog.back() == L'\\' || prog.back() == L'/')) prog.pop_back();
    if (prog.size() >= MAX_PATH) return FALSE;
    wcscpy(pszOut, prog.c_str());
    wchar_t base[MAX_PATH];
    if (!*GetFileName(prog.c_str()) || !GetSystemFolderPath(CSIDL_APPDATA, base)) return TRUE;
    std::wstring dir = std::wstring(base) + L"\\Istrelco\\TOLVAR\\" + InstanceNameOf(prog);
    if (dir.size() >= MAX_PATH || !FitsAnsi(dir.c_str()) || !MakeFolders(dir)) return TRUE;
    wcscpy(pszOut, dir.c_str());
    return TRUE;
}

CORVELL_API BOOL GetProgramVersion(const wchar_t *pszPath, DWORD *pdwMS, DWORD *pdwLS)
{
    if (pdwMS) *pdwMS = 0;
    if (pdwLS) *pdwLS = 0;
    if (!pszPath) return FALSE;
    DWORD dummy = 0;
    DWORD cb = GetFileVersionInfoSizeW(pszPath, &dummy);
    if (!cb) return FALSE;
    std::vector<uint8_t> data(cb);
    if (!GetFileVersionInfoW(pszPath, 0, cb, data.data())) return FALSE;
    VS_FIXEDFILEINFO *ffi = nullptr;
    UINT len = 0;
    if (!VerQueryValueW(data.data(), L"\\", reinterpret_cast<void **>(&ffi), &len) || len < sizeof *ffi) return FALSE;
    if (pdwMS) *pdwMS = ffi->dwFileVersionMS;
    if (pdwLS) *pdwLS = ffi->dwFileVersionLS;
    return TRUE;
}

CORVELL_API BOOL IsWin2KorXP(void) { return TRUE; }

CORVELL_API BOOL ResetPrintScreenKeyHook(void) { return TRUE; }
