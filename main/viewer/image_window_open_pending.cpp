// Temporary body until subsystem 19 lands (PENDING.md).
#include "main/viewer/image_window_open.h"
#include "main/startup/not_ready.h"

int OpenImageWindow(HWND owner, const wchar_t *, int, int, int, int) { return ShowNotReady(owner); }
