// A 300-photo album printed as the grid ledger (three photos with their memos a sheet) to the
// default printer, timed from the print run's start to the end of EndDoc, against decoding and
// scaling the same pictures to their printed size alone, measured in the same run. Prints both,
// the ratio and the pages per second.
//
// Then the floor the printer driver sets, on the same printer in the same run: documents of as
// many pages that do only what the ledger's pages cannot do without. Wine's PostScript driver
// sends a face anew on every page that shows text in it (for the IPA faces that stand for the
// dialog face, the tables behind every glyph, a hundred thousand writes of two bytes each), and
// sends every picture's pixels; so the pages alone, the pages with one page number in the
// ledger's face and size, the same in another face, and the pages with their three pictures
// and the page number. Prints the ledger's phases beside those floors and the ratio against
// the baseline with the driver's text floor added. Usage: ledger_print_bench.exe PHOTO_FOLDER
#include "bench/bench_clock.h"
#include "main/albumprint/ledger_printer.h"
#include "main/albumprint/ledger_render.h"
#include "main/albumprint/ledger_run.h"
#include "main/albumprint/ledger_settings.h"
#include "main/albumprint/print_option.h"
#include "main/startup/globals.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/album_profile_ops.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include "shared/phase_clock.h"
#include "shared/testing/scratch.h"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kFrames = 300;

// The spool time of a document of `pages` pages, each with the page number in `font` (none when
// null) and `pictures` copies of `dib` drawn as the ledger draws its pictures (at w x h, one
// below the other); StartDoc to the end of EndDoc, split into the text, the pictures and the
// rest. The page number is drawn after the pictures, as the ledger draws its bands last.
struct FloorRun {
    double all = 0, text = 0, pictures = 0;
    bool ok = true;
};

FloorRun FloorDocument(HDC dc, int pages, const LOGFONTW *font, const void *dib, int pictures, int w, int h)
{
    FloorRun r;
    DOCINFOW di{};
    di.cbSize = sizeof di;
    di.lpszDocName = L"ledger floor";
    int dw = 0, dh = 0;
    if (dib) GetDibSize(dib, &dw, &dh);
    SetStretchBltMode(dc, COLORONCOLOR);
    const auto t0 = Clock::now();
    r.ok = StartDocW(dc, &di) > 0;
    for (int p = 1; p <= pages && r.ok; ++p) {
        r.ok = StartPage(dc) > 0;
        const auto a = Clock::now();
        for (int k = 0; k < pictures && dib; ++k) StretchDibBlt(dc, 100, 100 + k * (h + 50), w, h, dib, 0, 0, dw, dh);
        const auto b = Clock::now();
        if (font) {
            wchar_t no[16];
            swprintf(no, 16, L"%d", p);
            DrawLedgerText(dc, *font, RGB(0, 0, 0), 100, 50, no);
        }
        const auto c = Clock::now();
        r.pictures += Ms(a, b);
        r.text += Ms(b, c);
        r.ok = r.ok && EndPage(dc) > 0;
    }
    r.ok = EndDoc(dc) > 0 && r.ok;
    r.all = Ms(t0, Clock::now());
    return r;
}

// Waits until the print server has made `documents` PDF files of this run (its post-processing
// marks each with "<pdf>.done", see tools/pdf_pictures.sh), so that no phase is timed while the
// server still turns an earlier document into PDF on the same cores. The seconds waited; -1
// when the folder is not known or the files do not come within ten minutes.
double WaitForPrinted(int documents)
{
    wchar_t dir[MAX_PATH];
    if (!GetEnvironmentVariableW(L"ORV_PRINT_PDF_DIR", dir, MAX_PATH)) return -1;
    const auto t0 = Clock::now();
    for (;;) {
        int done = 0;
        WIN32_FIND_DATAW fd;
        HANDLE h = FindFirstFileW((std::wstring(dir) + L"\\*.pdf.done").c_str(), &fd);
        if (h != INVALID_HANDLE_VALUE) {
            do ++done;
            while (FindNextFileW(h, &fd));
            FindClose(h);
        }
        const double waited = Ms(t0, Clock::now()) / 1000;
        if (done >= documents) return waited;
        if (waited > 600) return -1;
        Sleep(100);
    }
}

