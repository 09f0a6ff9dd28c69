/*
 * Reads the two date texts from a JPEG's Exif block, chooses one as the shooting date and formats
 * it as eight digits beside the XMP packet, or as fourteen digits. ReadXmpPacketAndDate and
 * ComputeExifTime both get a FILE_IMAGE from ReadJpegSegments, pass it to ReadExifDateTexts, which
 * goes from IFD0 to the sub-IFD it points to, and hand the texts to SelectShootingDate. The texts
 * are copies, so the image is freed before the choice is made. Offsets taken from the file can
 * hold any value, so positions are 64-bit and go through Within before bytes are read.
 */
#include "platform/JpegMeta/exif_date.h"
#include "platform/JpegMeta/global_mem.h"
#include <cstdio>
#include <cstring>
#include <cwctype>

namespace {

constexpr uint16_t kTagExifIfd = 34665;
constexpr uint16_t kTagDateTimeOriginal = 36867;
constexpr uint16_t kTagDateTimeDigitized = 36868;
// Tag 2, type 2, count 4 and value-or-offset 4 bytes.
constexpr uint32_t kIfdEntryBytes = 12;
// An ASCII date of this many bytes or more is not taken.
constexpr uint64_t kMaxDateBytes = 128;

enum TIFF_TYPE : uint16_t {
    TIFF_BYTE = 1, TIFF_ASCII = 2, TIFF_SHORT = 3, TIFF_LONG = 4, TIFF_RATIONAL = 5, TIFF_SBYTE = 6,
    TIFF_UNDEFINED = 7, TIFF_SSHORT = 8, TIFF_SLONG = 9, TIFF_SRATIONAL = 10, TIFF_FLOAT = 11, TIFF_DOUBLE = 12,
};

struct TIFF_TYPE_SIZE {
    uint16_t type;
    uint8_t unit;
};
constexpr TIFF_TYPE_SIZE kTiffTypeSizes[] = {
    {TIFF_BYTE, 1}, {TIFF_ASCII, 1}, {TIFF_SHORT, 2}, {TIFF_LONG, 4}, {TIFF_RATIONAL, 8}, {TIFF_SBYTE, 1},
    {TIFF_UNDEFINED, 1}, {TIFF_SSHORT, 2}, {TIFF_SLONG, 4}, {TIFF_SRATIONAL, 8}, {TIFF_FLOAT, 4}, {TIFF_DOUBLE, 8},
};

// An unknown type gives 0, so its entry gets a byteSize of 0 and ReadExifDateTexts skips it.
uint32_t TiffUnitSize(uint16_t type)
{
    for (const auto &t : kTiffTypeSizes)
        if (t.type == type) return t.unit;
    return 0;
}

bool Within(const FILE_IMAGE &image, uint64_t pos, uint64_t bytes)
{
    // Comparing with the remainder instead of adding pos and bytes cannot wrap. With size 100, pos
    // 96 and 4 bytes pass (4 <= 4), while pos 97 fails (4 > 3).
    return pos <= image.size && bytes <= image.size - pos;
}

uint16_t Get16(const uint8_t *p, bool be) { return be ? uint16_t(p[0] << 8 | p[1]) : uint16_t(p[0] | p[1] << 8); }
uint32_t Get32(const uint8_t *p, bool be)
{
    // Each byte is widened before its shift, since shifting a promoted int by 24 could reach the
    // sign bit.
    return be ? uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]
              : uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The C library's decimal conversion over a few characters: leading spaces, a sign, digits.
int DecimalAt(const wchar_t *s, int chars)
{
    // Text without digits gives 0, which SelectShootingDate then refuses as a month or day. Both
    // "05" and " 5" give 5. Callers ask for at most 4 characters, so v cannot overflow.
    int i = 0;
    while (i < chars && s[i] && iswspace(s[i])) ++i;
    bool negative = false;
    if (i < chars && (s[i] == L'+' || s[i] == L'-')) negative = s[i++] == L'-';
    int v = 0;
    for (; i < chars && s[i] >= L'0' && s[i] <= L'9'; ++i) v = v * 10 + (s[i] - L'0');
    return negative ? -v : v;
}

// The text one date entry gives, or false when it gives none.
bool EntryText(const FILE_IMAGE &image, uint64_t tiff, const uint8_t *rawValue, const IFD_ENTRY &e, bool be,
               wchar_t *out)
{
    switch (e.type) {
    case TIFF_ASCII: {
        if (e.byteSize < 1 || e.byteSize >= kMaxDateBytes) return false;
        // Text of up to 4 bytes sits in the entry itself. It is taken from the raw bytes because
        // e.value has already been put in host order, which would reverse the characters of a
        // big-endian file.
        const uint8_t *bytes = rawValue;
        if (e.elsewhere) {
            if (!Within(image, tiff + e.value, e.byteSize)) return false;
            bytes = image.data + tiff + e.value;
        }
        int n = 0;
        while (n < int(e.byteSize) && bytes[n]) ++n;
        // The capacity of one less than the array leaves room for the zero written next. A length
        // of 0 is an error to MultiByteToWideChar, so empty text skips the call; it still counts
        // as a value and returns true.
        int units = n ? MultiByteToWideChar(CP_ACP, 0, reinterpret_cast<const char *>(bytes), n, out, EXIF_DATE_CHARS - 1) : 0;
        out[units] = 0;
        return true;
    }
    case TIFF_BYTE: swprintf(out, EXIF_DATE_CHARS, L"%u", e.value & 0xFFu); return true;
    case TIFF_SHORT: swprintf(out, EXIF_DATE_CHARS, L"%u", e.value & 0xFFFFu); return true;
    case TIFF_LONG: swprintf(out, EXIF_DATE_CHARS, L"%u", e.value); return true;
    case TIFF_SLONG: swprintf(out, EXIF_DATE_CHARS, L"%d", int32_t(e.value)); return true;
    case TIFF_RATIONAL:
    case TIFF_SRATIONAL: {
        // Eight bytes never fit in the entry, so value is an offset here: numerator first, then
        // denominator.
        if (!Within(image, tiff + e.value, 8)) return false;
        const uint8_t *p = image.data + tiff + e.value;
        const int64_t num = int32_t(Get32(p, be));
        const int64_t den = int32_t(Get32(p + 4, be));
        // A zero denominator is no value, not a division.
        if (den == 0) return false;
        // A whole quotient is written without decimals: 10/5 gives "2", 5/2 gives "2.50". The
        // 64-bit operands keep the division of the lowest 32-bit value by -1 from overflowing.
        if (num % den == 0)
            swprintf(out, EXIF_DATE_CHARS, L"%lld", static_cast<long long>(num / den));
        else
            swprintf(out, EXIF_DATE_CHARS, L"%.2f", double(num) / double(den));
        return true;
    }
    default: return false;
    }
}

void CopyText(wchar_t *dst, int dstChars, const wchar_t *src)
{
    if (dstChars <= 0) return;
    int n = 0;
    // Stops one short of dstChars, so that longer text is cut and still terminated.
    for (; n + 1 < dstChars && src[n]; ++n) dst[n] = src[n];
    dst[n] = 0;
}

} // namespace

