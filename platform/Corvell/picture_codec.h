// Inside the library: picture bytes, their header facts, and decoding them into packed DIBs.
// Every reader checks the sizes a file declares before anything is decoded, so that a
// damaged or hostile file gives a clear failure and never a huge allocation.
#pragma once
#include "platform/Corvell/pictures.h"
#include <cstdint>
#include <memory>
#include <vector>

struct IWICImagingFactory;
struct IWICBitmapSource;

namespace cvpic {

// No side above this and no picture above this many pixels is decoded.
constexpr uint32_t kMaxSide = 30000;
constexpr uint64_t kMaxPixels = 120000000;
// An animation keeps every picture; all of them together stay below this many pixels.
constexpr uint64_t kMaxAnimationPixels = 40000000;

enum PICTURE_FORMAT {
    PIC_UNKNOWN = 0,
    PIC_JPEG,
    PIC_PNG,
    PIC_GIF,
    PIC_BMP,
    PIC_TIFF,
    PIC_ICO,
    PIC_J2K,  // recognised, but no codec reads it
};

struct HEADER_FACTS {
    PICTURE_FORMAT format = PIC_UNKNOWN;
    uint32_t width = 0;
    uint32_t height = 0;
    int bitsPerPixel = 0;  // as the file stores it
    int frames = 1;        // GIF: the pictures of the file
    bool sizeKnown = false;
    bool lossless = false;  // JPEG: a lossless (predictive) frame, read by our own decoder
};

// Bytes of a picture: a read-only view of a file or of a caller's memory.
struct BYTES {
    const uint8_t *p = nullptr;
    size_t n = 0;
};

class MappedFile {
public:
    explicit MappedFile(const wchar_t *path);
    ~MappedFile();
    MappedFile(const MappedFile &) = delete;
    MappedFile &operator=(const MappedFile &) = delete;
    bool ok() const { return bytes.p != nullptr; }
    BYTES bytes;

private:
    HANDLE file_ = INVALID_HANDLE_VALUE;
    HANDLE map_ = nullptr;
};

// The first bytes of a file in one read: enough for the header facts, the Exif block and the
// placeholder mark of a photo as cameras write it. Readers that find their answer inside
// these bytes use them; the others go to the file itself.
constexpr size_t kHeadBytes = 128 * 1024;

class FileHead {
public:
    explicit FileHead(const wchar_t *path, size_t limit = kHeadBytes);
    // The whole file as the caller already holds it (mapped): nothing is opened or read again.
    explicit FileHead(BYTES whole) : bytes(whole), size(whole.n), ok_(whole.p != nullptr) {}
    FileHead(const FileHead &) = delete;
    FileHead &operator=(const FileHead &) = delete;
    // Opened, sized and read.
    bool ok() const { return ok_; }
    // The bytes are the entire file.
    bool whole() const { return ok_ && bytes.n == size; }
    BYTES bytes;
    uint64_t size = 0;

private:
    std::unique_ptr<uint8_t[]> data_;
    bool ok_ = false;
};

// What the bytes' own header says. False for bytes of no known format, a format without a
// codec here (JPEG 2000), declared sizes of zero or beyond the limits, and GIF frames that are
// empty or lie outside the picture.
bool ReadHeaderFacts(BYTES b, HEADER_FACTS *facts);
PICTURE_FORMAT SniffFormat(BYTES b);

// True when the walk over a JPEG stream's header segments stops inside the bytes (at the scan,
// the end of the image, or bytes that are no segment head) rather than at their end: every
// segment it passed lies wholly inside them, so the header readers below find in them what
// they find in the whole file.
bool JpegHeadersEndInside(BYTES b);
// The start-of-frame size of a JPEG stream; false when none is found within the bytes.
bool JpegFrameSize(BYTES b, uint32_t *w, uint32_t *h, int *components, uint8_t *marker = nullptr);
// The JPEG stream's frame is of the lossless process that our own codec reads and writes.
bool IsLosslessJpeg(BYTES b);
// The offset of a JPEG stream's first start-of-scan marker; 0 when there is none.
size_t JpegScanStart(BYTES b);
// An Exif APP1 segment comes before the scan. The headers are walked only up to the scan, so
// a picture without Exif is never searched through its compressed data.
bool JpegHasExifSegment(BYTES b);
// IsAlbumFile and IsKeyFile of a file from its bytes (the whole file for the key file).
int AlbumKindOfBytes(const BYTE *p, size_t n);
int KeyKindOfBytes(const BYTE *p, size_t n);

// Packed DIB blocks.
size_t DibStride(long width, int bits);
void *NewDib24(uint32_t w, uint32_t h);
uint8_t *DibBits(const void *dib);
// A resolution in dots per inch as a DIB header's pixels per metre.
inline LONG PelsPerMeter(double dpi) { return LONG(dpi * 10000.0 / 254.0 + 0.5); }

// The COM apartment and the imaging factory for the calling thread while the object lives.
class Wic {
public:
    Wic();
    ~Wic();
    Wic(const Wic &) = delete;
    Wic &operator=(const Wic &) = delete;
    IWICImagingFactory *factory = nullptr;

private:
    HRESULT co_;
};

// The picture `frame` of the bytes as a 24-bit bottom-up DIB, fitted into `want` (when given
// and smaller), transparent parts put on white. Null on any failure.
void *DecodeFrame(BYTES b, UINT frame, const SIZE *want);
// A bitmap source's pixels as a 24-bit DIB, transparency on white, or on `key` (not -1) when
// the file has a transparent colour.
void *DibFromSource(Wic &wic, IWICBitmapSource *source, double dpiX, double dpiY, LONG key = -1);
// The transparent colour a GIF (its first picture's transparent entry) or PNG (a single
// colour of its tRNS chunk) states; -1 for none.
LONG TransparentColorOf(BYTES b);
// Marks the colour transparent in an 8-bit RGB PNG stream (a tRNS chunk after IHDR).
bool AddPngTransparentColor(std::vector<uint8_t> *png, COLORREF cr);
// The size that `w` x `h` takes inside `want`, keeping the proportions, never below 1 x 1.
SIZE FitInside(uint32_t w, uint32_t h, SIZE want);

// A JPEG stream decoded at 1/2, 1/4 or 1/8 of its size when that still covers `want` (the
// scaled decode of the bundled JPEG library); null when that library is not built in.
void *DecodeJpegScaled(BYTES b, const SIZE *want);
bool HaveScaledJpeg();
// A 24-bit DIB as a JPEG stream with a JFIF header at the quality (1 to 100) through the
// bundled JPEG library; false when that library is not built in.
bool EncodeJpeg(const void *dib, int quality, std::vector<uint8_t> *out);
// Lossless JPEG: a DIB (8, 24 or 32 bits) as a stream of the lossless process, every pixel kept
// (a grey palette picture as one component, any other as red, green and blue); and such a
// stream as a 24-bit bottom-up DIB, null when it is damaged, cut short or of a kind not read.
bool EncodeLosslessJpeg(const void *dib, std::vector<uint8_t> *out);
void *DecodeLosslessJpeg(BYTES b);
bool IsLosslessJpegFrame(uint8_t marker);
// A DIB as a GIF file with one picture; pixels of `transparent` (not -1) are transparent.
bool EncodeGif(const void *dib, LONG transparent, std::vector<uint8_t> *out);

} // namespace cvpic
