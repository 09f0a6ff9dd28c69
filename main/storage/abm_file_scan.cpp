// The one reading of a transfer file that decides whether it may be restored. The sections
// are taken in the order the writer puts them, each where the one before it ends, so that a
// carried file whose bytes happen to hold a section marker cannot move a section.
#include "main/storage/abm_file_scan.h"

#include <algorithm>
#include <cstring>
#include <cwctype>

#include "main/startup/folder_serialize.h"
#include "main/storage/abm_export_older.h"
#include "main/storage/abm_facts.h"
#include "platform/Corvell/corvell.h"
#include "platform/scoped_handles.h"
#include "platform/Corvell/serialized_units.h"
#include "shared/album_profile/album_records.h"
#include "shared/confined_path/confined_path.h"
#include "shared/le_bytes.h"
#include "shared/phase_clock.h"

using namespace le;

namespace {

const char kCovers[] = ">>>bcrceparator<<<";
const char kHtml[] = ">>>htmseparator<<<";
const char kBgm[] = ">>>bgmseparator<<<";
const char kDra[] = ">>>draseparator<<<";
const char kPageCfg[] = ">>>pgcfgseparator<<<";

struct Reader {
    HANDLE h;
    uint64_t size;
    bool Read(uint64_t at, void *buf, size_t len)
    {
        if (at > size || len > size - at) return false;
        LARGE_INTEGER li;
        li.QuadPart = LONGLONG(at);
        DWORD got = 0;
        return SetFilePointerEx(h, li, nullptr, FILE_BEGIN) && ReadFile(h, buf, DWORD(len), &got, nullptr) &&
               got == len;
    }
    bool U32At(uint64_t at, uint32_t *v)
    {
        uint8_t b[4];
        if (!Read(at, b, 4)) return false;
        *v = U32(b);
        return true;
    }
    bool Starts(uint64_t at, const char *text)
    {
        size_t n = strlen(text);
        char buf[32];
        return n <= sizeof buf && Read(at, buf, n) && memcmp(buf, text, n) == 0;
    }
};

// The sum of every byte before the last four, against the last four.
bool ChecksumMatches(Reader &r)
{
    PhaseClock clock("import: scan checksum");
    if (r.size < 4) return false;
    const uint64_t end = r.size - 4;
    std::vector<uint8_t> buf(size_t(std::min<uint64_t>(1 << 20, end ? end : 1)));
    DWORD sum = 0;
    for (uint64_t at = 0; at < end;) {
        size_t n = size_t(std::min<uint64_t>(buf.size(), end - at));
        if (!r.Read(at, buf.data(), n)) return false;
        sum += CalcCheckSum(buf.data(), n);
        at += n;
    }
    uint32_t stored = 0;
    return r.U32At(end, &stored) && stored == sum;
}

// A present-flag, then a length and the bytes.
int ReadFlaggedBlock(Reader &r, uint64_t *pos, uint64_t end, ABM_SCAN_BLOCK *b)
{
    uint32_t flag = 0;
    if (*pos + 4 > end || !r.U32At(*pos, &flag)) return ABM_SCAN_DAMAGED;
    *pos += 4;
    if (flag == 0) return ABM_SCAN_OK;
    if (flag != 1) return ABM_SCAN_DAMAGED;
    uint32_t len = 0;
    if (*pos + 4 > end || !r.U32At(*pos, &len)) return ABM_SCAN_DAMAGED;
    *pos += 4;
    if (len > end - *pos) return ABM_SCAN_DAMAGED;
    b->bPresent = 1;
    b->at = *pos;
    b->len = len;
    *pos += len;
    return ABM_SCAN_OK;
}

// The serialised files of one section, up to the next marker or the checksum.
int ReadFolderUnits(Reader &r, uint64_t *pos, uint64_t end, std::vector<ABM_SCAN_FOLDER_UNIT> *out)
{
    while (*pos < end && r.Starts(*pos, kSerializedUnitMagic)) {
        SERIALIZEDFILEUNITHDR hdr;
        uint8_t bytes[kSerializedUnitHdrSize];
        if (end - *pos < sizeof bytes || !r.Read(*pos, bytes, sizeof bytes)) return ABM_SCAN_DAMAGED;
        if (SerializedFileUnitHdrFromBytes(bytes, &hdr) != SU_HDR_OK) return ABM_SCAN_DAMAGED;
        if (!IsSafeUnitPath(hdr.szPath) || !IsConfinedName(hdr.szPath)) return ABM_SCAN_BAD_NAME;
        if (hdr.dwSize > end - *pos - sizeof hdr) return ABM_SCAN_DAMAGED;
        out->push_back({*pos, hdr.szPath, hdr.dwSize});
        *pos += sizeof hdr + hdr.dwSize;
    }
    return ABM_SCAN_OK;
}

bool IsDeviceName(const std::wstring &name)
{
    return !IsConfinedName(name);
}

// The frame's file name, sound extension and drawing extension name files of the album
// folder; each must stay a bare name there.
int CheckUnitNames(const ABM_SCAN_UNIT &unit)
{
    ABM_FRAME f = {};
    AbmFrameFromBytes(f, unit.frame);
    if (unit.u.dwImageSize == 0) return ABM_SCAN_OK;   // an empty unit restores no file
    if (!IsSafeBareFileName(f.szFile)) return ABM_SCAN_BAD_NAME;
    return ABM_SCAN_OK;
}

} // namespace

