// Temporary bodies until subsystem 19 lands (PENDING.md).
#include "main/viewer/viewer_commands.h"
#include "main/startup/not_ready.h"
#include "main/startup/globals.h"
#include "main/startup/media_types.h"
#include "main/albumcommands/abm_bks_commands.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/frame_selection.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/image_checks.h"
#include <string>

int ConvertAllFrameImages(HWND owner, ABM_WND *, int, int)
{
    return ShowNotReady(owner);
}

int StartImageBrowser(int, const wchar_t *)
{
    return ShowNotReady(g.hwndMain);
}

// The files are copied as they are under a name of their own in the folder.
int SaveAllImagesToFolder(HWND, ABM_WND *abm_w)
{
    if (!abm_w || !abm_w->lpFrame) return 0;
    const bool sel = HasAbmMultiSelection(abm_w) != 0;
    // nSelFrame is one below the number of selected frames: 2 means three to go through.
    const int n = sel ? abm_w->nSelFrame + 1 : abm_w->nNum;
    for (int i = 0; i < n; ++i) {
        const int k = sel ? GetAbmSelectedFrame(abm_w, i) : i;
        wchar_t src[MAX_PATH];
        // A negative frame number is turned away before it is used as an index; frames without a
        // file are passed over.
        if (k < 0 || !abm_w->lpFrame[k].szFile[0] || !GetFrameFilePath(abm_w, k, src)) continue;
        if (IsReserveImageFile(src) || !GetMediaFileType(src)) continue;
        wchar_t dst[MAX_PATH];
        lstrcpynW(dst, GetSaveAbmImagesDir(), MAX_PATH);
        // CopyFileW is told to overwrite, so the unique name made here is what keeps a file
        // already in the folder.
        if (!CatPath(dst, GetFileName(src)) || !GetUniqueFileName(dst)) continue;
        // CopyFileW carries the source's attributes over, so a read-only picture would otherwise
        // give a read-only copy.
        if (CopyFileW(src, dst, FALSE)) SetFileAttributesW(dst, FILE_ATTRIBUTE_NORMAL);
    }
    return 1;
}
