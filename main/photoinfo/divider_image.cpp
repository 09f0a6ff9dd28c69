// Divider pictures: the title as the album's name picture, put into a frame.
#include "main/photoinfo/divider_image.h"
#include "main/albumcommands/insert_file.h"
#include "main/albumwindow/album_strays.h"
#include "main/startup/globals.h"
#include "platform/Corvell/corvell.h"
#include <cwchar>

int InsertDividerImage(HWND hwndAbm, ABM_WND *abm_w, int nFrame, const wchar_t *text)
{
    if (!abm_w || !text) return 0;
    void *dib = CreateNamePictureDib(text);
    if (!dib) return 0;
    // The picture goes into the album under the title's name ("一階.bmp"), so that the
    // divider's file says what it is; a title that cannot be a file name (a user's bookmark
    // text may hold ":" or "/") goes in under a temporary name and still shows in full.
    wchar_t path[MAX_PATH] = {};
    CreateDirectoryW(g.szTempDir, nullptr);
    const bool named = IsValidFileName(text) && wcslen(g.szTempDir) + wcslen(text) + 5 < MAX_PATH;
    if (named) {
        swprintf(path, MAX_PATH, L"%ls\\%ls.bmp", g.szTempDir, text);
    } else {
        if (!CreateTolvarTempFileName(g.szTempDir, path)) {
            FreePtr(&dib);
            return 0;
        }
        ChangeFileExtension(path, L"bmp");
    }
    const BOOL saved = SaveDib(path, dib);
    FreePtr(&dib);
    if (!saved) {
        DeleteFileW(path);
        return 0;
    }
    const int ok = InsertFileToFrame(hwndAbm, path, abm_w, nFrame, 0, 0, 0);
    DeleteFileW(path);
    return ok;
}
