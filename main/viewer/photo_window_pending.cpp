// Temporary body until the photo window lands (PENDING.md).
#include "main/viewer/photo_window.h"
#include "main/startup/not_ready.h"

int CreatePhotoWindow(HWND owner, const wchar_t *, int, int, int, int) { return ShowNotReady(owner); }
void ClosePhotoWindows(const wchar_t *) {}
