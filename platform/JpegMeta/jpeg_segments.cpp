#include "platform/JpegMeta/jpeg_segments.h"
#include "platform/JpegMeta/global_mem.h"
#include <cstring>
#include <vector>

namespace {

// The namespace identifier that opens the XMP APP1 payload of a JPEG file (28 characters
// and a zero byte).
constexpr char kXmpIdentifier[] = "http://ns.adobe.com/xap/1.0/";
constexpr uint32_t kXmpIdentifierBytes = 29;
// Marker, length and identifier come before the packet.
constexpr uint32_t kXmpPacketStart = 2 + 2 + kXmpIdentifierBytes;
constexpr uint32_t kXmpHeaderLength = 2 + kXmpIdentifierBytes;

// Files of 1 GiB or more are not read: the doubled block would reach 2 GiB.
constexpr uint64_t kMaxWholeFile = 0x40000000u;

enum PATH_KIND { PATH_NONE, PATH_FILE, PATH_FOLDER };

PATH_KIND GetPathKind(const wchar_t *path)
{
    if (!path || !*path) return PATH_NONE;
    wchar_t buf[MAX_PATH + 2];
    size_t n = wcslen(path);
    if (n > MAX_PATH) return PATH_NONE;
    wcscpy(buf, path);
    // A drive root is a folder whenever the drive is known, mounted or not.
    if (n == 3 && buf[1] == L':' && buf[2] == L'\\')
        return GetDriveTypeW(buf) != DRIVE_UNKNOWN ? PATH_FOLDER : PATH_NONE;
    if (n > 1 && buf[n - 1] == L'\\') buf[n - 1] = 0;
    // No "insert a disk" dialog for an empty removable drive.
    UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS);
    DWORD attr = GetFileAttributesW(buf);
    SetErrorMode(oldMode);
    if (attr == INVALID_FILE_ATTRIBUTES) return PATH_NONE;
    return (attr & FILE_ATTRIBUTE_DIRECTORY) ? PATH_FOLDER : PATH_FILE;
}

// Reads through one block of the file at a time: the walk asks for a few bytes at each
// segment head, and one system read per step made a large file slow.
class BlockReader {
    static constexpr DWORD kBlockBytes = 64 * 1024;

public:
    explicit BlockReader(HANDLE h) : h_(h), block_(kBlockBytes) {}
    // Copies up to `bytes` bytes at `pos` into `dst`; `*got` is short only at the end of the file.
    bool Read(uint64_t pos, void *dst, DWORD bytes, DWORD *got)
    {
        *got = 0;
        auto *out = static_cast<uint8_t *>(dst);
        while (*got < bytes) {
            const uint64_t at = pos + *got;
            if (at < start_ || at >= start_ + filled_) {
                if (!Fill(at)) return false;
                if (filled_ == 0) break;
            }
            const DWORD inBlock = DWORD(start_ + filled_ - at);
            const DWORD take = inBlock < bytes - *got ? inBlock : bytes - *got;
            memcpy(out + *got, block_.data() + (at - start_), take);
            *got += take;
        }
        return true;
    }

private:
    bool Fill(uint64_t at)
    {
        LARGE_INTEGER li;
        li.QuadPart = LONGLONG(at);
        start_ = at;
        filled_ = 0;
        if (!SetFilePointerEx(h_, li, nullptr, FILE_BEGIN)) return false;
        return ReadFile(h_, block_.data(), kBlockBytes, &filled_, nullptr) != FALSE;
    }

    HANDLE h_;
    uint64_t start_ = 0;
    DWORD filled_ = 0;
    std::vector<uint8_t> block_;
};

} // namespace

