// Building the bookshelf skin: the pack's images scaled to the window, the frame parts cut and
// composed, the bookend frames composed on the back panel, the status font and the marks.
#include "main/shelfwindow/shelf_skin.h"
#include "main/shelfwindow/shelf_bookend.h"
#include "main/shelfwindow/shelf_layout.h"
#include "main/shelfwindow/shelf_paint.h"
#include "main/shelfwindow/shelf_state.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/startup/globals.h"
#include "main/design/design_packs.h"
#include "main/startup/design_files.h"
#include "main/startup/message_boxes.h"
#include "main/startup/profile_writers.h"
#include "platform/Corvell/corvell.h"
#include "platform/scoped_handles.h"
#include "platform/Corvell/picture_ops.h"
#include "shared/le_bytes.h"
#include "shared/phase_clock.h"
#include <cwchar>
#include <vector>

namespace {

int s_nPanelW, s_nPanelH;
// The window size the skin was made for, none while it is not made.
SIZE s_skinFor;

HBITMAP BitmapFromFile(const wchar_t *path)
{
    void *dib = DibFromFile(path, nullptr, nullptr);
    HBITMAP hbm = BitmapFromDib(dib, nullptr);
    FreePtr(&dib);
    return hbm;
}

SIZE BitmapSize(HBITMAP hbm)
{
    BITMAP bm = {};
    if (hbm) GetObjectW(hbm, sizeof bm, &bm);
    return SIZE{bm.bmWidth, bm.bmHeight};
}

HBITMAP NewBitmap(int cx, int cy)
{
    HDC dc = GetDC(nullptr);
    HBITMAP hbm = CreateCompatibleBitmap(dc, cx > 0 ? cx : 1, cy > 0 ? cy : 1);
    ReleaseDC(nullptr, dc);
    return hbm;
}

void DeleteBitmap(HBITMAP *p)
{
    if (*p) DeleteObject(*p);
    *p = nullptr;
}

// A picture of the RES folder overrides the pack's resource.
HBITMAP PackOrOverride(HMODULE pack, const wchar_t *resName, const wchar_t *override)
{
    wchar_t dir[MAX_PATH], file[MAX_PATH];
    _snwprintf(dir, MAX_PATH - 1, L"%ls\\RES", g.szInstallDir);
    dir[MAX_PATH - 1] = 0;
    if (override && FindFirstFileIn(dir, override, file)) {
        if (HBITMAP h = BitmapFromFile(file)) return h;
    }
    return GetBitmapFromRawDataRes(HINSTANCE(pack), resName);
}

// The picture drawn on a copy of the back panel at x 3 with its bottom on the panel's bottom;
// the colour *key is transparent, taken from this picture's top-right pixel while it is
// CLR_INVALID (the frames of an animated bookend all take the first frame's). Then scaled to
// the bookend size.
HBITMAP ComposeBookend(HBITMAP panel, const void *picDib, int cx, int cy, COLORREF *key)
{
    SIZE ps = BitmapSize(panel);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen), src = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    HBITMAP work = NewBitmap(ps.cx, ps.cy);
    HGDIOBJ o1 = SelectObject(dc, work), o2 = SelectObject(src, panel);
    BitBlt(dc, 0, 0, ps.cx, ps.cy, src, 0, 0, SRCCOPY);
    if (HBITMAP pic = BitmapFromDib(picDib, nullptr)) {
        SIZE s = BitmapSize(pic);
        SelectObject(src, pic);
        if (*key == CLR_INVALID) *key = GetPixel(src, s.cx - 1, 0);
        TransparentBlt(dc, 3, ps.cy - s.cy, s.cx, s.cy, src, 0, 0, s.cx, s.cy, *key);
        SelectObject(src, panel);
        DeleteObject(pic);
    }
    SelectObject(src, o2);
    SelectObject(dc, o1);
    DeleteDC(dc);
    DeleteDC(src);
    HBITMAP scaled = ScaleBitmapPart(work, 0, 0, ps.cx, ps.cy, cx, cy);
    DeleteObject(work);
    return scaled;
}

