/*
 * Builds the albums, picture files and global state that album window tests run on, and reads back
 * the pixels an album paints. One fixture keeps a single album purely in memory; the other writes
 * folders, bitmaps, profiles and covers to disk. Both publish their records through g.lpAbm and
 * g.nAbm: the in-memory one steps in only when no album array is set, while the on-disk one takes
 * the pointer over and leaves it null at the end.
 */
#include "album_fixture.h"
#include "main/albumwindow/album_paint.h"
#include "main/startup/globals.h"
#include "main/storage/album_profile_ops.h"
#include "main/albumwindow/album_layout.h"
#include "main/albumwindow/tests/six_slot_layout.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/design/album_skin.h"
#include "main/design/album_covers.h"
#include "shared/testing/program_folder.h"
#include "shared/testing/pump.h"

namespace abmwtest {

MemAlbum::MemAlbum(int n, int perSpread, bool withView)
{
    g.nDpi = 96;
    a.nNum = n;
    a.nZoom = a.nPrevZoom = 100;
    a.lpFrame = static_cast<ABM_FRAME *>(AllocPtr(sizeof(ABM_FRAME) * size_t(n)));
    for (int k = 0; k < n; ++k) {
        ABM_FRAME &f = a.lpFrame[k];
        int place = k % perSpread;
        // Page numbers go up in twos, one step per spread. With six per spread, frame 7 gets page
        // 2 and place 1, so column 1, row 0 and a picture box from (350, 40) to (630, 300).
        f.nPage = uint16_t(k / perSpread * 2);
        // The row wraps after two, so a seventh place on a spread would land on the first one's
        // rectangle.
        int col = place % 3, row = place / 3 % 2;
        SetSrect(&f.rcFrame, 20 + col * 330, 40 + row * 480, 300 + col * 330, 300 + row * 480);
        SetSrect(&f.rcMemo, 20 + col * 330, 320 + row * 480, 300 + col * 330, 480 + row * 480);
        wsprintfW(f.szFile, L"IMG_%d.BMP", k);
    }
    if (withView) {
        view.nLoadSpread = -1;
        a.lpView = &view;
    }
    if (!g.lpAbm) {
        g.lpAbm = &a;
        g.nAbm = 1;
        bInArray = true;
    }
}

MemAlbum::~MemAlbum()
{
    // The pointer is compared as well, because a test may have put its own array there since.
    if (bInArray && g.lpAbm == &a) {
        g.lpAbm = nullptr;
        g.nAbm = 0;
    }
    for (auto &e : view.load) FreePtr(&e.pDisplay);
    // Images go before the array that holds their pointers. ABM_THUMB_IN_FILE is a marker, not an
    // allocated block, so it must not reach FreePtr.
    for (int k = 0; a.lpFrame && k < a.nNum; ++k)
        if (a.lpFrame[k].hImage != ABM_THUMB_IN_FILE) FreePtr(&a.lpFrame[k].hImage);
    FreePtr(&a.lpFrame);
}

bool WriteTestPicture(const std::wstring &path, int w, int h, int seed)
{
    // DIB rows are padded to four bytes: a width of 2 needs 6 bytes and takes 8.
    size_t stride = (size_t(w) * 3 + 3) / 4 * 4;
    void *dib = AllocPtr(sizeof(BITMAPINFOHEADER) + stride * h);
    auto *bih = static_cast<BITMAPINFOHEADER *>(dib);
    bih->biSize = sizeof(BITMAPINFOHEADER);
    bih->biWidth = w;
    bih->biHeight = h;
    bih->biPlanes = 1;
    bih->biBitCount = 24;
    bih->biSizeImage = DWORD(stride * h);
    auto *px = reinterpret_cast<uint8_t *>(bih + 1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The height is positive, so row 0 is the bottom of the picture.
            uint8_t *p = px + y * stride + x * 3;
            // Bytes run blue, green, red. Blue wraps past 255: with seed 3 and width 200 it starts
            // at 159 and restarts near 0 after x = 76.
            p[0] = uint8_t((seed * 53 + x * 255 / w) & 0xFF);
            p[1] = uint8_t((seed * 97 + y * 255 / h) & 0xFF);
            p[2] = uint8_t((seed * 31 + 128) & 0xFF);
        }
    BOOL ok = SaveDib(path.c_str(), dib);
    FreePtr(&dib);
    return ok != 0;
}

ScratchShelf::ScratchShelf(int nPictures, int nAlbums) : abm(size_t(nAlbums))
{
    g.hInst = GetModuleHandleW(nullptr);
    // The album windows draw with the album skin of the build's default album pack, as the
    // program does once its bookshelf window is open.
    if (!GetAlbumSkin().bLoaded) {
        // The install folder is switched only for the load, then put back.
        wchar_t kept[MAX_PATH];
        wcscpy(kept, g.szInstallDir);
        wcscpy(g.szInstallDir, testing_util::ProgramDir().c_str());
        LoadAlbumDesign();
        wcscpy(g.szInstallDir, kept);
    }
    wcscpy(g.szClsAlbum, L"C00TEST_album");
    wcscpy(g.szClsAbmList, L"C00TEST_abmlist");
    g.nDpi = 96;
    g.bViewer = 0;
    g.bShared = 0;
    g.bDataWritable = 1;
    g.bks.nPlanFlag = 0;
    g.bks.nSyncType = 0;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &g.rcWork, 0);
    wcscpy(g.bks.szDataDir, data.path.c_str());
    wcscpy(g.szTempDir, temp.path.c_str());
    // The global points into the vector's storage, so the vector must not be resized while the
    // shelf lives.
    g.lpAbm = abm.data();
    g.nAbm = nAlbums;
    for (int i = 0; i < nAlbums; ++i) {
        CreateDirectoryW(Folder(i).c_str(), nullptr);
        ABM_WND &a = abm[size_t(i)];
        a = ABM_WND{};
        wsprintfW(a.szName, L"現場写真アルバム %d", i + 1);
        a.nZoom = a.nPrevZoom = 100;
        a.nSelect = -1;
        a.nThumbCx = 160;
        a.nThumbCy = 120;
        int n = i == 0 ? nPictures : 6;
        a.nNum = n;
        a.lpFrame = static_cast<ABM_FRAME *>(AllocPtr(sizeof(ABM_FRAME) * size_t(n)));
        // The tests' albums are laid out by six frames a spread.
        testing_util::WriteSixSlotPageConfig(&a);
        const std::vector<ABM_PAGE_SLOT> slotList = GetAbmPageSlots(&a);
        const ABM_PAGE_SLOT *slots = slotList.data();
        const int nSlots = int(slotList.size());
        for (int k = 0; k < n; ++k) {
            ABM_FRAME &f = a.lpFrame[k];
            // Slots repeat per spread: with six, frame 7 takes slot 1 on page 2. The slot count is
            // a divisor, so the list must not be empty.
            TakePageSlot(&f, slots[k % nSlots], k / nSlots * 2);
            f.nKind = 1;
            if (i == 0) {
                wsprintfW(f.szFile, L"IMG_%d.BMP", k);
                WriteTestPicture(Folder(i) + L"\\" + f.szFile, 320, 240, k);
            }
        }
        SaveAlbumProfile(&a, 0, 0, 1);  // the frames stay in memory
        // The cover files, as a new album gets them from the build's default album pack.
        wchar_t kept[MAX_PATH];
        wcscpy(kept, g.szInstallDir);
        wcscpy(g.szInstallDir, testing_util::ProgramDir().c_str());
        CreateDefaultAlbumCovers(&a);
        wcscpy(g.szInstallDir, kept);
    }
}

