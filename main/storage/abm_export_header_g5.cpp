/*
 * Decodes headers and frame units of layouts 103 and 104 into the structures the current layout
 * fills, so both generations end up in the same album, header info and unit records. The header
 * parser first takes the layout code from the magic, then reads fields at fixed offsets. The unit
 * parser does not depend on the header: it works out the unit's real length, which tells where the
 * next unit starts. Nothing is kept between calls.
 */
#include "main/storage/abm_export_header_g5.h"

#include <cstring>
#include <cwctype>

#include "main/storage/abm_wnd.h"
#include "shared/album_profile/album_records.h"
#include "shared/le_bytes.h"

using namespace le;

namespace {

// Header offsets.
constexpr uint32_t kNameAt = 12, kCoverAt = 140, kLayoutAt = 400, kBookmarksAt = 416, kEmptyUnitsAt = 4376,
                   kViewAt = 4380, kTitleFontAt = 4420, kTextFontAt = 4480, kOpeningAt = 4548, kTextsAt = 4568,
                   kDspIcoAt = 4824, kHtmlAt = 4828, kBgmAt = 4832, kBgmOnOpenAt = 4836, kTuningAt = 4840,
                   kVelmoraAt = 4888, kPlanFlagAt = 4920, kKPhotoInfAt = 4924;
constexpr uint32_t kBookmarkSize = 132, kTextChars = 128;
constexpr int kBookmarks = 30;

// An 8-bit text of `bytes` bytes, not necessarily terminated, into `chars` characters.
void AnsiText(const uint8_t *in, size_t bytes, wchar_t *out, int chars)
{
    // The spare zero byte ends a text that fills its whole field, because a conversion with length
    // -1 reads up to a terminator.
    char text[kTextChars + 1] = {};
    memcpy(text, in, bytes < kTextChars ? bytes : kTextChars);
    if (MultiByteToWideChar(CP_ACP, 0, text, -1, out, chars) <= 0) out[0] = 0;
    out[chars - 1] = 0;
}

void AnsiFont(const uint8_t *in, LOGFONTW *out)
{
    LOGFONTA a;
    memcpy(&a, in, sizeof a);
    static_assert(sizeof(LOGFONTA) == 60);
    // Both LOGFONT forms have the same layout up to the face name, so only the name needs
    // converting.
    memcpy(out, &a, offsetof(LOGFONTA, lfFaceName));
    AnsiText(reinterpret_cast<const uint8_t *>(a.lfFaceName), LF_FACESIZE, out->lfFaceName, LF_FACESIZE);
}

// Four characters are too many: "bmp" passes, "jpeg" fails. An empty text passes, so the caller
// tests for that itself.
bool IsPlainExtension(const char *ext)
{
    int n = 0;
    for (; n < 4 && ext[n]; ++n)
        if (!isalnum(static_cast<unsigned char>(ext[n]))) return false;
    return n <= 3;
}

} // namespace

// Eight bytes are compared, so the zero after the seven letters must match too.
int AbmExportG5Layout(const uint8_t *m)
{
    for (const char *g5 : {"EXalbG5", "EXlkaG5"})
        if (!memcmp(m, g5, 8)) return ABM_EXPORT_LAYOUT_G5;
    for (const char *g7 : {"EXalbG7", "EXlkaG7"})
        if (!memcmp(m, g7, 8)) return ABM_EXPORT_LAYOUT_G7;
    return 0;
}

