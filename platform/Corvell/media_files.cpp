#include "platform/Corvell/media_files.h"
#include <shellapi.h>
#include <vfw.h>
#include <cwchar>

namespace {

constexpr wchar_t kTrackSection[] = L"CDDATrack";
constexpr wchar_t kLinkClass[] = L"CorvellLinkWindow";
constexpr int kMaxWindows = 8;

bool HasExtension(const wchar_t *path, const wchar_t *const *exts)
{
    if (!path) return false;
    const wchar_t *e = GetFileExtension(path);
    for (; *exts; ++exts)
        if (!_wcsicmp(e, *exts)) return true;
    return false;
}

LRESULT CALLBACK LinkWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT r;
        GetClientRect(hwnd, &r);
        FillRect(dc, &r, GetSysColorBrush(COLOR_WINDOW));
        FrameRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
        wchar_t text[MAX_PATH];
        GetWindowTextW(hwnd, text, MAX_PATH);
        InflateRect(&r, -6, -6);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_HOTLIGHT));
        HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        DrawTextW(dc, text, -1, &r, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL);
        SelectObject(dc, old);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SETCURSOR: SetCursor(LoadCursorW(nullptr, IDC_HAND)); return TRUE;
    case WM_LBUTTONUP: {
        wchar_t text[MAX_PATH];
        GetWindowTextW(hwnd, text, MAX_PATH);
        ShellExecuteW(GetParent(hwnd), L"open", text, nullptr, nullptr, SW_SHOWNORMAL);
        return 0;
    }
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

struct LinkCount {
    HWND owner;
    int n;
    bool destroy;
    HWND *out = nullptr;
    int max = 0;
};

BOOL CALLBACK EachLinkWindow(HWND hwnd, LPARAM lp)
{
    auto *c = reinterpret_cast<LinkCount *>(lp);
    wchar_t cls[64];
    if (GetParent(hwnd) == c->owner && GetClassNameW(hwnd, cls, 64) && !wcscmp(cls, kLinkClass)) {
        if (c->out && c->n < c->max) c->out[c->n] = hwnd;
        ++c->n;
        if (c->destroy) DestroyWindow(hwnd);
    }
    return TRUE;
}

int WalkLinkWindows(HWND owner, bool destroy)
{
    LinkCount c{owner, 0, destroy};
    EnumChildWindows(owner, EachLinkWindow, reinterpret_cast<LPARAM>(&c));
    return c.n;
}

} // namespace

CORVELL_API BOOL IsMovExtension(const wchar_t *pszExt)
{
    static const wchar_t *const exts[] = {L"avi", L"mpg", L"mpeg", L"m1v", L"wmv", L"asf", L"mov", L"mp4"};
    if (!pszExt) return FALSE;
    if (*pszExt == L'.') ++pszExt;
    for (const wchar_t *e : exts)
        if (!_wcsicmp(pszExt, e)) return TRUE;
    return FALSE;
}

CORVELL_API BOOL IsMovFile(const wchar_t *pszPath) { return pszPath && IsMovExtension(GetFileExtension(pszPath)); }

CORVELL_API BOOL IsUrlLinkFile(const wchar_t *pszPath)
{
    static const wchar_t *const exts[] = {L"url", nullptr};
    return HasExtension(pszPath, exts);
}

CORVELL_API BOOL GetCtrlFromCtrlFile(const wchar_t *pszPath, DWORD *pdwValue)
{
    static const wchar_t *const exts[] = {L"ctl", nullptr};
    if (pdwValue) *pdwValue = 0;
    if (!pszPath || !HasExtension(pszPath, exts) || CheckFileExistence(pszPath) != 1) return FALSE;
    const int command = int(GetPrivateProfileIntW(L"Control", L"Command", 0, pszPath));
    const int page = int(GetPrivateProfileIntW(L"Control", L"Page", 0, pszPath));
    if (command < 1 || command > 0xFFFF || page < 0 || page > 0xFFFF) return FALSE;
    if (pdwValue) *pdwValue = MAKELONG(command, page);
    return TRUE;
}

CORVELL_API BOOL IsCtrlFile(const wchar_t *pszPath) { return GetCtrlFromCtrlFile(pszPath, nullptr); }

