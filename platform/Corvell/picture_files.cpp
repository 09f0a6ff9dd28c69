// Reading picture files and their facts: decoded pictures, sizes, kinds, Exif time and
// orientation.
#include "platform/Corvell/picture_codec.h"
#include "platform/Corvell/picture_exif.h"
#include "platform/Corvell/animations.h"
#include "platform/Corvell/album_files.h"
#include "shared/phase_clock.h"
#include <wincodec.h>

using namespace cvpic;

namespace {

// Answers questions about a picture, given as a path or as bytes in memory, by reading its header
// facts first and decoding pixels only where a DIB is wanted. The loading functions check the
// header before DecodeFrame runs, and DibFromFile tries an animation or the Exif thumbnail ahead
// of it. The size and kind queries share PictureFacts, which works from the file's head where that
// is enough and maps the file otherwise. The time and orientation queries go through ExifTags
// instead. No state is kept between calls; some failures also set the thread's last error.
int KindOf(PICTURE_FORMAT f)
{
    switch (f) {
    case PIC_JPEG: return CORVELL_IMG_JPEG;
    case PIC_PNG: return CORVELL_IMG_PNG;
    case PIC_GIF: return CORVELL_IMG_GIF;
    case PIC_BMP: return CORVELL_IMG_BMP;
    case PIC_TIFF: return CORVELL_IMG_TIFF;
    case PIC_ICO: return CORVELL_IMG_ICO;
    case PIC_J2K: return CORVELL_IMG_J2K;
    default: return 0;
    }
}

// Lets a caller tell a picture that is recognised but has no codec from one that is damaged or
// unknown.
void FailAs(PICTURE_FORMAT f) { SetLastError(f == PIC_J2K ? ERROR_NOT_SUPPORTED : ERROR_INVALID_DATA); }

// The facts, and for formats whose header this library does not read, the codec's size.
bool FileFacts(BYTES b, HEADER_FACTS *facts)
{
    // The format is used even after a failure, because it selects the error code.
    if (!ReadHeaderFacts(b, facts)) {
        FailAs(facts->format);
        return false;
    }
    if (facts->sizeKnown) return true;
    Wic wic;
    IWICStream *stream = nullptr;
    IWICBitmapDecoder *decoder = nullptr;
    IWICBitmapFrameDecode *frame = nullptr;
    UINT w = 0, h = 0, frames = 0;
    WICPixelFormatGUID pf{};
    // The chain stops at the first failure and leaves the later pointers null, which the releases
    // below rely on. Both limits matter: 30000 x 30000 passes the side limit but has 900000000
    // pixels, while 12000 x 10000 is just allowed.
    bool ok = wic.factory && SUCCEEDED(wic.factory->CreateStream(&stream)) &&
              SUCCEEDED(stream->InitializeFromMemory(const_cast<BYTE *>(b.p), DWORD(b.n))) &&
              SUCCEEDED(wic.factory->CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnDemand, &decoder)) &&
              SUCCEEDED(decoder->GetFrameCount(&frames)) && frames && SUCCEEDED(decoder->GetFrame(0, &frame)) &&
              SUCCEEDED(frame->GetSize(&w, &h)) && w && h && w <= kMaxSide && h <= kMaxSide &&
              uint64_t(w) * h <= kMaxPixels;
    if (ok) {
        facts->width = w;
        facts->height = h;
        facts->frames = int(frames);
        facts->sizeKnown = true;
        // This depth stands when the codec's pixel format cannot be queried; such a failure does
        // not make the facts fail.
        facts->bitsPerPixel = 24;
        IWICComponentInfo *ci = nullptr;
        IWICPixelFormatInfo *pfi = nullptr;
        UINT bpp = 0;
        if (SUCCEEDED(frame->GetPixelFormat(&pf)) && SUCCEEDED(wic.factory->CreateComponentInfo(pf, &ci)) &&
            SUCCEEDED(ci->QueryInterface(IID_PPV_ARGS(&pfi))) && SUCCEEDED(pfi->GetBitsPerPixel(&bpp)))
            facts->bitsPerPixel = int(bpp);
        if (pfi) pfi->Release();
        if (ci) ci->Release();
    }
    // These releases must come before the return, where wic is destroyed and the thread's COM
    // apartment with it.
    if (frame) frame->Release();
    if (decoder) decoder->Release();
    if (stream) stream->Release();
    if (!ok) SetLastError(ERROR_INVALID_DATA);
    return ok;
}