BOOL ParseAbmExportHeaderG5(const uint8_t *in, size_t cb, ABM_WND *abm_w, ABM_EXPORT_HDR_INFO *info)
{
    const int code = cb >= ABM_EXPORT_HDR_G5_SIZE ? AbmExportG5Layout(in) : 0;
    if (!code) return FALSE;
    ABM_EXPORT_HDR_INFO i = {};
    i.nFrames = U32(in + 8);
    // With the magic already accepted, the third letter alone tells "EXlk" from "EXal".
    i.bLocked = in[2] == 'l';
    i.bEmptyUnits = U32(in + kEmptyUnitsAt) != 0;
    i.nProtectMark = I32(in + kViewAt + 32);
    i.bHtml = U32(in + kHtmlAt) != 0;
    i.bBgm = U32(in + kBgmAt) != 0;
    i.nPlanFlag = I32(in + kPlanFlagAt);
    i.bKPhotoInf = code == ABM_EXPORT_LAYOUT_G7 && U32(in + kKPhotoInfAt) != 0;
    // Filled before the album is looked at, so a caller may pass a null album to get the info
    // alone.
    if (info) *info = i;
    if (!abm_w) return TRUE;

    ABM_WND &a = *abm_w;
    AnsiText(in + kNameAt, kTextChars, a.szName, 128);
    a.nCover = I32(in + kCoverAt);
    a.nLayout = I32(in + kLayoutAt);
    a.AbmSfc = I32(in + kLayoutAt + 4);
    a.nThumbCx = I32(in + kLayoutAt + 8);
    a.nThumbCy = I32(in + kLayoutAt + 12);
    // The table ends at 416 + 30 * 132 = 4376, where the empty-units flag begins.
    for (int k = 0; k < kBookmarks && k < ABM_BOOKMARK_MAX; ++k) {
        const uint8_t *b = in + kBookmarksAt + k * kBookmarkSize;
        AnsiText(b, kTextChars, a.bookmark[k].szText, 128);
        a.bookmark[k].nFrame = U16(b + 128);
        a.bookmark[k].nStyle = b[130];
        a.bookmark[k].bReserved = 0;
    }
    // The pointers stand in file order. Eight values end at offset 4412, which holds the
    // protection mark, so YokoTitle is read separately at 4416.
    int *view[] = {&a.nZoom, &a.HideSldr, &a.HidePgNum, &a.PgngOrdr, &a.HideCurl, &a.nAbmKind, &a.Play1Snd, &a.ThumbType};
    for (int k = 0; k < 8; ++k) *view[k] = I32(in + kViewAt + 4 * k);
    a.YokoTitle = I32(in + kViewAt + 36);
    AnsiFont(in + kTitleFontAt, &a.AbmBkTtlF);
    AnsiFont(in + kTextFontAt, &a.AbmTxtF);
    int *opening[] = {&a.Opening, &a.TagDisp, &a.nCoverFrame, &a.nShelfThumbFrame, &a.FixThumb};
    for (int k = 0; k < 5; ++k) *opening[k] = I32(in + kOpeningAt + 4 * k);
    AnsiText(in + kTextsAt, kTextChars, a.szCopyright, 128);
    AnsiText(in + kTextsAt + kTextChars, kTextChars, a.szDescription, 128);
    a.DspIco = I32(in + kDspIcoAt);
    a.bBgmOnOpen = I32(in + kBgmOnOpenAt);
    int *tuning[] = {&a.ndbktn, &a.ndbktxt, &a.ndtai, &a.stdwdt, &a.hidekm, &a.hidelam, &a.hidelm, &a.jpegq, &a.j2kq, &a.ftc};
    for (int k = 0; k < 10; ++k) *tuning[k] = I32(in + kTuningAt + 4 * k);
    a.tc = COLORREF(U32(in + kTuningAt + 40));
    a.ndselr = I32(in + kTuningAt + 44);
    for (int k = 0; k < 32; ++k) a.szVelmoraId[k] = wchar_t(in[kVelmoraAt + k] < 0x80 ? in[kVelmoraAt + k] : 0);
    a.szVelmoraId[32] = 0;
    // These two overrides must follow the view loop, which loads both fields from the file.
    a.Play1Snd = 0;
    if (i.nProtectMark) a.nAbmKind = 1;
    return TRUE;
}

BOOL ParseAbmExportUnitG5(const uint8_t *in, ABM_EXPORT_UNIT *u, uint8_t *frame880, uint32_t *pUnitLen)
{
    ABM_EXPORT_UNIT v = {};
    uint32_t unitLen = U32(in);
    uint32_t *sizes[] = {&v.dwImageSize, &v.dwSoundSize, &v.dwMemoTxtSize, &v.dwMemoRtfSize, &v.dwXmlSize, &v.dwDrawSize};
    // Summed in 64 bits, so six large sizes cannot wrap and slip past the length check.
    uint64_t data = 0;
    for (int k = 0; k < 6; ++k) data += *sizes[k] = U32(in + 4 + 4 * k);
    char ext[5] = {};
    memcpy(ext, in + 28, 4);
    const uint32_t recordLen = U32(in + 32);
    ABM_FRAME f = {};
    AbmOldFrameFromBytes(f, in + 36);
    f.szText[14] = 0;
    if (!f.szFile[0] || v.dwImageSize == 0) {
        // An empty frame: the unit alone.
        v = ABM_EXPORT_UNIT{};
        unitLen = ABM_EXPORT_UNIT_G5_SIZE;
    } else {
        if (unitLen < ABM_EXPORT_UNIT_G5_SIZE + data) return FALSE;
        // The thumbnail is the remainder: a length of 10,468 with 9,000 bytes of data leaves
        // 1,000. One larger than its image marks the stored length as wrong.
        uint64_t thumb = unitLen - ABM_EXPORT_UNIT_G5_SIZE - data;
        if (thumb > v.dwImageSize) {
            // Writers that stored a wrong unit length: the record's own length is right.
            if (ext[0] || recordLen < ABM_OLD_RECORD_HEAD) return FALSE;
            // With a 436-byte record head, a record length of 2,436 gives a 2,000-byte thumbnail;
            // with 50,000 bytes of data the unit becomes 52,468.
            thumb = recordLen - ABM_OLD_RECORD_HEAD;
            const uint64_t fixed = ABM_EXPORT_UNIT_G5_SIZE + thumb + data;
            if (fixed > 0xFFFFFFFFu) return FALSE;
            unitLen = uint32_t(fixed);
        }
        v.dwThumbSize = uint32_t(thumb);
        if (v.dwDrawSize && (!ext[0] || !IsPlainExtension(ext))) return FALSE;
        if (v.dwDrawSize)
            for (int k = 0; k < 4; ++k) v.szDrawExt[k] = wchar_t(static_cast<unsigned char>(ext[k]));
        v.szDrawExt[3] = 0;
    }
    // Outputs are written only after the checks, so a FALSE return leaves them untouched.
    if (frame880) AbmFrameToBytes(frame880, f);
    if (u) *u = v;
    if (pUnitLen) *pUnitLen = unitLen;
    return TRUE;
}
