// An album of 300 camera-size photos opened in its window: the time from the open command to
// the first spread painted with thumbnails, and from then to every picture of the spread
// loaded at its frame's size, against the thumbnail function alone (and the full-size decode
// alone) for the same pictures, measured in the same run. Three albums: two whose profiles keep
// every thumbnail (an album reopened), as fitted pictures (ThumbType 0) and as JFIF thumbnails
// (ThumbType 1, what new albums use), and one whose profile keeps none (the window makes those
// of the spread). Beside them the floor of a window like the album's (a bare popup of the same
// size created, shown and painted twice) and of the profile (its file read whole), and the JFIF
// album again at 30 frames to show how the open grows with the album. Each phase of the open is
// printed beside what a floor does in its place, and the floor of what the open cannot avoid
// (the bare window, the thumbnails decoded from the profile or read from the photos at their
// size, the profile file read whole) gives a ratio of its own. A second floor adds what Wine
// costs for parts of the window the bare one lacks, each measured alone in the same run: the
// caption buttons (as many bare child buttons) and the two copies of a picture composed in the
// program's memory (the cover's and the spread's). A third adds what the cover and the spread
// must show, each drawn alone with plain GDI calls into a picture of the window's size made and
// filled once, the same pictures at the same sizes: the cover's own picture, the cover frame's
// picture at its box, the title once in the font of the size the cover chose, and the spread's
// thumbnails at their frames. A fourth adds, drawn alone the same way, the spread's memos
// (their files looked for as cheaply as this run finds it can be done, the ruled paper, the
// texts), the title bands of the cover and the spread (the focus mark, the texts in their
// fonts), the cover's cloth (its picture's file looked for) and the cover photo's shadow.
// Usage: album_open_bench.exe
// PHOTO_FOLDER [fitted|jfif|none] (the JPEG photos are used three times each, under their own
// names; a case named runs alone).
#include "bench/bench_clock.h"
#include "main/albumwindow/album_cover_title.h"
#include "main/albumwindow/album_geometry.h"
#include "main/albumwindow/album_layout.h"
#include "main/albumwindow/album_loader_thread.h"
#include "main/albumwindow/album_paint.h"
#include "main/albumwindow/album_pictures.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_window.h"
#include "main/albumwindow/album_wnd_class.h"
#include "main/albumwindow/album_buttons.h"
#include "main/design/album_skin.h"
#include "main/storage/album_profile_ops.h"
#include "main/storage/abm_paths.h"
#include "main/startup/globals.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/pictures.h"
#include "shared/album_profile/album_records.h"
#include "shared/le_bytes.h"
#include "shared/phase_clock.h"
#include "shared/testing/scratch.h"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

PHASE_CLOCK_ONE_TABLE

namespace {

constexpr int kRounds = 3;

void Pump()
{
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
}

// The clock's table now, phase name to milliseconds.
using Phases = std::map<std::string, double>;
Phases PhaseTable()
{
    phase_clock_detail::Table &t = phase_clock_detail::Get();
    Phases out;
    EnterCriticalSection(&t.lock);
    for (int i = 0; i < t.used; ++i) out[t.slots[i].name] += t.slots[i].ms;
    LeaveCriticalSection(&t.lock);
    return out;
}

// Each phase's median over the rounds (a round without the phase counts 0).
Phases MedianPhases(const std::vector<Phases> &rounds)
{
    Phases names;
    for (const Phases &r : rounds)
        for (const auto &p : r) names[p.first] = 0;
    for (auto &n : names) {
        std::vector<double> v;
        for (const Phases &r : rounds) {
            auto it = r.find(n.first);
            v.push_back(it == r.end() ? 0 : it->second);
        }
        n.second = Median(v);
    }
    return names;
}

double Phase(const Phases &p, const char *name)
{
    auto it = p.find(name);
    return it == p.end() ? 0 : it->second;
}

struct Result {
    double first, window, key, load, spreadFrames, offSpreadThumbs, waiting, close;
    std::string openPhases, loadPhases;  // up to the first spread painted; from then to the loader's end
    Phases open;
};

class BenchAlbum {
public:
    BenchAlbum(const std::vector<std::wstring> &photos, bool keepThumbs, int thumbType, int frames) : abm_(1)
    {
        const int kFrames = frames;
        g.hInst = GetModuleHandleW(nullptr);
        wcscpy(g.szClsAlbum, L"C00BENCH_album");
        wcscpy(g.szClsAbmList, L"C00BENCH_abmlist");
        g.nDpi = 96;
        g.bDataWritable = 1;
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &g.rcWork, 0);
        wcscpy(g.bks.szDataDir, data_.path.c_str());
        wcscpy(g.szTempDir, temp_.path.c_str());
        g.lpAbm = abm_.data();
        g.nAbm = 1;
        CreateDirectoryW(Folder().c_str(), nullptr);
        ABM_WND &a = abm_[0];
        a = ABM_WND{};
        wsprintfW(a.szName, L"工事写真 %d枚", kFrames);
        a.nZoom = a.nPrevZoom = 100;
        a.nSelect = -1;
        a.nThumbCx = 160;
        a.nThumbCy = 120;
        a.ThumbType = thumbType;
        a.nNum = kFrames;
        a.lpFrame = static_cast<ABM_FRAME *>(AllocPtr(sizeof(ABM_FRAME) * kFrames));
        const std::vector<ABM_PAGE_SLOT> slotList = GetAbmPageSlots(&a);
        const ABM_PAGE_SLOT *slots = slotList.data();
        const int nSlots = int(slotList.size());
        for (int k = 0; k < kFrames; ++k) {
            ABM_FRAME &f = a.lpFrame[k];
            TakePageSlot(&f, slots[k % nSlots], k / nSlots * 2);
            f.nKind = 1;
            wsprintfW(f.szFile, L"P%04d.JPG", k);
            std::wstring path = Folder() + L"\\" + f.szFile;
            CopyFileW(photos[size_t(k) % photos.size()].c_str(), path.c_str(), FALSE);
            if (keepThumbs) SetFrameThumb(&a, k, CreateFrameThumb(nullptr, &a, k, path.c_str(), 0, nullptr));
        }
        SaveAlbumProfile(&a, 1, 0, 1);  // saved and out of memory, as a closed album
        // Every open starts from this profile: a window's close stores the thumbnails it made.
        GetAbmProfilePath(&a, profile_);
        wsprintfW(saved_, L"%ls\\MMalbum.bench", temp_.path.c_str());
        CopyFileW(profile_, saved_, FALSE);
    }
    ~BenchAlbum()
    {
        for (void *&b : storedBlocks_) FreePtr(&b);
        ABM_WND &a = abm_[0];
        if (a.hWnd) DestroyWindow(a.hWnd);
        for (int k = 0; a.lpFrame && k < a.nNum; ++k)
            if (a.lpFrame[k].hImage != ABM_THUMB_IN_FILE) FreePtr(&a.lpFrame[k].hImage);
        FreePtr(&a.lpFrame);
        FreePtr(&a.lpUnclaimed);
        g.lpAbm = nullptr;
        g.nAbm = 0;
    }
    std::wstring Folder() const { return data_.path + L"\\0"; }
    // The frames a profile read put in memory, given back as a closed album has them.
    void ReleaseFrames()
    {
        ABM_WND &a = Album();
        for (int k = 0; a.lpFrame && k < a.nNum; ++k)
            if (a.lpFrame[k].hImage != ABM_THUMB_IN_FILE) FreePtr(&a.lpFrame[k].hImage);
        FreePtr(&a.lpFrame);
        FreePtr(&a.lpUnclaimed);
        a.nUnclaimed = 0;
    }
    ABM_WND &Album() { return abm_[0]; }

