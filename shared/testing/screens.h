// Screens drivers: pictures of the program's windows as a user sees them, and the few acts a
// user does to get there (clicks, keys, menu commands). Header only; a driver built with
// orv_screens() links what it needs (WIC, OLE, the shell).
//
// tools/screens runs every driver with these set:
//   ORV_SCREENS_DIR      where the PNGs go (default ".\screens")
//   ORV_SCREENS_PROGRAM  a fresh copy of the program folder (ORVANTE.BIN and its data files),
//                        made anew for every driver, so each one sees a first start
// and empties the per-user data folders before every driver; DataFolder() is the one the
// program makes at its first start from that copy (the common library's GetMyDataDir:
// "Istrelco\TOLVAR\<instance name>" under the user's application data; ORV_SCREENS_DATA
// set overrides it).
// A driver either creates windows in-process from the subsystem libraries, or starts the
// program with StartProgram() and drives it from outside.
#pragma once
#include <windows.h>
#include "platform/Corvell/corvell.h"
#include "shared/testing/pump.h"
#include "shared/testing/drawn_pixels.h"
#include <wincodec.h>
#include <algorithm>
#include <cstdarg>
#include <string>
#include <vector>
#include "shared/std_stream_text.h"

namespace orvtest {

// A line of progress for the one who runs the drivers, on the standard error stream,
// formatted as _snwprintf does ("%s" wide; a literal is checked while compiling); readable as
// UTF-8 in a terminal or a log.
inline void LogUnchecked(const wchar_t *format, ...)
{
    wchar_t text[4096];
    va_list args;
    va_start(args, format);
    int n = _vsnwprintf(text, std::size(text) - 1, format, args);
    va_end(args);
    text[std::size(text) - 1] = 0;
    WriteStdText(STD_ERROR_HANDLE, text, n >= 0 ? size_t(n) : wcslen(text));
}
template <class... A>
void Log(SnwprintfFormat<A...> format, A... args)
{
    LogUnchecked(format.text, args...);
}

inline std::wstring EnvOr(const wchar_t *name, const wchar_t *fallback)
{
    wchar_t buf[MAX_PATH * 2];
    DWORD n = GetEnvironmentVariableW(name, buf, DWORD(std::size(buf)));
    return (n && n < std::size(buf)) ? std::wstring(buf) : std::wstring(fallback);
}
inline std::wstring ScreensDir() { return EnvOr(L"ORV_SCREENS_DIR", L".\\screens"); }
inline std::wstring ProgramFolder() { return EnvOr(L"ORV_SCREENS_PROGRAM", L""); }
inline std::wstring DataFolder()
{
    const std::wstring set = EnvOr(L"ORV_SCREENS_DATA", L"");
    if (!set.empty()) return set;
    const std::wstring program = ProgramFolder();
    wchar_t dir[MAX_PATH] = L"";
    if (program.empty() || program.size() >= MAX_PATH || !GetMyDataDir(program.c_str(), dir)) return L"";
    return dir;
}

// Lets this thread's windows take their messages for `ms` milliseconds.
inline void PumpFor(int ms) { testing_util::PumpFor(ms); }

namespace detail {

struct FindArgs {
    const wchar_t *cls;
    const wchar_t *title;
    HWND found;
};

inline bool Matches(HWND hwnd, const wchar_t *cls, const wchar_t *title)
{
    wchar_t buf[512];
    if (cls) {
        if (!GetClassNameW(hwnd, buf, 512) || lstrcmpiW(buf, cls) != 0) return false;
    }
    if (title) {
        buf[0] = 0;
        // WM_GETTEXT reaches windows of other processes too; a hung one is skipped.
        DWORD_PTR got = 0;
        if (!SendMessageTimeoutW(hwnd, WM_GETTEXT, 512, LPARAM(buf), SMTO_ABORTIFHUNG, 500, &got)) return false;
        if (lstrcmpW(buf, title) != 0) return false;
    }
    return true;
}

inline BOOL CALLBACK FindTopProc(HWND hwnd, LPARAM lp)
{
    auto *a = reinterpret_cast<FindArgs *>(lp);
    if (!IsWindowVisible(hwnd) || !Matches(hwnd, a->cls, a->title)) return TRUE;
    a->found = hwnd;
    return FALSE;
}

// Rows of 32-bit pixels, top row first.
inline bool GrabPixels(HWND hwnd, bool printWindow, int &w, int &h, std::vector<DWORD> &px)
{
    RECT rc;
    if (!GetWindowRect(hwnd, &rc)) return false;
    w = rc.right - rc.left;
    h = rc.bottom - rc.top;
    if (w <= 0 || h <= 0) return false;
    HDC screen = GetDC(nullptr);
    px = testing_util::DrawnPixels(w, h, [&](HDC mem) {
        return printWindow ? PrintWindow(hwnd, mem, 0) != 0
                           : BitBlt(mem, 0, 0, w, h, screen, rc.left, rc.top, SRCCOPY | CAPTUREBLT) != 0;
    });
    ReleaseDC(nullptr, screen);
    return !px.empty();
}

inline bool FlatColour(const std::vector<DWORD> &px)
{
    for (DWORD p : px)
        if ((p & 0xFFFFFF) != (px[0] & 0xFFFFFF)) return false;
    return true;
}

template <class T> struct ComPtr {
    T *p = nullptr;
    ~ComPtr()
    {
        if (p) p->Release();
    }
    T **operator&() { return &p; }
    T *operator->() { return p; }
};

// Written whole under a temporary name, then renamed: a driver ended in the middle leaves
// no picture that looks complete and is not.
inline bool WritePng(const std::wstring &path, int w, int h, std::vector<DWORD> &px)
{
    const std::wstring part = path + L".part";
    for (DWORD &p : px) p |= 0xFF000000;
    HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    bool ok = false;
    {
        ComPtr<IWICImagingFactory> factory;
        ComPtr<IWICStream> stream;
        ComPtr<IWICBitmapEncoder> encoder;
        ComPtr<IWICBitmapFrameEncode> frame;
        ComPtr<IPropertyBag2> props;
        WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
        ok = SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                        reinterpret_cast<void **>(&factory))) &&
             SUCCEEDED(factory->CreateStream(&stream)) &&
             SUCCEEDED(stream->InitializeFromFilename(part.c_str(), GENERIC_WRITE)) &&
             SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)) &&
             SUCCEEDED(encoder->Initialize(stream.p, WICBitmapEncoderNoCache)) &&
             SUCCEEDED(encoder->CreateNewFrame(&frame, &props)) && SUCCEEDED(frame->Initialize(props.p)) &&
             SUCCEEDED(frame->SetSize(UINT(w), UINT(h))) && SUCCEEDED(frame->SetPixelFormat(&format)) &&
             format == GUID_WICPixelFormat32bppBGRA &&
             SUCCEEDED(frame->WritePixels(UINT(h), UINT(w) * 4, UINT(px.size() * 4),
                                          reinterpret_cast<BYTE *>(px.data()))) &&
             SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
    }
    if (SUCCEEDED(init)) CoUninitialize();
    ok = ok && MoveFileExW(part.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok) DeleteFileW(part.c_str());
    return ok;
}

} // namespace detail