void FreeBookendFrames()
{
    ThreadPause pause(&g_shelf.bookendThread);
    for (int i = 0; i < g_shelf.nBookend; ++i) DeleteObject(g_shelf.phbmBookend[i]);
    FreePtr(&g_shelf.phbmBookend);
    g_shelf.nBookend = g_shelf.nBookendIndex = 0;
}

BOOL MakeBookendFrames(int cx, int cy)
{
    wchar_t path[MAX_PATH];
    std::vector<void *> pics;
    bool owned = true;
    DWORD period = 0;
    if (GetBookendFileName(path)) {
        ANIMATED_BOOKEND_HEADER h;
        if (ReadAnimatedBookendHeader(path, &h)) {
            bool noMemory = false;
            pics = ReadAnimatedBookendFrames(path, &h, &noMemory);
            if (noMemory) {
                ShowErrorMessage(GetFocus(), IDS_NO_MEMORY);
                return FALSE;
            }
            period = h.dwPeriod;
        } else if (void *dib = DibFromFile(path, nullptr, nullptr)) {
            pics.push_back(dib);
        }
    }
    if (pics.empty()) pics.push_back(nullptr);
    auto *frames = static_cast<HBITMAP *>(AllocPtr(sizeof(HBITMAP) * pics.size()));
    if (!frames) {
        for (void *&p : pics) FreePtr(&p);
        ShowErrorMessage(GetFocus(), IDS_NO_MEMORY);
        return FALSE;
    }
    int n = 0;
    COLORREF key = CLR_INVALID;
    for (void *&p : pics) {
        frames[n] = ComposeBookend(g_shelf.hbmBackPanel, p, cx, cy, &key);
        if (frames[n]) ++n;
        if (owned) FreePtr(&p);
    }
    ThreadPause pause(&g_shelf.bookendThread);
    g_shelf.phbmBookend = frames;
    g_shelf.nBookend = n;
    g_shelf.nBookendIndex = 0;
    g_shelf.dwBookendPeriod = period;
    g_shelf.nBookendWidth = cx;
    g_shelf.nBookendHeight = cy;
    return n > 0;
}

void ReleaseBookshelfSkinParts()
{
    DeleteBitmap(&g_shelf.hbmFrame);
    DeleteBitmap(&g_shelf.hbmPlate);
    DeleteBitmap(&g_shelf.hbmInfo);
    FreeBookendFrames();
    DeleteBitmap(&g_shelf.hbmEmptySlot);
    DeleteBitmap(&g_shelf.hbmBackPanel);
    DeleteBitmap(&g_shelf.hbmBar);
    DeleteBitmap(&g_shelf.hbmQbtn);
    FreeSpineCaches();
    s_skinFor = SIZE{};
}

// The status line's font for a window W wide whose frame band is m high.
HFONT FitStatusFont(int W, int m)
{
    PhaseClock font("bookshelf design: status font fitted");
    LOGFONTW lf;
    GetDefFont(&lf, 12);
    {
        HDC dc = GetDC(nullptr);
        // The cell of a digit in the status font of height h.
        auto cell = [&](int h) {
            lf.lfHeight = -h;
            HFONT f = CreateFontIndirectW(&lf);
            HGDIOBJ o = SelectObject(dc, f);
            SIZE sz{};
            GetTextExtentPoint32W(dc, L"8", 1, &sz);
            SelectObject(dc, o);
            DeleteObject(f);
            return sz;
        };
        int fit = 1;
        for (int h = 1; h < 200; ++h) {
            const SIZE sz = cell(h);
            if (sz.cx > W - 6 * m || sz.cy > m) break;
            fit = h;
        }
        // Seven tenths of the fitting height, but never below what a Japanese text needs to be
        // read (12 pixels) while the band can hold that; the line and its one-pixel shadow stay
        // inside the frame's band, also where the font's cell is tall for its size.
        constexpr int kReadable = 12;
        int h = fit * 7 / 10 > 0 ? fit * 7 / 10 : 1;
        if (h < kReadable) h = kReadable;
        while (h > 1 && cell(h).cy + 2 > m) --h;
        lf.lfHeight = -h;
        ReleaseDC(nullptr, dc);
        return CreateFontIndirectW(&lf);
    }
}

