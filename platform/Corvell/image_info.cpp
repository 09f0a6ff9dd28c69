// The image information record: file facts, TIFF tags and Exif tags of a picture as texts.
#include "platform/Corvell/picture_codec.h"
#include "platform/Corvell/picture_exif.h"
#include <cstdio>

using namespace cvpic;

namespace {

// Fills a fixed record of display texts from a picture: general facts come from the file system
// and the decoded header, the rest from tag lookups driven by tables. Each table row pairs a
// directory with a tag number, and its position is the position of the text in the record, so rows
// must not be reordered on their own. GetImageInfo first makes sure the picture can be read, then
// empties the record and fills what it finds, so an absent item stays an empty text. Every text
// goes through Put, which bounds its length.
struct TAG_ITEM {
    EXIF_DIR dir;
    uint16_t tag;
};

// The TIFF and Exif items in the record's order.
constexpr TAG_ITEM kTiff[IMAGE_INFO_TIFF] = {
    {EXIF_IFD0, 274}, {EXIF_IFD0, 282}, {EXIF_IFD0, 283}, {EXIF_IFD0, 296}, {EXIF_IFD0, 301}, {EXIF_IFD0, 318},
    {EXIF_IFD0, 319}, {EXIF_IFD0, 529}, {EXIF_IFD0, 532}, {EXIF_IFD0, 306}, {EXIF_IFD0, 270}, {EXIF_IFD0, 271},
    {EXIF_IFD0, 272}, {EXIF_IFD0, 305}, {EXIF_IFD0, 315}, {EXIF_IFD0, 33432},
};
constexpr TAG_ITEM kExif1[IMAGE_INFO_EXIF1] = {
    {EXIF_SUB, 36864}, {EXIF_SUB, 40961}, {EXIF_SUB, 37121}, {EXIF_SUB, 37122}, {EXIF_SUB, 40962},
    {EXIF_SUB, 40963}, {EXIF_SUB, 37500}, {EXIF_SUB, 37510}, {EXIF_SUB, 36867}, {EXIF_SUB, 36868},
};
constexpr TAG_ITEM kExif2[IMAGE_INFO_EXIF2] = {
    {EXIF_SUB, 33434}, {EXIF_SUB, 33437}, {EXIF_SUB, 34850}, {EXIF_SUB, 34855}, {EXIF_SUB, 37377},
    {EXIF_SUB, 37378}, {EXIF_SUB, 37379}, {EXIF_SUB, 37380}, {EXIF_SUB, 37381}, {EXIF_SUB, 37382},
    {EXIF_SUB, 37383}, {EXIF_SUB, 37384}, {EXIF_SUB, 37385}, {EXIF_SUB, 37386}, {EXIF_SUB, 41483},
};
constexpr TAG_ITEM kExif3[IMAGE_INFO_EXIF3] = {
    {EXIF_SUB, 34852}, {EXIF_SUB, 34856}, {EXIF_SUB, 41484}, {EXIF_SUB, 41486}, {EXIF_SUB, 41487}, {EXIF_SUB, 41488},
    {EXIF_SUB, 41492}, {EXIF_SUB, 41493}, {EXIF_SUB, 41495}, {EXIF_SUB, 41728}, {EXIF_SUB, 41729}, {EXIF_SUB, 41730},
};

// Row and column of the picture's first pixel, as the Exif standard names them.
const wchar_t *const kOrientation[9] = {L"", L"上・左", L"上・右", L"下・右", L"下・左", L"左・上", L"右・上", L"右・下", L"左・下"};

// Text beyond 254 characters is cut and the terminator always written, so szValue must hold at
// least 255 characters.
void Put(IMAGE_INFO_ITEM &item, const std::wstring &text)
{
    size_t n = text.size() < 254 ? text.size() : 254;
    wmemcpy(item.szValue, text.c_str(), n);
    item.szValue[n] = 0;
}

std::wstring TimeText(const wchar_t *t14)
{
    // "YYYY/MM/DD hh:mm:ss"
    std::wstring out(t14, 4);
    // One separator goes before each two-digit field after the year: 20240131093015 becomes
    // 2024/01/31 09:30:15. The input must hold 14 characters; a terminator is not needed.
    const wchar_t *seps = L"// ::";
    for (int i = 0; i < 5; ++i) {
        out += seps[i];
        out.append(t14 + 4 + 2 * i, 2);
    }
    return out;
}

std::wstring Grouped(ULONGLONG v)
{
    std::wstring digits = std::to_wstring(v), out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: 1234567 gets one before
        // the 2 and one before the 5. Testing i keeps 123456 from starting with a comma.
        if (i && (digits.size() - i) % 3 == 0) out += L',';
        out += digits[i];
    }
    return out;
}

const wchar_t *FormatName(PICTURE_FORMAT f)
{
    switch (f) {
    case PIC_JPEG: return L"JPEG";
    case PIC_PNG: return L"PNG";
    case PIC_GIF: return L"GIF";
    case PIC_BMP: return L"BMP";
    case PIC_TIFF: return L"TIFF";
    case PIC_ICO: return L"ICO";
    default: return L"";
    }
}

const wchar_t *CompressionName(PICTURE_FORMAT f)
{
    // Only formats whose name settles the compression get a text; a TIFF, for example, may use one
    // of several schemes and stays blank.
    switch (f) {
    case PIC_JPEG: return L"JPEG";
    case PIC_PNG: return L"Deflate";
    case PIC_GIF: return L"LZW";
    default: return L"";
    }
}

