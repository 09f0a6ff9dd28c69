// Applications that can take over a finished delivery. Which ones, how to find them in the
// registry and how to start them is configured in "Cooperation.ini", not built in.
#include "shared/caldrix/records_util.h"
#include "construction/records/coop_apps.h"
#include <string>

namespace {

constexpr int kValueChars = 260;
constexpr size_t kMaxCommandLine = 1023;

struct RootName { const wchar_t *name; HKEY root; };
const RootName RegistryRoots[] = {
    {L"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE}, {L"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
    {L"HKEY_CURRENT_USER", HKEY_CURRENT_USER},   {L"HKEY_USERS", HKEY_USERS},
    {L"HKEY_CURRENT_CONFIG", HKEY_CURRENT_CONFIG},
};

HKEY GetRegistryRootKey(const std::wstring &name)
{
    for (const RootName &r : RegistryRoots)
        if (name == r.name) return r.root;
    return nullptr;
}

std::wstring Profile(const std::wstring &section, const std::wstring &key, const wchar_t *def, const wchar_t *file,
                     int chars = kValueChars)
{
    std::wstring buf(size_t(chars), L'\0');
    DWORD n = GetPrivateProfileStringW(section.c_str(), key.c_str(), def, buf.data(), DWORD(chars), file);
    buf.resize(n);
    return buf;
}

std::wstring AppId(const wchar_t *file, int index)
{
    return Profile(L"APID", std::to_wstring(index), L"", file, 128);
}

// Section of an application for a mode: id + "%02d"; over 15 characters is refused.
bool AppSection(const std::wstring &id, int mode, std::wstring &section)
{
    wchar_t num[16];
    swprintf(num, 16, L"%02d", mode);
    section = id + num;
    return section.size() <= 15;
}

bool ReadRegString(HKEY key, const std::wstring &name, std::wstring &value)
{
    wchar_t buf[kValueChars] = {};
    DWORD type = 0, bytes = sizeof(buf) - sizeof(wchar_t);
    if (RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE *>(buf), &bytes) != ERROR_SUCCESS)
        return false;
    if (type != REG_SZ && type != REG_EXPAND_SZ) return false;
    buf[std::min<size_t>(bytes / sizeof(wchar_t), kValueChars - 1)] = 0;
    value = buf;
    return true;
}

int GetPathKind(const std::wstring &path)
{
    DWORD a = GetFileAttributesW(path.c_str());
    if (path.empty() || a == INVALID_FILE_ATTRIBUTES) return 0;
    return (a & FILE_ATTRIBUTE_DIRECTORY) ? 2 : 1;
}

HKEY SectionRoot(const wchar_t *file, const std::wstring &section)
{
    return GetRegistryRootKey(Profile(section, L"RegRoot", L"HKEY_LOCAL_MACHINE", file));
}

int FindBreltanProgram(const wchar_t *file, const std::wstring &section, std::wstring *program)
{
    HKEY root = SectionRoot(file, section);
    if (!root) return 0;
    std::wstring keyName = Profile(section, L"RegKey", L"", file), entry = Profile(section, L"RegEntry", L"", file);
    HKEY key;
    if (RegOpenKeyExW(root, keyName.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return 0;
    std::wstring path;
    bool ok = ReadRegString(key, entry, path);
    RegCloseKey(key);
    if (!ok) return 0;
    if (program) *program = path;
    return GetPathKind(path);
}

// A candidate qualifies when the check text holds its registered command line (an empty one
// always qualifies): what the application registered must be among what this system passes.
int FindVolskProgram(const wchar_t *file, const std::wstring &section, std::wstring *program, int *matched)
{
    HKEY root = SectionRoot(file, section);
    if (!root) return 0;
    for (int n = 1;; ++n) {
        std::wstring num = std::to_wstring(n);
        std::wstring keyName = Profile(section, L"RegKey" + num, L"", file);
        if (keyName.empty()) return 0;
        HKEY key;
        if (RegOpenKeyExW(root, keyName.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) continue;
        std::wstring cmdLine, folder, exe;
        bool ok = ReadRegString(key, Profile(section, L"RegEntry_CmdLine" + num, L"CmdLine", file), cmdLine) &&
                  ReadRegString(key, Profile(section, L"RegEntry_Path" + num, L"InstallPath", file), folder);
        std::wstring check = Profile(section, L"CmdLineChk" + num, L"-B", file);
        ok = ok && check.find(cmdLine) != std::wstring::npos &&
             ReadRegString(key, Profile(section, L"RegEntry_Exe" + num, L"Exe", file), exe);
        RegCloseKey(key);
        if (!ok) continue;
        std::wstring path = folder + L"\\" + exe;
        if (program) *program = path;
        if (int kind = GetPathKind(path)) {
            if (matched) *matched = n;
            return kind;
        }
    }
}

} // namespace

CALDRIX_API int GetCooperatorCount(const wchar_t *file)
{
    int n = 0;
    while (!AppId(file, n).empty()) ++n;
    return n;
}

CALDRIX_API wchar_t *GetCooperatorAppName(const wchar_t *file, int index, wchar_t *out, int capacity)
{
    if (!out) return nullptr;
    if (capacity < 1) return out;
    std::wstring id = AppId(file, index);
    GetPrivateProfileStringW(L"APNAME", id.c_str(), L"", out, DWORD(capacity), file);
    if (id.empty()) out[0] = 0;
    return out;
}

CALDRIX_API int IsCooperatorInstalled(const wchar_t *file, int index, int mode)
{
    std::wstring id = AppId(file, index), section;
    if (!AppSection(id, mode, section)) return 0;
    if (id == L"VOLSK") return FindVolskProgram(file, section, nullptr, nullptr);
    if (id == L"BRELTAN") return FindBreltanProgram(file, section, nullptr);
    return 0;
}

std::wstring CooperatorCommandLine(const wchar_t *file, int index, int mode, const wchar_t *argument)
{
    std::wstring id = AppId(file, index), section, program, cmd;
    std::wstring arg = argument ? argument : L"";
    if (!AppSection(id, mode, section)) return cmd;
    if (id == L"VOLSK") {
        int n = 0;
        if (!FindVolskProgram(file, section, &program, &n)) return cmd;
        std::wstring check = Profile(section, L"CmdLineChk" + std::to_wstring(n), L"-B", file);
        cmd = L"\"" + program + L"\" " + check + L"|" + arg + L"|";
    } else if (id == L"BRELTAN") {
        if (!FindBreltanProgram(file, section, &program)) return cmd;
        std::wstring option = Profile(section, L"Option", L"", file);
        cmd = option.empty() ? L"\"" + program + L"\" \"" + arg + L"\""
                             : L"\"" + program + L"\" " + option + L" \"" + arg + L"\"";
    }
    if (cmd.size() > kMaxCommandLine) cmd.clear();
    return cmd;
}

CALDRIX_API int ExecuteCooperator(const wchar_t *file, int index, int mode, const wchar_t *argument)
{
    std::wstring cmd = CooperatorCommandLine(file, index, mode, argument);
    if (cmd.empty()) return 0;
    STARTUPINFOW si = {sizeof si};
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return 0;
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return 1;
}