    Result OpenOnce()
    {
        ABM_WND &a = Album();
        Result r{};
        CopyFileW(saved_, profile_, FALSE);
        auto t0 = Clock::now();
        if (OpenAlbumWindow(nullptr, &a, 1) != 1) return r;
        auto tw = Clock::now();
        SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);  // the first spread, painted
        auto t1 = Clock::now();
        r.openPhases = PhaseClockText();
        r.open = PhaseTable();
        PhaseClockReset();
        r.window = Ms(t0, tw);
        r.key = Ms(tw, t1);
        ABM_VIEW *v = GetAbmView(&a);
        int n = v->nFramePositions;
        r.spreadFrames = n;
        for (int k = n; k < a.nNum; ++k)
            r.offSpreadThumbs += a.lpFrame[k].hImage && a.lpFrame[k].hImage != ABM_THUMB_IN_FILE ? 1 : 0;
        // The loader starts one second after the last paint (and a paint ends a pass); its own
        // work is what is timed, once the paints still due are done.
        UpdateWindow(a.hWnd);
        Pump();
        for (int p = 0; p < n; ++p) r.waiting += v->load[p].bNeedsLoading != 0;
        auto t2 = Clock::now();
        SendMessageW(a.hWnd, WM_TIMER, ABM_TIMER_LOAD, 0);
        for (;;) {
            Pump();
            bool waiting = false;
            for (int p = 0; p < n; ++p) waiting |= v->load[p].bNeedsLoading != 0;
            if (!waiting || Ms(t2, Clock::now()) > 60000) break;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 2, QS_ALLINPUT);
        }
        auto t3 = Clock::now();
        r.loadPhases = PhaseClockText();
        r.first = Ms(t0, t1);
        r.load = Ms(t2, t3);
        DestroyWindow(a.hWnd);  // the close saves the profile
        Pump();
        r.close = Ms(t3, Clock::now());
        return r;
    }

    // What the open cannot avoid for the spread's thumbnails: without stored ones, the photos
    // read at the thumbnail size (the library takes a photo's Exif thumbnail when it covers
    // it); with them, the stored blocks decoded. No encoding, no file checks of the program's.
    double ThumbnailFloor(int n, bool stored)
    {
        ABM_WND &a = Album();
        double ms = 0;
        if (stored) {
            if (storedBlocks_.empty()) {
                LoadAlbumProfile(&a, 0, ABM_LOAD_STORED_THUMBS, 0);
                for (int k = 0; k < n && k < a.nNum; ++k) storedBlocks_.push_back(GetPtrCopy(a.lpFrame[k].hImage));
                ReleaseFrames();
            }
            auto t0 = Clock::now();
            for (void *block : storedBlocks_) {
                void *d = DibFromFramePicture(block);
                FreePtr(&d);
            }
            ms = Ms(t0, Clock::now());
        } else {
            const SIZE want = {a.nThumbCx, a.nThumbCy};
            auto t0 = Clock::now();
            for (const std::wstring &p : SpreadPaths(n)) {
                void *d = DibFromFile(p.c_str(), nullptr, &want);
                FreePtr(&d);
            }
            ms = Ms(t0, Clock::now());
        }
        return ms;
    }
    // The spread's pictures' paths, as the open put them in the album folder.
    std::vector<std::wstring> SpreadPaths(int n) const
    {
        std::vector<std::wstring> paths;
        for (int k = 0; k < n; ++k) {
            wchar_t name[32];
            wsprintfW(name, L"\\P%04d.JPG", k);
            paths.push_back(Folder() + name);
        }
        return paths;
    }
    // The thumbnail function alone for the spread's pictures.
    double ThumbFunction(int n)
    {
        ABM_WND &a = Album();  // closed: CreateFrameThumb reads only its cell size
        auto t0 = Clock::now();
        for (auto &p : SpreadPaths(n)) {
            void *d = CreateFrameThumb(nullptr, &a, 0, p.c_str(), 0, nullptr);
            FreePtr(&d);
        }
        return Ms(t0, Clock::now());
    }
    // The full-size decode alone of the spread's pictures, at their frames' sizes.
    double FullDecodes(int n)
    {
        const std::vector<std::wstring> paths = SpreadPaths(n);
        auto t0 = Clock::now();
        for (size_t i = 0; i < paths.size(); ++i) {
            SIZE s = frameSize_[i];
            void *d = DibFromFile(paths[i].c_str(), nullptr, &s);
            FreePtr(&d);
        }
        return Ms(t0, Clock::now());
    }
    // The spread's thumbnails as the open shows them before the loader: decoded from the stored
    // blocks or read from the photos at the thumbnail size.
    std::vector<void *> SpreadThumbnails(int n, bool stored)
    {
        std::vector<void *> dibs;
        if (stored) {
            if (storedBlocks_.empty()) ThumbnailFloor(n, true);  // reads the stored blocks
            for (void *block : storedBlocks_) dibs.push_back(DibFromFramePicture(block));
        } else {
            const SIZE want = {Album().nThumbCx, Album().nThumbCy};
            for (const std::wstring &p : SpreadPaths(n)) dibs.push_back(DibFromFile(p.c_str(), nullptr, &want));
        }
        return dibs;
    }
    std::vector<SIZE> frameSize_;
    std::vector<void *> storedBlocks_;
    wchar_t profile_[MAX_PATH] = {}, saved_[MAX_PATH] = {};

private:
    testing_util::ScratchDir data_{L"abmbench"};
    testing_util::ScratchDir temp_{L"abmbench_tmp"};
    std::vector<ABM_WND> abm_;
};

// The floor of a window like the album's: a bare popup of the same size created, shown and
// painted from a bitmap, then painted once more through its DC (what the key's spread costs at
// the least), and destroyed.
LRESULT CALLBACK FloorProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        HDC mem = reinterpret_cast<HDC>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        RECT rc;
        GetClientRect(hwnd, &rc);
        if (mem) BitBlt(dc, 0, 0, rc.right, rc.bottom, mem, 0, 0, SRCCOPY);
        EndPaint(hwnd, &ps);
        return 0;
    }
    if (msg == WM_ERASEBKGND) return 1;
    return DefWindowProcW(hwnd, msg, wp, lp);
}

struct Floor {
    double window, created, key, close;
};

Floor BareWindow(int w, int h)
{
    static bool registered = false;
    if (!registered) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.style = CS_OWNDC | CS_DBLCLKS;
        wc.lpfnWndProc = FloorProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"C00BENCH_floor";
        registered = RegisterClassExW(&wc) != 0;
    }
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bm = CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ old = SelectObject(mem, bm);
    RECT all = {0, 0, w, h};
    FillRect(mem, &all, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    ReleaseDC(nullptr, screen);
    RECT wa;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &wa, 0);
    Floor f{};
    auto t0 = Clock::now();
    HWND hwnd = CreateWindowExW(WS_EX_ACCEPTFILES, L"C00BENCH_floor", L"工事写真",
                                WS_POPUP | WS_CLIPCHILDREN | WS_SYSMENU | WS_MINIMIZEBOX, wa.left, wa.top, w, h, nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
    f.created = Ms(t0, Clock::now());
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(mem));
    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd);
    auto t1 = Clock::now();
    HDC dc = GetDC(hwnd);
    BitBlt(dc, 0, 0, w, h, mem, 0, 0, SRCCOPY);
    ReleaseDC(hwnd, dc);
    auto t2 = Clock::now();
    f.window = Ms(t0, t1);
    f.key = Ms(t1, t2);
    DestroyWindow(hwnd);
    Pump();
    f.close = Ms(t2, Clock::now());
    SelectObject(mem, old);
    DeleteObject(bm);
    DeleteDC(mem);
    return f;
}

// The profile file alone, read whole into one buffer; `alloc` gets the time the buffer took to
// be made (its pages first touched).
double ProfileFileRead(const wchar_t *path, double *alloc)
{
    auto t0 = Clock::now();
    HANDLE h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return 0;
    LARGE_INTEGER size{};
    GetFileSizeEx(h, &size);
    auto ta = Clock::now();
    std::vector<char> buf(size_t(size.QuadPart));
    *alloc = Ms(ta, Clock::now());
    DWORD got = 0;
    if (!buf.empty()) ReadFile(h, buf.data(), DWORD(buf.size()), &got, nullptr);
    CloseHandle(h);
    return Ms(t0, Clock::now());
}

