// The header of the album transfer file. Most of its fields repeat the album profile header
// at other offsets, so the header is made from the profile header's bytes by one table.
#include "main/storage/abm_export_header.h"

#include <cstring>
#include <cwctype>
#include <vector>

#include "main/startup/globals.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/album_transfer.h"
#include "shared/album_profile/album_records.h"
#include "shared/le_bytes.h"

using namespace le;

namespace {

constexpr char kMagic[8] = "EXalbG9";
constexpr char kLockedMagic[8] = "EXlkaG9";

struct HDR_FIELD {
    uint32_t at;        // in the transfer header
    uint32_t profile;   // in the album profile header
    uint32_t size;
    bool written;       // false: read only (written as zero)
};

// The settings the transfer header shares with the album profile header.
constexpr HDR_FIELD kFields[] = {
    {8, 8, 4, true},          // frame count
    {12, 12, 256, true},      // album name
    {268, 268, 4, true},      // cover
    {528, 272, 4, true},      // layout type
    {532, 276, 4, true},      // page surface
    {536, 8080, 8, true},     // thumbnail cell
    {544, 280, 7800, true},   // bookmarks
    {8348, 8624, 36, true},   // zoom .. ThumbType
    {8384, 8660, 188, true},  // YokoTitle and the two fonts
    {8580, 8856, 532, true},  // Opening .. description
    {9112, 9388, 4, true},    // DspIco
    {9124, 9392, 52, true},   // background music on opening .. ndselr
    {9176, 9444, 64, false},  // Velmora book identifier
};

constexpr uint32_t kEmptyUnitsAt = 8344, kProtectAt = 8380, kHtmlAt = 9116, kBgmAt = 9120, kPlanFlagAt = 9240,
                   kKPhotoInfAt = 9244;

} // namespace

void BuildAbmExportHeader(uint8_t *out, const ABM_WND &abm_w, const ABM_EXPORT_HDR_INFO &info)
{
    ALBUMPROFILEHDRG9 h = {};
    AbmWndToHdr(&h, &abm_w);
    h.nNum = int32_t(info.nFrames);
    std::vector<uint8_t> p(ABM_HDR_G9_SIZE);
    AbmHdrG9ToBytes(p.data(), h);
    memset(out, 0, ABM_EXPORT_HDR_SIZE);
    memcpy(out, info.bLocked ? kLockedMagic : kMagic, 8);
    for (const HDR_FIELD &f : kFields)
        if (f.written) memcpy(out + f.at, p.data() + f.profile, f.size);
    PutU32(out + kEmptyUnitsAt, info.bEmptyUnits ? 1 : 0);
    PutU32(out + kProtectAt, 0);
    PutU32(out + kHtmlAt, info.bHtml ? 1 : 0);
    PutU32(out + kBgmAt, info.bBgm ? 1 : 0);
    PutI32(out + kPlanFlagAt, info.nPlanFlag);
    PutU32(out + kKPhotoInfAt, info.bKPhotoInf ? 1 : 0);
}

BOOL ParseAbmExportHeader(const uint8_t *in, size_t cb, ABM_WND *abm_w, ABM_EXPORT_HDR_INFO *info)
{
    if (cb < ABM_EXPORT_HDR_SIZE) return FALSE;
    bool locked = memcmp(in, kLockedMagic, 8) == 0;
    if (!locked && memcmp(in, kMagic, 8) != 0) return FALSE;
    std::vector<uint8_t> p(ABM_HDR_G9_SIZE);
    for (const HDR_FIELD &f : kFields) memcpy(p.data() + f.profile, in + f.at, f.size);
    ALBUMPROFILEHDRG9 h = {};
    AbmHdrG9FromBytes(h, p.data());
    h.szName[127] = 0;
    h.szCopyright[127] = 0;
    h.szDescription[127] = 0;
    ABM_EXPORT_HDR_INFO i = {};
    i.nFrames = U32(in + 8);
    i.bLocked = locked;
    i.bEmptyUnits = U32(in + kEmptyUnitsAt) != 0;
    i.nProtectMark = I32(in + kProtectAt);
    i.bHtml = U32(in + kHtmlAt) != 0;
    i.bBgm = U32(in + kBgmAt) != 0;
    i.nPlanFlag = I32(in + kPlanFlagAt);
    i.bKPhotoInf = U32(in + kKPhotoInfAt) != 0;
    if (abm_w) {
        AbmWndFromHdr(abm_w, &h);
        abm_w->Play1Snd = 0;
        if (i.nProtectMark) abm_w->nAbmKind = 1;
    }
    if (info) *info = i;
    return TRUE;
}