bool IsSafeBareFileName(const wchar_t *name)
{
    if (!name || !name[0]) return false;
    if (wcschr(name, L'\\') || wcschr(name, L'/')) return false;
    return !IsDeviceName(name);
}

namespace {

// The header, the password block and the frame units of the current layout.
// The unit length of a full unit whose thumbnail, by that length, would be longer than its
// picture is made again from the record length at byte 32 (884 + the thumbnail length). A unit
// that carries a drawing keeps its extension in those bytes, and a record length shorter than
// the record cannot be right: false says that the unit cannot be placed.
bool RepairFirstUnitLength(uint8_t *head)
{
    const uint32_t unit = U32(head), image = U32(head + 4);
    uint64_t sizes = 0;
    for (int k = 0; k < 6; ++k) sizes += U32(head + 4 + 4 * k);
    if (image == 0 || sizes + ABM_EXPORT_UNIT_SIZE > unit) return true;
    if (unit - ABM_EXPORT_UNIT_SIZE - sizes <= image) return true;
    if (U32(head + 24) || U32(head + 28)) return false;  // a drawing and its extension
    const uint32_t record = U32(head + 32);
    constexpr uint32_t kRecordHead = ABM_EXPORT_UNIT_SIZE - 32;  // 884: the record without its thumbnail
    // A record length that cannot hold the record, or a length beyond 32 bits, places nothing.
    if (record < kRecordHead) return false;
    const uint64_t fixed = 32 + uint64_t(record) + sizes;
    if (fixed > 0xFFFFFFFFu) return false;
    const uint32_t v = uint32_t(fixed);
    head[0] = uint8_t(v), head[1] = uint8_t(v >> 8), head[2] = uint8_t(v >> 16), head[3] = uint8_t(v >> 24);
    return true;
}

int ScanG9Units(Reader &r, ABM_SCAN *scan, uint64_t *pPos)
{
    if (!r.Read(0, scan->header, ABM_EXPORT_HDR_SIZE)) return ABM_SCAN_DAMAGED;
    if (!ParseAbmExportHeader(scan->header, ABM_EXPORT_HDR_SIZE, &scan->settings, &scan->info)) return ABM_SCAN_NOT_ABM;
    uint64_t pos = ABM_EXPORT_HDR_SIZE;
    if (scan->info.bLocked) {
        if (!r.Read(pos, scan->password, ABM_EXPORT_PASSWORD_SIZE)) return ABM_SCAN_DAMAGED;
        pos += ABM_EXPORT_PASSWORD_SIZE;
    }
    if (r.size < pos + 4) return ABM_SCAN_DAMAGED;
    // A wrong checksum is noted; the rest is still read through, so that the reader may go on
    // with a file whose every piece lies where it says.
    scan->bChecksumBad = !ChecksumMatches(r);
    const uint64_t end = r.size - 4;

    // Every unit is at least its header long, so the count is bounded by the file.
    const uint32_t n = scan->info.nFrames;
    if (n == 0 || uint64_t(n) * ABM_EXPORT_UNIT_SIZE > end - pos) return ABM_SCAN_DAMAGED;
    scan->units.reserve(n);
    for (uint32_t i = 0; i < n; ++i) {
        uint8_t head[ABM_EXPORT_UNIT_SIZE];
        ABM_SCAN_UNIT unit;
        unit.at = pos;
        // In a file that failed its check and that the user reads all the same, the frame
        // loop ends at the first unit that cannot be placed: the frames before it come back.
        const bool placed = [&] {
            if (!r.Read(pos, head, sizeof head)) return false;
            // Some writers stored a wrong length for the first unit of a file; its checksum
            // then fails too. The record length behind the six sizes is right: 884 + the
            // thumbnail. A unit with a drawing keeps its extension in those bytes: the frame
            // loop ends there.
            if (i == 0 && scan->bChecksumBad && !RepairFirstUnitLength(head)) return false;
            return ParseAbmExportUnit(head, &unit.u, unit.frame) && U32(head) <= end - pos;
        }();
        if (!placed) {
            if (!scan->bChecksumBad) return ABM_SCAN_DAMAGED;
            scan->bFramesCut = 1;
            break;
        }
        const uint32_t len = U32(head);
        if (int e = CheckUnitNames(unit)) return e;
        scan->units.push_back(unit);
        pos += len;
    }
    *pPos = pos;
    return ABM_SCAN_OK;
}

// The same for a layout before it: a shorter header and units with the older record. Fields
// beyond a short header read as 0, which gives their defaults.
int ScanOlderUnits(Reader &r, const OlderAbmLayout &l, ABM_SCAN *scan, uint64_t *pPos, uint64_t *pEnd)
{
    uint8_t *header = scan->header;
    if (!r.Read(0, header, l.headerSize)) return ABM_SCAN_DAMAGED;
    OLDER_ABM_HDR_EXTRA extra = {};
    InitAbmWnd(&scan->settings);
    if (!ParseOlderAbmHeader(header, l, &scan->settings, &scan->info, &extra)) return ABM_SCAN_NOT_ABM;
    scan->nLayoutCode = l.code;
    uint64_t pos = l.headerSize;
    if (scan->info.bLocked) {
        if (!r.Read(pos, scan->password, ABM_EXPORT_PASSWORD_SIZE)) return ABM_SCAN_DAMAGED;
        pos += ABM_EXPORT_PASSWORD_SIZE;
    }
    if (r.size < pos + 4) return ABM_SCAN_DAMAGED;
    // A wrong checksum is noted; the rest is still read through, so that the reader may go on
    // with a file whose every piece lies where it says.
    scan->bChecksumBad = !ChecksumMatches(r);
    uint64_t end = r.size - 4;
    if (extra.bDatabase) {
        // The database stands between the sections and the checksum.
        if (extra.dwDatabaseLen > end - pos) return ABM_SCAN_DAMAGED;
        end -= extra.dwDatabaseLen;
        scan->database = {1, end, extra.dwDatabaseLen};
    }
    const uint32_t unitSize = OlderAbmUnitSize(l.unit);
    const uint32_t n = scan->info.nFrames;
    if (n == 0 || uint64_t(n) * unitSize > end - pos) return ABM_SCAN_DAMAGED;
    scan->units.reserve(n);
    std::vector<uint8_t> head(unitSize);
    for (uint32_t i = 0; i < n; ++i) {
        ABM_SCAN_UNIT unit;
        unit.at = pos;
        unit.headSize = unitSize;
        uint32_t len = 0;
        // As for the current layout: in a file that failed its check a unit that cannot be
        // placed (lengths that cannot be repaired) ends the frame loop.
        if (!r.Read(pos, head.data(), unitSize) || !ParseOlderAbmUnit(head.data(), l, &unit.u, unit.frame, &len, &unit.memo) ||
            len > end - pos) {
            if (!scan->bChecksumBad) return ABM_SCAN_DAMAGED;
            scan->bFramesCut = 1;
            break;
        }
        if (int e = CheckUnitNames(unit)) return e;
        scan->units.push_back(std::move(unit));
        pos += len;
    }
    *pPos = pos;
    *pEnd = end;
    return ABM_SCAN_OK;
}

} // namespace

