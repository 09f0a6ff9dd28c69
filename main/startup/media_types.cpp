// Media kinds of files: the common library's kind of the file, with the kinds the program
// does not show answered as 0, and the kinds whose finding out opens the file remembered for
// the run with the picture's facts.
#include "main/startup/media_types.h"
#include "platform/Corvell/album_files.h"
#include "platform/Corvell/picture_ops.h"
#include <cwctype>
#include <map>
#include <mutex>
#include <string>

namespace {

struct MEDIA_KIND_ROW {
    unsigned kind;
    uint32_t traits;
};

constexpr uint32_t kMovieTraits = kMediaPlayedMovie | kMediaMovieFrame | kMediaNoStill | kMediaNoImage | kMediaCached;
// Every kind the program treats apart; any other kind has no trait. Kinds whose answer is
// kept are those whose finding out means opening the file.
constexpr MEDIA_KIND_ROW kMediaKinds[] = {
    {MEDIA_KIND_NONE, kMediaNoImage | kMediaNotShown},
    {MEDIA_KIND_MOVIE_MCI, kMovieTraits},
    {60, kMediaNotShown},
    {80, kMediaCached},
    {82, kMediaCached},
    {226, kMediaNotShown},
    {227, kMediaNotShown},
    {228, kMediaNotShown},
    {305, kMediaNotShown},
    {MEDIA_KIND_MOVIE, kMovieTraits},
    {MEDIA_KIND_MOVIE_QT, kMovieTraits},
    {MEDIA_KIND_MOVIE_FRAME, kMediaMovieFrame | kMediaNoStill | kMediaNoImage},
    {MEDIA_KIND_URL, kMediaNoStill | kMediaNoImage},
    {MEDIA_KIND_CONTROL, kMediaNoStill | kMediaNoImage},
    {MEDIA_KIND_NO_STILL, kMediaNoStill | kMediaNoImage},
    {MEDIA_KIND_RESERVED, kMediaNoImage},
};

std::wstring CacheKey(const wchar_t *path)
{
    std::wstring k(path);
    for (auto &c : k) c = wchar_t(towlower(c));
    return k;
}

struct MEDIA_KIND_ENTRY {
    unsigned kind;
    CORVELL_IMAGE_PARAM param;
};

std::mutex g_cacheLock;
std::map<std::wstring, MEDIA_KIND_ENTRY> g_cache;

void PushToMFbuf(const wchar_t *path, unsigned kind, const CORVELL_IMAGE_PARAM &param)
{
    std::lock_guard<std::mutex> hold(g_cacheLock);
    g_cache[CacheKey(path)] = MEDIA_KIND_ENTRY{kind, param};
}

} // namespace

bool MediaKindHas(unsigned kind, uint32_t traits)
{
    for (const MEDIA_KIND_ROW &r : kMediaKinds)
        if (r.kind == kind) return (r.traits & traits) == traits;
    return false;
}

bool FindFromMFbuf(const wchar_t *path, unsigned *kind, CORVELL_IMAGE_PARAM *param)
{
    if (!path || !path[0]) return false;
    std::lock_guard<std::mutex> hold(g_cacheLock);
    auto it = g_cache.find(CacheKey(path));
    if (it == g_cache.end()) return false;
    if (kind) *kind = it->second.kind;
    if (param) *param = it->second.param;
    return true;
}

void FlushMFbuf()
{
    std::lock_guard<std::mutex> hold(g_cacheLock);
    g_cache.clear();
}

unsigned GetMediaFileType(const wchar_t *path) { return GetMediaFileType(path, nullptr); }

unsigned GetMediaFileType(const wchar_t *path, int *key) { return GetMediaFileType(path, key, nullptr); }

unsigned GetMediaFileType(const wchar_t *path, int *key, MEDIA_FILE_HEAD *head)
{
    if (key) *key = 0;
    if (head) head->n = 0, head->read = false;
    DWORD a = path && path[0] ? GetFileAttributesW(path) : INVALID_FILE_ATTRIBUTES;
    if (a == INVALID_FILE_ATTRIBUTES || (a & FILE_ATTRIBUTE_DIRECTORY)) return 0;
    unsigned known = 0;
    if (FindFromMFbuf(path, &known, nullptr)) {
        const unsigned kind = MediaKindHas(known, kMediaNotShown) ? 0 : known;
        if (kind && key) *key = IsKeyFile(path);
        return kind;
    }
    if (IsSoundExtension(GetFileExtension(path))) return 0;
    // The album, key and picture checks share one read of the file.
    int album = -1, keyKind = 0, image = 0;
    if (head) head->read = GetFileKindsAndHead(path, &album, &keyKind, &image, head->bytes, sizeof head->bytes, &head->n);
    else GetFileKinds(path, &album, &keyKind, &image);
    if (album > 0) return 0;
    // A key file is asked through a decoded copy, which never stays.
    wchar_t decoded[MAX_PATH] = L"";
    const bool isKey = keyKind > 0 && GetKeyDecodedFile(path, decoded);
    const unsigned kind = isKey ? unsigned(IsImage(decoded)) : unsigned(image);
    // Kept only with the picture's facts: an entry stands for a file the library could read.
    CORVELL_IMAGE_PARAM param{};
    if ((MediaKindHas(kind, kMediaCached) || isKey) && GetImageParam(isKey ? decoded : path, &param))
        PushToMFbuf(path, kind, param);
    if (isKey) DeleteFileW(decoded);
    if (key) *key = keyKind;
    return MediaKindHas(kind, kMediaNotShown) ? 0 : kind;
}
