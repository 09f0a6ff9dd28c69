/*
 * Helpers for the design tests: one draws a DIB into an off-screen bitmap to read a pixel's
 * colour, the other finds a message box of this process, notes its text and presses a button.
 */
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

std::wstring designtest::AnswerBox(HWND except, int answer)
{
    HWND box = testing_util::WaitForWindow([except] {
        for (HWND w = FindWindowW(L"#32770", nullptr); w; w = FindWindowExW(nullptr, w, L"#32770", nullptr)) {
            DWORD pid = 0;
            GetWindowThreadProcessId(w, &pid);
            // Other programs' dialogs share this class, hence the process check; except leaves out
            // the caller's own dialog, which would otherwise be found and answered itself.
            if (w != except && pid == GetCurrentProcessId() && IsWindowVisible(w)) return w;
        }
        return HWND(nullptr);
    });
    if (!box) return L"(no box)";
    wchar_t text[512] = L"";
    GetDlgItemTextW(box, 0xFFFF, text, 512);
    PostMessageW(box, WM_COMMAND, WPARAM(answer), 0);
    // Gone, and the handler that asked has gone on with the answer.
    testing_util::WaitUntil([box] { return !IsWindow(box); });
    if (except) testing_util::WaitPostedHandled(except);
    return text;
}