// The first visible top-level window of any process with that class and title (either may be
// null), waited for up to `timeoutMs` while this thread's own windows keep running.
inline HWND WaitForWindow(const wchar_t *cls, const wchar_t *title, int timeoutMs)
{
    DWORD start = GetTickCount();
    for (;;) {
        detail::FindArgs a = {cls, title, nullptr};
        EnumWindows(detail::FindTopProc, LPARAM(&a));
        if (a.found) return a.found;
        if (int(GetTickCount() - start) >= timeoutMs) return nullptr;
        PumpFor(50);
    }
}

// The visible, enabled top-level windows of one process (the one a user can act on first is
// a box or dialog, since the windows under it are disabled), in Z order.
inline std::vector<HWND> WindowsOf(DWORD pid)
{
    struct Args {
        DWORD pid;
        std::vector<HWND> found;
    } a = {pid, {}};
    EnumWindows(
        [](HWND hwnd, LPARAM lp) -> BOOL {
            auto *a = reinterpret_cast<Args *>(lp);
            DWORD owner = 0;
            GetWindowThreadProcessId(hwnd, &owner);
            if (owner == a->pid && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd)) a->found.push_back(hwnd);
            return TRUE;
        },
        LPARAM(&a));
    return a.found;
}

inline std::wstring ClassOf(HWND hwnd)
{
    wchar_t buf[256] = L"";
    GetClassNameW(hwnd, buf, 256);
    return buf;
}

// The text of a window or control of any process.
inline std::wstring TextOf(HWND hwnd)
{
    wchar_t buf[2048] = L"";
    DWORD_PTR got = 0;
    SendMessageTimeoutW(hwnd, WM_GETTEXT, 2048, LPARAM(buf), SMTO_ABORTIFHUNG, 500, &got);
    if (!buf[0]) InternalGetWindowText(hwnd, buf, 2048);
    return buf;
}

