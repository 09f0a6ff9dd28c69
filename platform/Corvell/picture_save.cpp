// Writing pictures as JPEG (with a JFIF header), PNG, GIF, TIFF and bitmap files through the
// system's imaging encoders. The file is written whole or not at all (SaveFile).
#include "platform/Corvell/picture_codec.h"
#include <wincodec.h>
#include <vector>

using namespace cvpic;

namespace {

constexpr int kDefaultJpegQuality = 75;

// The DIB's pixels top-down as 32-bit BGRA; pixels of the transparent colour get alpha 0.
bool TopDownBgra(const void *dib, LONG transparent, std::vector<uint8_t> *px, UINT *w, UINT *h)
{
    if (!dib || GetPtrLen(dib) < sizeof(BITMAPINFOHEADER)) return false;
    const auto *bih = static_cast<const BITMAPINFOHEADER *>(dib);
    if (bih->biWidth <= 0 || bih->biHeight == 0 || bih->biCompression != BI_RGB) return false;
    if (bih->biBitCount != 24 && bih->biBitCount != 32 && bih->biBitCount != 8) return false;
    *w = UINT(bih->biWidth);
    *h = UINT(bih->biHeight < 0 ? -bih->biHeight : bih->biHeight);
    size_t stride = DibStride(bih->biWidth, bih->biBitCount);
    const uint8_t *bits = DibBits(dib);
    const uint8_t *end = static_cast<const uint8_t *>(dib) + GetPtrLen(dib);
    if (bits + stride * *h > end) return false;
    const RGBQUAD *palette = reinterpret_cast<const RGBQUAD *>(static_cast<const uint8_t *>(dib) + bih->biSize);
    px->resize(size_t(*w) * *h * 4);
    for (UINT y = 0; y < *h; ++y) {
        const uint8_t *row = bits + size_t(bih->biHeight < 0 ? y : *h - 1 - y) * stride;
        uint8_t *out = px->data() + size_t(y) * *w * 4;
        for (UINT x = 0; x < *w; ++x, out += 4) {
            if (bih->biBitCount == 8) {
                const RGBQUAD &q = palette[row[x]];
                out[0] = q.rgbBlue;
                out[1] = q.rgbGreen;
                out[2] = q.rgbRed;
            } else {
                const uint8_t *p = row + size_t(x) * (bih->biBitCount / 8);
                out[0] = p[0];
                out[1] = p[1];
                out[2] = p[2];
            }
            out[3] = transparent >= 0 && RGB(out[2], out[1], out[0]) == COLORREF(transparent) ? 0 : 255;
        }
    }
    return true;
}

bool Encode(const wchar_t *path, const void *dib, const GUID &container, int quality, LONG transparent)
{
    std::vector<uint8_t> px;
    UINT w = 0, h = 0;
    if (!path || !path[0] || !TopDownBgra(dib, transparent, &px, &w, &h)) return false;
    const bool keepAlpha = transparent >= 0 && container == GUID_ContainerFormatPng;
    Wic wic;
    if (!wic.factory) return false;
    IStream *mem = nullptr;
    IWICBitmapEncoder *enc = nullptr;
    IWICBitmapFrameEncode *frame = nullptr;
    IPropertyBag2 *props = nullptr;
    IWICBitmap *bitmap = nullptr;
    IWICFormatConverter *conv = nullptr;
    IWICPalette *palette = nullptr;
    bool ok = SUCCEEDED(CreateStreamOnHGlobal(nullptr, TRUE, &mem)) &&
              SUCCEEDED(wic.factory->CreateEncoder(container, nullptr, &enc)) &&
              SUCCEEDED(enc->Initialize(mem, WICBitmapEncoderNoCache)) &&
              SUCCEEDED(enc->CreateNewFrame(&frame, &props));
    if (ok && container == GUID_ContainerFormatJpeg && props) {
        PROPBAG2 opt = {};
        opt.pstrName = const_cast<wchar_t *>(L"ImageQuality");
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_R4;
        v.fltVal = float(quality) / 100.0f;
        props->Write(1, &opt, &v);
    }
    ok = ok && SUCCEEDED(frame->Initialize(props)) && SUCCEEDED(frame->SetSize(w, h)) &&
         SUCCEEDED(wic.factory->CreateBitmapFromMemory(w, h, keepAlpha ? GUID_WICPixelFormat32bppBGRA : GUID_WICPixelFormat32bppBGR,
                                                       w * 4, UINT(px.size()), px.data(), &bitmap));
    IWICBitmapSource *source = bitmap;
    if (ok) {
        WICPixelFormatGUID want = keepAlpha ? GUID_WICPixelFormat32bppBGRA : GUID_WICPixelFormat24bppBGR;
        if (container == GUID_ContainerFormatGif) want = GUID_WICPixelFormat8bppIndexed;
        ok = SUCCEEDED(frame->SetPixelFormat(&want));
        if (ok && want == GUID_WICPixelFormat8bppIndexed) {
            ok = SUCCEEDED(wic.factory->CreatePalette(&palette)) &&
                 SUCCEEDED(palette->InitializeFromBitmap(bitmap, 256, FALSE)) && SUCCEEDED(frame->SetPalette(palette));
        }
        if (ok && SUCCEEDED(wic.factory->CreateFormatConverter(&conv)) &&
            SUCCEEDED(conv->Initialize(bitmap, want, WICBitmapDitherTypeNone, palette, 0,
                                       palette ? WICBitmapPaletteTypeCustom : WICBitmapPaletteTypeMedianCut)))
            source = conv;
        ok = ok && SUCCEEDED(frame->WriteSource(source, nullptr)) && SUCCEEDED(frame->Commit()) && SUCCEEDED(enc->Commit());
    }
    if (ok) {
        HGLOBAL hg = nullptr;
        STATSTG st = {};
        ok = SUCCEEDED(GetHGlobalFromStream(mem, &hg)) && SUCCEEDED(mem->Stat(&st, STATFLAG_NONAME)) &&
             st.cbSize.QuadPart > 0 && st.cbSize.QuadPart < 0x7FFFFFFF;
        if (ok) {
            void *bytes = GlobalLock(hg);
            ok = bytes && SaveFile(path, bytes, DWORD(st.cbSize.QuadPart), nullptr, nullptr);
            if (bytes) GlobalUnlock(hg);
        }
    }
    if (conv) conv->Release();
    if (palette) palette->Release();
    if (bitmap) bitmap->Release();
    if (props) props->Release();
    if (frame) frame->Release();
    if (enc) enc->Release();
    if (mem) mem->Release();
    return ok;
}

} // namespace