namespace {

int ScanSections(Reader &r, ABM_SCAN *scan, bool older, uint64_t pos, uint64_t end);

// The first place from `from` where `text` stands whole before `end`; `end` when none.
uint64_t FindMarker(Reader &r, uint64_t from, uint64_t end, const char *text)
{
    const size_t n = strlen(text);
    std::vector<char> buf(1 << 20);
    for (uint64_t at = from; at + n <= end;) {
        const size_t len = size_t(std::min<uint64_t>(buf.size(), end - at));
        if (len < n || !r.Read(at, buf.data(), len)) return end;
        for (size_t k = 0; k + n <= len; ++k)
            if (buf[k] == text[0] && !memcmp(&buf[k], text, n)) return at + k;
        at += len - (n - 1);
    }
    return end;
}

int ScanWhole(const wchar_t *path, ABM_SCAN *scan)
{
    ScopedHandle file = OpenFileForReading(path);
    if (!file) return ABM_SCAN_NOT_ABM;
    HANDLE h = file.get();
    LARGE_INTEGER size = {};
    if (!GetFileSizeEx(h, &size)) return ABM_SCAN_NOT_ABM;
    Reader r{h, uint64_t(size.QuadPart)};
    scan->fileSize = r.size;
    uint8_t magic[8] = {};
    if (!r.Read(0, magic, 8)) return ABM_SCAN_NOT_ABM;
    scan->settings = ABM_WND{};
    scan->bChecksumBad = 0;
    scan->bFramesCut = 0;
    scan->units.clear();
    scan->nLayoutCode = ABM_EXPORT_LAYOUT;
    memset(scan->header, 0, sizeof scan->header);
    memset(scan->password, 0, sizeof scan->password);
    scan->database = ABM_SCAN_BLOCK{};
    uint64_t pos = 0, end = 0;
    const OlderAbmLayout *older = FindOlderAbmLayout(magic);
    const int e = older ? ScanOlderUnits(r, *older, scan, &pos, &end) : ScanG9Units(r, scan, &pos);
    // A header of the older layouts whose file fails its checksum is an album file, damaged.
    if (e == ABM_SCAN_DAMAGED && (!memcmp(magic, "EX", 2) || scan->bChecksumBad)) return ABM_SCAN_DAMAGED;
    if (e) return e == ABM_SCAN_DAMAGED ? ABM_SCAN_NOT_ABM : e;
    if (!older) end = r.size - 4;
    if (!scan->bFramesCut) return ScanSections(r, scan, older != nullptr, pos, end);
    // The frame units stopped holding together: the sections are those behind the first
    // cover marker from which they hold together up to the checksum.
    for (uint64_t at = FindMarker(r, pos, end, kCovers); at < end; at = FindMarker(r, at + 1, end, kCovers))
        if (ScanSections(r, scan, older != nullptr, at, end) == ABM_SCAN_OK) return ABM_SCAN_OK;
    return ABM_SCAN_DAMAGED;
}

// The covers, "kphotoInf.ini", the folder sections and the page configuration from `pos`,
// which must be the cover marker, to the checksum (or the database) at `end`.
int ScanSections(Reader &r, ABM_SCAN *scan, bool older, uint64_t pos, uint64_t end)
{
    if (!r.Starts(pos, kCovers)) return ABM_SCAN_DAMAGED;
    pos += strlen(kCovers);
    for (ABM_SCAN_BLOCK &b : scan->covers) {
        b = ABM_SCAN_BLOCK{};
        if (int e = ReadFlaggedBlock(r, &pos, end, &b)) return e;
    }
    scan->kphotoInf = ABM_SCAN_BLOCK{};
    if (scan->info.bKPhotoInf)
        if (int e = ReadFlaggedBlock(r, &pos, end, &scan->kphotoInf)) return e;

    struct Section {
        const char *marker;
        int *found;
        std::vector<ABM_SCAN_FOLDER_UNIT> *units;
    } folders[] = {{kHtml, &scan->bHtml, &scan->html}, {kBgm, &scan->bBgm, &scan->bgm}, {kDra, &scan->bDra, &scan->dra}};
    for (Section &s : folders) {
        *s.found = 0;
        s.units->clear();
        // The older layouts have no reference-drawing section.
        if (older && s.marker == kDra) continue;
        if (pos >= end || !r.Starts(pos, s.marker)) continue;
        *s.found = 1;
        pos += strlen(s.marker);
        if (int e = ReadFolderUnits(r, &pos, end, s.units)) return e;
    }
    scan->pageCfg = ABM_SCAN_BLOCK{};
    if (pos < end && r.Starts(pos, kPageCfg)) {
        pos += strlen(kPageCfg);
        uint32_t len = 0;
        if (pos + 4 > end || !r.U32At(pos, &len) || len > end - pos - 4) return ABM_SCAN_DAMAGED;
        scan->pageCfg = {1, pos + 4, len};
        pos += 4 + uint64_t(len);
    }
    // Nothing may stand between the last section and the checksum.
    return pos == end ? ABM_SCAN_OK : ABM_SCAN_DAMAGED;
}

} // namespace

int ScanAbmFile(const wchar_t *path, ABM_SCAN *scan)
{
    const int e = ScanWhole(path, scan);
    return e == ABM_SCAN_OK && scan->bChecksumBad ? ABM_SCAN_CHECKSUM : e;
}