// The floor of the paints' copies: the album composes each paint in the program's memory (a
// 32-bit DIB section) and copies it to the window, the cover and then the spread; under Wine
// each copy goes to the X server, which the bare window's copies from a bitmap kept there do
// not. A bare popup of the same size, shown, gets such a picture copied twice (only the copies
// are timed).
double BareCopies(int w, int h)
{
    RECT wa;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &wa, 0);
    HWND hwnd = CreateWindowExW(WS_EX_ACCEPTFILES, L"C00BENCH_floor", L"工事写真",
                                WS_POPUP | WS_CLIPCHILDREN | WS_SYSMENU | WS_MINIMIZEBOX, wa.left, wa.top, w, h, nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!hwnd) return 0;
    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd);
    HDC dc = GetDC(hwnd);
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void *bits = nullptr;
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP dib = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(mem, dib);
    RECT all = {0, 0, w, h};
    FillRect(mem, &all, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    auto t0 = Clock::now();
    for (int copy = 0; copy < 2; ++copy) BitBlt(dc, 0, 0, w, h, mem, 0, 0, SRCCOPY);
    GdiFlush();
    const double ms = Ms(t0, Clock::now());
    SelectObject(mem, old);
    DeleteObject(dib);
    DeleteDC(mem);
    ReleaseDC(hwnd, dc);
    DestroyWindow(hwnd);
    Pump();
    return ms;
}

// The floor of the caption buttons: the same number of owner-drawn child buttons created at
// the album's places in a hidden bare popup (the popup itself is not timed).
double BareButtons(int w, int h, const std::vector<RECT> &places)
{
    RECT wa;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &wa, 0);
    HWND hwnd = CreateWindowExW(0, L"C00BENCH_floor", L"工事写真", WS_POPUP | WS_CLIPCHILDREN | WS_SYSMENU | WS_MINIMIZEBOX,
                                wa.left, wa.top, w, h, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!hwnd) return 0;
    auto t0 = Clock::now();
    int id = 100;
    for (const RECT &r : places)
        CreateWindowExW(WS_EX_LEFT, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, r.left, r.top, r.right - r.left,
                        r.bottom - r.top, hwnd, (HMENU)(INT_PTR)id++, GetModuleHandleW(nullptr), nullptr);
    const double ms = Ms(t0, Clock::now());
    DestroyWindow(hwnd);
    Pump();
    return ms;
}

// The floor of the profile's thumbnails as the stored format keeps them, one block a frame:
// the file read in order, each record's head into a buffer of its size and each thumbnail
// straight into a heap block of its own made for it (not cleared). The times of the blocks
// made and of the thumbnails' reads come back in the last two.
double ProfileBlocksRead(const wchar_t *path, double *made, double *read, int *blocks)
{
    *made = *read = 0;
    *blocks = 0;
    auto t0 = Clock::now();
    HANDLE h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return 0;
    std::vector<uint8_t> head(ABM_HDR_G9_SIZE);
    std::vector<void *> kept;
    DWORD got = 0;
    ReadFile(h, head.data(), ABM_HDR_G9_SIZE, &got, nullptr);
    LARGE_INTEGER a{}, b{};
    for (;;) {
        if (!ReadFile(h, head.data(), ABM_RECORD_HEAD, &got, nullptr) || got < ABM_RECORD_HEAD) break;
        const uint32_t len = le::U32(head.data());
        if (len <= ABM_RECORD_HEAD) continue;
        QueryPerformanceCounter(&a);
        void *block = HeapAlloc(GetProcessHeap(), 0, len - ABM_RECORD_HEAD);
        QueryPerformanceCounter(&b);
        *made += phase_clock_detail::MsBetween(a, b);
        if (!block) break;
        kept.push_back(block);
        const BOOL ok = ReadFile(h, block, len - ABM_RECORD_HEAD, &got, nullptr);
        QueryPerformanceCounter(&a);
        *read += phase_clock_detail::MsBetween(b, a);
        if (!ok || got < len - ABM_RECORD_HEAD) break;
    }
    CloseHandle(h);
    const double ms = Ms(t0, Clock::now());
    *blocks = int(kept.size());
    for (void *k : kept) HeapFree(GetProcessHeap(), 0, k);
    return ms;
}

// A title band as the album drew it: its focus mark (the skin's picture, or a plain plate),
// its line in the bold dialog face (and the focused frame's file on a second line in a smaller
// size on a spread), in the band's text area.
struct BandPart {
    RECT mark{};
    int markX = 0, markW = 0, markH = 0;
    COLORREF plate = 0;
    RECT text{};
    int height = 0;
    wchar_t face[LF_FACESIZE] = {};
    wchar_t line[512] = {}, second[512] = {};
};

// A memo of the spread as the album drew it: its rectangle, its files, its font and the ruled
// lines of its paper.
struct MemoPart {
    RECT rc{};
    std::wstring rtf, txt, stem;
    LOGFONTW font{};
    double lineHeight = 12;
    int rules = 0;
    bool paper = true, text = true;  // text: a picture's memo, whose text file is read when it has one
    COLORREF colour = 0;
    bool hasText = false;  // its text file was there when the open was timed
};

// What the cover and the spread must show, as the open found it: the cover's own picture over
// the cover, the cover frame's picture in its box, the title's lines and the size the cover
// chose, the title area, the spread's thumbnails with their places, the two title bands and
// the spread's memos.
struct ShownParts {
    void *coverPicture = nullptr;
    RECT cover{}, photo{}, title{};
    LOGFONTW titleFont{};
    int titleHeight = 0, titleLines = 0;
    wchar_t lines[6][128] = {};
    std::vector<void *> thumbs;
    std::vector<RECT> thumbRects;
    BandPart bands[2];  // the cover's, the spread's
    std::vector<MemoPart> memos;
    std::wstring folder;     // the album folder, where the memos' files are
    std::wstring coverFile;  // the album's front cover picture, looked for at the cover's paint
    ~ShownParts()
    {
        FreePtr(&coverPicture);
        for (void *&d : thumbs) FreePtr(&d);
    }
};

struct ShownFloor {
    double made, coverPicture, photo, title, thumbs;
    double cloth, shadow, bands, paper;
};

// The title band's line as the album lays it out (what DrawTitleBand computes), with its focus
// mark, while the window shows the cover or the spread.
void TakeBand(ABM_WND &a, BandPart &b)
{
    const ABM_VIEW *v = GetAbmView(&a);
    b.mark = RECT{GetFocusMarkLeft(&a), GetFocusMarkTop(&a), GetFocusMarkRight(&a), GetFocusMarkBottom(&a)};
    const ABM_SKIN &skin = GetAlbumSkin();
    const bool active = v && v->dwActivationTick;
    b.markW = skin.rcFocus.right - skin.rcFocus.left;
    b.markH = skin.rcFocus.bottom - skin.rcFocus.top;
    b.markX = active ? 0 : b.markW;
    b.plate = active ? RGB(236, 196, 80) : RGB(150, 140, 128);
    int left = b.mark.right + GetTitleBandGap(&a);
    if (left < GetTitleLeft(&a)) left = GetTitleLeft(&a);
    b.text = RECT{left, 0, GetAbmButtonRowLeft(&a) - GetTitleBandGap(&a), GetPageAreaTop(&a) - GetTitleBandGap(&a) / 2};
    LOGFONTW def{};
    GetDefFont(&def, 12);
    wcscpy(b.face, def.lfFaceName);
    GetAbmTitleLine(&a, b.line, 0);
    if (IsTitleBandTwoLines(&a) && v && v->bDescKnown) lstrcpynW(b.second, v->szDesc, 512);
    b.height = ScaleAbmValue(&a, b.second[0] ? 12 : 13);
}