// Resetting the table after the free means a second call finds a null pointer and frees nothing.
void FreeIfdTable(IFD_TABLE *table)
{
    void *p = table->entries;
    GlobalFreeChecked(&p);
    *table = IFD_TABLE{};
}

bool ReadIfdEntries(const FILE_IMAGE &image, uint64_t first, uint32_t count, bool bigEndian, IFD_TABLE *table)
{
    *table = IFD_TABLE{};
    table->bigEndian = bigEndian;
    // An empty directory is a success with a null entries pointer, which FreeIfdTable accepts.
    if (count == 0) return true;
    table->entries = static_cast<IFD_ENTRY *>(GlobalAllocChecked(SIZE_T(count) * sizeof(IFD_ENTRY)));
    if (!table->entries) return false;
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t at = first + uint64_t(i) * kIfdEntryBytes;
        // Positions only rise, so once one entry crosses the end of the file the later ones do
        // too. Only the tail is dropped, and index i in the table remains index i in the file;
        // ReadExifDateTexts relies on this to find the raw value bytes.
        if (!Within(image, at, kIfdEntryBytes)) break;
        const uint8_t *p = image.data + at;
        IFD_ENTRY &e = table->entries[table->count++];
        e.tag = Get16(p, bigEndian);
        e.type = Get16(p + 2, bigEndian);
        e.count = Get32(p + 4, bigEndian);
        // A SHORT fills the first two bytes of the four-byte field. Big-endian 00 05 00 00 must
        // give 5, but read as 32 bits it would give 327680; in little-endian order 05 00 00 00
        // gives 5 either way.
        e.value = (bigEndian && e.type == TIFF_SHORT) ? Get16(p + 8, true) : Get32(p + 8, bigEndian);
        e.byteSize = uint64_t(e.count) * TiffUnitSize(e.type);
        e.elsewhere = e.byteSize > 4;
    }
    return true;
}

