// Temporary bodies until these frame commands are built (PENDING.md): each says that the
// function is not available yet and returns 0, so the dispatcher records nothing.
#include "main/albumcommands/abm_frame_commands.h"
#include "main/startup/not_ready.h"

int AddFxTextCmdProc(HWND owner, ABM_WND *) { return ShowNotReady(owner); }
int SaveFrameImageAsCmdProc(HWND owner, ABM_WND *, int) { return ShowNotReady(owner); }
int RotateFrameImageCmdProc(HWND owner, ABM_WND *, int, int) { return ShowNotReady(owner); }
int ResizeImagesCmdProc(HWND owner, ABM_WND *, int, int) { return ShowNotReady(owner); }
int ConnectSelectedImagesCmdProc(HWND owner, ABM_WND *) { return ShowNotReady(owner); }
int ConnectAllImagesCmdProc(HWND owner, ABM_WND *) { return ShowNotReady(owner); }
