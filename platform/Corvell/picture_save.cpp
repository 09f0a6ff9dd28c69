// Writing pictures as JPEG (with a JFIF header), PNG, TIFF and bitmap files through the
// system's imaging encoders; lossless JPEG through our own codec; GIF, PCX, TARGA, layered-document, Sun raster and placeable
// metafile files through the library's own writers. The file is written whole or not at all (SaveFile).
#include "platform/Corvell/picture_codec.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/dib_ops.h"
#include <wincodec.h>
#include <vector>

using namespace cvpic;

namespace {

constexpr int kDefaultJpegQuality = 75;

// The DIB's pixels top-down as 32-bit BGRX.
bool TopDownBgrx(const void *dib, std::vector<uint8_t> *px, UINT *w, UINT *h)
{
    if (!dib || GetPtrLen(dib) < sizeof(BITMAPINFOHEADER)) return false;
    const auto *bih = static_cast<const BITMAPINFOHEADER *>(dib);
    if (bih->biWidth <= 0 || bih->biHeight == 0 || bih->biCompression != BI_RGB) return false;
    if (bih->biBitCount == 1 || bih->biBitCount == 4) {
        // Fewer colours than a byte holds: through a full-colour copy.
        void *copy = CopyAs24(dib);
        const bool ok = copy && TopDownBgrx(copy, px, w, h);
        FreePtr(&copy);
        return ok;
    }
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
            out[3] = 255;
        }
    }
    return true;
}

// The picture as a file of the container's kind through the system's encoders.
bool EncodeWic(const void *dib, const GUID &container, int quality, std::vector<uint8_t> *file)
{
    std::vector<uint8_t> px;
    UINT w = 0, h = 0;
    if (!TopDownBgrx(dib, &px, &w, &h)) return false;
    Wic wic;
    if (!wic.factory) return false;
    IStream *mem = nullptr;
    IWICBitmapEncoder *enc = nullptr;
    IWICBitmapFrameEncode *frame = nullptr;
    IPropertyBag2 *props = nullptr;
    IWICBitmap *bitmap = nullptr;
    IWICFormatConverter *conv = nullptr;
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
         SUCCEEDED(wic.factory->CreateBitmapFromMemory(w, h, GUID_WICPixelFormat32bppBGR,
                                                       w * 4, UINT(px.size()), px.data(), &bitmap));
    IWICBitmapSource *source = bitmap;
    if (ok) {
        WICPixelFormatGUID want = GUID_WICPixelFormat24bppBGR;
        ok = SUCCEEDED(frame->SetPixelFormat(&want));
        if (ok && SUCCEEDED(wic.factory->CreateFormatConverter(&conv)) &&
            SUCCEEDED(conv->Initialize(bitmap, want, WICBitmapDitherTypeNone, nullptr, 0, WICBitmapPaletteTypeCustom)))
            source = conv;
        ok = ok && SUCCEEDED(frame->WriteSource(source, nullptr)) && SUCCEEDED(frame->Commit()) && SUCCEEDED(enc->Commit());
    }
    if (ok) {
        HGLOBAL hg = nullptr;
        STATSTG st = {};
        ok = SUCCEEDED(GetHGlobalFromStream(mem, &hg)) && SUCCEEDED(mem->Stat(&st, STATFLAG_NONAME)) &&
             st.cbSize.QuadPart > 0 && st.cbSize.QuadPart < 0x7FFFFFFF;
        if (ok) {
            const auto *bytes = static_cast<const uint8_t *>(GlobalLock(hg));
            ok = bytes != nullptr;
            if (bytes) {
                file->assign(bytes, bytes + size_t(st.cbSize.QuadPart));
                GlobalUnlock(hg);
            }
        }
    }
    if (conv) conv->Release();
    if (bitmap) bitmap->Release();
    if (props) props->Release();
    if (frame) frame->Release();
    if (enc) enc->Release();
    if (mem) mem->Release();
    return ok;
}

bool Write(const wchar_t *path, const std::vector<uint8_t> &bytes)
{
    return path && path[0] && !bytes.empty() && SaveFile(path, bytes.data(), DWORD(bytes.size()), nullptr, nullptr);
}

void Le16(std::vector<uint8_t> *b, unsigned v) { b->push_back(uint8_t(v)), b->push_back(uint8_t(v >> 8)); }
void Be16(std::vector<uint8_t> *b, unsigned v) { b->push_back(uint8_t(v >> 8)), b->push_back(uint8_t(v)); }
void Be32(std::vector<uint8_t> *b, uint32_t v) { Be16(b, v >> 16), Be16(b, v & 0xFFFF); }

