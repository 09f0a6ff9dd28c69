// Where the hierarchy tool's window stands and how it comes up. The main program ends the tool
// and starts it again around many of its commands (its settings, an album closed): the window
// comes back where the user left it during the program's run, and at the top-left corner of
// the screen at the run's first start. It never comes up over a box or dialog that the user is
// answering in another program.
#pragma once
#include <windows.h>
#include "VC_MODULE/Daride/app/daride_state.h"

// The window moved to where the tool stood when it last ended in this run of the main
// program, when that place is still on a screen; else to the top-left corner of the screen.
void PutToolWindowInPlace(HWND tool, const DarideState &s);
// Notes the window's place for the next start; called as the tool ends.
void RememberToolWindowPlace(HWND tool, const DarideState &s);
// Shows the window, with the focus on `focus`. Over another program's box or dialog (the window
// in front has an owner, or is a dialog) it comes up behind that window without taking the
// input; otherwise in front. The window must not have been activated while it was hidden.
void ShowToolWindow(HWND tool, HWND focus);
