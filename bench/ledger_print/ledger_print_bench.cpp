// A 300-photo album printed as the grid ledger (three photos with their memos a sheet) to the
// default printer, timed from the print run's start to the end of EndDoc, against decoding and
// scaling the same pictures to their printed size alone, measured in the same run. Prints both,
// the ratio and the pages per second. Usage: ledger_print_bench.exe PHOTO_FOLDER
#include "bench/bench_clock.h"
#include "main/albumprint/ledger_printer.h"
#include "main/albumprint/ledger_render.h"
#include "main/albumprint/ledger_settings.h"
#include "main/albumprint/print_option.h"
#include "main/startup/globals.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/album_profile_ops.h"
#include "platform/Corvell/pictures.h"
#include "shared/phase_clock.h"
#include "shared/testing/scratch.h"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kFrames = 300;

void WriteUtf16(const std::wstring &path)
{
    HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD done = 0;
    WriteFile(f, "\xFF\xFE", 2, &done, nullptr);
    CloseHandle(f);
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc < 2) {
        fwprintf(stderr, L"usage: ledger_print_bench PHOTO_FOLDER\n");
        return 2;
    }
    std::vector<std::wstring> photos;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((std::wstring(argv[1]) + L"\\*.jpg").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do photos.push_back(std::wstring(argv[1]) + L"\\" + fd.cFileName);
        while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    if (photos.empty()) {
        fwprintf(stderr, L"no photos\n");
        return 1;
    }
    std::sort(photos.begin(), photos.end());
    testing_util::ScratchDir data{L"ledgerbench"}, temp{L"ledgerbench_tmp"};
    g.hInst = GetModuleHandleW(nullptr);
    g.nDpi = 96;
    g.bDataWritable = 1;
    wcscpy(g.bks.szDataDir, data.path.c_str());
    wcscpy(g.szTempDir, temp.path.c_str());
    wcscpy(g.szBksProf, (data.path + L"\\BKSPROF.DAT").c_str());
    wcscpy(g.szProfile, (data.path + L"\\Profile.dat").c_str());
    WriteUtf16(g.szBksProf);
    WriteUtf16(g.szProfile);
    std::vector<ABM_WND> abm(1);
    g.lpAbm = abm.data();
    g.nAbm = 1;
    ABM_WND &a = abm[0];
    wcscpy(a.szName, L"工事写真 300枚");
    a.nZoom = a.nPrevZoom = 100;
    a.nSelect = -1;
    a.nNum = kFrames;
    a.lpFrame = static_cast<ABM_FRAME *>(AllocPtr(sizeof(ABM_FRAME) * kFrames));
    const std::wstring folder = data.path + L"\\0";
    CreateDirectoryW(folder.c_str(), nullptr);
    for (int k = 0; k < kFrames; ++k) {
        ABM_FRAME &f = a.lpFrame[k];
        f.nKind = 1;
        f.nPage = uint16_t(k / 4 * 2);
        SetSrect(&f.rcFrame, 50, 50, 450, 450);
        wsprintfW(f.szFile, L"P%04d.JPG", k);
        CopyFileW(photos[size_t(k) % photos.size()].c_str(), (folder + L"\\" + f.szFile).c_str(), FALSE);
        wchar_t text[64];
        swprintf(text, 64, L"工事写真 %d\r\n測点 No.%d", k + 1, k * 20);
        char memo[192];  // memo files are in the system code page
        const int len = WideCharToMultiByte(CP_ACP, 0, text, -1, memo, sizeof memo, nullptr, nullptr) - 1;
        HANDLE t = CreateFileW((folder + L"\\P" + std::to_wstring(10000 + k).substr(1) + L".txt").c_str(), GENERIC_WRITE,
                               0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD done = 0;
        WriteFile(t, memo, DWORD(len), &done, nullptr);
        CloseHandle(t);
        SetFrameFlag(&f, 1, TRUE);
    }
    SaveAlbumProfile(&a, 0, 0, 1);

    LEDGER_STATE &L = Ledger();
    L.abm_w = &a;
    L.bDialogOpen = 1;
    lstrcpynW(L.ps.szDocName, a.szName, 260);
    LoadLedgerSettings(nullptr);
    if (!OpenLedgerPrinter(nullptr)) {
        fwprintf(stderr, L"no default printer\n");
        return 1;
    }
    L.pc.bLayoutPrint = 1;  // the grid ledger
    L.pc.bCoverTarget = 0;
    L.pao.nCols = 1;
    L.pao.nRows = 3;
    UpdatePrintBands();
    UpdatePrintPageCount(nullptr);
    const int pages = L.pc.nPagesToPrint > 0 ? L.pc.nPagesToPrint : (kFrames + 2) / 3;
    DOCINFOW di{};
    di.cbSize = sizeof di;
    di.lpszDocName = L.ps.szDocName;
    PhaseClockEnable(true);
    auto t0 = Clock::now();
    const int printed = RunLedgerRenderer(nullptr, L.ps.hPrinterDC, L.ps.nPrintableW, L.ps.nPrintableH, &di);
    auto t1 = Clock::now();
    PhaseClockEnable(false);
    // The printed picture size: the left part of a cell of a third of the area, as the grid
    // ledger gives the picture (the text takes the rest of the cell).
    const int cellH = L.pc.nCellAreaH / 3, cellW = L.pc.nCellAreaW * 5 / 10;
    const SIZE want{std::max(1, cellW), std::max(1, cellH)};
    auto t2 = Clock::now();
    int decoded = 0;
    for (int k = 0; k < kFrames; ++k) {
        wchar_t path[MAX_PATH];
        GetFrameFilePath(&a, k, path);
        void *dib = DibFromFile(path, nullptr, &want);
        if (dib) {
            void *fitted = GetJustifyedDib(dib, want.cx, want.cy, 1, 1, 0);
            decoded += fitted ? 1 : 0;
            FreePtr(&fitted);
        }
        FreePtr(&dib);
    }
    auto t3 = Clock::now();
    CloseLedgerPrinter();
    const double print = Ms(t0, t1), decode = Ms(t2, t3);
    wprintf(L"grid ledger: %d frames, %d sheets printed to the spool in %.0f ms (%ls)\n", kFrames, pages, print,
            printed ? L"ok" : L"FAILED");
    wprintf(L"%hs", PhaseClockText().c_str());
    wprintf(L"decoding and scaling the %d pictures to %ldx%ld alone: %.0f ms\n", decoded, want.cx, want.cy, decode);
    wprintf(L"ratio: %.2f (goal 1.5 at most), %.2f pages per second\n", print / decode, pages * 1000.0 / print);
    for (int k = 0; k < kFrames; ++k) FreePtr(&a.lpFrame[k].hImage);
    FreePtr(&a.lpFrame);
    g.lpAbm = nullptr;
    g.nAbm = 0;
    return printed && decoded == kFrames ? 0 : 1;
}