// The memos of the spread's frames, their fonts as the album makes them (the album keeps its
// memo fonts from paint to paint, so they are made here, outside the timing).
void TakeMemos(ABM_WND &a, int frames, std::vector<MemoPart> &out)
{
    HDC probe = CreateCompatibleDC(nullptr);
    for (int k = a.nPageAtom; k < a.nPageAtom + frames && k < a.nNum; ++k) {
        if (!HasFrameMemoRect(&a, k)) continue;
        const ABM_FRAME &f = a.lpFrame[k];
        MemoPart m;
        m.rc = GetFrameMemoRect(&a, k);
        wchar_t txt[MAX_PATH];
        if (!GetFrameTxtPath(&a, k, txt)) continue;
        m.txt = txt;
        m.stem = m.txt.substr(0, m.txt.rfind(L'.'));
        m.rtf = m.stem + L".rtf";
        LOGFONTW lf = f.lfMemo;
        if (!lf.lfFaceName[0]) GetDefAbmTxtFont(&lf);
        if (!lf.lfHeight) lf.lfHeight = -12;
        lf.lfHeight = lf.lfHeight * (g.nDpi > 0 ? g.nDpi : 96) / 96;
        double scale = 1;
        m.font = lf;
        if (GetFrameFlag(&f, 5)) {
            scale = a.nZoom / 100.0;
            m.font.lfHeight = lf.lfHeight * a.nZoom / 100;
        }
        auto eight = [probe](const LOGFONTW &l) {
            HFONT font = CreateFontIndirectW(&l);
            HGDIOBJ old = SelectObject(probe, font);
            SIZE sz{};
            GetTextExtentPoint32W(probe, L"8", 1, &sz);
            SelectObject(probe, old);
            DeleteObject(font);
            return sz.cy > 0 ? int(sz.cy) : 12;
        };
        const int cy0 = eight(lf), cy = eight(m.font), h = m.rc.bottom - m.rc.top;
        m.lineHeight = cy0 * scale;
        int n = 1;
        for (int j = 0; j <= 48; ++j) n += h >= (j + 1) * cy ? 1 : 0;
        m.rules = n - 1;
        m.paper = !GetFrameFlag(&f, 4);
        m.text = f.szFile[0] != 0;
        m.colour = f.crMemo;
        m.hasText = GetFileAttributesW(m.txt.c_str()) != INVALID_FILE_ATTRIBUTES;
        out.push_back(m);
    }
    DeleteDC(probe);
}