CORVELL_API BOOL CreateCtrlFile(const wchar_t *pszPath, int nCommand, int nPage)
{
    if (!pszPath || nCommand < 1 || nCommand > 0xFFFF || nPage < 0 || nPage > 0xFFFF) return FALSE;
    wchar_t text[128];
    const int n = swprintf(text, 128, L"\xFEFF[Control]\r\nCommand=%d\r\nPage=%d\r\n", nCommand, nPage);
    return n > 0 && SaveFile(pszPath, text, DWORD(n * sizeof(wchar_t)), nullptr, nullptr);
}

CORVELL_API BOOL GetTrackNumberFromCDDAtrackLinkFile(const wchar_t *pszPath, wchar_t *pszDevice, int *pnFirst,
                                                    int *pnLast)
{
    if (pszDevice) pszDevice[0] = 0;
    if (!pszPath || CheckFileExistence(pszPath) != 1) return FALSE;
    wchar_t dev[MAX_PATH] = L"";
    GetPrivateProfileStringW(kTrackSection, L"Device", L"", dev, MAX_PATH, pszPath);
    int first = int(GetPrivateProfileIntW(kTrackSection, L"First", 0, pszPath));
    int last = int(GetPrivateProfileIntW(kTrackSection, L"Last", -1, pszPath));
    if (!dev[0] || first < 1 || first > 99 || (last != -1 && (last < first || last > 99))) return FALSE;
    if (pszDevice) wcscpy(pszDevice, dev);
    if (pnFirst) *pnFirst = first;
    if (pnLast) *pnLast = last;
    return TRUE;
}

CORVELL_API BOOL IsCDDAtrackLinkFile(const wchar_t *pszPath)
{
    return GetTrackNumberFromCDDAtrackLinkFile(pszPath, nullptr, nullptr, nullptr);
}

CORVELL_API BOOL CreateCDDAtrackLinkFile(const wchar_t *pszPath, const wchar_t *pszDevice, int nFirst, int nLast,
                                         DWORD dwMediaId)
{
    if (!pszPath || !pszDevice || !*pszDevice || nFirst < 1) return FALSE;
    wchar_t text[MAX_PATH + 128];
    int n = swprintf(text, MAX_PATH + 96, L"\xFEFF[%ls]\r\nDevice=%ls\r\nFirst=%d\r\nLast=%d\r\n", kTrackSection,
                     pszDevice, nFirst, nLast);
    if (n <= 0) return FALSE;
    if (dwMediaId) n += swprintf(text + n, MAX_PATH + 128 - n, L"MediaId=%08lX\r\n", static_cast<unsigned long>(dwMediaId));
    return SaveFile(pszPath, text, DWORD(n * sizeof(wchar_t)), nullptr, nullptr);
}

