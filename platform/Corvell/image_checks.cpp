// The reserved-frame placeholder and the delivery-standard checks of photos and drawings.
#include "platform/Corvell/image_checks.h"
#include "platform/Corvell/picture_codec.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/picture_exif.h"
#include "shared/le_bytes.h"
#include <vector>

using namespace cvpic;

namespace {

// The placeholder: a 24-bit bitmap file whose two reserved header words read "TPIR".
constexpr uint16_t kMark1 = 0x5054, kMark2 = 0x5249;
// Both the pixel loop and the header in CreateReserveImageFile take these sizes; IsPlaceholder
// looks only at the mark, so changing them leaves placeholders already on disk recognised.
constexpr int kPlaceholderW = 160, kPlaceholderH = 120;

// One list drives both kinds of check: PhotoItems takes its side, Exif version and size limits
// from it, DrawingItems its size and dpi limits. A plan added here gets all of them.
bool ExpresswayRules(int plan) { return plan == 8 || plan == 90 || plan == 111 || plan == 801 || plan == 802; }

// The header facts as a view of the whole file gives them, from the head when they lie in it.
HEADER_FACTS FactsOf(const FileHead &head, const wchar_t *path)
{
    HEADER_FACTS facts;
    if (head.ok()) {
        // An empty file, or one too large to be a picture, has no facts.
        if (head.size == 0 || head.size >= 0x7FFFFFFF) return facts;
        // The head is enough when it is the whole file, or when it is a JPEG whose header segments
        // all end inside it. Anything else falls through to the mapping below, since its facts may
        // lie further on.
        if (head.whole() || (SniffFormat(head.bytes) == PIC_JPEG && JpegHeadersEndInside(head.bytes))) {
            if (!ReadHeaderFacts(head.bytes, &facts)) facts.sizeKnown = false;
            return facts;
        }
    }
    MappedFile file(path);
    if (!file.ok() || !ReadHeaderFacts(file.bytes, &facts)) facts.sizeKnown = false;
    return facts;
}

DWORD PhotoItems(const HEADER_FACTS &facts, bool exif, const ExifTags &tags, int plan, uint64_t fileSize,
                 bool sizeKnown)
{
    DWORD mask = 0;
    if (facts.format != PIC_JPEG) mask |= CORVELL_PIC_FORMAT;
    if (facts.format == PIC_JPEG && !exif) mask |= CORVELL_PIC_NO_EXIF;
    if (exif) {
        // Written later than shot: some program has saved the picture again.
        wchar_t shot[15] = {}, saved[15] = {};
        // Both dates must convert before they are compared. In the 14-digit form text order is
        // time order: saved 20240102090000 sorts after shot 20240101120000 and sets the bit, while
        // equal times do not.
        if (ExifDateToTime14(tags.Text(EXIF_SUB, 36867), shot) && ExifDateToTime14(tags.Text(EXIF_IFD0, 306), saved) &&
            wcscmp(saved, shot) > 0)
            mask |= CORVELL_PIC_EDITED;
    }
    // Widening before the multiplication keeps a huge picture from wrapping to a small count. 1024
    // x 768 gives 786,432 and misses the limit; 1280 x 960 gives 1,228,800 and passes. Unknown
    // dimensions are not held against the picture here, unlike in the plans below.
    if (plan == 4 && facts.sizeKnown && uint64_t(facts.width) * facts.height < 800000) mask |= CORVELL_PIC_PIXELS;
    if (ExpresswayRules(plan)) {
        // Sorting the sides lets one test serve portrait and landscape: 960 x 1280 and 1280 x 960
        // both give 1280 and 960 and pass.
        uint32_t longSide = facts.width > facts.height ? facts.width : facts.height;
        uint32_t shortSide = facts.width > facts.height ? facts.height : facts.width;
        if (!facts.sizeKnown || longSide < 1024 || longSide > 1280 || shortSide < 768 || shortSide > 1024)
            mask |= CORVELL_PIC_PIXELS;
        std::wstring version = exif ? tags.Text(EXIF_SUB, 36864) : L"";
        // The small addend keeps a version of exactly 2.1 from failing through floating-point
        // rounding. A text of fewer than two characters counts as too old; a picture without Exif
        // is left to the bit set above.
        if (exif && (version.size() < 2 || _wtof(version.c_str()) + 0.000001 < 2.1)) mask |= CORVELL_PIC_OLD_EXIF;
        // The limit itself passes: 512,000 bytes is accepted, 512,001 is not.
        if (sizeKnown && fileSize > 500 * 1024) mask |= CORVELL_PIC_FILE_SIZE;
    }
    return mask;
}

PICTURE_FORMAT DrawingFormat(const FileHead &head, const wchar_t *path)
{
    if (!head.ok()) {
        MappedFile file(path);
        return file.ok() ? SniffFormat(file.bytes) : PIC_UNKNOWN;
    }
    // The size range is the one FactsOf uses, so an empty or oversized file is PIC_UNKNOWN
    // whatever its first bytes say.
    return head.size > 0 && head.size < 0x7FFFFFFF ? SniffFormat(head.bytes) : PIC_UNKNOWN;
}

DWORD DrawingItems(const wchar_t *path, int plan)
{
    DWORD mask = 0;
    FileHead head(path);
    const PICTURE_FORMAT format = DrawingFormat(head, path);
    if (format != PIC_JPEG && format != PIC_TIFF) mask |= CORVELL_PIC_FORMAT;
    if (ExpresswayRules(plan)) {
        ULONGLONG size = head.ok() ? head.size : GetFileLen(path);
        if ((format == PIC_JPEG && size > 500 * 1024) || (format == PIC_TIFF && size > 1024 * 1024))
            mask |= CORVELL_PIC_FILE_SIZE;
        if (format == PIC_TIFF) {
            ExifTags tags;
            // Starting from 0 means a TIFF whose tags cannot be read, or that has no resolution,
            // falls below the range and gets the dpi bit.
            double dpi = 0;
            if (tags.Read(head, path)) {
                dpi = tags.Number(EXIF_IFD0, 282, 0);
                // A missing unit tag counts as 2, inches. With unit 3 the value is converted: 59
                // per centimetre becomes 149.86 dpi, which the half-dpi tolerance below still
                // accepts as 150.
                if (tags.Number(EXIF_IFD0, 296, 2) == 3) dpi *= 2.54;  // per centimetre
            }
            if (dpi < 150 - 0.5 || dpi > 200 + 0.5) mask |= CORVELL_PIC_TIFF_DPI;
        }
    }
    return mask;
}

bool IsPlaceholder(const uint8_t *head, size_t n)
{
    // The length test comes first because the marks are read up to byte 9; 14 bytes is the full
    // bitmap file header.
    return n >= 14 && head[0] == 'B' && head[1] == 'M' && le::U16(head + 6) == kMark1 && le::U16(head + 8) == kMark2;
}

DWORD AttributeSizeLow(const wchar_t *path)
{
    // Asks for the attributes without opening the file, so CheckPhotoFile can still get a size
    // when the file cannot be read. Failure gives 0, which no size limit rejects.
    WIN32_FILE_ATTRIBUTE_DATA fa{};
    return GetFileAttributesExW(path, GetFileExInfoStandard, &fa) ? fa.nFileSizeLow : 0;
}

} // namespace

