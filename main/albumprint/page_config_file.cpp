// The page-configuration file: its header, frame records, thumbnail and background pictures.
#include "main/albumprint/page_config_file.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/startup/app_log.h"
#include "main/startup/message_boxes.h"
#include "main/albumwindow/album_geometry.h"
#include "shared/album_profile/album_records.h"
#include "shared/le_bytes.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/pictures.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/scoped_handles.h"
#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kEntries = 32;  // header offset of the first picture entry
static_assert(kEntries + kPageCfgMaxImages * kLayoutImageEntrySize == kPageCfgHeaderSize, "header is 8,224 bytes");
static_assert(kFrameGeomFileSize == ABM_FRAME_GEOM_SIZE && kPageCfgRecordSize == ABM_OLD_FRAME_SIZE, "the frame record's");

void PutSrect(uint8_t *p, const SRECT &r)
{
    le::PutI16(p, r.left);
    le::PutI16(p + 2, r.top);
    le::PutI16(p + 4, r.right);
    le::PutI16(p + 6, r.bottom);
}
SRECT GetSrect(const uint8_t *p) { return SRECT{le::I16(p), le::I16(p + 2), le::I16(p + 4), le::I16(p + 6)}; }

bool ReadExactly(HANDLE f, void *buf, DWORD n)
{
    DWORD got = 0;
    return n == 0 || (ReadFile(f, buf, n, &got, nullptr) && got == n);
}

constexpr uint32_t kRecGeom = 332;  // where a frame record's geometry block lies
constexpr uint32_t kRecFrameRect = kRecGeom + 2;

// A frame rectangle without area, or one wholly off the spread, read, becomes the middle of
// the spread, where the album's opening puts such a frame; the file itself stays as it is. A
// frame partly off the spread is taken as it stands: the album window lets the user drag a
// frame there, and the layouts saved from it hold such frames.
void PlaceEmptyRecordFrames(std::vector<std::vector<uint8_t>> &records)
{
    for (auto &r : records) {
        const SRECT rc = GetSrect(r.data() + kRecFrameRect);
        if (rc.left >= rc.right || rc.top >= rc.bottom || rc.right < 1 || rc.bottom < 1 || rc.left > 999 ||
            rc.top > 999)
            PutSrect(r.data() + kRecFrameRect, SRECT{300, 300, 700, 700});
    }
}

// The background pictures are read from the offset of entry 0 on; a zero offset means the
// file draws none, whatever the count and the entries say.
bool PicturesInUse(const PAGE_CONFIG_HEADER &h) { return h.nImages > 0 && h.entry[0].nOffset != 0; }

} // namespace

bool IsPageCfgTag(const uint8_t *in) { return memcmp(in, kPageCfgTag, kPageCfgTagCompared) == 0; }

void PageCfgHeaderToBytes(uint8_t *out, const PAGE_CONFIG_HEADER &h)
{
    memset(out, 0, kPageCfgHeaderSize);
    memcpy(out, kPageCfgTag, kPageCfgTagCompared);  // byte 15 stays zero, as written
    le::PutI32(out + 16, h.nFrames);
    le::PutI32(out + 20, h.nThumbOffset);
    le::PutI32(out + 24, h.nThumbSize);
    le::PutI32(out + 28, h.nImages);
    for (uint32_t i = 0; i < kPageCfgMaxImages; ++i) {
        uint8_t *e = out + kEntries + i * kLayoutImageEntrySize;
        le::PutI32(e, h.entry[i].nOffset);
        le::PutI32(e + 4, h.entry[i].nSize);
        le::PutI32(e + 8, h.entry[i].crTransparent);
        PutSrect(e + 12, h.entry[i].rc);
    }
}

int PageCfgHeaderFromBytes(PAGE_CONFIG_HEADER &h, const uint8_t *in)
{
    h = PAGE_CONFIG_HEADER{};
    h.nFrames = le::I32(in + 16);
    h.nThumbOffset = le::I32(in + 20);
    h.nThumbSize = le::I32(in + 24);
    h.nImages = le::I32(in + 28);
    for (uint32_t i = 0; i < kPageCfgMaxImages; ++i) {
        const uint8_t *e = in + kEntries + i * kLayoutImageEntrySize;
        h.entry[i].nOffset = le::I32(e);
        h.entry[i].nSize = le::I32(e + 4);
        h.entry[i].crTransparent = le::I32(e + 8);
        h.entry[i].rc = GetSrect(e + 12);
    }
    return IsPageCfgTag(in) ? 1 : 0;
}

