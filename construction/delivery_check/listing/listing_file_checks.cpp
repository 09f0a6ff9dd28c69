// Checks of the delivered non-photo files and folders against the support tool's registrations.
#include "construction/delivery_check/listing/listing.h"
#include <windows.h>
#include <oleauto.h>

namespace {

constexpr int kTooDeepLevel = 5;
constexpr double kHalfSecondInDays = 0.5 / 86400.0;

constexpr wchar_t kMissingText[] = L"ファイルが存在しません。(";
// A file that is there but cannot be read (locked, no permission) is not a missing file.
constexpr wchar_t kUnreadableText[] = L"ファイルを読み込めません。(";
constexpr wchar_t kOlderThanRegisteredText[] = L"支援ツールへの登録時のファイルと更新日付が異なります。(";
constexpr wchar_t kNewerThanRegisteredText[] = L"支援ツールに登録後に更新されています。(";
constexpr wchar_t kSizeDiffersText[] = L"支援ツールへの登録時とサイズが異なります。(";

std::wstring RegisteredFileLine(const std::wstring &name, const wchar_t *text, const wchar_t *path)
{
    return L"    " + name + L"    " + text + path + L")\r\n";
}

bool IsFolder(const wchar_t *path)
{
    DWORD a = GetFileAttributesW(path);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// True when a folder below `folder` (which stands at `level`) reaches the too-deep level.
bool HasTooDeepFolder(const std::wstring &folder, int level)
{
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((folder + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return false;
    bool tooDeep = false;
    do {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
        if (!wcscmp(fd.cFileName, L".") || !wcscmp(fd.cFileName, L"..")) continue;
        tooDeep = level + 1 >= kTooDeepLevel || HasTooDeepFolder(folder + L"\\" + fd.cFileName, level + 1);
    } while (!tooDeep && FindNextFileW(h, &fd));
    FindClose(h);
    return tooDeep;
}

// The file's last-write time as a local date value, to the second.
bool LocalWriteDate(HANDLE h, double &date)
{
    FILETIME written, local;
    SYSTEMTIME st;
    if (!GetFileTime(h, nullptr, nullptr, &written)) return false;
    if (!FileTimeToLocalFileTime(&written, &local)) return false;
    if (!FileTimeToSystemTime(&local, &st)) return false;
    st.wMilliseconds = 0;
    return SystemTimeToVariantTime(&st, &date) != 0;
}

} // namespace

int CheckSubFolderDepth(const wchar_t *folder, int startLevel)
{
    if (!folder || !*folder || !IsFolder(folder)) return 0;
    std::wstring root = folder;
    while (root.size() > 1 && (root.back() == L'\\' || root.back() == L'/')) root.pop_back();
    return HasTooDeepFolder(root, startLevel) ? 1 : 0;
}

int GetExtensionLength(const wchar_t *name)
{
    if (!name) return 0;
    std::wstring_view n(name);
    size_t dot = n.rfind(L'.');
    if (dot == std::wstring_view::npos) return 0;
    return int(n.size() - dot - 1);
}

std::wstring CheckRegisteredFile(const wchar_t *path, RegisteredTime registered, uint32_t registeredSize)
{
    if (!path) path = L"";
    std::wstring_view p(path);
    size_t slash = p.rfind(L'\\');
    std::wstring name(slash == std::wstring_view::npos ? p : p.substr(slash + 1));

    HANDLE h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        DWORD a = *path ? GetFileAttributesW(path) : INVALID_FILE_ATTRIBUTES;
        bool exists = a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
        return RegisteredFileLine(name, exists ? kUnreadableText : kMissingText, path);
    }

    std::wstring result;
    double fileDate = 0;
    bool fileDateValid = LocalWriteDate(h, fileDate);
    if (fileDateValid && registered.state == RegisteredTimeState::Valid) {
        double reg = registered.date;
        bool same = reg > fileDate - kHalfSecondInDays && reg < fileDate + kHalfSecondInDays;
        if (!same) result = RegisteredFileLine(name, fileDate < reg ? kOlderThanRegisteredText : kNewerThanRegisteredText, path);
    }
    if (result.empty()) {
        DWORD size = GetFileSize(h, nullptr);
        if (size != registeredSize) result = RegisteredFileLine(name, kSizeDiffersText, path);
    }
    CloseHandle(h);
    return result;
}