namespace {

JPEG_SEGMENT_INFO WalkSegments(HANDLE h, JPEG_WALK_MODE mode)
{
    JPEG_SEGMENT_INFO info;
    LARGE_INTEGER fileSize{};
    GetFileSizeEx(h, &fileSize);

    BlockReader reader(h);
    uint8_t soi[2];
    DWORD got = 0;
    if (!reader.Read(0, soi, 2, &got) || got != 2 || soi[0] != 0xFF || soi[1] != 0xD8) return info;

    // The header segments end at the start of scan (or the end of the image); after it come
    // the compressed data, where no segment of ours can be. A segment head that does not start
    // with FF means the lengths have led out of the headers: nothing further can be trusted.
    uint64_t pos = 2;
    for (;;) {
        uint8_t head[4];
        if (!reader.Read(pos, head, 4, &got) || got != 4) break;
        const uint32_t marker = uint32_t(head[0]) << 8 | head[1];
        const uint32_t length = uint32_t(head[2]) << 8 | head[3];
        if (head[0] != 0xFF || marker == 0xFFDA || marker == 0xFFD9) break;
        if (marker == 0xFFE1 && mode != JPEG_WALK_EXIF_ONLY) {
            char id[kXmpIdentifierBytes + 1] = {};
            reader.Read(pos + 4, id, kXmpIdentifierBytes, &got);
            if (_stricmp(id, kXmpIdentifier) == 0) {
                // A segment too short for its own header, or a packet running past the end of
                // the file, is no packet at all.
                const uint64_t packetEnd = pos + kXmpPacketStart + (length - kXmpHeaderLength);
                if (length >= kXmpHeaderLength && packetEnd <= uint64_t(fileSize.QuadPart) && packetEnd <= 0xFFFFFFFFu) {
                    info.xmpOffset = uint32_t(pos + kXmpPacketStart);
                    info.xmpLength = length - kXmpHeaderLength;
                    info.found = true;
                }
                break;
            }
            if (_stricmp(id, "Exif") == 0 && mode == JPEG_WALK_XMP_AND_EXIF && pos <= 0xFFFFFFFFu)
                info.exifOffset = uint32_t(pos);
        } else if (marker == 0xFFE1) {
            char id[4] = {};
            reader.Read(pos + 4, id, 4, &got);
            if (got == 4 && memcmp(id, "Exif", 4) == 0 && pos <= 0xFFFFFFFFu) {
                info.exifOffset = uint32_t(pos);
                info.found = true;
                break;
            }
        }
        pos += 2 + length;
    }
    return info;
}

HANDLE OpenJpeg(const wchar_t *path)
{
    if (GetPathKind(path) == PATH_NONE) return INVALID_HANDLE_VALUE;
    return CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

} // namespace

JPEG_SEGMENT_INFO LocateJpegSegments(const wchar_t *path, JPEG_WALK_MODE mode)
{
    HANDLE h = OpenJpeg(path);
    if (h == INVALID_HANDLE_VALUE) return JPEG_SEGMENT_INFO{};
    const JPEG_SEGMENT_INFO info = WalkSegments(h, mode);
    CloseHandle(h);
    return info;
}

namespace {

// The first `limit` bytes of the open file (all of it when it is shorter), as ReadWholeFile
// gives them; the handle is closed.
bool ReadFileImage(HANDLE h, uint32_t extraBytes, uint64_t limit, FILE_IMAGE *image)
{
    *image = FILE_IMAGE{};
    if (h == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER zero{};
    if (!SetFilePointerEx(h, zero, nullptr, FILE_BEGIN)) {
        CloseHandle(h);
        return false;
    }
    LARGE_INTEGER size{};
    bool ok = GetFileSizeEx(h, &size);
    if (ok && uint64_t(size.QuadPart) > limit) size.QuadPart = LONGLONG(limit);
    ok = ok && uint64_t(size.QuadPart) + extraBytes < kMaxWholeFile;
    uint8_t *data = nullptr;
    if (ok) {
        data = static_cast<uint8_t *>(GlobalAllocChecked(SIZE_T(2 * (uint64_t(size.QuadPart) + extraBytes))));
        ok = data != nullptr;
    }
    if (ok) {
        DWORD got = 0;
        ok = ReadFile(h, data, DWORD(size.QuadPart), &got, nullptr) && got == DWORD(size.QuadPart);
    }
    CloseHandle(h);
    if (!ok) {
        void *p = data;
        GlobalFreeChecked(&p);
        return false;
    }
    image->data = data;
    image->size = uint32_t(size.QuadPart);
    return true;
}

} // namespace

bool ReadWholeFile(const wchar_t *path, uint32_t extraBytes, FILE_IMAGE *image)
{
    *image = FILE_IMAGE{};
    if (!path || !*path) return false;
    HANDLE h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    return ReadFileImage(h, extraBytes, ~uint64_t(0), image);
}

JPEG_SEGMENT_INFO ReadJpegSegments(const wchar_t *path, JPEG_WALK_MODE mode, FILE_IMAGE *image)
{
    *image = FILE_IMAGE{};
    HANDLE h = OpenJpeg(path);
    if (h == INVALID_HANDLE_VALUE) return JPEG_SEGMENT_INFO{};
    JPEG_SEGMENT_INFO info = WalkSegments(h, mode);
    if (!info.found) {
        CloseHandle(h);
        return info;
    }
    // An APP1 segment holds at most 65,535 bytes after its marker: the Exif data lies within
    // that of its marker, the packet within its own bounds.
    uint64_t end = 0;
    if (info.xmpOffset != JPEG_NO_OFFSET) end = uint64_t(info.xmpOffset) + info.xmpLength;
    if (info.exifOffset != JPEG_NO_OFFSET && uint64_t(info.exifOffset) + 2 + 0xFFFF > end)
        end = uint64_t(info.exifOffset) + 2 + 0xFFFF;
    if (!ReadFileImage(h, 0, end, image)) info.found = false;
    return info;
}

void FreeFileImage(FILE_IMAGE *image)
{
    void *p = image->data;
    GlobalFreeChecked(&p);
    *image = FILE_IMAGE{};
}

bool ExtractXmpPacket(const FILE_IMAGE &image, uint32_t offset, uint32_t length, XMP_PACKET *packet)
{
    *packet = XMP_PACKET{};
    if (!image.data || uint64_t(offset) + length > image.size) return false;

    // The copy carries one extra zero so that the searches end inside it.
    char *raw = static_cast<char *>(GlobalAllocChecked(SIZE_T(length) + 1));
    if (!raw) return false;
    memcpy(raw, image.data + offset, length);
    const char *open = strstr(raw, "<x:xmpmeta");
    const char *close = strstr(raw, "</x:xmpmeta>");
    void *p = raw;
    if (!open || !close || close < open) {
        GlobalFreeChecked(&p);
        return false;
    }
    const size_t keep = size_t(close + 12 - open);
    memmove(raw, open, keep);
    memset(raw + keep, 0, length + 1 - keep);

    bool ok = false;
    int units = MultiByteToWideChar(CP_UTF8, 0, raw, -1, nullptr, 0);
    wchar_t *wide = units > 0 ? static_cast<wchar_t *>(GlobalAllocChecked(SIZE_T(units) * sizeof(wchar_t))) : nullptr;
    if (wide && MultiByteToWideChar(CP_UTF8, 0, raw, -1, wide, units) == units) {
        int bytes = WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
        char *ansi = bytes > 0 ? static_cast<char *>(GlobalAllocChecked(SIZE_T(bytes))) : nullptr;
        if (ansi && WideCharToMultiByte(CP_ACP, 0, wide, -1, ansi, bytes, nullptr, nullptr) == bytes) {
            packet->text = ansi;
            packet->bytes = bytes;
            ok = true;
        } else if (ansi) {
            void *q = ansi;
            GlobalFreeChecked(&q);
        }
    }
    void *w = wide;
    GlobalFreeChecked(&w);
    GlobalFreeChecked(&p);
    return ok;
}
