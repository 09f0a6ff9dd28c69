// Inside the library: the Exif tags of a picture file (the Exif block of a JPEG, the
// directories of a TIFF file). The JPEG segment walk and the directory reader are the photo
// metadata library's; this adds the tags the picture functions need.
#pragma once
#include "platform/JpegMeta/exif_date.h"
#include "platform/Corvell/picture_codec.h"
#include <cstdint>
#include <string>
#include <vector>

namespace cvpic {

enum EXIF_DIR { EXIF_IFD0, EXIF_SUB, EXIF_GPS, EXIF_IFD1, EXIF_DIRS };

struct EXIF_ENTRY {
    IFD_ENTRY e;
    uint32_t rawAt;  // offset in the TIFF block of the entry's four value bytes
};

class ExifTags {
public:
    // Reads the file's tags; false (and no tags) when the file has none.
    bool Read(const wchar_t *path);
    // The same from the file's head when the tags lie inside it, else from the file.
    bool Read(const FileHead &head, const wchar_t *path);
    bool present() const { return present_; }
    bool fromJpeg() const { return fromJpeg_; }
    bool hasExifDir() const { return !dirs_[EXIF_SUB].empty(); }

    const EXIF_ENTRY *Find(EXIF_DIR dir, uint16_t tag) const;
    // The entry's value as text: ASCII as it stands, numbers in decimal (a list joined by
    // spaces), rationals as fractions that divide evenly or with up to four decimals; ExifVersion
    // style four-character texts as "02.30". Empty when the tag is missing or its value lies
    // outside the block.
    std::wstring Text(EXIF_DIR dir, uint16_t tag) const;
    // The first value as a number; `fallback` when missing.
    double Number(EXIF_DIR dir, uint16_t tag, double fallback = 0) const;
    // The embedded thumbnail's bytes inside the TIFF block; false when there is none.
    bool Thumbnail(const uint8_t **p, uint32_t *n) const;
    bool HasGpsPosition() const;
    // The shooting time as "YYYYMMDDhhmmss": DateTimeOriginal, else DateTimeDigitized, else
    // the file's DateTime; false when none is a valid time.
    bool ShootingTime(wchar_t out[15]) const;

private:
    bool ReadFromFile(const wchar_t *path);
    bool Parse();
    bool ReadDir(EXIF_DIR dir, uint32_t at);
    bool Within(uint64_t pos, uint64_t n) const { return pos <= tiff_.size() && n <= tiff_.size() - pos; }
    const uint8_t *ValueBytes(const EXIF_ENTRY &x) const;

    bool present_ = false;
    bool fromJpeg_ = false;
    bool be_ = false;
    std::vector<uint8_t> tiff_;
    std::vector<EXIF_ENTRY> dirs_[EXIF_DIRS];
};

// 14 digits of a valid date and time (year 1 to 9999; month, day, hour, minute, second in range).
bool IsValidTime14(const wchar_t *t);
// "YYYY:MM:DD hh:mm:ss" (any separators) to 14 digits; false when it is not a valid time.
bool ExifDateToTime14(const std::wstring &text, wchar_t out[15]);

} // namespace cvpic
