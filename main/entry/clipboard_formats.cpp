#include "main/entry/clipboard_formats.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/progress.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumprint/spread_page.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/frame_selection.h"
#include "main/storage/frame_attachments.h"
#include "main/storage/frame_memos.h"
#include "main/storage/frame_sound.h"
#include "platform/Corvell/pictures.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix.h"
#include "shared/le_bytes.h"
#include <memory>
#include <set>

namespace {

constexpr UINT kNoMemory = IDS_NO_MEMORY, kWriteFailed = 1609, kNoClipboard = 1614, kReadFailed = 1659,
               kSpreadCopyFailed = 1633, kSpreadPasteFailed = 1636;
constexpr size_t kNameChars = 260;
constexpr size_t kOffSize = 520, kOffData = 524, kOffTimes = 528;
// The global file list starts with room for this many paths and grows as needed.
constexpr int kFileListStart = 2016;

struct ClipboardOpen {
    bool open;
    explicit ClipboardOpen(HWND owner) : open(OpenClipboard(owner) != FALSE) {}
    ~ClipboardOpen()
    {
        if (open) CloseClipboard();
    }
};

// The attachment's name: the image's name with the attachment's extension.
std::wstring AttachmentName(const std::wstring &image, const std::wstring &attachment)
{
    size_t dot = attachment.find_last_of(L'.');
    size_t imageDot = image.find_last_of(L'.');
    std::wstring stem = imageDot == std::wstring::npos ? image : image.substr(0, imageDot);
    return dot == std::wstring::npos ? stem : stem + attachment.substr(dot);
}

// Only a plain name of the folder itself: the block may come from any program.
bool IsPlainFileName(const std::wstring &name)
{
    if (name.empty() || name == L"." || name == L"..") return false;
    return name.find_first_of(L"\\/:") == std::wstring::npos;
}

void PutFileTimes(uint8_t *p, const FILETIME &a, const FILETIME &b)
{
    le::PutU32(p, a.dwLowDateTime);
    le::PutU32(p + 4, a.dwHighDateTime);
    le::PutU32(p + 8, b.dwLowDateTime);
    le::PutU32(p + 12, b.dwHighDateTime);
}

FILETIME GetFileTimeAt(const uint8_t *p) { return FILETIME{le::U32(p), le::U32(p + 4)}; }

// Reference drawings do not travel with a frame: the written information file links none. A
// drawing's information stays, with its title and reserve, when it is left with no photo.
void CutDrawingLinks(const std::wstring &xml)
{
    switch (KXxmCheck(xml.c_str())) {
    case 1: {
        auto list = std::make_unique<TAG_VALUE_LIST>();
        int n = KXPLinkSListGet(xml.c_str(), list.get());
        for (int i = 0; i < n && i < 256; ++i) KXSankouzuDel(xml.c_str(), list->szValue[i]);
        DeleteAllNewSanKouZuInfo(xml.c_str(), 0);
        break;
    }
    case 2: {
        auto list = std::make_unique<TAG_VALUE_LIST>();
        int n = KXSLinkPCount(xml.c_str());
        if (n > 0 && KXSLinkPListGet(xml.c_str(), list.get()))
            for (int i = 0; i < n && i < 256; ++i) KXSLinkPListRemove(xml.c_str(), list->szValue[i]);
        break;
    }
    }
}

// A 24-bit bottom-up packed DIB of a bitmap, in a new block; null on failure.
void *Dib24FromBitmap(HBITMAP bmp)
{
    BITMAP bm = {};
    if (!GetObjectW(bmp, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) return nullptr;
    BITMAPINFOHEADER bih = {sizeof bih, bm.bmWidth, bm.bmHeight, 1, 24, BI_RGB};
    size_t stride = (size_t(bm.bmWidth) * 3 + 3) & ~size_t(3);
    bih.biSizeImage = DWORD(stride * size_t(bm.bmHeight));
    auto *dib = static_cast<uint8_t *>(AllocPtr(sizeof bih + bih.biSizeImage));
    if (!dib) return nullptr;
    memcpy(dib, &bih, sizeof bih);
    HDC dc = GetDC(nullptr);
    int rows = GetDIBits(dc, bmp, 0, UINT(bm.bmHeight), dib + sizeof bih, reinterpret_cast<BITMAPINFO *>(dib),
                         DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    if (rows != bm.bmHeight) FreePtr(&dib);
    return dib;
}

// Where the pixels of a packed DIB begin: after the header, the three colour masks that
// follow only the plain header (a larger one holds them itself) and the colour table.
size_t DibPixelOffset(const BITMAPINFOHEADER &h)
{
    const bool masksAfter = h.biCompression == BI_BITFIELDS && h.biSize == sizeof(BITMAPINFOHEADER);
    size_t colours = h.biClrUsed;
    if (!colours && h.biBitCount <= 8) colours = size_t(1) << h.biBitCount;
    return size_t(h.biSize) + (masksAfter ? 12 : 0) + colours * sizeof(RGBQUAD);
}

// Whether a packed DIB from another program holds what its header says: a known header, a size
// and bit count that make sense, and all the pixel rows (or the compressed data) inside the
// block. A short one would have the picture read past its end.
bool IsWholeDib(const void *dib)
{
    const size_t len = GetPtrLen(dib);
    if (!dib || len < sizeof(BITMAPINFOHEADER)) return false;
    const BITMAPINFOHEADER &h = *static_cast<const BITMAPINFOHEADER *>(dib);
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biSize > len || h.biWidth <= 0 || h.biHeight == 0 ||
        h.biHeight == LONG(0x80000000) || h.biPlanes != 1 || h.biClrUsed > 256u * 256u)
        return false;
    switch (h.biBitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
    }
    const size_t head = DibPixelOffset(h);
    if (head >= len) return false;
    if (h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS)
        return h.biSizeImage > 0 && h.biSizeImage <= len - head;
    if (h.biCompression == BI_BITFIELDS && h.biBitCount != 16 && h.biBitCount != 32) return false;
    const uint64_t stride = (uint64_t(h.biWidth) * h.biBitCount + 31) / 32 * 4;
    const uint64_t rows = h.biHeight < 0 ? uint64_t(-int64_t(h.biHeight)) : uint64_t(h.biHeight);
    return stride * rows <= uint64_t(len - head);
}

// A packed DIB of 16 or 32 bits per pixel (masks and all) as a 24-bit one; null for one that
// is not whole.
void *Dib24FromDib(const void *dib)
{
    if (!IsWholeDib(dib)) return nullptr;
    auto *bi = static_cast<const BITMAPINFO *>(dib);
    const BITMAPINFOHEADER &h = bi->bmiHeader;
    const size_t head = DibPixelOffset(h);
    HDC dc = GetDC(nullptr);
    HBITMAP bmp = CreateDIBitmap(dc, &h, CBM_INIT, static_cast<const uint8_t *>(dib) + head, bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    if (!bmp) return nullptr;
    void *out = Dib24FromBitmap(bmp);
    DeleteObject(bmp);
    return out;
}

std::wstring Stem(const std::wstring &name)
{
    size_t dot = name.find_last_of(L'.');
    return dot == std::wstring::npos ? name : name.substr(0, dot);
}

// "name(2).ext" for the second picture of one name, as the program numbers names elsewhere.
std::wstring NumberedName(const std::wstring &name, int i)
{
    size_t dot = name.find_last_of(L'.');
    std::wstring ext = dot == std::wstring::npos ? L"" : name.substr(dot);
    return Stem(name) + L"(" + std::to_wstring(i) + L")" + ext;
}

// Takes the picture's stem when no earlier picture of this paste has it (in any case) and the
// picture itself is not in the folder yet.
bool TakeFreeStem(const std::wstring &dir, const std::wstring &image, std::set<std::wstring> &stems)
{
    std::wstring key = Stem(image);
    CharUpperBuffW(key.data(), DWORD(key.size()));
    if (stems.count(key) || CheckFileExistence((dir + image).c_str()) != 0) return false;
    stems.insert(key);
    return true;
}

bool AddToFileList(const std::wstring &path, int &room)
{
    if (g.nFileList >= room) {
        int more = room * 2;
        void *grown = ReAllocPtr(g.lpFileList, size_t(more) * MAX_PATH * sizeof(wchar_t));
        if (!grown) return false;
        g.lpFileList = static_cast<wchar_t *>(grown);
        room = more;
    }
    wchar_t *slot = g.lpFileList + size_t(g.nFileList) * MAX_PATH;
    wcsncpy(slot, path.c_str(), MAX_PATH - 1);
    slot[MAX_PATH - 1] = 0;
    ++g.nFileList;
    return true;
}

} // namespace

void RegisterAlbumClipboardFormats()
{
    g.cfAlbumAtoms = RegisterClipboardFormatW(L"album_atoms");
    g.cfAlbumPage9 = RegisterClipboardFormatW(L"album_page9");
    g.cfAlbumFiles = RegisterClipboardFormatW(L"album_files");
}

int IsAbmPageOnClipboard(HWND owner)
{
    if (g.bViewer) return 0;
    ClipboardOpen clip(owner);
    if (!clip.open) {
        ShowErrorMessage(owner, kNoClipboard);
        return 0;
    }
    return g.cfAlbumPage9 && IsClipboardFormatAvailable(g.cfAlbumPage9);
}

int IsImageOnClipboard(HWND owner)
{
    if (g.bViewer) return 0;
    ClipboardOpen clip(owner);
    if (!clip.open) {
        ShowErrorMessage(owner, kNoClipboard);
        return 0;
    }
    return IsClipboardFormatAvailable(CF_DIB) || IsClipboardFormatAvailable(CF_BITMAP) ||
           (g.cfAlbumAtoms && IsClipboardFormatAvailable(g.cfAlbumAtoms));
}

int GetImageFromClipboard(HWND owner, void **ppImage, void **ppAtoms)
{
    if (ppImage) *ppImage = nullptr;
    if (ppAtoms) *ppAtoms = nullptr;
    if (g.bViewer) return 1;
    ClipboardOpen clip(owner);
    if (!clip.open) {
        ShowErrorMessage(owner, kNoClipboard);
        return 0;
    }
    bool damaged = false;
    if (ppImage) {
        if (HGLOBAL h = GetClipboardData(CF_DIB)) {
            if (void *dib = HandleToPtr(h)) {
                if (!IsWholeDib(dib)) {
                    damaged = true;
                    FreePtr(&dib);
                } else if (const WORD bits = static_cast<BITMAPINFOHEADER *>(dib)->biBitCount; bits == 16 || bits == 32) {
                    *ppImage = Dib24FromDib(dib);
                    FreePtr(&dib);
                } else {
                    *ppImage = dib;
                }
            }
        } else if (HBITMAP bmp = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP))) {
            *ppImage = Dib24FromBitmap(bmp);
        }
    }
    if (ppAtoms && g.cfAlbumAtoms)
        if (HGLOBAL h = GetClipboardData(g.cfAlbumAtoms)) *ppAtoms = HandleToPtr(h);
    // A picture that is not whole is not taken; with no frames beside it nothing is pasted.
    if (damaged && !(ppAtoms && *ppAtoms)) {
        CloseClipboard();
        clip.open = false;
        ShowErrorMessage(owner, kReadFailed);
        return 0;
    }
    return 1;
}

