// The Exif tags of picture files, over the photo metadata library's segment walk and IFD reader.
#include "platform/Corvell/picture_exif.h"
#include "platform/JpegMeta/jpeg_segments.h"
#include "platform/Corvell/picture_codec.h"
#include <cstdio>
#include <cstring>

namespace cvpic {

namespace {

// Copies the TIFF block of a JPEG's Exif segment, or a whole TIFF file, into tiff_ and answers tag
// queries from that copy. Read takes the block from the file head in memory where the head holds
// it and otherwise goes through ReadFromFile; both routes meet in Parse, which sets the byte order
// and fills one entry list per directory through ReadDir. The getters then find an entry with Find
// and reach its value through ValueBytes. Pointers they return lead into the object's own storage
// and last until its next Read or its end. The date functions work on plain text and keep no
// state.
constexpr uint16_t kTagExifDir = 34665, kTagGpsDir = 34853;
// A TIFF file is held in memory whole, because its directories may lie anywhere in it. The limit
// of 67108864 bytes bounds that copy and keeps the size within a 32-bit read length.
constexpr uint32_t kMaxTiffFile = 64u << 20;

// Neither this reader nor the next checks a range; the caller must have done so. The bytes 01 0E
// give 270 in big-endian order and 3585 in little-endian order.
uint16_t Get16(const uint8_t *p, bool be) { return be ? uint16_t(p[0] << 8 | p[1]) : uint16_t(p[0] | p[1] << 8); }
uint32_t Get32(const uint8_t *p, bool be)
{
    return be ? uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]
              : uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// After a failed or short read the buffer still has the length n with incomplete contents, so
// callers must go by the result and not by the buffer's size.
bool ReadRange(HANDLE h, uint64_t at, uint32_t n, std::vector<uint8_t> *out)
{
    LARGE_INTEGER pos;
    pos.QuadPart = LONGLONG(at);
    out->resize(n);
    DWORD got = 0;
    return SetFilePointerEx(h, pos, nullptr, FILE_BEGIN) && ReadFile(h, out->data(), n, &got, nullptr) && got == n;
}

// The first APP1 segment that starts with "Exif", found as the segment walk of the metadata
// library finds it (every marker's length taken as it stands, no fill bytes, ending at the
// scan, the end of the image or a byte that is no marker): 1 with its offset, 0 when there is
// none, -1 when the head ends before the walk decides.
int LocateExifSegment(const FileHead &head, uint32_t *at)
{
    const BYTES b = head.bytes;
    const bool whole = head.whole();
    uint64_t pos = 2;
    for (;;) {
        // Running out of bytes is a firm "none" only when the head is the entire file; otherwise
        // the segment may still lie further on.
        if (pos + 4 > b.n) return whole ? 0 : -1;
        const uint8_t *p = b.p + pos;
        const uint32_t marker = uint32_t(p[0]) << 8 | p[1], length = uint32_t(p[2]) << 8 | p[3];
        if (p[0] != 0xFF || marker == 0xFFDA || marker == 0xFFD9) return 0;
        if (marker == 0xFFE1) {
            if (pos + 8 > b.n) {
                if (!whole) return -1;
            } else if (!memcmp(p + 4, "Exif", 4)) {
                *at = uint32_t(pos);
                return 1;
            }
        }
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16 is
        // followed by one at 20. Even a length of zero moves the walk on by two bytes, so it ends.
        pos += 2 + length;
    }
}

// The 64-bit parameters hold signed and unsigned 32-bit parts alike, and the lowest int32 divided
// by -1 does not overflow. 10/5 becomes "2", 1/60 stays "1/60", and a zero denominator gives empty
// text.
std::wstring Rational(int64_t num, int64_t den)
{
    wchar_t buf[48];
    if (den == 0) return L"";
    if (num % den == 0) swprintf(buf, 48, L"%lld", static_cast<long long>(num / den));
    else swprintf(buf, 48, L"%lld/%lld", static_cast<long long>(num), static_cast<long long>(den));
    return buf;
}

} // namespace

bool ExifTags::Read(const wchar_t *path)
{
    FileHead head(path);
    return Read(head, path);
}

// The object is reset first, so that nothing of an earlier file survives a failure. fromJpeg_ is
// set before any tags are found, so it says something about tags only after a true result.
bool ExifTags::Read(const FileHead &head, const wchar_t *path)
{
    *this = ExifTags{};
    if (!path || !path[0]) return false;
    if (!head.ok()) return ReadFromFile(path);
    const BYTES b = head.bytes;
    if (b.n < 4) return false;  // the whole file, too short for any tags
    if (b.p[0] == 0xFF && b.p[1] == 0xD8) {
        fromJpeg_ = true;
        if (head.size >= 0x7FFFFFFF) return false;  // beyond what a picture file may be
        if (!head.whole() && !JpegHeadersEndInside(b)) return ReadFromFile(path);
        if (!JpegHasExifSegment(b)) return false;
        if (wcslen(path) > MAX_PATH) return false;
        uint32_t at = 0;
        const int found = LocateExifSegment(head, &at);
        if (found < 0) return ReadFromFile(path);
        if (found == 0) return false;
        // Marker, length, "Exif\0\0", then the TIFF block up to the segment's end.
        const uint32_t len = uint32_t(b.p[at + 2]) << 8 | b.p[at + 3];
        if (len <= 8) return false;
        // The length covers everything but the marker, so 8 of its bytes are not TIFF data. With
        // the segment at 2 and a length of 8192, the block runs from 12 up to 8196.
        const uint64_t start = uint64_t(at) + 10, end = start + (len - 8);
        if (end <= b.n) {
            tiff_.assign(b.p + start, b.p + end);
        } else if (!head.whole()) {
            return ReadFromFile(path);
        } else if (head.size > start) {
            // A segment that runs past the end of the file keeps what is there.
            tiff_.assign(b.p + start, b.p + b.n);
        } else {
            return false;
        }
        return Parse();
    }
    if (((b.p[0] == 'I' && b.p[1] == 'I') || (b.p[0] == 'M' && b.p[1] == 'M')) && head.size <= kMaxTiffFile) {
        if (!head.whole()) return ReadFromFile(path);
        tiff_.assign(b.p, b.p + b.n);
        return Parse();
    }
    return false;
}

// JPEG and TIFF files take separate branches that meet at the end, where the handle is closed, a
// partial block is dropped on failure, and a complete one is parsed.
bool ExifTags::ReadFromFile(const wchar_t *path)
{
    *this = ExifTags{};
    fromJpeg_ = false;
    if (!path || !path[0]) return false;
    HANDLE h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    uint8_t head[4] = {};
    DWORD got = 0;
    LARGE_INTEGER size{};
    bool ok = ReadFile(h, head, 4, &got, nullptr) && got == 4 && GetFileSizeEx(h, &size);
    if (ok && head[0] == 0xFF && head[1] == 0xD8) {
        CloseHandle(h);
        // The early returns below skip the final CloseHandle, and that call must not close this
        // handle a second time, so it is marked invalid here.
        h = INVALID_HANDLE_VALUE;
        fromJpeg_ = true;
        {
            MappedFile file(path);
            if (!file.ok() || !JpegHasExifSegment(file.bytes)) return false;
        }
        JPEG_SEGMENT_INFO seg = LocateJpegSegments(path, JPEG_WALK_EXIF_ONLY);
        if (!seg.found) return false;
        h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
        std::vector<uint8_t> app;
        // Marker, length, "Exif\0\0", then the TIFF block up to the segment's end.
        ok = h != INVALID_HANDLE_VALUE && ReadRange(h, seg.exifOffset, 4, &app);
        uint32_t len = ok ? uint32_t(app[2]) << 8 | app[3] : 0;
        ok = ok && len > 8 && ReadRange(h, uint64_t(seg.exifOffset) + 10, len - 8, &tiff_);
        if (!ok) {
            // A segment that runs past the end of the file keeps what is there.
            if (h != INVALID_HANDLE_VALUE && len > 8 && uint64_t(size.QuadPart) > uint64_t(seg.exifOffset) + 10) {
                // The test above keeps this subtraction from going below zero. With 500 bytes left
                // and 8184 declared, 500 are read.
                uint64_t rest = uint64_t(size.QuadPart) - seg.exifOffset - 10;
                ok = ReadRange(h, uint64_t(seg.exifOffset) + 10, uint32_t(rest < len - 8 ? rest : len - 8), &tiff_);
            }
        }
    } else if (ok && ((head[0] == 'I' && head[1] == 'I') || (head[0] == 'M' && head[1] == 'M')) &&
               uint64_t(size.QuadPart) <= kMaxTiffFile) {
        ok = ReadRange(h, 0, uint32_t(size.QuadPart), &tiff_);
    } else {
        ok = false;
    }
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    if (!ok) {
        tiff_.clear();
        return false;
    }
    return Parse();
}

bool ExifTags::Parse()
{
    if (tiff_.size() < 8) {
        tiff_.clear();
        return false;
    }
    if (tiff_[0] == 'I' && tiff_[1] == 'I') be_ = false;
    else if (tiff_[0] == 'M' && tiff_[1] == 'M') be_ = true;
    else return false;
    if (Get16(&tiff_[2], be_) != 42) return false;
    if (!ReadDir(EXIF_IFD0, Get32(&tiff_[4], be_))) return false;
    present_ = true;
    // Only IFD0 has to be readable. A missing or damaged Exif or GPS directory is ignored here,
    // and lookups in its empty list find nothing.
    if (const EXIF_ENTRY *x = Find(EXIF_IFD0, kTagExifDir)) ReadDir(EXIF_SUB, x->e.value);
    if (const EXIF_ENTRY *x = Find(EXIF_IFD0, kTagGpsDir)) ReadDir(EXIF_GPS, x->e.value);
    // The directory after IFD0 describes the thumbnail.
    uint32_t at = Get32(&tiff_[4], be_);
    uint16_t n = Get16(&tiff_[at], be_);
    // The link to the next directory follows the 12-byte entries: with IFD0 at 8 and 10 entries it
    // lies at 8 + 2 + 120 = 130.
    uint64_t next = uint64_t(at) + 2 + uint64_t(n) * 12;
    if (Within(next, 4)) {
        uint32_t ifd1 = Get32(&tiff_[next], be_);
        // Zero ends the chain, and a link back to IFD0 would list its entries again as the
        // thumbnail's. No later link is followed, so directories that point in a circle cannot
        // cause an endless walk.
        if (ifd1 && ifd1 != at) ReadDir(EXIF_IFD1, ifd1);
    }
    return true;
}

// Entries are appended to the list, which is why a read must start from a reset object.
bool ExifTags::ReadDir(EXIF_DIR dir, uint32_t at)
{
    if (!Within(at, 2)) return false;
    uint16_t count = Get16(&tiff_[at], be_);
    FILE_IMAGE image;
    image.data = tiff_.data();
    image.size = uint32_t(tiff_.size());
    IFD_TABLE table;
    if (!ReadIfdEntries(image, uint64_t(at) + 2, count, be_, &table)) return false;
    // The value field starts 8 bytes into an entry, so a directory at 8 has its first value at 18
    // and the second at 30. This needs the table to be in file order without gaps. Entries are
    // copied, so the table can be freed at once.
    for (uint32_t i = 0; i < table.count; ++i) dirs_[dir].push_back({table.entries[i], uint32_t(at + 2 + i * 12 + 8)});
    FreeIfdTable(&table);
    return true;
}

// When a tag occurs twice in a directory, the first entry wins.
const EXIF_ENTRY *ExifTags::Find(EXIF_DIR dir, uint16_t tag) const
{
    for (const EXIF_ENTRY &x : dirs_[dir])
        if (x.e.tag == tag) return &x;
    return nullptr;
}

// A value held in the entry itself is returned as its raw bytes, so that the getters can read it
// in the file's byte order just like one stored elsewhere. Null means the stated range leaves the
// block.
const uint8_t *ExifTags::ValueBytes(const EXIF_ENTRY &x) const
{
    if (!x.e.elsewhere) return &tiff_[x.rawAt];
    if (!Within(x.e.value, x.e.byteSize)) return nullptr;
    return &tiff_[x.e.value];
}

std::wstring ExifTags::Text(EXIF_DIR dir, uint16_t tag) const
{
    const EXIF_ENTRY *x = Find(dir, tag);
    if (!x || !x->e.count || x->e.byteSize == 0) return L"";
    const uint8_t *p = ValueBytes(*x);
    if (!p) return L"";
    // Long number lists are cut to 64 values. Text and undefined bytes are exempt, since their
    // branches need the true count and limit themselves.
    const uint32_t count = x->e.count > 64 && x->e.type != 2 && x->e.type != 7 ? 64 : x->e.count;
    std::wstring out;
    auto add = [&](const std::wstring &s) {
        if (!out.empty()) out += L' ';
        out += s;
    };
    switch (x->e.type) {
    case 2: {  // ASCII in the system code page
        // The text ends at the first zero byte, at the value's end or after 1024 bytes, whichever
        // comes first, so a missing terminator does no harm.
        size_t n = 0;
        while (n < x->e.byteSize && n < 1024 && p[n]) ++n;
        if (!n) return L"";
        int units = MultiByteToWideChar(CP_ACP, 0, reinterpret_cast<const char *>(p), int(n), nullptr, 0);
        out.resize(size_t(units));
        MultiByteToWideChar(CP_ACP, 0, reinterpret_cast<const char *>(p), int(n), &out[0], units);
        while (!out.empty() && out.back() == L' ') out.pop_back();
        return out;
    }
    case 7: {  // undefined bytes: four characters make a version, others are counted
        // The bytes "0230" become "02.30". Four bytes that are not all digits fall through to the
        // decimal list below.
        if (x->e.count == 4 && p[0] >= '0' && p[0] <= '9' && p[1] >= '0' && p[1] <= '9' && p[2] >= '0' &&
            p[2] <= '9' && p[3] >= '0' && p[3] <= '9') {
            wchar_t v[6] = {wchar_t(p[0]), wchar_t(p[1]), L'.', wchar_t(p[2]), wchar_t(p[3]), 0};
            return v;
        }
        if (x->e.count <= 4) {
            for (uint32_t i = 0; i < x->e.count; ++i) add(std::to_wstring(p[i]));
            return out;
        }
        wchar_t buf[40];
        swprintf(buf, 40, L"(%u bytes)", x->e.count);
        return buf;
    }
    case 1:
    case 6:
        for (uint32_t i = 0; i < count; ++i) add(std::to_wstring(x->e.type == 6 ? int(int8_t(p[i])) : int(p[i])));
        return out;
    case 3:
    case 8:
        for (uint32_t i = 0; i < count; ++i) {
            uint16_t v = Get16(p + 2 * i, be_);
            add(std::to_wstring(x->e.type == 8 ? int(int16_t(v)) : int(v)));
        }
        return out;
    case 4:
    case 9:
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t v = Get32(p + 4 * i, be_);
            add(x->e.type == 9 ? std::to_wstring(int32_t(v)) : std::to_wstring(v));
        }
        return out;
    case 5:
    case 10:
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t n = Get32(p + 8 * i, be_), d = Get32(p + 8 * i + 4, be_);
            add(x->e.type == 10 ? Rational(int32_t(n), int32_t(d)) : Rational(n, d));
        }
        return out;
    default: return L"";
    }
}

