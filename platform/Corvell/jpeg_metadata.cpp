// The shooting data (Exif) and photo information (XMP) of JPEG files, carried from a photo to
// the file that replaces it: an encoder writes pixels only.
#include "platform/Corvell/picture_codec.h"
#include "platform/Corvell/picture_ops.h"
#include <cstring>
#include <vector>

using namespace cvpic;

namespace {

constexpr char kExifId[] = "Exif\0";          // 6 bytes with the second NUL
constexpr char kXmpId[] = "http://ns.adobe.com/xap/1.0/";  // and its NUL
constexpr char kXmpExtId[] = "http://ns.adobe.com/xmp/extension/";

struct SEGMENT {
    size_t at;      // offset of the FF marker byte
    size_t size;    // marker, length field and payload
    uint8_t marker;
};

// The header segments up to the start of scan; false when the bytes are no JPEG or a segment
// runs past their end.
bool Segments(BYTES b, std::vector<SEGMENT> *out, size_t *scanAt)
{
    if (b.n < 4 || b.p[0] != 0xFF || b.p[1] != 0xD8) return false;
    size_t i = 2;
    while (i + 4 <= b.n) {
        if (b.p[i] != 0xFF) return false;
        const uint8_t m = b.p[i + 1];
        if (m == 0xFF) {
            ++i;  // fill byte
            continue;
        }
        if (m == 0xDA || m == 0xD9) {
            *scanAt = i;
            return true;
        }
        const size_t len = size_t(b.p[i + 2]) << 8 | b.p[i + 3];
        if (len < 2 || i + 2 + len > b.n) return false;
        out->push_back({i, 2 + len, m});
        i += 2 + len;
    }
    return false;
}

bool HasId(BYTES b, const SEGMENT &s, const char *id, size_t idLen)
{
    return s.marker == 0xE1 && s.size >= 4 + idLen && !memcmp(b.p + s.at + 4, id, idLen);
}

bool IsExif(BYTES b, const SEGMENT &s) { return HasId(b, s, kExifId, 6); }
bool IsXmp(BYTES b, const SEGMENT &s)
{
    return HasId(b, s, kXmpId, sizeof kXmpId) || HasId(b, s, kXmpExtId, sizeof kXmpExtId);
}
bool IsJfif(BYTES b, const SEGMENT &s) { return s.marker == 0xE0 && s.size >= 9 && !memcmp(b.p + s.at + 4, "JFIF", 5); }

} // namespace

CORVELL_API int GetJpegMetadataKinds(const wchar_t *pszPath)
{
    MappedFile f(pszPath);
    if (!f.ok()) return 0;
    std::vector<SEGMENT> segs;
    size_t scan = 0;
    if (!Segments(f.bytes, &segs, &scan)) return 0;
    int kinds = 0;
    for (const SEGMENT &s : segs) {
        if (IsExif(f.bytes, s)) kinds |= CORVELL_META_EXIF;
        if (IsXmp(f.bytes, s)) kinds |= CORVELL_META_XMP;
    }
    return kinds;
}

CORVELL_API BOOL CopyJpegMetadata(const wchar_t *pszSource, const wchar_t *pszTarget)
{
    std::vector<uint8_t> carried;
    bool exif = false;
    {
        MappedFile src(pszSource);
        if (!src.ok()) return FALSE;
        std::vector<SEGMENT> segs;
        size_t scan = 0;
        if (!Segments(src.bytes, &segs, &scan)) return FALSE;
        for (const SEGMENT &s : segs)
            if (IsExif(src.bytes, s) || IsXmp(src.bytes, s)) {
                exif = exif || IsExif(src.bytes, s);
                carried.insert(carried.end(), src.bytes.p + s.at, src.bytes.p + s.at + s.size);
            }
    }
    if (carried.empty()) return TRUE;
    std::vector<uint8_t> out;
    {
        MappedFile dst(pszTarget);
        if (!dst.ok()) return FALSE;
        std::vector<SEGMENT> segs;
        size_t scan = 0;
        if (!Segments(dst.bytes, &segs, &scan)) return FALSE;
        out.reserve(dst.bytes.n + carried.size());
        out.push_back(0xFF);
        out.push_back(0xD8);
        out.insert(out.end(), carried.begin(), carried.end());
        // The target's own metadata gives way; with Exif the file is an Exif JPEG, not JFIF.
        for (const SEGMENT &s : segs) {
            if (IsExif(dst.bytes, s) || IsXmp(dst.bytes, s) || (exif && IsJfif(dst.bytes, s))) continue;
            out.insert(out.end(), dst.bytes.p + s.at, dst.bytes.p + s.at + s.size);
        }
        out.insert(out.end(), dst.bytes.p + scan, dst.bytes.p + dst.bytes.n);
    }
    FILETIME t1{}, t2{};
    const bool timed = GetFileFileTime(pszTarget, &t1, &t2) != FALSE;
    return SaveFile(pszTarget, out.data(), DWORD(out.size()), timed ? &t1 : nullptr, timed ? &t2 : nullptr);
}
