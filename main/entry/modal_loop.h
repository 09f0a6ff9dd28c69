// The message loop of a window that runs modally above the program (the print composer, the
// book-cover editor): the program's messages go on being handled (balloon help, translation,
// dispatch) until the window is gone. A WM_QUIT ends the loop at once; the window's owner then
// takes its windows down, frees its state and ends with RepostQuit, so that the program's own
// loop ends too instead of running on without a way out.
#pragma once
#include <windows.h>

struct ModalLoopEnd {
    bool quit = false;  // the loop ended on WM_QUIT, not because the window went
    int code = 0;       // the WM_QUIT's exit code
};

ModalLoopEnd RunModalLoop(HWND window);
// Posts the WM_QUIT that ended the loop again; nothing when the window closed.
void RepostQuit(const ModalLoopEnd &end);