// Types without a case here, such as ASCII, give the fallback, as does a rational with a zero
// denominator.
double ExifTags::Number(EXIF_DIR dir, uint16_t tag, double fallback) const
{
    const EXIF_ENTRY *x = Find(dir, tag);
    if (!x || !x->e.count) return fallback;
    const uint8_t *p = ValueBytes(*x);
    if (!p) return fallback;
    switch (x->e.type) {
    case 1: return p[0];
    case 3: return Get16(p, be_);
    case 8: return int16_t(Get16(p, be_));
    case 4: return Get32(p, be_);
    case 9: return int32_t(Get32(p, be_));
    case 5:
    case 10: {
        uint32_t n = Get32(p, be_), d = Get32(p + 4, be_);
        if (!d) return fallback;
        return x->e.type == 10 ? double(int32_t(n)) / int32_t(d) : double(n) / d;
    }
    default: return fallback;
    }
}

bool ExifTags::Thumbnail(const uint8_t **p, uint32_t *n) const
{
    const EXIF_ENTRY *off = Find(EXIF_IFD1, 513), *len = Find(EXIF_IFD1, 514);
    if (!off || !len) return false;
    uint32_t at = uint32_t(Number(EXIF_IFD1, 513)), cb = uint32_t(Number(EXIF_IFD1, 514));
    // Offset and length come from the file, so the whole range is tested before a pointer to it is
    // handed out.
    if (!cb || !Within(at, cb)) return false;
    *p = &tiff_[at];
    *n = cb;
    return true;
}