EXIF_DATE_TEXTS ReadExifDateTexts(const FILE_IMAGE &image, uint32_t exifOffset)
{
    EXIF_DATE_TEXTS texts;
    const uint64_t E = exifOffset;
    // Marker (2), length (2) and "Exif" with two zero bytes (6) come before the TIFF header.
    // Offsets inside the Exif data count from T, not from the start of the file.
    const uint64_t T = E + 10;
    if (!image.data || !Within(image, E + 4, 4) || memcmp(image.data + E + 4, "Exif", 4) != 0) return texts;
    if (!Within(image, T, 8)) return texts;
    bool be;
    if (image.data[T] == 'I' && image.data[T + 1] == 'I') be = false;
    else if (image.data[T] == 'M' && image.data[T + 1] == 'M') be = true;
    else return texts;

    const uint64_t ifd0 = T + Get32(image.data + T + 4, be);
    if (!Within(image, ifd0, 2)) return texts;
    const uint16_t count0 = Get16(image.data + ifd0, be);
    if (count0 >= 0x8000) return texts;
    IFD_TABLE table0;
    if (!ReadIfdEntries(image, ifd0 + 2, count0, be, &table0)) return texts;
    // Without an Exif sub-IFD pointer in IFD0 there are no date entries to read.
    bool haveSub = false;
    uint32_t subOffset = 0;
    // There is no early exit, so the last pointer entry wins if the tag is repeated.
    for (uint32_t i = 0; i < table0.count; ++i)
        if (table0.entries[i].tag == kTagExifIfd) {
            subOffset = table0.entries[i].value;
            haveSub = true;
        }
    // Freed here, before the returns below; subOffset has already been copied out.
    FreeIfdTable(&table0);
    if (!haveSub) return texts;

    const uint64_t sub = T + subOffset;
    if (!Within(image, sub, 2)) return texts;
    IFD_TABLE table;
    if (!ReadIfdEntries(image, sub + 2, Get16(image.data + sub, be), be, &table)) return texts;
    for (uint32_t i = 0; i < table.count; ++i) {
        const IFD_ENTRY &e = table.entries[i];
        if ((e.tag != kTagDateTimeOriginal && e.tag != kTagDateTimeDigitized) || e.byteSize == 0) continue;
        // Skips the two-byte entry count, i whole entries, and the 8 bytes of tag, type and count.
        const uint8_t *rawValue = image.data + sub + 2 + uint64_t(i) * kIfdEntryBytes + 8;
        wchar_t text[EXIF_DATE_CHARS] = {};
        if (!EntryText(image, T, rawValue, e, be, text)) continue;
        wchar_t *dst = e.tag == kTagDateTimeOriginal ? texts.original : texts.digitized;
        // A repeated tag overwrites the earlier text. Clearing the whole array first keeps the
        // tail of a longer text from showing past a shorter one, where SelectShootingDate tests
        // fixed positions.
        memset(dst, 0, sizeof(wchar_t) * EXIF_DATE_CHARS);
        CopyText(dst, EXIF_DATE_CHARS, text);
    }
    FreeIfdTable(&table);
    return texts;
}

// The result points into `texts`, so it is valid only as long as that object lives.
const wchar_t *SelectShootingDate(const EXIF_DATE_TEXTS &texts)
{
    static const wchar_t kTwentySpaces[EXIF_DATE_CHARS] = L"                    ";
    // In "2024:05:17 10:20:30" positions 6 and 9 are the last digits of month and day; spaces in
    // both mark a date that was left blank. A short text such as "2024" has zeros there, so it is
    // not blank, can be chosen, and then fails on month 0.
    auto blank = [](const wchar_t *t) { return t[6] == L' ' && t[9] == L' '; };
    const wchar_t *chosen = kTwentySpaces;
    if (texts.original[0] && !blank(texts.original)) chosen = texts.original;
    else if (texts.digitized[0] && !blank(texts.digitized)) chosen = texts.digitized;
    if (blank(chosen)) return nullptr;
    // The choice is made first: an out-of-range original does not fall back to the other.
    const int month = DecimalAt(chosen + 5, 2);
    const int day = DecimalAt(chosen + 8, 2);
    if (month < 1 || month > 12 || day < 1 || day > 31) return nullptr;
    return chosen;
}

