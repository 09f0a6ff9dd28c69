// The pages of multi-page picture files, and icons made from pictures.
#include "platform/Corvell/picture_codec.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/dib_ops.h"
#include <wincodec.h>
#include <cstring>

using namespace cvpic;

namespace {

// The number of frames the codec finds in a TIFF file; 0 when it cannot read them.
int TiffFrameCount(BYTES b)
{
    Wic wic;
    if (!wic.factory) return 0;
    IWICStream *stream = nullptr;
    IWICBitmapDecoder *decoder = nullptr;
    UINT frames = 0;
    // The && chain stops at the first failing call, so a later pointer may still be null at the
    // releases below. The stream reads the caller's bytes in place without copying them, so they
    // must stay mapped until the decoder is released.
    const bool ok = SUCCEEDED(wic.factory->CreateStream(&stream)) &&
                    SUCCEEDED(stream->InitializeFromMemory(const_cast<BYTE *>(b.p), DWORD(b.n))) &&
                    SUCCEEDED(wic.factory->CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnDemand,
                                                                    &decoder)) &&
                    SUCCEEDED(decoder->GetFrameCount(&frames));
    if (decoder) decoder->Release();
    if (stream) stream->Release();
    return ok ? int(frames) : 0;
}

} // namespace

CORVELL_API int GetTotalPageNum(const wchar_t *pszPath)
{
    MappedFile file(pszPath);
    if (!file.ok()) return 0;
    HEADER_FACTS facts;
    if (!ReadHeaderFacts(file.bytes, &facts)) return 0;
    // Other recognised formats count as one page without their frames being counted, which matches
    // DibFromMultipageImageFile refusing any page but 0 for them.
    if (facts.format != PIC_TIFF) return 1;
    return TiffFrameCount(file.bytes);
}

CORVELL_API void *DibFromMultipageImageFile(const wchar_t *pszPath, int nPage)
{
    // Pages count from 0. A negative number must be turned away here, before the cast to UINT
    // below makes it a huge index.
    if (nPage < 0) return nullptr;
    MappedFile file(pszPath);
    if (!file.ok()) return nullptr;
    HEADER_FACTS facts;
    if (!ReadHeaderFacts(file.bytes, &facts)) return nullptr;
    if (facts.format != PIC_TIFF && nPage > 0) return nullptr;
    if (facts.format == PIC_TIFF && nPage >= TiffFrameCount(file.bytes)) return nullptr;
    return DecodeFrame(file.bytes, UINT(nPage), nullptr);
}

CORVELL_API HICON CreateIconFromDib(const void *pDib, HINSTANCE)
{
    constexpr int kSide = 32;
    int w = 0, h = 0;
    if (!GetDibSize(pDib, &w, &h)) return nullptr;
    // A 32-pixel square needs no averaging over a camera picture's millions of pixels.
    RECT fitRect{0, 0, w, h};
    GetJustifyedRect(&fitRect, kSide, kSide, 1);
    const RECT all{0, 0, w, h};
    void *fit = GetScaledDibPart(pDib, &all, fitRect.right, fitRect.bottom, 0);
    if (!fit) return nullptr;
    int fw = 0, fh = 0;
    GetDibSize(fit, &fw, &fh);
    // Centres the fitted copy in the square: a 32 x 24 copy gets x0 = 0 and y0 = 4, leaving four
    // transparent rows above and below.
    const int x0 = (kSide - fw) / 2, y0 = (kSide - fh) / 2;
    // The colour bitmap top-down at 32 bits, and the mask: a set bit is transparent.
    uint32_t colour[kSide * kSide] = {};
    uint8_t mask[kSide * kSide / 8];
    memset(mask, 0xFF, sizeof mask);
    const uint8_t *bits = DibBits(fit);
    const size_t stride = DibStride(fw, 24);
    for (int y = 0; y < fh; ++y)
        for (int x = 0; x < fw; ++x) {
            // The scaled copy is stored bottom-up, so its row 0 on screen is the last one in
            // memory.
            const uint8_t *p = bits + size_t(fh - 1 - y) * stride + size_t(x) * 3;
            const int cx = x0 + x, cy = y0 + y;
            // Alpha is set to opaque only for picture pixels; the border keeps the zero-filled
            // value, alpha 0, in step with its set mask bits.
            colour[cy * kSide + cx] = 0xFF000000u | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
            // Mask rows are 4 bytes, leftmost pixel in the high bit: cx = 10, cy = 4 clears bit
            // 0x20 of byte 17.
            mask[cy * (kSide / 8) + cx / 8] &= uint8_t(~(0x80 >> (cx % 8)));
        }
    FreePtr(&fit);
    HBITMAP colourBmp = CreateBitmap(kSide, kSide, 1, 32, colour);
    HBITMAP maskBmp = CreateBitmap(kSide, kSide, 1, 1, mask);
    HICON icon = nullptr;
    if (colourBmp && maskBmp) {
        ICONINFO ii{TRUE, 0, 0, maskBmp, colourBmp};
        icon = CreateIconIndirect(&ii);
    }
    // CreateIconIndirect copies both bitmaps, so they are deleted here whether or not the icon was
    // made.
    if (maskBmp) DeleteObject(maskBmp);
    if (colourBmp) DeleteObject(colourBmp);
    return icon;
}

CORVELL_API BOOL GetCompressedImage(const void *pDib, int nQuality, const void *, int nKind, void **ppOut,
                                    DWORD *pdwBytes, double *pdRatio)
{
    if (ppOut) *ppOut = nullptr;
    int w = 0, h = 0;
    if (!ppOut || nKind != 1 || !GetDibSize(pDib, &w, &h)) return FALSE;
    void *stream = JfifFromDib(pDib, nQuality);
    if (!stream) return FALSE;
    // The length has to be taken while the block still exists; it is reported only after decoding
    // succeeds.
    const DWORD bytes = GetPtrLen(stream);
    *ppOut = DibFromMemoryImage(stream, bytes);
    FreePtr(&stream);
    if (!*ppOut) return FALSE;
    // Worked in double to avoid integer overflow. A 100 x 100 picture has 300-byte rows, so 54 +
    // 30000 = 30054 bytes; a 15027-byte stream gives 50.
    const double bitmap = double(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)) + double(DibStride(w, 24)) * h;
    if (pdwBytes) *pdwBytes = bytes;
    if (pdRatio) *pdRatio = bitmap > 0 ? bytes * 100.0 / bitmap : 0;
    return TRUE;
}