// The geometry block is the frame record's (shared/album_profile): one codec for both.
int FrameGeomToFile(uint8_t *out, const FRAME_GEOM *g)
{
    if (!out || !g) return 0;
    ABM_FRAME f{};
    PutFrameGeom(&f, *g);
    AbmFrameGeomToBytes(out, f);
    return 1;
}

int FrameGeomFromFile(FRAME_GEOM *g, const uint8_t *in)
{
    if (!g || !in) return 0;
    ABM_FRAME f{};
    AbmFrameGeomFromBytes(f, in);
    *g = TakeFrameGeom(f);
    return 1;
}

FRAME_GEOM TakeFrameGeom(const ABM_FRAME &f) { return FRAME_GEOM{f.nPage, f.rcFrame, f.rcMemo, f.lfMemo, f.crMemo}; }

void PutFrameGeom(ABM_FRAME *f, const FRAME_GEOM &g)
{
    f->nPage = g.nPage;
    f->rcFrame = g.rcFrame;
    f->rcMemo = g.rcMemo;
    f->lfMemo = g.lfMemo;
    f->crMemo = g.crMemo;
}

PageCfgRead ReadPageConfigHeader(const wchar_t *path, PAGE_CONFIG_HEADER *out)
{
    PAGE_CONFIG_HEADER scratch{};
    PAGE_CONFIG_HEADER &h = out ? *out : scratch;
    h = PAGE_CONFIG_HEADER{};
    ScopedHandle f(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!f.ok()) {
        const DWORD e = GetLastError();
        return e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND ? PAGECFG_MISSING : PAGECFG_UNREADABLE;
    }
    std::vector<uint8_t> head(kPageCfgHeaderSize);
    if (!ReadExactly(f.get(), head.data(), kPageCfgHeaderSize)) return PAGECFG_SHORT;
    if (!PageCfgHeaderFromBytes(h, head.data())) return PAGECFG_FOREIGN;
    if (h.nFrames < 1 || h.nFrames > kPageCfgMaxFrames || h.nImages < 0 || h.nImages > int32_t(kPageCfgMaxImages))
        return PAGECFG_BAD;
    return PAGECFG_OK;
}

PageCfgRead ReadPageConfigFile(const wchar_t *path, PAGE_CONFIG_FILE *out, int bFull)
{
    PAGE_CONFIG_FILE scratch;
    PAGE_CONFIG_FILE &pc = out ? *out : scratch;
    pc = PAGE_CONFIG_FILE{};
    ScopedHandle f(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!f.ok()) {
        const DWORD e = GetLastError();
        return e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND ? PAGECFG_MISSING : PAGECFG_UNREADABLE;
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(f.get(), &size)) return PAGECFG_SHORT;
    const int64_t len = size.QuadPart;
    std::vector<uint8_t> head(kPageCfgHeaderSize);
    if (len < kPageCfgHeaderSize || !ReadExactly(f.get(), head.data(), kPageCfgHeaderSize)) return PAGECFG_SHORT;
    if (!PageCfgHeaderFromBytes(pc.hdr, head.data())) return PAGECFG_FOREIGN;
    const PAGE_CONFIG_HEADER &h = pc.hdr;
    if (h.nFrames < 1 || h.nFrames > kPageCfgMaxFrames || h.nImages < 0 || h.nImages > int32_t(kPageCfgMaxImages))
        return PAGECFG_BAD;
    const int64_t recordsEnd = int64_t(kPageCfgHeaderSize) + int64_t(kPageCfgRecordSize) * h.nFrames;
    if (recordsEnd > len) return PAGECFG_SHORT;
    pc.records.resize(size_t(h.nFrames), std::vector<uint8_t>(kPageCfgRecordSize));
    for (auto &r : pc.records)
        if (!ReadExactly(f.get(), r.data(), kPageCfgRecordSize)) return PAGECFG_SHORT;
    PlaceEmptyRecordFrames(pc.records);
    if (!bFull) return PAGECFG_OK;
    // The thumbnail follows the records, the pictures the thumbnail, back to back.
    if (h.nThumbSize < 0 || h.nThumbOffset != recordsEnd) return PAGECFG_BAD;
    int64_t at = recordsEnd + h.nThumbSize;
    if (at > len) return PAGECFG_SHORT;
    pc.thumb.resize(size_t(h.nThumbSize));
    if (!ReadExactly(f.get(), pc.thumb.data(), DWORD(pc.thumb.size()))) return PAGECFG_SHORT;
    if (!PicturesInUse(h)) {
        // What the header counts is never drawn: the file is read as one without pictures.
        pc.hdr.nImages = 0;
        for (LAYOUT_IMAGE_ENTRY &e : pc.hdr.entry) e = LAYOUT_IMAGE_ENTRY{};
        return PAGECFG_OK;
    }
    for (int32_t i = 0; i < h.nImages; ++i) {
        const LAYOUT_IMAGE_ENTRY &e = h.entry[i];
        if (e.nSize < 0 || e.nOffset != at) return PAGECFG_BAD;
        if (at + e.nSize > len) return PAGECFG_SHORT;
        pc.images.emplace_back(size_t(e.nSize));
        if (!ReadExactly(f.get(), pc.images.back().data(), DWORD(e.nSize))) return PAGECFG_SHORT;
        at += e.nSize;
    }
    return PAGECFG_OK;
}