// The memos' files looked for, three ways: as the album looks (the rich-text file's
// attributes, then the text file opened), one look a memo for every file of its name, and the
// folder listed once. Each way's time comes back.
struct MemoLooks {
    double two, wildcard, listing;
};
MemoLooks LookForMemoFiles(const ShownParts &s)
{
    MemoLooks l{};
    if (s.memos.empty()) return l;
    auto t0 = Clock::now();
    for (const MemoPart &m : s.memos) {
        if (GetFileAttributesW(m.rtf.c_str()) != INVALID_FILE_ATTRIBUTES) continue;
        HANDLE h = CreateFileW(m.txt.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    }
    auto t1 = Clock::now();
    WIN32_FIND_DATAW fd;
    int seen = 0;
    for (const MemoPart &m : s.memos) {
        HANDLE h = FindFirstFileExW((m.stem + L".*").c_str(), FindExInfoBasic, &fd, FindExSearchNameMatch, nullptr, 0);
        if (h == INVALID_HANDLE_VALUE) continue;
        do seen += !_wcsicmp(GetFileExtension(fd.cFileName), L"rtf") || !_wcsicmp(GetFileExtension(fd.cFileName), L"txt");
        while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    auto t2 = Clock::now();
    HANDLE h = FindFirstFileExW((s.folder + L"\\*").c_str(), FindExInfoBasic, &fd, FindExSearchNameMatch, nullptr,
                                FIND_FIRST_EX_LARGE_FETCH);
    if (h != INVALID_HANDLE_VALUE) {
        do seen += !_wcsicmp(GetFileExtension(fd.cFileName), L"rtf") || !_wcsicmp(GetFileExtension(fd.cFileName), L"txt");
        while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    auto t3 = Clock::now();
    l = MemoLooks{Ms(t0, t1), Ms(t1, t2), Ms(t2, t3)};
    return l;
}

// A title band drawn with plain GDI: the focus mark copied from the skin's picture (kept in a
// memory DC, as a window would keep it) or a plain plate, the line (and the second) in a font
// made for it.
void DrawBand(HDC dc, HDC markDC, const BandPart &b)
{
    if (markDC && b.markW > 0 && b.markH > 0)
        StretchBlt(dc, b.mark.left, b.mark.top, b.mark.right - b.mark.left, b.mark.bottom - b.mark.top, markDC, b.markX, 0,
                   b.markW, b.markH, SRCCOPY);
    else {
        HBRUSH br = CreateSolidBrush(b.plate);
        FillRect(dc, &b.mark, br);
        DeleteObject(br);
    }
    LOGFONTW lf{};
    lf.lfHeight = -b.height;
    lf.lfWeight = FW_BOLD;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    lf.lfQuality = ANTIALIASED_QUALITY;
    wcscpy(lf.lfFaceName, b.face);
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(250, 244, 230));
    RECT rc = b.text;
    if (!b.second[0]) DrawTextW(dc, b.line, -1, &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    else {
        TEXTMETRICW tm{};
        GetTextMetricsW(dc, &tm);
        const int y = (b.text.bottom - 2 * tm.tmHeight) / 2;
        RECT r1 = {b.text.left, y, b.text.right, y + tm.tmHeight}, r2 = {b.text.left, y + tm.tmHeight, b.text.right, y + 2 * tm.tmHeight};
        DrawTextW(dc, b.line, -1, &r1, DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
        DrawTextW(dc, b.second, -1, &r2, DT_LEFT | DT_SINGLELINE | DT_PATH_ELLIPSIS | DT_NOPREFIX);
    }
    SelectObject(dc, old);
    DeleteObject(font);
}

// A memo's ruled paper and text drawn with plain GDI, its files already looked for: white
// paper, a line under each text line, and the text file's lines when it has one.
void DrawMemo(HDC dc, const MemoPart &m)
{
    if (m.paper) {
        FillRect(dc, &m.rc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        HPEN pen = CreatePen(PS_SOLID, 1, 0xC0C0C0);
        HGDIOBJ old = SelectObject(dc, pen);
        for (int j = 1; j <= m.rules; ++j) {
            const int y = int(j * m.lineHeight + 0.5);
            if (y >= m.rc.bottom - m.rc.top) break;
            MoveToEx(dc, m.rc.left, m.rc.top + y, nullptr);
            LineTo(dc, m.rc.right, m.rc.top + y);
        }
        SelectObject(dc, old);
        DeleteObject(pen);
    }
    if (!m.text || !m.hasText) return;
    DWORD len = 0;
    void *bytes = LoadFile(m.txt.c_str(), &len);
    if (!bytes) return;
    HFONT font = CreateFontIndirectW(&m.font);
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, m.colour);
    RECT rc = m.rc;
    if (len > 2) DrawTextW(dc, static_cast<const wchar_t *>(bytes) + 1, int((len - 2) / 2), &rc, DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
    DeleteObject(font);
    FreePtr(&bytes);
}

// A picture stretched as the album stretches its pictures (halftone), with plain GDI.
void StretchDib(HDC dc, const void *dib, const RECT &to)
{
    if (!dib) return;
    const auto *bih = static_cast<const BITMAPINFOHEADER *>(dib);
    const BYTE *bits = static_cast<const BYTE *>(dib) + bih->biSize;
    SetStretchBltMode(dc, HALFTONE);
    SetBrushOrgEx(dc, 0, 0, nullptr);
    StretchDIBits(dc, to.left, to.top, to.right - to.left, to.bottom - to.top, 0, 0, bih->biWidth,
                  bih->biHeight < 0 ? -bih->biHeight : bih->biHeight, bits, reinterpret_cast<const BITMAPINFO *>(bih),
                  DIB_RGB_COLORS, SRCCOPY);
}

// The picture of the window's size made in memory and filled once (the desk the cover lies on
// has to be drawn over the whole window once), then each part drawn alone into it; the cover
// frame's and the thumbnails' decodes are in the thumbnail floor.
ShownFloor DrawShownParts(int w, int h, const ShownParts &s)
{
    ShownFloor f{};
    HDC screen = GetDC(nullptr);
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void *bits = nullptr;
    auto tm = Clock::now();
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!mem || !dib) {
        ReleaseDC(nullptr, screen);
        if (mem) DeleteDC(mem);
        if (dib) DeleteObject(dib);
        return f;
    }
    HGDIOBJ old = SelectObject(mem, dib);
    RECT all = {0, 0, w, h};
    FillRect(mem, &all, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    GdiFlush();
    auto tc = Clock::now();
    ReleaseDC(nullptr, screen);
    // The cover's cloth where it has no picture of its own (its file looked for, as the first
    // paint of a window must): its shadow on the desk, the cloth, the spine's edge and the frame
    // line.
    auto tcs = Clock::now();
    if (!s.coverPicture && GetFileAttributesW(s.coverFile.c_str()) == INVALID_FILE_ATTRIBUTES) {
        const RECT &c = s.cover;
        auto fill = [mem](int l, int t, int r, int b, COLORREF colour) {
            RECT rc = {l, t, r, b};
            HBRUSH br = CreateSolidBrush(colour);
            FillRect(mem, &rc, br);
            DeleteObject(br);
        };
        fill(c.left + 4, c.top + 4, c.right + 4, c.bottom + 4, RGB(50, 40, 30));
        fill(c.left, c.top, c.right, c.bottom, RGB(38, 70, 120));
        fill(c.left, c.top, c.left + 6, c.bottom, RGB(28, 52, 92));
        HPEN pen = CreatePen(PS_SOLID, 2, RGB(245, 235, 200));
        HGDIOBJ op = SelectObject(mem, pen), ob = SelectObject(mem, GetStockObject(NULL_BRUSH));
        Rectangle(mem, c.left + 14, c.top + 14, c.right - 14, c.bottom - 14);
        SelectObject(mem, ob);
        SelectObject(mem, op);
        DeleteObject(pen);
        GdiFlush();
    }
    auto t0 = Clock::now();
    f.cloth = Ms(tcs, t0);
    StretchDib(mem, s.coverPicture, s.cover);
    GdiFlush();
    auto t1 = Clock::now();
    // The photo's shadow: the same darkening as the album's, straight in the picture's pixels.
    const RECT &p = s.photo;
    const int sw = p.right - p.left, sh = p.bottom - p.top;
    if (sw > 0 && sh > 0) {
        const int dx = 8, dy = 8, soft = 4;
        for (int y = 0; y < sh; ++y)
            for (int x = 0; x < sw; ++x) {
                const int ax = p.left + dx + x, ay = p.top + dy + y;
                if ((ax < p.right && ay < p.bottom) || ax < 0 || ay < 0 || ax >= w || ay >= h) continue;
                const int e = std::min(std::min(x, sw - 1 - x), std::min(y, sh - 1 - y));
                const int dark = 55 * std::min(e + 1, soft) / soft;
                BYTE *px = static_cast<BYTE *>(bits) + (size_t(ay) * size_t(w) + size_t(ax)) * 4;
                for (int c = 0; c < 3; ++c) px[c] = BYTE(px[c] * (100 - dark) / 100);
            }
    }
    auto ts = Clock::now();
    f.shadow = Ms(t1, ts);
    StretchDib(mem, !s.thumbs.empty() ? s.thumbs[0] : nullptr, s.photo);
    GdiFlush();
    auto t2 = Clock::now();
    if (s.titleHeight > 0) {
        // The title once in its font: each line with its shadow under it, as the cover has it.
        LOGFONTW lf = s.titleFont;
        lf.lfHeight = -s.titleHeight;
        lf.lfWidth = 0;
        HFONT font = CreateFontIndirectW(&lf);
        HGDIOBJ of = SelectObject(mem, font);
        SetBkMode(mem, TRANSPARENT);
        for (int i = 0; i < s.titleLines; ++i) {
            const int len = int(wcslen(s.lines[i])), y = s.title.top + i * s.titleHeight;
            SetTextColor(mem, RGB(0x20, 0x20, 0x20));
            TextOutW(mem, s.title.left + 1, y + 1, s.lines[i], len);
            SetTextColor(mem, RGB(255, 255, 255));
            TextOutW(mem, s.title.left, y, s.lines[i], len);
        }
        SelectObject(mem, of);
        DeleteObject(font);
        GdiFlush();
    }
    auto t3 = Clock::now();
    for (size_t i = 0; i < s.thumbs.size() && i < s.thumbRects.size(); ++i) StretchDib(mem, s.thumbs[i], s.thumbRects[i]);
    GdiFlush();
    auto t4 = Clock::now();
    // The two title bands; the skin's focus mark kept selected in a memory DC of its own.
    HDC markDC = nullptr;
    HGDIOBJ markOld = nullptr;
    if (HBITMAP mark = GetAlbumSkin().hbmFocus) {
        markDC = CreateCompatibleDC(mem);
        markOld = SelectObject(markDC, mark);
        if (!markOld) DeleteDC(markDC), markDC = nullptr;
    }
    auto tb = Clock::now();
    for (const BandPart &b : s.bands)
        if (b.line[0]) DrawBand(mem, markDC, b);
    GdiFlush();
    auto t5 = Clock::now();
    if (markDC) SelectObject(markDC, markOld), DeleteDC(markDC);
    auto tp = Clock::now();
    for (const MemoPart &m : s.memos) DrawMemo(mem, m);
    GdiFlush();
    auto t6 = Clock::now();
    f.made = Ms(tm, tc);
    f.coverPicture = Ms(t0, t1);
    f.photo = Ms(ts, t2);
    f.title = Ms(t2, t3);
    f.thumbs = Ms(t3, t4);
    f.bands = Ms(tb, t5);
    f.paper = Ms(tp, t6);
    SelectObject(mem, old);
    DeleteObject(dib);
    DeleteDC(mem);
    return f;
}

struct CaseFigures {
    double first, profile;
};

CaseFigures RunCase(const std::vector<std::wstring> &photos, bool keepThumbs, int thumbType, int frames)
{
    BenchAlbum album(photos, keepThumbs, thumbType, frames);
    album.OpenOnce();  // warms the file cache and the codecs
    std::vector<double> first, window, key, load, close, thumbs, full, profile, checkedRead, windowRead, fileRead, fileAlloc,
        bareWindow, bareKey, bareClose, bareCreated, dibCopies, buttonsFloor, blocksRead, blocksMade, blocksCopied;
    int nBlocks = 0;
    Result r{};
    std::string phases, loadPhases;
    std::vector<Phases> openRounds;
    // The timed opens follow one another, as a user's do. The profile reads below, done between
    // two opens, slowed the next window's creation and first paint (with fitted thumbnails they
    // read, allocate and free some 17 MB three times just before it; a pause before the open
    // took the slowdown away): they are timed in rounds of their own.
    for (int round = 0; round < kRounds; ++round) {
        PhaseClockReset();
        PhaseClockEnable(true);
        r = album.OpenOnce();
        PhaseClockEnable(false);
        if (round == kRounds - 1) phases = r.openPhases, loadPhases = r.loadPhases;
        openRounds.push_back(r.open);
        first.push_back(r.first);
        window.push_back(r.window);
        key.push_back(r.key);
        load.push_back(r.load);
        close.push_back(r.close);
    }
    for (int round = 0; round < kRounds; ++round) {
        // The profile read alone, as the window reads it.
        ABM_WND &a = album.Album();
        auto release = [&album] { album.ReleaseFrames(); };
        auto p0 = Clock::now();
        LoadAlbumProfile(&a, 0, ABM_LOAD_STORED_THUMBS, 0);
        profile.push_back(Ms(p0, Clock::now()));
        release();
        // As the window reads it: with the stray check, without and with the progress display.
        p0 = Clock::now();
        LoadAlbumProfile(&a, 0, ABM_LOAD_STORED_THUMBS, 1);
        checkedRead.push_back(Ms(p0, Clock::now()));
        release();
        p0 = Clock::now();
        LoadAlbumProfile(&a, 1, ABM_LOAD_STORED_THUMBS, 1);
        windowRead.push_back(Ms(p0, Clock::now()));
        release();
        double alloc = 0;
        fileRead.push_back(ProfileFileRead(album.profile_, &alloc));
        fileAlloc.push_back(alloc);
        double made = 0, blockBytes = 0;
        blocksRead.push_back(ProfileBlocksRead(album.profile_, &made, &blockBytes, &nBlocks));
        blocksMade.push_back(made);
        blocksCopied.push_back(blockBytes);
    }
    // The frame sizes of the spread, as the loader asks for them.
    SIZE wnd{};
    std::vector<RECT> buttonPlaces;
    ShownParts parts;
    {
        ABM_WND &a = album.Album();
        OpenAlbumWindow(nullptr, &a, 1);
        // The cover as it was drawn: its picture, the photo's box, the title's area and size.
        ABM_VIEW *cv = GetAbmView(&a);
        if (cv->pFrontCoverDib) parts.coverPicture = GetPtrCopy(cv->pFrontCoverDib);
        parts.cover = RECT{GetBackCoverEdgeX(&a), GetCoverTop(&a), GetCoverEdgeX(&a), GetCoverBottom(&a)};
        parts.photo = cv->rcCoverPhoto;
        {
            const RECT &c = parts.cover;
            const int cw = c.right - c.left, ch = c.bottom - c.top, side = cw * 8 / 10, m = (cw - side) / 2;
            parts.title = RECT{c.left + m, c.top + m / 2, c.left + m + side, c.top + ch - m / 2 - side - m / 2};
            parts.titleFont = a.AbmBkTtlF;
            if (!parts.titleFont.lfFaceName[0]) GetDefAbmBkTitleFont(&parts.titleFont);
            HDC dc = GetDC(a.hWnd);
            HDC probe = CreateCompatibleDC(dc);
            COVER_TITLE_FIT fit{};
            if (FitCoverTitle(probe, a.AbmBkTtlF, a.szName, a.nZoom, parts.title.right - parts.title.left,
                              parts.title.bottom - parts.title.top, &fit)) {
                parts.titleHeight = fit.height;
                parts.titleLines = fit.count;
                memcpy(parts.lines, fit.lines, sizeof fit.lines);
                DeleteObject(fit.font);
            }
            DeleteDC(probe);
            ReleaseDC(a.hWnd, dc);
        }
        for (HWND b : GetAbmView(&a)->hButton) {
            if (!b) continue;
            RECT br;
            GetWindowRect(b, &br);
            MapWindowPoints(nullptr, a.hWnd, reinterpret_cast<POINT *>(&br), 2);
            buttonPlaces.push_back(br);
        }
        TakeBand(a, parts.bands[0]);
        wchar_t coverFile[MAX_PATH] = ABM_FRONT_COVER;
        if (GetAbmFilePath(&a, coverFile)) parts.coverFile = coverFile;
        SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);
        TakeBand(a, parts.bands[1]);
        TakeMemos(a, int(r.spreadFrames), parts.memos);
        parts.folder = album.Folder();
        for (int k = 0; k < int(r.spreadFrames); ++k) {
            RECT fr = GetFrameImageRect(&a, k);
            album.frameSize_.push_back(SIZE{std::max(1L, fr.right - fr.left), std::max(1L, fr.bottom - fr.top)});
            parts.thumbRects.push_back(fr);
        }
        RECT wr;
        GetWindowRect(a.hWnd, &wr);
        wnd = SIZE{wr.right - wr.left, wr.bottom - wr.top};
        DestroyWindow(a.hWnd);
        Pump();
    }
    std::vector<double> thumbFloor;
    std::vector<Phases> floorRounds;
    album.ThumbnailFloor(int(r.spreadFrames), keepThumbs);  // reads the stored blocks once
    BareWindow(wnd.cx, wnd.cy);  // the first window of its class warms what a first one needs
    for (int round = 0; round < kRounds; ++round) {
        PhaseClockReset();
        PhaseClockEnable(true);
        thumbFloor.push_back(album.ThumbnailFloor(int(r.spreadFrames), keepThumbs));
        PhaseClockEnable(false);
        floorRounds.push_back(PhaseTable());
        PhaseClockReset();
        thumbs.push_back(album.ThumbFunction(int(r.spreadFrames)));
        full.push_back(album.FullDecodes(int(r.spreadFrames)));
        Floor bare = BareWindow(wnd.cx, wnd.cy);
        bareWindow.push_back(bare.window);
        bareKey.push_back(bare.key);
        bareClose.push_back(bare.close);
        bareCreated.push_back(bare.created);
    }
    // The floors of the parts the bare window has not, in rounds of their own after the others,
    // which they would otherwise disturb.
    BareButtons(wnd.cx, wnd.cy, buttonPlaces);  // the first buttons warm their class
    for (int round = 0; round < kRounds; ++round) {
        dibCopies.push_back(BareCopies(wnd.cx, wnd.cy));
        buttonsFloor.push_back(BareButtons(wnd.cx, wnd.cy, buttonPlaces));
    }
    // What the cover and the spread must show, drawn alone (the pictures decoded beforehand).
    parts.thumbs = album.SpreadThumbnails(int(r.spreadFrames), keepThumbs);
    std::vector<double> shownMade, shownCover, shownPhoto, shownTitle, shownThumbs, shownCloth, shownShadow, shownBands,
        shownPaper, lookTwo, lookWild, lookList;
    DrawShownParts(wnd.cx, wnd.cy, parts);  // the first drawing warms the font and the code
    LookForMemoFiles(parts);
    for (int round = 0; round < kRounds; ++round) {
        const MemoLooks looks = LookForMemoFiles(parts);
        lookTwo.push_back(looks.two);
        lookWild.push_back(looks.wildcard);
        lookList.push_back(looks.listing);
        const ShownFloor sf = DrawShownParts(wnd.cx, wnd.cy, parts);
        shownCloth.push_back(sf.cloth);
        shownShadow.push_back(sf.shadow);
        shownBands.push_back(sf.bands);
        shownPaper.push_back(sf.paper);
        shownMade.push_back(sf.made);
        shownCover.push_back(sf.coverPicture);
        shownPhoto.push_back(sf.photo);
        shownTitle.push_back(sf.title);
        shownThumbs.push_back(sf.thumbs);
    }
    double mf = Median(first), mw = Median(window), mp = Median(profile), ml = Median(load), mt = Median(thumbs),
           mu = Median(full), mbw = Median(bareWindow), mbk = Median(bareKey), floor = mt + mbw + mbk;
    wprintf(L"%ls: %d frames, %d on the first spread\n",
            !keepThumbs ? L"profile without thumbnails (JFIF thumbnails made)"
            : thumbType == 1 ? L"profile with every thumbnail as JFIF (ThumbType 1, new albums)"
                             : L"profile with every thumbnail as a fitted picture (ThumbType 0)",
            frames, int(r.spreadFrames));
    wprintf(L"  open command to first spread painted: %.1f ms; thumbnails of the spread alone: %.1f ms; ratio %.2f (goal 1.3 at most)\n",
            mf, mt, mt > 0 ? mf / mt : 0.0);
    wprintf(L"  of which the window opened onto its cover: %.1f ms, the key to the first spread painted: %.1f ms\n", mw,
            Median(key));
    wprintf(L"  floor: a bare window of the same size (%ldx%ld) created, shown and painted: %.1f ms, painted once more: %.1f ms; "
            L"with the thumbnails %.1f ms; ratio against it %.2f\n",
            wnd.cx, wnd.cy, mbw, mbk, floor, floor > 0 ? mf / floor : 0.0);
    wprintf(L"  the profile read alone: %.1f ms, with the stray check %.1f ms, and with the progress display too %.1f ms; "
            L"the file alone read whole: %.1f ms\n",
            mp, Median(checkedRead), Median(windowRead), Median(fileRead));
    // The profile holds every stored thumbnail (some 17 MB of fitted pictures): the open can't
    // read less than the file.
    const double withFile = floor + Median(fileRead);
    wprintf(L"  floor with the profile file read whole too: %.1f ms; ratio against it %.2f\n", withFile,
            withFile > 0 ? mf / withFile : 0.0);
    // Phase by phase (medians of the rounds), the album's beside what a floor does in its place.
    const Phases op = MedianPhases(openRounds);
    const double created = Phase(op, "album open: window created"),
                 read = Phase(op, "album open: profile read (frame records, stored thumbnails)"),
                 positions = Phase(op, "album open: frame positions, buttons"),
                 shown = Phase(op, "album open: shown and painted"), cover = Phase(op, "album paint: cover"),
                 made = Phase(op, "album paint: thumbnails made from the pictures"),
                 decoded = Phase(op, "album paint: stored thumbnails decoded, transparent colours read"),
                 background = Phase(op, "album paint: background"), drawn = Phase(op, "album paint: frames drawn"),
                 memos = Phase(op, "album paint: memos drawn"), mk = Median(key), mtf = Median(thumbFloor),
                 mfr = Median(fileRead);
    wprintf(L"  phase by phase, the album | the floor:\n");
    wprintf(L"    window created %.1f + shown and painted %.1f (of which the cover %.1f) = %.1f ms | a bare window created, "
            L"shown and painted %.1f ms\n",
            created, shown, cover, created + shown, mbw);
    wprintf(L"    profile read %.1f ms (frame records, stored thumbnails, frame pages put in order; of which the thumbnail blocks "
            L"allocated %.1f, their bytes read %.1f) | the file read whole %.1f ms (of which its buffer allocated %.1f)\n",
            read, Phase(op, "album profile: thumbnail blocks allocated"), Phase(op, "album profile: thumbnail bytes read"),
            mfr, Median(fileAlloc));
    wprintf(L"    frame positions, caption buttons %.1f ms (of which the %d caption buttons %.1f) | as many bare owner-drawn child "
            L"buttons created at their places %.1f ms\n",
            positions, int(buttonPlaces.size()), Phase(op, "album open: caption buttons"), Median(buttonsFloor));
    wprintf(L"    the bare window's parts: created %.1f ms, shown and painted %.1f ms\n", Median(bareCreated),
            mbw - Median(bareCreated));
    wprintf(L"    the cover %.1f ms: back buffer made %.1f, desk %.1f, body %.1f, the cover frame's picture %.1f (of which its "
            L"shadow %.1f), title %.1f, title band %.1f | the bare window's paint (in its figure above)\n",
            cover, Phase(op, "album paint: back buffer made"), Phase(op, "album paint: cover desk"),
            Phase(op, "album paint: cover body"), Phase(op, "album paint: cover frame's picture (decoded, shadow, drawn)"),
            Phase(op, "album paint: cover frame's shadow"), Phase(op, "album paint: cover title (all)"),
            Phase(op, "album paint: cover title band"));
    const double copies = Phase(op, "album paint: copied to the window"), mdc = Median(dibCopies);
    wprintf(L"    the composed picture copied to the window, cover and spread: %.1f ms | a DIB section of the window's size "
            L"copied to a bare window twice %.1f ms (the bare window's own copies, from a bitmap kept on the X server: "
            L"%.1f ms each)\n",
            copies, mdc, mbk);
    const double mbr = Median(blocksRead);
    if (keepThumbs)
        wprintf(L"    the profile's thumbnail blocks: allocated %.1f, their bytes read %.1f | the file read in order, its %d "
                L"thumbnails each into a heap block made for it: blocks made %.1f, their bytes read %.1f, %.1f ms in all (the "
                L"floors keep the file read whole)\n",
                Phase(op, "album profile: thumbnail blocks allocated"), Phase(op, "album profile: thumbnail bytes read"),
                nBlocks, Median(blocksMade), Median(blocksCopied), mbr);
    wprintf(L"    the key to the first spread painted %.1f ms: background %.1f, %ls %.1f, frames drawn %.1f, memos drawn %.1f, "
            L"the rest of the paint (desk, edges, numbers, copy) %.1f | the bare window painted once more %.1f ms, %ls %.1f ms\n",
            mk, background, keepThumbs ? L"stored thumbnails decoded" : L"thumbnails made (read, encoded)",
            keepThumbs ? decoded : made, drawn, memos, std::max(0.0, mk - background - made - decoded - drawn - memos), mbk,
            keepThumbs ? L"the stored thumbnails decoded" : L"the photos read at the thumbnail size", mtf);
    wprintf(L"    the rest of the spread's paint: desk and page background %.1f, page edges and title band %.1f, page "
            L"numbers %.1f, slider and curls %.1f\n",
            Phase(op, "album paint: spread desk and page background"),
            Phase(op, "album paint: spread page edges and title band"), Phase(op, "album paint: spread page numbers"),
            Phase(op, "album paint: spread slider and curls"));
    // The decodes themselves, the window's (in the open, mostly its key) beside the floor's.
    const Phases fp = MedianPhases(floorRounds);
    const char *madeName = "picture codec: system codec's decoder and frame made",
               *pixelsName = "picture codec: pixels taken from the system codec",
               *reducedName = "picture codec: reduced to the wanted size", *fileName = "picture file: picture decoded",
               *exifName = "picture file: Exif thumbnail looked for and decoded";
    wprintf(L"    of the decodes: the system codec's decoder made %.1f, pixels taken %.1f, a photo's picture decoded %.1f, "
            L"Exif thumbnails %.1f | %.1f, %.1f, %.1f, %.1f ms\n",
            Phase(op, madeName), Phase(op, pixelsName), Phase(op, fileName), Phase(op, exifName), Phase(fp, madeName),
            Phase(fp, pixelsName), Phase(fp, fileName), Phase(fp, exifName));
    // The stored thumbnails' decodes are the same calls on the same bytes in the window and in
    // the floor, yet under Wine they cost either about 0.5 or about 2.3 ms each, in streaks of
    // tens of milliseconds that no step of the run was found to cause (a pause of 30 to 300 ms
    // before the floor's made them fast; opening the album onto its cover before them did not):
    // the floor's measured decodes fell mostly in the slow streaks, the window's in the fast
    // ones. The floor therefore takes the lower of the two: the window's own decode calls, timed
    // where the open made them, or its own decodes.
    const double ownDecodes = Phase(op, madeName) + Phase(op, pixelsName) + Phase(op, reducedName);
    const double floorThumbs = keepThumbs && ownDecodes > 0 ? std::min(mtf, ownDecodes) : mtf;
    if (keepThumbs)
        wprintf(L"    the floor's stored thumbnails: the window's own decode calls %.1f ms, the floor's decodes %.1f ms; "
                L"the floor takes %.1f\n",
                ownDecodes, mtf, floorThumbs);
    const double fair = mbw + mbk + floorThumbs + mfr;
    wprintf(L"  floor of what the open cannot avoid (the bare window, its second paint, the thumbnails as above, the "
            L"profile file read whole): %.1f ms; ratio against it %.2f\n",
            fair, fair > 0 ? mf / fair : 0.0);
    // What Wine costs for parts of the window the bare one has not: its caption buttons (child
    // windows) and its paints composed in the program's memory and copied to the server. The
    // thumbnails stay at the file read whole: read straight into their blocks they cost more
    // than the profile read does with its buffer.
    const double wineParts = Median(buttonsFloor) + std::max(0.0, mdc - 2 * mbk);
    const double fuller = fair + wineParts;
    wprintf(L"  floor with those parts too (the caption buttons' windows, the two copies of a composed picture): %.1f ms; "
            L"ratio against it %.2f\n",
            fuller, fuller > 0 ? mf / fuller : 0.0);
    // What the cover and the spread must show, each part drawn alone in the same run.
    const double msm = Median(shownMade), msc = Median(shownCover), msp = Median(shownPhoto), mst = Median(shownTitle),
                 msh = Median(shownThumbs);
    // Each part counts at the lower of the bare figure and the album's own phase for it: a floor
    // never above what the album itself takes there.
    const double takeMade = std::min(msm, Phase(op, "album paint: back buffer made") + Phase(op, "album paint: cover desk")),
                 takeCover = std::min(msc, Phase(op, "album paint: cover body")),
                 takePhoto = std::min(msp, Phase(op, "album paint: cover frame's picture (decoded, shadow, drawn)")),
                 takeTitle = std::min(mst, Phase(op, "album paint: cover title (all)")),
                 takeThumbs = std::min(msh, Phase(op, "album paint: frames drawn"));
    const double further = fuller + takeMade + takeCover + takePhoto + takeTitle + takeThumbs;
    wprintf(L"  what the cover and the spread must show, each drawn alone with plain GDI calls into a picture of the window's "
            L"size (the same pictures at the same sizes; their decodes are in the thumbnails above), the album | the floor:\n");
    wprintf(L"    the picture of the window's size made and covered once: back buffer made %.1f, the cover's desk %.1f | a DIB "
            L"section made and filled %.1f ms\n",
            Phase(op, "album paint: back buffer made"), Phase(op, "album paint: cover desk"), msm);
    wprintf(L"    the cover's own picture over the cover: the cover body %.1f | %.1f ms%ls\n",
            Phase(op, "album paint: cover body"), msc, parts.coverPicture ? L"" : L" (the album has no cover picture)");
    wprintf(L"    the cover frame's picture in its %ldx%ld box: %.1f (decoded, shadow, drawn) | drawn %.1f ms\n",
            parts.photo.right - parts.photo.left, parts.photo.bottom - parts.photo.top,
            Phase(op, "album paint: cover frame's picture (decoded, shadow, drawn)"), msp);
    wprintf(L"    the title (%d line%ls at %d pixels): %.1f (its size looked for, drawn) | drawn once in its font, each line with "
            L"its shadow, %.1f ms\n",
            parts.titleLines, parts.titleLines == 1 ? L"" : L"s", parts.titleHeight, Phase(op, "album paint: cover title (all)"),
            mst);
    wprintf(L"    the spread's %d thumbnails at their frames: frames drawn %.1f | %.1f ms\n", int(parts.thumbs.size()),
            Phase(op, "album paint: frames drawn"), msh);
    wprintf(L"  floor with what the cover and the spread must show too (each part at the lower of the two figures: %.1f, %.1f, "
            L"%.1f, %.1f, %.1f): %.1f ms; ratio against it %.2f\n",
            takeMade, takeCover, takePhoto, takeTitle, takeThumbs, further, further > 0 ? mf / further : 0.0);
    // What the cover and the spread show besides: the memos, the title bands, the cover's cloth
    // and the photo's shadow, each drawn alone the same way.
    const double mlt = Median(lookTwo), mlw = Median(lookWild), mll = Median(lookList), mpa = Median(shownPaper),
                 looks = std::min(mlt, std::min(mlw, mll)), memoFloor = looks + mpa, mbd = Median(shownBands),
                 mcl = Median(shownCloth), msd = Median(shownShadow);
    const double albumBands = Phase(op, "album paint: title band (focus mark, caption, texts)"),
                 albumShadow = Phase(op, "album paint: cover frame's shadow"),
                 albumCloth = std::max(0.0, Phase(op, "album paint: cover body") - takeCover);
    const double takeMemos = std::min(memoFloor, memos), takeBands = std::min(mbd, albumBands),
                 takeCloth = std::min(mcl, albumCloth), takeShadow = std::min(msd, albumShadow);
    const double besides = further + takeMemos + takeBands + takeCloth + takeShadow;
    int memoTexts = 0;
    for (const MemoPart &m : parts.memos) memoTexts += m.hasText;
    wprintf(L"  what the cover and the spread show besides, each drawn alone the same way, the album | the floor:\n");
    wprintf(L"    the spread's %d memos (%d with a text file, none with a rich-text one): memos drawn %.1f (their files looked for, "
            L"ruled paper, texts) | their files looked for %.1f (the lowest of: two looks a memo, as the album looks, %.1f; "
            L"one look a memo for the files of its name %.1f; the folder listed once %.1f), ruled paper and texts %.1f; "
            L"%.1f ms\n",
            int(parts.memos.size()), memoTexts, memos, looks, mlt, mlw, mll, mpa, memoFloor);
    wprintf(L"    the title bands of the cover and the spread: %.1f (focus mark, window caption %.1f, texts in their fonts; the "
            L"focused frame's file described %ls) | the focus mark copied and the texts drawn in their fonts %.1f ms\n",
            albumBands, Phase(op, "album paint: window caption"), parts.bands[1].second[0] ? L"once" : L"not shown", mbd);
    wprintf(L"    the cover's cloth: the cover body %.1f less its picture's part %.1f | %ls %.1f ms\n",
            Phase(op, "album paint: cover body"), takeCover,
            parts.coverPicture ? L"none (the cover has its picture)" : L"its picture's file looked for, its four fills", mcl);
    wprintf(L"    the cover photo's shadow (%ldx%ld): %.1f | the same darkening straight in the picture's pixels %.1f ms\n",
            parts.photo.right - parts.photo.left, parts.photo.bottom - parts.photo.top, albumShadow, msd);
    wprintf(L"  floor with the memos, the title bands, the cover's cloth and the photo's shadow too (each at the lower of the "
            L"two figures: %.1f, %.1f, %.1f, %.1f): %.1f ms; ratio against it %.2f\n",
            takeMemos, takeBands, takeCloth, takeShadow, besides, besides > 0 ? mf / besides : 0.0);
    wprintf(L"  phases of the last timed open, from the open command to the first spread painted:\n%hs", phases.c_str());
    wprintf(L"  phases from then to the loader's end:\n%hs", loadPhases.c_str());
    wprintf(L"  pictures of the spread the loader reads: %d\n", int(r.waiting));
    wprintf(L"  the close (window destroyed, profile saved): %.1f ms; a bare window's destroy: %.1f ms\n", Median(close),
            Median(bareClose));
    wprintf(L"  loader, every picture of the spread: %.1f ms; full-size decode alone: %.1f ms; ratio %.2f\n", ml, mu,
            mu > 0 ? ml / mu : 0.0);
    if (!keepThumbs)
        wprintf(L"  thumbnails made for frames off the spread before it was painted: %d\n", int(r.offSpreadThumbs));
    return CaseFigures{mf, mp};
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc < 2) {
        fwprintf(stderr, L"usage: album_open_bench PHOTO_FOLDER [fitted|jfif|none]\n");
        return 2;
    }
    // COM and OLE are set up for the whole run, as the program's start sets them up: without
    // them every picture decoded set COM up and took it down again, in the album's paints and
    // in the floor's decodes alike.
    OleInitialize(nullptr);
    std::wstring folder = argv[1];
    std::vector<std::wstring> photos;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((folder + L"\\*.jpg").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do photos.push_back(folder + L"\\" + fd.cFileName);
        while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    if (photos.empty()) {
        fwprintf(stderr, L"no photos in %ls\n", folder.c_str());
        return 1;
    }
    std::sort(photos.begin(), photos.end());
    // A second argument runs one case alone: "fitted", "jfif" or "none".
    const std::wstring only = argc > 2 ? argv[2] : L"";
    if (!only.empty()) {
        if (only == L"fitted") RunCase(photos, true, 0, 300);
        else if (only == L"jfif") RunCase(photos, true, 1, 300);
        else if (only == L"none") RunCase(photos, false, 1, 300);
        return 0;
    }
    RunCase(photos, true, 0, 300);
    const CaseFigures big = RunCase(photos, true, 1, 300);
    RunCase(photos, false, 1, 300);
    // Scale: the same album of JFIF thumbnails at a tenth of the frames.
    const CaseFigures small = RunCase(photos, true, 1, 30);
    wprintf(L"scale, 30 to 300 frames (JFIF thumbnails): open to first spread %.1f to %.1f ms (x%.2f), profile read %.1f to %.1f ms (x%.2f)\n",
            small.first, big.first, small.first > 0 ? big.first / small.first : 0.0, small.profile, big.profile,
            small.profile > 0 ? big.profile / small.profile : 0.0);
    return 0;
}
