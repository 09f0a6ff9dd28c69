#include "platform/ClassLib/modeless.h"
#include <cwchar>

namespace ClassLib {

namespace {

bool Offer(HWND dialog, MSG &msg, PreTranslateFn pre, void *context)
{
    if (pre && pre(msg, context)) return true;
    if (dialog && IsWindow(dialog) && IsDialogMessageW(dialog, &msg)) return true;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    return true;
}

} // namespace

int RunModelessLoop(HWND dialog, PreTranslateFn pre, void *context)
{
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) Offer(dialog, msg, pre, context);
    return msg.message == WM_QUIT ? int(msg.wParam) : 0;
}

bool PumpWaitingMessages(HWND dialog, PreTranslateFn pre, void *context)
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(int(msg.wParam));
            return false;
        }
        Offer(dialog, msg, pre, context);
    }
    return true;
}

bool RouteKeysToEditBox(MSG &msg)
{
    if (msg.message != WM_KEYDOWN || (msg.wParam != VK_RETURN && msg.wParam != VK_ESCAPE)) return false;
    HWND focus = GetFocus();
    if (!focus) return false;
    wchar_t cls[6] = L"";
    GetClassNameW(focus, cls, 6);
    if (_wcsicmp(cls, L"edit") != 0) return false;
    const LONG style = GetWindowLongW(focus, GWL_STYLE);
    const LRESULT code = SendMessageW(focus, WM_GETDLGCODE, 0, 0);
    if (!(style & ES_WANTRETURN) && !(code & (DLGC_WANTALLKEYS | DLGC_WANTCHARS))) return false;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    return true;
}

bool CSubclass::Subclass(HWND hwnd)
{
    Detach();
    if (!hwnd || !SetWindowSubclass(hwnd, Proc, 1, DWORD_PTR(this))) return false;
    m_hSubclassed = hwnd;
    return true;
}

void CSubclass::Detach()
{
    if (m_hSubclassed) RemoveWindowSubclass(m_hSubclassed, Proc, 1);
    m_hSubclassed = nullptr;
}

LRESULT CSubclass::DefProc(UINT msg, WPARAM wp, LPARAM lp)
{
    return DefSubclassProc(m_hSubclassed, msg, wp, lp);
}

LRESULT CALLBACK CSubclass::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR ref)
{
    auto *self = reinterpret_cast<CSubclass *>(ref);
    if (msg == WM_NCDESTROY) {
        RemoveWindowSubclass(hwnd, Proc, 1);
        self->m_hSubclassed = nullptr;
        return DefSubclassProc(hwnd, msg, wp, lp);
    }
    LRESULT result = 0;
    if (self->OnWindowMessage(msg, wp, lp, result)) return result;
    return DefSubclassProc(hwnd, msg, wp, lp);
}

} // namespace ClassLib