PageCfgRead ReadPageConfigImages(const wchar_t *path, PAGE_CONFIG_FILE *out, int bDecodable, int *pnLost, int bAnyHeader)
{
    PAGE_CONFIG_FILE scratch;
    PAGE_CONFIG_FILE &pc = out ? *out : scratch;
    pc = PAGE_CONFIG_FILE{};
    if (pnLost) *pnLost = 0;
    ScopedHandle f(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!f.ok()) {
        const DWORD e = GetLastError();
        return e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND ? PAGECFG_MISSING : PAGECFG_UNREADABLE;
    }
    LARGE_INTEGER size{};
    std::vector<uint8_t> head(kPageCfgHeaderSize);
    if (!GetFileSizeEx(f.get(), &size) || !ReadExactly(f.get(), head.data(), kPageCfgHeaderSize)) return PAGECFG_SHORT;
    const bool tagged = PageCfgHeaderFromBytes(pc.hdr, head.data()) != 0;
    PAGE_CONFIG_HEADER &h = pc.hdr;
    if (!bAnyHeader) {
        if (!tagged) return PAGECFG_FOREIGN;
        if (h.nFrames < 1 || h.nFrames > kPageCfgMaxFrames || h.nImages < 0 || h.nImages > int32_t(kPageCfgMaxImages))
            return PAGECFG_BAD;
    }
    // The header holds 32 entries; a count beyond them has no entries to read.
    const int32_t counted = std::min<int32_t>(std::max<int32_t>(h.nImages, 0), int32_t(kPageCfgMaxImages));
    int64_t at = h.entry[0].nOffset;
    LARGE_INTEGER to;
    to.QuadPart = at;
    const bool placed = counted > 0 && at >= int64_t(kPageCfgHeaderSize) && SetFilePointerEx(f.get(), to, nullptr, FILE_BEGIN);
    for (int32_t i = 0; placed && i < counted; ++i) {
        // Where a picture is drawn and its transparent colour are taken as they stand: one
        // placed past the spread is cut by the page, and a colour no pixel has leaves it opaque.
        const LAYOUT_IMAGE_ENTRY &e = h.entry[i];
        if (e.nSize <= 0 || at + e.nSize > size.QuadPart) break;
        std::vector<uint8_t> bytes(size_t(e.nSize));
        if (!ReadExactly(f.get(), bytes.data(), DWORD(e.nSize))) break;
        if (bDecodable) {
            void *dib = DibFromMemoryImage(bytes.data(), DWORD(bytes.size()));
            if (!dib) break;
            FreePtr(&dib);
        }
        pc.images.push_back(std::move(bytes));
        at += e.nSize;
    }
    if (pnLost) *pnLost = std::max<int32_t>(h.nImages, 0) - int32_t(pc.images.size());
    h.nImages = int32_t(pc.images.size());
    for (uint32_t i = uint32_t(h.nImages); i < kPageCfgMaxImages; ++i) h.entry[i] = LAYOUT_IMAGE_ENTRY{};
    return PAGECFG_OK;
}

PageCfgRead CheckPageConfigFile(const wchar_t *path, PAGE_CONFIG_FILE *out)
{
    PAGE_CONFIG_FILE scratch;
    PAGE_CONFIG_FILE &pc = out ? *out : scratch;
    const PageCfgRead r = ReadPageConfigFile(path, &pc, 1);
    if (r != PAGECFG_OK) return r;
    // A file whose pictures lie in it whole may still hold bytes no picture decodes from.
    auto decodes = [](const std::vector<uint8_t> &bytes) {
        void *dib = DibFromMemoryImage(bytes.data(), DWORD(bytes.size()));
        if (!dib) return false;
        FreePtr(&dib);
        return true;
    };
    if (!pc.thumb.empty() && !decodes(pc.thumb)) return PAGECFG_BAD;
    for (const auto &im : pc.images)
        if (!decodes(im)) return PAGECFG_BAD;
    return PAGECFG_OK;
}