void FreeXmpPacket(XMP_PACKET *packet)
{
    void *p = packet->text;
    GlobalFreeChecked(&p);
    *packet = XMP_PACKET{};
}

// The caller owns result.packet and releases it with FreeXmpPacket. The date is filled only when a
// packet was extracted, since both earlier returns leave it empty.
XMP_AND_DATE ReadXmpPacketAndDate(const wchar_t *path)
{
    XMP_AND_DATE result;
    FILE_IMAGE image;
    const JPEG_SEGMENT_INFO info = ReadJpegSegments(path, JPEG_WALK_XMP_AND_EXIF, &image);
    if (!info.found) return result;
    if (!ExtractXmpPacket(image, info.xmpOffset, info.xmpLength, &result.packet)) {
        FreeFileImage(&image);
        return result;
    }
    EXIF_DATE_TEXTS texts;
    // In this mode the walk stops at the XMP segment, so the Exif offset is set only when the Exif
    // segment comes before it.
    if (info.exifOffset != JPEG_NO_OFFSET) texts = ReadExifDateTexts(image, info.exifOffset);
    FreeFileImage(&image);
    if (!texts.original[0] && !texts.digitized[0]) return result;
    // "2024:05:17 10:20:30" becomes "20240517". The year takes 4 characters and the range-checked
    // month and day 2 each, so 8 and the terminator fit in 11.
    if (const wchar_t *d = SelectShootingDate(texts))
        swprintf(result.date, 11, L"%4d%02d%02d", DecimalAt(d, 4), DecimalAt(d + 5, 2), DecimalAt(d + 8, 2));
    return result;
}

bool GetFileLocalDate(const wchar_t *path, int *year, int *month, int *day)
{
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(path, &fd);
    if (h == INVALID_HANDLE_VALUE) return false;
    FindClose(h);
    FILETIME local;
    SYSTEMTIME st;
    // The conversion to local time can change the day: 23:30 UTC on the 1st is already the 2nd at
    // UTC+2. The outputs are written only after both calls succeed.
    if (!FileTimeToLocalFileTime(&fd.ftLastWriteTime, &local) || !FileTimeToSystemTime(&local, &st)) return false;
    *year = st.wYear;
    *month = st.wMonth;
    *day = st.wDay;
    return true;
}

void ComputeExifTime(const wchar_t *path, wchar_t *out, int outChars)
{
    wchar_t result[EXIF_DATE_CHARS] = {};
    EXIF_DATE_TEXTS texts;
    FILE_IMAGE image;
    const JPEG_SEGMENT_INFO info = ReadJpegSegments(path, JPEG_WALK_EXIF_ONLY, &image);
    if (info.found) {
        texts = ReadExifDateTexts(image, info.exifOffset);
        FreeFileImage(&image);
    }
    // The file's own date stands in only when both texts are empty. If there is text but no usable
    // date in it, the result stays empty.
    if (!texts.original[0] && !texts.digitized[0]) {
        int y, m, d;
        if (GetFileLocalDate(path, &y, &m, &d)) swprintf(result, EXIF_DATE_CHARS, L"%4d%02d%02d", y, m, d);
    } else if (const wchar_t *chosen = SelectShootingDate(texts)) {
        // Skips the separators at 4, 7, 10, 13 and 16: "2024:05:17 10:20:30" gives
        // "20240517102030". Positions past the end of the text are left out, so "2024:05:17" gives
        // just "20240517".
        static constexpr int kDigitPositions[] = {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18};
        const size_t len = wcslen(chosen);
        int n = 0;
        for (int pos : kDigitPositions)
            if (size_t(pos) < len) result[n++] = chosen[pos];
        result[n] = 0;
    }
    CopyText(out, outChars, result);
}
