// The download program's run.
#include "VC_MODULE/Pullmar/pullmar.h"
#include "platform/Corvell/corvell.h"
#include "platform/MARKER/marker.h"
#include <cstdio>
#include <cwctype>

namespace {

constexpr UINT kDone = 1269, kBadInstallation = 1646, kNeedAdministrator = 1647, kAskSearch = 2031;

HINSTANCE Self() { return GetModuleHandleW(nullptr); }

std::wstring Str(UINT id)
{
    const wchar_t *s = LoadMyString(Self(), id);
    return s ? s : L"";
}

std::string Ansi(const std::wstring &w, size_t cap)
{
    char buf[512] = "";
    WideCharToMultiByte(CP_ACP, 0, w.c_str(), -1, buf, sizeof buf, nullptr, nullptr);
    buf[cap - 1] = 0;
    return buf;
}

// A qualifying window is enabled; it is restored when minimised and brought to the front.
bool BringForward(HWND hwnd)
{
    if (!hwnd || !IsWindowEnabled(hwnd)) return false;
    if (IsIconic(hwnd)) ShowWindow(hwnd, SW_RESTORE);
    SetForegroundWindow(hwnd);
    return true;
}

struct FindText {
    const std::wstring *text;
    HWND found;
};

BOOL CALLBACK FindBoxWithText(HWND hwnd, LPARAM lp)
{
    auto *f = reinterpret_cast<FindText *>(lp);
    HWND label = GetDlgItem(hwnd, -1 & 0xFFFF);
    wchar_t text[1024] = L"";
    if (label) GetWindowTextW(label, text, 1024);
    if (label && *f->text == text && IsWindowEnabled(hwnd)) {
        f->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

HWND FindBox(UINT id, HWND within)
{
    std::wstring text = Str(id);
    FindText f = {&text, nullptr};
    if (within)
        EnumChildWindows(within, FindBoxWithText, LPARAM(&f));
    else
        EnumWindows(FindBoxWithText, LPARAM(&f));
    return f.found;
}

} // namespace

std::wstring PullmarFolder(const wchar_t *commandLine)
{
    std::wstring line = commandLine ? commandLine : L"";
    if (line.size() > 259) line.resize(259);
    if (!line.empty() && line[0] == L'"') line.erase(0, 1);
    std::wstring lower = line;
    for (wchar_t &c : lower) c = wchar_t(towlower(c));
    size_t at = lower.find(L"pullmar.exe");
    std::wstring folder = at == std::wstring::npos ? line : line.substr(0, at);
    if (!folder.empty() && folder.back() == L'\\' && !(folder.size() >= 2 && folder[folder.size() - 2] == L':'))
        folder.pop_back();
    return folder;
}

std::wstring PullmarMutexName(const std::wstring &folder)
{
    wchar_t shortPath[MAX_PATH] = L"";
    if (!GetShortPathNameW(folder.c_str(), shortPath, MAX_PATH)) return std::wstring();
    std::wstring name = shortPath;
    if (!name.empty() && name.back() != L'\\') name += L'\\';
    name += L"Pullmar.exe";
    for (wchar_t &c : name) {
        if (c == L'\\' || c == L':') c = L'0';
        c = wchar_t(towupper(c));
    }
    return name;
}

bool FillPullmarRecord(const std::wstring &folder, ONLINE_CLIENT_PARAM &record)
{
    memset(&record, 0, sizeof record);
    wchar_t pcode[MARKER_PCODE_CHARS] = L"";
    int variant = GetTolvarVar(pcode);
    wchar_t program[MAX_PATH];
    wcsncpy(program, folder.c_str(), MAX_PATH - 1);
    program[MAX_PATH - 1] = 0;
    CatPath(program, L"ORVANTE.BIN");
    DWORD ms = 0, ls = 0;
    if (!GetProgramVersion(program, &ms, &ls)) {
        DispErrorMessage(nullptr, Self(), kBadInstallation);
        return false;
    }
    std::string code = Ansi(pcode, sizeof record.szProductCode);
    memcpy(record.szProductCode, code.c_str(), code.size() + 1);
    snprintf(record.szVersion, sizeof record.szVersion, "%d.%d.%d.%d", int(HIWORD(ms)), int(LOWORD(ms)),
             int(HIWORD(ls)), int(LOWORD(ls)));
    record.nEdition = (variant == 3 || variant == 4 || variant == 5) ? 2 : 1;
    return true;
}

std::wstring PullmarSettingsFile(const std::wstring &folder)
{
    std::wstring own = folder + (folder.empty() || folder.back() == L'\\' ? L"" : L"\\") + L"Profile.dat";
    wchar_t checked[8] = L"";
    GetPrivateProfileStringW(L"common", L"Checked", L"", checked, 8, own.c_str());
    if (wcscmp(checked, L"1") == 0) return own;
    wchar_t data[MAX_PATH] = L"";
    GetMyDataDir(folder.c_str(), data);
    CatPath(data, L"Profile.dat");
    return data;
}

bool BringRunningPullmarForward()
{
    bool any = false;
    HWND warning = FindBox(kNeedAdministrator, nullptr);
    any |= BringForward(warning);
    HWND question = FindBox(kAskSearch, warning);
    any |= BringForward(question);
    HWND progress = MyFindWindow(L"HELVAROS_PROGRESS_WND");
    any |= BringForward(progress);
    HWND done = FindBox(kDone, progress);
    any |= BringForward(done);
    return any;
}

int RunPullmar(const wchar_t *commandLine, int (*getUpdater)(ONLINE_CLIENT_PARAM *))
{
    std::wstring folder = PullmarFolder(commandLine);
    std::wstring name = PullmarMutexName(folder);
    SetMessageBoxCaption(Str(330).c_str());
    HANDLE mutex = CreateMutexW(nullptr, FALSE, name.empty() ? nullptr : name.c_str());
    if (!mutex) return 0;
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        BringRunningPullmarForward();
        return 0;
    }
    if (!IsAdministrator()) {
        MessageBoxW(nullptr, Str(kNeedAdministrator).c_str(), L"警告", MB_OK | MB_ICONWARNING);
    } else if (DispQuestion(nullptr, Self(), kAskSearch)) {
        ONLINE_CLIENT_PARAM record;
        if (FillPullmarRecord(folder, record) && getUpdater(&record) == ONLINE_OK) {
            std::wstring updata = folder + L"\\Updata";
            if (CheckFileExistence(updata.c_str()) == 2) DeleteAllFilesUnderDir(updata.c_str());
            record.szDownloadPath[sizeof record.szDownloadPath - 1] = 0;
            wchar_t path[MAX_PATH] = L"";
            MultiByteToWideChar(CP_ACP, 0, record.szDownloadPath, -1, path, MAX_PATH);
            WritePrivateProfileStringW(L"DOWNLOAD", L"PATH", path, PullmarSettingsFile(folder).c_str());
            DispInformation(nullptr, Self(), kDone);
        }
    }
    CloseHandle(mutex);
    return 0;
}
