// The Exif reader and the shooting date: the two date entries of the Exif sub-IFD, the choice
// between them, and the 8-digit (photo information) and 14-digit (GetExifTime) forms.
#pragma once
#include "platform/JpegMeta/jpeg_segments.h"
#include <cstdint>

// Both date texts are at most 127 characters; the arrays stay zero-filled past the text, so
// the position tests of SelectShootingDate never read outside them.
constexpr int EXIF_DATE_CHARS = 128;

struct EXIF_DATE_TEXTS {
    wchar_t original[EXIF_DATE_CHARS] = {};   // DateTimeOriginal, tag 36867
    wchar_t digitized[EXIF_DATE_CHARS] = {};  // DateTimeDigitized, tag 36868
};

struct IFD_ENTRY {
    uint16_t tag;
    uint16_t type;
    uint32_t count;
    uint32_t value;        // value-or-offset in host order
    uint64_t byteSize;     // count × unit size of the type
    bool elsewhere;        // byteSize > 4: value is an offset from the TIFF header
};

struct IFD_TABLE {
    bool bigEndian = false;
    uint32_t count = 0;
    IFD_ENTRY *entries = nullptr;  // GlobalAllocChecked block, count entries
};

void FreeIfdTable(IFD_TABLE *table);
// `first` is the file position of the first entry; the table keeps the entries that lie
// wholly within the file.
bool ReadIfdEntries(const FILE_IMAGE &image, uint64_t first, uint32_t count, bool bigEndian, IFD_TABLE *table);
EXIF_DATE_TEXTS ReadExifDateTexts(const FILE_IMAGE &image, uint32_t exifOffset);
// The chosen text, or null when neither is a date (blank, or a month or day out of range).
const wchar_t *SelectShootingDate(const EXIF_DATE_TEXTS &texts);

struct XMP_AND_DATE {
    XMP_PACKET packet;     // text null when there is no packet
    wchar_t date[11] = {}; // "%4d%02d%02d" or empty
};
XMP_AND_DATE ReadXmpPacketAndDate(const wchar_t *path);
void FreeXmpPacket(XMP_PACKET *packet);

// 14 digits, the file's date as 8 digits, or empty.
void ComputeExifTime(const wchar_t *path, wchar_t *out, int outChars);
bool GetFileLocalDate(const wchar_t *path, int *year, int *month, int *day);