// The Exif thumbnail of a JPEG photo when it covers the wanted size and has the photo's
// proportions (a thumbnail with bands would not).
// A photo cut short keeps its Exif block whole; its thumbnail must not hide the damage.
bool EndsWithEndOfImage(BYTES b)
{
    size_t scan = JpegScanStart(b);
    if (!scan) return false;
    size_t from = b.n > 4096 ? b.n - 4096 : 0;
    // The search must not reach back before the scan, where the Exif thumbnail's own end mark
    // could pass for the photo's.
    if (from < scan) from = scan;
    // Looks at byte pairs from the end backwards, so a few bytes after the end mark are tolerated.
    // In a file of 5000000 bytes the search goes back to offset 4995904.
    for (size_t i = b.n; i-- > from + 1;)
        if (b.p[i - 1] == 0xFF && b.p[i] == 0xD9) return true;
    return false;
}

// Null means no more than that the thumbnail does not serve; DibFromFile then decodes the photo
// itself.
void *ExifThumbnail(const wchar_t *path, BYTES file, const HEADER_FACTS &photo, const SIZE &want)
{
    if (!EndsWithEndOfImage(file)) return nullptr;
    ExifTags tags;
    const uint8_t *p = nullptr;
    uint32_t n = 0;
    // The tags come from the bytes already mapped, not from a second open of the file.
    if (!tags.Read(FileHead(file), path) || !tags.Thumbnail(&p, &n)) return nullptr;
    BYTES thumb{p, n};
    uint32_t tw = 0, th = 0;
    if (!JpegFrameSize(thumb, &tw, &th, nullptr) || !tw || !th) return nullptr;
    SIZE fit = FitInside(photo.width, photo.height, want);
    // The fitted size counts, not the wanted box: a 6000 x 4000 photo wanted at 120 x 120 needs
    // 120 x 80, which a 160 x 120 thumbnail covers.
    if (tw < uint32_t(fit.cx) || th < uint32_t(fit.cy)) return nullptr;
    double a = double(photo.width) / photo.height, b = double(tw) / th;
    // That same thumbnail fails here, since 1.5 / 1.333 is 1.125. One of 160 x 107 gives about
    // 1.003 and passes.
    if (a / b > 1.02 || b / a > 1.02) return nullptr;
    // The thumbnail's bytes belong to tags, so they have to be decoded before this function
    // returns.
    return DecodeFrame(thumb, 0, &fit);
}

} // namespace

CORVELL_API void *DibFromFile(const wchar_t *pszPath, int *pbAnimation, const SIZE *pWant)
{
    // Cleared before anything can fail, so that the flag is 1 only together with a returned
    // animation.
    if (pbAnimation) *pbAnimation = 0;
    PhaseClock opening("picture file: opened and mapped");
    MappedFile file(pszPath);
    opening.Stop();
    if (!file.ok()) return nullptr;
    PhaseClock head("picture file: head read");
    HEADER_FACTS facts;
    const bool read = ReadHeaderFacts(file.bytes, &facts);
    head.Stop();
    if (!read) {
        FailAs(facts.format);
        return nullptr;
    }
    // A caller that passes no flag could not tell an animation from a plain DIB, so it gets the
    // first picture. The same happens when the animation cannot be built.
    if (pbAnimation && facts.format == PIC_GIF && facts.frames > 1) {
        if (void *anim = BuildAnimation(file.bytes, facts, pWant)) {
            *pbAnimation = 1;
            return anim;
        }
    }
    // True when either side exceeds the wanted box. A 640 x 480 picture wanted at 800 x 600 is
    // decoded at its own size and not enlarged, and a box with a zero or negative side is ignored.
    const bool small = pWant && pWant->cx > 0 && pWant->cy > 0 &&
                       (facts.width > uint32_t(pWant->cx) || facts.height > uint32_t(pWant->cy));
    if (facts.format == PIC_JPEG && small) {
        PhaseClock exif("picture file: Exif thumbnail looked for and decoded");
        if (void *dib = ExifThumbnail(pszPath, file.bytes, facts, *pWant)) return dib;
    }
    PhaseClock decoding("picture file: picture decoded");
    void *dib = DecodeFrame(file.bytes, 0, small ? pWant : nullptr);
    decoding.Stop();
    if (!dib) SetLastError(ERROR_INVALID_DATA);
    return dib;
}

