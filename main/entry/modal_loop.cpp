#include "main/entry/modal_loop.h"
#include "main/entry/balloon_help.h"

ModalLoopEnd RunModalLoop(HWND window) { return RunModalLoop(window, ModalLoopHooks{}); }

ModalLoopEnd RunModalLoop(HWND window, const ModalLoopHooks &hooks)
{
    ModalLoopEnd end;
    MSG m;
    while (window && IsWindow(window) && (!hooks.going || hooks.going())) {
        const BOOL got = GetMessageW(&m, nullptr, 0, 0);
        if (got <= 0) {
            // -1 (a bad call) ends the loop as a quit would: the loop cannot go on.
            end.quit = true;
            end.code = got == 0 ? int(m.wParam) : 0;
            break;
        }
        if (hooks.filter && hooks.filter(m)) continue;
        if (hooks.dialog && IsWindow(hooks.dialog) && IsDialogMessageW(hooks.dialog, &m)) continue;
        if (hooks.balloonHelp) TrackBalloonHelp(&m);
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    return end;
}

void RepostQuit(const ModalLoopEnd &end)
{
    if (end.quit) PostQuitMessage(end.code);
}

bool GetLoopMessage(MSG &m)
{
    const BOOL got = GetMessageW(&m, nullptr, 0, 0);
    if (got > 0) return true;
    if (got == 0) PostQuitMessage(int(m.wParam));
    return false;
}
