#include "main/startup/clipboard_formats.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix.h"
#include "shared/le_bytes.h"
#include <memory>

namespace {

constexpr UINT kNoMemory = 1602, kNoClipboard = 1614, kReadFailed = 1659;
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

// Reference drawings do not travel with a frame: the written information file links none.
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
            for (int i = 0; i < n && i < 256; ++i) KXSLinkPListDel(xml.c_str(), list->szValue[i]);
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

// A packed DIB of 16 or 32 bits per pixel (masks and all) as a 24-bit one.
void *Dib24FromDib(const void *dib)
{
    auto *bi = static_cast<const BITMAPINFO *>(dib);
    const BITMAPINFOHEADER &h = bi->bmiHeader;
    size_t head = h.biSize + (h.biCompression == BI_BITFIELDS ? 12 : 0) + size_t(h.biClrUsed) * sizeof(RGBQUAD);
    if (GetPtrLen(dib) <= head) return nullptr;
    HDC dc = GetDC(nullptr);
    HBITMAP bmp = CreateDIBitmap(dc, &h, CBM_INIT, static_cast<const uint8_t *>(dib) + head, bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    if (!bmp) return nullptr;
    void *out = Dib24FromBitmap(bmp);
    DeleteObject(bmp);
    return out;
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
    if (ppImage) {
        if (HGLOBAL h = GetClipboardData(CF_DIB)) {
            if (void *dib = HandleToPtr(h)) {
                WORD bits = GetPtrLen(dib) >= sizeof(BITMAPINFOHEADER)
                                ? static_cast<BITMAPINFOHEADER *>(dib)->biBitCount
                                : WORD(0);
                if (bits == 16 || bits == 32) {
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

int AppendAtomsEntry(std::vector<uint8_t> &block, const ATOM_SOURCE &frame)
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
            ShowErrorMessage(nullptr, kReadFailed);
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

int SaveAtomsToFolder(HWND, const void *pAtoms, const wchar_t *folder)
{
    FreePtr(&g.lpFileList);
    g.nFileList = 0;
    int room = kFileListStart;
    g.lpFileList = static_cast<wchar_t *>(AllocPtr(size_t(room) * MAX_PATH * sizeof(wchar_t)));
    if (!g.lpFileList || !pAtoms || !folder) return 0;
    std::vector<std::vector<ATOM_FILE_VIEW>> entries;
    if (!ReadAtomsBlock(pAtoms, GetPtrLen(pAtoms), entries) || entries.empty()) return 0;
    std::wstring dir = folder;
    if (!dir.empty() && dir.back() != L'\\') dir += L'\\';
    for (const auto &files : entries) {
        for (int r = 0; r < ATOM_RECORDS; ++r) {
            const ATOM_FILE_VIEW &f = files[r];
            if (f.name.empty()) continue;
            std::wstring path = dir + f.name;
            if (!SaveFile(path.c_str(), f.data, f.size, &f.time1, &f.time2)) return 0;
            if (r == ATOM_IMAGE && !AddToFileList(path, room)) return 0;
            if (r == ATOM_INFO_XML) CutDrawingLinks(path);
        }
    }
    return 1;
}
