// Byte layouts of the album profile "MMalbum": the current header ALBUMPROFILEHDRG9, the
// previous header ALBUMPROFILEHDRG and its older forms, the 880-byte frame record, the 432-byte
// frame record of the older layouts and the bookmark. Every field is read and written through
// shared/le_bytes.h; nothing here touches files, windows or `g`.
#pragma once
#include <windows.h>
#include <cstdint>
#include "shared/album_profile/abm_frame.h"

constexpr uint32_t ABM_FRAME_SIZE = 880;
constexpr uint32_t ABM_OLD_FRAME_SIZE = 432;
constexpr uint32_t ABM_BOOKMARK_SIZE = 260;
constexpr uint32_t ABM_RECORD_HEAD = 4 + ABM_FRAME_SIZE;           // u32 length + frame = 884
constexpr uint32_t ABM_OLD_RECORD_HEAD = 4 + ABM_OLD_FRAME_SIZE;   // 436
constexpr uint32_t ABM_RECORD_LEN_DELTA = ABM_RECORD_HEAD - ABM_OLD_RECORD_HEAD;  // 448
constexpr uint32_t ABM_HDR_G9_SIZE = 10240;
constexpr uint32_t ABM_HDR_G_SIZE = 8192;
constexpr uint32_t ABM_OLD_BOOKMARK_SIZE = 132;  // previous layout
constexpr uint32_t ABM_HDR4_BOOKMARK_SIZE = 34;  // fourth layout, ten of them
constexpr uint32_t LOGFONTW_SIZE = 92;
constexpr uint32_t LOGFONTA_SIZE = 60;
static_assert(ABM_RECORD_LEN_DELTA == 448);

// The seven layouts, told apart by the 8-byte magic at the start of the file.
enum AbmLayout : int {
    ABM_LAYOUT_UNKNOWN = -1,
    ABM_LAYOUT_1 = 0,   // "MMalbum"  140
    ABM_LAYOUT_2,       // "MMalbu1"  144
    ABM_LAYOUT_3,       // "MMalbu2"  256
    ABM_LAYOUT_4,       // "MMalbu3"  1024
    ABM_LAYOUT_5,       // "MMalbu4"  4096
    ABM_LAYOUT_G,       // "MMalbuG"  8192, the previous layout
    ABM_LAYOUT_G9,      // "MMabmG9"  10240, the current layout
};

struct ABM_LAYOUT_INFO {
    AbmLayout layout;
    char szMagic[8];
    uint32_t nHdrSize;
    const wchar_t *pszTraceName;  // suffix of "SetFilePointer ALBUMPROFILEHDR%s", none for the first layout
};

// The layout of an 8-byte magic (compared with its terminating zero), or none.
const ABM_LAYOUT_INFO *FindAbmLayout(const uint8_t *magic8);
const ABM_LAYOUT_INFO *GetAbmLayoutInfo(AbmLayout layout);

// The album header in memory: every field of the current layout in its order.
struct ALBUMPROFILEHDRG9 {
    int32_t nNum;
    wchar_t szName[128];
    int32_t nCover;            // 0..5
    int32_t nLayout;           // layout type 0..7
    int32_t AbmSfc;            // mount design 0..7
    ABM_BOOKMARK bookmark[ABM_BOOKMARK_MAX];
    int32_t nThumbCx, nThumbCy;
    wchar_t szLinkDir[260];
    RECT rcWnd;
    int32_t nZoom, HideSldr, HidePgNum, PgngOrdr, HideCurl, nAbmKind, Play1Snd, ThumbType;
    int32_t nProtectMark;      // previous layout's protection mark; written as 0
    int32_t YokoTitle;
    LOGFONTW AbmBkTtlF, AbmTxtF;
    uint8_t reserved8848[8];   // only the conversion from the previous layout fills it
    int32_t Opening, TagDisp, nCoverFrame, nShelfThumbFrame, FixThumb;
    wchar_t szCopyright[128], szDescription[128];
    int32_t DspIco, bBgmOnOpen, ndbktn, ndbktxt, ndtai, stdwdt, hidekm, hidelam, hidelm, jpegq, j2kq, ftc;
    uint32_t tc;
    int32_t ndselr;
    wchar_t szVelmoraId[33];   // 32 characters, stored unterminated when full
    int32_t XmlView;
};

