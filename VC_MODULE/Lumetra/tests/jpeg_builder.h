// Test photos built from bytes: JPEG segments, Exif blocks with chosen entries, XMP packets,
// and the fixture photos that the build makes with ImageMagick and exiftool.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

struct JpegSegment {
    uint16_t marker;
    Bytes payload;
    int lengthOverride = -1;  // the length field as written, when it should lie
};

// FF D8, the segments, then `tail` (scan data and end of image by default).
Bytes BuildJpeg(const std::vector<JpegSegment> &segments, const Bytes &tail = {0xFF, 0xDA, 0x00, 0x02, 0xFF, 0xD9});
// Offset of segment `index`'s marker in a BuildJpeg file.
uint32_t SegmentOffset(const std::vector<JpegSegment> &segments, size_t index);

struct TiffEntry {
    uint16_t tag;
    uint16_t type;
    uint32_t count;
    Bytes data;  // value bytes in the file's byte order
};
TiffEntry AsciiEntry(uint16_t tag, const std::string &text);  // with its terminating zero
TiffEntry ShortEntry(uint16_t tag, uint16_t v, bool be);
TiffEntry LongEntry(uint16_t tag, uint32_t v, bool be);
TiffEntry RationalEntry(uint16_t tag, uint16_t type, int32_t num, int32_t den, bool be);

// "Exif\0\0" and a TIFF block: IFD0 with the sub-IFD pointer (tag 34665) unless
// `subIfdOffset` says otherwise, then the sub-IFD with `entries`.
struct ExifLayout {
    bool bigEndian = false;
    std::vector<TiffEntry> entries;
    int64_t subIfdOffset = -1;  // -1: where the sub-IFD really is
    bool withSubPointer = true;
    std::string identifier = std::string("Exif\0\0", 6);
};
Bytes BuildExif(const ExifLayout &layout);
Bytes DateExif(bool bigEndian, const std::string &original, const std::string &digitized);

Bytes XmpPayload(const std::string &packetUtf8);
std::string WrapXmp(const std::string &descriptionBody, const std::string &attributes = "");

// Paths under the test folder, as full Windows paths.
std::wstring FixturePath(const wchar_t *name);
std::wstring ScratchPath(const wchar_t *name);
Bytes ReadBytes(const std::wstring &path);
void WriteBytes(const std::wstring &path, const Bytes &bytes);
std::wstring WriteScratch(const wchar_t *name, const Bytes &bytes);

std::wstring Utf8ToWide(const std::string &s);
std::string WideToAnsi(const std::wstring &s);
