#include "main/startup/profile_writers.h"
#include "main/startup/globals.h"
#include "platform/Corvell/corvell.h"
#include <new>
#include <vector>
#include <string>

namespace {

// The stored form of one CR LF pair, and of a backslash that would otherwise read as the
// start of an escape.
constexpr wchar_t kCrLfEscape[] = L"\\x0d\\x0a";
constexpr size_t kCrLfEscapeLen = 8;
constexpr wchar_t kBackslashEscape[] = L"\\x5c";
constexpr size_t kBackslashEscapeLen = 4;

bool StartsWith(const wchar_t *s, const wchar_t *prefix, size_t n)
{
    return wcsncmp(s, prefix, n) == 0;
}

bool NeedsBackslashEscape(const wchar_t *s)
{
    return StartsWith(s, kCrLfEscape, kCrLfEscapeLen) || StartsWith(s, kBackslashEscape, kBackslashEscapeLen);
}

void DropFile(const std::wstring &path)
{
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(path.c_str());
}

// Makes sure `file` exists as UTF-16 text with its byte-order mark. An existing file is never
// replaced by a new one; an 8-bit file is converted in place (the library swaps the
// converted copy in only once it is complete).
bool PrepareProfileFile(const wchar_t *file)
{
    if (!g.bDataWritable || !file || !*file) return false;
    if (CheckFileExistence(file) == 0) {
        HANDLE h = CreateFileW(file, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) {
            if (GetLastError() != ERROR_FILE_EXISTS) return false;
        } else {
            static const BYTE bom[2] = {0xFF, 0xFE};
            DWORD done = 0;
            BOOL ok = WriteFile(h, bom, 2, &done, nullptr) && done == 2;
            CloseHandle(h);
            if (!ok) DeleteFileW(file);
            return ok;
        }
    }
    return IsUnicodeTextFile(file) || AnsiFile2UnicodeFile(file, file);
}

// Runs one private-profile write on a copy of the file and lets the copy replace the file
// only when the write succeeded, so a failing write cannot cost the values already there.
template <class Write>
BOOL WriteProfile(const wchar_t *file, Write write)
{
    if (!g.bDataWritable || !file) return FALSE;
    // A read-only file stays as it is, also where the file system would let the copy replace it.
    DWORD attr = GetFileAttributesW(file);
    if (attr != INVALID_FILE_ATTRIBUTES && (attr & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) return FALSE;
    if (!PrepareProfileFile(file)) return FALSE;
    std::wstring work = std::wstring(file) + L".~wr";
    DropFile(work);
    BOOL ok = CopyFileW(file, work.c_str(), FALSE) && write(work.c_str()) &&
              MoveFileExW(work.c_str(), file, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok) DropFile(work);
    return ok;
}

} // namespace

BOOL SetProfileString(const wchar_t *section, const wchar_t *key, const wchar_t *text, const wchar_t *file)
{
    // A key that is not there is not removed: each write copies and replaces the whole file.
    // An absent key gives the default back; a present one, even empty, its own value.
    wchar_t v[2] = {};
    if (!text && section && key && file && g.bDataWritable && IsUnicodeTextFile(file) &&
        GetPrivateProfileStringW(section, key, L"\x1", v, 2, file) == 1 && v[0] == 1)
        return TRUE;
    return WriteProfile(file, [&](const wchar_t *path) { return WritePrivateProfileStringW(section, key, text, path); });
}

BOOL SetProfileInt(const wchar_t *section, const wchar_t *key, int value, const wchar_t *file)
{
    wchar_t num[16];
    swprintf(num, 16, L"%d", value);
    return SetProfileString(section, key, num, file);
}

BOOL SetProfileStruct(const wchar_t *section, const wchar_t *key, const void *data, UINT size, const wchar_t *file)
{
    return WriteProfile(file, [&](const wchar_t *path) {
        return WritePrivateProfileStructW(section, key, const_cast<void *>(data), size, path);
    });
}

size_t EscapedProfileTextLength(const wchar_t *text)
{
    size_t n = 0;
    for (const wchar_t *p = text; *p;) {
        if (p[0] == L'\r' && p[1] == L'\n') {
            n += kCrLfEscapeLen;
            p += 2;
        } else {
            n += (p[0] == L'\\' && NeedsBackslashEscape(p)) ? kBackslashEscapeLen : 1;
            ++p;
        }
    }
    return n;
}

void EscapeProfileText(const wchar_t *text, wchar_t *out)
{
    for (const wchar_t *p = text; *p;) {
        if (p[0] == L'\r' && p[1] == L'\n') {
            wmemcpy(out, kCrLfEscape, kCrLfEscapeLen);
            out += kCrLfEscapeLen;
            p += 2;
        } else if (p[0] == L'\\' && NeedsBackslashEscape(p)) {
            wmemcpy(out, kBackslashEscape, kBackslashEscapeLen);
            out += kBackslashEscapeLen;
            ++p;
        } else {
            *out++ = *p++;
        }
    }
    *out = 0;
}

void UnescapeProfileText(wchar_t *text)
{
    wchar_t *out = text;
    for (const wchar_t *p = text; *p;) {
        if (StartsWith(p, kCrLfEscape, kCrLfEscapeLen)) {
            *out++ = L'\r';
            *out++ = L'\n';
            p += kCrLfEscapeLen;
        } else if (StartsWith(p, kBackslashEscape, kBackslashEscapeLen)) {
            *out++ = L'\\';
            p += kBackslashEscapeLen;
        } else {
            *out++ = *p++;
        }
    }
    *out = 0;
}

BOOL SetProfileText(const wchar_t *section, const wchar_t *key, const wchar_t *text, const wchar_t *file)
{
    if (!g.bDataWritable) return FALSE;
    if (!text) return SetProfileString(section, key, nullptr, file);
    std::wstring stored;
    try {
        stored.resize(EscapedProfileTextLength(text));
    } catch (const std::bad_alloc &) {
        return FALSE;
    }
    EscapeProfileText(text, stored.data());
    return SetProfileString(section, key, stored.c_str(), file);
}

int GetProfileText(const wchar_t *section, const wchar_t *key, const wchar_t *, wchar_t *buf, DWORD chars,
                   const wchar_t *file)
{
    if (!buf || chars == 0) return 0;
    buf[0] = 0;
    if (GetPrivateProfileStringW(section, key, L"", buf, chars, file) == 0) return 0;
    UnescapeProfileText(buf);
    return 1;
}

void UnescapeLineBreaks(wchar_t *text, size_t chars)
{
    size_t in = 0, out = 0;
    for (; in < chars && text[in]; ++out) {
        if (text[in] == L'\\' && in + 1 < chars && (text[in + 1] == L'n' || text[in + 1] == L'r')) {
            text[out] = text[in + 1] == L'n' ? L'\n' : L'\r';
            in += 2;
        } else {
            text[out] = text[in++];
        }
    }
    if (out < chars) text[out] = 0;
}

DWORD GetInstallIniString(const wchar_t *section, const wchar_t *key, wchar_t *buf, const wchar_t *fileName)
{
    wchar_t path[MAX_PATH];
    wcsncpy(path, g.szInstallDir, MAX_PATH - 1);
    path[MAX_PATH - 1] = 0;
    CatPath(path, fileName);
    if (CheckFileExistence(path) == 0) return 0;
    DWORD n = GetPrivateProfileStringW(section, key, L"", buf, 256, path);
    UnescapeLineBreaks(buf, 256);
    return n;
}

BOOL IsStoredBlockSize(const wchar_t *section, const wchar_t *key, UINT size, const wchar_t *file)
{
    std::vector<wchar_t> buf(size_t(size) * 2 + 16);
    const DWORD n = GetPrivateProfileStringW(section, key, L"", buf.data(), DWORD(buf.size()), file);
    return n / 2 == size + 1 && n % 2 == 0;
}

BOOL GetProfileStructExact(const wchar_t *section, const wchar_t *key, void *data, UINT size, const wchar_t *file)
{
    return IsStoredBlockSize(section, key, size, file) && GetPrivateProfileStructW(section, key, data, size, file);
}