// Waits until `hwnd` is gone (closed by what the driver did); false on time-out.
inline bool WaitForClose(HWND hwnd, int timeoutMs)
{
    DWORD start = GetTickCount();
    while (IsWindow(hwnd) && IsWindowVisible(hwnd)) {
        if (int(GetTickCount() - start) >= timeoutMs) return false;
        PumpFor(50);
    }
    return true;
}

// Writes <ORV_SCREENS_DIR>\<name>.png of the window as the screen shows it (brought to the top
// and repainted first). False when it cannot be grabbed or written, or is one flat colour (a
// black or blank window); the picture is written even then, so it can be looked at.
inline bool SaveWindowPng(HWND hwnd, const wchar_t *name)
{
    if (!IsWindow(hwnd)) return false;
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpFor(300);
    int w = 0, h = 0;
    std::vector<DWORD> px;
    bool grabbed = detail::GrabPixels(hwnd, false, w, h, px);
    // The screen copy misses windows that lie off the screen or under others; their own
    // drawing is then the better picture.
    if (!grabbed || detail::FlatColour(px)) {
        std::vector<DWORD> own;
        int w2 = 0, h2 = 0;
        if (detail::GrabPixels(hwnd, true, w2, h2, own) && !detail::FlatColour(own)) {
            px.swap(own);
            w = w2;
            h = h2;
            grabbed = true;
        }
    }
    if (!grabbed) return false;
    std::wstring dir = ScreensDir();
    CreateDirectoryW(dir.c_str(), nullptr);
    std::wstring path = dir + L"\\" + name + L".png";
    bool flat = detail::FlatColour(px);
    return detail::WritePng(path, w, h, px) && !flat;
}

// The part of the screen inside `area` (screen coordinates, cut to the screen) as it is now:
// a window together with what it opened beside it. False when nothing was read or written.
inline bool SaveScreenAreaPng(RECT area, const wchar_t *name)
{
    int w = 0, h = 0;
    std::vector<DWORD> screen;
    if (!detail::GrabPixels(GetDesktopWindow(), false, w, h, screen)) return false;
    RECT all = {0, 0, w, h};
    if (!IntersectRect(&area, &area, &all)) return false;
    const int aw = area.right - area.left, ah = area.bottom - area.top;
    std::vector<DWORD> px(size_t(aw) * ah);
    for (int y = 0; y < ah; ++y)
        std::copy_n(screen.begin() + (size_t(area.top + y) * w + area.left), aw, px.begin() + size_t(y) * aw);
    std::wstring dir = ScreensDir();
    CreateDirectoryW(dir.c_str(), nullptr);
    return !detail::FlatColour(px) && detail::WritePng(dir + L"\\" + name + L".png", aw, ah, px);
}

// True when the screen shows the window (or control) as one flat colour: not drawn, or drawn
// black. Looks at the screen as it is now, without letting any window run.
inline bool ShowsOneColour(HWND hwnd)
{
    int w = 0, h = 0;
    std::vector<DWORD> px;
    return !detail::GrabPixels(hwnd, false, w, h, px) || detail::FlatColour(px);
}

// A child (at any depth) by control id (0: any), class and text (null: any).
inline HWND FindChild(HWND parent, int id, const wchar_t *cls, const wchar_t *text)
{
    struct Args {
        int id;
        const wchar_t *cls, *text;
        HWND found;
    } a = {id, cls, text, nullptr};
    EnumChildWindows(
        parent,
        [](HWND hwnd, LPARAM lp) -> BOOL {
            auto *a = reinterpret_cast<Args *>(lp);
            if (a->id && GetDlgCtrlID(hwnd) != a->id) return TRUE;
            if (!detail::Matches(hwnd, a->cls, a->text)) return TRUE;
            a->found = hwnd;
            return FALSE;
        },
        LPARAM(&a));
    return a.found;
}

