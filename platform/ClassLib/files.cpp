// File helpers: whole-file reads and safe whole-file writes.
#include "platform/ClassLib/files.h"
#include <windows.h>
#include <cwchar>
#include <string>

namespace ClassLib {

bool FileExists(const wchar_t *path)
{
    if (!path || !*path) return false;
    DWORD a = GetFileAttributesW(path);
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const wchar_t *path)
{
    if (!path || !*path) return false;
    DWORD a = GetFileAttributesW(path);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool ReadWholeFile(const wchar_t *path, std::vector<uint8_t> &out)
{
    out.clear();
    if (!path) return false;
    HANDLE h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size{};
    bool ok = GetFileSizeEx(h, &size) && size.QuadPart < 0x7FFFFFFF;
    if (ok) {
        out.resize(size_t(size.QuadPart));
        DWORD got = 0;
        ok = out.empty() || (ReadFile(h, out.data(), DWORD(out.size()), &got, nullptr) && got == out.size());
    }
    CloseHandle(h);
    if (!ok) out.clear();
    return ok;
}

bool WriteWholeFile(const wchar_t *path, const void *data, size_t size)
{
    if (!path || !*path || size > 0x7FFFFFFF) return false;
    std::wstring temp = std::wstring(path) + L".tmp~";
    HANDLE h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD put = 0;
    bool ok = size == 0 || (WriteFile(h, data, DWORD(size), &put, nullptr) && put == size);
    ok = CloseHandle(h) && ok;
    if (ok) ok = MoveFileExW(temp.c_str(), path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (!ok) DeleteFileW(temp.c_str());
    return ok;
}

bool ReadTextFile(const wchar_t *path, std::wstring &out, unsigned codePage)
{
    out.clear();
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes)) return false;
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        size_t n = (bytes.size() - 2) / 2;
        out.resize(n);
        for (size_t i = 0; i < n; ++i) out[i] = wchar_t(bytes[2 + 2 * i] | (bytes[3 + 2 * i] << 8));
        return true;
    }
    if (bytes.empty()) return true;
    UINT cp = codePage ? codePage : CP_ACP;
    int n = MultiByteToWideChar(cp, 0, reinterpret_cast<const char *>(bytes.data()), int(bytes.size()), nullptr, 0);
    if (n <= 0) return false;
    out.resize(size_t(n));
    MultiByteToWideChar(cp, 0, reinterpret_cast<const char *>(bytes.data()), int(bytes.size()), out.data(), n);
    return true;
}

bool WriteUtf16TextFile(const wchar_t *path, const std::wstring &text, bool lfToCrLf)
{
    std::vector<uint8_t> bytes{0xFF, 0xFE};
    bytes.reserve(2 + text.size() * 2 + 64);
    auto put = [&](wchar_t c) {
        bytes.push_back(uint8_t(c & 0xFF));
        bytes.push_back(uint8_t(c >> 8));
    };
    for (wchar_t c : text) {
        if (lfToCrLf && c == L'\n') put(L'\r');
        put(c);
    }
    return WriteWholeFile(path, bytes.data(), bytes.size());
}

int GetPathKind(const wchar_t *path)
{
    if (!path || !*path) return 0;
    const UINT old = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    const DWORD a = GetFileAttributesW(path);
    SetErrorMode(old);
    if (a == INVALID_FILE_ATTRIBUTES) return 0;
    return (a & FILE_ATTRIBUTE_DIRECTORY) ? 2 : 1;
}


bool DriveFolderFormError(const wchar_t *path)
{
    const std::wstring p = path ? path : L"";
    if (p.size() <= 3) return false;
    if (p[1] != L':' || p[2] != L'\\' || p.back() == L'\\') return true;
    for (size_t i = 3; i < p.size(); ++i) {
        const wchar_t c = p[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            ++i;
            continue;
        }
        if (wcschr(L"/*?|:\"<>", c) || (c == L'\\' && i + 1 < p.size() && p[i + 1] == L'\\')) return true;
    }
    return false;
}

} // namespace ClassLib
