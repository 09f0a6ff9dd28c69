// Finding the Exif and XMP APP1 segments of a JPEG file, reading a file whole, and cutting
// the x:xmpmeta element out of an XMP packet as ANSI text.
#pragma once
#include <windows.h>
#include <cstdint>

enum JPEG_WALK_MODE {
    JPEG_WALK_XMP_AND_EXIF,  // Lumetra
    JPEG_WALK_XMP_ONLY,      // Lumetra2
    JPEG_WALK_EXIF_ONLY,     // GetExifTime
};

constexpr uint32_t JPEG_NO_OFFSET = 0xFFFFFFFFu;

struct JPEG_SEGMENT_INFO {
    bool found = false;
    uint32_t exifOffset = JPEG_NO_OFFSET;    // file offset of the Exif APP1 marker
    uint32_t xmpOffset = JPEG_NO_OFFSET;     // file offset of the packet's first byte
    uint32_t xmpLength = 0;
};

// The whole file in a zero-filled global block twice its size, so that a read a little past
// the end sees zeros; `size` is the file's true size and bounds every read of the readers.
struct FILE_IMAGE {
    uint8_t *data = nullptr;
    uint32_t size = 0;
};

// An XMP packet cut to its x:xmpmeta element: zero-terminated text in the ANSI code page,
// `bytes` counting the terminating zero. The block is a GlobalAllocChecked block.
struct XMP_PACKET {
    char *text = nullptr;
    int bytes = 0;
};

JPEG_SEGMENT_INFO LocateJpegSegments(const wchar_t *path, JPEG_WALK_MODE mode);
bool ReadWholeFile(const wchar_t *path, uint32_t extraBytes, FILE_IMAGE *image);
// The walk and, when it found its segments, the head of the file up to their end (the whole
// file when it is shorter), from one opening of the file: what the readers of the packet and
// of the Exif data look at, without the picture data after it, which a camera photo has
// megabytes of. Offsets stay true file offsets. Not found: no image (a failed read counts so).
JPEG_SEGMENT_INFO ReadJpegSegments(const wchar_t *path, JPEG_WALK_MODE mode, FILE_IMAGE *image);
void FreeFileImage(FILE_IMAGE *image);
bool ExtractXmpPacket(const FILE_IMAGE &image, uint32_t offset, uint32_t length, XMP_PACKET *packet);