int WritePageConfigFile(const wchar_t *path, PAGE_CONFIG_FILE &pc, std::wstring *uncreated)
{
    PAGE_CONFIG_HEADER &h = pc.hdr;
    if (pc.records.empty() || pc.records.size() > size_t(kPageCfgMaxFrames) || pc.images.size() > kPageCfgMaxImages)
        return 0;
    h.nFrames = int32_t(pc.records.size());
    h.nThumbOffset = int32_t(kPageCfgHeaderSize + kPageCfgRecordSize * pc.records.size());
    h.nThumbSize = int32_t(pc.thumb.size());
    h.nImages = int32_t(pc.images.size());
    int32_t at = h.nThumbOffset + h.nThumbSize;
    for (size_t i = 0; i < kPageCfgMaxImages; ++i) {
        if (i < pc.images.size()) {
            h.entry[i].nOffset = at;
            h.entry[i].nSize = int32_t(pc.images[i].size());
            at += h.entry[i].nSize;
        } else {
            h.entry[i] = LAYOUT_IMAGE_ENTRY{};
        }
    }
    std::vector<uint8_t> bytes(kPageCfgHeaderSize);
    PageCfgHeaderToBytes(bytes.data(), h);
    for (auto &r : pc.records) {
        if (r.size() != kPageCfgRecordSize) return 0;
        bytes.insert(bytes.end(), r.begin(), r.end());
    }
    bytes.insert(bytes.end(), pc.thumb.begin(), pc.thumb.end());
    for (auto &im : pc.images) bytes.insert(bytes.end(), im.begin(), im.end());
    std::wstring tmp = std::wstring(path) + L".new";
    HANDLE f = CreateFileW(tmp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) {
        if (uncreated) *uncreated = tmp;
        return 0;
    }
    DWORD done = 0;
    BOOL ok = WriteFile(f, bytes.data(), DWORD(bytes.size()), &done, nullptr) && done == bytes.size();
    CloseHandle(f);
    if (!ok || !MoveFileExW(tmp.c_str(), path, MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileW(tmp.c_str());
        return 0;
    }
    return 1;
}

std::wstring KeepBadPageConfig(HWND owner, const wchar_t *path)
{
    // A file set aside earlier stays: this one takes the first free numbered name.
    std::wstring bad = std::wstring(path) + L".bad";
    for (int n = 2; GetFileAttributesW(bad.c_str()) != INVALID_FILE_ATTRIBUTES && n < 1000; ++n)
        bad = std::wstring(path) + L".bad" + std::to_wstring(n);
    if (!MoveFileExW(path, bad.c_str(), 0)) {
        WriteAppLog(APPLOG_ERROR, L"page_config_file.cpp", __LINE__, L"damaged page configuration %s not set aside (%lu)",
                    path, GetLastError());
        return {};
    }
    WriteAppLog(APPLOG_ERROR, L"page_config_file.cpp", __LINE__, L"damaged page configuration %s kept as %s", path,
                bad.c_str());
    const std::wstring text = std::wstring(L"アルバムのレイアウトのファイル「") + path +
                              L"」は壊れているため使えません。\r\nこのアルバムは標準のレイアウトを使います。\r\n"
                              L"元のファイルは「" + bad + L"」として残してあります。";
    ShowErrorMessage3(owner, text.c_str(), nullptr, 0);
    return bad;
}

BOOL IsPageConfigFile(const wchar_t *path)
{
    PAGE_CONFIG_HEADER h;
    std::vector<uint8_t> head(kPageCfgHeaderSize);
    ScopedHandle f(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!f.ok() || !ReadExactly(f.get(), head.data(), kPageCfgHeaderSize)) return FALSE;
    return PageCfgHeaderFromBytes(h, head.data()) ? TRUE : FALSE;
}

void *LoadLayoutThumbnailDib(const wchar_t *layoutFile)
{
    ScopedHandle f(CreateFileW(layoutFile, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    std::vector<uint8_t> head(kPageCfgHeaderSize);
    if (!f.ok() || !ReadExactly(f.get(), head.data(), kPageCfgHeaderSize)) return nullptr;
    PAGE_CONFIG_HEADER h;
    PageCfgHeaderFromBytes(h, head.data());
    LARGE_INTEGER size{};
    GetFileSizeEx(f.get(), &size);
    if (h.nThumbOffset < int32_t(kPageCfgHeaderSize) || h.nThumbSize <= 0 ||
        int64_t(h.nThumbOffset) + h.nThumbSize > size.QuadPart)
        return nullptr;
    LARGE_INTEGER at;
    at.QuadPart = h.nThumbOffset;
    std::vector<uint8_t> thumb(size_t(h.nThumbSize));
    if (!SetFilePointerEx(f.get(), at, nullptr, FILE_BEGIN) || !ReadExactly(f.get(), thumb.data(), DWORD(thumb.size())))
        return nullptr;
    return DibFromMemoryImage(thumb.data(), DWORD(thumb.size()));
}

HBITMAP LoadLayoutThumbnail(const wchar_t *layoutFile)
{
    void *dib = LoadLayoutThumbnailDib(layoutFile);
    if (!dib) return nullptr;
    HBITMAP bm = BitmapFromDib(dib, nullptr);
    FreePtr(&dib);
    return bm;
}

uint16_t PageConfigHeaderSum(const unsigned char *header)
{
    uint16_t sum = 0;
    for (uint32_t i = 0; i < kPageCfgHeaderSize; ++i) sum = uint16_t(sum + int(int8_t(header[i])) * int(i));
    return sum;
}

uint16_t GetPageConfigSumAndPresence(const ABM_WND *abm_w, BOOL *pbPresent)
{
    *pbPresent = FALSE;
    wchar_t path[MAX_PATH];
    if (!abm_w || !GetAbmPageCfgPath(abm_w, path)) return 0;
    ScopedHandle f(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!f.ok()) {
        // Not there: no second look. Any other failure (a folder of that name, a file held
        // by another program) asks the attributes.
        const DWORD e = GetLastError();
        if (e != ERROR_FILE_NOT_FOUND && e != ERROR_PATH_NOT_FOUND)
            *pbPresent = GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
        return 0;
    }
    *pbPresent = TRUE;
    std::vector<uint8_t> head(kPageCfgHeaderSize);
    if (!ReadExactly(f.get(), head.data(), kPageCfgHeaderSize)) return 0;
    return PageConfigHeaderSum(head.data());
}

uint16_t GetPageConfigSum(const ABM_WND *abm_w)
{
    BOOL present = FALSE;
    return GetPageConfigSumAndPresence(abm_w, &present);
}

void DrawLayoutImages(HDC dc, const ABM_WND *abm_w, const wchar_t *path)
{
    // A damaged picture ends the drawing there; the pictures before it still show.
    PAGE_CONFIG_FILE pc;
    if (!dc || !abm_w || ReadPageConfigImages(path, &pc, 0, nullptr, 1) != PAGECFG_OK) return;
    if (pc.hdr.nImages < 1) return;
    const int uw = GetPageAreaUnitWidth(abm_w), uh = GetPageAreaUnitHeight(abm_w);
    const double zoom = abm_w->nZoom / 100.0;
    const bool rightToLeft = abm_w->PgngOrdr == 1;
    SetStretchBltMode(dc, COLORONCOLOR);
    for (size_t i = 0; i < pc.images.size(); ++i) {
        void *dib = DibFromMemoryImage(pc.images[i].data(), DWORD(pc.images[i].size()));
        if (!dib) return;
        const LAYOUT_IMAGE_ENTRY &e = pc.hdr.entry[i];
        auto scale = [&](int ext, int c) { return int(ext * (zoom * c / 1000.0) + 0.5); };
        const int l = scale(uw, e.rc.left), r = scale(uw, e.rc.right), t = scale(uh, e.rc.top), b = scale(uh, e.rc.bottom);
        int w = 0, h = 0;
        GetDibSize(dib, &w, &h);
        RECT fit{0, 0, w, h};
        GetJustifyedRect(&fit, r - l, b - t, 1);
        const int origin = rightToLeft ? GetPageAreaWidth(abm_w) - r : l;
        const int x = origin + (r - l - fit.right) / 2, y = t + (b - t - fit.bottom) / 2;
        MyDibBlt(dc, x, y, fit.right, fit.bottom, dib, 0, 0, w, h, 100, e.crTransparent, 0);
        FreePtr(&dib);
    }
}
