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
    GetFrameXmlPath(abm_w, nFrame, info);
    const bool hasInfo = info[0] && CheckFileExistence(info) == 1;
    if (wasEmpty && !hasInfo) {
        DeleteFrameData(owner, &abm_w, nFrame, 0, 0);
    } else if (nFrame < abm_w->nNum) {
        // The frame's photo-information flag follows the file the sheet wrote or removed.
        SetFrameFlag(&abm_w->lpFrame[nFrame], FRMFLAG_PHOTOXML, hasInfo);
    }
    if (abm_w->hWnd) RedrawFrames(abm_w, nFrame);
    return 1;
}