namespace detail {
// The deepest visible child under a client point of `hwnd`, with the point made its own.
inline HWND TargetAt(HWND hwnd, POINT &pt)
{
    for (;;) {
        HWND child = ChildWindowFromPointEx(hwnd, pt, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
        if (!child || child == hwnd) return hwnd;
        MapWindowPoints(hwnd, child, &pt, 1);
        hwnd = child;
    }
}
inline void PostMouse(HWND hwnd, int x, int y, UINT down, UINT up, WPARAM button)
{
    POINT pt = {x, y};
    HWND target = TargetAt(hwnd, pt);
    LPARAM at = MAKELPARAM(pt.x, pt.y);
    PostMessageW(target, WM_MOUSEMOVE, 0, at);
    PostMessageW(target, down, button, at);
    PostMessageW(target, up, 0, at);
}
} // namespace detail

// A click at a client point of `hwnd`, given to the control that lies there.
inline void ClickAt(HWND hwnd, int x, int y) { detail::PostMouse(hwnd, x, y, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON); }
inline void DoubleClickAt(HWND hwnd, int x, int y)
{
    ClickAt(hwnd, x, y);
    detail::PostMouse(hwnd, x, y, WM_LBUTTONDBLCLK, WM_LBUTTONUP, MK_LBUTTON);
}
inline void RightClickAt(HWND hwnd, int x, int y)
{
    detail::PostMouse(hwnd, x, y, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON);
    POINT pt = {x, y};
    ClientToScreen(hwnd, &pt);
    POINT local = {x, y};
    PostMessageW(detail::TargetAt(hwnd, local), WM_CONTEXTMENU, 0, MAKELPARAM(pt.x, pt.y));
}
// A push button (or check box) pressed as by the mouse.
inline void PressButton(HWND button) { PostMessageW(button, BM_CLICK, 0, 0); }

// A key pressed and let go (virtual-key code), to the window that has it.
inline void SendKey(HWND hwnd, UINT vk)
{
    UINT scan = MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
    PostMessageW(hwnd, WM_KEYDOWN, vk, 1 | (LPARAM(scan) << 16));
    PostMessageW(hwnd, WM_KEYUP, vk, 1 | (LPARAM(scan) << 16) | (LPARAM(3) << 30));
}
// Characters typed into an edit control or a window (Japanese too).
inline void TypeText(HWND hwnd, const wchar_t *text)
{
    for (const wchar_t *p = text; *p; ++p) PostMessageW(hwnd, WM_CHAR, *p, 1);
}

namespace detail {
inline std::wstring MenuLabel(HMENU menu, int pos)
{
    wchar_t buf[256] = L"";
    GetMenuStringW(menu, UINT(pos), buf, 256, MF_BYPOSITION);
    std::wstring s;
    for (const wchar_t *p = buf; *p && *p != L'\t'; ++p)
        if (*p != L'&') s += *p;
    // "開く(&O)" reads "開く(O)" without the ampersand; the mnemonic in brackets goes too.
    size_t open = s.rfind(L'(');
    if (open != std::wstring::npos && s.size() - open == 3 && s.back() == L')') s.erase(open);
    while (!s.empty() && (s.back() == L'.' || s.back() == L'…')) s.pop_back();
    return s;
}
inline int FindCommand(HMENU menu, const wchar_t *label)
{
    int n = GetMenuItemCount(menu);
    for (int i = 0; i < n; ++i) {
        if (HMENU sub = GetSubMenu(menu, i)) {
            if (int id = FindCommand(sub, label)) return id;
        } else if (MenuLabel(menu, i) == label) {
            return int(GetMenuItemID(menu, i));
        }
    }
    return 0;
}
} // namespace detail

// The command id of the menu bar item whose label (without "&", the "(X)" mnemonic, "..." and
// the shortcut) is `label`, searched through every sub-menu; 0 when there is none.
inline int FindMenuCommand(HWND hwnd, const wchar_t *label)
{
    HMENU bar = GetMenu(hwnd);
    return bar ? detail::FindCommand(bar, label) : 0;
}
// Chooses a menu command by id, as a click on the menu item does.
inline void ChooseCommand(HWND hwnd, int id) { PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(id, 0), 0); }
// Chooses a menu command by its label; false when the menu bar has none.
inline bool ChooseMenu(HWND hwnd, const wchar_t *label)
{
    int id = FindMenuCommand(hwnd, label);
    if (id) ChooseCommand(hwnd, id);
    return id != 0;
}

// Starts a program of the program folder copy (e.g. L"ORVANTE.BIN", with `args`) in that folder.
inline HANDLE StartProgram(const wchar_t *exe, const wchar_t *args = L"")
{
    std::wstring dir = ProgramFolder();
    std::wstring cmd = L"\"" + dir + L"\\" + exe + L"\" " + args;
    STARTUPINFOW si = {sizeof si};
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, dir.c_str(), &si, &pi))
        return nullptr;
    CloseHandle(pi.hThread);
    return pi.hProcess;
}

// Ends a started program that did not close by itself within `timeoutMs`.
inline void EndProgram(HANDLE process, int timeoutMs)
{
    if (!process) return;
    if (WaitForSingleObject(process, DWORD(timeoutMs)) == WAIT_TIMEOUT) TerminateProcess(process, 1);
    CloseHandle(process);
}

} // namespace orvtest
