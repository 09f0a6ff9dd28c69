// File kinds of pictures and media files, as frames store them.
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/picture_codec.h"
#include "platform/Corvell/image_checks.h"
#include "platform/Corvell/url_links.h"
#include "platform/Corvell/media_files.h"
#include "platform/Corvell/album_files.h"
#include <cstring>
#include <cwctype>
#include <memory>
#include <new>

using namespace cvpic;

namespace {

struct MOVIE_EXTENSION {
    const wchar_t *ext;
    int kind;
};
constexpr MOVIE_EXTENSION kMovies[] = {
    {L"avi", CORVELL_KIND_MOVIE}, {L"mpg", CORVELL_KIND_MOVIE},    {L"mpeg", CORVELL_KIND_MOVIE},
    {L"wmv", CORVELL_KIND_MOVIE}, {L"asf", CORVELL_KIND_MOVIE},    {L"mov", CORVELL_KIND_MOVIE_QT},
    {L"mp4", CORVELL_KIND_MOVIE_QT}, {L"m4v", CORVELL_KIND_MOVIE_QT}, {L"3gp", CORVELL_KIND_MOVIE_QT},
};

int MovieKind(const wchar_t *path)
{
    const wchar_t *ext = GetFileExtension(path);
    for (const auto &m : kMovies)
        if (!_wcsicmp(ext, m.ext)) return m.kind;
    return 0;
}

// A lossless JPEG is a kind of its own (no baseline reader takes it); any other JPEG is an
// Exif JPEG or a plain one.
int JpegKind(BYTES b)
{
    if (IsLosslessJpeg(b)) return CORVELL_KIND_LOSSLESS_JPEG;
    return JpegHasExifSegment(b) ? CORVELL_KIND_EXIF_JPEG : CORVELL_KIND_JPEG;
}

} // namespace

CORVELL_API BOOL IsJpegFormat(int nKind)
{
    switch (nKind) {
    case 5: case 10: case 20: case 21: case 23: case 26: case 31: case 82: case 83: case 98: case 101:
    case 4104: case 4107: case CORVELL_IMG_JPEG: return TRUE;
    default: return FALSE;
    }
}

CORVELL_API BOOL IsJpegFile(const wchar_t *pszPath) { return pszPath && IsJpegFormat(IsImage(pszPath)) ? TRUE : FALSE; }

CORVELL_API int IsImage(const wchar_t *pszPath)
{
    if (!pszPath || !pszPath[0]) return 0;
    DWORD a = GetFileAttributesW(pszPath);
    if (a == INVALID_FILE_ATTRIBUTES || (a & FILE_ATTRIBUTE_DIRECTORY)) return 0;
    if (int movie = MovieKind(pszPath)) return movie;
    MappedFile f(pszPath);
    if (!f.ok()) return 0;
    switch (SniffFormat(f.bytes)) {
    case PIC_JPEG: return JpegKind(f.bytes);
    case PIC_PNG: return CORVELL_KIND_PNG;
    case PIC_GIF: return CORVELL_KIND_GIF;
    case PIC_BMP: return IsReserveImageFile(pszPath) ? CORVELL_KIND_RESERVED : CORVELL_KIND_BMP;
    case PIC_TIFF: return CORVELL_KIND_TIFF;
    case PIC_ICO: return CORVELL_KIND_ICON;
    default: break;  // JPEG 2000 has no codec here: not a picture the programs can show
    }
    if (IsCtrlFile(pszPath)) return CORVELL_KIND_CONTROL;
    wchar_t url[MAX_PATH];
    return !_wcsicmp(GetFileExtension(pszPath), L"url") && GetUrlFromUrlLinkFile(pszPath, url) ? CORVELL_KIND_URL_LINK : 0;
}

CORVELL_API void GetFileKinds(const wchar_t *pszPath, int *pnAlbum, int *pnKey, int *pnImage)
{
    GetFileKindsAndHead(pszPath, pnAlbum, pnKey, pnImage, nullptr, 0, nullptr);
}

CORVELL_API BOOL GetFileKindsAndHead(const wchar_t *pszPath, int *pnAlbum, int *pnKey, int *pnImage, void *pHead,
                                     DWORD cbHead, DWORD *pcbHead)
{
    if (pcbHead) *pcbHead = 0;
    BOOL headRead = FALSE;
    int album = -1, key = 0, image = -1;
    // Opened as the strictest of the three readers opens it: when this open succeeds, so would
    // theirs. The open refuses a folder as it refuses a missing file (the callers have mostly
    // asked for the attributes already).
    HANDLE h = pszPath && pszPath[0] ? CreateFileW(pszPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                                   FILE_ATTRIBUTE_NORMAL, nullptr)
                                     : INVALID_HANDLE_VALUE;
    LARGE_INTEGER size{};
    HANDLE map = nullptr;
    const uint8_t *p = nullptr, *view = nullptr;
    size_t n = 0;
    std::unique_ptr<uint8_t[]> head;
    if (h != INVALID_HANDLE_VALUE && GetFileSizeEx(h, &size) && size.QuadPart > 0 && size.QuadPart < 0x7FFFFFFF) {
        // The head answers for a file that is no key file (whose check needs all of it) and,
        // for a JPEG, whose header segments end inside it: one read instead of a mapping.
        const size_t want = size.QuadPart < LONGLONG(kHeadBytes) ? size_t(size.QuadPart) : kHeadBytes;
        head.reset(new (std::nothrow) uint8_t[want]);
        DWORD got = 0;
        if (head && ReadFile(h, head.get(), DWORD(want), &got, nullptr) && got == want) {
            const BYTES b{head.get(), want};
            // Of 8 bytes the key check answers 0 exactly when they are not a key file's mark.
            if (want == size_t(size.QuadPart) ||
                (KeyKindOfBytes(b.p, 8) == 0 && (SniffFormat(b) != PIC_JPEG || JpegHeadersEndInside(b))))
                p = b.p, n = b.n;
        }
        if (!p && (map = CreateFileMappingW(h, nullptr, PAGE_READONLY, 0, 0, nullptr)) != nullptr &&
            (view = static_cast<const uint8_t *>(MapViewOfFile(map, FILE_MAP_READ, 0, 0, 0))) != nullptr)
            p = view, n = size_t(size.QuadPart);
    }
    if (p) {
        const BYTES b{p, n};
        if (pHead && pcbHead) {
            *pcbHead = DWORD(n < cbHead ? n : cbHead);
            memcpy(pHead, p, *pcbHead);
            headRead = TRUE;
        }
        album = AlbumKindOfBytes(p, b.n);
        key = KeyKindOfBytes(p, b.n);
        if (int movie = MovieKind(pszPath)) image = movie;
        else switch (SniffFormat(b)) {
            case PIC_JPEG: image = JpegKind(b); break;
            case PIC_PNG: image = CORVELL_KIND_PNG; break;
            case PIC_GIF: image = CORVELL_KIND_GIF; break;
            case PIC_TIFF: image = CORVELL_KIND_TIFF; break;
            case PIC_ICO: image = CORVELL_KIND_ICON; break;
            default: break;  // the rest reads the file again, once this view is closed
            }
        if (view) UnmapViewOfFile(view);
    }
    if (map) CloseHandle(map);
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    if (!p) {
        album = IsAlbumFile(pszPath);
        key = IsKeyFile(pszPath);
    }
    if (image < 0) image = IsImage(pszPath);
    if (pnAlbum) *pnAlbum = album;
    if (pnKey) *pnKey = key;
    if (pnImage) *pnImage = image;
    return headRead;
}