// The status font fitted on the loader thread after the window took the design: the thread
// (still running, or ended) and what it made, taken by JoinStatusFont.
struct StatusFontFit {
    int W, m;
};
struct StatusFontJob {
    HANDLE thread;
    HANDLE go;  // set once the window is painted, or when the font is wanted
    HFONT font;
};
StatusFontJob s_statusFont;

void JoinStatusFont()
{
    if (s_statusFont.thread) {
        SetEvent(s_statusFont.go);
        WaitForSingleObject(s_statusFont.thread, INFINITE);
        CloseHandle(s_statusFont.thread);
        if (g_shelf.hFontStatus) DeleteObject(g_shelf.hFontStatus);
        g_shelf.hFontStatus = s_statusFont.font;
    }
    if (s_statusFont.go) CloseHandle(s_statusFont.go);
    s_statusFont = StatusFontJob{};
}

// statusFont: the status font is left to the caller, which fits it with these figures.
BOOL MakeBookshelfSkin(HMODULE pack, StatusFontFit *statusFont = nullptr)
{
    RECT &r = g_shelf.rcBksWnd;
    int W = r.right - r.left, H = r.bottom - r.top, Hh = Dpi96(BKS_HEADER_HEIGHT);
    int shelfH = H - Hh;
    if (shelfH < 1) shelfH = 1;
    s_skinFor = SIZE{W, H};
    g_shelf.nRefHeight = BKS_REF_HEIGHT;
    g_shelf.nShelfHeight = shelfH;
    g_shelf.nSpineBase = SpineBaseForShelf(shelfH);
    int c = g_shelf.nSpineBase;

    PhaseClock bars("bookshelf design: header bar and buttons");
    HBITMAP bar = GetBitmapFromRawDataRes(HINSTANCE(pack), L"BAR");
    if (!bar) return FALSE;
    SIZE bs = BitmapSize(bar);
    g_shelf.hbmBar = ScaleBitmapPart(bar, 0, 0, bs.cx, bs.cy, W, Hh);
    DeleteObject(bar);
    HBITMAP q = GetBitmapFromRawDataRes(HINSTANCE(pack), L"QBTN");
    if (!q || !g_shelf.hbmBar) {
        if (q) DeleteObject(q);
        return FALSE;
    }
    SIZE qs = BitmapSize(q);
    g_shelf.hbmQbtn = ScaleBitmapPart(q, 0, 0, qs.cx, qs.cy, BKS_BUTTON_COUNT * Dpi96(32), Dpi96(32));
    DeleteObject(q);
    if (!g_shelf.hbmQbtn) return FALSE;

    bars.Stop();
    PhaseClock framed("bookshelf design: frame");
    HBITMAP frame = PackOrOverride(pack, L"FRAME", L"frame.*");
    if (!frame) return FALSE;
    SIZE fs = BitmapSize(frame);
    int Wf = fs.cx * shelfH / BKS_REF_HEIGHT, Hf = fs.cy * shelfH / BKS_REF_HEIGHT;
    Wf = ((Wf - 1) + 1) & ~1;
    Hf = ((Hf - 1) + 1) & ~1;
    if (Wf < 2) Wf = 2;
    int m = Wf / 2;
    g_shelf.nFrameWidth = Wf;
    g_shelf.nMargin = m;
    int hf = shelfH + 8 * m;
    if (Hf < hf) Hf = hf;
    g_shelf.hbmFrame = NewBitmap(Wf, Hf);
    {
        HDC screen = GetDC(nullptr);
        HDC dst = CreateCompatibleDC(screen), src = CreateCompatibleDC(screen);
        ReleaseDC(nullptr, screen);
        HGDIOBJ o1 = SelectObject(dst, g_shelf.hbmFrame), o2 = SelectObject(src, frame);
        SetStretchBltMode(dst, HALFTONE);
        int pieceH = fs.cy * 480 / 640;
        StretchBlt(dst, 0, 0, m, shelfH, src, 0, 0, fs.cx / 2, pieceH, SRCCOPY);
        StretchBlt(dst, m, 0, m, shelfH, src, fs.cx / 2, 0, fs.cx - fs.cx / 2, pieceH, SRCCOPY);
        for (int k = 0; k < 8; ++k) {
            int y0 = fs.cy * (480 + 20 * k) / 640, y1 = fs.cy * (500 + 20 * k) / 640;
            StretchBlt(dst, 0, shelfH + k * m, Wf, m, src, 0, y0, fs.cx, y1 - y0, SRCCOPY);
        }
        SelectObject(src, o2);
        SelectObject(dst, o1);
        DeleteDC(src);
        DeleteDC(dst);
    }
    DeleteObject(frame);
    framed.Stop();

    PhaseClock marks("bookshelf design: name plate and information mark");
    wchar_t plate[MAX_PATH];
    _snwprintf(plate, MAX_PATH - 1, L"%ls\\PLATE", g.szInstallDir);
    plate[MAX_PATH - 1] = 0;
    if (CheckFileExistence(plate) == 1) {
        if (HBITMAP p = BitmapFromFile(plate)) {
            SIZE s = BitmapSize(p);
            g_shelf.hbmPlate = ScaleBitmapPart(p, 0, 0, s.cx, s.cy, Dpi96(180), Dpi96(64));
            g_shelf.nPlateW = Dpi96(180);
            g_shelf.nPlateH = Dpi96(64) / 2;
            DeleteObject(p);
        }
    }
    if (HBITMAP info = GetBitmapFromRawDataRes(g.hInst, L"INFO")) {
        SIZE s = BitmapSize(info);
        g_shelf.hbmInfo = ScaleBitmapPart(info, 0, 0, s.cx, s.cy, Dpi96(32), Dpi96(96));
        g_shelf.nInfoW = Dpi96(32);
        g_shelf.nInfoH = Dpi96(96) / 3;
        DeleteObject(info);
    }
    g_shelf.nSpinePhotoBox = shelfH * 42 / BKS_REF_HEIGHT;
    g_shelf.nSpinePhotoBottom = shelfH * 454 / BKS_REF_HEIGHT;

    marks.Stop();
    PhaseClock panel("bookshelf design: back panel");
    g_shelf.hbmBackPanel = PackOrOverride(pack, L"BKSBTM", L"bksbtm.*");
    if (!g_shelf.hbmBackPanel) return FALSE;
    SIZE ps = BitmapSize(g_shelf.hbmBackPanel);
    s_nPanelW = ps.cx;
    s_nPanelH = ps.cy;
    int stripW = 2 * c;
    if (stripW > ps.cx - 8) stripW = ps.cx - 8;
    if (stripW < 1) return FALSE;
    panel.Stop();
    PhaseClock bookend("bookshelf design: bookend frames");
    if (!MakeBookendFrames(H - 2 * m, H - Hh - 2 * m)) return FALSE;
    bookend.Stop();

    // The loader thread fits the status font once the window has the design: the first paint
    // shows no status text, and the status line waits for the font (JoinStatusFont).
    if (!statusFont) JoinStatusFont();
    if (g_shelf.hFontStatus) DeleteObject(g_shelf.hFontStatus);
    g_shelf.hFontStatus = nullptr;
    if (statusFont)
        *statusFont = StatusFontFit{W, m};
    else
        g_shelf.hFontStatus = FitStatusFont(W, m);
    PhaseClock slot("bookshelf design: empty slot");
    g_shelf.nEmptySlotW = SpineWidthForFrames(c, 65535);
    g_shelf.nEmptySlotH = shelfH - 2 * m;
    g_shelf.hbmEmptySlot =
        ScaleBitmapPart(g_shelf.hbmBackPanel, 8, 0, stripW, ps.cy, g_shelf.nEmptySlotW, g_shelf.nEmptySlotH);
    return g_shelf.hbmEmptySlot != nullptr;
}

} // namespace