int PutImageOnClipboard(HWND owner, const void *pImage, void *pAtoms)
{
    void *image = pImage ? GetPtrCopy(pImage) : nullptr;
    if (pImage && !image) {
        FreePtr(&pAtoms);
        ShowErrorMessage(owner, kNoMemory);
        return 0;
    }
    ClipboardOpen clip(owner);
    if (!clip.open) {
        FreePtr(&image);
        FreePtr(&pAtoms);
        ShowErrorMessage(owner, kNoClipboard);
        return 0;
    }
    EmptyClipboard();
    bool ok = true;
    if (image) {
        HGLOBAL h = PtrToHandle(image);  // frees the block
        if (!h || !SetClipboardData(CF_DIB, h)) {
            if (h) GlobalFree(h);
            ok = false;
        }
    }
    if (ok && pAtoms) {
        HGLOBAL h = PtrToHandle(pAtoms);
        pAtoms = nullptr;
        if (!h || !g.cfAlbumAtoms || !SetClipboardData(g.cfAlbumAtoms, h)) {
            if (h) GlobalFree(h);
            ok = false;
        }
    }
    FreePtr(&pAtoms);
    if (!ok) {
        CloseClipboard();
        clip.open = false;
        ShowErrorMessage(owner, kNoMemory);
        return 0;
    }
    return 1;
}

