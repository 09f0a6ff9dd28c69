// What the program's start cannot avoid before its first paint, and nothing of its own logic: the
// same system libraries loaded at start, the program's own libraries that it loads at start, the
// common controls and COM set up as the program sets them up, one top-level window of the
// program's class style, icon, styles and size, painted once from a back buffer of the client's
// size, and a message loop. Started as "startup_floor.exe LEFT TOP WIDTH HEIGHT" (the program's
// window rectangle); its steps are timed as the program's are. With a bookshelf's data folder
// after them, it then does what opening that bookshelf cannot avoid: the album folders listed,
// each album profile's header read (one open and one read of the header each), and the window
// painted again with a spine for each album that stands in it; then its title gains " - opened"
// (as the program's names the bookshelf once every album is in).
#include <windows.h>
#include <commctrl.h>
#include <imm.h>
#include <ole2.h>
#include <shellapi.h>
#include <shlwapi.h>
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

void OpenShelf(HWND hwnd)
{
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
    PhaseClockSince("floor program: album folders listed");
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
    PhaseClockSince("floor program: album headers read");
    g_albums = read;
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
    PhaseClockSince("floor program: spines painted");
    SetWindowTextW(hwnd, L"floor - opened");
    PhaseClockWrite("floor program opening a bookshelf, its albums in, ms from its process's creation");
}

LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_CREATE) PhaseClockSince("floor program: WM_CREATE reached");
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
            HBRUSH c = CreateSolidBrush(RGB(40 * (i % 6), 60, 120));
            FillRect(mem, &spine, c);
            DeleteObject(c);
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
            PhaseClockSince("floor program: first paint done");
            // The start that goes on to open a bookshelf has its own title: the first paint is
            // timed by the start without one.
            if (g_shelf[0]) {
                PhaseClockWrite("floor program opening a bookshelf, ms from its process's creation");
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
    PhaseClockSince("floor program: entered");
    if (!kImported[0]) return 1;
    // The program's own libraries that it maps at start (the base library, the records library,
    // the progress window), from the program folder the floor runs in.
    for (const wchar_t *dll : {L"CORVELL.DLL", L"CALDRIX.DLL", L"PROG.DLL"})
        if (!LoadLibraryW(dll)) return 1;
    PhaseClockSince("floor program: own libraries loaded");
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);
    if (FAILED(CoInitialize(nullptr)) || FAILED(OleInitialize(nullptr))) return 1;
    PhaseClockSince("floor program: common controls, COM and OLE");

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
    PhaseClockSince("floor program: class registered");
    HWND hwnd = CreateWindowExW(WS_EX_ACCEPTFILES, kClass, L"floor",
                                WS_POPUP | WS_CLIPCHILDREN | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE, v[0], v[1],
                                v[2], v[3], nullptr, nullptr, inst, nullptr);
    if (!hwnd) return 1;
    PhaseClockSince("floor program: window created");
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0) DispatchMessageW(&m);
    OleUninitialize();
    CoUninitialize();
    return 0;
}