HBITMAP ScaleBitmapPart(HBITMAP src, int sx, int sy, int sw, int sh, int cx, int cy)
{
    if (!src || cx <= 0 || cy <= 0) return nullptr;
    HBITMAP out = NewBitmap(cx, cy);
    if (!out) return nullptr;
    HDC screen = GetDC(nullptr);
    HDC d = CreateCompatibleDC(screen), s = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    HGDIOBJ o1 = SelectObject(d, out), o2 = SelectObject(s, src);
    SetStretchBltMode(d, HALFTONE);
    SetBrushOrgEx(d, 0, 0, nullptr);
    StretchBlt(d, 0, 0, cx, cy, s, sx, sy, sw, sh, SRCCOPY);
    SelectObject(s, o2);
    SelectObject(d, o1);
    DeleteDC(s);
    DeleteDC(d);
    return out;
}

int GetBookendPanelSourceWidth() { return s_nPanelW; }
int GetBookendPanelSourceHeight() { return s_nPanelH; }

BOOL GetBookshelfDesignFileName(wchar_t *out) { return ResolveDesignFile(DESIGN_BOOKSHELF, out); }

void StoreBookshelfDesignKey(const wchar_t *path) { SaveDesignChoice(DESIGN_BOOKSHELF, path); }

BOOL IsBookshelfDesignFile(const wchar_t *path) { return IsDesignPackFile(DESIGN_BOOKSHELF, path); }

