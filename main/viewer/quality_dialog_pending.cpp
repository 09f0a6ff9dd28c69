// Temporary body until the image window's dialogs land (PENDING.md).
#include "main/viewer/quality_dialog.h"
#include "main/startup/not_ready.h"

int AskPictureQuality(HWND owner, int, int, int)
{
    ShowNotReady(owner);
    return -1;
}
