// Frames handed to programs outside the album window: the registered viewer programs as tools
// (commands 21000 to 21499), and the commands that a frame's control file names.
#pragma once
#include <windows.h>

struct ABM_WND;

constexpr int ABM_TOOL_FIRST = 21000, ABM_TOOL_LAST = 21499;

// The focus frame's file opened by viewer program (nCmd - 21000); a file the tool changed gets
// its thumbnail again. 1 when the tool ran, 0 when there was no frame, no such program or it
// could not be started.
int RunOutsideToolCmd(HWND hwnd, ABM_WND *abm_w, int nCmd);
// 20806: the focus frame's picture edited in Paint on a copy; a changed copy is kept as the
// save-changes dialog says. 1 when Paint ran.
int EditInPaintCmd(HWND hwnd, ABM_WND *abm_w, int nCmd);
// 30514: a file chosen in the open-file dialog registered, with a title and a memo, as a
// reference drawing of the selected frame's photo. 1 when it was registered.
int AddReferenceDrawingCmd(HWND hwnd, ABM_WND *abm_w, int nCmd);
// The low word of nValue is a command, the high word a page number: the command's result, 0 for
// a command it does not know.
int RunFrameControlCmdProc(ABM_WND *abm_w, int nFrame, DWORD nValue);