int AppendAtomsEntry(std::vector<uint8_t> &block, const ATOM_SOURCE &frame, HWND owner)
{
    if (block.size() < 4) block.assign(4, 0);
    const std::wstring &imagePath = frame.path[ATOM_IMAGE];
    if (imagePath.empty() || GetFileLen(imagePath.c_str()) == 0) return 0;
    std::wstring imageName = GetFileName(imagePath.c_str());
    std::vector<uint8_t> entry(ATOM_ENTRY_SIZE, 0);
    std::vector<uint8_t> data;
    size_t base = block.size() + ATOM_ENTRY_SIZE;
    for (int r = 0; r < ATOM_RECORDS; ++r) {
        const std::wstring &path = frame.path[r];
        if (path.empty() || CheckFileExistence(path.c_str()) != 1) continue;
        DWORD len = 0;
        void *bytes = LoadFile(path.c_str(), &len);
        if (!bytes && GetFileLen(path.c_str()) != 0) {
            ShowErrorMessage(owner, kReadFailed);
            return -1;
        }
        if (len == 0) {
            FreePtr(&bytes);
            if (r == ATOM_IMAGE) return 0;
            continue;
        }
        FILETIME t1 = {}, t2 = {};
        GetFileFileTime(path.c_str(), &t1, &t2);
        uint8_t *rec = entry.data() + r * ATOM_FILE_SIZE;
        std::wstring name = r == ATOM_IMAGE ? imageName : AttachmentName(imageName, path);
        le::PutWStr(rec, kNameChars, name.c_str());
        le::PutU32(rec + kOffSize, len);
        le::PutU32(rec + kOffData, uint32_t(base + data.size()));
        PutFileTimes(rec + kOffTimes, t1, t2);
        const uint8_t *b = static_cast<const uint8_t *>(bytes);
        data.insert(data.end(), b, b + len);
        FreePtr(&bytes);
    }
    block.insert(block.end(), entry.begin(), entry.end());
    block.insert(block.end(), data.begin(), data.end());
    le::PutU32(block.data(), le::U32(block.data()) + 1);
    return 1;
}

