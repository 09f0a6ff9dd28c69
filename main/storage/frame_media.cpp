// What a frame holds as media: a still image, a movie, or a kind kept out of image work.
#include "main/storage/frame_media.h"
#include "main/startup/media_types.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "platform/Corvell/album_files.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/media_files.h"
#include "platform/Corvell/picture_ops.h"
#include <cwchar>

unsigned GetStillImageType(const wchar_t *path)
{
    unsigned k = GetMediaFileType(path);
    return MediaKindHas(k, kMediaNoStill) ? 0 : k;
}

bool IsFrameMovie(const ABM_WND *abm_w, int nFrame)
{
    if (!abm_w || !abm_w->lpFrame || nFrame < 0 || nFrame >= abm_w->nNum) return false;
    if (MediaKindHas(abm_w->lpFrame[nFrame].nKind, kMediaMovieFrame)) return true;
    wchar_t path[MAX_PATH];
    if (!GetFrameFilePath(abm_w, nFrame, path)) return false;
    // A key file stands for the picture or movie it was made of.
    wchar_t name[MAX_PATH];
    if (IsKeyFile(path) > 0 && GetOriginalNameOfKeyFile(path, name)) return IsMovFile(name);
    return IsMovFile(path);
}

unsigned GetFrameImageType(const ABM_WND *abm_w, int nFrame)
{
    if (!abm_w || !abm_w->lpFrame || nFrame < 0 || nFrame >= abm_w->nNum) return 0;
    const ABM_FRAME &f = abm_w->lpFrame[nFrame];
    if (f.nKind != MEDIA_KIND_NONE && MediaKindHas(f.nKind, kMediaNoImage)) return 0;
    if (f.nKind == ABM_KIND_LINK && IsMovFile(f.szFile)) return 0;
    wchar_t path[MAX_PATH];
    if (!GetFrameFilePath(abm_w, nFrame, path)) return 0;
    const wchar_t *ext = GetFileExtension(path);
    if (!_wcsicmp(ext, L"jpg") || !_wcsicmp(ext, L"bmp") || CheckFileExistence(path) != 1) return 1;
    unsigned k = GetMediaFileType(path);
    return MediaKindHas(k, kMediaNoImage) ? 0 : k;
}