ScratchShelf::~ScratchShelf()
{
    for (auto &a : abm) {
        // DestroyWindow runs the window's handlers before it returns, so the frames must still
        // exist here.
        if (a.hWnd) DestroyWindow(a.hWnd);
        for (int k = 0; a.lpFrame && k < a.nNum; ++k)
            if (a.lpFrame[k].hImage != ABM_THUMB_IN_FILE) FreePtr(&a.lpFrame[k].hImage);
        FreePtr(&a.lpFrame);
        FreePtr(&a.lpUnclaimed);
    }
    g.lpAbm = nullptr;
    g.nAbm = 0;
}

void Pump(int ms) { testing_util::PumpFor(ms); }

std::vector<COLORREF> PagePixels(ABM_WND &a, RECT area)
{
    RECT rc;
    GetClientRect(a.hWnd, &rc);
    HDC screen = GetDC(a.hWnd);
    HDC mem = CreateCompatibleDC(screen);
    // Made from the window's DC, since a fresh memory DC holds a monochrome bitmap and would give
    // a monochrome one.
    HBITMAP bmp = CreateCompatibleBitmap(screen, rc.right, rc.bottom);
    HGDIOBJ old = SelectObject(mem, bmp);
    DrawPageFrames(mem, &a);
    std::vector<COLORREF> px;
    // Right and bottom are excluded, so pixel (x, y) sits at (y - top) * width + (x - left).
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) px.push_back(GetPixel(mem, x, y));
    // A bitmap cannot be deleted while it is selected into a DC.
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(a.hWnd, screen);
    return px;
}

} // namespace abmwtest
