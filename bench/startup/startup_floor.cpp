// What the program's start cannot avoid before its first paint, and nothing of its own logic: the
// same system libraries loaded at start, the program's own libraries that it loads at start, the
// common controls and COM set up as the program sets them up, one top-level window of the
// program's class style, icon, styles and size, painted once from a back buffer of the client's
// size, and a message loop. Started as "startup_floor.exe LEFT TOP WIDTH HEIGHT" (the program's
// window rectangle); its steps are timed as the program's are. With a bookshelf's data folder
// after them, it then does what opening that bookshelf cannot avoid: the album folders listed,
// each album profile's header read (one open and one read of the header each), and the window
// painted again with a spine for each album that stands in it; then its title gains " - opened"
// (as the program's names the bookshelf once every album is in). With "full" after the data
// folder it is the fuller floor: the same, but the spines are the program's own spine pictures
// (decoded from its resources with one decoder factory) stretched into their slots, a process
// is started as the program starts its photo-sorting tool, and the header gets the program's
// nine owner-drawn buttons at their places, painted from the design pack's button picture,
// before the title says so; the opening's progress window is made before the albums are
// listed and closed once they are in. Its phases have names of their own ("fuller floor: ...").
// With the data folder followed by "paint" it is the first paint's fuller floor ("first-paint
// floor: ..."): before its window it does, with plain calls on the program's own files, what the
// program's start cannot leave out before its first paint (the program folder checked, the
// instance mutex, the data folder's writable probe, the settings the start reads, each on the
// same file as the program reads it, the bookshelf list and the active bookshelf's settings); a loader thread started before the
// window maps the design pack, decodes the pictures the first paint shows and scales them with
// HALFTONE to the program's sizes (the header bar, the frame, the back panel and the bookend
// composed on it); WM_CREATE waits for them; the first paint draws them and the header's texts
// in the program's face.
#include <windows.h>
#include <commctrl.h>
#include <imm.h>
#include <ole2.h>
#include <shellapi.h>
#include <shlwapi.h>
#include <wincodec.h>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>
#include "shared/phase_clock.h"

namespace {

// One function of each system library the program imports, so that the loader maps them all at
// start, before wWinMain, as it does for the program.
void *const volatile kImported[] = {
    reinterpret_cast<void *>(&RegOpenKeyExW),         reinterpret_cast<void *>(&InitCommonControlsEx),
    reinterpret_cast<void *>(&CreateCompatibleDC),    reinterpret_cast<void *>(&ImmGetContext),
    reinterpret_cast<void *>(&AlphaBlend),            reinterpret_cast<void *>(&OleInitialize),
    reinterpret_cast<void *>(&SysAllocString),        reinterpret_cast<void *>(&DragAcceptFiles),
    reinterpret_cast<void *>(&PathFileExistsW),       reinterpret_cast<void *>(&GetFileVersionInfoSizeW),
};

const wchar_t kClass[] = L"ORVFLOOR_itiran";
constexpr UINT kOpenShelf = WM_APP + 1;
constexpr DWORD kHeaderBytes = 10240;  // an album profile's header
constexpr int kSpineWidth = 40;        // about an 8-frame album's spine in the program's window

wchar_t g_shelf[MAX_PATH];
int g_albums = -1;  // -1 until the bookshelf is opened
bool g_full = false;  // the fuller floor
bool g_paint = false;  // the first paint's fuller floor
wchar_t g_data[MAX_PATH];  // its data folder
HBITMAP g_spine[6];   // the fuller floor's spine pictures, by cover number
HBITMAP g_buttons;    // the fuller floor's button faces, nine cells of 32 x 32 side by side
constexpr int kButtons = 9, kButtonSize = 32;

// The phase's name in the floor and in the fuller floor (literals both).
const char *Phase(const char *floor, const char *full) { return g_full ? full : floor; }
// A phase that the first paint's fuller floor times too.
const char *Phase(const char *floor, const char *full, const char *paint) { return g_paint ? paint : Phase(floor, full); }

// A picture file's bytes decoded with the factory into a bitmap of the screen's format.
HBITMAP Decode(IWICImagingFactory *factory, const void *bytes, DWORD cb)
{
    HBITMAP out = nullptr;
    IWICStream *stream = nullptr;
    IWICBitmapDecoder *decoder = nullptr;
    IWICBitmapFrameDecode *frame = nullptr;
    IWICFormatConverter *conv = nullptr;
    UINT w = 0, h = 0;
    if (SUCCEEDED(factory->CreateStream(&stream)) &&
        SUCCEEDED(stream->InitializeFromMemory(static_cast<BYTE *>(const_cast<void *>(bytes)), cb)) &&
        SUCCEEDED(factory->CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnDemand, &decoder)) &&
        SUCCEEDED(decoder->GetFrame(0, &frame)) && SUCCEEDED(factory->CreateFormatConverter(&conv)) &&
        SUCCEEDED(conv->Initialize(frame, GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0,
                                   WICBitmapPaletteTypeCustom)) &&
        SUCCEEDED(conv->GetSize(&w, &h)) && w && h) {
        std::vector<BYTE> bits(size_t(w) * h * 4);
        if (SUCCEEDED(conv->CopyPixels(nullptr, w * 4, UINT(bits.size()), bits.data()))) {
            BITMAPINFOHEADER bih = {sizeof bih, LONG(w), -LONG(h), 1, 32, BI_RGB};
            HDC dc = GetDC(nullptr);
            out = CreateDIBitmap(dc, &bih, CBM_INIT, bits.data(), reinterpret_cast<BITMAPINFO *>(&bih), DIB_RGB_COLORS);
            ReleaseDC(nullptr, dc);
        }
    }
    if (conv) conv->Release();
    if (frame) frame->Release();
    if (decoder) decoder->Release();
    if (stream) stream->Release();
    return out;
}

