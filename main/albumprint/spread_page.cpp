// Copying a spread into a memory block and pasting a block into an album.
#include "main/albumprint/spread_page.h"
#include "main/albumprint/spread_ops.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumwindow/album_geometry.h"
#include "main/albumwindow/album_page_background.h"
#include "main/albumwindow/album_pictures.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/albumwindow/album_view.h"
#include "main/composer/composer_commands.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/progress.h"
#include "main/storage/abm_facts.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/frame_attachments.h"
#include "main/viewer/album_loader.h"
#include "main/storage/album_animation_thread.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include "shared/album_profile/album_records.h"
#include "shared/caldrix/photodb.h"
#include "shared/caldrix/zedir.h"
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include <cwchar>

namespace {

enum Part { PART_PICTURE, PART_IMAGE, PART_MEMO, PART_SOUND, PART_XLS, PART_NSD, PART_RTF, PART_XML, PART_COUNT };
// The frame flag that announces each attached part (the picture and image parts are announced
// by the record's picture field).
constexpr int kPartFlag[PART_COUNT] = {-1, -1, 1, 0, 14, 15, 16, 17};
constexpr int kMaxItems = 1025;

void PutU32(std::vector<uint8_t> &out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
uint32_t GetU32(const uint8_t *p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

void PutPart(std::vector<uint8_t> &out, const void *data, size_t len)
{
    PutU32(out, uint32_t(len));
    const auto *p = static_cast<const uint8_t *>(data);
    out.insert(out.end(), p, p + len);
}

// A file's bytes; false when it does not exist or cannot be read.
bool ReadWhole(const wchar_t *path, std::vector<uint8_t> *out)
{
    if (!path[0] || CheckFileExistence(path) != 1) return false;
    DWORD len = 0;
    void *data = LoadFile(path, &len);
    if (!data) return false;
    out->assign(static_cast<uint8_t *>(data), static_cast<uint8_t *>(data) + len);
    FreePtr(&data);
    return true;
}

bool IsShowingSpread(const ABM_WND *a)
{
    if (!a || !a->hWnd || !a->lpFrame) return false;
    const ABM_VIEW *v = GetAbmView(a);
    return v && !v->bFrontCover && !v->bBackCover;
}

// false when the name with that extension would not fit.
bool WithExtension(const wchar_t *path, const wchar_t *ext, wchar_t *out)
{
    wcsncpy(out, path, MAX_PATH - 1);
    out[MAX_PATH - 1] = 0;
    return ChangeFileExtension(out, ext) != FALSE;
}

// Appends one frame of the spread with its parts; a frame whose picture cannot be read goes in
// as an empty frame, an attachment that cannot be read is left out (and unannounced).
void AppendFrameItem(ABM_WND *a, int k, std::vector<uint8_t> &out)
{
    ABM_FRAME f = a->lpFrame[k];
    f.nPage = 0;
    std::vector<uint8_t> parts[PART_COUNT];
    bool have[PART_COUNT] = {};
    wchar_t path[MAX_PATH] = L"", imagePath[MAX_PATH] = L"";
    const bool picture = HasFrameImage(a, k) && GetFrameFilePath(a, k, imagePath) && ReadWhole(imagePath, &parts[PART_IMAGE]);
    for (int b : {0, 1, 12, 14, 15, 16, 17}) SetFrameFlag(&f, b, FALSE);
    f.szText[0] = 0;
    if (picture) {
        have[PART_PICTURE] = have[PART_IMAGE] = true;
        if (f.hImage && f.hImage != ABM_THUMB_IN_FILE) {
            const auto *p = static_cast<const uint8_t *>(f.hImage);
            parts[PART_PICTURE].assign(p, p + GetPtrLen(f.hImage));
        }
        if (GetFrameTxtPath(a, k, path) && ReadWhole(path, &parts[PART_MEMO])) have[PART_MEMO] = true;
        if (GetFrameWavPath(a, k, path) && ReadWhole(path, &parts[PART_SOUND])) {
            have[PART_SOUND] = true;
            wcsncpy(f.szText, GetFileExtension(path), 14);
            f.szText[14] = 0;
            wchar_t time[32] = L"";
            if (ImageTimeStr(path, time)) wcsncpy(f.szShootDate, time, 14);
            f.szShootDate[14] = 0;
        }
        // The drawing link goes as what it is: a spreadsheet or a drawing file. Any other file
        // the link path names (a browsed bookshelf names the frame's information file) is no
        // link part; the information goes as its own part.
        if (IsFrameSankouzu(a, k) && GetFrameDrawLinkPath(a, k, path)) {
            const wchar_t *ext = GetFileExtension(path);
            const int part = !_wcsicmp(ext, L"XLS") ? PART_XLS : !_wcsicmp(ext, L"NSD") ? PART_NSD : -1;
            if (part >= 0 && ReadWhole(path, &parts[part])) have[part] = true;
        }
        if (GetFrameTxtPath(a, k, path)) {
            ChangeFileExtension(path, L"rtf");
            if (ReadWhole(path, &parts[PART_RTF])) have[PART_RTF] = true;
        }
        if (GetFrameXmlPath(a, k, path) && ReadWhole(path, &parts[PART_XML])) have[PART_XML] = true;
        for (int p = PART_MEMO; p < PART_COUNT; ++p) SetFrameFlag(&f, kPartFlag[p], have[p]);
    } else {
        f.szFile[0] = 0;
        f.nKind = 0;
    }
    const size_t at = out.size();
    out.resize(at + ABM_FRAME_SIZE);
    AbmFrameToBytes(out.data() + at, f);
    if (picture) out[at] = 1;  // the picture field: parts follow
    for (int p = 0; p < PART_COUNT; ++p)
        if (have[p]) PutPart(out, parts[p].data(), parts[p].size());
}

bool AppendBackgroundItem(ABM_WND *a, std::vector<uint8_t> &out)
{
    ABM_VIEW *v = GetAbmView(a);
    HDC dc = GetDC(a->hWnd);
    const int ready = PrepareAbmBackground(dc, a);
    ReleaseDC(a->hWnd, dc);
    if (!ready || !v || !v->hPageBack) return false;
    void *dib = DibFromBitmap(v->hPageBack, nullptr, 24);
    if (!dib) return false;
    // The background is kept pixel for pixel, through a temporary file; the frame's name takes
    // the extension of what was written.
    void *jpeg = nullptr;
    wchar_t dir[MAX_PATH], tmp[MAX_PATH], ext[16] = L"";
    if (MyGetTempPath(dir) && CreateTolvarTempFileName(dir, tmp)) {
        if (SaveDibWithLosslessJpeg(tmp, dib) && DefineFileExtension(tmp, ext)) jpeg = LoadFile(tmp, nullptr);
        DeleteFileW(tmp);
    }
    FreePtr(&dib);
    void *nullThumb = CreateNullThumbBlock();
    if (!jpeg || !nullThumb) {
        FreePtr(&jpeg);
        FreePtr(&nullThumb);
        return false;
    }
    ABM_FRAME f{};
    _snwprintf(f.szFile, 259, L"back.%ls", ext);
    f.nKind = 164;
    f.rcFrame = SRECT{0, 0, 1000, 1000};
    SetFrameFlag(&f, 12, TRUE);
    const size_t at = out.size();
    out.resize(at + ABM_FRAME_SIZE);
    AbmFrameToBytes(out.data() + at, f);
    out[at] = 1;
    PutPart(out, nullThumb, GetPtrLen(nullThumb));
    PutPart(out, jpeg, GetPtrLen(jpeg));
    FreePtr(&jpeg);
    FreePtr(&nullThumb);
    return true;
}

DWORD PageConfigChecksum(const ABM_WND *a)
{
    wchar_t path[MAX_PATH] = L"";
    return GetAbmPageCfgPath(a, path) ? CalcFileCheckSum(path) : 0;
}

} // namespace

bool ParseSpreadBlock(const void *block, size_t size, SPREAD_BLOCK *out)
{
    out->items.clear();
    const auto *b = static_cast<const uint8_t *>(block);
    if (!b || size < kSpreadBlockHeadSize) return false;
    for (size_t i = 0; i < kSpreadBlockTagChars; ++i)
        if ((b[2 * i] | b[2 * i + 1] << 8) != kSpreadBlockTag[i]) return false;
    const int32_t count = int32_t(GetU32(b + 48));
    if (count < 1 || count > kMaxItems) return false;
    out->checksum = GetU32(b + 52);
    size_t at = kSpreadBlockHeadSize;
    std::vector<SPREAD_ITEM> items(static_cast<size_t>(count));
    for (SPREAD_ITEM &it : items) {
        if (size - at < ABM_FRAME_SIZE) return false;
        it.frame = b + at;
        at += ABM_FRAME_SIZE;
        it.hasPicture = GetU32(it.frame) != 0;
        if (!it.hasPicture) continue;
        const uint8_t *flags = it.frame + 744;
        for (int p = 0; p < PART_COUNT; ++p) {
            if (kPartFlag[p] >= 0 && !GetFrameFlagBits(flags, kPartFlag[p])) continue;
            if (size - at < 4) return false;
            const uint32_t len = GetU32(b + at);
            at += 4;
            if (len > size - at) return false;
            it.part[p] = b + at;
            it.len[p] = len;
            at += len;
        }
    }
    out->items.swap(items);
    return true;
}

int CopySpreadPage(ABM_WND *a, void **ppBlock)
{
    if (ppBlock) *ppBlock = nullptr;
    if (!ppBlock || !IsShowingSpread(a)) return 0;
    AbmAnimationPause pause;
    const int n = GetPageFrameCount(a, a->nPageAtom);
    if (n <= 0 || n >= kMaxItems) return 0;
    std::vector<uint8_t> out;
    try {
        out.resize(kSpreadBlockHeadSize);
        for (size_t i = 0; i < kSpreadBlockTagChars; ++i) {
            out[2 * i] = uint8_t(kSpreadBlockTag[i]);
            out[2 * i + 1] = uint8_t(kSpreadBlockTag[i] >> 8);
        }
        const uint32_t items = uint32_t(n + 1), sum = PageConfigChecksum(a);
        memcpy(out.data() + 48, &items, 4);
        memcpy(out.data() + 52, &sum, 4);
        StartProgress(nullptr, n + 1, 0);
        for (int i = 0; i < n; ++i) {
            AppendFrameItem(a, a->nPageAtom + i, out);
            StepProgress(i + 1);
        }
        const bool back = AppendBackgroundItem(a, out);
        StepProgress(n + 1);
        EndProgress();
        if (!back) return 0;
    } catch (...) {
        EndProgress();
        return 0;
    }
    void *block = AllocPtr(out.size());
    if (!block) return 0;
    memcpy(block, out.data(), out.size());
    *ppBlock = block;
    return 1;
}

namespace {

// The name a pasted file may take: the record's bare file name (no folder part, no "..").
bool SafeBareName(const wchar_t *name, wchar_t *out)
{
    const wchar_t *base = name;
    for (const wchar_t *p = name; *p; ++p)
        if (*p == L'\\' || *p == L'/' || *p == L':') base = p + 1;
    if (!base[0] || wcscmp(base, L".") == 0 || wcscmp(base, L"..") == 0 || wcslen(base) >= 200) return false;
    for (const wchar_t *p = base; *p; ++p)
        if (*p < 32 || wcschr(L"<>\"|?*", *p)) return false;
    wcscpy(out, base);
    return true;
}

bool SafeExtension(const wchar_t *ext)
{
    const size_t len = wcslen(ext);
    if (len == 0 || len > 4) return false;
    for (size_t i = 0; i < len; ++i)
        if (!iswalnum(ext[i])) return false;
    return true;
}

void MakeEmpty(ABM_FRAME *f)
{
    if (f->hImage && f->hImage != ABM_THUMB_IN_FILE) FreePtr(&f->hImage);
    f->hImage = nullptr;
    f->szFile[0] = 0;
    f->nKind = 0;
    f->szText[0] = 0;
    for (int b : {0, 1, 2, 14, 15, 16, 17}) SetFrameFlag(f, b, FALSE);
}

// Cuts a pasted information file loose from the reference drawings, which are not pasted; a
// pasted drawing's information keeps its file, title and reserve, with no photo left.
void DetachInformation(const wchar_t *xml, const wchar_t *newName)
{
    const int kind = KXxmCheck(xml);
    auto list = std::make_unique<TAG_VALUE_LIST>();
    if (kind == 1) {
        const int links = KXPLinkSListGet(xml, list.get());
        for (int i = 0; i < links && i < 256; ++i)
            if (list->szValue[i][0]) KXSankouzuDel(xml, list->szValue[i]);
        DeleteAllNewSanKouZuInfo(xml, 0);
        KXPhotoInfoRename(xml, newName);
    } else if (kind == 2) {
        const int links = KXSLinkPCount(xml);
        if (links > 0 && KXSLinkPListGet(xml, list.get()))
            for (int i = 0; i < links && i < 256; ++i)
                if (list->szValue[i][0]) KXSLinkPListRemove(xml, list->szValue[i]);
    }
}

// Pastes item `it` into frame f (its record already copied in); false when a file cannot be saved.
bool PasteItemFiles(ABM_WND *a, int f, const SPREAD_ITEM &it)
{
    ABM_FRAME &fr = a->lpFrame[f];
    wchar_t name[MAX_PATH], target[MAX_PATH];
    if (!SafeBareName(fr.szFile, name)) {
        MakeEmpty(&fr);
        return true;
    }
    if (a->szLinkDir[0] && CheckAbmLinkFolder(a)) {
        _snwprintf(target, MAX_PATH, L"%ls\\%ls", a->szLinkDir, name);
        target[MAX_PATH - 1] = 0;
    } else {
        wcscpy(target, name);
        if (!GetAbmFilePath(a, target)) return false;
    }
    // The whole base name must be free: the attached files are saved beside the picture under
    // other extensions, and a file of the user's sharing that base name would be replaced.
    if (!MakeFileStemFree(target)) return false;
    const wchar_t *bare = wcsrchr(target, L'\\');
    wcsncpy(fr.szFile, bare ? bare + 1 : target, 259);
    fr.szFile[259] = 0;
    // What this paste writes for the frame; taken back when a part cannot be saved, so that no
    // file is left that no frame names. Every one is a new file: the base name was free.
    std::vector<std::wstring> written;
    auto fail = [&written] {
        for (const std::wstring &w : written) DeleteFileW(w.c_str());
        return false;
    };
    // Whatever the name test missed, no file that is there is ever replaced.
    if (CheckFileExistence(target) != 0) return fail();
    written.push_back(target);
    if (!SaveFile(target, it.part[PART_IMAGE], it.len[PART_IMAGE], nullptr, nullptr)) return fail();
    void *thumb = nullptr;
    if (it.len[PART_PICTURE]) {
        thumb = AllocPtr(it.len[PART_PICTURE]);
        if (thumb) memcpy(thumb, it.part[PART_PICTURE], it.len[PART_PICTURE]);
    }
    SetFrameThumb(a, f, thumb);
    fr.nKind = uint32_t(IsImage(target));
    const wchar_t *ext[PART_COUNT] = {nullptr, nullptr, L"txt", fr.szText, L"XLS", L"NSD", L"rtf", L"xml"};
    for (int p = PART_MEMO; p < PART_COUNT; ++p) {
        if (!it.part[p]) continue;
        if (p == PART_SOUND && !SafeExtension(fr.szText)) {
            SetFrameFlag(&fr, 0, FALSE);
            continue;
        }
        wchar_t path[MAX_PATH];
        if (!WithExtension(target, ext[p], path) || CheckFileExistence(path) != 0) return fail();
        written.push_back(path);
        if (!SaveFile(path, it.part[p], it.len[p], nullptr, nullptr)) return fail();
        if (p >= PART_XLS) SetFrameFlag(&fr, kPartFlag[p], FALSE);
        if (p == PART_XML) DetachInformation(path, fr.szFile);
    }
    return true;
}

} // namespace

int PasteSpreadPage(ABM_WND *a, const void *pBlock)
{
    if (!IsShowingSpread(a) || !pBlock) return 0;
    SPREAD_BLOCK block;
    if (!ParseSpreadBlock(pBlock, GetPtrLen(pBlock), &block)) return 0;
    StopAlbumThread(a);
    AbmAnimationPause pause;
    int m = int(block.items.size());
    if (m > 1 && PageConfigChecksum(a) == block.checksum) --m;  // same configuration: no background
    const uint16_t page = a->nPageAtom < a->nNum ? a->lpFrame[a->nPageAtom].nPage : 0;
    const int top = a->nPageAtom;
    if (!OpenSpreadGap(a, m)) return 0;
    for (int i = 0; i < m; ++i) {
        ABM_FRAME &f = a->lpFrame[top + i];
        HWND cell = f.hCell;
        f = ABM_FRAME{};
        f.hCell = cell;
        AbmFrameFromBytes(f, block.items[size_t(i)].frame);
        f.hCell = cell;
        f.hImage = nullptr;
        f.nPage = page;
        if (!block.items[size_t(i)].hasPicture) MakeEmpty(&f);
    }
    // Every inserted frame holds its own record now; the pictures and files follow. A failure
    // leaves the frames not yet pasted empty.
    StartProgress(nullptr, m, 0);
    int result = 1;
    for (int i = 0; i < m; ++i) {
        const SPREAD_ITEM &it = block.items[size_t(i)];
        if (result && it.hasPicture && !PasteItemFiles(a, top + i, it)) {
            ShowErrorMessage(a->hWnd, 1609);
            result = 0;
        }
        if (!result || !it.hasPicture) MakeEmpty(&a->lpFrame[top + i]);
        StepProgress(i + 1);
    }
    EndProgress();
    SetFramePositions(a);
    InvalidateRect(a->hWnd, nullptr, FALSE);
    return result;
}
