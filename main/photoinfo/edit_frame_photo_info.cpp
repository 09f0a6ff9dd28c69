// The album command that opens the photo information sheet for one frame.
#include "main/photoinfo/photo_sheet.h"
#include "main/albumcommands/frame_data.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumcommands/insert_file.h"
#include "main/albumwindow/album_window.h"
#include "main/startup/globals.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/frame_memos.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/image_checks.h"
#include <cwchar>

int g_bEditingPhotoInfo;

int EditFramePhotoInfo(HWND owner, ABM_WND *abm_w, int nFrame)
{
    if (!abm_w || !abm_w->lpFrame || nFrame < 0 || nFrame >= abm_w->nNum) return 0;
    const bool wasEmpty = !HasFrameImage(abm_w, nFrame);
    // An empty frame holds the placeholder picture while the sheet is open.
    if (wasEmpty && !AddReserveFrame(owner, abm_w, nFrame)) return 0;
    wchar_t info[MAX_PATH] = {}, dir[MAX_PATH] = {}, photo[MAX_PATH] = {};
    GetFrameXmlPath(abm_w, nFrame, info);
    GetAbmDir(abm_w, dir);
    GetFrameFilePath(abm_w, nFrame, photo);
    g_bEditingPhotoInfo = 1;
    OpenPhotoInfoSheet(owner, abm_w, info, dir, photo, nFrame);
    g_bEditingPhotoInfo = 0;
    if (wasEmpty) {
        GetFrameXmlPath(abm_w, nFrame, info);
        if (CheckFileExistence(info) != 1) DeleteFrameData(owner, &abm_w, nFrame, 0, 0);
    }
    if (abm_w->hWnd) RedrawFrames(abm_w, nFrame);
    return 1;
}
