#include "main/storage/abm_export_older.h"

#include <cstring>
#include <cwctype>
#include <iterator>

#include "main/storage/abm_transfer_io.h"
#include "main/storage/abm_wnd.h"
#include "platform/Corvell/album_files.h"
#include "shared/album_profile/album_records.h"
#include "shared/le_bytes.h"

using namespace le;

namespace {

using H = OlderAbmHeader;
using U = OlderAbmUnit;

constexpr OlderAbmLayout kLayouts[] = {
    {1, 144, H::First, U::A448},     {2, 144, H::First, U::B452},     {3, 1024, H::First, U::B452},
    {4, 1024, H::First, U::B452},    {5, 1024, H::First, U::B452},    {6, 1024, H::First, U::B452},
    {7, 1024, H::First, U::B452},    {8, 4096, H::First, U::B452},    {9, 4096, H::First, U::B452},
    {10, 4096, H::First, U::B452},   {100, 4096, H::First, U::G464},  {101, 4096, H::First, U::G464},
    {102, 8192, H::G5, U::G464},     {103, 8192, H::G5, U::G5_468},   {104, 8192, H::G5, U::G5_468},
    {2005, 4096, H::First, U::V512}, {2006, 4096, H::First, U::V512},
};

// Where a unit form keeps its fields: the offset of each size (0 for none) in the order image,
// sound, memo text, memo rich text, XML, drawing; the drawing's extension (0 for none); the
// 436-byte profile block.
struct UnitForm {
    uint32_t size;
    uint16_t sizeAt[6];
    uint16_t extAt;
    uint16_t blockAt;
};
constexpr UnitForm kForms[] = {
    {448, {4, 8, 0, 0, 0, 0}, 0, 12},
    {452, {4, 8, 12, 0, 0, 0}, 0, 16},
    {464, {4, 8, 12, 0, 16, 20}, 24, 28},
    {468, {4, 8, 12, 16, 20, 24}, 28, 32},
    {512, {4, 8, 12, 452, 0, 0}, 0, 16},
};
static_assert(std::size(kForms) == size_t(U::V512) + 1);
static_assert(468 == 32 + ABM_OLD_RECORD_HEAD && 464 == 28 + ABM_OLD_RECORD_HEAD && 452 == 16 + ABM_OLD_RECORD_HEAD);

const UnitForm &Form(U u) { return kForms[size_t(u)]; }

constexpr uint32_t kTextChars = 128;

// An 8-bit text of `bytes` bytes, not necessarily terminated, into `chars` characters.
void AnsiText(const uint8_t *in, size_t bytes, wchar_t *out, int chars)
{
    char text[kTextChars + 1] = {};
    memcpy(text, in, bytes < kTextChars ? bytes : kTextChars);
    if (MultiByteToWideChar(CP_ACP, 0, text, -1, out, chars) <= 0) out[0] = 0;
    out[chars - 1] = 0;
}

void AnsiFont(const uint8_t *in, LOGFONTW *out)
{
    LOGFONTA a;
    static_assert(sizeof(LOGFONTA) == 60);
    memcpy(&a, in, sizeof a);
    LogFontAToW(&a, out);
}

// The rights notice and the description, two 128-byte texts one after the other.
void AnsiTextPair(const uint8_t *in, ABM_WND &a)
{
    wchar_t pair[2 * kTextChars] = {};
    StringPairAToW(reinterpret_cast<const char *>(in), pair);
    lstrcpynW(a.szCopyright, pair, kTextChars);
    lstrcpynW(a.szDescription, pair + kTextChars, kTextChars);
}

void VelmoraId(const uint8_t *in, wchar_t *out)
{
    for (int k = 0; k < 32; ++k) out[k] = wchar_t(in[k] < 0x80 ? in[k] : 0);
    out[32] = 0;
}

bool IsPlainExtension(const char *ext)
{
    int n = 0;
    for (; n < 4 && ext[n]; ++n)
        if (!isalnum(static_cast<unsigned char>(ext[n]))) return false;
    return n <= 3;
}

// ABMEXPORTHDRG5 (codes 102 to 104).
void ParseG5Header(const uint8_t *in, int code, ABM_WND &a, ABM_EXPORT_HDR_INFO &i)
{
    constexpr uint32_t kNameAt = 12, kCoverAt = 140, kLayoutAt = 400, kBookmarksAt = 416, kEmptyUnitsAt = 4376,
                       kViewAt = 4380, kTitleFontAt = 4420, kTextFontAt = 4480, kOpeningAt = 4548, kTextsAt = 4568,
                       kDspIcoAt = 4824, kHtmlAt = 4828, kBgmAt = 4832, kBgmOnOpenAt = 4836, kTuningAt = 4840,
                       kVelmoraAt = 4888, kPlanFlagAt = 4920, kKPhotoInfAt = 4924;
    constexpr uint32_t kBookmarkSize = 132;
    i.bEmptyUnits = U32(in + kEmptyUnitsAt) != 0;
    i.nProtectMark = I32(in + kViewAt + 32);
    i.bHtml = U32(in + kHtmlAt) != 0;
    i.bBgm = U32(in + kBgmAt) != 0;
    i.nPlanFlag = I32(in + kPlanFlagAt);
    i.bKPhotoInf = code == ABM_EXPORT_LAYOUT_G7 && U32(in + kKPhotoInfAt) != 0;

    AnsiText(in + kNameAt, kTextChars, a.szName, 128);
    a.nCover = I32(in + kCoverAt);
    a.nLayout = I32(in + kLayoutAt);
    a.AbmSfc = I32(in + kLayoutAt + 4);
    a.nThumbCx = I32(in + kLayoutAt + 8);
    a.nThumbCy = I32(in + kLayoutAt + 12);
    for (int k = 0; k < 30 && k < ABM_BOOKMARK_MAX; ++k) {
        const uint8_t *b = in + kBookmarksAt + k * kBookmarkSize;
        AnsiText(b, kTextChars, a.bookmark[k].szText, 128);
        a.bookmark[k].nFrame = U16(b + 128);
        a.bookmark[k].nStyle = b[130];
        a.bookmark[k].bReserved = 0;
    }
    int *view[] = {&a.nZoom, &a.HideSldr, &a.HidePgNum, &a.PgngOrdr, &a.HideCurl, &a.nAbmKind, &a.Play1Snd, &a.ThumbType};
    for (int k = 0; k < 8; ++k) *view[k] = I32(in + kViewAt + 4 * k);
    a.YokoTitle = I32(in + kViewAt + 36);
    AnsiFont(in + kTitleFontAt, &a.AbmBkTtlF);
    AnsiFont(in + kTextFontAt, &a.AbmTxtF);
    int *opening[] = {&a.Opening, &a.TagDisp, &a.nCoverFrame, &a.nShelfThumbFrame, &a.FixThumb};
    for (int k = 0; k < 5; ++k) *opening[k] = I32(in + kOpeningAt + 4 * k);
    AnsiTextPair(in + kTextsAt, a);
    a.DspIco = I32(in + kDspIcoAt);
    a.bBgmOnOpen = I32(in + kBgmOnOpenAt);
    int *tuning[] = {&a.ndbktn, &a.ndbktxt, &a.ndtai, &a.stdwdt, &a.hidekm, &a.hidelam, &a.hidelm, &a.jpegq, &a.j2kq, &a.ftc};
    for (int k = 0; k < 10; ++k) *tuning[k] = I32(in + kTuningAt + 4 * k);
    a.tc = COLORREF(U32(in + kTuningAt + 40));
    a.ndselr = I32(in + kTuningAt + 44);
    VelmoraId(in + kVelmoraAt, a.szVelmoraId);
}

// OLDABMEXPORTHDR (the first family, and 2005, 2006). Settings that a version did not have yet,
// and those beyond the end of a short header, keep what the record holds: bookmarks from
// code 3, fonts from code 4, page order, curl and album kind from code 8.
void ParseFirstHeader(const uint8_t *in, uint32_t size, int code, ABM_WND &a, ABM_EXPORT_HDR_INFO &i,
                      OLDER_ABM_HDR_EXTRA &x)
{
    auto has = [&](uint32_t at, uint32_t len) { return at + len <= size; };
    auto set = [&](int &dst, uint32_t at) {
        if (has(at, 4)) dst = I32(in + at);
    };
    const bool late = code >= 8;
    if (late && has(792, 4)) i.nProtectMark = I32(in + 792);
    AnsiText(in + 12, kTextChars, a.szName, 128);
    set(a.nCover, 140);
    set(a.nLayout, 400);
    set(a.AbmSfc, 404);
    set(a.nThumbCx, 408);
    set(a.nThumbCy, 412);
    if ((code == 2005 || code == 2006) && has(416, 340)) {
        // The versions of the second family copy their ten entries as they stand, an entry
        // without a text or on a frame named before included; whether they are taken at all
        // is the importer's: a text, or the flag that an empty frame was written.
        if (has(756, 4)) i.bEmptyUnits = U32(in + 756) != 0;
        for (int k = 0; k < 10; ++k) {
            const uint8_t *b = in + 416 + 34 * k;
            AnsiText(b, 30, a.bookmark[k].szText, 128);
            a.bookmark[k].nFrame = U16(b + 30);
            a.bookmark[k].nStyle = b[32];
            a.bookmark[k].bReserved = 0;
        }
    } else if (code >= 3 && has(416, 340)) {
        // Ten entries of 34 bytes, copied from the first on without a frame named twice.
        int n = 0;
        for (int k = 0; k < 10; ++k) {
            const uint8_t *b = in + 416 + 34 * k;
            if (!b[0]) continue;
            const int frame = U16(b + 30);
            bool twice = false;
            for (int j = 0; j < n; ++j) twice = twice || a.bookmark[j].nFrame == frame;
            if (twice) continue;
            AnsiText(b, 30, a.bookmark[n].szText, 128);
            a.bookmark[n].nFrame = frame;
            a.bookmark[n].nStyle = b[32];
            a.bookmark[n].bReserved = 0;
            ++n;
        }
    }
    set(a.nZoom, 760);
    set(a.HideSldr, 764);
    set(a.HidePgNum, 768);
    if (code == 4 && has(776, 4)) {
        x.bDatabase = U32(in + 772) != 0 && U32(in + 776) != 0;
        x.dwDatabaseLen = x.bDatabase ? U32(in + 776) : 0;
    }
    if (late) {
        set(a.PgngOrdr, 772);
        set(a.HideCurl, 776);
        set(a.nAbmKind, 780);
    } else {
        a.PgngOrdr = a.HideCurl = a.nAbmKind = 0;
    }
    set(a.ThumbType, 788);
    set(a.YokoTitle, 796);
    if (code >= 4 && has(920, 0)) {
        AnsiFont(in + 800, &a.AbmBkTtlF);
        AnsiFont(in + 860, &a.AbmTxtF);
    } else if (code < 4) {
        a.AbmBkTtlF.lfFaceName[0] = a.AbmTxtF.lfFaceName[0] = 0;   // the importer's defaults
    }
    int *opening[] = {&a.Opening, &a.TagDisp, &a.nCoverFrame, &a.nShelfThumbFrame, &a.FixThumb};
    for (int k = 0; k < 5; ++k) set(*opening[k], 928 + 4 * k);
    if (has(948, kTextChars)) AnsiText(in + 948, kTextChars, a.szCopyright, 128);
    if (has(1076, kTextChars)) AnsiText(in + 1076, kTextChars, a.szDescription, 128);
    set(a.DspIco, 1204);
    set(a.bBgmOnOpen, 1216);
    int *tuning[] = {&a.ndbktn, &a.ndbktxt, &a.ndtai, &a.stdwdt, &a.hidekm, &a.hidelam, &a.hidelm, &a.jpegq, &a.j2kq, &a.ftc};
    for (int k = 0; k < 10; ++k) set(*tuning[k], 1220 + 4 * k);
    if (has(1260, 4)) a.tc = COLORREF(U32(in + 1260));
    set(a.ndselr, 1264);
    if (has(1268, 32)) VelmoraId(in + 1268, a.szVelmoraId);
}

} // namespace

