// The pages of multi-page picture files, and icons made from pictures.
#include "platform/Corvell/picture_codec.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/dib_ops.h"
#include <wincodec.h>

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
    if (facts.format != PIC_TIFF) return 1;
    return TiffFrameCount(file.bytes);
}

CORVELL_API void *DibFromMultipageImageFile(const wchar_t *pszPath, int nPage)
{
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
    void *fit = GetJustifyedDib(pDib, kSide, kSide, 1, 1, 0);
    if (!fit) return nullptr;
    int fw = 0, fh = 0;
    GetDibSize(fit, &fw, &fh);
    HDC screen = GetDC(nullptr);
    HBITMAP colour = CreateCompatibleBitmap(screen, kSide, kSide);
    HBITMAP mask = CreateBitmap(kSide, kSide, 1, 1, nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HICON icon = nullptr;
    if (colour && mask && dc) {
        const int x = (kSide - fw) / 2, y = (kSide - fh) / 2;
        HGDIOBJ old = SelectObject(dc, colour);
        DrawRect(dc, 0, 0, kSide, kSide, RGB(0, 0, 0));
        DibBlt(dc, x, y, fw, fh, fit, 0, 0);
        // The mask: white (transparent) outside the picture, black over it.
        SelectObject(dc, mask);
        PatBlt(dc, 0, 0, kSide, kSide, WHITENESS);
        PatBlt(dc, x, y, fw, fh, BLACKNESS);
        SelectObject(dc, old);
        ICONINFO ii{TRUE, 0, 0, mask, colour};
        icon = CreateIconIndirect(&ii);
    }
    if (dc) DeleteDC(dc);
    if (mask) DeleteObject(mask);
    if (colour) DeleteObject(colour);
    ReleaseDC(nullptr, screen);
    FreePtr(&fit);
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
    const DWORD bytes = GetPtrLen(stream);
    *ppOut = DibFromMemoryImage(stream, bytes);
    FreePtr(&stream);
    if (!*ppOut) return FALSE;
    const double bitmap = double(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)) + double(DibStride(w, 24)) * h;
    if (pdwBytes) *pdwBytes = bytes;
    if (pdRatio) *pdRatio = bitmap > 0 ? bytes * 100.0 / bitmap : 0;
    return TRUE;
}
