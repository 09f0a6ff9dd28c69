// Pictures kept as raw data in a module's resources, turned into packed DIB blocks.
#include "platform/Corvell/corvell.h"
#include "shared/le_bytes.h"
#include <wincodec.h>

namespace {

// On-disk sizes: the field reads below count from these, so no struct is laid over the resource
// bytes.
constexpr size_t kFileHeader = 14;
constexpr size_t kInfoHeader = 40;

// Bytes between the header and the pixels. With biClrUsed 0, an 8-bit picture has 256 entries of 4
// bytes, 1024 in all, and a 24-bit one has none.
size_t ColorTableBytes(const BITMAPINFOHEADER &h)
{
    // Three 4-byte colour masks follow a 40-byte header; longer headers hold the masks inside
    // biSize, so adding 12 there would misplace the pixels.
    if (h.biSize == kInfoHeader && h.biCompression == BI_BITFIELDS) return 12;
    if (h.biBitCount <= 8) return size_t(h.biClrUsed ? h.biClrUsed : (1u << h.biBitCount)) * 4;
    return size_t(h.biClrUsed) * 4;
}

// Rows are padded to 4 bytes: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 * 4 = 16 bytes.
// Compressed data has no computable size, so the header's figure is taken.
size_t ImageBytes(const BITMAPINFOHEADER &h)
{
    if (h.biCompression == BI_RGB || h.biCompression == BI_BITFIELDS) {
        size_t stride = (size_t(h.biWidth) * h.biBitCount + 31) / 32 * 4;
        return stride * size_t(h.biHeight < 0 ? -h.biHeight : h.biHeight);
    }
    return h.biSizeImage;
}

// A bitmap file: the packed DIB after its 14-byte file header, checked against the data size.
void *DibFromBitmapFile(const uint8_t *p, size_t cb)
{
    if (cb < kFileHeader + kInfoHeader || p[0] != 'B' || p[1] != 'M') return nullptr;
    const uint8_t *info = p + kFileHeader;
    // A working copy for the checks. The returned block gets the file's own header bytes, so
    // fields not read here, such as biPlanes, keep the file's values.
    BITMAPINFOHEADER h{};
    h.biSize = le::U32(info);
    if (h.biSize < kInfoHeader || kFileHeader + h.biSize > cb) return nullptr;
    h.biWidth = le::I32(info + 4);
    h.biHeight = le::I32(info + 8);
    h.biBitCount = le::U16(info + 14);
    h.biCompression = le::U32(info + 16);
    h.biSizeImage = le::U32(info + 20);
    h.biClrUsed = le::U32(info + 32);
    // Negative heights (top-down rows) pass. This must precede ImageBytes, which negates the
    // height.
    if (h.biWidth <= 0 || h.biHeight == 0 || h.biWidth > 65535 || h.biHeight > 65535 || h.biHeight < -65535) return nullptr;
    if (h.biBitCount != 1 && h.biBitCount != 4 && h.biBitCount != 8 && h.biBitCount != 16 && h.biBitCount != 24 && h.biBitCount != 32)
        return nullptr;
    size_t colors = ColorTableBytes(h);
    size_t bitsOffset = le::U32(p + 10);
    size_t image = ImageBytes(h);
    // 1024 bytes is a full 256-colour table. The pixels may start later than the table's end, but
    // not inside it.
    if (colors > 1024 || bitsOffset < kFileHeader + h.biSize + colors || bitsOffset + image > cb) return nullptr;
    size_t head = h.biSize + colors;
    void *dib = AllocPtr(head + image);
    if (!dib) return nullptr;
    memcpy(dib, info, head);
    // Any gap before the pixels is dropped here, because a packed DIB has them directly after the
    // colour table.
    memcpy(static_cast<uint8_t *>(dib) + head, p + bitsOffset, image);
    return dib;
}

// Other picture files through the system's codecs, as a 32-bit top-down DIB.
void *DibFromCodec(const uint8_t *p, size_t cb)
{
    HRESULT co = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    void *dib = nullptr;
    IWICImagingFactory *factory = nullptr;
    IWICStream *stream = nullptr;
    IWICBitmapDecoder *decoder = nullptr;
    IWICBitmapFrameDecode *frame = nullptr;
    IWICFormatConverter *conv = nullptr;
    UINT w = 0, h = 0;
    // The chain stops at its first failure and leaves the later pointers null, which the releases
    // below rely on.
    if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory))) &&
        SUCCEEDED(factory->CreateStream(&stream)) &&
        SUCCEEDED(stream->InitializeFromMemory(const_cast<BYTE *>(p), DWORD(cb))) &&
        SUCCEEDED(factory->CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnDemand, &decoder)) &&
        SUCCEEDED(decoder->GetFrame(0, &frame)) && SUCCEEDED(factory->CreateFormatConverter(&conv)) &&
        SUCCEEDED(conv->Initialize(frame, GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0, WICBitmapPaletteTypeCustom)) &&
        SUCCEEDED(conv->GetSize(&w, &h)) && w && h && w <= 65535 && h <= 65535) {
        size_t stride = size_t(w) * 4;
        dib = AllocPtr(kInfoHeader + stride * h);
        if (dib) {
            auto *bih = static_cast<BITMAPINFOHEADER *>(dib);
            bih->biSize = kInfoHeader;
            bih->biWidth = LONG(w);
            // CopyPixels delivers the top row first, hence the negative height.
            bih->biHeight = -LONG(h);
            bih->biPlanes = 1;
            bih->biBitCount = 32;
            bih->biCompression = BI_RGB;
            bih->biSizeImage = DWORD(stride * h);
            if (FAILED(conv->CopyPixels(nullptr, UINT(stride), UINT(stride * h), static_cast<BYTE *>(dib) + kInfoHeader))) FreePtr(&dib);
        }
    }
    // The stream reads p in place without copying it, so the resource bytes must stay valid until
    // these releases.
    if (conv) conv->Release();
    if (frame) frame->Release();
    if (decoder) decoder->Release();
    if (stream) stream->Release();
    if (factory) factory->Release();
    // A call that found COM already initialised (S_FALSE) also needs its matching CoUninitialize;
    // one refused for another threading mode does not. It comes after the last Release.
    if (SUCCEEDED(co)) CoUninitialize();
    return dib;
}

