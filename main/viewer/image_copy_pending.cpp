// Temporary body until the viewer's file saving is built (PENDING.md): the file is copied as
// it is under the chosen name (its times kept); key-encoded pictures are not decoded yet.
#include "main/viewer/image_copy.h"
#include "main/startup/file_dialogs.h"
#include "main/startup/message_boxes.h"
#include "platform/Corvell/corvell.h"

int SaveImageCopyAs(HWND owner, const wchar_t *path)
{
    if (!path || !*path) return 0;
    wchar_t target[MAX_PATH];
    lstrcpynW(target, GetFileName(path), MAX_PATH);
    if (!SelectSaveFile(owner, target, nullptr, 2508, nullptr, 0)) return 0;
    if (!_wcsicmp(target, path)) return 1;
    if (!CopyFileW(path, target, FALSE)) {
        ShowErrorMessage(owner, 1609);
        return 0;
    }
    return 1;
}
