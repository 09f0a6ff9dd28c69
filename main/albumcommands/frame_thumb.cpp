// A frame's thumbnail made from another picture file; the frame's own file stays.
#include "main/albumcommands/abm_frame_commands.h"
#include "main/albumcommands/abm_strings.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/startup/file_dialogs.h"
#include "main/storage/abm_wnd.h"

// Returns 0 for a bad frame index or a thumbnail that cannot be made, but 1 also when no file was
// chosen.
int SetThumbFromFileCmdProc(HWND owner, ABM_WND *a, int n)
{
    if (!a || !a->lpFrame || n < 0 || n >= a->nNum) return 0;
    wchar_t path[MAX_PATH] = L"";
    if (!SelectImportFile(owner, path, nullptr, IDS_IMAGE_FILE_FILTER, IDS_READ_IMAGE_FILE)) return 1;
    int animated = 0;
    // Made before the old thumbnail is freed, so a failure leaves the frame unchanged.
    void *thumb = CreateFrameThumb(owner, a, n, path, 0, &animated);
    if (!thumb) return 0;
    {
        // Scoped to this block: the pause object is destroyed before the repaint is requested.
        AbmAnimationPause pause;
        FreeFrameThumb(a, n);
        SetFrameThumb(a, n, thumb);
        DropFrameDisplayPicture(a, n);
    }
    if (a->hWnd) InvalidateRect(a->hWnd, nullptr, FALSE);
    return 1;
}
