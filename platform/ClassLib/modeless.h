// The message loop of a program whose main window is a modeless dialog, and window
// subclassing for the control wrappers that handle messages of their own.
#pragma once
#include <windows.h>
#include <commctrl.h>

namespace ClassLib {

// Offered every message before the dialog's keyboard handling; true when it took the message.
using PreTranslateFn = bool (*)(MSG &msg, void *context);

// Pumps messages until WM_QUIT, giving each to `pre` and then to the dialog's keyboard
// handling; the quit code.
int RunModelessLoop(HWND dialog, PreTranslateFn pre = nullptr, void *context = nullptr);
// Dispatches every waiting message of the thread in the same way, without blocking; false
// when a WM_QUIT came (it is posted again for the outer loop).
bool PumpWaitingMessages(HWND dialog, PreTranslateFn pre = nullptr, void *context = nullptr);

// Enter and Escape typed into an edit box that wants them (a tree's label editor) go to
// the box rather than the dialog. True when the message was dispatched here.
bool RouteKeysToEditBox(MSG &msg);

// A control whose window messages reach OnWindowMessage first; the default handling
// follows unless it says it handled the message.
class CSubclass {
public:
    virtual ~CSubclass() { Detach(); }
    bool Subclass(HWND hwnd);
    void Detach();
    LRESULT DefProc(UINT msg, WPARAM wp, LPARAM lp);

protected:
    virtual bool OnWindowMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT &result) = 0;
    HWND m_hSubclassed = nullptr;

private:
    static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
};

} // namespace ClassLib
