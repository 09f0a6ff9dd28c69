// Temporary body until the memo editor lands (PENDING.md).
#include "main/storage/frame_memo_edit.h"
#include "main/startup/not_ready.h"

int EditFrameMemo(HWND owner, ABM_WND *, int) { return ShowNotReady(owner); }
