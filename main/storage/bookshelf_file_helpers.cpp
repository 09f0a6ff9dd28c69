#include "main/storage/bookshelf_file_helpers.h"

#include <cstring>
#include <cwchar>
#include <string>

#include "main/startup/app_log.h"
#include "shared/caldrix/records_util.h"

namespace {

struct BKS_FILE_MAGIC {
    const char *magic;
    size_t len;
    int type;
};

constexpr BKS_FILE_MAGIC kBksFileMagics[] = {
    {"Tolvar_BookshelfFileHeader", 26, BKSFILE_TYPE1},
    {"Tolvar_BookshelfFileHeade1", 26, BKSFILE_TYPE2},
    {"Dorvik_BackupFileHeade2", 23, BKSFILE_TYPE9},
    {"Tolvar_BookshelfFileHeadG9", 26, BKSFILE_TYPE10},
};

} // namespace

int BksFileTypeOfHead(const char *head, size_t n)
{
    if (!head || n < BKS_FILE_MAGIC_SIZE) return BKSFILE_NONE;
    for (const BKS_FILE_MAGIC &m : kBksFileMagics)
        if (memcmp(head, m.magic, m.len) == 0) return m.type;
    return BKSFILE_NONE;
}

int GetBksFileType(const wchar_t *path)
{
    HANDLE h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return BKSFILE_NONE;
    char head[BKS_FILE_MAGIC_SIZE];
    DWORD got = 0;
    BOOL ok = ReadFile(h, head, sizeof(head), &got, nullptr);
    CloseHandle(h);
    return ok ? BksFileTypeOfHead(head, got) : BKSFILE_NONE;
}

ULONGLONG GetFileSize64(const wchar_t *path)
{
    WIN32_FILE_ATTRIBUTE_DATA fa;
    if (!path || !GetFileAttributesExW(path, GetFileExInfoStandard, &fa)) return 0;
    if (fa.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return 0;
    return (ULONGLONG(fa.nFileSizeHigh) << 32) | fa.nFileSizeLow;
}

double GetFileSizeMB(const wchar_t *path)
{
    if (!path) return 0;
    HANDLE h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return 0;
    LARGE_INTEGER size{};
    BOOL ok = GetFileSizeEx(h, &size);
    CloseHandle(h);
    // The whole 64-bit size: files of 4 GB and more are not cut to their low part.
    return ok ? double(size.QuadPart) / 1048576.0 : 0;
}

int CutXmlElement(wchar_t *text, const wchar_t *tag)
{
    if (!text || !tag) return 1;
    const std::wstring open = L"<" + std::wstring(tag) + L">";
    const std::wstring close = L"</" + std::wstring(tag) + L">";
    const std::wstring s = text;
    size_t a = s.rfind(open), b = s.rfind(close);
    if (a == std::wstring::npos || b == std::wstring::npos || a >= b) return 1;
    size_t end = b + close.size();
    if (end < s.size() && s[end] == L'\n') ++end;
    const size_t len = s.size();
    wmemmove(text + a, text + end, len - end);
    wmemset(text + len - (end - a), 0, end - a);
    return 1;
}

int ReplaceString(wchar_t *text, const wchar_t *search, const wchar_t *replacement)
{
    if (!text || !search || !*search || !replacement) return 1;
    const size_t ns = wcslen(search), nr = wcslen(replacement);
    if (nr > ns) return 1;  // only shortening replacements fit in place
    size_t len = wcslen(text);
    size_t i = 0;
    while (i + ns <= len) {
        if (wcsncmp(text + i, search, ns) != 0) {
            ++i;
            continue;
        }
        wmemcpy(text + i, replacement, nr);
        wmemmove(text + i + nr, text + i + ns, len - (i + ns));
        wmemset(text + len - (ns - nr), 0, ns - nr);
        len -= ns - nr;
        // Go on right behind the replacement, so that "\\\\" becomes "\\" and not "\\\".
        i += nr;
    }
    return 1;
}

int DeleteXmlToAnotherBks(const wchar_t *folder)
{
    const std::wstring pattern = std::wstring(folder) + L"\\*.xml";
    WriteDebugTrace(L"DeleteXmlToAnotherBks", (L"検索  " + pattern).c_str());
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(pattern.c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return 1;
    do {
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        const wchar_t *dot = wcsrchr(fd.cFileName, L'.');
        if (!dot || _wcsicmp(dot, L".xml") != 0) continue;  // short names could match "*.xmlx"
        const std::wstring file = std::wstring(folder) + L"\\" + fd.cFileName;
        WriteDebugTrace(L"DeleteXmlToAnotherBks", (L"削除  " + file).c_str());
        SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(file.c_str());
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    return 1;
}

bool FillHierarchyDbFromExchange(const wchar_t *dirPath, const wchar_t *installDir, bool bTemplateWhereNone)
{
    const std::wstring dir = dirPath, master = dir + L"\\VURUD-MASTER.XML";
    const std::wstring db = dir + L"\\ZEVEZEDARAZ.MDB", made = dir + L"\\ZEVEZEDARAZ~new.MDB";
    const std::wstring tmpl = std::wstring(installDir) + L"\\ZEVEZEDARAZ";
    const bool bDbThere = GetFileAttributesW(db.c_str()) != INVALID_FILE_ATTRIBUTES;
    const bool bMaster = GetFileAttributesW(master.c_str()) != INVALID_FILE_ATTRIBUTES;
    if (!bMaster && (bDbThere || !bTemplateWhereNone)) return false;
    bool filled = false, placed = false;
    if (CopyFileW(tmpl.c_str(), made.c_str(), FALSE)) {
        SetFileAttributesW(made.c_str(), FILE_ATTRIBUTE_NORMAL);
        filled = bMaster && KXZevezEdarazCopy(master.c_str(), made.c_str());
        // An unfilled template only where no database stands: it never replaces one.
        if (filled || (bTemplateWhereNone && !bDbThere))
            placed = MoveFileExW(made.c_str(), db.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    }
    if (!placed) {
        SetFileAttributesW(made.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(made.c_str());
    }
    if (!filled || !placed) return false;
    DeleteFileW(master.c_str());
    return true;
}