bool ReadAtomsBlock(const void *pBlock, size_t cb, std::vector<std::vector<ATOM_FILE_VIEW>> &entries)
{
    entries.clear();
    const uint8_t *b = static_cast<const uint8_t *>(pBlock);
    if (!b || cb < 4) return false;
    uint32_t n = le::U32(b);
    size_t at = 4;
    std::vector<std::vector<ATOM_FILE_VIEW>> out;
    for (uint32_t i = 0; i < n; ++i) {
        if (cb - at < ATOM_ENTRY_SIZE) return false;
        const uint8_t *entry = b + at;
        wchar_t first[kNameChars];
        le::GetWStr(entry, kNameChars, first, kNameChars);
        if (!first[0]) break;  // the block ends at an entry without an image
        std::vector<ATOM_FILE_VIEW> files(ATOM_RECORDS);
        uint64_t sizes = 0;
        for (int r = 0; r < ATOM_RECORDS; ++r) {
            const uint8_t *rec = entry + r * ATOM_FILE_SIZE;
            wchar_t name[kNameChars];
            le::GetWStr(rec, kNameChars, name, kNameChars);
            ATOM_FILE_VIEW &f = files[r];
            f.name = name;
            f.size = le::U32(rec + kOffSize);
            uint32_t off = le::U32(rec + kOffData);
            if (!f.name.empty() && !IsPlainFileName(f.name)) return false;
            if (f.size && (off > cb || cb - off < f.size)) return false;
            f.data = f.size ? b + off : nullptr;
            f.time1 = GetFileTimeAt(rec + kOffTimes);
            f.time2 = GetFileTimeAt(rec + kOffTimes + 8);
            sizes += f.size;
        }
        out.push_back(std::move(files));
        if (sizes > cb - at - ATOM_ENTRY_SIZE) {
            if (i + 1 < n) return false;  // the next entry cannot lie inside the block
            break;
        }
        at += ATOM_ENTRY_SIZE + size_t(sizes);
    }
    entries.swap(out);
    return true;
}