// The phase `name` of the ledger's table, 0 when it did not run.
double PhaseMs(const std::string &table, const char *name)
{
    const size_t at = table.find(std::string("  ") + name + ": ");
    return at == std::string::npos ? 0 : atof(table.c_str() + at + strlen(name) + 4);
}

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
    GetDefAbmTxtFont(&a.AbmTxtF);  // the memo face a new album gets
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
    int documents = 1;
    const double waitedLedger = WaitForPrinted(documents);
    // Decoding and scaling all pictures to `size`: the count decoded and the time.
    auto decodeAll = [&](SIZE size, double *ms) {
        const auto t2 = Clock::now();
        int n = 0;
        for (int k = 0; k < kFrames; ++k) {
            wchar_t path[MAX_PATH];
            GetFrameFilePath(&a, k, path);
            void *dib = DibFromFile(path, nullptr, &size);
            if (dib) {
                void *fitted = GetJustifyedDib(dib, size.cx, size.cy, 1, 1, 0);
                n += fitted ? 1 : 0;
                FreePtr(&fitted);
            }
            FreePtr(&dib);
        }
        *ms = Ms(t2, Clock::now());
        return n;
    };
    double decode = 0, decodeOwn = 0;
    const int decoded = decodeAll(want, &decode);
    // The same at the size the grid ledger itself decodes its pictures for.
    const SIZE ledgerWant = GridLedgerPictureSize(L.ps.hPrinterDC, L.ps.nPrintableW, L.ps.nPrintableH);
    const int decodedOwn = decodeAll(ledgerWant, &decodeOwn);
    const double print = Ms(t0, t1);
    const std::string phases = PhaseClockText();
    wprintf(L"grid ledger: %d frames, %d sheets printed to the spool in %.0f ms (%ls)\n", kFrames, pages, print,
            printed ? L"ok" : L"FAILED");
    wprintf(L"%hs", phases.c_str());
    wprintf(L"decoding and scaling the %d pictures to %ldx%ld alone: %.0f ms\n", decoded, want.cx, want.cy, decode);
    wprintf(L"ratio: %.2f (goal 1.5 at most), %.2f pages per second\n", print / decode, pages * 1000.0 / print);
    wprintf(L"decoding and scaling the %d pictures to %ldx%ld, the size the ledger decodes them for, alone: %.0f ms "
            L"(ratio %.2f; the ledger waited %.0f ms for them)\n",
            decodedOwn, ledgerWant.cx, ledgerWant.cy, decodeOwn, print / decodeOwn,
            PhaseMs(phases, "ledger: waiting for decoded pictures"));
    fflush(stdout);

    // The driver's floor on the same printer: as many pages, doing only what they cannot do
    // without. The page number's font is the ledger's, as the run fitted it to its band.
    HDC dc = L.ps.hPrinterDC;
    const LOGFONTW pageNo = L.pao.lfPageNo;
    LOGFONTW other = pageNo;
    lstrcpynW(other.lfFaceName, L"Liberation Sans", LF_FACESIZE);
    other.lfCharSet = ANSI_CHARSET;
    wchar_t face[LF_FACESIZE] = L"", otherFace[LF_FACESIZE] = L"";
    const std::pair<const LOGFONTW *, wchar_t *> faces[] = {{&pageNo, face}, {&other, otherFace}};
    for (auto [lf, out] : faces) {
        HFONT f = CreateFontIndirectW(lf);
        HGDIOBJ old = SelectObject(dc, f);
        GetTextFaceW(dc, LF_FACESIZE, out);
        SelectObject(dc, old);
        DeleteObject(f);
    }
    // One picture as the ledger draws them: decoded for the size the grid ledger gives its
    // pictures, and stretched to the width of the cell's picture box.
    wchar_t first[MAX_PATH];
    GetFrameFilePath(&a, 0, first);
    void *pic = DibFromFile(first, nullptr, &ledgerWant);
    int dw = 0, dh = 0;
    GetDibSize(pic, &dw, &dh);
    RECT fit{0, 0, dw, dh};
    FitSizeToBox(&fit, ledgerWant.cx, ledgerWant.cy, 1);
    const int pw = ledgerWant.cx, ph = fit.right > 0 ? int(double(fit.bottom) * ledgerWant.cx / fit.right) : 0;
    double waited = waitedLedger;
    auto floor = [&](const LOGFONTW *font, int pictures) {
        const FloorRun r = FloorDocument(dc, pages, font, pic, pictures, pw, ph);
        const double w = WaitForPrinted(++documents);
        waited = w < 0 || waited < 0 ? -1 : waited + w;
        return r;
    };
    const FloorRun bare = floor(nullptr, 0);
    const FloorRun text = floor(&pageNo, 0);
    const FloorRun otherText = floor(&other, 0);
    const FloorRun full = floor(&pageNo, 3);
    FreePtr(&pic);
    const bool floorsOk = bare.ok && text.ok && otherText.ok && full.ok;
    wprintf(L"the printer driver's floor, %d pages to the same printer in this run (%ls):\n", pages,
            floorsOk ? L"ok" : L"FAILED");
    if (waited >= 0)
        wprintf(L"  (each phase timed with the print server idle: %.0f s waited for it to make the PDF files)\n", waited);
    else
        wprintf(L"  (the print server's PDF files were not seen: phases may overlap its work)\n");
    wprintf(L"  pages alone (StartDoc, StartPage, EndPage, EndDoc): %.0f ms\n", bare.all);
    wprintf(L"  one page number a page in the ledger's face (%ls, %ld high): %.0f ms, its text %.0f ms (%.1f ms a page)\n",
            face, pageNo.lfHeight, text.all, text.text, text.text / pages);
    wprintf(L"  the same in another face (%ls): %.0f ms, its text %.0f ms (%.1f ms a page)\n", otherFace, otherText.all,
            otherText.text, otherText.text / pages);
    wprintf(L"  three pictures of %dx%d drawn at %dx%d and the page number a page: %.0f ms, pictures %.0f ms (%.1f ms each), "
            L"text %.0f ms\n",
            dw, dh, pw, ph, full.all, full.pictures, full.pictures / (3.0 * pages), full.text);
    // Phase by phase: each of the ledger's phases beside what the bare pages spent on it.
    const double texts = PhaseMs(phases, "ledger: cell texts") + PhaseMs(phases, "ledger: header, footer and page number");
    const double drawn = PhaseMs(phases, "ledger: pictures drawn");
    const double rest = print - texts - drawn;
    wprintf(L"phase by phase, the ledger against the driver's floor:\n");
    wprintf(L"  texts (cells, header, footer, page number): %.0f ms against %.0f ms (the face sent with a page's first text)\n",
            texts, full.text);
    wprintf(L"  pictures drawn: %.0f ms against %.0f ms\n", drawn, full.pictures);
    wprintf(L"  the rest (pages started and ended, EndDoc, waiting for pictures, the cells' own work): %.0f ms against %.0f ms\n",
            rest, full.all - full.text - full.pictures);
    wprintf(L"  all: %.0f ms against %.0f ms: %.2f\n", print, full.all, print / full.all);
    wprintf(L"ratio against the decoding with the driver's text floor added (%.0f + %.0f ms): %.2f (goal 1.5 at most); "
            L"at the ledger's size (%.0f + %.0f ms): %.2f\n",
            decode, text.text, print / (decode + text.text), decodeOwn, text.text, print / (decodeOwn + text.text));
    CloseLedgerPrinter();
    for (int k = 0; k < kFrames; ++k) FreePtr(&a.lpFrame[k].hImage);
    FreePtr(&a.lpFrame);
    g.lpAbm = nullptr;
    g.nAbm = 0;
    return printed && floorsOk && decoded == kFrames && decodedOwn == kFrames ? 0 : 1;
}