void FillTags(const ExifTags &tags, IMAGE_INFO_ITEM *items, const TAG_ITEM *table, int n)
{
    for (int i = 0; i < n; ++i) Put(items[i], tags.Text(table[i].dir, table[i].tag));
}

} // namespace

CORVELL_API BOOL GetImageInfo(const wchar_t *pszPath, const wchar_t *pTime, int, IMAGE_INFO *pInfo)
{
    if (!pInfo) return FALSE;
    CORVELL_IMAGE_PARAM param{};
    // This and the mapping below come before any write to the record, so a failed call leaves the
    // caller's contents as they were.
    if (!GetImageParam(pszPath, &param)) return FALSE;
    HEADER_FACTS facts;
    {
        // The inner scope closes the mapping before the calls further down open the file by path
        // again.
        MappedFile file(pszPath);
        if (!file.ok()) return FALSE;
        facts.format = SniffFormat(file.bytes);
    }
    auto clear = [](IMAGE_INFO_ITEM *items, int n) {
        // Emptying the first character is enough, as the items are read as terminated strings.
        for (int i = 0; i < n; ++i) items[i].szValue[0] = 0;
    };
    clear(pInfo->general, IMAGE_INFO_GENERAL);
    clear(pInfo->tiff, IMAGE_INFO_TIFF);
    clear(pInfo->exif1, IMAGE_INFO_EXIF1);
    clear(pInfo->exif2, IMAGE_INFO_EXIF2);
    clear(pInfo->exif3, IMAGE_INFO_EXIF3);
    for (auto &s : pInfo->sort) s.szValue[0] = 0;

    ExifTags tags;
    // The result is not needed here: tags.present() decides below whether the tag groups are
    // filled.
    tags.Read(pszPath);
    IMAGE_INFO_ITEM *g = pInfo->general;
    Put(g[0], GetFileName(pszPath));
    Put(g[1], Grouped(GetFileLen(pszPath)) + L" バイト");
    // The size as an uncompressed 24-bit bitmap with its info header, whatever the file's own
    // depth: 4000 x 3000 gives 12,000 x 3,000 + 40 = 36,000,040.
    Put(g[2], Grouped(ULONGLONG(DibStride(param.nWidth, 24)) * ULONGLONG(param.nHeight) + sizeof(BITMAPINFOHEADER)) + L" バイト");
    wchar_t shot[15] = {};
    // A valid time from the caller wins over the Exif shooting time; with neither the item stays
    // blank. The array is zeroed and one longer than the 14 digits, so it stays terminated.
    if (pTime && IsValidTime14(pTime)) {
        wmemcpy(shot, pTime, 14);
        Put(g[3], TimeText(shot));
    } else if (tags.ShootingTime(shot)) {
        Put(g[3], TimeText(shot));
    }
    FILETIME ft{}, local{};
    SYSTEMTIME st{};
    if (GetFileLastWriteTime(pszPath, &ft) && FileTimeToLocalFileTime(&ft, &local) && FileTimeToSystemTime(&local, &st)) {
        wchar_t buf[24];
        swprintf(buf, 24, L"%04u/%02u/%02u %02u:%02u:%02u", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
        Put(g[4], buf);
    }
    Put(g[5], FormatName(facts.format));
    Put(g[6], CompressionName(facts.format));
    wchar_t buf[64];
    swprintf(buf, 64, L"%d×%d", param.nWidth, param.nHeight);
    Put(g[7], buf);
    // 32 bits show the same colour count as 24, about 16.77 million. Lower depths compute it: 8
    // bits give 1 << 8 = 256.
    if (param.nBitCount >= 32) swprintf(buf, 64, L"%d (1677万色)", param.nBitCount);
    else if (param.nBitCount == 24) swprintf(buf, 64, L"24 (1677万色)");
    else swprintf(buf, 64, L"%d (%u色)", param.nBitCount, 1u << (param.nBitCount > 0 && param.nBitCount < 31 ? param.nBitCount : 0));
    Put(g[8], buf);

    if (tags.present()) {
        FillTags(tags, pInfo->tiff, kTiff, IMAGE_INFO_TIFF);
        int o = int(tags.Number(EXIF_IFD0, 274, 0));
        // Replaces the raw number FillTags has just put in row 0 of kTiff, so this must follow it.
        // The range check guards the table index; 6, for example, gives 右・上.
        Put(pInfo->tiff[0], o >= 1 && o <= 8 ? kOrientation[o] : L"");
        int unit = int(tags.Number(EXIF_IFD0, 296, 0));
        // Row 3 of kTiff is the resolution unit, replaced in the same way. A missing tag reads as
        // 0 and gives a blank rather than an assumed inch.
        Put(pInfo->tiff[3], unit == 2 ? L"インチ" : unit == 3 ? L"センチメートル" : unit == 1 ? L"なし" : L"");
        FillTags(tags, pInfo->exif1, kExif1, IMAGE_INFO_EXIF1);
        FillTags(tags, pInfo->exif2, kExif2, IMAGE_INFO_EXIF2);
        FillTags(tags, pInfo->exif3, kExif3, IMAGE_INFO_EXIF3);
    }
    return TRUE;
}