namespace {

// The marks the shelf draws on its albums, from the program's own resources.
struct ShelfMarks {
    HBITMAP key, focus, linkAbm, dbAbm, dbAbm2;
    bool made;
};

ShelfMarks MakeShelfMarks()
{
    return ShelfMarks{GetBitmapFromRawDataRes(g.hInst, L"KEY"), GetBitmapFromRawDataRes(g.hInst, L"FOCUS"),
                      GetBitmapFromRawDataRes(g.hInst, L"LINKABM"), GetBitmapFromRawDataRes(g.hInst, L"DBABM"),
                      GetBitmapFromRawDataRes(g.hInst, L"DBABM2"), true};
}

// A design being made on the loader thread while the window is created: the pack stays loaded
// and the bookend animation paused until the window's creation takes the result.
struct DesignLoad {
    bool pending;
    HMODULE pack;
    HANDLE thread;
    BOOL ok;
    ShelfMarks marks;  // made on the loader thread with the skin
    wchar_t path[MAX_PATH];
    // Set by the loader thread once the design is made: the window takes it then, without
    // waiting for the thread's end (its libraries' detach takes a millisecond under Wine).
    HANDLE made;
};
DesignLoad s_load;

DWORD WINAPI DesignLoaderBody(void *)
{
    // The pack is mapped here as well: under Wine that cost the window's thread 2 to 4 ms. A
    // pack that cannot be mapped refuses the window as a design without its pictures does.
    s_load.pack = LoadDesignPackFile(s_load.path);
    // One apartment for the whole load: each decoder use would otherwise set up its own.
    HRESULT co = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    StatusFontFit fit{};
    s_load.ok = s_load.pack && MakeBookshelfSkin(s_load.pack, &fit);
    // The marks too, rather than on the window's thread once its creation has taken the skin.
    if (s_load.ok) s_load.marks = MakeShelfMarks();
    if (SUCCEEDED(co)) CoUninitialize();
    PhaseClockSince("bookshelf window: design made on the loader thread");
    const bool made = s_load.ok != FALSE;
    // Nothing of the load is touched after this: the window's thread may take it at once.
    if (s_load.made) SetEvent(s_load.made);
    // The status font last, once the window is painted (its font work and this thread's are
    // done one at a time under Wine): the first paint shows no status line, and the window's
    // thread takes the font at this thread's end (JoinStatusFont) before its first use.
    if (made) {
        WaitForSingleObject(s_statusFont.go, INFINITE);
        s_statusFont.font = FitStatusFont(fit.W, fit.m);
    }
    return 0;
}

// The marks of the program's own resources, once the skin is made (made here unless the loader
// thread made them); the pack is let go.
int CompleteBookshelfDesign(HMODULE pack, BOOL ok, ShelfMarks marks = {})
{
    if (ok && !marks.made) marks = MakeShelfMarks();
    if (ok) {
        g_shelf.hbmKey = marks.key;
        g_shelf.hbmFocus = marks.focus;
        g_shelf.hbmLinkAbm = marks.linkAbm;
        g_shelf.hbmDbAbm = marks.dbAbm;
        g_shelf.hbmDbAbm2 = marks.dbAbm2;
        ok = g_shelf.hbmKey && g_shelf.hbmFocus && g_shelf.hbmLinkAbm && g_shelf.hbmDbAbm && g_shelf.hbmDbAbm2;
    } else {
        for (HBITMAP h : {marks.key, marks.focus, marks.linkAbm, marks.dbAbm, marks.dbAbm2})
            if (h) DeleteObject(h);
    }
    if (pack) FreeLibrary(pack);
    if (!ok) {
        ReleaseBookshelfSkinParts();
        return 0;
    }
    g_shelf.bSkinLoaded = 1;
    return 1;
}

// A viewer takes no picture in as a link to its file.
void ViewerTakesNoLinks()
{
    if (g.bViewer) g.set.Link = 0;
}

} // namespace

