// Temporary body until the album window's drop rules land (PENDING.md): the dropped files, folders
// searched through, go behind the album's last picture; nothing is moved.
#include "main/albumwindow/album_drop_files.h"
#include "main/albumwindow/album_drop.h"
#include "main/albumcommands/abm_insert.h"
#include "main/storage/abm_wnd.h"
#include "platform/Corvell/corvell.h"
#include <shellapi.h>
#include <vector>

int DropFilesToAlbum(HWND hwndAbm, HWND, HDROP hDrop, ABM_WND *abm_w, int)
{
    UINT n = DragQueryFileW(hDrop, 0xFFFFFFFF, nullptr, 0);
    std::vector<std::vector<wchar_t>> names(n, std::vector<wchar_t>(MAX_PATH));
    std::vector<const wchar_t *> paths;
    for (UINT i = 0; i < n; ++i) {
        DragQueryFileW(hDrop, i, names[i].data(), MAX_PATH);
        paths.push_back(names[i].data());
    }
    DragFinish(hDrop);
    if (!abm_w || !abm_w->lpFrame) return 0;
    wchar_t(*files)[MAX_PATH] = nullptr;
    int count = CollectDroppedFiles(paths.data(), int(paths.size()), &files);
    if (!count) return 0;
    int first = 0;
    for (int k = 0; k < abm_w->nNum; ++k)
        if (abm_w->lpFrame[k].szFile[0]) first = k + 1;
    int done = InsertFilesToAlbum(hwndAbm, abm_w, first, files, count, 0);
    FreePtr(&files);
    return done;
}
