// Single-file helpers: line-break normalising, same-file-or-folder test, photo file size.
#include "shared/caldrix/records_util.h"
#include <string>

namespace {

bool ReadAll(const wchar_t *path, std::string &bytes)
{
    HANDLE h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size;
    bool ok = GetFileSizeEx(h, &size) && size.QuadPart < 0x40000000;
    if (ok) {
        bytes.resize(size_t(size.QuadPart));
        DWORD got = 0;
        ok = bytes.empty() || (ReadFile(h, bytes.data(), DWORD(bytes.size()), &got, nullptr) && got == bytes.size());
    }
    CloseHandle(h);
    return ok;
}

// Every LF, CR, LF CR or CR LF becomes one CR LF; `unit` reads and `put` writes one unit.
template <typename Unit>
std::basic_string<Unit> NormaliseBreaks(const Unit *p, size_t n)
{
    std::basic_string<Unit> out;
    out.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        Unit c = p[i];
        if (c == Unit('\r') || c == Unit('\n')) {
            Unit other = c == Unit('\r') ? Unit('\n') : Unit('\r');
            if (i + 1 < n && p[i + 1] == other) ++i;
            out += Unit('\r');
            out += Unit('\n');
        } else {
            out += c;
        }
    }
    return out;
}

// A file or a folder.
bool PathInfo(const wchar_t *path, WIN32_FILE_ATTRIBUTE_DATA &a)
{
    return path && *path && GetFileAttributesExW(path, GetFileExInfoStandard, &a);
}

// The new text goes to a file beside the old one, which it then replaces: a write that fails
// part-way leaves the old file as it was.
bool ReplaceWithBytes(const wchar_t *path, const std::string &bytes)
{
    std::wstring temp;
    HANDLE h = INVALID_HANDLE_VALUE;
    for (int n = 0; n < 100 && h == INVALID_HANDLE_VALUE; ++n) {
        temp = std::wstring(path) + L"." + std::to_wstring(n) + L".crlf~";
        h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS)
            return false;
    }
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    bool ok = WriteFile(h, bytes.data(), DWORD(bytes.size()), &written, nullptr) && written == bytes.size() &&
              FlushFileBuffers(h);
    CloseHandle(h);
    if (ok) ok = MoveFileExW(temp.c_str(), path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok) DeleteFileW(temp.c_str());
    return ok;
}

} // namespace

CALDRIX_API bool ConvertFileCRLF(const wchar_t *path, int flag)
{
    if (!path || flag == 0) return false;
    std::string bytes;
    if (!ReadAll(path, bytes)) return false;
    std::string out;
    bool utf16 = bytes.size() >= 2 && ((uint8_t(bytes[0]) == 0xFF && uint8_t(bytes[1]) == 0xFE) ||
                                       (uint8_t(bytes[0]) == 0xFE && uint8_t(bytes[1]) == 0xFF));
    if (utf16) {
        std::u16string units(bytes.size() / 2, u'\0');
        for (size_t i = 0; i < units.size(); ++i)
            units[i] = char16_t(uint8_t(bytes[2 * i]) | uint8_t(bytes[2 * i + 1]) << 8);
        std::u16string conv = NormaliseBreaks(units.data(), units.size());
        for (char16_t u : conv) { out += char(u & 0xFF); out += char(u >> 8); }
        if (bytes.size() % 2) out += bytes.back();
    } else {
        out = NormaliseBreaks(bytes.data(), bytes.size());
    }
    if (out == bytes) return true;
    return ReplaceWithBytes(path, out);
}

CALDRIX_API int KZFileCheck(const wchar_t *path1, const wchar_t *path2)
{
    WIN32_FILE_ATTRIBUTE_DATA a, b;
    if (!PathInfo(path1, a) || !PathInfo(path2, b)) return 0;
    if (a.nFileSizeLow != b.nFileSizeLow || a.nFileSizeHigh != b.nFileSizeHigh) return 0;
    FILETIME la, lb;
    FileTimeToLocalFileTime(&a.ftLastWriteTime, &la);
    FileTimeToLocalFileTime(&b.ftLastWriteTime, &lb);
    auto seconds = [](const FILETIME &t) { return (uint64_t(t.dwHighDateTime) << 32 | t.dwLowDateTime) / 10000000; };
    return seconds(la) == seconds(lb) ? 1 : 0;
}

CALDRIX_API unsigned int KXPhotoSizeGet(const wchar_t *path)
{
    if (!path) return 0;
    HANDLE h = CreateFileW(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return 0;
    DWORD size = GetFileSize(h, nullptr);
    CloseHandle(h);
    return size == INVALID_FILE_SIZE ? 0 : size;
}
