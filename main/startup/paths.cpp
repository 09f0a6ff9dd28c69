#include "main/startup/paths.h"
#include "main/startup/globals.h"
#include "main/storage/abm_wnd.h"
#include "platform/Corvell/corvell.h"
#include <objbase.h>
#include <string>

namespace {

// The path made whole: "." and ".." taken out, "/" as "\\" (the text alone, no file asked).
std::wstring FullForm(const wchar_t *path)
{
    wchar_t buf[MAX_PATH * 2];
    DWORD n = GetFullPathNameW(path, DWORD(std::size(buf)), buf, nullptr);
    if (n == 0 || n >= std::size(buf)) return {};
    return std::wstring(buf, n);
}

std::wstring ShortForm(const wchar_t *path)
{
    if (!path || !*path) return {};
    wchar_t buf[MAX_PATH * 2];
    DWORD n = GetShortPathNameW(path, buf, DWORD(std::size(buf)));
    if (n == 0 || n >= std::size(buf)) return {};
    return std::wstring(buf, n);
}

bool SameTextNoCase(const wchar_t *a, const wchar_t *b, size_t n)
{
    return CompareStringOrdinal(a, int(n), b, int(n), TRUE) == CSTR_EQUAL;
}

// The path written as the folder and then names that never climb back ("." or ".."): it lies
// inside as it is spelled. The short forms, which cost a read of every folder on the way under
// Wine, are asked only for paths spelled otherwise.
bool SpelledInside(const wchar_t *path, const wchar_t *folder)
{
    size_t n = wcslen(folder);
    while (n > 0 && folder[n - 1] == L'\\') --n;
    if (!n || wcslen(path) < n || !SameTextNoCase(path, folder, n)) return false;
    const wchar_t *c = path + n;
    if (!*c) return true;
    if (*c != L'\\') return false;
    for (++c;;) {
        const wchar_t *e = c;
        while (*e && *e != L'\\' && *e != L'/') ++e;
        const size_t len = size_t(e - c);
        if (*e == L'/' || (!len && *e) || (len == 1 && c[0] == L'.') || (len == 2 && c[0] == L'.' && c[1] == L'.'))
            return false;
        if (!*e) return true;
        c = e + 1;
    }
}

constexpr const wchar_t *kExcludedExtensions[] = {
    L"EXE", L"COM", L"DLL", L"DRV", L"VXD", L"TTF", L"LIB", L"H", L"BIN", L"IBM", L"C", L"CPP", L"PBJ",
    L"COD", L"HLP", L"INI", L"TXT", L"DOC", L"CNT", L"PMX", L"SYS", L"LOG", L"INF", L"386", L"DAT", L"MID",
    L"OCX", L"FON", L"CHM", L"EFX", L"NLS", L"QTC", L"VBX", L"CPL", L"SCR", L"REG", L"GRP", L"FNT", L"SHW",
    L"PT", L"AI", L"PPD", L"WRI", L"MDB", L"GID", L"ACM", L"RC", L"KEY", L"ZIP", L"LNK", L"RES", L"MVB",
    L"RTF", L"CNT", L"GID", L"FLT", L"8BE", L"8BF", L"ACO", L"LZH", L"ADO", L"DOT", L"CFG", L"DIR", L"MDA",
    L"PRT", L"FMT", L"XLS", L"XLA", L"PDF", L"PPT", L"VFT", L"VFX", L"PAL", L"FIO", L"STM", L"ACL", L"PDB",
    L"AX", L"CSV", L"CSP", L"FP5", L"ABM", L"GBK", L"BKS",
};
static_assert(std::size(kExcludedExtensions) == 85);

} // namespace

int CreateDir(const wchar_t *path)
{
    if (g.bViewer) return 1;
    return CreateDirectoryW(path, nullptr) ? 1 : 0;
}

void DeleteTempWorkFiles()
{
    if (!g.szTempDir[0]) return;
    std::wstring dir = g.szTempDir;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((dir + L"\\*.tm*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        if (!wcscmp(fd.cFileName, L".") || !wcscmp(fd.cFileName, L"..")) continue;
        std::wstring path = dir + L"\\" + fd.cFileName;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            DeleteAllFilesUnderDir(path.c_str());  // the folder itself stays, emptied
        } else {
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileW(path.c_str());
        }
    } while (FindNextFileW(h, &fd));
    FindClose(h);
}