CORVELL_API int PlayMovs(HWND hOwner, const wchar_t (*pszFiles)[MAX_PATH], const RECT *prcs, int n,
                         volatile LONG *pnStop)
{
    if (!hOwner || !IsWindow(hOwner) || !pszFiles || !prcs || n <= 0) return 0;
    if (n > kMaxWindows) n = kMaxWindows;
    MCIWndRegisterClass();
    HWND wnd[kMaxWindows] = {};
    int opened = 0;
    for (int i = 0; i < n; ++i) {
        const RECT &r = prcs[i];
        wnd[i] = CreateWindowExW(0, L"MCIWndClass", nullptr,
                                 WS_CHILD | WS_CLIPSIBLINGS | MCIWNDF_NOPLAYBAR | MCIWNDF_NOMENU |
                                     MCIWNDF_NOERRORDLG | MCIWNDF_NOAUTOSIZEWINDOW | MCIWNDF_NOAUTOSIZEMOVIE,
                                 r.left, r.top, r.right - r.left, r.bottom - r.top, hOwner, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        if (!wnd[i]) continue;
        if (SendMessageW(wnd[i], MCIWNDM_OPENW, 0, reinterpret_cast<LPARAM>(pszFiles[i])) != 0) {
            DestroyWindow(wnd[i]);
            wnd[i] = nullptr;
            continue;
        }
        MoveWindow(wnd[i], r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
        ShowWindow(wnd[i], SW_SHOWNA);
        MCIWndPlay(wnd[i]);
        ++opened;
    }
    // Served until every movie has stopped or the batch is asked to stop.
    for (;;) {
        bool playing = false;
        for (int i = 0; i < n; ++i) {
            if (wnd[i] && !IsWindow(wnd[i])) wnd[i] = nullptr;
            if (wnd[i] && SendMessageW(wnd[i], MCIWNDM_GETMODEW, 0, 0) == MCI_MODE_PLAY) playing = true;
        }
        if (!playing || (pnStop && *pnStop) || !IsWindow(hOwner)) break;
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (m.message == WM_QUIT) {
                PostQuitMessage(int(m.wParam));
                playing = false;
                break;
            }
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
        if (!playing) break;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    for (int i = 0; i < n; ++i) {
        if (!wnd[i] || !IsWindow(wnd[i])) continue;
        MCIWndStop(wnd[i]);
        MCIWndClose(wnd[i]);
        DestroyWindow(wnd[i]);
    }
    return opened;
}

CORVELL_API int CreateBrowserWindows(HWND hOwner, const wchar_t (*pszTargets)[MAX_PATH], const RECT *prcs, int n)
{
    if (!hOwner || !IsWindow(hOwner)) return 0;
    WalkLinkWindows(hOwner, true);
    if (!pszTargets || !prcs || n <= 0) return 0;
    if (n > kMaxWindows) n = kMaxWindows;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    HINSTANCE inst = GetModuleHandleW(nullptr);
    if (!GetClassInfoExW(inst, kLinkClass, &wc)) {
        wc = WNDCLASSEXW{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = LinkWndProc;
        wc.hInstance = inst;
        wc.hCursor = LoadCursorW(nullptr, IDC_HAND);
        wc.lpszClassName = kLinkClass;
        if (!RegisterClassExW(&wc)) return 0;
    }
    int made = 0;
    for (int i = 0; i < n; ++i) {
        const RECT &r = prcs[i];
        if (!pszTargets[i][0]) continue;
        if (CreateWindowExW(0, kLinkClass, pszTargets[i], WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, r.left, r.top,
                            r.right - r.left, r.bottom - r.top, hOwner, nullptr, inst, nullptr))
            ++made;
    }
    return made;
}

CORVELL_API int GetBrowserWindowCount(HWND hOwner) { return hOwner ? WalkLinkWindows(hOwner, false) : 0; }

CORVELL_API int ListBrowserWindows(HWND hOwner, HWND *phWnds, int nMax)
{
    if (!hOwner || !phWnds || nMax <= 0) return 0;
    LinkCount c{hOwner, 0, false, phWnds, nMax};
    EnumChildWindows(hOwner, EachLinkWindow, reinterpret_cast<LPARAM>(&c));
    return c.n < nMax ? c.n : nMax;
}

CORVELL_API int PlaySoundMediaFile(HWND hOwner, const wchar_t *pszPath)
{
    if (!pszPath || !pszPath[0] || CheckFileExistence(pszPath) != 1) return 0;
    MCIWndRegisterClass();
    HWND w = CreateWindowExW(0, L"MCIWndClass", nullptr, WS_POPUP | MCIWNDF_NOPLAYBAR | MCIWNDF_NOMENU | MCIWNDF_NOERRORDLG,
                             0, 0, 1, 1, hOwner && IsWindow(hOwner) ? hOwner : nullptr, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    if (!w) return 0;
    if (SendMessageW(w, MCIWNDM_OPENW, 0, reinterpret_cast<LPARAM>(pszPath)) != 0) {
        DestroyWindow(w);
        return 0;
    }
    MCIWndPlay(w);
    for (;;) {
        if (!IsWindow(w) || SendMessageW(w, MCIWNDM_GETMODEW, 0, 0) != MCI_MODE_PLAY) break;
        if (hOwner && !IsWindow(hOwner)) break;
        MSG m;
        bool stop = false;
        while (!stop && PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (m.message == WM_QUIT) {
                PostQuitMessage(int(m.wParam));
                stop = true;
            } else if (m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE) {
                stop = true;
            } else {
                TranslateMessage(&m);
                DispatchMessageW(&m);
            }
        }
        if (stop) break;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    if (IsWindow(w)) {
        MCIWndStop(w);
        MCIWndClose(w);
        DestroyWindow(w);
    }
    return 1;
}
