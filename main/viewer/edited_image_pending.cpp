// Temporary body until the viewer's image editing is built (PENDING.md): the picture is written
// to a new file in the temporary folder, encoded again when it replaces a key file of the album
// password, and then put in place of the old file with the old file's times; the open album's
// frames of that file get their thumbnails again. Keeping it as another picture of the album or
// as another file, and the bitmap fallback for a format that cannot be written, are missing.
#include "main/viewer/edited_image.h"
#include "main/albumwindow/album_bks_services.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/not_ready.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/viewer/save_change_dialog.h"
#include "platform/Corvell/album_files.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/pictures.h"

namespace {

constexpr UINT kWriteFailed = 1609;

void RefreshFramesOf(int nAbm, const wchar_t *path)
{
    if (nAbm < 0 || nAbm >= g.nAbm || !g.lpAbm) return;
    ABM_WND *a = static_cast<ABM_WND *>(g.lpAbm) + nAbm;
    wchar_t p[MAX_PATH];
    for (int k = 0; a->lpFrame && k < a->nNum; ++k)
        if (GetFrameFilePath(a, k, p) && !_wcsicmp(p, path)) RebuildThumbs(a, k);
}

// The edited picture as a finished file in the temporary folder, a key file again when the old
// file is one (under the plain name it stands for); false when it could not be written.
bool WriteNewFile(const wchar_t *path, const void *pDib, int nKind, bool key, wchar_t *out)
{
    wchar_t temp[MAX_PATH], plain[MAX_PATH] = L"";
    if (!MyGetTempPath(temp) || !CreateTolvarTempFileName(temp, out)) return false;
    if (key) {
        if (!GetOriginalNameOfKeyFile(path, plain)) return false;
    } else {
        wcsncpy(plain, GetFileName(path), MAX_PATH - 1);
    }
    ChangeFileExtension(out, GetFileExtension(plain));
    if (!GetUniqueFileName(out) || !SaveImage(out, pDib, nKind, g.set.JpegQuality, -1, 0)) {
        DeleteFileW(out);
        return false;
    }
    if (!key) return true;
    wchar_t encoded[MAX_PATH];
    if (!ConvertToKeyfile(out, encoded, plain, 0)) {
        DeleteFileW(out);
        return false;
    }
    wcscpy(out, encoded);
    return true;
}

// Puts the new file in the old one's place with the old file's times.
bool Replace(const wchar_t *path, const wchar_t *made)
{
    FILETIME t1 = {}, t2 = {};
    const BOOL timed = GetFileFileTime(path, &t1, &t2);
    wchar_t copy[MAX_PATH];
    wcscpy(copy, path);
    if (!GetUniqueFileName(copy) || !CopyFileW(made, copy, TRUE)) {
        DeleteFileW(made);
        return false;
    }
    DeleteFileW(made);
    SetFileAttributesW(path, FILE_ATTRIBUTE_NORMAL);
    if (!DeleteFileW(path) || !MoveFileW(copy, path)) return false;  // the copy is kept
    if (timed) SetFileFileTime(path, &t1, &t2);
    return true;
}

} // namespace

int SaveEditedImage(HWND owner, const wchar_t *path, const void *pDib, int nKind, int nAbm,
                    const SAVE_CHANGE_ANSWER *answer)
{
    if (!path || !pDib) return 0;
    if (answer && answer->nAnswer == SAVE_CHANGE_DONT_SAVE) return 0;
    if (answer && answer->nAnswer != SAVE_CHANGE_OVERWRITE) {
        ShowNotReady(owner);
        return 0;
    }
    // Nothing is written in viewer mode, nor over a damaged key file or one of the digital books.
    const int key = IsKeyFile(path);
    if (g.bViewer || key < 0 || key >= 1000) return 0;
    if (GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) {
        ShowFileNotFound(owner, path);
        return 0;
    }
    wchar_t made[MAX_PATH];
    if (!WriteNewFile(path, pDib, nKind, key != 0, made) || !Replace(path, made)) {
        ShowErrorMessage(owner, kWriteFailed);
        return 0;
    }
    RefreshFramesOf(nAbm, path);
    return 1;
}