// A ZSoft PCX file: 24 bits as three planes of 8 bits (red, green, blue) per line, each plane
// run-length coded on its own (runs of up to 63 bytes, a single byte of 0xC0 or more coded as
// a run of one).
bool EncodePcx(const void *dib, std::vector<uint8_t> *file)
{
    std::vector<uint8_t> px;
    UINT w = 0, h = 0;
    if (!TopDownBgrx(dib, &px, &w, &h) || w > 65535 || h > 65535) return false;
    const UINT line = (w + 1) & ~1u;  // bytes per plane line, even
    std::vector<uint8_t> &b = *file;
    b.assign(128, 0);
    b[0] = 0x0A, b[1] = 5, b[2] = 1, b[3] = 8;
    auto at16 = [&](size_t pos, unsigned v) { b[pos] = uint8_t(v), b[pos + 1] = uint8_t(v >> 8); };
    at16(8, w - 1), at16(10, h - 1), at16(12, 96), at16(14, 96);
    b[65] = 3;
    at16(66, line), at16(68, 1);
    std::vector<uint8_t> plane(line, 0);
    for (UINT y = 0; y < h; ++y) {
        for (int c = 2; c >= 0; --c) {
            const uint8_t *row = px.data() + size_t(y) * w * 4;
            for (UINT x = 0; x < w; ++x) plane[x] = row[x * 4 + c];
            for (UINT x = 0; x < line;) {
                UINT run = 1;
                while (x + run < line && run < 63 && plane[x + run] == plane[x]) ++run;
                if (run > 1 || plane[x] >= 0xC0) b.push_back(uint8_t(0xC0 | run));
                b.push_back(plane[x]);
                x += run;
            }
        }
    }
    return true;
}

// A Truevision TARGA file: uncompressed true colour, 24 bits, lines from the top, with the
// closing signature of the format's second version.
bool EncodeTga(const void *dib, std::vector<uint8_t> *file)
{
    std::vector<uint8_t> px;
    UINT w = 0, h = 0;
    if (!TopDownBgrx(dib, &px, &w, &h) || w > 65535 || h > 65535) return false;
    std::vector<uint8_t> &b = *file;
    b.assign(12, 0);
    b[2] = 2;
    Le16(&b, w), Le16(&b, h);
    b.push_back(24), b.push_back(0x20);
    b.reserve(b.size() + size_t(w) * h * 3 + 26);
    for (size_t i = 0; i < px.size(); i += 4) b.insert(b.end(), px.begin() + i, px.begin() + i + 3);
    b.insert(b.end(), 8, 0);
    const char sig[] = "TRUEVISION-XFILE.";
    b.insert(b.end(), sig, sig + sizeof sig);
    return true;
}

// A layered-image document of version 1 holding only its merged picture: RGB, 8 bits per
// channel, uncompressed planes of red, green and blue. The format holds at most 30000 pixels a
// side: a larger picture is refused, not written as a file no reader takes.
constexpr UINT kPsdMaxSide = 30000;
bool EncodePsd(const void *dib, std::vector<uint8_t> *file)
{
    std::vector<uint8_t> px;
    UINT w = 0, h = 0;
    if (!TopDownBgrx(dib, &px, &w, &h)) return false;
    if (w > kPsdMaxSide || h > kPsdMaxSide) return false;
    std::vector<uint8_t> &b = *file;
    b = {'8', 'B', 'P', 'S'};
    Be16(&b, 1);
    b.insert(b.end(), 6, 0);
    Be16(&b, 3), Be32(&b, h), Be32(&b, w), Be16(&b, 8), Be16(&b, 3);
    Be32(&b, 0), Be32(&b, 0), Be32(&b, 0);  // colour mode data, image resources, layers
    Be16(&b, 0);                            // raw picture data
    b.reserve(b.size() + px.size() / 4 * 3);
    for (int c = 2; c >= 0; --c)
        for (size_t i = 0; i < px.size(); i += 4) b.push_back(px[i + size_t(c)]);
    return true;
}