// Decodes the first picture at full size, so an animated GIF comes back as a still.
CORVELL_API void *DibFromMemoryImage(const void *pData, DWORD cb)
{
    if (!pData || !cb) return nullptr;
    BYTES b{static_cast<const uint8_t *>(pData), cb};
    HEADER_FACTS facts;
    if (!ReadHeaderFacts(b, &facts)) {
        FailAs(facts.format);
        return nullptr;
    }
    return DecodeFrame(b, 0, nullptr);
}

// Reads the size from the frame header without decoding. Either output may be null, and both stay
// untouched on failure.
CORVELL_API BOOL GetMemoryJpegSize(const void *pData, DWORD cb, int *pnWidth, int *pnHeight)
{
    uint32_t w = 0, h = 0;
    if (!pData || !JpegFrameSize(BYTES{static_cast<const uint8_t *>(pData), cb}, &w, &h, nullptr) || !w || !h)
        return FALSE;
    if (pnWidth) *pnWidth = int(w);
    if (pnHeight) *pnHeight = int(h);
    return TRUE;
}

namespace {

// The facts of the picture file as GetImageParam reads them, from `head` when it holds them
// (the whole file, or a JPEG whose header segments end inside it), else from the whole file.
bool PictureFacts(const wchar_t *path, const FileHead &head, HEADER_FACTS *facts)
{
    // A JPEG's facts lie in its header segments: where they end inside the file's head, the head
    // answers as the whole file would, without mapping a camera's photo (about 1 ms under Wine).
    if (head.ok() && head.size > 0 && head.size < 0x7FFFFFFF &&
        (head.whole() || (SniffFormat(head.bytes) == PIC_JPEG && JpegHeadersEndInside(head.bytes))))
        return FileFacts(head.bytes, facts);
    // Also reached when the head could not be read, so the mapping decides whether the file is
    // usable.
    MappedFile file(path);
    return file.ok() && FileFacts(file.bytes, facts);
}

} // namespace

// With a null pParam this merely tests whether the picture's facts can be read.
CORVELL_API BOOL GetImageParam(const wchar_t *pszPath, CORVELL_IMAGE_PARAM *pParam)
{
    FileHead head(pszPath);
    HEADER_FACTS facts;
    if (!PictureFacts(pszPath, head, &facts)) return FALSE;
    if (pParam) {
        pParam->nWidth = int(facts.width);
        pParam->nHeight = int(facts.height);
        pParam->nBitCount = facts.bitsPerPixel;
        pParam->nImageType = KindOf(facts.format);
        pParam->nFrames = facts.frames;
    }
    return TRUE;
}

CORVELL_API BOOL GetImageSizeUnlessKeyFile(const wchar_t *pszPath, int *pnKey, int *pnWidth, int *pnHeight)
{
    FileHead head(pszPath);
    // Of 8 bytes the key check answers 0 exactly when they are not a key file's mark.
    const bool plain = head.ok() && head.bytes.n >= 8 && KeyKindOfBytes(head.bytes.p, 8) == 0;
    // The eight bytes already in memory settle the usual case; IsKeyFile is asked by path only
    // when they are missing or look like a key file.
    const int key = plain ? 0 : IsKeyFile(pszPath);
    // Stored before the returns below, so a caller that gets FALSE can tell a key file (not 0)
    // from an unreadable picture (0).
    if (pnKey) *pnKey = key;
    if (key != 0) return FALSE;
    HEADER_FACTS facts;
    if (!PictureFacts(pszPath, head, &facts)) return FALSE;
    if (pnWidth) *pnWidth = int(facts.width);
    if (pnHeight) *pnHeight = int(facts.height);
    return TRUE;
}

