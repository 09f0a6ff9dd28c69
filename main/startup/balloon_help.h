// Balloon help: the tip window that follows the mouse over the program's windows.
#pragma once
#include <windows.h>

// Every message loop passes each message here before translating it.
void TrackBalloonHelp(const MSG *msg);
// Closes a shown balloon; called before menus, dialogs, the progress display and media.
void CloseBalloonHelp();
// The hidden window whose timer shows balloons after the mouse rests.
void CreateBalloonHelpTimerWindow();
void DestroyBalloonHelpTimerWindow();
