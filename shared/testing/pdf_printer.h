// The PDF printer of the tests: tools/test and tools/screens start a private print server
// (tools/printer.sh) whose default queue "PDF" Wine shows as a Windows printer; every document
// printed to it becomes a PDF file in the folder named by ORV_PRINT_PDF_DIR.
//
// Use:
//   orvtest::PdfOutput out;                       // before printing: remembers the files there
//   ... print through PrintDlgW / CreateDC / StartDoc ...
//   std::wstring pdf = out.WaitForNew();          // the new PDF, once it is complete
//   auto pages = orvtest::RenderPdf(pdf, 40);     // its pages as pictures at 40 (or 60) dpi
//   orvtest::PdfPageCount(pdf);                   // or only the number of pages
//   EXPECT_EQ(..., 2) << orvtest::PrinterReport(); // a blank or short PDF says why
// HasPdfPrinter() is false when no print server runs (a test then says so and skips).
#pragma once
#include <windows.h>
#include <wincodec.h>
#include <algorithm>
#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace orvtest {

inline std::wstring PdfOutputFolder()
{
    wchar_t buf[MAX_PATH * 2];
    DWORD n = GetEnvironmentVariableW(L"ORV_PRINT_PDF_DIR", buf, DWORD(std::size(buf)));
    return (n && n < std::size(buf)) ? std::wstring(buf) : std::wstring();
}

inline bool HasPdfPrinter() { return !PdfOutputFolder().empty(); }

