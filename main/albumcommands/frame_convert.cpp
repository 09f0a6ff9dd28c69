// A frame's picture written again in another format under the same base name.
#include "main/albumcommands/frame_convert.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"

namespace {

void CopyFileTimes(const wchar_t *from, const wchar_t *to)
{
    FILETIME c{}, a{}, w{};
    HANDLE src = CreateFileW(from, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (src == INVALID_HANDLE_VALUE) return;
    const BOOL got = GetFileTime(src, &c, &a, &w);
    CloseHandle(src);
    if (!got) return;
    HANDLE dst = CreateFileW(to, FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (dst == INVALID_HANDLE_VALUE) return;
    SetFileTime(dst, &c, &a, &w);
    CloseHandle(dst);
}

} // namespace

int ConvertFramePictureToJpeg(ABM_WND *abm_w, int n)
{
    wchar_t pic[MAX_PATH] = {}, jpg[MAX_PATH];
    if (!abm_w || !abm_w->lpFrame || n < 0 || n >= abm_w->nNum || !GetFrameFilePath(abm_w, n, pic)) return 0;
    if (IsJpegFormat(IsImage(pic))) return 1;
    lstrcpynW(jpg, pic, MAX_PATH);
    if (!ChangeFileExtension(jpg, L"JPG")) return 0;
    // Another file of that name (only the case of the extension may differ) is never replaced.
    if (_wcsicmp(pic, jpg) && CheckFileExistence(jpg) != 0) return 0;
    void *dib = DibFromFile(pic, nullptr, nullptr);
    if (!dib) return 0;
    const BOOL saved = SaveDibWithJFIF(jpg, dib, abm_w->jpegq);
    FreePtr(&dib);
    if (!saved) {
        DeleteFileW(jpg);
        return 0;
    }
    CopyFileTimes(pic, jpg);
    if (_wcsicmp(pic, jpg)) DeleteFileW(pic);
    ChangeFileExtension(abm_w->lpFrame[n].szFile, L"JPG");
    return 1;
}
