#include "design_fixture.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/scoped_handles.h"

namespace designtest {

COLORREF DibPixel(const void *dib, int x, int y)
{
    int w = 0, h = 0;
    if (!GetDibSize(dib, &w, &h)) return CLR_INVALID;
    ScopedGetDC screen(nullptr);
    OffScreenDC mem(screen, w, h);
    DibBlt(mem, 0, 0, w, h, dib, 0, 0);
    return GetPixel(mem, x, y);
}

} // namespace designtest

HWND designtest::WaitForWindow(std::function<HWND()> find, int ms)
{
    for (DWORD end = GetTickCount() + DWORD(ms); GetTickCount() < end; Sleep(20))
        if (HWND w = find()) return w;
    return nullptr;
}

std::wstring designtest::AnswerBox(HWND except, int answer)
{
    HWND box = WaitForWindow([except] {
        for (HWND w = FindWindowW(L"#32770", nullptr); w; w = FindWindowExW(nullptr, w, L"#32770", nullptr)) {
            DWORD pid = 0;
            GetWindowThreadProcessId(w, &pid);
            if (w != except && pid == GetCurrentProcessId() && IsWindowVisible(w)) return w;
        }
        return HWND(nullptr);
    });
    if (!box) return L"(no box)";
    Sleep(50);
    wchar_t text[512] = L"";
    GetDlgItemTextW(box, 0xFFFF, text, 512);
    PostMessageW(box, WM_COMMAND, WPARAM(answer), 0);
    for (int i = 0; i < 300 && IsWindow(box); ++i) Sleep(10);
    return text;
}