namespace pdfdetail {

inline std::vector<std::wstring> PdfFiles(const std::wstring &dir, const wchar_t *pattern = L"*.pdf")
{
    std::vector<std::wstring> out;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((dir + L"\\" + pattern).c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return out;
    do {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) out.push_back(dir + L"\\" + fd.cFileName);
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    std::sort(out.begin(), out.end());
    return out;
}

// A PDF is complete once it ends with its end-of-file mark.
inline bool PdfComplete(const std::wstring &path)
{
    HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size{};
    GetFileSizeEx(f, &size);
    char tail[32] = {};
    DWORD got = 0;
    bool ok = false;
    if (size.QuadPart > 16) {
        LARGE_INTEGER at;
        at.QuadPart = size.QuadPart > 32 ? size.QuadPart - 32 : 0;
        SetFilePointerEx(f, at, nullptr, FILE_BEGIN);
        ReadFile(f, tail, sizeof tail, &got, nullptr);
        ok = std::string(tail, got).find("%%EOF") != std::string::npos;
    }
    CloseHandle(f);
    return ok;
}


inline std::string ReadAll(const std::wstring &path)
{
    std::string text;
    HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return text;
    char buf[65536];
    DWORD got = 0;
    while (ReadFile(f, buf, sizeof buf, &got, nullptr) && got) text.append(buf, got);
    CloseHandle(f);
    return text;
}

// The job number of a print server log line ("... [Job 12] ..."), 0 for none.
inline int JobOf(const std::string &line)
{
    size_t at = line.find("[Job ");
    return at == std::string::npos ? 0 : atoi(line.c_str() + at + 5);
}

inline bool Mentions(const std::string &line, std::initializer_list<const char *> words)
{
    for (const char *w : words)
        if (line.find(w) != std::string::npos) return true;
    return false;
}

} // namespace pdfdetail

// What the print server says of the last job it was given: the job's own lines (queued,
// completed or stopped), the lines that tell what went wrong in it, and the last error lines of
// the server. Meant for the message of a check on a printed document that came out blank, short
// or not at all, whose page count alone does not say why.
inline std::string PrinterReport()
{
    wchar_t buf[MAX_PATH * 2];
    DWORD n = GetEnvironmentVariableW(L"ORV_PRINT_LOG_DIR", buf, DWORD(std::size(buf)));
    if (!n || n >= std::size(buf)) return "print server: no log folder (ORV_PRINT_LOG_DIR)";
    const std::string log = pdfdetail::ReadAll(std::wstring(buf) + L"\\error_log");
    if (log.empty()) return "print server: its log is empty or missing";
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    int job = 0;
    for (const auto &l : lines) job = std::max(job, pdfdetail::JobOf(l));
    std::vector<std::string> jobLines, trouble, errors;
    for (const auto &l : lines) {
        const bool ofJob = job && pdfdetail::JobOf(l) == job;
        if (ofJob && l.compare(0, 2, "D ") != 0) jobLines.push_back(l);
        else if (ofJob && pdfdetail::Mentions(l, {"denied", "nable", "rror", "ail", "annot", "Can't", "Can\\'t"}))
            trouble.push_back(l);
        if (l.compare(0, 2, "E ") == 0) errors.push_back(l);
    }
    auto tail = [](std::vector<std::string> v, size_t keep) {
        if (v.size() > keep) v.erase(v.begin(), v.end() - long(keep));
        return v;
    };
    std::string out = job ? "print server, job " + std::to_string(job) + ":\n" : "print server: no job was received\n";
    for (const auto &l : tail(jobLines, 12)) out += "  " + l + "\n";
    if (!trouble.empty()) out += "what went wrong in it:\n";
    for (const auto &l : tail(trouble, 8)) out += "  " + l + "\n";
    out += errors.empty() ? "no error lines in the server's log\n" : "the server's last error lines:\n";
    for (const auto &l : tail(errors, 6)) out += "  " + l + "\n";
    return out;
}

// Remembers the PDF files already there; WaitForNew gives the next one that appears complete.
class PdfOutput {
public:
    PdfOutput() : dir_(PdfOutputFolder())
    {
        for (auto &f : pdfdetail::PdfFiles(dir_)) seen_.insert(f);
    }
    // The new PDF files (oldest name first) once `count` of them are complete; fewer after
    // the time limit.
    std::vector<std::wstring> WaitForNewFiles(size_t count, int timeoutMs = 60000)
    {
        std::vector<std::wstring> done;
        if (dir_.empty()) return done;
        DWORD end = GetTickCount() + DWORD(timeoutMs);
        for (;;) {
            done.clear();
            for (auto &f : pdfdetail::PdfFiles(dir_))
                if (!seen_.count(f) && pdfdetail::PdfComplete(f)) done.push_back(f);
            if (done.size() >= count || LONG(end - GetTickCount()) <= 0) break;
            Sleep(100);
        }
        for (auto &f : done) seen_.insert(f);
        return done;
    }
    std::wstring WaitForNew(int timeoutMs = 60000)
    {
        auto f = WaitForNewFiles(1, timeoutMs);
        return f.empty() ? std::wstring() : f.front();
    }
    // New PDF files that appear within `ms` (to show that nothing more was printed).
    size_t CountNewWithin(int ms)
    {
        Sleep(DWORD(ms));
        size_t n = 0;
        for (auto &f : pdfdetail::PdfFiles(dir_))
            if (!seen_.count(f)) ++n;
        return n;
    }

private:
    std::wstring dir_;
    std::set<std::wstring> seen_;
};

// Waits until the printer's post-processing (tools/pdf_pictures.sh) is done with the PDF.
inline bool WaitForPictures(const std::wstring &pdf, int timeoutMs = 120000)
{
    const std::wstring done = pdf + L".done";
    for (int waited = 0; waited < timeoutMs; waited += 50) {
        if (GetFileAttributesW(done.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
        Sleep(50);
    }
    return false;
}

// The page count pdfinfo reported; -1 when there is none.
inline int PdfPageCount(const std::wstring &pdf)
{
    if (!WaitForPictures(pdf)) return -1;
    HANDLE f = CreateFileW((pdf + L".info").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return -1;
    char buf[8192];
    DWORD got = 0;
    ReadFile(f, buf, sizeof buf - 1, &got, nullptr);
    CloseHandle(f);
    buf[got] = 0;
    const char *at = strstr(buf, "Pages:");
    return at ? atoi(at + 6) : -1;
}

// One printed page as 32-bit pixels (0x00RRGGBB), top row first.
struct PdfPage {
    int w = 0, h = 0;
    std::vector<DWORD> px;
    DWORD At(int x, int y) const { return px[size_t(y) * size_t(w) + size_t(x)]; }
    static bool IsWhite(DWORD c) { return (c & 0xFFFFFF) == 0xFFFFFF; }
    static bool IsDark(DWORD c)
    {
        return ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) < 3 * 100;
    }
    // Pixels in the rectangle [l, r) x [t, b) that are not white.
    int InkIn(int l, int t, int r, int b) const
    {
        int n = 0;
        for (int y = std::max(t, 0); y < std::min(b, h); ++y)
            for (int x = std::max(l, 0); x < std::min(r, w); ++x)
                if (!IsWhite(At(x, y))) ++n;
        return n;
    }
};

// The pages of a PDF at `dpi` dots per inch (40 or 60), as the printer's post-processing drew
// them with pdftoppm into PNG files beside the PDF ("<name>-r<dpi>-<page>.png", kept, so
// that a screens driver can take them).
inline std::vector<PdfPage> RenderPdf(const std::wstring &pdf, int dpi, std::vector<std::wstring> *pngs = nullptr)
{
    std::vector<PdfPage> pages;
    std::wstring stem = pdf.substr(0, pdf.size() - 4) + L"-r" + std::to_wstring(dpi);
    if (!WaitForPictures(pdf)) return pages;
    size_t slash = stem.find_last_of(L'\\');
    std::wstring dir = stem.substr(0, slash), base = stem.substr(slash + 1);
    auto files = pdfdetail::PdfFiles(dir, (base + L"-*.png").c_str());
    // pdftoppm pads the page numbers to one width, so the names sort in page order.
    IWICImagingFactory *wic = nullptr;
    HRESULT hrInit = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&wic));
    for (auto &f : files) {
        PdfPage page;
        IWICBitmapDecoder *dec = nullptr;
        IWICBitmapFrameDecode *frame = nullptr;
        IWICFormatConverter *conv = nullptr;
        UINT w = 0, h = 0;
        if (wic && SUCCEEDED(wic->CreateDecoderFromFilename(f.c_str(), nullptr, GENERIC_READ, WICDecodeMetadataCacheOnDemand, &dec)) &&
            SUCCEEDED(dec->GetFrame(0, &frame)) && SUCCEEDED(frame->GetSize(&w, &h)) &&
            SUCCEEDED(wic->CreateFormatConverter(&conv)) &&
            SUCCEEDED(conv->Initialize(frame, GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone, nullptr, 0, WICBitmapPaletteTypeCustom))) {
            page.w = int(w);
            page.h = int(h);
            page.px.resize(size_t(w) * h);
            conv->CopyPixels(nullptr, w * 4, UINT(page.px.size() * 4), reinterpret_cast<BYTE *>(page.px.data()));
            for (auto &p : page.px) p &= 0xFFFFFF;
        }
        if (conv) conv->Release();
        if (frame) frame->Release();
        if (dec) dec->Release();
        pages.push_back(std::move(page));
        if (pngs) pngs->push_back(f);
    }
    if (wic) wic->Release();
    if (SUCCEEDED(hrInit)) CoUninitialize();
    return pages;
}

} // namespace orvtest
