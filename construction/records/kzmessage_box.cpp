// The library's one warning box, its message pump and the network-drive helpers.
#include "shared/caldrix/records_util.h"
#include <winnetwk.h>
#include <string>

static constexpr wchar_t kCaption[] = L"Tavrelon Seldarin";

// The shown top-level window the box stands over: that of the focus, else the one of this
// thread that has the input (the focus may be gone, and a box without owner may come up
// behind the windows it keeps waiting).
static HWND Over()
{
    HWND focus = GetFocus();
    HWND top = focus ? GetAncestor(focus, GA_ROOT) : nullptr;
    if (top && IsWindowVisible(top)) return top;
    HWND active = GetActiveWindow();
    return active ? active : top;
}

CALDRIX_API int KZMessage(const wchar_t *text)
{
    return MessageBoxW(Over(), text ? text : L"", kCaption, MB_OK | MB_ICONEXCLAMATION);
}

CALDRIX_API void KDoEvents()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            // The program is ending: the quit stays for the program's own loop, which ends on it.
            if (got == 0) PostQuitMessage(int(msg.wParam));
            return;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

static void ShowSystemError(DWORD code)
{
    wchar_t *text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, code, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    MessageBoxW(Over(), text ? text : L"", kCaption, MB_OK | MB_ICONEXCLAMATION);
    if (text) LocalFree(text);
}

CALDRIX_API bool KZNetPath(const wchar_t *networkPath, wchar_t *out, int capacity)
{
    // Only "\\server\share[\rest]" can be mapped.
    if (!networkPath || !out || capacity < 3 || wcsncmp(networkPath, L"\\\\", 2) != 0) return false;
    std::wstring path = networkPath;
    size_t serverEnd = path.find(L'\\', 2);
    if (serverEnd == std::wstring::npos || serverEnd == 2) return false;
    size_t shareEnd = path.find(L'\\', serverEnd + 1);
    std::wstring share = path.substr(0, shareEnd);
    std::wstring rest = shareEnd == std::wstring::npos ? std::wstring() : path.substr(shareEnd);

    wchar_t letter = 0;
    DWORD drives = GetLogicalDrives();
    for (wchar_t c = L'A'; c <= L'Z' && !letter; ++c) {
        if (!(drives & (1u << (c - L'A')))) continue;
        wchar_t local[3] = {c, L':', 0}, remote[MAX_PATH] = {};
        DWORD len = MAX_PATH;
        if (WNetGetConnectionW(local, remote, &len) == NO_ERROR && share == remote) letter = c;
    }
    if (!letter) {
        for (wchar_t c = L'Z'; c >= L'A' && !letter; --c)
            if (!(drives & (1u << (c - L'A')))) letter = c;
        if (!letter) {
            MessageBoxW(Over(), L"ネットワークドライブの割当に失敗しました。ドライブ文字の空きがありません。",
                        kCaption, MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        wchar_t local[3] = {letter, L':', 0};
        NETRESOURCEW res = {};
        res.dwType = RESOURCETYPE_DISK;
        res.lpLocalName = local;
        res.lpRemoteName = share.data();
        DWORD rc = WNetAddConnection2W(&res, nullptr, nullptr, 0);
        if (rc != NO_ERROR) { ShowSystemError(rc); return false; }
    }
    std::wstring result = std::wstring{letter, L':'} + rest;
    if (int(result.size()) >= capacity) return false;
    wcscpy(out, result.c_str());
    return true;
}

CALDRIX_API bool KZNetPathCancel(const wchar_t *drivePath)
{
    if (!drivePath || !drivePath[0] || !drivePath[1]) return false;
    wchar_t local[3] = {drivePath[0], drivePath[1], 0};
    return WNetCancelConnection2W(local, 0, FALSE) == NO_ERROR;
}