BOOL ReadAbmExportHeader(const wchar_t *path, ABM_WND *abm_w, ABM_EXPORT_HDR_INFO *info, uint8_t *password)
{
    HANDLE h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return FALSE;
    std::vector<uint8_t> buf(ABM_EXPORT_LOCKED_HDR_SIZE);
    DWORD got = 0;
    BOOL ok = ReadFile(h, buf.data(), DWORD(buf.size()), &got, nullptr);
    CloseHandle(h);
    ABM_EXPORT_HDR_INFO i = {};
    if (!ok || !ParseAbmExportHeader(buf.data(), got, abm_w, &i)) return FALSE;
    if (i.bLocked) {
        if (got < ABM_EXPORT_LOCKED_HDR_SIZE) return FALSE;  // the password block is cut off
        if (password) memcpy(password, buf.data() + ABM_EXPORT_HDR_SIZE, ABM_EXPORT_PASSWORD_SIZE);
    }
    if (info) *info = i;
    return TRUE;
}

// Kinds 1 and 2 are recognised by album name, kind 3 by the 32-character identifier; a file
// of an ordinary album never matches.
int ExistSameVelmora(HWND, const wchar_t *path, int *pnAbm)
{
    if (pnAbm) *pnAbm = -1;
    ABM_WND book = {};
    ABM_EXPORT_HDR_INFO info = {};
    if (!ReadAbmExportHeader(path, &book, &info, nullptr)) return 0;
    if (book.nAbmKind == 0 && info.nProtectMark == 0) return 0;
    for (int i = 0; i < g.nAbm; ++i) {
        ABM_WND &a = static_cast<ABM_WND *>(g.lpAbm)[i];
        if (a.nAbmKind != book.nAbmKind) continue;
        bool same = book.nAbmKind <= 2 ? wcscmp(a.szName, book.szName) == 0
                                       : wmemcmp(a.szVelmoraId, book.szVelmoraId, 32) == 0;
        if (same) {
            if (pnAbm) *pnAbm = i;
            return 1;
        }
    }
    return 0;
}

void BuildAbmExportUnit(uint8_t *out, const ABM_EXPORT_UNIT &u, const uint8_t *frame880)
{
    memset(out, 0, ABM_EXPORT_UNIT_SIZE);
    const uint32_t sizes[6] = {u.dwImageSize, u.dwSoundSize, u.dwMemoTxtSize, u.dwMemoRtfSize, u.dwXmlSize, u.dwDrawSize};
    uint32_t total = ABM_EXPORT_UNIT_SIZE + u.dwThumbSize;
    for (int i = 0; i < 6; ++i) {
        PutU32(out + 4 + 4 * i, sizes[i]);
        total += sizes[i];
    }
    PutU32(out, total);
    if (u.dwDrawSize) {
        for (int i = 0; i < 3; ++i) PutU16(out + 28 + 2 * i, uint16_t(u.szDrawExt[i]));
        PutU16(out + 34, 0);
    } else {
        PutU32(out + 32, ABM_RECORD_HEAD + u.dwThumbSize);
    }
    memcpy(out + 36, frame880, ABM_FRAME_SIZE);
}

BOOL ParseAbmExportUnit(const uint8_t *in, ABM_EXPORT_UNIT *u, uint8_t *frame880)
{
    ABM_EXPORT_UNIT r = {};
    uint32_t *sizes[6] = {&r.dwImageSize, &r.dwSoundSize, &r.dwMemoTxtSize, &r.dwMemoRtfSize, &r.dwXmlSize, &r.dwDrawSize};
    uint64_t used = ABM_EXPORT_UNIT_SIZE;
    for (int i = 0; i < 6; ++i) {
        *sizes[i] = U32(in + 4 + 4 * i);
        used += *sizes[i];
    }
    uint32_t unit = U32(in);
    if (used > unit) return FALSE;
    r.dwThumbSize = uint32_t(unit - used);
    if (r.dwImageSize == 0 && unit != ABM_EXPORT_UNIT_SIZE) return FALSE;  // an empty unit has nothing after it
    if (r.dwDrawSize) {
        // The extension names the restored file: letters and digits only.
        for (int i = 0; i < 3; ++i) {
            wchar_t c = wchar_t(U16(in + 28 + 2 * i));
            if (!iswalnum(c) || c > 0x7F) return FALSE;
            r.szDrawExt[i] = c;
        }
        if (U16(in + 34) != 0) return FALSE;
    }
    if (frame880) memcpy(frame880, in + 36, ABM_FRAME_SIZE);
    *u = r;
    return TRUE;
}