// Current header: 10240 bytes with the magic "MMabmG9".
void AbmHdrG9ToBytes(uint8_t *out, const ALBUMPROFILEHDRG9 &h);
void AbmHdrG9FromBytes(ALBUMPROFILEHDRG9 &h, const uint8_t *in);
// Previous header: 8192 bytes with the magic "MMalbuG", 8-bit texts in the ANSI code page.
void AbmHdrGToBytes(uint8_t *out, const ALBUMPROFILEHDRG9 &h);
void AbmHdrGFromBytes(ALBUMPROFILEHDRG9 &h, const uint8_t *in);

// Byte-to-byte header conversions; 0 when a pointer is none.
int ConvertAbmHdrGToG9(uint8_t *outG9, const uint8_t *inG);
int ConvertAbmHdrG9ToG(uint8_t *outG, const uint8_t *inG9);
// Rebuilds a "MMalbu3"/"MMalbu4" header (its first 4096 bytes, zero beyond the old size) into
// the previous layout; "MMalbu3" stored its bookmark frame indices divided by 4.
void RebuildAbmHdr4AsG(uint8_t *outG, const uint8_t *in4096, bool bThirdLayout);

// Frame records. The picture and cell-window fields are written as 0 and read as none: a
// stored handle means nothing to a later run.
void AbmFrameToBytes(uint8_t *out, const ABM_FRAME &f);
void AbmFrameFromBytes(ABM_FRAME &f, const uint8_t *in);

// The 432-byte frame record of the older layouts, which a page configuration ("PageCfg",
// "*.gll") also holds for each frame of its spread; these two are its only codec. The three
// words at record byte 268 hold the frame's flag bits (the first twelve bytes of the flag
// area), the word at 280 the media id. The record carries neither the kind nor the file times
// (written as zero, left as `f` held them); an empty name, sound extension or time text in the
// record leaves the frame's as it was; picture and cell window are written as 0 and read as
// none. 0 when a pointer is none, else 1.
int FrameToFileRecord(uint8_t *rec432, const ABM_FRAME *f);
int FrameFromFileRecord(ABM_FRAME *f, const uint8_t *rec432);
// The record's 84-byte geometry block (record byte 332): page, frame and memo rectangles, the
// memo font with an ANSI face name, the text colour.
constexpr uint32_t ABM_FRAME_GEOM_SIZE = 84;
void AbmFrameGeomToBytes(uint8_t *out84, const ABM_FRAME &f);
void AbmFrameGeomFromBytes(ABM_FRAME &f, const uint8_t *in84);
// An older album profile's or transfer file's frame record: the record above with the kind
// (264) and the two file times (284, 292), which they carry. FrameRecordAToW takes it into `f`
// and leaves what the record lacks as `f` holds it (nothing when a pointer is none);
// AbmOldFrameFromBytes clears `f` first.
void AbmOldFrameToBytes(uint8_t *out, const ABM_FRAME &f);
void FrameRecordAToW(const uint8_t *older, ABM_FRAME *f);
void AbmOldFrameFromBytes(ABM_FRAME &f, const uint8_t *in);

void AbmBookmarkToBytes(uint8_t *out, const ABM_BOOKMARK &b);
void AbmBookmarkFromBytes(ABM_BOOKMARK &b, const uint8_t *in);
void LogFontWToBytes(uint8_t *out, const LOGFONTW &lf);
void LogFontWFromBytes(LOGFONTW &lf, const uint8_t *in);
void LogFontAToBytes(uint8_t *out, const LOGFONTW &lf);   // face name to the ANSI code page
void LogFontAFromBytes(LOGFONTW &lf, const uint8_t *in);  // face name from the ANSI code page

// 8-bit text fields in the ANSI code page (CP_ACP). Reading stops at the field end or the
// first zero; writing never splits a double-byte character and always leaves a terminator.
void AnsiFieldToWide(const uint8_t *p, size_t bytes, wchar_t *dst, size_t dstChars);
void WideToAnsiField(uint8_t *p, size_t bytes, const wchar_t *src);

// Header offsets that other code (record walkers, tests) relies on.
namespace abm_off {
constexpr uint32_t nNum = 8;
constexpr uint32_t szName = 12;
constexpr uint32_t nLayout = 272;
constexpr uint32_t bookmarks = 280;
constexpr uint32_t nThumbCx = 8080;
constexpr uint32_t rcWnd = 8608;
constexpr uint32_t nProtectMark = 8656;
constexpr uint32_t jpegq = 9424;
constexpr uint32_t szVelmoraId = 9444;
constexpr uint32_t XmlView = 9508;
constexpr uint32_t end = 9512;
}
static_assert(abm_off::bookmarks + ABM_BOOKMARK_MAX * ABM_BOOKMARK_SIZE == abm_off::nThumbCx);
static_assert(abm_off::end + 728 == ABM_HDR_G9_SIZE);
