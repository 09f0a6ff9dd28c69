// Field-by-field readers and writers of the album profile's records.
#include "shared/album_profile/album_records.h"
#include "shared/le_bytes.h"
#include "shared/le_rect.h"
#include <algorithm>
#include <string>

namespace {

// Moves album headers, frame records, fonts and bookmarks between the in-memory structures and
// byte images with fixed offsets. Both large header layouts run through one writer and one reader,
// steered by an offset table and a flag for wide or 8-bit text; the older ten-bookmark header is
// first rearranged into the 8-bit layout and can then be converted like it. The 880-byte frame
// record has its own codec, while the 432-byte one is built in steps: geometry block, common
// record, then kind and file times. Apart from constant tables there is no shared state, and
// callers must supply buffers of the full record size.
constexpr ABM_LAYOUT_INFO kAbmLayouts[] = {
    {ABM_LAYOUT_1, "MMalbum", 140, nullptr},
    {ABM_LAYOUT_2, "MMalbu1", 144, L"1"},
    {ABM_LAYOUT_3, "MMalbu2", 256, L"2"},
    {ABM_LAYOUT_4, "MMalbu3", 1024, L"3"},
    {ABM_LAYOUT_5, "MMalbu4", 4096, L"4"},
    {ABM_LAYOUT_G, "MMalbuG", 8192, L"G"},
    {ABM_LAYOUT_G9, "MMabmG9", 10240, nullptr},
};

// A text of exactly `chars` units where a full field carries no terminator.
void GetWRaw(const uint8_t *p, size_t chars, wchar_t *dst)
{
    // The destination needs chars + 1 units: a full 14-unit field puts its terminator at dst[14].
    size_t n = 0;
    for (; n < chars; ++n) {
        wchar_t c = wchar_t(le::U16(p + 2 * n));
        if (!c) break;
        dst[n] = c;
    }
    dst[n] = 0;
}
void PutWRaw(uint8_t *p, size_t chars, const wchar_t *src)
{
    size_t n = 0;
    for (; n < chars && src[n]; ++n) le::PutU16(p + 2 * n, uint16_t(src[n]));
    // The rest of the field is zeroed so that GetWRaw stops there. A source of `chars` units or
    // more fills the field, is cut at its end and leaves no zero.
    for (; n < chars; ++n) le::PutU16(p + 2 * n, 0);
}
// 8-bit counterparts of the unterminated fields, converted through the ANSI code page.
void AnsiRawToWide(const uint8_t *p, size_t bytes, wchar_t *dst, size_t dstChars)
{
    // The length is measured first and passed on explicitly, because a full field has no zero for
    // the conversion to stop at.
    size_t n = 0;
    while (n < bytes && p[n]) ++n;
    // One wide unit per byte is reserved; double-byte characters need fewer, so 4 bytes of two
    // such characters give 2 units.
    std::wstring w(n, L'\0');
    int got = n ? MultiByteToWideChar(CP_ACP, 0, reinterpret_cast<const char *>(p), int(n), w.data(), int(n)) : 0;
    // A failed conversion counts as an empty text, and a long one is cut to leave room for the
    // terminator. dstChars must be at least 1, or the subtraction wraps; AnsiFieldToWide checks
    // this before calling, the other callers pass 33 or 15.
    size_t len = std::min(size_t(got > 0 ? got : 0), dstChars - 1);
    wmemcpy(dst, w.data(), len);
    dst[len] = 0;
}
// Converts in two calls, the first only to learn the size. That size includes the terminator, so 1
// means an empty text and 0 a failure; both return an empty string, as does a null source.
std::string WideToAnsiString(const wchar_t *src)
{
    if (!src || !*src) return {};
    int n = WideCharToMultiByte(CP_ACP, 0, src, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) return {};
    std::string s(size_t(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, src, -1, s.data(), n, nullptr, nullptr);
    // Drops the terminator the API wrote, so that size() counts text bytes only: two double-byte
    // characters give n = 5 and a string of 4.
    s.resize(size_t(n - 1));
    return s;
}
// Bytes of `s` that fit in `limit` without splitting a double-byte character.
size_t AnsiFitLength(const std::string &s, size_t limit)
{
    // Walks whole characters from the start, since a trail byte cannot be recognised on its own.
    // With two double-byte characters and a limit of 3, the first brings n to 2, the second would
    // reach 4, and the result is 2.
    size_t n = 0;
    while (n < s.size()) {
        // A lead byte that ends the string has no partner and counts as one byte, which keeps n
        // within the string.
        size_t len = IsDBCSLeadByteEx(CP_ACP, BYTE(s[n])) && n + 1 < s.size() ? 2 : 1;
        if (n + len > limit) break;
        n += len;
    }
    return n;
}
// Unlike WideToAnsiField this may use every byte of the field, so a full field ends without a zero
// and has to be read with AnsiRawToWide.
void WideToAnsiRaw(uint8_t *p, size_t bytes, const wchar_t *src)
{
    std::string s = WideToAnsiString(src);
    size_t n = AnsiFitLength(s, bytes);
    memcpy(p, s.data(), n);
    memset(p + n, 0, bytes - n);
}

using le::GetRect;
using le::PutRect;
// Takes 8 bytes, four signed 16-bit values in the order left, top, right, bottom; the offsets of
// the fields after a rectangle count on that size.
void PutSrect(uint8_t *p, const SRECT &r)
{
    le::PutI16(p, r.left);
    le::PutI16(p + 2, r.top);
    le::PutI16(p + 4, r.right);
    le::PutI16(p + 6, r.bottom);
}
SRECT GetSrect(const uint8_t *p)
{
    SRECT r;
    r.left = le::I16(p);
    r.top = le::I16(p + 2);
    r.right = le::I16(p + 4);
    r.bottom = le::I16(p + 6);
    return r;
}
// The low half comes first, as in FILETIME itself; each time takes 8 bytes.
void PutFileTime(uint8_t *p, const FILETIME &ft)
{
    le::PutU32(p, ft.dwLowDateTime);
    le::PutU32(p + 4, ft.dwHighDateTime);
}
FILETIME GetFileTime(const uint8_t *p) { return FILETIME{le::U32(p), le::U32(p + 4)}; }

// The numeric head that LOGFONTA and LOGFONTW share (28 bytes).
void PutLogFontHead(uint8_t *p, const LOGFONTW &lf)
{
    le::PutI32(p, lf.lfHeight);
    le::PutI32(p + 4, lf.lfWidth);
    le::PutI32(p + 8, lf.lfEscapement);
    le::PutI32(p + 12, lf.lfOrientation);
    le::PutI32(p + 16, lf.lfWeight);
    // The five 32-bit values end at byte 19. From here each field is a single byte, 20 to 27, so
    // the face name starts at 28.
    p[20] = lf.lfItalic;
    p[21] = lf.lfUnderline;
    p[22] = lf.lfStrikeOut;
    p[23] = lf.lfCharSet;
    p[24] = lf.lfOutPrecision;
    p[25] = lf.lfClipPrecision;
    p[26] = lf.lfQuality;
    p[27] = lf.lfPitchAndFamily;
}
// Leaves lfFaceName alone; the caller reads it afterwards in the width its layout uses.
void GetLogFontHead(LOGFONTW &lf, const uint8_t *p)
{
    lf.lfHeight = le::I32(p);
    lf.lfWidth = le::I32(p + 4);
    lf.lfEscapement = le::I32(p + 8);
    lf.lfOrientation = le::I32(p + 12);
    lf.lfWeight = le::I32(p + 16);
    lf.lfItalic = p[20];
    lf.lfUnderline = p[21];
    lf.lfStrikeOut = p[22];
    lf.lfCharSet = p[23];
    lf.lfOutPrecision = p[24];
    lf.lfClipPrecision = p[25];
    lf.lfQuality = p[26];
    lf.lfPitchAndFamily = p[27];
}

// The settings from the thumbnail size to the Velmora identifier sit at different offsets in
// the two layouts but in the same order; one description serves both codecs.
struct HdrOffsets {
    uint32_t nameBytes;     // name/copyright/description field size in units of the layout
    uint32_t cover, layout, sfc, bookmarks, bookmarkSize;
    // An entry that stands for a group gives the offset of its first value: nThumbCy lies at thumb
    // + 4, and the integer runs are stepped through in fours.
    uint32_t thumb, linkDir, rcWnd, tenInts, fontBk, fontTxt, reserved, fiveInts;
    uint32_t copyright, description, fourteenInts, velmora, xmlView;
};
// The values are matched to the members by position, so a member added or moved in HdrOffsets must
// be added or moved in both tables.
constexpr HdrOffsets kOffG9 = {128, 268, 272, 276, 280, 260, 8080, 8088, 8608, 8624, 8664, 8756, 8848, 8856,
                               8876, 9132, 9388, 9444, 9508};
constexpr HdrOffsets kOffG = {128, 140, 144, 148, 152, 132, 4112, 4120, 4380, 4396, 4436, 4496, 4556, 4564,
                              4584, 4712, 4840, 4896, 4928};
// The bookmark array must end exactly where the thumbnail size begins: 152 + 30 * 132 = 4112.
static_assert(kOffG.bookmarks + ABM_BOOKMARK_MAX * ABM_OLD_BOOKMARK_SIZE == kOffG.thumb);
static_assert(kOffG.xmlView + 4 <= ABM_HDR_G_SIZE);
static_assert(kOffG9.fontTxt + LOGFONTW_SIZE == kOffG9.reserved);
static_assert(kOffG.fontTxt + LOGFONTA_SIZE == kOffG.reserved);

// Maps a position in the file's run of ten integers to its member. The order here is the file
// order, and because a pointer is returned the writer and the reader share it. The index must be 0
// to 9.
int32_t *TenInts(ALBUMPROFILEHDRG9 &h, int i)
{
    int32_t *v[10] = {&h.nZoom, &h.HideSldr, &h.HidePgNum, &h.PgngOrdr, &h.HideCurl,
                      &h.nAbmKind, &h.Play1Snd, &h.ThumbType, &h.nProtectMark, &h.YokoTitle};
    return v[i];
}
int32_t *FiveInts(ALBUMPROFILEHDRG9 &h, int i)
{
    int32_t *v[5] = {&h.Opening, &h.TagDisp, &h.nCoverFrame, &h.nShelfThumbFrame, &h.FixThumb};
    return v[i];
}
int32_t *FourteenInts(ALBUMPROFILEHDRG9 &h, int i)
{
    // `tc` is the one unsigned member of the run; going through a signed pointer moves its 32 bits
    // unchanged.
    int32_t *v[14] = {&h.DspIco, &h.bBgmOnOpen, &h.ndbktn, &h.ndbktxt, &h.ndtai, &h.stdwdt, &h.hidekm,
                      &h.hidelam, &h.hidelm, &h.jpegq, &h.j2kq, &h.ftc, reinterpret_cast<int32_t *>(&h.tc),
                      &h.ndselr};
    return v[i];
}

// Writes a whole header image of `size` bytes. The table, the `wide` flag and the magic must
// belong to the same layout, since nothing here checks that they agree.
void HdrToBytes(uint8_t *out, uint32_t size, const ALBUMPROFILEHDRG9 &hc, const HdrOffsets &o, bool wide,
                const char *magic)
{
    ALBUMPROFILEHDRG9 &h = const_cast<ALBUMPROFILEHDRG9 &>(hc);  // the field tables only read through it
    // Must come before the field writes: it gives the gaps and the tail a defined value, such as
    // bytes 9512 to 10239 of the current header.
    memset(out, 0, size);
    // Seven letters and the literal's terminator make up the 8 bytes that FindAbmLayout compares.
    memcpy(out, magic, 8);
    le::PutI32(out + abm_off::nNum, h.nNum);
    // nameBytes is 128 in both layouts but counts wide units in one (256 bytes) and bytes in the
    // other. The 8-bit field keeps 127 bytes of text, at most 63 double-byte characters, so a
    // longer name is shortened.
    auto putText = [&](uint32_t off, const wchar_t *s) {
        if (wide) le::PutWStr(out + off, o.nameBytes, s);
        else WideToAnsiField(out + off, o.nameBytes, s);
    };
    putText(abm_off::szName, h.szName);
    le::PutI32(out + o.cover, h.nCover);
    le::PutI32(out + o.layout, h.nLayout);
    le::PutI32(out + o.sfc, h.AbmSfc);
    for (int i = 0; i < ABM_BOOKMARK_MAX; ++i) {
        uint8_t *b = out + o.bookmarks + i * o.bookmarkSize;
        if (wide) {
            AbmBookmarkToBytes(b, h.bookmark[i]);
        } else {
            // The 8-bit bookmark is 128 text bytes, a 16-bit frame index and two single bytes, 132
            // in all.
            WideToAnsiField(b, 128, h.bookmark[i].szText);
            le::PutU16(b + 128, h.bookmark[i].nFrame);
            b[130] = h.bookmark[i].nStyle;
            b[131] = h.bookmark[i].bReserved;
        }
    }
    le::PutI32(out + o.thumb, h.nThumbCx);
    le::PutI32(out + o.thumb + 4, h.nThumbCy);
    if (wide) le::PutWStr(out + o.linkDir, 260, h.szLinkDir);
    else WideToAnsiField(out + o.linkDir, 260, h.szLinkDir);
    PutRect(out + o.rcWnd, h.rcWnd);
    for (int i = 0; i < 10; ++i) le::PutI32(out + o.tenInts + 4 * i, *TenInts(h, i));
    if (wide) {
        LogFontWToBytes(out + o.fontBk, h.AbmBkTtlF);
        LogFontWToBytes(out + o.fontTxt, h.AbmTxtF);
    } else {
        LogFontAToBytes(out + o.fontBk, h.AbmBkTtlF);
        LogFontAToBytes(out + o.fontTxt, h.AbmTxtF);
    }
    memcpy(out + o.reserved, h.reserved8848, 8);
    for (int i = 0; i < 5; ++i) le::PutI32(out + o.fiveInts + 4 * i, *FiveInts(h, i));
    putText(o.copyright, h.szCopyright);
    putText(o.description, h.szDescription);
    // Position 9 is jpegq, which in the current layout lands at 9388 + 4 * 9 = 9424, the offset
    // abm_off::jpegq states.
    for (int i = 0; i < 14; ++i) le::PutI32(out + o.fourteenInts + 4 * i, *FourteenInts(h, i));
    // The identifier may use all 32 places. The terminated field writers would lose its last
    // character, so the raw ones are used here and in HdrFromBytes.
    if (wide) PutWRaw(out + o.velmora, 32, h.szVelmoraId);
    else WideToAnsiRaw(out + o.velmora, 32, h.szVelmoraId);
    le::PutI32(out + o.xmlView, h.XmlView);
}

// Mirrors HdrToBytes field by field, so a change in one needs the same change in the other.
// Neither the magic nor the length of the input is examined: the caller picks the table and
// provides bytes up to the end of XmlView.
void HdrFromBytes(ALBUMPROFILEHDRG9 &h, const uint8_t *in, const HdrOffsets &o, bool wide)
{
    // Clears whatever an earlier use left, including the text units behind each terminator.
    h = ALBUMPROFILEHDRG9{};
    h.nNum = le::I32(in + abm_off::nNum);
    auto getText = [&](uint32_t off, wchar_t *dst) {
        if (wide) le::GetWStr(in + off, o.nameBytes, dst, 128);
        else AnsiFieldToWide(in + off, o.nameBytes, dst, 128);
    };
    getText(abm_off::szName, h.szName);
    h.nCover = le::I32(in + o.cover);
    h.nLayout = le::I32(in + o.layout);
    h.AbmSfc = le::I32(in + o.sfc);
    for (int i = 0; i < ABM_BOOKMARK_MAX; ++i) {
        const uint8_t *b = in + o.bookmarks + i * o.bookmarkSize;
        if (wide) {
            AbmBookmarkFromBytes(h.bookmark[i], b);
        } else {
            AnsiFieldToWide(b, 128, h.bookmark[i].szText, 128);
            h.bookmark[i].nFrame = le::U16(b + 128);
            h.bookmark[i].nStyle = b[130];
            h.bookmark[i].bReserved = b[131];
        }
    }
    h.nThumbCx = le::I32(in + o.thumb);
    h.nThumbCy = le::I32(in + o.thumb + 4);
    if (wide) le::GetWStr(in + o.linkDir, 260, h.szLinkDir, 260);
    else AnsiFieldToWide(in + o.linkDir, 260, h.szLinkDir, 260);
    h.rcWnd = GetRect(in + o.rcWnd);
    for (int i = 0; i < 10; ++i) *TenInts(h, i) = le::I32(in + o.tenInts + 4 * i);
    if (wide) {
        LogFontWFromBytes(h.AbmBkTtlF, in + o.fontBk);
        LogFontWFromBytes(h.AbmTxtF, in + o.fontTxt);
    } else {
        LogFontAFromBytes(h.AbmBkTtlF, in + o.fontBk);
        LogFontAFromBytes(h.AbmTxtF, in + o.fontTxt);
    }
    memcpy(h.reserved8848, in + o.reserved, 8);
    for (int i = 0; i < 5; ++i) *FiveInts(h, i) = le::I32(in + o.fiveInts + 4 * i);
    getText(o.copyright, h.szCopyright);
    getText(o.description, h.szDescription);
    for (int i = 0; i < 14; ++i) *FourteenInts(h, i) = le::I32(in + o.fourteenInts + 4 * i);
    // The member has 33 units, so that 32 stored characters still get a terminator in memory.
    if (wide) GetWRaw(in + o.velmora, 32, h.szVelmoraId);
    else AnsiRawToWide(in + o.velmora, 32, h.szVelmoraId, 33);
    h.XmlView = le::I32(in + o.xmlView);
}

// Fourth layout ("MMalbu4"; "MMalbu3" is its cut form): where each field block lies and where
// it goes in the previous layout.
struct Hdr4Block {
    // `from` is an offset in the fourth layout, `to` the one in the previous layout; `size` bytes
    // are copied unchanged because both hold the block in the same form.
    uint32_t from, size, to;
};
// The source blocks follow each other without a gap except for bytes 152 to 491, the bookmarks,
// which have a different shape and are converted one by one. XmlView has no source here and stays
// zero.
constexpr Hdr4Block kHdr4Blocks[] = {
    {0, 152, 0},          // magic, count, name, cover, layout type, page surface
    {492, 8, 4112},       // thumbnail cell size
    {500, 260, 4120},     // linked folder
    {760, 16, 4380},      // window rectangle
    {776, 40, 4396},      // zoom .. YokoTitle
    {816, 60, 4436},      // cover and spine font
    {876, 60, 4496},      // text font
    {936, 8, 4556},       // reserved
    {944, 20, 4564},      // Opening .. FixThumb
    {964, 256, 4584},     // copyright, description
    {1220, 56, 4840},     // DspIco .. ndselr
    {1276, 32, 4896},     // Velmora identifier
};
constexpr uint32_t kHdr4Bookmarks = 152;
constexpr int kHdr4BookmarkCount = 10;
// Ten bookmarks of 34 bytes fill the gap between the first two blocks: 152 + 340 = 492.
static_assert(kHdr4Bookmarks + kHdr4BookmarkCount * ABM_HDR4_BOOKMARK_SIZE == 492);

} // namespace

// Needs 8 readable bytes. The terminator is part of the comparison, so seven matching letters
// followed by another character are not recognised. The result points into a constant table and is
// not to be freed.
const ABM_LAYOUT_INFO *FindAbmLayout(const uint8_t *magic8)
{
    for (const auto &l : kAbmLayouts)
        if (memcmp(magic8, l.szMagic, 8) == 0) return &l;
    return nullptr;
}

// ABM_LAYOUT_UNKNOWN and other values outside the table give a null pointer.
const ABM_LAYOUT_INFO *GetAbmLayoutInfo(AbmLayout layout)
{
    for (const auto &l : kAbmLayouts)
        if (l.layout == layout) return &l;
    return nullptr;
}

void AnsiFieldToWide(const uint8_t *p, size_t bytes, wchar_t *dst, size_t dstChars)
{
    // With no room even for a terminator nothing is written; AnsiRawToWide relies on this check.
    if (!dstChars) return;
    AnsiRawToWide(p, bytes, dst, dstChars);
}

// Fills the field completely: text, then zeros. A null or empty source, or one that cannot be
// converted, gives a field of zeros.
void WideToAnsiField(uint8_t *p, size_t bytes, const wchar_t *src)
{
    if (!bytes) return;
    std::string s = WideToAnsiString(src);
    // One byte is held back for the terminator, so a 260-byte field takes at most 259 bytes of
    // text, fewer if a double-byte character would straddle the limit.
    size_t n = AnsiFitLength(s, bytes - 1);
    memcpy(p, s.data(), n);
    memset(p + n, 0, bytes - n);
}

// 28 bytes of numbers and 32 wide units of face name give the 92 bytes of LOGFONTW_SIZE.
void LogFontWToBytes(uint8_t *out, const LOGFONTW &lf)
{
    PutLogFontHead(out, lf);
    le::PutWStr(out + 28, LF_FACESIZE, lf.lfFaceName);
}
void LogFontWFromBytes(LOGFONTW &lf, const uint8_t *in)
{
    GetLogFontHead(lf, in);
    le::GetWStr(in + 28, LF_FACESIZE, lf.lfFaceName, LF_FACESIZE);
}
// The 8-bit form is 28 + 32 = 60 bytes, so the face name is cut to 31 bytes.
void LogFontAToBytes(uint8_t *out, const LOGFONTW &lf)
{
    PutLogFontHead(out, lf);
    WideToAnsiField(out + 28, LF_FACESIZE, lf.lfFaceName);
}
void LogFontAFromBytes(LOGFONTW &lf, const uint8_t *in)
{
    GetLogFontHead(lf, in);
    AnsiFieldToWide(in + 28, LF_FACESIZE, lf.lfFaceName, LF_FACESIZE);
}

// The text takes 128 units or 256 bytes, which puts the frame index at 256 and the two single
// bytes at 258 and 259.
void AbmBookmarkToBytes(uint8_t *out, const ABM_BOOKMARK &b)
{
    le::PutWStr(out, 128, b.szText);
    le::PutU16(out + 256, b.nFrame);
    out[258] = b.nStyle;
    out[259] = b.bReserved;
}
void AbmBookmarkFromBytes(ABM_BOOKMARK &b, const uint8_t *in)
{
    le::GetWStr(in, 128, b.szText, 128);
    b.nFrame = le::U16(in + 256);
    b.nStyle = in[258];
    b.bReserved = in[259];
}
static_assert(256 + 2 + 1 + 1 == ABM_BOOKMARK_SIZE);

void AbmHdrG9ToBytes(uint8_t *out, const ALBUMPROFILEHDRG9 &h)
{
    HdrToBytes(out, ABM_HDR_G9_SIZE, h, kOffG9, true, "MMabmG9");
}
void AbmHdrG9FromBytes(ALBUMPROFILEHDRG9 &h, const uint8_t *in) { HdrFromBytes(h, in, kOffG9, true); }
void AbmHdrGToBytes(uint8_t *out, const ALBUMPROFILEHDRG9 &h)
{
    HdrToBytes(out, ABM_HDR_G_SIZE, h, kOffG, false, "MMalbuG");
}
void AbmHdrGFromBytes(ALBUMPROFILEHDRG9 &h, const uint8_t *in) { HdrFromBytes(h, in, kOffG, false); }

// Goes through the in-memory header, which widens the texts and moves the fields in one pass. The
// magic of the input is not looked at, so the caller must already know its layout.
int ConvertAbmHdrGToG9(uint8_t *outG9, const uint8_t *inG)
{
    if (!outG9 || !inG) return 0;
    ALBUMPROFILEHDRG9 h;
    AbmHdrGFromBytes(h, inG);
    AbmHdrG9ToBytes(outG9, h);
    return 1;
}

// This direction can lose text: fields shrink to the same number of bytes as they had units, and
// characters outside the ANSI code page have no exact counterpart.
int ConvertAbmHdrG9ToG(uint8_t *outG, const uint8_t *inG9)
{
    if (!outG || !inG9) return 0;
    ALBUMPROFILEHDRG9 h;
    AbmHdrG9FromBytes(h, inG9);
    AbmHdrGToBytes(outG, h);
    return 1;
}

// The buffers must not overlap, as the output is cleared before the input is read. The input must
// be readable up to byte 1308, the end of the last block, even for the 1024-byte form. The first
// block brings the old magic along, which does no harm to a following ConvertAbmHdrGToG9.
void RebuildAbmHdr4AsG(uint8_t *outG, const uint8_t *in, bool bThirdLayout)
{
    // Only the head is taken as it lies: the rest of the old header would otherwise show up
    // as text in the bookmarks of the previous layout.
    memset(outG, 0, ABM_HDR_G_SIZE);
    for (const Hdr4Block &b : kHdr4Blocks) memcpy(outG + b.to, in + b.from, b.size);
    // Only the first ten of the 30 bookmark slots are filled; the others stay zero from the
    // clearing above.
    for (int i = 0; i < kHdr4BookmarkCount; ++i) {
        const uint8_t *src = in + kHdr4Bookmarks + i * ABM_HDR4_BOOKMARK_SIZE;
        uint8_t *dst = outG + kOffG.bookmarks + i * ABM_OLD_BOOKMARK_SIZE;
        // The text ends at its first zero or after 30 bytes, where the frame index begins. The
        // terminator in the 128-byte target comes from the earlier clearing.
        size_t n = 0;
        while (n < 30 && n < 63 && src[n]) ++n;
        memcpy(dst, src, n);
        uint16_t frame = le::U16(src + 30);
        // A stored index of 5 stands for frame 20.
        if (bThirdLayout) frame = uint16_t(frame * 4);
        le::PutU16(dst + 128, frame);
        dst[130] = src[32];
    }
}

// Clearing first also settles the padding at 638 and 738, which no field write reaches.
void AbmFrameToBytes(uint8_t *out, const ABM_FRAME &f)
{
    memset(out, 0, ABM_FRAME_SIZE);
    le::PutU32(out + 0, 0);  // picture handle: meaningless outside this run
    le::PutWStr(out + 4, 260, f.szFile);
    le::PutU32(out + 524, f.nKind);
    for (int i = 0; i < 3; ++i) le::PutU32(out + 528 + 4 * i, f.dwReserved[i]);
    le::PutU32(out + 540, f.dwMediaId);
    PutFileTime(out + 544, f.ftFile[0]);
    PutFileTime(out + 552, f.ftFile[1]);
    // Both 14-unit texts may fill their field without a terminator, hence the raw writer here and
    // GetWRaw when reading.
    PutWRaw(out + 560, 14, f.szText);
    PutWRaw(out + 588, 14, f.szShootDate);
    le::PutU32(out + 616, 0);  // cell window: run time only
    le::PutU16(out + 620, f.nPage);
    PutSrect(out + 622, f.rcFrame);
    PutSrect(out + 630, f.rcMemo);
    LogFontWToBytes(out + 640, f.lfMemo);
    le::PutU32(out + 732, f.crMemo);
    le::PutU16(out + 736, f.nRotation);
    le::PutI32(out + 740, f.nSortWork);
    memcpy(out + 744, f.abFlags, ABM_FRAME_FLAG_AREA);
}
static_assert(744 + ABM_FRAME_FLAG_AREA == ABM_FRAME_SIZE);
static_assert(640 + LOGFONTW_SIZE == 732);

// Overwrites `f` field by field without clearing it first.
void AbmFrameFromBytes(ABM_FRAME &f, const uint8_t *in)
{
    // Replaces the pointer without releasing a picture `f` may still hold.
    f.hImage = nullptr;
    le::GetWStr(in + 4, 260, f.szFile, 260);
    f.nKind = le::U32(in + 524);
    for (int i = 0; i < 3; ++i) f.dwReserved[i] = le::U32(in + 528 + 4 * i);
    f.dwMediaId = le::U32(in + 540);
    f.ftFile[0] = GetFileTime(in + 544);
    f.ftFile[1] = GetFileTime(in + 552);
    GetWRaw(in + 560, 14, f.szText);
    GetWRaw(in + 588, 14, f.szShootDate);
    f.hCell = nullptr;
    f.nPage = le::U16(in + 620);
    f.rcFrame = GetSrect(in + 622);
    f.rcMemo = GetSrect(in + 630);
    LogFontWFromBytes(f.lfMemo, in + 640);
    f.crMemo = le::U32(in + 732);
    f.nRotation = le::U16(in + 736);
    f.nSortWork = le::I32(in + 740);
    memcpy(f.abFlags, in + 744, ABM_FRAME_FLAG_AREA);
}

// The 432-byte record: handle 0, char[260] name 4, kind 264, the flag words 268 and the media
// id 280, file times 284/292, char[14] 300/314, cell window 328, geometry 332 (page, two
// SRECT, 2 padding, LOGFONTA, colour), rotation 416, 14 zero bytes 418.
namespace {
constexpr uint32_t kOldKind = 264, kOldFlags = 268, kOldMediaId = 280, kOldTimes = 284, kOldSoundExt = 300,
                   kOldTimeText = 314, kOldGeom = 332, kOldRotation = 416;
constexpr size_t kOldFlagBytes = 12;  // three words: the first twelve bytes of the flag area
// These checks tie the offsets together: 268 + 12 = 280, 332 + 84 = 416 and 416 + 2 + 14 = 432.
static_assert(kOldFlags + kOldFlagBytes == kOldMediaId);
static_assert(kOldGeom + ABM_FRAME_GEOM_SIZE == kOldRotation);
static_assert(kOldRotation + 2 + 14 == ABM_OLD_FRAME_SIZE);
} // namespace

void AbmFrameGeomToBytes(uint8_t *out, const ABM_FRAME &f)
{
    // Bytes 18 and 19, between the second rectangle and the font, are padding and keep this zero.
    memset(out, 0, ABM_FRAME_GEOM_SIZE);
    le::PutU16(out, f.nPage);
    PutSrect(out + 2, f.rcFrame);
    PutSrect(out + 10, f.rcMemo);
    LogFontAToBytes(out + 20, f.lfMemo);  // 28 numeric bytes, then the 32-byte ANSI face name
    le::PutU32(out + 80, f.crMemo);
}
static_assert(20 + LOGFONTA_SIZE + 4 == ABM_FRAME_GEOM_SIZE);

// Sets only the five members held in the block and leaves the rest of `f` as it is.
void AbmFrameGeomFromBytes(ABM_FRAME &f, const uint8_t *in)
{
    f.nPage = le::U16(in);
    f.rcFrame = GetSrect(in + 2);
    f.rcMemo = GetSrect(in + 10);
    LogFontAFromBytes(f.lfMemo, in + 20);
    f.crMemo = le::U32(in + 80);
}

int FrameToFileRecord(uint8_t *out, const ABM_FRAME *pf)
{
    if (!out || !pf) return 0;
    const ABM_FRAME &f = *pf;
    // The fields skipped below, among them empty texts, the kind and the file times, depend on
    // this clearing to be stored as zero.
    memset(out, 0, ABM_OLD_FRAME_SIZE);
    if (f.szFile[0]) WideToAnsiField(out + 4, 260, f.szFile);
    // Only 12 of the 136 flag bytes fit the older record, so flag bits from 96 upwards are not
    // stored.
    memcpy(out + kOldFlags, f.abFlags, kOldFlagBytes);
    le::PutU32(out + kOldMediaId, f.dwMediaId);
    if (f.szText[0]) WideToAnsiRaw(out + kOldSoundExt, 14, f.szText);
    if (f.szShootDate[0]) WideToAnsiRaw(out + kOldTimeText, 14, f.szShootDate);
    AbmFrameGeomToBytes(out + kOldGeom, f);
    le::PutU16(out + kOldRotation, f.nRotation);
    return 1;
}

// Merges the record into an existing frame. Whoever passes a used frame keeps its old texts where
// the record has none.
int FrameFromFileRecord(ABM_FRAME *pf, const uint8_t *in)
{
    if (!pf || !in) return 0;
    ABM_FRAME &f = *pf;
    f.hImage = nullptr;
    if (in[4]) AnsiFieldToWide(in + 4, 260, f.szFile, 260);
    // The flag bytes after the twelfth keep the value `f` already had.
    memcpy(f.abFlags, in + kOldFlags, kOldFlagBytes);
    f.dwMediaId = le::U32(in + kOldMediaId);
    // 14 stored bytes can become 14 units, and the fifteenth is the terminator.
    if (in[kOldSoundExt]) AnsiRawToWide(in + kOldSoundExt, 14, f.szText, 15);
    if (in[kOldTimeText]) AnsiRawToWide(in + kOldTimeText, 14, f.szShootDate, 15);
    f.hCell = nullptr;
    AbmFrameGeomFromBytes(f, in + kOldGeom);
    f.nRotation = le::U16(in + kOldRotation);
    return 1;
}

// The common record has to be written first, because it clears all 432 bytes and would wipe the
// kind and the times.
void AbmOldFrameToBytes(uint8_t *out, const ABM_FRAME &f)
{
    FrameToFileRecord(out, &f);
    le::PutU32(out + kOldKind, f.nKind);
    PutFileTime(out + kOldTimes, f.ftFile[0]);
    PutFileTime(out + kOldTimes + 8, f.ftFile[1]);
}

// A null pointer ends the call without any sign to the caller, unlike the 0 that
// FrameFromFileRecord returns.
void FrameRecordAToW(const uint8_t *in, ABM_FRAME *pf)
{
    if (!in || !pf) return;
    FrameFromFileRecord(pf, in);
    // The older files carry the kind and the file times too: without the kind a link frame
    // would turn into a frame of the album folder.
    pf->nKind = le::U32(in + kOldKind);
    pf->ftFile[0] = GetFileTime(in + kOldTimes);
    pf->ftFile[1] = GetFileTime(in + kOldTimes + 8);
}

void AbmOldFrameFromBytes(ABM_FRAME &f, const uint8_t *in)
{
    // Without this reset a reused frame would keep its former name, texts and higher flag bytes
    // wherever the record is empty or lacks them.
    f = ABM_FRAME{};
    FrameRecordAToW(in, &f);
}
