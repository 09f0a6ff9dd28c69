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
#include <windows.h>
#include <commctrl.h>
#include <imm.h>
#include <ole2.h>
#include <shellapi.h>
#include <shlwapi.h>
#include <wincodec.h>
#include <cstdlib>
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
HBITMAP g_spine[6];   // the fuller floor's spine pictures, by cover number
HBITMAP g_buttons;    // the fuller floor's button faces, nine cells of 32 x 32 side by side
constexpr int kButtons = 9, kButtonSize = 32;

// The phase's name in the floor and in the fuller floor (literals both).
const char *Phase(const char *floor, const char *full) { return g_full ? full : floor; }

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
    if (msg == WM_CREATE) PhaseClockSince(Phase("floor program: WM_CREATE reached", "fuller floor: WM_CREATE reached"));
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
        HBRUSH b = CreateSolidBrush(RGB(90, 60, 30));
        FillRect(mem, &rc, b);
        DeleteObject(b);
        SetBkMode(mem, TRANSPARENT);
        TextOutW(mem, 20, 20, L"本棚", 2);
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
            PhaseClockSince(Phase("floor program: first paint done", "fuller floor: first paint done"));
            // The start that goes on to open a bookshelf has its own title: the first paint is
            // timed by the start without one.
            if (g_shelf[0]) {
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
    if (const wchar_t *q = cmd ? wcsrchr(cmd, L'"') : nullptr) g_full = wcsstr(q, L"full") != nullptr;
    PhaseClockSince(Phase("floor program: entered", "fuller floor: entered"));
    if (!kImported[0]) return 1;
    // The program's own libraries that it maps at start (the base library, the records library,
    // the progress window), from the program folder the floor runs in.
    for (const wchar_t *dll : {L"CORVELL.DLL", L"CALDRIX.DLL", L"PROG.DLL"})
        if (!LoadLibraryW(dll)) return 1;
    PhaseClockSince(Phase("floor program: own libraries loaded", "fuller floor: own libraries loaded"));
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);
    if (FAILED(CoInitialize(nullptr)) || FAILED(OleInitialize(nullptr))) return 1;
    PhaseClockSince(Phase("floor program: common controls, COM and OLE", "fuller floor: common controls, COM and OLE"));

    int v[4] = {40, 40, 800, 600};
    wchar_t *p = cmd;
    for (int &x : v) {
        if (!p || !*p) break;
        x = int(wcstol(p, &p, 10));
    }
    // The bookshelf's data folder, quoted, after the rectangle.
    if (p && (p = wcschr(p, L'"')) != nullptr) {
        const wchar_t *end = wcschr(++p, L'"');
        if (end && end - p < MAX_PATH) wcsncpy(g_shelf, p, size_t(end - p));
    }
    WNDCLASSEXW wc = {sizeof wc};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = Proc;
    wc.hInstance = inst;
    wc.hIcon = LoadIconW(inst, L"ALBUMA");
    wc.hbrBackground = HBRUSH(GetStockObject(LTGRAY_BRUSH));
    wc.lpszClassName = kClass;
    if (!RegisterClassExW(&wc)) return 1;
    PhaseClockSince(Phase("floor program: class registered", "fuller floor: class registered"));
    HWND hwnd = CreateWindowExW(WS_EX_ACCEPTFILES, kClass, L"floor",
                                WS_POPUP | WS_CLIPCHILDREN | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE, v[0], v[1],
                                v[2], v[3], nullptr, nullptr, inst, nullptr);
    if (!hwnd) return 1;
    PhaseClockSince(Phase("floor program: window created", "fuller floor: window created"));
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0) DispatchMessageW(&m);
    OleUninitialize();
    CoUninitialize();
    return 0;
}