// Null for a missing block, one shorter than 40 bytes, or an older, smaller header kind.
const BITMAPINFOHEADER *Header(const void *dib)
{
    if (!dib || GetPtrLen(dib) < kInfoHeader) return nullptr;
    auto *h = static_cast<const BITMAPINFOHEADER *>(dib);
    return h->biSize >= kInfoHeader ? h : nullptr;
}

} // namespace

CORVELL_API void *GetDibFromRawDataRes(HINSTANCE hInst, const wchar_t *pszName)
{
    if (!pszName) return nullptr;
    HRSRC res = FindResourceW(hInst, pszName, MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    if (!res) return nullptr;
    HGLOBAL mem = LoadResource(hInst, res);
    const auto *p = static_cast<const uint8_t *>(mem ? LockResource(mem) : nullptr);
    DWORD cb = SizeofResource(hInst, res);
    if (!p || !cb) return nullptr;
    // A bitmap keeps its own bit depth and row order, while other formats become 32-bit. A damaged
    // bitmap gives null and is not retried with the codecs.
    if (cb >= 2 && p[0] == 'B' && p[1] == 'M') return DibFromBitmapFile(p, cb);
    return DibFromCodec(p, cb);
}

CORVELL_API HBITMAP GetBitmapFromRawDataRes(HINSTANCE hInst, const wchar_t *pszName)
{
    void *dib = GetDibFromRawDataRes(hInst, pszName);
    const BITMAPINFOHEADER *h = Header(dib);
    if (!h) {
        FreePtr(&dib);
        return nullptr;
    }
    // Must use the same table rule that DibFromBitmapFile used to lay out the block.
    const uint8_t *bits = static_cast<const uint8_t *>(dib) + h->biSize + ColorTableBytes(*h);
    HDC dc = GetDC(nullptr);
    HBITMAP bmp = CreateDIBitmap(dc, h, CBM_INIT, bits, reinterpret_cast<const BITMAPINFO *>(h), DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    // CreateDIBitmap has copied the pixels, so the block can go; the caller owns the bitmap.
    FreePtr(&dib);
    return bmp;
}

CORVELL_API BOOL GetDibSize(const void *pDib, int *pnWidth, int *pnHeight)
{
    const BITMAPINFOHEADER *h = Header(pDib);
    if (pnWidth) *pnWidth = h ? h->biWidth : 0;
    // A top-down height of -480 is reported as 480.
    if (pnHeight) *pnHeight = h ? (h->biHeight < 0 ? -h->biHeight : h->biHeight) : 0;
    return h != nullptr;
}

CORVELL_API BOOL GetDibRect(const void *pDib, RECT *prc)
{
    int w = 0, h = 0;
    const BOOL ok = GetDibSize(pDib, &w, &h);
    // On failure the rectangle is still set, to empty.
    if (prc) SetRect(prc, 0, 0, ok ? w : 0, ok ? h : 0);
    return ok && prc;
}

CORVELL_API int GetDibBitCount(const void *pDib)
{
    const BITMAPINFOHEADER *h = Header(pDib);
    return h ? h->biBitCount : 0;
}

// The buffer must hold MAX_PATH characters.
CORVELL_API BOOL GetDefaultBrowserPath(wchar_t *pszOut)
{
    if (!pszOut) return FALSE;
    pszOut[0] = 0;
    DWORD cch = MAX_PATH;
    // With ASSOCF_NOTRUNCATE a path too long for the buffer fails instead of being cut short.
    if (FAILED(AssocQueryStringW(ASSOCF_NOTRUNCATE, ASSOCSTR_EXECUTABLE, L"http", L"open", pszOut, &cch))) {
        pszOut[0] = 0;
        return FALSE;
    }
    return pszOut[0] != 0;
}
