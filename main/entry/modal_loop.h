// The message loop of a window that runs modally above the program (the print composer, the
// book-cover editor, the registration wizard, the command sheet) and of a wait inside a dialog
// for a pending preview: the program's messages go on being handled (balloon help, dialog
// navigation, translation, dispatch) until the window is gone or the wait is over. A WM_QUIT
// ends the loop at once; the window's owner then takes its windows down, frees its state and
// ends with RepostQuit, so that the program's own loop ends too instead of running on without a
// way out.
#pragma once
#include <windows.h>
#include <functional>

struct ModalLoopEnd {
    bool quit = false;  // the loop ended on WM_QUIT, not because the window went
    int code = 0;       // the WM_QUIT's exit code
};

struct ModalLoopHooks {
    // While set, the loop also ends when it yields false (looked at before each message).
    std::function<bool()> going;
    // Sees each message first; true when it took the message (nothing else is done with it).
    std::function<bool(MSG &)> filter;
    // A dialog whose keyboard navigation (IsDialogMessage) the messages are offered to.
    HWND dialog = nullptr;
    // Whether the balloon help follows the messages (TrackBalloonHelp).
    bool balloonHelp = true;
};

ModalLoopEnd RunModalLoop(HWND window);
ModalLoopEnd RunModalLoop(HWND window, const ModalLoopHooks &hooks);
// Posts the WM_QUIT that ended the loop again; nothing when the window closed.
void RepostQuit(const ModalLoopEnd &end);

// The next message of a loop that follows the mouse while a button is held: false when the
// queue delivers WM_QUIT (posted again at once, so that the program's loop ends too) or the
// call fails.
bool GetLoopMessage(MSG &m);