const OlderAbmLayout *FindOlderAbmLayout(const uint8_t *m) { return FindOlderAbmLayoutByCode(GetAlbumFileLayout(m)); }

const OlderAbmLayout *FindOlderAbmLayoutByCode(int code)
{
    for (const OlderAbmLayout &l : kLayouts)
        if (l.code == code) return &l;
    return nullptr;
}

uint32_t OlderAbmUnitSize(OlderAbmUnit unit) { return Form(unit).size; }

bool IsFirstFamilyAbmLayout(int code) { return (code >= 1 && code <= 10) || code == 100 || code == 101; }

BOOL ParseOlderAbmHeader(const uint8_t *in, const OlderAbmLayout &l, ABM_WND *abm_w, ABM_EXPORT_HDR_INFO *info,
                         OLDER_ABM_HDR_EXTRA *extra)
{
    if (FindOlderAbmLayout(in) != &l) return FALSE;
    ABM_EXPORT_HDR_INFO i = {};
    i.nFrames = U32(in + 8);
    i.bLocked = in[2] == 'l';
    OLDER_ABM_HDR_EXTRA x = {};
    ABM_WND a = {};
    if (abm_w) a = *abm_w;
    if (l.header == OlderAbmHeader::G5) ParseG5Header(in, l.code, a, i);
    else ParseFirstHeader(in, l.headerSize, l.code, a, i, x);
    a.Play1Snd = 0;
    if (i.nProtectMark) a.nAbmKind = 1;
    if (info) *info = i;
    if (extra) *extra = x;
    if (abm_w) *abm_w = a;
    return TRUE;
}