CORVELL_API BOOL SaveDibWithJFIF(const wchar_t *pszPath, const void *pDib, int nQuality)
{
    if (nQuality < 1 || nQuality > 100) nQuality = kDefaultJpegQuality;
    // The bundled JPEG library honours the quality; the system encoder is the fallback.
    std::vector<uint8_t> bytes;
    const auto *bih = static_cast<const BITMAPINFOHEADER *>(pDib);
    if (pszPath && pszPath[0] && pDib && GetPtrLen(pDib) >= sizeof(BITMAPINFOHEADER) && bih->biBitCount == 24 && EncodeJpeg(pDib, nQuality, &bytes))
        return SaveFile(pszPath, bytes.data(), DWORD(bytes.size()), nullptr, nullptr);
    return Encode(pszPath, pDib, GUID_ContainerFormatJpeg, nQuality, -1) ? TRUE : FALSE;
}

CORVELL_API BOOL SaveImage(const wchar_t *pszPath, const void *pDib, int nKind, int nQuality, LONG crTransparent, int)
{
    switch (nKind) {
    case CORVELL_IMG_JPEG: return SaveDibWithJFIF(pszPath, pDib, nQuality);
    case CORVELL_IMG_BMP: return SaveDib(pszPath, pDib);
    case CORVELL_IMG_PNG: return Encode(pszPath, pDib, GUID_ContainerFormatPng, 0, crTransparent) ? TRUE : FALSE;
    case CORVELL_IMG_GIF: return Encode(pszPath, pDib, GUID_ContainerFormatGif, 0, -1) ? TRUE : FALSE;
    case CORVELL_IMG_TIFF: return Encode(pszPath, pDib, GUID_ContainerFormatTiff, 0, -1) ? TRUE : FALSE;
    default: return FALSE;
    }
}
