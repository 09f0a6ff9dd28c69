#include "main/startup/cloud_sync.h"
#include "main/startup/globals.h"
#include "main/startup/launchers.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix.h"
#include <psapi.h>
#include <shlobj.h>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

wchar_t s_localAppData[MAX_PATH], s_profile[MAX_PATH];

std::wstring Join(const wchar_t *a, const wchar_t *b)
{
    std::wstring s(a);
    if (!s.empty() && s.back() != L'\\') s += L'\\';
    return s + b;
}

bool HasPrefix(const wchar_t *path, const wchar_t *folder)
{
    size_t n = wcslen(folder);
    return n && path && !_wcsnicmp(path, folder, n);
}

int HexValue(const wchar_t *p)
{
    int v = 0;
    for (int i = 0; i < 4; i++) {
        wchar_t c = p[i];
        int d = c >= L'0' && c <= L'9' ? c - L'0' : c >= L'a' && c <= L'f' ? c - L'a' + 10 : c >= L'A' && c <= L'F' ? c - L'A' + 10 : -1;
        if (d < 0) return -1;
        v = v * 16 + d;
    }
    return v;
}

int CheckerAnswer()
{
    std::wstring cmd = L"\"" + Join(g.szInstallDir, L"Tarnisk.exe") + L"\"";
    return RunCommandGetExitCode(cmd.c_str());
}

} // namespace

void SetCloudClientFolders(const wchar_t *localAppData, const wchar_t *profile)
{
    wcscpy_s(s_localAppData, localAppData ? localAppData : L"");
    wcscpy_s(s_profile, profile ? profile : L"");
}

namespace {

// The user's folders do not move while the program runs; under Wine each lookup cost the start
// 0.5 ms, and the start asked four times for the two of them.
std::wstring SystemFolder(int csidl)
{
    wchar_t path[MAX_PATH] = L"";
    if (!SHGetSpecialFolderPathW(nullptr, path, csidl, FALSE)) path[0] = 0;
    return path;
}

} // namespace

void GetCloudLocalAppData(wchar_t *out)
{
    static const std::wstring system = SystemFolder(CSIDL_LOCAL_APPDATA);
    wcscpy_s(out, MAX_PATH, s_localAppData[0] ? s_localAppData : system.c_str());
}

void GetCloudProfileFolder(wchar_t *out)
{
    static const std::wstring system = SystemFolder(CSIDL_PROFILE);
    wcscpy_s(out, MAX_PATH, s_profile[0] ? s_profile : system.c_str());
}

int UnescapeJsonUnicode(wchar_t *text)
{
    wchar_t out[260];
    size_t o = 0;
    for (const wchar_t *p = text; *p && o < 259;) {
        if (p[0] == L'\\' && p[1] == L'u' && wcsnlen(p + 2, 4) == 4) {
            int v = HexValue(p + 2);
            if (v > 0) {
                out[o++] = wchar_t(v);
                p += 6;
                continue;
            }
        }
        out[o++] = *p++;
    }
    out[o] = 0;
    wcscpy_s(text, o + 1, out);
    return int(o);
}

int ReadWholeFile(const wchar_t *path, void **ppBlock, DWORD *pcb)
{
    *ppBlock = nullptr;
    if (!path || !path[0]) return 0;
    HANDLE h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        KZMessage(L"CreateFileでエラー");
        return 0;
    }
    DWORD extra = pcb ? *pcb : 0;
    DWORD size = GetFileSize(h, nullptr);
    void *block = size == INVALID_FILE_SIZE ? nullptr : AllocPtr(size_t(size) + extra);
    DWORD done = 0;
    bool ok = block && (size == 0 || (ReadFile(h, block, size, &done, nullptr) && done == size));
    CloseHandle(h);
    if (!ok) {
        if (block) FreePtr(&block);
        KZMessage(L"ReadFileでエラー");
        return 0;
    }
    if (extra) memset(static_cast<char *>(block) + size, 0, extra);
    if (pcb) *pcb = size;
    *ppBlock = block;
    return 1;
}