CORVELL_API BOOL GetImageSize(const wchar_t *pszPath, int *pnWidth, int *pnHeight)
{
    CORVELL_IMAGE_PARAM p{};
    if (!GetImageParam(pszPath, &p)) return FALSE;
    if (pnWidth) *pnWidth = p.nWidth;
    if (pnHeight) *pnHeight = p.nHeight;
    return TRUE;
}

// Describes the 24-bit DIB that decoding would give, not the depth stored in the file. The
// positive height means bottom-up rows.
CORVELL_API BOOL GetDibInfoFromFile(const wchar_t *pszPath, BITMAPINFOHEADER *pbih)
{
    CORVELL_IMAGE_PARAM p{};
    if (!pbih || !GetImageParam(pszPath, &p)) return FALSE;
    *pbih = BITMAPINFOHEADER{};
    pbih->biSize = sizeof(BITMAPINFOHEADER);
    pbih->biWidth = p.nWidth;
    pbih->biHeight = p.nHeight;
    pbih->biPlanes = 1;
    pbih->biBitCount = 24;
    pbih->biCompression = BI_RGB;
    // DIB rows are padded to 4 bytes: 101 pixels take 303 bytes, stored as 304, so 50 rows make
    // 15200.
    pbih->biSizeImage = DWORD(DibStride(p.nWidth, 24) * size_t(p.nHeight));
    return TRUE;
}

// Any TIFF file with a readable first directory yields tags, so a TIFF must also have an Exif
// directory to count. For a JPEG the tags themselves come from an Exif segment.
CORVELL_API int IsExifFile(const wchar_t *pszPath)
{
    ExifTags tags;
    if (!tags.Read(pszPath)) return 0;
    return tags.fromJpeg() || tags.hasExifDir() ? 1 : 0;
}

CORVELL_API BOOL ImageTimeStr(const wchar_t *pszPath, wchar_t *pTime)
{
    if (!pTime) return FALSE;
    wchar_t t[15] = {};
    ExifTags tags;
    BOOL ok = tags.Read(pszPath) && tags.ShootingTime(t);
    // Exactly 14 characters are written and no terminator; the caller's buffer must hold that
    // many. On failure all 14 are zero.
    for (int i = 0; i < 14; ++i) pTime[i] = ok ? t[i] : 0;
    return ok;
}

CORVELL_API BOOL IsCorrectImgTime(const wchar_t *pTime) { return IsValidTime14(pTime) ? TRUE : FALSE; }

// Zero stands for no tags, no orientation entry or a value outside 1 to 8, so a stored 9 is
// reported as 0.
CORVELL_API int GetExifOrientation(const wchar_t *pszPath)
{
    ExifTags tags;
    if (!tags.Read(pszPath)) return 0;
    int o = int(tags.Number(EXIF_IFD0, 274, 0));
    return o >= 1 && o <= 8 ? o : 0;
}

// Gives time and orientation from a single read of the file. It returns 1 even when the time is
// invalid, with 14 zeros in pTime. For a TIFF without an Exif directory it returns 0 and leaves
// the outputs alone, although ImageTimeStr may still find a time there.
CORVELL_API int GetExifShootingFacts(const wchar_t *pszPath, wchar_t *pTime, int *pnOrientation)
{
    ExifTags tags;
    if (!tags.Read(pszPath) || !(tags.fromJpeg() || tags.hasExifDir())) return 0;
    if (pTime) {
        wchar_t t[15] = {};
        const bool ok = tags.ShootingTime(t);
        for (int i = 0; i < 14; ++i) pTime[i] = ok ? t[i] : 0;
    }
    if (pnOrientation) {
        const int o = int(tags.Number(EXIF_IFD0, 274, 0));
        *pnOrientation = o >= 1 && o <= 8 ? o : 0;
    }
    return 1;
}

CORVELL_API int GetPicProperty(const wchar_t *) { return 0; }
