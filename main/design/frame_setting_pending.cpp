// Temporary body until subsystem 22 lands (PENDING.md).
#include "main/design/frame_setting.h"
#include "main/startup/not_ready.h"

int FrameSettingDialog(HWND owner, ABM_WND *, int, int) { return ShowNotReady(owner); }
