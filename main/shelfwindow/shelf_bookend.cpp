// Bookend files: resolving the bookshelf's bookend, recognising bookend files and reading the
// animated bookend file.
#include "main/shelfwindow/shelf_bookend.h"
#include "main/shelfwindow/shelf_skin.h"
#include "main/design/design_packs.h"
#include "main/startup/design_files.h"
#include "main/startup/globals.h"
#include "main/startup/profile_writers.h"
#include "platform/Corvell/corvell.h"
#include "shared/le_bytes.h"
#include <cwchar>

namespace {

// Finds the bookshelf's bookend picture, tells bookend files from others, reads the animated kind
// into packed DIB blocks and changes the choice. ReadAnimatedBookendHeader is the base: the file
// test, the size query and the frame reader go through it. Changing the bookend stores the new
// path first, then frees and reloads the bookshelf design. The magic is compared as 22 UTF-16
// units, 44 bytes, so the number fields begin at offset 44.
const wchar_t kMagic[] = L"Tolvar_AnimatedBookend";  // 22 characters, stored without terminator

void DefDesignDir(wchar_t *out)
{
    // _snwprintf writes no terminator when the text is cut, so the next line sets one; out must
    // hold MAX_PATH characters.
    _snwprintf(out, MAX_PATH - 1, L"%ls\\DEFDESIGN\\0", g.szInstallDir);
    out[MAX_PATH - 1] = 0;
}

} // namespace

BOOL GetBookendFileName(wchar_t *out) { return ResolveDesignFile(DESIGN_BOOKEND, out); }

void StoreBookendKey(const wchar_t *path) { SaveDesignChoice(DESIGN_BOOKEND, path); }

// Tests the length and the magic only. Frame count and period are handed on unjudged, and h may be
// null when the answer alone is wanted.
BOOL ReadAnimatedBookendHeader(const wchar_t *path, ANIMATED_BOOKEND_HEADER *h)
{
    HANDLE f = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return FALSE;
    uint8_t b[BOOKEND_HEADER_SIZE];
    DWORD got = 0;
    BOOL ok = ReadFile(f, b, sizeof b, &got, nullptr) && got == sizeof b;
    CloseHandle(f);
    if (!ok) return FALSE;
    for (int i = 0; i < 22; ++i)
        if (le::U16(b + 2 * i) != kMagic[i]) return FALSE;
    if (h) {
        h->nFrames = le::U32(b + 44);
        h->nWidth = le::I32(b + 48);
        h->nHeight = le::I32(b + 52);
        h->dwPeriod = le::U32(b + 56);
    }
    return TRUE;
}

BOOL IsAnimatedBookendFile(const wchar_t *path) { return ReadAnimatedBookendHeader(path, nullptr); }

BOOL IsBookendFile(const wchar_t *path)
{
    // Either test is enough: the animated magic under any name, or a name beginning with "bookend"
    // in any letter case, whatever the content.
    return IsAnimatedBookendFile(path) || !_wcsnicmp(GetFileName(path), L"bookend", 7);
}

std::vector<void *> ReadAnimatedBookendFrames(const wchar_t *path, ANIMATED_BOOKEND_HEADER *h, bool *pbNoMemory)
{
    bool noMemoryHere = false;
    bool &noMemory = pbNoMemory ? *pbNoMemory : noMemoryHere;
    noMemory = false;
    std::vector<void *> frames;
    // h is read here, so unlike the header reader this function needs a real structure. The zero
    // test also guards the division by nFrames below.
    if (!ReadAnimatedBookendHeader(path, h) || h->nFrames == 0 || h->dwPeriod > 60000) return frames;
    // The file whole, read here so that a lack of memory is told apart from a file that cannot
    // be read.
    uint8_t *all = nullptr;
    DWORD len = 0;
    {
        HANDLE f = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                               FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
        if (f == INVALID_HANDLE_VALUE) return frames;
        LARGE_INTEGER size{};
        if (GetFileSizeEx(f, &size) && size.QuadPart >= BOOKEND_HEADER_SIZE && size.QuadPart < 0x7FFFFFFFLL) {
            len = DWORD(size.QuadPart);
            all = static_cast<uint8_t *>(AllocPtr(len));
            noMemory = !all;
            DWORD got = 0, at = 0;
            while (all && at < len && ReadFile(f, all + at, len - at, &got, nullptr) && got) at += got;
            // A short read drops the block; the null test after this scope relies on FreePtr
            // clearing the pointer.
            if (all && at != len) FreePtr(&all);
        }
        CloseHandle(f);
    }
    if (!all) return frames;
    // Frames are found by an even split of what follows the header: 3060 bytes with 3 frames give
    // 1000 each.
    DWORD each = (len - BOOKEND_HEADER_SIZE) / h->nFrames;
    for (uint32_t i = 0; i < h->nFrames && each >= sizeof(BITMAPINFOHEADER); ++i) {
        const uint8_t *p = all + BOOKEND_HEADER_SIZE + size_t(i) * each;
        const auto *bih = reinterpret_cast<const BITMAPINFOHEADER *>(p);
        int w = bih->biWidth, hh = bih->biHeight < 0 ? -bih->biHeight : bih->biHeight;
        // Rows are padded to 4 bytes: a width of 5 takes 15 bytes, stored as 16.
        size_t need = sizeof(BITMAPINFOHEADER) + size_t((w * 3 + 3) & ~3) * size_t(hh);
        if (bih->biSize != sizeof(BITMAPINFOHEADER) || bih->biBitCount != 24 || w <= 0 || need > each) break;
        void *copy = AllocPtr(each);
        if (!copy) {
            noMemory = true;
            break;
        }
        memcpy(copy, p, each);
        frames.push_back(copy);
    }
    FreePtr(&all);
    // All or nothing: a frame that fails its test or its allocation ends the loop early, and the
    // blocks copied so far are freed.
    if (frames.size() != h->nFrames) {
        for (void *&f : frames) FreePtr(&f);
        frames.clear();
    }
    return frames;
}

BOOL GetBookendPictureSize(int *pw, int *ph)
{
    wchar_t path[MAX_PATH];
    if (!GetBookendFileName(path) || !IsBookendFile(path)) return FALSE;
    ANIMATED_BOOKEND_HEADER h;
    if (ReadAnimatedBookendHeader(path, &h)) {
        if (h.nFrames == 0) return FALSE;
        *pw = h.nWidth;
        *ph = h.nHeight;
        return TRUE;
    }
    void *dib = DibFromFile(path, nullptr, nullptr);
    if (!dib) return FALSE;
    BOOL ok = GetDibSize(dib, pw, ph);
    FreePtr(&dib);
    return ok;
}

BOOL SelectBookendFile(const wchar_t *path)
{
    if (!IsBookendFile(path)) return FALSE;
    // The choice stays stored even when the reload fails; a refused path has changed nothing.
    StoreBookendKey(path);
    FreeBookshelfDesign();
    return LoadBookshelfDesign();
}

void SelectBrowsingBookend()
{
    wchar_t path[MAX_PATH];
    DefDesignDir(path);
    CatPath(path, L"browsing_bke.bmp");
    // Stored directly, because a plain picture of this name would not pass the test in
    // SelectBookendFile.
    StoreBookendKey(path);
    FreeBookshelfDesign();
    LoadBookshelfDesign();
}

BOOL GetVBookendFileName(wchar_t *out)
{
    DefDesignDir(out);
    return CatPath(out, L"VBOOKEND.BMP");
}