int SaveAtomsToFolder(HWND owner, const void *pAtoms, const wchar_t *folder)
{
    FreePtr(&g.lpFileList);
    g.nFileList = 0;
    int room = kFileListStart;
    g.lpFileList = static_cast<wchar_t *>(AllocPtr(size_t(room) * MAX_PATH * sizeof(wchar_t)));
    if (!g.lpFileList) {
        ShowErrorMessage(owner, kNoMemory);
        return 0;
    }
    if (!pAtoms || !folder) return 0;
    std::vector<std::vector<ATOM_FILE_VIEW>> entries;
    if (!ReadAtomsBlock(pAtoms, GetPtrLen(pAtoms), entries) || entries.empty()) {
        // A damaged block, or one of another program: nothing of it is taken.
        ShowErrorMessage(owner, kReadFailed);
        return 0;
    }
    std::wstring dir = folder;
    if (!dir.empty() && dir.back() != L'\\') dir += L'\\';
    // Frames from different folders may hold pictures of one name (two cards' "IMG_0001.JPG"):
    // each picture gets a name of its own here, and its attachments follow it.
    std::set<std::wstring> stems;
    for (const auto &files : entries) {
        std::wstring image = files[ATOM_IMAGE].name;
        for (int i = 2; !TakeFreeStem(dir, image, stems); ++i) {
            if (i >= 100000) {
                ShowErrorMessage(owner, kWriteFailed);
                return 0;
            }
            image = NumberedName(files[ATOM_IMAGE].name, i);
        }
        for (int r = 0; r < ATOM_RECORDS; ++r) {
            const ATOM_FILE_VIEW &f = files[r];
            if (f.name.empty()) continue;
            std::wstring path = dir + (r == ATOM_IMAGE ? image : AttachmentName(image, f.name));
            if (path.size() >= MAX_PATH || !SaveFile(path.c_str(), f.data, f.size, &f.time1, &f.time2)) {
                ShowErrorMessage(owner, kWriteFailed);
                return 0;
            }
            if (r == ATOM_IMAGE && !AddToFileList(path, room)) {
                ShowErrorMessage(owner, kNoMemory);
                return 0;
            }
            if (r == ATOM_INFO_XML) CutDrawingLinks(path);
        }
    }
    return 1;
}