int StartBookshelfDesignLoad()
{
    if (IsTreeViewMode() || g_shelf.bSkinLoaded || s_load.pending) return 1;
    ViewerTakesNoLinks();
    JoinStatusFont();
    wchar_t path[MAX_PATH];
    if (!GetBookshelfDesignFileName(path)) return 0;
    SuspendMyThread(&g_shelf.bookendThread);
    s_load = DesignLoad{true, nullptr, nullptr, FALSE, {}, {}, nullptr};
    wcscpy(s_load.path, path);
    // Without the event the window waits for the thread's end instead; without the other the
    // thread fits the status font before it ends.
    s_load.made = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    s_statusFont.go = s_load.made ? CreateEventW(nullptr, TRUE, FALSE, nullptr) : nullptr;
    if (!s_statusFont.go && s_load.made) {
        CloseHandle(s_load.made);
        s_load.made = nullptr;
    }
    s_load.thread = CreateThread(nullptr, 0, DesignLoaderBody, nullptr, 0, nullptr);
    if (s_load.thread) return 1;
    if (s_load.made) CloseHandle(s_load.made);
    s_load.made = nullptr;
    JoinStatusFont();
    // Without a thread the design is made here and now.
    s_load.pack = LoadDesignPackFile(path);
    if (!s_load.pack) {
        s_load = DesignLoad{};
        ResumeMyThread(&g_shelf.bookendThread);
        return 0;
    }
    s_load.ok = MakeBookshelfSkin(s_load.pack);
    return 1;
}

