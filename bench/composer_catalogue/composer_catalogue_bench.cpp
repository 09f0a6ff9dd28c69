// The catalogue of a 120-photo album (1600 x 1200 JPEG photos, three columns and two rows of
// pictures with their memos a page) drawn page by page onto an A4 page at 200 dpi, timed,
// against decoding and scaling the same pictures to their cells alone, measured in the same
// run. Prints both, the ratio and the pages per second. Usage: composer_catalogue_bench.exe
#include "bench/bench_clock.h"
#include "main/composer/tests/composer_fixture.h"
#include "main/storage/abm_paths.h"
#include "main/storage/album_profile_ops.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include "platform/scoped_handles.h"
#include "shared/phase_clock.h"
#include <chrono>
#include <cstdio>

using namespace pctest;

// The library's phases (the decoders') go into this program's table.
PHASE_CLOCK_ONE_TABLE

namespace {

constexpr int kFrames = 120, kPhotoW = 1600, kPhotoH = 1200, kPageW = 1654, kPageH = 2339;

// A photograph of a kind: sky, ground and a structure placed by the seed.
bool WritePhoto(const std::wstring &path, int seed)
{
    MemBlock dib(CreateDib(kPhotoW, kPhotoH, 24, RGB(135, 180, 230)));
    if (!dib) return false;
    HBITMAP bm = BitmapFromDib(dib.get(), nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bm);
    DrawRect(dc, 0, kPhotoH * 3 / 5, kPhotoW, kPhotoH * 2 / 5, RGB(120 + seed * 20 % 80, 110, 80));
    DrawRect(dc, kPhotoW / 4 + seed * 37 % (kPhotoW / 4), kPhotoH / 3, kPhotoW / 3, kPhotoH / 2, RGB(160, 160, 150));
    SelectObject(dc, old);
    DeleteDC(dc);
    MemBlock out(DibFromBitmap(bm, nullptr, 24));
    DeleteObject(bm);
    return out && SaveImage(path.c_str(), out.get(), CORVELL_IMG_JPEG, 85, -1, 0);
}

} // namespace

int wmain()
{
    ComposerEnv env;
    abmwtest::ScratchShelf shelf(kFrames);
    ABM_WND &a = shelf[0];
    for (int k = 0; k < kFrames; ++k) {
        ABM_FRAME &f = a.lpFrame[k];
        wsprintfW(f.szFile, L"P%04d.JPG", k);
        f.nKind = CORVELL_KIND_JPEG;
        if (!WritePhoto(shelf.Folder(0) + L"\\" + f.szFile, k)) {
            fwprintf(stderr, L"the photos could not be written\n");
            return 1;
        }
        wchar_t memo[64];
        swprintf(memo, 64, L"工事写真 %d 測点 No.%d", k + 1, k * 20);
        WriteText(shelf.Folder(0) + L"\\P" + std::to_wstring(10000 + k).substr(1) + L".txt", memo);
        SetFrameFlag(&f, FRMFLAG_MEMO, TRUE);
        GetDefAbmTxtFont(&f.lfMemo);
    }
    SaveAlbumProfile(&a, 0, 0, 1);
    if (!Open(nullptr, &a, PCK_CATALOG)) {
        fwprintf(stderr, L"the catalogue did not open\n");
        return 1;
    }
    PC_STATE &pc = Pc();
    pc.clg.nType = 3;  // the picture above its memo
    pc.clg.nColumns = 3;
    pc.clg.nRows = 2;
    CalcCatalogPages(&pc.nPages, &pc.nPage, &pc.clg.nColumns, &pc.clg.nRows);
    const int pages = pc.nPages;

    BITMAPINFO bi = {};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), kPageW, -kPageH, 1, 24, BI_RGB};
    void *bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP page = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, page);
    const RECT target = {0, 0, kPageW, kPageH};
    PhaseClockEnable(true);
    auto t0 = Clock::now();
    for (int p = 0; p < pages; ++p) {
        pc.nPage = p;
        PatBlt(dc, 0, 0, kPageW, kPageH, WHITENESS);
        RenderPcObjects(dc, &target, PCR_PRINTER);
    }
    GdiFlush();
    auto t1 = Clock::now();
    PhaseClockEnable(false);
    SelectObject(dc, old);
    DeleteObject(page);
    DeleteDC(dc);

    // A cell's picture: a third of the width, half of a half of the height.
    const SIZE want = {kPageW / 3, kPageH / 4};
    auto t2 = Clock::now();
    int decoded = 0;
    for (int k = 0; k < kFrames; ++k) {
        wchar_t path[MAX_PATH];
        GetFrameFilePath(&a, k, path);
        MemBlock dib(DibFromFile(path, nullptr, &want));
        if (!dib) continue;
        MemBlock fitted(GetJustifyedDib(dib.get(), want.cx, want.cy, 1, 1, 0));
        decoded += fitted ? 1 : 0;
    }
    auto t3 = Clock::now();
    ComposerEnv::Close();
    const double draw = Ms(t0, t1), decode = Ms(t2, t3);
    wprintf(L"catalogue: %d photos on %d pages drawn at %dx%d in %.0f ms\n", kFrames, pages, kPageW, kPageH, draw);
    wprintf(L"%hs", PhaseClockText().c_str());
    wprintf(L"decoding and scaling the %d pictures to %ldx%ld alone: %.0f ms\n", decoded, want.cx, want.cy, decode);
    wprintf(L"ratio: %.2f, %.2f pages per second\n", draw / decode, pages * 1000.0 / draw);
    return decoded == kFrames ? 0 : 1;
}
