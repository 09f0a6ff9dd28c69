// Picture files as packed DIB blocks: any format the system's codecs read (BMP, JPEG, PNG,
// TIFF, ...) in, Windows bitmap files out.
#include "platform/Corvell/corvell.h"
#include "shared/le_bytes.h"
#include <wincodec.h>

namespace {

constexpr size_t kBmpFileHeader = 14;
constexpr size_t kDibHeader = 40;

size_t DibStride(LONG width, WORD bits) { return (size_t(width) * bits + 31) / 32 * 4; }

// Bytes of the header with its colour table and of the pixels of a packed DIB; false when the
// header does not describe a picture that fits in cbBlock bytes.
bool PackedDibParts(const void *pDib, size_t cbBlock, size_t *pcbHead, size_t *pcbBits)
{
    if (!pDib || cbBlock < kDibHeader) return false;
    const auto *h = static_cast<const BITMAPINFOHEADER *>(pDib);
    if (h->biSize < kDibHeader || h->biSize > cbBlock || h->biWidth <= 0 || h->biHeight == 0) return false;
    size_t colors = 0;
    if (h->biSize == kDibHeader && h->biCompression == BI_BITFIELDS) colors = 12;
    else if (h->biBitCount <= 8) colors = size_t(h->biClrUsed ? h->biClrUsed : (1u << h->biBitCount)) * 4;
    else colors = size_t(h->biClrUsed) * 4;
    size_t bits = h->biSizeImage;
    if (h->biCompression == BI_RGB || h->biCompression == BI_BITFIELDS)
        bits = DibStride(h->biWidth, h->biBitCount) * size_t(h->biHeight < 0 ? -h->biHeight : h->biHeight);
    if (h->biSize + colors + bits > cbBlock) return false;
    *pcbHead = h->biSize + colors;
    *pcbBits = bits;
    return true;
}

// The decoded first frame, fitted into the wanted size when one is given and the picture is
// larger, as 24-bit BGR pixels.
void *DecodeFirstFrame(IWICImagingFactory *factory, const wchar_t *pszPath, const SIZE *pWant)
{
    IWICBitmapDecoder *decoder = nullptr;
    IWICBitmapFrameDecode *frame = nullptr;
    IWICBitmapScaler *scaler = nullptr;
    IWICFormatConverter *conv = nullptr;
    void *dib = nullptr;
    UINT w = 0, h = 0;
    double dpiX = 0, dpiY = 0;
    if (SUCCEEDED(factory->CreateDecoderFromFilename(pszPath, nullptr, GENERIC_READ, WICDecodeMetadataCacheOnDemand,
                                                     &decoder)) &&
        SUCCEEDED(decoder->GetFrame(0, &frame)) && SUCCEEDED(frame->GetSize(&w, &h)) && w && h) {
        frame->GetResolution(&dpiX, &dpiY);
        IWICBitmapSource *source = frame;
        if (pWant && pWant->cx > 0 && pWant->cy > 0 && (w > UINT(pWant->cx) || h > UINT(pWant->cy))) {
            // Keep the proportions: the side that overflows more decides.
            UINT fw = UINT(pWant->cx), fh = UINT(pWant->cy);
            if (ULONGLONG(w) * fh > ULONGLONG(h) * fw) fh = UINT(ULONGLONG(h) * fw / w);
            else fw = UINT(ULONGLONG(w) * fh / h);
            if (!fw) fw = 1;
            if (!fh) fh = 1;
            if (SUCCEEDED(factory->CreateBitmapScaler(&scaler)) &&
                SUCCEEDED(scaler->Initialize(frame, fw, fh, WICBitmapInterpolationModeFant))) {
                source = scaler;
                w = fw;
                h = fh;
            }
        }
        // Every codec converts to 32-bit BGR (indexed PNGs do not go to 24-bit directly), so
        // rows are read that way and packed.
        if (w <= 65535 && h <= 65535 && SUCCEEDED(factory->CreateFormatConverter(&conv)) &&
            SUCCEEDED(conv->Initialize(source, GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone, nullptr, 0,
                                       WICBitmapPaletteTypeCustom))) {
            size_t stride = DibStride(LONG(w), 24);
            dib = AllocPtr(kDibHeader + stride * h);
            void *row32 = AllocPtr(size_t(w) * 4);
            if (dib && row32) {
                auto *bih = static_cast<BITMAPINFOHEADER *>(dib);
                bih->biSize = kDibHeader;
                bih->biWidth = LONG(w);
                bih->biHeight = LONG(h); // bottom-up, as bitmap files keep it
                bih->biPlanes = 1;
                bih->biBitCount = 24;
                bih->biCompression = BI_RGB;
                bih->biSizeImage = DWORD(stride * h);
                bih->biXPelsPerMeter = LONG(dpiX * 10000.0 / 254.0 + 0.5);
                bih->biYPelsPerMeter = LONG(dpiY * 10000.0 / 254.0 + 0.5);
                uint8_t *bits = static_cast<uint8_t *>(dib) + kDibHeader;
                const auto *in = static_cast<const uint8_t *>(row32);
                for (UINT y = 0; y < h; ++y) {
                    WICRect row = {0, INT(y), INT(w), 1};
                    if (FAILED(conv->CopyPixels(&row, w * 4, w * 4, static_cast<BYTE *>(row32)))) {
                        FreePtr(&dib);
                        break;
                    }
                    uint8_t *out = bits + (h - 1 - y) * stride;
                    for (UINT x = 0; x < w; ++x) memcpy(out + x * 3, in + x * 4, 3);
                }
            } else {
                FreePtr(&dib);
            }
            FreePtr(&row32);
        }
    }
    if (conv) conv->Release();
    if (scaler) scaler->Release();
    if (frame) frame->Release();
    if (decoder) decoder->Release();
    return dib;
}

} // namespace

CORVELL_API void *DibFromFile(const wchar_t *pszPath, int *pbAnimation, const SIZE *pWant)
{
    if (pbAnimation) *pbAnimation = 0;
    if (!pszPath || !pszPath[0]) return nullptr;
    HRESULT co = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    void *dib = nullptr;
    IWICImagingFactory *factory = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory)))) {
        dib = DecodeFirstFrame(factory, pszPath, pWant);
        factory->Release();
    }
    if (SUCCEEDED(co)) CoUninitialize();
    return dib;
}

CORVELL_API BOOL SaveDib(const wchar_t *pszPath, const void *pDib)
{
    size_t head = 0, bits = 0;
    if (!pszPath || !pszPath[0] || !PackedDibParts(pDib, GetPtrLen(pDib), &head, &bits)) return FALSE;
    size_t total = kBmpFileHeader + head + bits;
    if (total > 0x7FFFFFFF) return FALSE;
    void *file = AllocPtr(total);
    if (!file) return FALSE;
    auto *p = static_cast<uint8_t *>(file);
    p[0] = 'B';
    p[1] = 'M';
    le::PutU32(p + 2, uint32_t(total));
    le::PutU32(p + 10, uint32_t(kBmpFileHeader + head));
    memcpy(p + kBmpFileHeader, pDib, head + bits);
    BOOL ok = SaveFile(pszPath, file, DWORD(total), nullptr, nullptr);
    FreePtr(&file);
    return ok;
}