// Tags 2 and 4 are the latitude and longitude. Their presence is enough; the values are not
// examined.
bool ExifTags::HasGpsPosition() const { return Find(EXIF_GPS, 2) && Find(EXIF_GPS, 4); }

// A candidate that is present but invalid does not end the search: "0000:00:00 00:00:00" fails on
// its year, and the next tag is tried.
bool ExifTags::ShootingTime(wchar_t out[15]) const
{
    const std::pair<EXIF_DIR, uint16_t> order[] = {{EXIF_SUB, 36867}, {EXIF_SUB, 36868}, {EXIF_IFD0, 306}};
    for (const auto &o : order)
        if (ExifDateToTime14(Text(o.first, o.second), out)) return true;
    out[0] = 0;
    return false;
}

// Stops at the first character that is no digit, so a shorter terminated string is not read past
// its end. Nothing after the 14th character is looked at.
bool IsValidTime14(const wchar_t *t)
{
    if (!t) return false;
    int v[14];
    for (int i = 0; i < 14; ++i) {
        if (t[i] < L'0' || t[i] > L'9') return false;
        v[i] = t[i] - L'0';
    }
    int year = v[0] * 1000 + v[1] * 100 + v[2] * 10 + v[3], month = v[4] * 10 + v[5], day = v[6] * 10 + v[7];
    int hour = v[8] * 10 + v[9], minute = v[10] * 10 + v[11], second = v[12] * 10 + v[13];
    static const int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > kDays[month - 1]) return false;
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The table allows 29 days in February, and this line takes them back for common years:
    // 19000229 is refused, 20000229 accepted.
    if (month == 2 && day == 29 && !leap) return false;
    return hour < 24 && minute < 60 && second < 60;
}

// Keeps the digits and drops what stands between them: "2023:07:04 15:30:09" gives 20230704153009.
// Before the first digit only spaces are accepted.
bool ExifDateToTime14(const std::wstring &text, wchar_t out[15])
{
    int n = 0;
    for (wchar_t c : text) {
        if (c >= L'0' && c <= L'9') {
            // A 15th digit refuses the text, so a time with an offset or fractions of a second
            // appended is not silently cut to fit.
            if (n == 14) return false;
            out[n++] = c;
        } else if (n == 0 || c == L'\0') {
            if (c == L'\0') break;
            if (c != L' ') return false;
        }
    }
    out[n < 15 ? n : 14] = 0;
    if (n != 14 || !IsValidTime14(out)) {
        out[0] = 0;
        return false;
    }
    return true;
}

} // namespace cvpic
