// Media kinds of files: the common library's kind of the file, with the kinds the program
// does not show answered as 0, and the movie kinds remembered for the run.
#include "main/startup/media_types.h"
#include "platform/Corvell/album_files.h"
#include "platform/Corvell/picture_ops.h"
#include <cwctype>
#include <map>
#include <mutex>
#include <string>

namespace {

// Kinds the library reports that the program does not treat as media.
constexpr unsigned kNotShown[] = {0, 60, 305, 226, 227, 228};
// Kinds whose answer is kept, since finding them out means opening the file.
constexpr unsigned kCached[] = {4098, 59, 4097, 80, 82};

template <size_t N> bool In(const unsigned (&set)[N], unsigned v)
{
    for (unsigned s : set)
        if (s == v) return true;
    return false;
}

std::wstring CacheKey(const wchar_t *path)
{
    std::wstring k(path);
    for (auto &c : k) c = wchar_t(towlower(c));
    return k;
}

std::mutex g_cacheLock;
std::map<std::wstring, unsigned> g_cache;

} // namespace

unsigned GetMediaFileType(const wchar_t *path)
{
    DWORD a = path && path[0] ? GetFileAttributesW(path) : INVALID_FILE_ATTRIBUTES;
    if (a == INVALID_FILE_ATTRIBUTES || (a & FILE_ATTRIBUTE_DIRECTORY)) return 0;
    const std::wstring key = CacheKey(path);
    {
        std::lock_guard<std::mutex> hold(g_cacheLock);
        auto it = g_cache.find(key);
        if (it != g_cache.end()) return In(kNotShown, it->second) ? 0 : it->second;
    }
    if (IsSoundExtension(GetFileExtension(path)) || IsAlbumFile(path) > 0) return 0;
    // A key file is asked through a decoded copy, which never stays.
    wchar_t decoded[MAX_PATH] = L"";
    const bool isKey = IsKeyFile(path) > 0 && GetKeyDecodedFile(path, decoded);
    const unsigned kind = unsigned(IsImage(isKey ? decoded : path));
    if (isKey) DeleteFileW(decoded);
    if (In(kCached, kind) || isKey) {
        std::lock_guard<std::mutex> hold(g_cacheLock);
        g_cache[key] = kind;
    }
    return In(kNotShown, kind) ? 0 : kind;
}