CORVELL_API BOOL IsReserveImageFile(const wchar_t *pszPath)
{
    if (!pszPath || !pszPath[0]) return FALSE;
    HANDLE h = CreateFileW(pszPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return FALSE;
    uint8_t head[14] = {};
    DWORD got = 0;
    // A short read counts as failure, so a file under 14 bytes is never a placeholder.
    BOOL ok = ReadFile(h, head, sizeof head, &got, nullptr) && got == sizeof head;
    CloseHandle(h);
    return ok && IsPlaceholder(head, sizeof head);
}

CORVELL_API BOOL CreateReserveImageFile(const wchar_t *pszPath)
{
    if (!pszPath || !pszPath[0]) return FALSE;
    const size_t stride = DibStride(kPlaceholderW, 24), pixels = stride * kPlaceholderH;
    // The vector starts zeroed, so header fields not written below stay 0, among them the
    // compression field, where 0 means uncompressed. The pixels start at 14 + 40 = 54, the offset
    // stored at byte 10.
    std::vector<uint8_t> file(14 + 40 + pixels);
    uint8_t *p = file.data();
    p[0] = 'B';
    p[1] = 'M';
    le::PutU32(p + 2, uint32_t(file.size()));
    le::PutU16(p + 6, kMark1);
    le::PutU16(p + 8, kMark2);
    le::PutU32(p + 10, 54);
    le::PutU32(p + 14, 40);
    le::PutU32(p + 18, kPlaceholderW);
    le::PutU32(p + 22, kPlaceholderH);
    le::PutU16(p + 26, 1);
    le::PutU16(p + 28, 24);
    le::PutU32(p + 34, uint32_t(pixels));
    // Light grey with a darker two-pixel border and a cross: a frame waiting for its picture.
    for (int y = 0; y < kPlaceholderH; ++y)
        for (int x = 0; x < kPlaceholderW; ++x) {
            bool border = x < 2 || y < 2 || x >= kPlaceholderW - 2 || y >= kPlaceholderH - 2;
            // Scaling x by the height and y by the width compares against the diagonal without
            // division. In row 30, dy is 4800, so x = 39, 40 and 41 (4680, 4800, 4920) lie within
            // 160 and form a stroke three pixels wide.
            int dx = x * kPlaceholderH, dy = y * kPlaceholderW;
            bool cross = abs(dx - dy) < kPlaceholderW || abs(dx - (kPlaceholderH - 1 - y) * kPlaceholderW) < kPlaceholderW;
            uint8_t v = border ? 128 : cross ? 176 : 224;
            // Three equal bytes make a grey, so channel order does not matter. Nor does the
            // bottom-up row order, because the border and the two diagonals mirror each other
            // vertically.
            memset(p + 54 + size_t(y) * stride + size_t(x) * 3, v, 3);
        }
    return SaveFile(pszPath, file.data(), DWORD(file.size()), nullptr, nullptr);
}

CORVELL_API int GetDrawingFileFormat(const wchar_t *pszPath)
{
    if (!pszPath || !pszPath[0]) return 0;
    FileHead head(pszPath);
    switch (DrawingFormat(head, pszPath)) {
    case PIC_JPEG: return CORVELL_KIND_JPEG;
    case PIC_TIFF: return CORVELL_KIND_TIFF;
    default: return 0;
    }
}

CORVELL_API DWORD GetPicUnstandardItem(const wchar_t *pszPath, int nPlanFlag, int nKind)
{
    if (!pszPath || !pszPath[0]) return CORVELL_PIC_FORMAT;
    // Only kind 1 is a drawing; any other value is checked as a photo.
    if (nKind == 1) return DrawingItems(pszPath, nPlanFlag);
    FileHead head(pszPath);
    ExifTags tags;
    bool exif = tags.Read(head, pszPath);
    return PhotoItems(FactsOf(head, pszPath), exif, tags, nPlanFlag, head.ok() ? head.size : GetFileLen(pszPath), true);
}

CORVELL_API DWORD GetPicUnstandardItem2(const wchar_t *pszPath, int nPlanFlag, DWORD dwFileSize, BOOL bGps)
{
    if (!pszPath || !pszPath[0]) return CORVELL_PIC_FORMAT;
    FileHead head(pszPath);
    ExifTags tags;
    bool exif = tags.Read(head, pszPath);
    DWORD mask = PhotoItems(FactsOf(head, pszPath), exif, tags, nPlanFlag, dwFileSize, true);
    // The GPS bit rests on the caller's flag alone; the tags read above are not asked for a
    // position.
    if (!bGps) mask |= CORVELL_PIC_NO_GPS;
    return mask;
}

CORVELL_API BOOL IsGPSInformation(const wchar_t *pszPath)
{
    ExifTags tags;
    return tags.Read(pszPath) && tags.HasGpsPosition() ? TRUE : FALSE;
}

CORVELL_API BOOL CheckPhotoFile(const wchar_t *pszPath, int nPlanFlag, BOOL bSizeAndGps, DWORD *pdwMask)
{
    DWORD unused;
    // Redirecting a null pointer to a local lets the code below write the mask unconditionally.
    if (!pdwMask) pdwMask = &unused;
    *pdwMask = 0;
    if (!pszPath || !pszPath[0]) {
        *pdwMask = CORVELL_PIC_FORMAT;
        return FALSE;
    }
    FileHead head(pszPath);
    if (!head.ok()) {
        // Not readable now: each test on its own, as it always answers for such a file.
        if (IsReserveImageFile(pszPath)) return TRUE;
        *pdwMask = bSizeAndGps ? GetPicUnstandardItem2(pszPath, nPlanFlag, AttributeSizeLow(pszPath), IsGPSInformation(pszPath))
                               : GetPicUnstandardItem(pszPath, nPlanFlag, 0);
        return FALSE;
    }
    // The placeholder test comes before the photo checks, since a bitmap would otherwise be
    // reported as a wrong format. The mask stays 0 here.
    if (IsPlaceholder(head.bytes.p, head.bytes.n)) return TRUE;
    ExifTags tags;
    const bool exif = tags.Read(head, pszPath);
    const HEADER_FACTS facts = FactsOf(head, pszPath);
    if (bSizeAndGps) {
        *pdwMask = PhotoItems(facts, exif, tags, nPlanFlag, DWORD(head.size), true);
        // HasGpsPosition is asked only after the tags were read successfully, the same condition
        // IsGPSInformation applies.
        if (!(exif && tags.HasGpsPosition())) *pdwMask |= CORVELL_PIC_NO_GPS;
    } else {
        *pdwMask = PhotoItems(facts, exif, tags, nPlanFlag, head.size, true);
    }
    return FALSE;
}