// A Sun raster file of the standard type: 24 bits in blue, green, red order, each line padded
// to a whole number of 16-bit words, no colour map.
bool EncodeRas(const void *dib, std::vector<uint8_t> *file)
{
    std::vector<uint8_t> px;
    UINT w = 0, h = 0;
    if (!TopDownBgrx(dib, &px, &w, &h)) return false;
    const size_t line = (size_t(w) * 3 + 1) & ~size_t(1);
    std::vector<uint8_t> &b = *file;
    b.clear();
    Be32(&b, 0x59A66A95), Be32(&b, w), Be32(&b, h), Be32(&b, 24), Be32(&b, uint32_t(line * h));
    Be32(&b, 1), Be32(&b, 0), Be32(&b, 0);
    b.reserve(b.size() + line * h);
    for (UINT y = 0; y < h; ++y) {
        const uint8_t *row = px.data() + size_t(y) * w * 4;
        for (UINT x = 0; x < w; ++x) b.insert(b.end(), row + x * 4, row + x * 4 + 3);
        if (line > size_t(w) * 3) b.push_back(0);
    }
    return true;
}

// A placeable Windows metafile that draws the picture once at its own size (96 units an inch).
bool EncodeWmf(const void *dib, std::vector<uint8_t> *file)
{
    std::vector<uint8_t> px;
    UINT w = 0, h = 0;
    if (!TopDownBgrx(dib, &px, &w, &h) || w > 32767 || h > 32767) return false;
    // Drawn from a plain 24-bit bottom-up copy, the form every metafile reader takes.
    const size_t stride = DibStride(LONG(w), 24);
    std::vector<uint8_t> rows(stride * h, 0);
    for (UINT y = 0; y < h; ++y) {
        const uint8_t *in = px.data() + size_t(y) * w * 4;
        uint8_t *out = rows.data() + size_t(h - 1 - y) * stride;
        for (UINT x = 0; x < w; ++x) out[x * 3] = in[x * 4], out[x * 3 + 1] = in[x * 4 + 1], out[x * 3 + 2] = in[x * 4 + 2];
    }
    BITMAPINFOHEADER bih{sizeof bih, LONG(w), LONG(h), 1, 24, BI_RGB, DWORD(rows.size()), 0, 0, 0, 0};
    HDC mdc = CreateMetaFileW(nullptr);
    if (!mdc) return false;
    SetWindowOrgEx(mdc, 0, 0, nullptr);
    SetWindowExtEx(mdc, int(w), int(h), nullptr);
    const bool drawn = StretchDIBits(mdc, 0, 0, int(w), int(h), 0, 0, int(w), int(h), rows.data(),
                                     reinterpret_cast<const BITMAPINFO *>(&bih), DIB_RGB_COLORS, SRCCOPY) != 0;
    HMETAFILE mf = CloseMetaFile(mdc);
    if (!mf) return false;
    const UINT cb = drawn ? GetMetaFileBitsEx(mf, 0, nullptr) : 0;
    std::vector<uint8_t> body(cb);
    const bool got = cb && GetMetaFileBitsEx(mf, cb, body.data()) == cb;
    DeleteMetaFile(mf);
    if (!got) return false;
    std::vector<uint8_t> &b = *file;
    b.clear();
    Le16(&b, 0xCDD7), Le16(&b, 0x9AC6), Le16(&b, 0);
    Le16(&b, 0), Le16(&b, 0), Le16(&b, w), Le16(&b, h), Le16(&b, 96), Le16(&b, 0), Le16(&b, 0);
    unsigned sum = 0;
    for (size_t i = 0; i < 20; i += 2) sum ^= unsigned(b[i] | b[i + 1] << 8);
    Le16(&b, sum);
    b.insert(b.end(), body.begin(), body.end());
    return true;
}

bool Encode(const wchar_t *path, const void *dib, const GUID &container, int quality)
{
    std::vector<uint8_t> bytes;
    return path && path[0] && EncodeWic(dib, container, quality, &bytes) && Write(path, bytes);
}

bool IsTiffKind(int kind)
{
    switch (kind) {
    case CORVELL_IMG_TIFF: case 3: case 11: case 17: case 22: case 24: case 63:
    case 85: case 86: case 87: case 88: case 93: case 94: case 95: return true;
    default: return false;
    }
}


// The JPEG stream of the picture: the bundled JPEG library honours the quality; the system
// encoder is the fallback.
bool EncodeJfif(const void *pDib, int nQuality, std::vector<uint8_t> *bytes)
{
    if (!pDib) return false;
    // The quality settings reach 255; above 100 is the best the encoder gives.
    if (nQuality < 1) nQuality = kDefaultJpegQuality;
    if (nQuality > 100) nQuality = 100;
    const auto *bih = static_cast<const BITMAPINFOHEADER *>(pDib);
    if (GetPtrLen(pDib) < sizeof(BITMAPINFOHEADER)) return false;
    // A palette picture (a colour reduction) is written in full colour: JPEG holds no palette.
    void *copy = bih->biBitCount != 24 ? CopyAs24(pDib) : nullptr;
    const void *dib = copy ? copy : pDib;
    bool ok = static_cast<const BITMAPINFOHEADER *>(dib)->biBitCount == 24 && EncodeJpeg(dib, nQuality, bytes);
    if (!ok) {
        bytes->clear();
        ok = EncodeWic(dib, GUID_ContainerFormatJpeg, nQuality, bytes);
    }
    FreePtr(&copy);
    return ok;
}

} // namespace