HBITMAP DecodeResource(IWICImagingFactory *factory, HMODULE module, const wchar_t *name)
{
    HRSRC res = FindResourceW(module, name, MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    HGLOBAL mem = res ? LoadResource(module, res) : nullptr;
    const void *p = mem ? LockResource(mem) : nullptr;
    return p ? Decode(factory, p, SizeofResource(module, res)) : nullptr;
}

IWICImagingFactory *Factory()
{
    IWICImagingFactory *f = nullptr;
    return SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&f))) ? f
                                                                                                                : nullptr;
}

// The program's spine pictures, from its own resources, as its spines show them.
void DecodeSpines()
{
    HMODULE program = LoadLibraryExW(L"ORVANTE.BIN", nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    IWICImagingFactory *factory = Factory();
    for (int i = 0; i < 6 && program && factory; ++i) {
        wchar_t name[16];
        swprintf(name, 16, L"SPINE%d", i);
        g_spine[i] = DecodeResource(factory, program, name);
    }
    if (factory) factory->Release();
    if (program) FreeLibrary(program);
}

// The start of a process that the caller does not wait for, as the program starts its
// photo-sorting tool: the floor program itself, told to end at once.
void StartProcess()
{
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring cmd = L"\"" + std::wstring(self) + L"\" exit";
    STARTUPINFOW si = {sizeof si};
    PROCESS_INFORMATION pi = {};
    if (CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
}

// The opening's progress window as the program shows it: a top-most captioned pop-up of 360 x 120
// in the middle of the work area with its bar and its abort button, shown without activation
// and painted; stepped to its end and closed once the albums are in.
HWND MakeProgressWindow()
{
    static bool registered = false;
    if (!registered) {
        WNDCLASSEXW wc = {sizeof wc};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
        wc.lpszClassName = L"ORVFLOOR_progress";
        registered = RegisterClassExW(&wc) != 0;
    }
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int w = 360, h = 120;
    HWND p = CreateWindowExW(WS_EX_DLGMODALFRAME | WS_EX_TOPMOST, L"ORVFLOOR_progress", L"", WS_POPUP | WS_CAPTION | WS_SYSMENU,
                             work.left + (work.right - work.left - w) / 2, work.top + (work.bottom - work.top - h) / 2, w,
                             h, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!p) return nullptr;
    RECT rc;
    GetClientRect(p, &rc);
    HWND bar = CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD | WS_VISIBLE | PBS_SMOOTH, 12, 14, rc.right - 24, 20, p,
                               nullptr, nullptr, nullptr);
    HWND abort = CreateWindowExW(0, L"BUTTON", L"中止", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, (rc.right - 88) / 2,
                                 rc.bottom - 38, 88, 26, p, nullptr, nullptr, nullptr);
    SendMessageW(abort, WM_SETFONT, WPARAM(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    SendMessageW(bar, PBM_SETRANGE32, 0, 100);
    ShowWindow(p, SW_SHOWNOACTIVATE);
    UpdateWindow(p);
    return p;
}

void CloseProgressWindow(HWND p)
{
    if (!p) return;
    if (HWND bar = FindWindowExW(p, nullptr, PROGRESS_CLASSW, nullptr)) SendMessageW(bar, PBM_SETPOS, 100, 0);
    DestroyWindow(p);
}

// The header's nine owner-drawn buttons at the program's places, painted from the design pack's
// button picture scaled to nine cells as the program's skin scales it.
void MakeButtons(HWND hwnd)
{
    HMODULE pack = LoadLibraryExW(L"RESBKS.GPT", nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    IWICImagingFactory *factory = Factory();
    HBITMAP q = pack && factory ? DecodeResource(factory, pack, L"QBTN") : nullptr;
    if (factory) factory->Release();
    if (pack) FreeLibrary(pack);
    if (q) {
        BITMAP bm = {};
        GetObjectW(q, sizeof bm, &bm);
        HDC screen = GetDC(nullptr);
        g_buttons = CreateCompatibleBitmap(screen, kButtons * kButtonSize, kButtonSize);
        HDC d = CreateCompatibleDC(screen), s = CreateCompatibleDC(screen);
        ReleaseDC(nullptr, screen);
        HGDIOBJ o1 = SelectObject(d, g_buttons), o2 = SelectObject(s, q);
        SetStretchBltMode(d, HALFTONE);
        SetBrushOrgEx(d, 0, 0, nullptr);
        StretchBlt(d, 0, 0, kButtons * kButtonSize, kButtonSize, s, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
        SelectObject(s, o2);
        SelectObject(d, o1);
        DeleteDC(s);
        DeleteDC(d);
        DeleteObject(q);
    }
    PhaseClockSince("fuller floor: button picture decoded");
    RECT rc;
    GetClientRect(hwnd, &rc);
    int right = rc.right - 19;
    HWND made[kButtons] = {};
    for (int i = 0; i < kButtons; ++i, right -= kButtonSize + 3)
        made[i] = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, right - kButtonSize, 6,
                                  kButtonSize, kButtonSize, hwnd, HMENU(INT_PTR(100 + i)), nullptr, nullptr);
    PhaseClockSince("fuller floor: buttons made");
    for (HWND b : made)
        if (b) UpdateWindow(b);
    PhaseClockSince("fuller floor: buttons painted");
}

// A button's face as the program draws it: its cell of the button picture in a back buffer.
void DrawButton(const DRAWITEMSTRUCT *dis)
{
    const RECT &r = dis->rcItem;
    int w = r.right - r.left, h = r.bottom - r.top, cell = int(dis->CtlID - 100) * kButtonSize;
    HDC mem = CreateCompatibleDC(dis->hDC);
    HBITMAP bm = CreateCompatibleBitmap(dis->hDC, w, h);
    HGDIOBJ ob = SelectObject(mem, bm);
    HDC src = CreateCompatibleDC(dis->hDC);
    HGDIOBJ os = SelectObject(src, g_buttons);
    RECT all = {0, 0, w, h};
    FillRect(mem, &all, HBRUSH(GetStockObject(GRAY_BRUSH)));
    StretchBlt(mem, 0, 0, w, h, src, cell, 0, kButtonSize, kButtonSize, SRCCOPY);
    BitBlt(dis->hDC, r.left, r.top, w, h, mem, 0, 0, SRCCOPY);
    SelectObject(src, os);
    DeleteDC(src);
    SelectObject(mem, ob);
    DeleteObject(bm);
    DeleteDC(mem);
}

// The first paint's fuller floor: what the program's start does before its window that it
// cannot leave out, each a plain call on the program's files. The program folder and the
// instance mutex (the running copy is looked for by it).
wchar_t g_programDir[MAX_PATH];
HANDLE g_mutex;

bool CheckProgramFolder()
{
    wchar_t self[MAX_PATH];
    if (!GetModuleFileNameW(nullptr, self, MAX_PATH)) return false;
    wcscpy(g_programDir, self);
    *wcsrchr(g_programDir, L'\\') = 0;
    if (!SetCurrentDirectoryW(g_programDir)) return false;
    wchar_t root[4] = {g_programDir[0], L':', L'\\', 0};
    if (GetDriveTypeW(root) == DRIVE_NO_ROOT_DIR) return false;
    // The program names its folder's files by the folder's short form.
    wchar_t shortPath[MAX_PATH];
    if (GetShortPathNameW(g_programDir, shortPath, MAX_PATH)) wcscpy(g_programDir, shortPath);
    g_mutex = CreateMutexW(nullptr, FALSE, L"ORVFLOOR_instance");
    if (!g_mutex || GetLastError() == ERROR_ALREADY_EXISTS) return false;
    return true;
}

// The data folder there and writable: a hidden temporary file made, one byte written, deleted;
// the program folder's plug-in folder and program file there.
bool CheckDataFolder()
{
    if (GetFileAttributesW(g_data) == INVALID_FILE_ATTRIBUTES) return false;
    wchar_t probe[MAX_PATH];
    if (!GetTempFileNameW(g_data, L"orv", 0, probe)) return false;
    DeleteFileW(probe);
    HANDLE h = CreateFileW(probe, GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD done = 0;
    const bool ok = WriteFile(h, "x", 1, &done, nullptr) && done == 1;
    CloseHandle(h);
    DeleteFileW(probe);
    GetFileAttributesW((std::wstring(g_programDir) + L"\\Plugin").c_str());
    GetFileAttributesW((std::wstring(g_programDir) + L"\\ORVANTE.EXE").c_str());
    return ok;
}

// The settings the program's start reads before its window, one call each on the same files:
// the program folder's marker, log settings and settings, the data folder's settings (six
// whole sections and single keys) and the bookshelf's settings and shared-use file. The
// bookshelf list's own reads are ReadBookshelfList's.
enum SettingsFile { kMarker, kLogSettings, kProgramSettings, kSettings, kShelfSettings, kShelfShared };
struct SettingsRead {
    SettingsFile file;
    const wchar_t *section, *key;  // no key: the whole section
};
const SettingsRead kSettingsReads[] = {
    {kMarker, L"Marker", L"ProductCode"},
    {kMarker, L"Marker", L"Variant"},
    {kLogSettings, L"LOG_SEC", L"DEBUG_FLG"},
    {kLogSettings, L"LOG_SEC", L"LOG_SIZE"},
    {kProgramSettings, L"common", L"Checked"},
    {kSettings, L"common", L"RootDir"},
    {kSettings, L"common", L"PicTool"},
    {kSettings, L"common", L"Checked"},
    {kShelfShared, L"LOCK", L"CAN'T_OPEN"},
    {kSettings, L"common", nullptr},
    {kSettings, L"search2", L"SRCHSTRCT_0"},
    {kSettings, L"ViewerPrg", nullptr},
    {kSettings, L"common", L"MenuFont"},
    {kSettings, L"PESK", nullptr},
    {kSettings, L"VURUD", nullptr},
    {kSettings, L"Menu", nullptr},
    {kSettings, L"frame", nullptr},
    {kSettings, L"SlideShow", L"AutoPlay"},
    {kSettings, L"CreatAbm", L"SetType"},
    {kSettings, L"common", L"AllBackupSet"},
    {kSettings, L"common", L"BKSBackupSetYuse"},
    {kSettings, L"common", L"BackupWarnDay"},
    {kSettings, L"common", L"InitScrn"},
    {kShelfSettings, L"common", L"DataDir"},
    {kShelfSettings, L"common", L"bksname"},
    {kShelfSettings, L"common", L"syncFolder"},
    {kShelfSettings, L"common", L"syncType"},
    {kShelfSettings, L"common", L"bksres"},
};

void ReadSettings()
{
    const std::wstring files[] = {
        std::wstring(g_programDir) + L"\\MARKER.INI",    std::wstring(g_programDir) + L"\\KJLOG.ini",
        std::wstring(g_programDir) + L"\\Profile.dat",   std::wstring(g_data) + L"\\Profile.dat",
        std::wstring(g_data) + L"\\data\\BKSPROF.DAT", std::wstring(g_data) + L"\\data\\NetProf.dat",
    };
    std::vector<wchar_t> buffer(8192);
    for (const SettingsRead &r : kSettingsReads) {
        const wchar_t *file = files[r.file].c_str();
        if (r.key)
            GetPrivateProfileStringW(r.section, r.key, L"", buffer.data(), 4096, file);
        else
            GetPrivateProfileSectionW(r.section, buffer.data(), DWORD(buffer.size()), file);
    }
}

// The bookshelf list: the data folder's bookshelf folders, the active one from the settings,
// its name and sync settings from its own settings file.
wchar_t g_shelfName[128];
void ReadBookshelfList()
{
    const std::wstring profile = std::wstring(g_data) + L"\\Profile.dat";
    int folders = 0;
    WIN32_FIND_DATAW fd;
    HANDLE f = FindFirstFileW((std::wstring(g_data) + L"\\*").c_str(), &fd);
    if (f != INVALID_HANDLE_VALUE) {
        do
            if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && fd.cFileName[0] != L'.') ++folders;
        while (FindNextFileW(f, &fd));
        FindClose(f);
    }
    GetPrivateProfileIntW(L"common", L"activebks", 0, profile.c_str());
    const std::wstring bks = std::wstring(g_data) + L"\\data\\BKSPROF.DAT";
    GetFileAttributesW((std::wstring(g_data) + L"\\data").c_str());
    GetPrivateProfileStringW(L"common", L"bksname", L"", g_shelfName, 128, bks.c_str());
    GetPrivateProfileIntW(L"common", L"SyncFolder", 0, bks.c_str());
    GetPrivateProfileIntW(L"common", L"SyncType", 0, bks.c_str());
}

// The loader thread's pictures, at the program's sizes for a window W x H.
struct Design {
    int W, H, Hh, shelfH, Wf, Hf, m;
    HBITMAP bar, frame, panel, bookend;
    HANDLE made, thread;
} g_design;
constexpr int kHeaderHeight = 78, kRefHeight = 480;

SIZE SizeOf(HBITMAP b)
{
    BITMAP bm = {};
    GetObjectW(b, sizeof bm, &bm);
    return SIZE{bm.bmWidth, bm.bmHeight};
}

// A picture's bytes as the program takes them: a bitmap file's header and bits straight into a
// bitmap, any other format through the decoder.
HBITMAP Picture(const BYTE *p, DWORD cb)
{
    if (cb < 54 || p[0] != 'B' || p[1] != 'M') {
        IWICImagingFactory *factory = Factory();
        HBITMAP out = factory ? Decode(factory, p, cb) : nullptr;
        if (factory) factory->Release();
        return out;
    }
    const auto *info = reinterpret_cast<const BITMAPINFOHEADER *>(p + 14);
    DWORD bits = 0;
    memcpy(&bits, p + 10, 4);
    if (bits >= cb) return nullptr;
    HDC dc = GetDC(nullptr);
    HBITMAP out = CreateDIBitmap(dc, info, CBM_INIT, p + bits, reinterpret_cast<const BITMAPINFO *>(info), DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    return out;
}

HBITMAP PackPicture(HMODULE pack, const wchar_t *name)
{
    HRSRC res = FindResourceW(pack, name, MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    HGLOBAL mem = res ? LoadResource(pack, res) : nullptr;
    const void *p = mem ? LockResource(mem) : nullptr;
    return p ? Picture(static_cast<const BYTE *>(p), SizeofResource(pack, res)) : nullptr;
}

HBITMAP Scaled(HBITMAP src, int sx, int sy, int sw, int sh, int cx, int cy)
{
    HDC screen = GetDC(nullptr);
    HBITMAP out = CreateCompatibleBitmap(screen, cx, cy);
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

DWORD WINAPI LoadDesign(void *)
{
    Design &g = g_design;
    HMODULE pack = LoadLibraryExW(L"RESBKS.GPT", nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    HRESULT co = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    PhaseClockSince("first-paint floor: loader: design pack mapped");
    if (pack) {
        // The header bar at the window's width.
        if (HBITMAP bar = PackPicture(pack, L"BAR")) {
            SIZE bs = SizeOf(bar);
            g.bar = Scaled(bar, 0, 0, bs.cx, bs.cy, g.W, g.Hh);
            DeleteObject(bar);
        }
        PhaseClockSince("first-paint floor: loader: header bar");
        // The frame: its two halves down the shelf and its eight bands below.
        if (HBITMAP frame = PackPicture(pack, L"FRAME")) {
            SIZE fs = SizeOf(frame);
            g.Wf = fs.cx * g.shelfH / kRefHeight;
            g.Hf = fs.cy * g.shelfH / kRefHeight;
            g.Wf = (g.Wf + 1) & ~1;
            g.Hf = (g.Hf + 1) & ~1;
            if (g.Wf < 2) g.Wf = 2;
            g.m = g.Wf / 2;
            if (g.Hf < g.shelfH + 8 * g.m) g.Hf = g.shelfH + 8 * g.m;
            HDC screen = GetDC(nullptr);
            g.frame = CreateCompatibleBitmap(screen, g.Wf, g.Hf);
            HDC dst = CreateCompatibleDC(screen), src = CreateCompatibleDC(screen);
            ReleaseDC(nullptr, screen);
            HGDIOBJ o1 = SelectObject(dst, g.frame), o2 = SelectObject(src, frame);
            SetStretchBltMode(dst, HALFTONE);
            const int pieceH = fs.cy * 480 / 640;
            StretchBlt(dst, 0, 0, g.m, g.shelfH, src, 0, 0, fs.cx / 2, pieceH, SRCCOPY);
            StretchBlt(dst, g.m, 0, g.m, g.shelfH, src, fs.cx / 2, 0, fs.cx - fs.cx / 2, pieceH, SRCCOPY);
            for (int k = 0; k < 8; ++k) {
                const int y0 = fs.cy * (480 + 20 * k) / 640, y1 = fs.cy * (500 + 20 * k) / 640;
                StretchBlt(dst, 0, g.shelfH + k * g.m, g.Wf, g.m, src, 0, y0, fs.cx, y1 - y0, SRCCOPY);
            }
            SelectObject(src, o2);
            SelectObject(dst, o1);
            DeleteDC(src);
            DeleteDC(dst);
            DeleteObject(frame);
        }
        PhaseClockSince("first-paint floor: loader: frame");
        g.panel = PackPicture(pack, L"BKSBTM");
        PhaseClockSince("first-paint floor: loader: back panel");
        // The bookend: its picture read from the program's design folder and drawn on a copy of
        // the back panel (its top-right colour transparent), then scaled to the bookend's size.
        HANDLE f = CreateFileW(L"DEFDESIGN\\0\\BOOKEND.BMP", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                               nullptr);
        std::vector<BYTE> bytes;
        if (f != INVALID_HANDLE_VALUE) {
            bytes.resize(GetFileSize(f, nullptr));
            DWORD got = 0;
            if (!ReadFile(f, bytes.data(), DWORD(bytes.size()), &got, nullptr) || got != bytes.size()) bytes.clear();
            CloseHandle(f);
        }
        HBITMAP pic = bytes.empty() ? nullptr : Picture(bytes.data(), DWORD(bytes.size()));
        if (g.panel) {
            SIZE ps = SizeOf(g.panel);
            HDC screen = GetDC(nullptr);
            HBITMAP work = CreateCompatibleBitmap(screen, ps.cx, ps.cy);
            HDC dc = CreateCompatibleDC(screen), src = CreateCompatibleDC(screen);
            ReleaseDC(nullptr, screen);
            HGDIOBJ o1 = SelectObject(dc, work), o2 = SelectObject(src, g.panel);
            BitBlt(dc, 0, 0, ps.cx, ps.cy, src, 0, 0, SRCCOPY);
            if (pic) {
                SIZE s = SizeOf(pic);
                SelectObject(src, pic);
                TransparentBlt(dc, 3, ps.cy - s.cy, s.cx, s.cy, src, 0, 0, s.cx, s.cy, GetPixel(src, s.cx - 1, 0));
            }
            SelectObject(src, o2);
            SelectObject(dc, o1);
            DeleteDC(src);
            DeleteDC(dc);
            g.bookend = Scaled(work, 0, 0, ps.cx, ps.cy, g.H - 2 * g.m, g.H - g.Hh - 2 * g.m);
            DeleteObject(work);
        }
        if (pic) DeleteObject(pic);
        PhaseClockSince("first-paint floor: loader: bookend composed");
    }
    if (SUCCEEDED(co)) CoUninitialize();
    if (pack) FreeLibrary(pack);
    PhaseClockSince("first-paint floor: loader: design made");
    SetEvent(g.made);
    return 0;
}

// The first paint's fuller floor's picture: the back panel over the shelf, the bookend at its
// left, the frame at both ends, the header bar and the header's two texts in the program's face.
void PaintDesign(HDC mem, const RECT &rc)
{
    const Design &g = g_design;
    FillRect(mem, &rc, HBRUSH(GetStockObject(BLACK_BRUSH)));
    HDC src = CreateCompatibleDC(mem);
    HGDIOBJ o = SelectObject(src, GetStockObject(BLACK_BRUSH));
    if (g.panel) {
        SIZE ps = SizeOf(g.panel);
        SelectObject(src, g.panel);
        SetStretchBltMode(mem, COLORONCOLOR);
        StretchBlt(mem, g.m, g.Hh + g.m, rc.right - 2 * g.m, g.shelfH - 2 * g.m, src, 0, 0, ps.cx, ps.cy, SRCCOPY);
    }
    if (g.bookend) {
        SIZE bs = SizeOf(g.bookend);
        SelectObject(src, g.bookend);
        BitBlt(mem, g.m, g.Hh + g.m, bs.cx, bs.cy, src, 0, 0, SRCCOPY);
    }
    if (g.frame) {
        SelectObject(src, g.frame);
        BitBlt(mem, 0, g.Hh, g.m, g.shelfH, src, 0, 0, SRCCOPY);
        BitBlt(mem, rc.right - g.m, g.Hh, g.m, g.shelfH, src, g.m, 0, SRCCOPY);
    }
    if (g.bar) {
        SelectObject(src, g.bar);
        BitBlt(mem, 0, 0, g.W, g.Hh, src, 0, 0, SRCCOPY);
    }
    SelectObject(src, o);
    DeleteDC(src);
    LOGFONTW lf = {};
    lf.lfHeight = -12;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    wcscpy(lf.lfFaceName, L"ＭＳ ゴシック");
    HFONT f = CreateFontIndirectW(&lf);
    HGDIOBJ of = SelectObject(mem, f);
    SetBkMode(mem, TRANSPARENT);
    SetTextColor(mem, RGB(255, 255, 255));
    // A delivery standard's short name, as long as the program's, and the bookshelf's name.
    const wchar_t standard[] = L"土木561";
    SIZE sw = {}, ns = {};
    GetTextExtentPoint32W(mem, standard, int(wcslen(standard)), &sw);
    TextOutW(mem, rc.right - 7 - sw.cx, 54, standard, int(wcslen(standard)));
    GetTextExtentPoint32W(mem, g_shelfName, int(wcslen(g_shelfName)), &ns);
    TextOutW(mem, 20, 54, g_shelfName, int(wcslen(g_shelfName)));
    SelectObject(mem, of);
    DeleteObject(f);
}

void OpenShelf(HWND hwnd)
{
    HWND progress = nullptr;
    if (g_full) {
        progress = MakeProgressWindow();
        PhaseClockSince("fuller floor: progress window made");
    }
    std::vector<std::wstring> folders;
    WIN32_FIND_DATAW fd;
    HANDLE f = FindFirstFileW((std::wstring(g_shelf) + L"\\*").c_str(), &fd);
    if (f != INVALID_HANDLE_VALUE) {
        do
            if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && fd.cFileName[0] != L'.')
                folders.push_back(fd.cFileName);
        while (FindNextFileW(f, &fd));
        FindClose(f);
    }
    PhaseClockSince(Phase("floor program: album folders listed", "fuller floor: album folders listed"));
    std::vector<char> header(kHeaderBytes);
    int read = 0;
    for (const std::wstring &d : folders) {
        HANDLE h = CreateFileW((std::wstring(g_shelf) + L"\\" + d + L"\\MMalbum").c_str(), GENERIC_READ,
                               FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (h == INVALID_HANDLE_VALUE) continue;
        DWORD got = 0;
        if (ReadFile(h, header.data(), kHeaderBytes, &got, nullptr) && got == kHeaderBytes) ++read;
        CloseHandle(h);
    }
    PhaseClockSince(Phase("floor program: album headers read", "fuller floor: album headers read"));
    if (g_full) {
        DecodeSpines();
        PhaseClockSince("fuller floor: spine pictures decoded");
    }
    g_albums = read;
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
    PhaseClockSince(Phase("floor program: spines painted", "fuller floor: spines painted"));
    if (g_full) {
        CloseProgressWindow(progress);
        PhaseClockSince("fuller floor: progress window closed");
        StartProcess();
        PhaseClockSince("fuller floor: a process started");
        MakeButtons(hwnd);
    }
    SetWindowTextW(hwnd, L"floor - opened");
    PhaseClockWrite(Phase("floor program opening a bookshelf, its albums in, ms from its process's creation",
                          "fuller floor program opening a bookshelf, its albums in, ms from its process's creation"));
}

LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_CREATE) {
        PhaseClockSince(Phase("floor program: WM_CREATE reached", "fuller floor: WM_CREATE reached",
                              "first-paint floor: WM_CREATE reached"));
        if (g_paint) {
            // The design made on the loader thread, taken as the program's window takes it.
            WaitForSingleObject(g_design.made, INFINITE);
            PhaseClockSince("first-paint floor: design taken");
        }
    }
    if (msg == WM_DRAWITEM && g_buttons) {
        DrawButton(reinterpret_cast<const DRAWITEMSTRUCT *>(lp));
        return TRUE;
    }
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT rc;
        GetClientRect(hwnd, &rc);
        // The whole client from a back buffer, as the program's window paints.
        HDC mem = CreateCompatibleDC(dc);
        HBITMAP bm = CreateCompatibleBitmap(dc, rc.right, rc.bottom);
        HGDIOBJ old = SelectObject(mem, bm);
        if (g_paint) {
            PaintDesign(mem, rc);
        } else {
            HBRUSH b = CreateSolidBrush(RGB(90, 60, 30));
            FillRect(mem, &rc, b);
            DeleteObject(b);
            SetBkMode(mem, TRANSPARENT);
            TextOutW(mem, 20, 20, L"本棚", 2);
        }
        // The spines in sight, each a framed picture from a back buffer as the program's are.
        for (int i = 0; i < g_albums && 20 + i * kSpineWidth < rc.right; ++i) {
            RECT spine = {20 + i * kSpineWidth, 60, 20 + (i + 1) * kSpineWidth - 2, rc.bottom - 20};
            if (HBITMAP pic = g_spine[i % 6]) {
                BITMAP bm = {};
                GetObjectW(pic, sizeof bm, &bm);
                HDC src = CreateCompatibleDC(mem);
                HGDIOBJ o = SelectObject(src, pic);
                SetStretchBltMode(mem, COLORONCOLOR);
                StretchBlt(mem, spine.left, spine.top, spine.right - spine.left, spine.bottom - spine.top, src, 0, 0,
                           bm.bmWidth, bm.bmHeight, SRCCOPY);
                SelectObject(src, o);
                DeleteDC(src);
            } else {
                HBRUSH c = CreateSolidBrush(RGB(40 * (i % 6), 60, 120));
                FillRect(mem, &spine, c);
                DeleteObject(c);
            }
            TextOutW(mem, spine.left + 4, spine.top + 8, L"ア", 1);
        }
        BitBlt(dc, 0, 0, rc.right, rc.bottom, mem, 0, 0, SRCCOPY);
        SelectObject(mem, old);
        DeleteObject(bm);
        DeleteDC(mem);
        EndPaint(hwnd, &ps);
        static bool painted = false;
        if (!painted) {
            painted = true;
            PhaseClockSince(Phase("floor program: first paint done", "fuller floor: first paint done",
                                  "first-paint floor: first paint done"));
            // The start that goes on to open a bookshelf has its own title: the first paint is
            // timed by the start without one.
            if (g_paint) {
                PhaseClockWrite("first-paint floor program, ms from its process's creation");
            } else if (g_shelf[0]) {
                PhaseClockWrite(Phase("floor program opening a bookshelf, ms from its process's creation",
                                      "fuller floor program opening a bookshelf, ms from its process's creation"));
                PostMessageW(hwnd, kOpenShelf, 0, 0);
            } else {
                PhaseClockWrite("floor program, ms from its process's creation");
            }
        }
        return 0;
    }
    if (msg == kOpenShelf) {
        OpenShelf(hwnd);
        return 0;
    }
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

} // namespace

int WINAPI wWinMain(HINSTANCE inst, HINSTANCE, PWSTR cmd, int)
{
    // The process the fuller floor starts ends at once.
    if (cmd && !wcscmp(cmd, L"exit")) return 0;
    // The fuller floor: "full" after the quoted data folder.
    // The first paint's fuller floor: "paint" after it.
    if (const wchar_t *q = cmd ? wcsrchr(cmd, L'"') : nullptr) {
        g_full = wcsstr(q, L"full") != nullptr;
        g_paint = wcsstr(q, L"paint") != nullptr;
    }
    PhaseClockSince(Phase("floor program: entered", "fuller floor: entered", "first-paint floor: entered"));
    if (!kImported[0]) return 1;
    // The program's own libraries that it maps at start (the base library, the records library,
    // the progress window), from the program folder the floor runs in.
    for (const wchar_t *dll : {L"CORVELL.DLL", L"CALDRIX.DLL", L"PROG.DLL"})
        if (!LoadLibraryW(dll)) return 1;
    PhaseClockSince(Phase("floor program: own libraries loaded", "fuller floor: own libraries loaded",
                          "first-paint floor: own libraries loaded"));
    int v[4] = {40, 40, 800, 600};
    wchar_t *p = cmd;
    for (int &x : v) {
        if (!p || !*p) break;
        x = int(wcstol(p, &p, 10));
    }
    // The bookshelf's data folder, quoted, after the rectangle (the data folder itself for the
    // first paint's fuller floor).
    if (p && (p = wcschr(p, L'"')) != nullptr) {
        const wchar_t *end = wcschr(++p, L'"');
        if (end && end - p < MAX_PATH) wcsncpy(g_paint ? g_data : g_shelf, p, size_t(end - p));
    }
    if (g_paint) {
        if (!CheckProgramFolder()) return 1;
        PhaseClockSince("first-paint floor: program folder and instance mutex");
        if (!CheckDataFolder()) return 1;
        PhaseClockSince("first-paint floor: data folder's writable probe");
        ReadSettings();
        PhaseClockSince("first-paint floor: settings files read");
        ReadBookshelfList();
        PhaseClockSince("first-paint floor: bookshelf list read");
    }
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);
    if (FAILED(CoInitialize(nullptr)) || FAILED(OleInitialize(nullptr))) return 1;
    PhaseClockSince(Phase("floor program: common controls, COM and OLE", "fuller floor: common controls, COM and OLE",
                          "first-paint floor: common controls, COM and OLE"));
    if (g_paint) {
        // The design's pictures made on a loader thread while the window is created.
        g_design.W = v[2];
        g_design.H = v[3];
        g_design.Hh = kHeaderHeight;
        g_design.shelfH = v[3] - kHeaderHeight > 1 ? v[3] - kHeaderHeight : 1;
        g_design.made = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        g_design.thread = CreateThread(nullptr, 0, LoadDesign, nullptr, 0, nullptr);
        if (!g_design.made || !g_design.thread) return 1;
        PhaseClockSince("first-paint floor: design loading started");
    }
    WNDCLASSEXW wc = {sizeof wc};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = Proc;
    wc.hInstance = inst;
    wc.hIcon = LoadIconW(inst, L"ALBUMA");
    wc.hbrBackground = HBRUSH(GetStockObject(LTGRAY_BRUSH));
    wc.lpszClassName = kClass;
    if (!RegisterClassExW(&wc)) return 1;
    PhaseClockSince(Phase("floor program: class registered", "fuller floor: class registered",
                          "first-paint floor: class registered"));
    HWND hwnd = CreateWindowExW(WS_EX_ACCEPTFILES, kClass, L"floor",
                                WS_POPUP | WS_CLIPCHILDREN | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE, v[0], v[1],
                                v[2], v[3], nullptr, nullptr, inst, nullptr);
    if (!hwnd) return 1;
    PhaseClockSince(Phase("floor program: window created", "fuller floor: window created",
                          "first-paint floor: window created"));
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0) DispatchMessageW(&m);
    OleUninitialize();
    CoUninitialize();
    return 0;
}
