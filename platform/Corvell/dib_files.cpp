// Windows bitmap files written from packed DIB blocks.
#include "platform/Corvell/corvell.h"
#include "shared/le_bytes.h"

namespace {

constexpr size_t kBmpFileHeader = 14;
constexpr size_t kDibHeader = 40;

// Rows are padded to whole 4-byte units: 5 pixels of 24 bits are 120 bits, which gives 16 bytes.
size_t DibStride(LONG width, WORD bits) { return (size_t(width) * bits + 31) / 32 * 4; }

// Bytes of the header with its colour table and of the pixels of a packed DIB; false when the
// header does not describe a picture that fits in cbBlock bytes.
bool PackedDibParts(const void *pDib, size_t cbBlock, size_t *pcbHead, size_t *pcbBits)
{
    if (!pDib || cbBlock < kDibHeader) return false;
    const auto *h = static_cast<const BITMAPINFOHEADER *>(pDib);
    // Longer headers than the 40-byte one are accepted, and a negative height means top-down rows.
    if (h->biSize < kDibHeader || h->biSize > cbBlock || h->biWidth <= 0 || h->biHeight == 0) return false;
    size_t colors = 0;
    // Three 4-byte colour masks follow a 40-byte header here; longer headers hold them inside. Up
    // to 8 bits, a zero biClrUsed means a full table, 256 × 4 = 1024 bytes at 8 bits.
    if (h->biSize == kDibHeader && h->biCompression == BI_BITFIELDS) colors = 12;
    else if (h->biBitCount <= 8) colors = size_t(h->biClrUsed ? h->biClrUsed : (1u << h->biBitCount)) * 4;
    else colors = size_t(h->biClrUsed) * 4;
    // The stored size counts for compressed pixels; for uncompressed ones it is replaced by stride
    // times height.
    size_t bits = h->biSizeImage;
    if (h->biCompression == BI_RGB || h->biCompression == BI_BITFIELDS)
        bits = DibStride(h->biWidth, h->biBitCount) * size_t(h->biHeight < 0 ? -h->biHeight : h->biHeight);
    if (h->biSize + colors + bits > cbBlock) return false;
    *pcbHead = h->biSize + colors;
    *pcbBits = bits;
    return true;
}

} // namespace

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
    // Offset of the pixels from the file's start: 14 + 40 + 1024 = 1078 for a full 8-bit table.
    le::PutU32(p + 10, uint32_t(kBmpFileHeader + head));
    memcpy(p + kBmpFileHeader, pDib, head + bits);
    BOOL ok = SaveFile(pszPath, file, DWORD(total), nullptr, nullptr);
    FreePtr(&file);
    return ok;
}

CORVELL_API BOOL SaveDibH(const wchar_t *pszPath, HGLOBAL hDib)
{
    if (!hDib) return FALSE;
    void *block = HandleToPtr(hDib);
    BOOL ok = SaveDib(pszPath, block);
    // The block obtained from the handle is freed whether or not saving worked.
    FreePtr(&block);
    return ok;
}
