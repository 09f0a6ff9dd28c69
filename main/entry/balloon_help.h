// Balloon help: the tip window that opens beside the mouse when it rests over one of the
// program's windows. A hidden timer window polls for idleness; the text builder fills up to 96
// label/value lines for the window and point under the cursor.
#pragma once
#include <windows.h>

struct ABM_WND;

constexpr int BHLP_MAX_LINES = 96;
constexpr int BHLP_TEXT_LEN = 512;
constexpr int BHLP_MAX_HEIGHT = 200;

// Every message loop passes each message here before translating it; never consumes it.
void TrackBalloonHelp(const MSG *msg);
// Closes a shown balloon; called before menus, dialogs, the progress display and media.
// Restarts the idle wait and answers its new start.
int CloseBalloonHelp();
// The hidden window whose timer shows balloons after the mouse rests; FALSE when it or the
// text store cannot be made.
BOOL CreateBalloonHelpTimerWindow();
void DestroyBalloonHelpTimerWindow();
HWND GetBalloonHelpWindow();
BOOL HasBalloonHelp();
// A balloon is open and scrolls (its text is taller than 200 pixels).
BOOL IsBalloonHelpShown();
// The larger of the non-empty labels and values; *fontHeight gets the font's lfHeight.
int GetBalloonHelpLineCount(int *fontHeight);
// Mouse activity and media playback restart the idle wait.
void RestartBalloonHelpIdle();

// What the text builder writes: line i's value (right column; the only text of a one-line
// tip) and label (left column), the menu-sheet flag and the album under the cursor.
void ClearBalloonHelpLines();
void SetBalloonHelpValue(int line, const wchar_t *text);
void SetBalloonHelpLabel(int line, const wchar_t *text);
const wchar_t *GetBalloonHelpValue(int line);
const wchar_t *GetBalloonHelpLabel(int line);
void SetBalloonHelpMenuSheet(int on);
int GetBalloonHelpMenuSheet();
void SetBalloonHelpAlbum(ABM_WND *abm_w);
ABM_WND *GetBalloonHelpAlbum();

// Tries to open a balloon for the cursor's window and point now (what the idle timer does
// once the wait has passed); TRUE when one opened.
BOOL ShowBalloonHelp();
