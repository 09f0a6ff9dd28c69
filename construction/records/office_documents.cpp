// Opening spreadsheets and documents for the user, and the installed-spreadsheet check.
#include "shared/caldrix/records_util.h"
#include "construction/records/office_driver.h"
#include <string>

namespace {

constexpr DWORD kIdleWaitMs = 10000;

// Null for a missing window or a process that cannot be opened; otherwise the caller closes the
// handle. SYNCHRONIZE is needed for waiting, the query right for reading the exit code.
HANDLE OpenWindowProcess(HWND wnd)
{
    DWORD pid = 0;
    if (!wnd || !GetWindowThreadProcessId(wnd, &pid)) return nullptr;
    return OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, pid);
}

void BringToTop(HWND wnd)
{
    SetWindowPos(wnd, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW);
}

} // namespace

bool ReadRegistryString(std::wstring &out, HKEY root, const wchar_t *subkey, const wchar_t *valueName)
{
    out.clear();
    HKEY key;
    if (RegOpenKeyExW(root, subkey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    // The four spare zero bytes end a string that was stored without its terminator, even one
    // filling all 4,096 bytes. Longer data makes the query fail, and the result is false.
    BYTE buf[4096 + 4] = {};
    DWORD type = 0, bytes = 4096;
    LONG rc = RegQueryValueExW(key, valueName, nullptr, &type, buf, &bytes);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS) return false;
    if (type == REG_SZ || type == REG_MULTI_SZ) {
        out = reinterpret_cast<const wchar_t *>(buf);   // the first string of a multi-string
        return true;
    }
    if (type == REG_DWORD && bytes >= 4) {
        DWORD v;
        memcpy(&v, buf, 4);
        // The number becomes signed decimal text, so 0xFFFFFFFF reads as "-1".
        out = std::to_wstring(int(v));
        return true;
    }
    return false;
}

// Cuts at the first dot, or takes the whole text without one: "16.0.1" gives 16. Null or text that
// does not start with a number gives 0.
int ProductMajorVersion(const wchar_t *version)
{
    if (!version) return 0;
    std::wstring major(version, wcscspn(version, L"."));
    return _wtoi(major.c_str());
}

CALDRIX_API bool KExecExcel(const wchar_t *path)
{
    HWND wnd = nullptr;
    return CurrentOfficeDriver().openWorkbook(path, &wnd);
}

CALDRIX_API HWND KExecExcelProc(const wchar_t *path)
{
    HWND wnd = nullptr;
    if (!CurrentOfficeDriver().openWorkbook(path, &wnd)) return nullptr;
    // The idle wait is optional: if the process cannot be opened, the window is still returned.
    if (HANDLE process = OpenWindowProcess(wnd)) {
        WaitForInputIdle(process, kIdleWaitMs);
        CloseHandle(process);
    }
    return wnd;
}

// Blocks until the spreadsheet process ends and returns its exit code; 0 also stands for a
// workbook or process that could not be opened.
CALDRIX_API int KExecExcelWait(const wchar_t *path)
{
    HWND wnd = nullptr;
    if (!CurrentOfficeDriver().openWorkbook(path, &wnd)) return 0;
    HANDLE process = OpenWindowProcess(wnd);
    if (!process) return 0;
    WaitForInputIdle(process, kIdleWaitMs);
    BringToTop(wnd);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // Only paint messages reach the caller's windows while the spreadsheet is open.
    DWORD code = 0;
    for (;;) {
        // Wakes on the process end, on new input or after 200 ms; the Sleep below keeps steady
        // input from turning the loop into a busy one.
        MsgWaitForMultipleObjects(1, &process, FALSE, 200, QS_ALLINPUT);
        while (PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessageW(&msg);
        if (!GetExitCodeProcess(process, &code) || code != STILL_ACTIVE) break;
        Sleep(200);
    }
    CloseHandle(process);
    // Discards clicks and key presses queued during the wait, which would otherwise act on the
    // caller's windows afterwards.
    while (PeekMessageW(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {}
    while (PeekMessageW(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) {}
    return int(code);
}

CALDRIX_API bool KExecWord(const wchar_t *path) { return CurrentOfficeDriver().openDocument(path); }

CALDRIX_API int KExcelCheck()
{
    std::wstring exe;
    if (!ReadRegistryString(exe, HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Excel.exe",
                            nullptr) || exe.empty())
        return 0;
    DWORD handle = 0, size = GetFileVersionInfoSizeW(exe.c_str(), &handle);
    if (!size) return 0;
    std::vector<BYTE> info(size);
    if (!GetFileVersionInfoW(exe.c_str(), 0, size, info.data())) return 0;
    struct { WORD lang, codepage; } *tr = nullptr;
    UINT len = 0;
    if (!VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void **>(&tr), &len) ||
        len < sizeof *tr)
        return 0;
    wchar_t query[64];
    // The version strings are stored per language and code page, each as four hex digits: 0x0409
    // and 0x04b0 give the block "040904b0".
    swprintf(query, 64, L"\\StringFileInfo\\%04x%04x\\ProductVersion", tr->lang, tr->codepage);
    wchar_t *version = nullptr;
    if (!VerQueryValueW(info.data(), query, reinterpret_cast<void **>(&version), &len) || !version) return 0;
    // Compared as a number, so 10 ranks above 9. The version text points into info, which must
    // still exist here.
    return ProductMajorVersion(version) >= 9 ? 1 : 0;
}