int ReadDropboxInfoPath(const wchar_t *infoJson, wchar_t *out)
{
    DWORD cb = 0;
    char *data = static_cast<char *>(LoadFile(infoJson, &cb));
    if (!data) return 0;
    std::string text(data, cb);
    FreePtr(&data);
    size_t key = text.find("\"path\"");
    if (key == std::string::npos) return 0;
    size_t start = text.find('"', key + 6);
    if (start == std::string::npos) return 0;
    start++;
    size_t end = text.find("\",", start);
    if (end == std::string::npos || end - start >= 260) return 0;
    std::string value = text.substr(start, end - start);
    wchar_t wide[260] = L"";
    int n = MultiByteToWideChar(CP_UTF8, 0, value.data(), int(value.size()), wide, 259);
    if (n < 0) return 0;
    wide[n] = 0;
    UnescapeJsonUnicode(wide);
    std::wstring path(wide);
    // Each escaped backslash is one: a network share keeps both of its leading ones.
    for (size_t p = 0; (p = path.find(L"\\\\", p)) != std::wstring::npos; ++p) path.erase(p, 1);
    wcscpy_s(out, MAX_PATH, path.c_str());
    return 1;
}

void GetDropboxFolder(wchar_t *out)
{
    wchar_t local[MAX_PATH];
    GetCloudLocalAppData(local);
    std::wstring info = Join(local, L"Dropbox\\info.json");
    if (CheckFileExistence(info.c_str()) == 1) ReadDropboxInfoPath(info.c_str(), out);
}

void GetBoxSyncFolder(wchar_t *out)
{
    wchar_t local[MAX_PATH], profile[MAX_PATH];
    GetCloudLocalAppData(local);
    GetCloudProfileFolder(profile);
    std::wstring setting = Join(local, L"Box Sync\\sync_root_folder.txt");
    std::wstring standard = Join(profile, L"Box Sync");
    if (CheckFileExistence(setting.c_str()) != 1) {
        wcscpy_s(out, MAX_PATH, standard.c_str());
        return;
    }
    out[0] = 0;
    void *block = nullptr;
    DWORD cb = 0;
    if (!ReadWholeFile(setting.c_str(), &block, &cb)) return;
    // The client may hold the file open: a copy of our own is read instead.
    std::wstring copy = Join(g.szTempDir, L"sync_root_folder.txt");
    BOOL saved = SaveFile(copy.c_str(), block, cb, nullptr, nullptr);
    FreePtr(&block);
    if (!saved) return;
    bool read = false;
    for (int i = 0; i < 600 && !read; i++) {
        cb = 1;
        read = ReadWholeFile(copy.c_str(), &block, &cb) != 0;
        if (!read) Sleep(100);
    }
    if (!read) return;
    if (cb >= 3) {
        int n = MultiByteToWideChar(CP_UTF8, 0, static_cast<char *>(block), int(cb), out, MAX_PATH - 1);
        out[n > 0 ? n : 0] = 0;
    } else {
        wcscpy_s(out, MAX_PATH, standard.c_str());
    }
    FreePtr(&block);
}

void GetBoxDriveFolder(wchar_t *out)
{
    wchar_t profile[MAX_PATH];
    GetCloudProfileFolder(profile);
    wcscpy_s(out, MAX_PATH, Join(profile, L"Box").c_str());
}

bool IsInDropboxFolder(const wchar_t *path)
{
    wchar_t folder[MAX_PATH] = L"";
    wchar_t local[MAX_PATH];
    GetCloudLocalAppData(local);
    std::wstring info = Join(local, L"Dropbox\\info.json");
    if (CheckFileExistence(info.c_str()) != 1 || !ReadDropboxInfoPath(info.c_str(), folder)) return false;
    return HasPrefix(path, folder);
}

bool IsInBoxSyncFolder(const wchar_t *path) { return HasPrefix(path, g.szBoxSyncDir); }

bool IsInBoxDriveFolder(const wchar_t *path)
{
    return CheckFileExistence(g.szBoxDriveDir) == 2 && HasPrefix(path, g.szBoxDriveDir) && IsBoxDriveRunning();
}

int CountDropboxProcesses()
{
    DWORD ids[4096], cb = 0;
    if (!EnumProcesses(ids, sizeof ids, &cb)) return 0;
    int count = 0;
    for (DWORD i = 0; i < cb / sizeof(DWORD); i++) {
        HANDLE h = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, ids[i]);
        if (!h) continue;
        HMODULE mod;
        DWORD need;
        wchar_t name[MAX_PATH] = L"";
        if (EnumProcessModules(h, &mod, sizeof mod, &need) && GetModuleBaseNameW(h, mod, name, MAX_PATH) &&
            !_wcsicmp(name, L"Dropbox.exe"))
            count++;
        CloseHandle(h);
    }
    return count;
}

bool IsBoxSyncRunning() { return CheckerAnswer() == 1; }
bool IsBoxDriveRunning() { return CheckerAnswer() == 2; }
