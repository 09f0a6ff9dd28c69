// Temporary body until the album commands' picture access is built (PENDING.md): the frame's
// file is read as it is, without its rotation, key decoding or removable-medium prompt.
#include "main/albumcommands/frame_full_dib.h"
#include "main/startup/media_playback.h"
#include "main/storage/abm_paths.h"

void *GetFrameFullDib(HWND, ABM_WND *abm_w, int nFrame, void *, void *, int *pValue, int)
{
    if (pValue) *pValue = 0;
    wchar_t path[MAX_PATH];
    if (!GetFrameFilePath(abm_w, nFrame, path)) return nullptr;
    return LoadDibFromFile(path, nullptr, nullptr);
}
