// Temporary bodies until the viewer's file saving is built (PENDING.md): the file is copied as
// it is under the chosen name; key-encoded pictures are not decoded yet, and a picture that is
// not its file's unchanged content cannot be saved yet.
#include "main/viewer/image_copy.h"
#include "main/startup/file_dialogs.h"
#include "main/startup/message_boxes.h"
#include "main/startup/not_ready.h"
#include "platform/Corvell/corvell.h"

namespace {

int CopyUnderChosenName(HWND owner, const wchar_t *source, wchar_t *outPath)
{
    wchar_t target[MAX_PATH];
    lstrcpynW(target, GetFileName(source), MAX_PATH);
    if (!SelectSaveFile(owner, target, nullptr, 2508, nullptr, 0)) return 0;
    if (outPath) lstrcpynW(outPath, target, MAX_PATH);
    if (!_wcsicmp(target, source)) return 1;
    if (!CopyFileW(source, target, FALSE)) {
        ShowErrorMessage(owner, 1609);
        return 0;
    }
    SetFileAttributesW(target, FILE_ATTRIBUTE_NORMAL);
    return 1;
}

} // namespace

int SaveImageCopyAs(HWND owner, const wchar_t *path)
{
    if (!path || !*path) return 0;
    return CopyUnderChosenName(owner, path, nullptr);
}

int SaveImageAs(HWND owner, const void *, const wchar_t *source, wchar_t *outPath, int bCopyAllowed)
{
    if (!bCopyAllowed || !source || !*source) return ShowNotReady(owner);
    return CopyUnderChosenName(owner, source, outPath);
}