int IsPathInFolder(const wchar_t *path, const wchar_t *folder)
{
    if (!path || !folder || !*path || !*folder) return 0;
    // Different drives never touch the file system.
    if (path[1] == L':' && folder[1] == L':' && !SameTextNoCase(path, folder, 1)) return 0;
    // A path that climbs out of the folder through ".." lies outside it, however it begins.
    const std::wstring fullPath = FullForm(path), fullFolder = FullForm(folder);
    if (fullPath.empty() || fullFolder.empty()) return 0;
    if (SpelledInside(fullPath.c_str(), fullFolder.c_str()))
        return GetFileAttributesW(fullPath.c_str()) != INVALID_FILE_ATTRIBUTES ? 1 : 0;
    std::wstring p = ShortForm(fullPath.c_str()), f = ShortForm(fullFolder.c_str());
    if (p.empty() || f.empty()) return 0;
    while (!f.empty() && f.back() == L'\\') f.pop_back();
    if (p.size() < f.size() || !SameTextNoCase(p.c_str(), f.c_str(), f.size())) return 0;
    return p.size() == f.size() || p[f.size()] == L'\\';
}

int IsInSystemTempFolder(const wchar_t *path)
{
    wchar_t temp[MAX_PATH];
    MyGetTempPath(temp);
    return IsPathInFolder(path, temp);
}

int IsInTempFolder(const wchar_t *path)
{
    return IsPathInFolder(path, g.szTempDir) || IsInSystemTempFolder(path);
}

int IsInBksDataDir(const wchar_t *path)
{
    return IsPathInFolder(path, g.bks.szDataDir);
}

int IsInWorkFolder(const wchar_t *path)
{
    return IsInBksDataDir(path) || IsInSystemTempFolder(path);
}

ABM_WND *FindAbmByHwnd(HWND hwnd)
{
    if (!g.lpAbm || g.nAbm <= 0 || !hwnd) return nullptr;
    ABM_WND *albums = static_cast<ABM_WND *>(g.lpAbm);
    for (int i = 0; i < g.nAbm; ++i)
        if (albums[i].hWnd == hwnd) return &albums[i];
    return nullptr;
}

bool MakeWorkFileBeside(const wchar_t *path, const wchar_t *prefix, wchar_t *work)
{
    wchar_t folder[MAX_PATH];
    lstrcpynW(folder, path, MAX_PATH);
    wchar_t *slash = wcsrchr(folder, L'\\');
    if (!slash) return false;
    if (slash == folder + 2 && folder[1] == L':')
        slash[1] = 0;  // a drive's root keeps its backslash
    else
        *slash = 0;
    return GetTempFileNameW(folder, prefix, 0, work) != 0;
}

bool MakeTempBitmapName(const wchar_t *folder, wchar_t *out)
{
    if (!out) return false;
    out[0] = 0;
    // Every call gives the next free "tmpXXXX.tmp": as many calls as there are names see each.
    for (int tries = 0; tries < 0x10000; ++tries) {
        wchar_t name[MAX_PATH];
        if (!CreateTolvarTempFileName(folder, name) || !ChangeFileExtension(name, L"bmp")) return false;
        if (CheckFileExistence(name) == 0) {
            lstrcpynW(out, name, MAX_PATH);
            return true;
        }
    }
    return false;
}

void CreateGuidString(wchar_t *buf)
{
    GUID id = {};
    CoCreateGuid(&id);
    swprintf(buf, 33, L"%08X%04X%04X%02X%02X%02X%02X%02X%02X%02X%02X", unsigned(id.Data1), id.Data2, id.Data3,
             id.Data4[0], id.Data4[1], id.Data4[2], id.Data4[3], id.Data4[4], id.Data4[5], id.Data4[6], id.Data4[7]);
}

int GetFittingFontSize(HDC dc, const wchar_t *text, LOGFONTW *lf, SIZE box)
{
    int len = text ? int(wcslen(text)) : 0;
    int height = 1;
    for (;; ++height) {
        lf->lfHeight = height;
        HFONT font = CreateFontIndirectW(lf);
        if (!font) break;
        HGDIOBJ old = SelectObject(dc, font);
        SIZE sz = {};
        GetTextExtentPoint32W(dc, text ? text : L"", len, &sz);
        SelectObject(dc, old);
        DeleteObject(font);
        if (sz.cx >= box.cx || sz.cy >= box.cy) break;
    }
    lf->lfHeight = std::max(1, height - 1);
    return height + 1;
}

int IsExcludedFileExtension(const wchar_t *ext)
{
    if (!ext || !*ext) return 0;
    for (const wchar_t *e : kExcludedExtensions)
        if (CompareStringOrdinal(ext, -1, e, -1, TRUE) == CSTR_EQUAL) return 1;
    return 0;
}
