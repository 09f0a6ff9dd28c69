#include "main/entry/modal_loop.h"
#include "main/entry/balloon_help.h"

ModalLoopEnd RunModalLoop(HWND window)
{
    ModalLoopEnd end;
    MSG m;
    while (window && IsWindow(window)) {
        const BOOL got = GetMessageW(&m, nullptr, 0, 0);
        if (got <= 0) {
            // -1 (a bad call) ends the loop as a quit would: the loop cannot go on.
            end.quit = true;
            end.code = got == 0 ? int(m.wParam) : 0;
            break;
        }
        TrackBalloonHelp(&m);
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    return end;
}

void RepostQuit(const ModalLoopEnd &end)
{
    if (end.quit) PostQuitMessage(end.code);
}
