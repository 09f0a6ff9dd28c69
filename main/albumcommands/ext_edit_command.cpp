// The album window's editing of a frame in the image-editing add-on.
#include "main/albumcommands/ext_edit_command.h"
#include "main/albumcommands/abm_commands.h"
#include "main/entry/ext_editor.h"
#include "main/startup/media_types.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/viewer/edited_image.h"
#include "main/viewer/save_change_dialog.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/pictures.h"

int ExtEditFrameCmdProc(HWND hwnd, ABM_WND *abm_w, int nFrame)
{
    void *edited = EditFrameByExtEditor(hwnd, abm_w, nFrame);
    if (!edited) return 1;
    wchar_t path[MAX_PATH];
    if (GetFrameFilePath(abm_w, nFrame, path)) {
        SAVE_CHANGE_ANSWER answer = {SAVE_CHANGE_OVERWRITE, 1, IsExifFile(path), OverwriteKeepsShootingData(path)};
        if (AskSaveChanges(hwnd, &answer)) {
            SaveEditedImage(hwnd, path, edited, int(GetMediaFileType(path)), GetAbmIndex(abm_w), &answer);
            InvalidateRect(hwnd, nullptr, FALSE);
        }
    }
    FreePtr(&edited);
    return 1;
}
