// Pictures from the clipboard, for a reserved frame and from the album's linked folder.
#include "main/albumcommands/abm_bks_commands.h"
#include "main/albumcommands/abm_frame_commands.h"
#include "main/albumcommands/abm_intake.h"
#include "main/albumcommands/abm_strings.h"
#include "main/albumcommands/insert_file.h"
#include "main/albumcommands/insert_job.h"
#include "main/albumcommands/sel_data_dialog.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_window.h"
#include "main/entry/clipboard_formats.h"
#include "main/startup/file_dialogs.h"
#include "main/startup/media_types.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/storage/abm_wnd.h"
#include "platform/Corvell/corvell.h"
#include "platform/scoped_handles.h"
#include <string>

namespace {


// Frames copied from another album: their files go to a new folder of the temporary folder
// and come in from there like any folder; the folder goes afterwards.
int PasteAtoms(HWND owner, ABM_WND *a, int nFrame, const void *atoms)
{
    wchar_t dir[MAX_PATH];
    // The temporary name is used for a folder here. If either step fails, the command ends before
    // anything has been saved.
    if (!CreateTolvarTempFileName(g.szTempDir, dir) || !CreateDirectoryW(dir, nullptr)) {
        ShowErrorMessage(owner, IDS_WRITE_FAILED);
        return 0;
    }
    int ok = SaveAtomsToFolder(owner, atoms, dir);
    // The import starts only when the frames were saved, and its result becomes the function's
    // result.
    if (ok) ok = StartInsertJob(owner, dir, a, nFrame, 0);
    // RemoveDirectoryW removes only an empty folder, so the files go first. Both steps also run
    // after a failed save or import.
    DeleteAllFilesUnderDir(dir);
    RemoveDirectoryW(dir);
    return ok;
}


} // namespace

// The picture passes through a temporary BMP file so that it can take the same route as a picture
// file, InsertFileToFrame.
int InsertPictureToFrame(HWND owner, ABM_WND *a, int nFrame, const void *dib)
{
    wchar_t file[MAX_PATH];
    if (!CreateTolvarTempFileName(g.szTempDir, file) || !ChangeFileExtension(file, L"BMP") || !SaveDib(file, dib)) {
        DeleteFileW(file);
        ShowErrorMessage(owner, IDS_WRITE_FAILED);
        return 0;
    }
    int ok = InsertFileToFrame(owner, file, a, nFrame, 0, 0, 0);
    // The file is deleted whether or not the insertion worked; only ok carries the outcome on.
    DeleteFileW(file);
    return ok;
}

int PasteFromClipboardCmdProc(HWND owner, ABM_WND *a, int nFrame, int nCmd)
{
    if (g.bViewer || !a || a->nAbmKind != 0) return 0;
    const ABM_VIEW *v = GetAbmView(a);
    // A page cannot be pasted while the front or back cover is shown. An album without a view
    // counts as showing a spread.
    bool spreadShown = !(v && (v->bFrontCover || v->bBackCover));
    bool image = IsImageOnClipboard(owner) != 0;
    // The clipboard is not asked for a page when a cover is shown, since the test stops at
    // spreadShown.
    bool spread = spreadShown && IsAbmPageOnClipboard(owner) != 0;
    bool takeImage = false;
    // 20025 takes a picture only and 20029 a page only. 20503 takes whichever is there and asks
    // when both are.
    switch (nCmd) {
    case 20025:
        if (!image) return 0;
        takeImage = true;
        break;
    case 20029:
        if (!spread) return 0;
        break;
    case 20503:
        // With nothing to paste this command reports 1, unlike the two above, which report 0.
        if (!image && !spread) return 1;
        takeImage = image;
        if (image && spread) {
            const int choice = AskClipboardData(owner, SELDATA_TAKE_IN);
            if (!choice) return 0;
            takeImage = choice == SELDATA_PICTURE;
        }
        break;
    default: return 0;
    }
    if (!takeImage) {
        PasteAbmPageFromClipboard(owner, a);
        if (owner) InvalidateRect(owner, nullptr, FALSE);
        return 1;
    }
    MemBlock picture, atoms;
    if (!GetImageFromClipboard(owner, picture.put(), atoms.put())) return 0;
    int ok = 0;
    // Copied album frames win over a plain picture when the clipboard gives both.
    if (atoms.get()) ok = PasteAtoms(owner, a, nFrame, atoms.get());
    else if (picture.get()) ok = InsertPictureToFrame(owner, a, nFrame, picture.get());
    if (owner) InvalidateRect(owner, nullptr, FALSE);
    return ok ? 1 : 0;
}

int AddImageToReservedFrameCmdProc(HWND owner, ABM_WND *a, int n)
{
    // n may equal nNum, the position just after the last frame. With 10 frames, 0 to 10 pass and
    // 11 is refused.
    if (!a || !a->hWnd || n < 0 || n > a->nNum) return 0;
    wchar_t path[MAX_PATH] = L"";
    if (!SelectImportFile(owner, path, nullptr, IDS_IMAGE_FILE_FILTER, IDS_READ_IMAGE_FILE) || !GetMediaFileType(path))
        return 0;
    // The list is passed on by pointer with a count of 1, so it lives on the heap and not in this
    // function's stack. It is not freed here after the hand-over.
    void *list = AllocPtr(MAX_PATH * sizeof(wchar_t));
    if (!list) return 0;
    lstrcpynW(static_cast<wchar_t *>(list), path, MAX_PATH);
    return HandOverListToInsertJob(owner, a, list, 1, n, 1, 1, 1) ? 1 : 0;
}

int AddLinkFolderImages(HWND owner, ABM_WND *a)
{
    if (!a || !a->szLinkDir[0]) return 0;
    // A closed album is opened first, and hWnd is tested again because the insertion below uses it
    // as its owner window.
    if (!a->hWnd && (!OpenAlbumWindow(owner, a, 1) || !a->hWnd)) return 0;
    return StartInsertJob(a->hWnd, a->szLinkDir, a, 0, 0);
}