namespace {

std::wstring ExistingPath(int (*fn)(const ABM_WND *, int, wchar_t *), const ABM_WND *abm_w, int n)
{
    wchar_t path[MAX_PATH] = L"";
    if (!fn(abm_w, n, path) || CheckFileExistence(path) != 1) return L"";
    return path;
}

// The frame's picture and the attachments it has, as the block carries them.
ATOM_SOURCE FrameAtomSource(ABM_WND *abm_w, int n)
{
    ATOM_SOURCE src;
    src.path[ATOM_IMAGE] = ExistingPath(GetFrameFilePath, abm_w, n);
    if (src.path[ATOM_IMAGE].empty()) return src;
    if (HasFrameWav(abm_w, n)) src.path[ATOM_SOUND] = ExistingPath(GetFrameWavPath, abm_w, n);
    // The attachments go by the frame's own tests, not by whatever file lies beside the picture.
    const bool memo = HasFrameMemo(abm_w, n) != 0;
    if (memo) src.path[ATOM_MEMO_TXT] = ExistingPath(GetFrameTxtPath, abm_w, n);
    wchar_t link[MAX_PATH] = L"";
    if (IsFrameSankouzu(abm_w, n) && GetFrameDrawLinkPath(abm_w, n, link) && ExistDrawLinkFile(link))
        src.path[ATOM_DRAW_LINK] = link;
    if (IsFrameXmlPhoto(abm_w, n) || IsFrameXmlSankouzu(abm_w, n))
        src.path[ATOM_INFO_XML] = ExistingPath(GetFrameXmlPath, abm_w, n);
    wchar_t rtf[MAX_PATH] = L"";
    if (memo && GetFrameTxtPath(abm_w, n, rtf)) {
        ChangeFileExtension(rtf, L"rtf");
        if (CheckFileExistence(rtf) == 1) src.path[ATOM_MEMO_RTF] = rtf;
    }
    return src;
}

// The frame block of the album's selection in a new common-library block; null when no frame
// goes in or reading failed (after its message).
void *BuildAtomsBlock(HWND owner, ABM_WND *abm_w)
{
    std::vector<uint8_t> block(4, 0);
    int count = 1 + (HasAbmMultiSelection(abm_w) ? abm_w->nSelFrame : 0);
    StartProgress(nullptr, count, 0);
    bool failed = false;
    for (int i = 0; i < count && !failed; ++i) {
        int n = GetAbmSelectedFrame(abm_w, i);
        if (HasFrameImage(abm_w, n)) {
            try {
                failed = AppendAtomsEntry(block, FrameAtomSource(abm_w, n), owner) < 0;
            } catch (const std::bad_alloc &) {
                ShowErrorMessage(owner, kNoMemory);
                failed = true;
            }
        }
        StepProgress(i + 1);
    }
    EndProgress();
    if (failed || le::U32(block.data()) == 0) return nullptr;
    void *out = AllocPtr(block.size());
    if (!out) {
        ShowErrorMessage(owner, kNoMemory);
        return nullptr;
    }
    memcpy(out, block.data(), block.size());
    return out;
}

} // namespace

int CopyImageToClipboard(HWND owner, const void *pImage, ABM_WND *abm_w)
{
    void *image = nullptr;
    if (pImage) {
        image = IsThisAnimation(pImage) ? GetDibFromAnimation(pImage, 1, -1) : GetPtrCopy(pImage);
        if (!image) return 0;
    }
    void *atoms = abm_w ? BuildAtomsBlock(owner, abm_w) : nullptr;
    if (!image && !atoms) return 0;
    int ok = PutImageOnClipboard(owner, image, atoms);
    FreePtr(&image);
    return ok;
}

int CopyAbmPageToClipboard(HWND owner, ABM_WND *abm_w)
{
    void *blob = nullptr;
    if (!abm_w || !CopySpreadPage(abm_w, &blob) || !blob) {
        FreePtr(&blob);
        ShowErrorMessage(owner, kSpreadCopyFailed);
        return 0;
    }
    ClipboardOpen clip(owner);
    if (!clip.open) {
        FreePtr(&blob);
        ShowErrorMessage(owner, kNoClipboard);
        return 0;
    }
    EmptyClipboard();
    HGLOBAL h = PtrToHandle(blob);  // frees the block
    if (!h || !g.cfAlbumPage9 || !SetClipboardData(g.cfAlbumPage9, h)) {
        if (h) GlobalFree(h);
        CloseClipboard();
        clip.open = false;
        ShowErrorMessage(owner, kNoMemory);
        return 0;
    }
    return 1;
}

int PasteAbmPageFromClipboard(HWND owner, ABM_WND *abm_w)
{
    if (g.bViewer) return 1;
    HCURSOR before = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    void *blob = nullptr;
    {
        ClipboardOpen clip(owner);
        if (!clip.open) {
            SetCursor(before);
            ShowErrorMessage(owner, kNoClipboard);
            return 0;
        }
        if (g.cfAlbumPage9)
            if (HGLOBAL h = GetClipboardData(g.cfAlbumPage9)) blob = HandleToPtr(h);
    }
    if (!blob) {
        SetCursor(before);
        return 0;
    }
    int ok = PasteSpreadPage(abm_w, blob);
    FreePtr(&blob);
    SetCursor(before);
    if (!ok) {
        ShowErrorMessage(owner, kSpreadPasteFailed);
        return 0;
    }
    return 1;
}