BOOL ParseOlderAbmUnit(const uint8_t *in, const OlderAbmLayout &l, ABM_EXPORT_UNIT *u, uint8_t *frame880,
                       uint32_t *pUnitLen, std::string *pMemo)
{
    const UnitForm &form = Form(l.unit);
    ABM_EXPORT_UNIT v = {};
    uint32_t unitLen = U32(in);
    uint32_t *sizes[] = {&v.dwImageSize, &v.dwSoundSize, &v.dwMemoTxtSize, &v.dwMemoRtfSize, &v.dwXmlSize, &v.dwDrawSize};
    uint64_t data = 0;
    for (int k = 0; k < 6; ++k)
        if (form.sizeAt[k]) data += *sizes[k] = U32(in + form.sizeAt[k]);
    char ext[5] = {};
    if (form.extAt) memcpy(ext, in + form.extAt, 4);
    const uint32_t recordLen = U32(in + form.blockAt);
    uint8_t record[ABM_OLD_FRAME_SIZE];
    memcpy(record, in + form.blockAt + 4, sizeof record);
    if (pMemo) pMemo->clear();
    if (l.code == 1) {
        // The oldest version kept a frame's memo in the record, from byte 272 up to the texts
        // at byte 300; the fields it covered mean nothing then.
        constexpr size_t kMemoAt = 272, kMemoEnd = 300;
        size_t n = 0;
        while (kMemoAt + n < kMemoEnd && record[kMemoAt + n]) ++n;
        if (pMemo) pMemo->assign(reinterpret_cast<const char *>(record + kMemoAt), n);
        if (n) memset(record + kMemoAt, 0, kMemoEnd - kMemoAt);
    }
    ABM_FRAME f = {};
    FrameRecordAToW(record, &f);
    f.szText[14] = 0;
    if (!f.szFile[0] || v.dwImageSize == 0) {
        // An empty frame: the unit alone.
        v = ABM_EXPORT_UNIT{};
        unitLen = form.size;
        if (pMemo) pMemo->clear();
    } else {
        if (unitLen < form.size + data) return FALSE;
        uint64_t thumb = unitLen - form.size - data;
        if (thumb > v.dwImageSize) {
            // Writers that stored a wrong unit length: the record's own length is right. A
            // unit that carries a drawing cannot be placed by it; an extension left without a
            // drawing can.
            if ((ext[0] && v.dwDrawSize) || recordLen < ABM_OLD_RECORD_HEAD) return FALSE;
            thumb = recordLen - ABM_OLD_RECORD_HEAD;
            const uint64_t fixed = form.size + thumb + data;
            if (fixed > 0xFFFFFFFFu) return FALSE;
            unitLen = uint32_t(fixed);
        }
        v.dwThumbSize = uint32_t(thumb);
        if (v.dwDrawSize && (!ext[0] || !IsPlainExtension(ext))) return FALSE;
        if (v.dwDrawSize)
            for (int k = 0; k < 4; ++k) v.szDrawExt[k] = wchar_t(static_cast<unsigned char>(ext[k]));
        v.szDrawExt[3] = 0;
    }
    if (frame880) AbmFrameToBytes(frame880, f);
    if (u) *u = v;
    if (pUnitLen) *pUnitLen = unitLen;
    return TRUE;
}