int FinishBookshelfDesignLoad()
{
    if (!s_load.pending) return IsTreeViewMode() || g_shelf.bSkinLoaded;
    if (s_load.thread) {
        WaitForSingleObject(s_load.made ? s_load.made : s_load.thread, INFINITE);
        // A made design leaves the thread fitting the status font: it is taken at its end.
        if (s_load.ok)
            s_statusFont.thread = s_load.thread;
        else
            CloseHandle(s_load.thread);
    }
    if (s_load.made) CloseHandle(s_load.made);
    const DesignLoad done = s_load;
    s_load = DesignLoad{};
    ResumeMyThread(&g_shelf.bookendThread);
    const int taken = CompleteBookshelfDesign(done.pack, done.ok, done.marks);
    if (!taken) JoinStatusFont();
    return taken;
}

int LoadBookshelfDesign()
{
    if (s_load.pending) return FinishBookshelfDesignLoad();
    if (IsTreeViewMode() || g_shelf.bSkinLoaded) return 1;
    ViewerTakesNoLinks();
    wchar_t path[MAX_PATH];
    if (!GetBookshelfDesignFileName(path)) return 0;
    HMODULE pack = LoadDesignPackFile(path);
    if (!pack) return 0;
    BOOL ok;
    {
        ThreadPause pause(&g_shelf.bookendThread);
        ok = MakeBookshelfSkin(pack);
    }
    return CompleteBookshelfDesign(pack, ok);
}

void TakeBookshelfStatusFont() { JoinStatusFont(); }

void ReleaseBookshelfStatusFont()
{
    if (s_statusFont.go) SetEvent(s_statusFont.go);
}

void FreeBookshelfDesign()
{
    JoinStatusFont();
    if (IsTreeViewMode() || !g_shelf.bSkinLoaded) return;
    ReleaseBookshelfSkinParts();
    DeleteBitmap(&g_shelf.hbmKey);
    DeleteBitmap(&g_shelf.hbmFocus);
    DeleteBitmap(&g_shelf.hbmLinkAbm);
    DeleteBitmap(&g_shelf.hbmDbAbm);
    DeleteBitmap(&g_shelf.hbmDbAbm2);
    if (g_shelf.hFontStatus) DeleteObject(g_shelf.hFontStatus);
    g_shelf.hFontStatus = nullptr;
    g_shelf.bSkinLoaded = 0;
}

BOOL BookshelfSkinFitsWindow(HWND hwnd)
{
    RECT r;
    return g_shelf.bSkinLoaded && GetWindowRect(hwnd, &r) && s_skinFor.cx == r.right - r.left &&
           s_skinFor.cy == r.bottom - r.top;
}

BOOL RefreshBookshelfSkin(HWND hwnd)
{
    if (BookshelfSkinFitsWindow(hwnd)) return TRUE;
    if (g_shelf.bRefreshing) return TRUE;
    g_shelf.bRefreshing = 1;
    RECT keep;
    GetWindowRect(hwnd, &keep);
    ReleaseBookshelfSkinParts();
    wchar_t path[MAX_PATH];
    HMODULE pack = GetBookshelfDesignFileName(path) ? LoadDesignPackFile(path) : nullptr;
    BOOL ok = pack != nullptr;
    if (ok) {
        {
            ThreadPause pause(&g_shelf.bookendThread);
            ok = MakeBookshelfSkin(pack);
        }
        FreeLibrary(pack);
    }
    MoveWindow(hwnd, keep.left, keep.top, keep.right - keep.left, keep.bottom - keep.top, TRUE);
    g_shelf.bRefreshing = 0;
    if (!ok) s_skinFor = SIZE{};
    // Buttons drawn while the skin was being made again drew no face: they draw again now.
    for (HWND b : g_shelf.hwndButton)
        if (b) InvalidateRect(b, nullptr, FALSE);
    if (!ok) ShowErrorMessage(hwnd, 1641);
    return ok;
}

BOOL SelectBookshelfDesignFile(const wchar_t *path)
{
    if (!IsBookshelfDesignFile(path)) return FALSE;
    StoreBookshelfDesignKey(path);
    FreeBookshelfDesign();
    return LoadBookshelfDesign();
}
