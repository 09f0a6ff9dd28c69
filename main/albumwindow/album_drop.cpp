// Dropped files: picture files go into the frames from the one under the drop point; the
// list is bounded, however deep the dropped folders are, and the drop handle is always
// finished.
#include "main/albumwindow/album_drop.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_paint.h"
#include "main/albumwindow/album_window.h"
#include "main/albumwindow/album_loader_thread.h"
#include "main/albumcommands/abm_insert.h"
#include "main/storage/abm_wnd.h"
#include "main/startup/globals.h"
#include <shellapi.h>
#include <vector>
#include <array>

namespace {

struct DropHandle {
    HDROP h;
    ~DropHandle() { DragFinish(h); }
};

using PathList = std::vector<std::array<wchar_t, MAX_PATH>>;

void AddFolder(const wchar_t *dir, PathList *out, int depth)
{
    if (depth > 32 || out->size() >= ABM_DROP_MAX_FILES) return;
    wchar_t pattern[MAX_PATH];
    wcscpy(pattern, dir);
    if (!AppendPathPart(pattern, MAX_PATH, L"*")) return;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(pattern, &fd);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        if (!wcscmp(fd.cFileName, L".") || !wcscmp(fd.cFileName, L"..")) continue;
        std::array<wchar_t, MAX_PATH> p{};
        wcscpy(p.data(), dir);
        if (!AppendPathPart(p.data(), MAX_PATH, fd.cFileName)) continue;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) AddFolder(p.data(), out, depth + 1);
        else out->push_back(p);
    } while (out->size() < ABM_DROP_MAX_FILES && FindNextFileW(h, &fd));
    FindClose(h);
}

} // namespace

int CollectDroppedFiles(const wchar_t *const *paths, int n, wchar_t (**ppOut)[MAX_PATH])
{
    PathList list;
    for (int i = 0; i < n && list.size() < ABM_DROP_MAX_FILES; ++i) {
        DWORD attr = GetFileAttributesW(paths[i]);
        if (attr == INVALID_FILE_ATTRIBUTES) continue;
        if (attr & FILE_ATTRIBUTE_DIRECTORY) {
            AddFolder(paths[i], &list, 0);
        } else {
            std::array<wchar_t, MAX_PATH> p{};
            wcsncpy(p.data(), paths[i], MAX_PATH - 1);
            list.push_back(p);
        }
    }
    *ppOut = nullptr;
    if (list.empty()) return 0;
    auto *out = static_cast<wchar_t(*)[MAX_PATH]>(AllocPtr(sizeof(wchar_t[MAX_PATH]) * list.size()));
    if (!out) return 0;
    for (size_t i = 0; i < list.size(); ++i) memcpy(out[i], list[i].data(), sizeof(wchar_t[MAX_PATH]));
    *ppOut = out;
    return int(list.size());
}

LRESULT AbmMsgDropfiles(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    DropHandle drop{reinterpret_cast<HDROP>(wp)};
    ABM_WND *a = nullptr;
    if (!GetAbmWndFromHwnd(hwnd, &a) || !a->lpView || g.bViewer || a->nAbmKind != 0) return 0;
    ABM_VIEW *v = a->lpView;
    POINT pt{};
    DragQueryPoint(drop.h, &pt);
    UINT n = DragQueryFileW(drop.h, 0xFFFFFFFF, nullptr, 0);
    std::vector<std::array<wchar_t, MAX_PATH>> names(n);
    std::vector<const wchar_t *> ptrs;
    for (UINT i = 0; i < n; ++i) {
        DragQueryFileW(drop.h, i, names[i].data(), MAX_PATH);
        ptrs.push_back(names[i].data());
    }
    wchar_t(*files)[MAX_PATH] = nullptr;
    int count = CollectDroppedFiles(ptrs.data(), int(ptrs.size()), &files);
    if (!count) return 0;
    StopAbmLoader(a);
    bool closed = v->bFrontCover || v->bBackCover;
    int first = closed ? -1 : HitTestFrame(a, pt, nullptr);
    if (first < 0) {
        first = 0;
        for (int k = 0; k < a->nNum; ++k)
            if (a->lpFrame[k].szFile[0]) first = k + 1;
    }
    if (!closed) v->ptDrop = a->PgngOrdr == 1 ? POINT{GetPageWidth(a) - pt.x, pt.y} : pt;
    bool move = (GetKeyState(VK_SHIFT) < 0) && !g.bViewer;
    int done = InsertFilesToAlbum(hwnd, a, first, files, count, move);
    FreePtr(&files);
    if (done && first < a->nNum) {
        if (closed) v->bFrontCover = v->bBackCover = 0;
        a->nFocus = first;
        a->nPageAtom = GetPageTopFrame(a, first);
        SetFramePositions(a);
        RedrawAlbumWindow(a, nullptr);
    }
    return 0;
}
