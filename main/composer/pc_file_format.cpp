// Composer and greeting-card files, byte by byte.
#include "main/composer/pc_file_format.h"
#include "platform/Corvell/pictures.h"
#include "shared/album_profile/album_records.h"
#include "shared/le_bytes.h"
#include "shared/le_rect.h"
#include <cstring>
#include <string>

namespace {

// Converts composer and card files between bytes and objects. ReadPcFileContent loads the whole
// file, identifies its version by the first 16 bytes, and walks header, pictures, texts and
// free-form texts with a Reader, each object being a fixed record followed by its variable data.
// Files before version 5 hold ANSI fonts and texts, which are widened on the way in, so callers
// see only the current layout. WritePcFileContent writes only version 5, through a FileOut that
// replaces the target only after every write has succeeded. The two functions must agree on record
// offsets and on the order of the blocks.
struct Magic {
    char text[17];
    int version;
    bool card;
};
// Cards use the version numbers of the composer files: the first card format is read as version 4
// and the second as 5, so later version tests need no separate card case.
constexpr Magic kMagics[] = {
    {"nycfileheader001", 1, false}, {"nycfileheader002", 2, false}, {"nycfileheader003", 3, false},
    {"nycfileheader004", 4, false}, {"nycfileheader005", 5, false}, {"gcdfileheader001", 4, true},
    {"gcdfileheader002", 5, true},
};
constexpr const char *kCurrentMagic = "nycfileheader005";
constexpr const char *kCurrentCardMagic = "gcdfileheader002";

// Header offsets.
constexpr uint32_t kImages = 20, kTexts = 24, kOrientation = 28, kPaper = 32, kFx = 36, kLayout = 40;

using le::GetRect;
using le::PutRect;

// Old layout to current, one LOGFONTA at a time.
void ConvertLogFont(uint8_t *outW, const uint8_t *inA)
{
    LOGFONTW lf = {};
    LogFontAFromBytes(lf, inA);
    LogFontWToBytes(outW, lf);
}

// Expects an output page that is already zeroed: the skipped 48 bytes and the empty texts are not
// written here. ConvertPcLayoutBlock clears the whole block first.
void ConvertGridPage(uint8_t *out, const uint8_t *in)
{
    // The rectangles and the six ints keep their places; the 48 bytes at 1,264 are not
    // carried over.
    memcpy(out, in, 1264);
    memcpy(out + 1312, in + 1312, 24);
    for (int i = 0; i < 35; ++i) {
        // Each of the 35 texts grows from 8 ANSI bytes to 16 bytes, so text 2 moves from 1336 + 16
        // = 1352 to 1336 + 32 = 1368.
        const uint8_t *a = in + 1336 + 8 * i;
        uint8_t *w = out + 1336 + 16 * i;
        if (!a[0]) continue;  // an empty text stays empty, whatever follows its first byte
        wchar_t text[9] = {};
        AnsiFieldToWide(a, 8, text, 9);
        le::PutWStr(w, 8, text);
    }
}

// Measures first, then converts. Because the length is passed, no terminator is expected or
// counted. Length 0 is handled apart, as MultiByteToWideChar treats it as an error; a failed
// conversion also gives an empty string.
std::wstring AnsiToWide(const uint8_t *p, size_t n)
{
    if (!n) return std::wstring();
    const int len = MultiByteToWideChar(CP_ACP, 0, reinterpret_cast<const char *>(p), int(n), nullptr, 0);
    std::wstring s(size_t(len > 0 ? len : 0), L'\0');
    if (len > 0) MultiByteToWideChar(CP_ACP, 0, reinterpret_cast<const char *>(p), int(n), s.data(), len);
    return s;
}

// A text block of n bytes as the composer keeps texts: zero-filled with room for a terminator.
wchar_t *TextBlock(const uint8_t *p, uint32_t n, bool bAnsi)
{
    // n counts bytes in the file, not characters. "ABC" is 3 bytes in the ANSI form and 6 in the
    // wide form; both end in an 8-byte block. The caller owns the block, and null means that no
    // memory was left.
    if (bAnsi) {
        const std::wstring s = AnsiToWide(p, n);
        auto *t = static_cast<wchar_t *>(AllocPtr((s.size() + 1) * sizeof(wchar_t)));
        if (t) memcpy(t, s.data(), s.size() * sizeof(wchar_t));
        return t;
    }
    auto *t = static_cast<wchar_t *>(AllocPtr(size_t(n) + 2));
    if (t) memcpy(t, p, n);
    return t;
}

// A cursor over the bytes of a file that never reads past the end.
struct Reader {
    const uint8_t *p;
    size_t n, at = 0;
    size_t Left() const { return n - at; }
    const uint8_t *Take(size_t len)
    {
        // Compares with what is left instead of adding to the position, so a huge length cannot
        // wrap round. On failure the position does not move.
        if (len > Left()) return nullptr;
        const uint8_t *q = p + at;
        at += len;
        return q;
    }
    // Leaves *v untouched when fewer than four bytes remain.
    bool U32(uint32_t *v)
    {
        const uint8_t *q = Take(4);
        if (q) *v = le::U32(q);
        return q != nullptr;
    }
};

void *BlockCopy(const uint8_t *p, size_t n)
{
    void *b = AllocPtr(n);
    if (b) memcpy(b, p, n);
    return b;
}

// A file written in full or not at all.
class FileOut {
public:
    explicit FileOut(const wchar_t *target) : target_(target)
    {
        // A read-only file is not replaced: that is a file that cannot be created, not a short write.
        const DWORD attributes = GetFileAttributesW(target);
        // Returning here leaves the handle invalid, so Open() is false and the writer reports
        // PCF_CREATE.
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) return;
        // The file being written takes a name no file has, so no file of the user's is overwritten
        // or removed on the way.
        for (int n = 0; n < 1000 && h_ == INVALID_HANDLE_VALUE; ++n) {
            // Tries "name.writing", then "name.writing1" up to "name.writing999". The file sits
            // beside the target, so the final move is a rename within one folder.
            tmp_ = target_ + L".writing" + (n ? std::to_wstring(n) : std::wstring());
            h_ = CreateFileW(tmp_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (h_ != INVALID_HANDLE_VALUE) break;
            const DWORD e = GetLastError();
            // Access denied counts as a taken name only if something with that name exists;
            // otherwise the folder itself refuses new files and further names would not help.
            const bool taken = e == ERROR_FILE_EXISTS || e == ERROR_ALREADY_EXISTS ||
                               (e == ERROR_ACCESS_DENIED && GetFileAttributesW(tmp_.c_str()) != INVALID_FILE_ATTRIBUTES);
            if (!taken) break;
        }
        created_ = h_ != INVALID_HANDLE_VALUE;
    }
    ~FileOut()
    {
        // The handle was opened without sharing, so it must be closed before the file can be
        // deleted. Only a file created here and not yet moved into place is removed.
        if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
        if (created_ && !committed_) DeleteFileW(tmp_.c_str());
    }
    bool Open() const { return h_ != INVALID_HANDLE_VALUE; }
    bool Write(const void *p, size_t n)
    {
        // A failure sticks: later writes do nothing and Commit refuses, so callers may ignore the
        // results in between. A length of 0 succeeds without touching p, which may then be null.
        if (!ok_) return false;
        const auto *b = static_cast<const uint8_t *>(p);
        while (n) {
            // WriteFile takes a 32-bit count, so large blocks go out in pieces of at most 256 MB.
            DWORD chunk = n > 0x10000000 ? 0x10000000 : DWORD(n), done = 0;
            if (!WriteFile(h_, b, chunk, &done, nullptr) || done != chunk) return ok_ = false;
            b += chunk;
            n -= chunk;
        }
        return true;
    }
    bool U32(uint32_t v)
    {
        uint8_t b[4];
        le::PutU32(b, v);
        return Write(b, 4);
    }
    // Flushes to the disk before the rename, so the old file is not replaced by one whose data is
    // still only in the cache. If the move fails, committed_ stays false and the destructor
    // deletes the temporary file.
    bool Commit()
    {
        if (!ok_ || !FlushFileBuffers(h_)) return false;
        CloseHandle(h_);
        h_ = INVALID_HANDLE_VALUE;
        if (!MoveFileExW(tmp_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return false;
        return committed_ = true;
    }

private:
    std::wstring target_, tmp_;
    HANDLE h_ = INVALID_HANDLE_VALUE;
    bool ok_ = true, committed_ = false, created_ = false;
};

} // namespace

// Reads 16 bytes, which the caller must have checked for; the terminator in the table is not
// compared. An unknown start gives version 0 and no card.
int PcMagicVersion(const uint8_t *magic16, bool *pbCard)
{
    for (const Magic &m : kMagics)
        if (memcmp(magic16, m.text, 16) == 0) {
            if (pbCard) *pbCard = m.card;
            return m.version;
        }
    if (pbCard) *pbCard = false;
    return 0;
}

void PcImageToBytes(uint8_t *out, const PC_IMAGE &o)
{
    // Clears the record first, so bytes without a field are written as zeros instead of leftovers
    // from the buffer. The picture is not part of the record; the writer puts its length and data
    // after it.
    memset(out, 0, PC_OBJECT_RECORD_SIZE);
    PutRect(out + 4, o.rc);
    le::PutI32(out + 20, o.crTransparent);
    le::PutI32(out + 24, o.bBackground);
    le::PutI32(out + 28, o.nPage);
}

void PcImageFromBytes(PC_IMAGE &o, const uint8_t *in)
{
    // Resets the whole object, so a block it still held would be lost; ReadPcFileContent attaches
    // the picture afterwards.
    o = PC_IMAGE{};
    o.rc = GetRect(in + 4);
    o.crTransparent = le::I32(in + 20);
    o.bBackground = le::I32(in + 24);
    o.nPage = le::I32(in + 28);
}

void PcTextToBytes(uint8_t *out, const PC_TEXT &o)
{
    memset(out, 0, PC_OBJECT_RECORD_SIZE);
    PutRect(out, o.rc);
    LogFontWToBytes(out + 20, o.lf);
    le::PutU32(out + 112, o.cr);
    le::PutI32(out + 116, o.bVertical);
    le::PutI32(out + 120, o.nPage);
    le::PutI32(out + 124, o.bColon);
}

void PcTextFromBytes(PC_TEXT &o, const uint8_t *in, bool bOldLayout)
{
    o = PC_TEXT{};
    o.rc = GetRect(in);
    // LOGFONTA takes 60 bytes and LOGFONTW 92, so every field after the font sits 32 bytes earlier
    // in the old layout: the colour is at 20 + 60 = 80 instead of 20 + 92 = 112.
    if (bOldLayout) {
        LogFontAFromBytes(o.lf, in + 20);
        o.cr = le::U32(in + 80);
        o.bVertical = le::I32(in + 84);
        o.nPage = le::I32(in + 88);
        o.bColon = le::I32(in + 92);
    } else {
        LogFontWFromBytes(o.lf, in + 20);
        o.cr = le::U32(in + 112);
        o.bVertical = le::I32(in + 116);
        o.nPage = le::I32(in + 120);
        o.bColon = le::I32(in + 124);
    }
}

void PcFxTextToBytes(uint8_t *out, const PC_FXTEXT &o)
{
    memset(out, 0, PC_OBJECT_RECORD_SIZE);
    // Stores only the numbers of guide points; the points follow the text in the file, and the
    // reader sizes its two arrays from these numbers.
    le::PutI32(out + 8, o.nGuide1);
    le::PutI32(out + 12, o.nGuide2);
    LogFontWToBytes(out + 20, o.lf);
    le::PutU32(out + 112, o.cr);
    le::PutI32(out + 116, GetFxTextPage(o));
}

void PcFxTextFromBytes(PC_FXTEXT &o, const uint8_t *in, bool bOldLayout)
{
    o = PC_FXTEXT{};
    o.nGuide1 = le::I32(in + 8);
    o.nGuide2 = le::I32(in + 12);
    if (bOldLayout) {
        LogFontAFromBytes(o.lf, in + 20);
        o.cr = le::U32(in + 80);
        SetFxTextPage(o, le::I32(in + 84));
    } else {
        LogFontWFromBytes(o.lf, in + 20);
        o.cr = le::U32(in + 112);
        SetFxTextPage(o, le::I32(in + 116));
    }
}

// Rebuilds the block piece by piece, since each of its 24 fonts before the grid pages grows by 32
// bytes: the pages move from 1496 to 1496 + 24 * 32 = 2264. The two buffers must not overlap.
void ConvertPcLayoutBlock(uint8_t *out, const uint8_t *in)
{
    memset(out, 0, PC_LAYOUT_BLOCK_SIZE);
    memcpy(out, in, 8);
    for (int i = 0; i < 4; ++i) {  // {LOGFONT; COLORREF}
        ConvertLogFont(out + 8 + 96 * i, in + 8 + 64 * i);
        memcpy(out + 8 + 96 * i + 92, in + 8 + 64 * i + 60, 4);
    }
    // Four groups of three fonts follow one another without gaps: 3 * 60 = 180 bytes apart in the
    // old block and 3 * 92 = 276 in the new one.
    const uint32_t threesNew[] = {392, 668, 944, 1220}, threesOld[] = {264, 444, 624, 804};
    for (int g = 0; g < 4; ++g)
        for (int i = 0; i < 3; ++i) ConvertLogFont(out + threesNew[g] + 92 * i, in + threesOld[g] + 60 * i);
    ConvertLogFont(out + 1496, in + 984);
    memcpy(out + 1588, in + 1044, 4);
    ConvertLogFont(out + 1592, in + 1048);
    memcpy(out + 1684, in + 1108, 4);
    for (int i = 0; i < 3; ++i) {
        ConvertLogFont(out + 1688 + 92 * i, in + 1112 + 60 * i);
        ConvertLogFont(out + 1964 + 92 * i, in + 1292 + 60 * i);
    }
    memcpy(out + 2240, in + 1472, 4 + 16 + 4);  // int, RECT, int
    for (int i = 0; i < 6; ++i) ConvertGridPage(out + 2264 + PC_GRID_PAGE_SIZE * i, in + 1496 + PC_GRID_PAGE_OLD_SIZE * i);
}

// Decides whether a block can be taken as a picture: either an animation the library recognises,
// or a bitmap whose header, colour table and pixels all fit in the block's length. Small values
// that are not real addresses are refused before anything is read through them.
bool IsPictureBlock(const void *block)
{
    if (!block || reinterpret_cast<uintptr_t>(block) < CORVELL_NOT_A_BLOCK) return false;
    if (IsThisAnimation(block)) return true;
    const size_t len = GetPtrLen(block);
    if (len < sizeof(BITMAPINFOHEADER)) return false;
    const auto *p = static_cast<const uint8_t *>(block);
    const uint32_t size = le::U32(p), compression = le::U32(p + 16), used = le::U32(p + 32);
    const int32_t w = le::I32(p + 4), h = le::I32(p + 8);
    const int bits = le::U16(p + 14);
    // A negative height means rows stored from the top. INT32_MIN is refused first because
    // negating it would overflow.
    if (size < 40 || size > len || w <= 0 || h == 0 || h == INT32_MIN || w > 30000 || (h < 0 ? -h : h) > 30000)
        return false;
    // Uncompressed pixels of every depth the library draws; 16- and 32-bit pixels may carry their
    // colour masks (three after a 40-byte header).
    const bool masked = compression == BI_BITFIELDS && (bits == 16 || bits == 32);
    if ((compression != BI_RGB && !masked) || (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return false;
    // Up to 8 bits, a colour count of 0 or one that is too large means the full table, such as 256
    // entries at 8 bits. Deeper pictures add whatever count the header gives.
    const uint64_t colours = bits <= 8 ? (used && used <= (1u << bits) ? used : (1u << bits)) : used;
    const uint64_t masks = masked && size == sizeof(BITMAPINFOHEADER) ? 12 : 0;
    // Rows are padded to four bytes: 5 pixels at 24 bits are 120 bits, giving (120 + 31) / 32 * 4
    // = 16 bytes. The 64-bit sums keep large sizes from wrapping round.
    const uint64_t stride = (uint64_t(w) * bits + 31) / 32 * 4;
    return size + masks + colours * 4 + stride * uint64_t(h < 0 ? -h : h) <= len;
}

PC_FILE_CONTENT::~PC_FILE_CONTENT() { Clear(); }

// The content owns the blocks its objects point to. Code that takes a block over must null the
// pointer here or empty the list, otherwise the block is freed under it.
void PC_FILE_CONTENT::Clear()
{
    for (PC_IMAGE &o : images) {
        FreePtr(&o.lpDib);
        FreePtr(&o.lpDib2);
    }
    for (PC_TEXT &o : texts) FreePtr(&o.lpText);
    for (PC_FXTEXT &o : fxTexts) {
        FreePtr(&o.pGuide1);
        FreePtr(&o.pGuide2);
        FreePtr(&o.pszText);
    }
    images.clear();
    texts.clear();
    fxTexts.clear();
}

// Returns PCF_OK or the reason for failure. After a failure the three lists are empty, but the
// version, orientation, paper and layout fields may already hold what was read.
int ReadPcFileContent(const wchar_t *path, bool bCard, PC_FILE_CONTENT *out)
{
    out->Clear();
    DWORD len = 0;
    void *whole = LoadFile(path, &len);
    if (!whole) return PCF_OPEN;
    // Frees the loaded bytes on every return; the objects therefore keep copies and never point
    // into the file.
    struct Free {
        void *p;
        ~Free() { FreePtr(&p); }
    } freeWhole{whole};
    Reader r{static_cast<const uint8_t *>(whole), len};
    if (len < 16) return PCF_SHORT;
    bool card = false;
    const int version = PcMagicVersion(r.p, &card);
    // A valid file of the other sort is refused as well: a card is not opened as a composer file,
    // nor the reverse.
    if (!version || card != bCard) return bCard ? PCF_NOT_CARD : PCF_NOT_PC;

    // Versions 1 and 2 have a shorter header with neither a free-form text count nor a layout
    // block. Independently of that, versions 1 to 4 use the ANSI records.
    const bool bigHeader = version >= 3, oldLayout = version < 5;
    const uint8_t *hdr = r.Take(bigHeader ? PC_FILE_HEADER_SIZE : PC_FILE_HEADER_OLD_SIZE);
    if (!hdr) return PCF_DAMAGED;
    const uint32_t nImages = le::U32(hdr + kImages), nTexts = le::U32(hdr + kTexts);
    const uint32_t nFx = bigHeader ? le::U32(hdr + kFx) : 0;
    // Every object takes at least its record and one byte count: the counts must fit.
    const uint64_t least = uint64_t(nImages) + nTexts + nFx;
    // Checked before the reserves below, so a damaged count cannot ask for a huge amount of
    // memory. The sum is 64-bit, as three 32-bit counts could wrap.
    if (least * (PC_OBJECT_RECORD_SIZE + 4) > r.Left()) return PCF_DAMAGED;

    PC_FILE_CONTENT &c = *out;
    c.nVersion = version;
    c.bCard = card;
    c.nOrientation = le::I32(hdr + kOrientation) ? 1 : 0;
    c.crPaper = le::U32(hdr + kPaper);
    c.bHasLayout = bigHeader;
    if (bigHeader) {
        c.layout.resize(PC_LAYOUT_BLOCK_SIZE);
        if (oldLayout) ConvertPcLayoutBlock(c.layout.data(), hdr + kLayout);
        else memcpy(c.layout.data(), hdr + kLayout, PC_LAYOUT_BLOCK_SIZE);
    }
    auto fail = [&](int why) {
        c.Clear();
        return why;
    };
    c.images.reserve(nImages);
    for (uint32_t i = 0; i < nImages; ++i) {
        const uint8_t *rec = r.Take(PC_OBJECT_RECORD_SIZE);
        uint32_t n = 0;
        if (!rec || !r.U32(&n) || n > r.Left()) return fail(PCF_DAMAGED);
        PC_IMAGE o;
        PcImageFromBytes(o, rec);
        o.lpDib = BlockCopy(r.Take(n), n);
        // A stored length of 0 is not reported as lack of memory; it goes on to the picture check.
        if (!o.lpDib && n) return fail(PCF_MEMORY);
        if (!IsPictureBlock(o.lpDib)) {
            FreePtr(&o.lpDib);
            return fail(PCF_DAMAGED);
        }
        c.images.push_back(o);
    }
    c.texts.reserve(nTexts);
    for (uint32_t i = 0; i < nTexts; ++i) {
        const uint8_t *rec = r.Take(PC_OBJECT_RECORD_SIZE);
        uint32_t n = 0;
        if (!rec || !r.U32(&n) || n > r.Left()) return fail(PCF_DAMAGED);
        PC_TEXT o;
        PcTextFromBytes(o, rec, oldLayout);
        // For texts of versions 1 and 2 the page number in the record is ignored and page 0 is
        // used.
        if (version <= 2) o.nPage = 0;
        o.lpText = TextBlock(r.Take(n), n, oldLayout);
        if (!o.lpText) return fail(PCF_MEMORY);
        c.texts.push_back(o);
    }
    c.fxTexts.reserve(nFx);
    for (uint32_t i = 0; i < nFx; ++i) {
        const uint8_t *rec = r.Take(PC_OBJECT_RECORD_SIZE);
        uint32_t n = 0;
        if (!rec || !r.U32(&n) || n > r.Left()) return fail(PCF_DAMAGED);
        PC_FXTEXT o;
        PcFxTextFromBytes(o, rec, oldLayout);
        o.pszText = TextBlock(r.Take(n), n, oldLayout);
        if (!o.pszText) return fail(PCF_MEMORY);
        // A point takes 8 bytes, so counts of 3 and 2 need 24 + 16 = 40 bytes. The sizes are
        // worked out in 64 bits; negative counts are caught by the test that follows.
        const uint64_t g1 = uint64_t(uint32_t(o.nGuide1)) * 8, g2 = uint64_t(uint32_t(o.nGuide2)) * 8;
        if (o.nGuide1 < 0 || o.nGuide2 < 0 || g1 + g2 > r.Left()) {
            FreePtr(&o.pszText);
            return fail(PCF_DAMAGED);
        }
        POINT *guides[2] = {nullptr, nullptr};
        const uint64_t bytes[2] = {g1, g2};
        for (int k = 0; k < 2; ++k) {
            const uint8_t *pts = r.Take(size_t(bytes[k]));
            const size_t count = size_t(bytes[k] / 8);
            // An empty guide still gets a block of one point, so a null pointer can only mean that
            // memory ran out.
            guides[k] = static_cast<POINT *>(AllocPtr(count ? count * sizeof(POINT) : sizeof(POINT)));
            if (!guides[k]) break;
            for (size_t j = 0; j < count; ++j) guides[k][j] = POINT{le::I32(pts + 8 * j), le::I32(pts + 8 * j + 4)};
        }
        o.pGuide1 = guides[0];
        o.pGuide2 = guides[1];
        // Added to the list before the memory check, so that on failure Clear also frees the text
        // and a guide already allocated.
        c.fxTexts.push_back(o);
        if (!guides[0] || !guides[1]) return fail(PCF_MEMORY);
    }
    return PCF_OK;
}

int WritePcFileContent(const wchar_t *path, bool bCard, int nOrientation, COLORREF crPaper, const uint8_t *layout,
                       const PC_IMAGE *images, int nImages, const PC_TEXT *texts, int nTexts, const PC_FXTEXT *fx,
                       int nFx)
{
    FileOut f(path);
    if (!f.Open()) return PCF_CREATE;
    // An image without its picture has nothing to store; it is left out.
    int nStored = 0;
    // Must use the same test as the loop that writes the pictures; otherwise the count in the
    // header would not match the records and the reader would lose its place.
    for (int i = 0; i < nImages; ++i)
        if (images[i].lpDib) ++nStored;
    std::vector<uint8_t> hdr(PC_FILE_HEADER_SIZE, 0);
    memcpy(hdr.data(), bCard ? kCurrentCardMagic : kCurrentMagic, 16);
    le::PutU32(hdr.data() + kImages, uint32_t(nStored));
    le::PutU32(hdr.data() + kTexts, uint32_t(nTexts));
    le::PutI32(hdr.data() + kOrientation, nOrientation);
    le::PutU32(hdr.data() + kPaper, crPaper);
    le::PutU32(hdr.data() + kFx, uint32_t(nFx));
    memcpy(hdr.data() + kLayout, layout, PC_LAYOUT_BLOCK_SIZE);
    // The results of the writes are not checked one by one, since FileOut remembers a failure and
    // Commit reports it as PCF_WRITE at the end.
    f.Write(hdr.data(), hdr.size());
    uint8_t rec[PC_OBJECT_RECORD_SIZE];
    for (int i = 0; i < nImages; ++i) {
        if (!images[i].lpDib) continue;
        PcImageToBytes(rec, images[i]);
        const DWORD n = GetPtrLen(images[i].lpDib);
        f.Write(rec, sizeof rec) && f.U32(n) && f.Write(images[i].lpDib, n);
    }
    auto writeText = [&](const wchar_t *t) {
        // The length is in bytes and leaves out the terminator, which TextBlock supplies again on
        // reading. A missing text is stored as length 0.
        const size_t chars = t ? wcslen(t) : 0;
        return f.U32(uint32_t(chars * 2)) && f.Write(t, chars * 2);
    };
    for (int i = 0; i < nTexts; ++i) {
        PcTextToBytes(rec, texts[i]);
        f.Write(rec, sizeof rec) && writeText(texts[i].lpText);
    }
    for (int i = 0; i < nFx; ++i) {
        PcFxTextToBytes(rec, fx[i]);
        f.Write(rec, sizeof rec) && writeText(fx[i].pszText);
        // All points of the first guide come before those of the second, with no count between
        // them, in the order in which the reader takes them.
        for (const auto &[pts, count] : {std::pair{fx[i].pGuide1, fx[i].nGuide1}, std::pair{fx[i].pGuide2, fx[i].nGuide2}})
            for (int j = 0; j < count; ++j) {
                uint8_t b[8];
                le::PutI32(b, pts[j].x);
                le::PutI32(b + 4, pts[j].y);
                f.Write(b, 8);
            }
    }
    // The layout goes out a second time behind the objects. ReadPcFileContent takes it from the
    // header and stops after the last free-form text.
    f.Write(layout, PC_LAYOUT_BLOCK_SIZE);
    return f.Commit() ? PCF_OK : PCF_WRITE;
}