CORVELL_API BOOL SaveDibWithJFIF(const wchar_t *pszPath, const void *pDib, int nQuality)
{
    std::vector<uint8_t> bytes;
    return pszPath && pszPath[0] && EncodeJfif(pDib, nQuality, &bytes) && Write(pszPath, bytes) ? TRUE : FALSE;
}

CORVELL_API void *JfifFromDib(const void *pDib, int nQuality)
{
    std::vector<uint8_t> bytes;
    if (!EncodeJfif(pDib, nQuality, &bytes) || bytes.empty()) return nullptr;
    void *block = AllocPtr(bytes.size());
    if (block) memcpy(block, bytes.data(), bytes.size());
    return block;
}

CORVELL_API BOOL SaveDibWithLosslessJpeg(const wchar_t *pszPath, const void *pDib)
{
    // A lossless JPEG keeps every pixel. A palette picture of colours (and any picture of fewer
    // or other bits, or with colour masks) is written in full colour; a grey one as one grey
    // component.
    if (!pszPath || !pszPath[0] || !pDib || GetPtrLen(pDib) < sizeof(BITMAPINFOHEADER)) return FALSE;
    const auto *bih = static_cast<const BITMAPINFOHEADER *>(pDib);
    const bool direct = bih->biCompression == BI_RGB && (bih->biBitCount == 8 || bih->biBitCount == 24 || bih->biBitCount == 32);
    void *copy = direct ? nullptr : CopyAs24(pDib);
    std::vector<uint8_t> bytes;
    const bool ok = (copy || direct) && EncodeLosslessJpeg(copy ? copy : pDib, &bytes) && Write(pszPath, bytes);
    FreePtr(&copy);
    return ok ? TRUE : FALSE;
}

CORVELL_API BOOL SaveImage(const wchar_t *pszPath, const void *pDib, int nKind, int nQuality, LONG crTransparent, int)
{
    if (!pszPath || !pszPath[0] || !pDib) return FALSE;
    if (nKind == CORVELL_KIND_LOSSLESS_JPEG) return SaveDibWithLosslessJpeg(pszPath, pDib);
    if (IsJpegFormat(nKind)) return SaveDibWithJFIF(pszPath, pDib, nQuality);
    if (IsTiffKind(nKind)) return Encode(pszPath, pDib, GUID_ContainerFormatTiff, 0) ? TRUE : FALSE;
    std::vector<uint8_t> bytes;
    switch (nKind) {
    case CORVELL_IMG_BMP:
    case 74: return SaveDib(pszPath, pDib);
    case CORVELL_IMG_PNG:
        // One transparent colour is kept as the PNG's own transparent colour, so the picture
        // reads back with that colour where it is transparent.
        if (!EncodeWic(pDib, GUID_ContainerFormatPng, 0, &bytes)) return FALSE;
        if (crTransparent >= 0 && !AddPngTransparentColor(&bytes, COLORREF(crTransparent))) return FALSE;
        return Write(pszPath, bytes) ? TRUE : FALSE;
    case CORVELL_IMG_GIF: return EncodeGif(pDib, crTransparent, &bytes) && Write(pszPath, bytes) ? TRUE : FALSE;
    case CORVELL_IMG_PCX: return EncodePcx(pDib, &bytes) && Write(pszPath, bytes) ? TRUE : FALSE;
    case CORVELL_IMG_TGA: return EncodeTga(pDib, &bytes) && Write(pszPath, bytes) ? TRUE : FALSE;
    case CORVELL_IMG_PSD: return EncodePsd(pDib, &bytes) && Write(pszPath, bytes) ? TRUE : FALSE;
    case CORVELL_IMG_RAS: return EncodeRas(pDib, &bytes) && Write(pszPath, bytes) ? TRUE : FALSE;
    case CORVELL_IMG_WMF: return EncodeWmf(pDib, &bytes) && Write(pszPath, bytes) ? TRUE : FALSE;
    default: return FALSE;
    }
}
