// What a window class gives the one window procedure (TableWndProc) besides its table: the
// messages it holds back and a fallback for the messages no static table can name.
#pragma once
#include <windows.h>
#include "main/startup/globals.h"

struct TABLE_CLASS {
    const MSG_HANDLER *table;
    // A message this answers true for reaches neither the table nor the fallback: it goes to
    // the default procedure (bHeldToDefault) or is answered 0. Null: nothing is held back.
    bool (*pfnHoldsBack)(UINT msg);
    bool bHeldToDefault;
    // Asked after the table for a message it has no handler for; true when it answered
    // (*pResult set). Null: straight to the default procedure.
    bool (*pfnFallback)(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT *pResult);
};

// RegisterTableClass with the class's hold-back and fallback.
ATOM RegisterTableClass(WNDCLASSEXW wc, const TABLE_CLASS &cls);
// Registers the program's class of that name once (no icon, no menu): true when it is
// registered, also when it was before.
bool RegisterTableClassOnce(const wchar_t *name, UINT style, HCURSOR cursor, HBRUSH background, const TABLE_CLASS &cls);

// The mouse messages, which a window holds back while a command chosen on the command sheet
// is on its way to it (g.bMenuSheetCmdPending).
inline bool IsMouseMessage(UINT msg) { return msg >= WM_MOUSEMOVE && msg <= 0x020D; }
bool MouseWhileSheetCommandPending(UINT msg);

// A click belongs to the window it was made on. The program's windows note when they appear,
// are shown or are enabled again (a modal dialog over them closed); with this hook on the
// thread, a press the input queue delivers to one of them (or to a control of one) that was
// made before that moment is dropped: the second half of a double-click whose first half
// opened the window, or a second click on a dialog's OK that lands on the window beneath.
// Once per thread; true when the hook is on.
bool DropPressesMadeBeforeWindows();
