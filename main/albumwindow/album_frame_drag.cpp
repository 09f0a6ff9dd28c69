#include "main/albumwindow/album_frame_drag.h"
#include "main/albumwindow/album_loader_thread.h"
#include "main/albumwindow/album_paint.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_wnd_class.h"
#include "main/albumcommands/frame_data.h"
#include "main/albumcommands/frame_ops.h"
#include "main/entry/drag_drop.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/frame_attachments.h"
#include "main/storage/frame_memos.h"
#include "platform/Corvell/corvell.h"
#include <algorithm>

std::vector<int> DraggedFrames(const ABM_WND *a)
{
    std::vector<int> frames;
    if (a->nFocus >= 0 && a->nFocus < a->nNum && HasFrameImage(a, a->nFocus)) frames.push_back(a->nFocus);
    for (int i = 0; a->lpSelFrame && i < a->nSelFrame; ++i) {
        int f = a->lpSelFrame[i];
        if (f >= 0 && f < a->nNum && std::find(frames.begin(), frames.end(), f) == frames.end()) frames.push_back(f);
    }
    std::sort(frames.begin(), frames.end());
    return frames;
}

std::vector<std::wstring> BuildFrameDragList(ABM_WND *a, int bMemo, int bCompanions)
{
    std::vector<std::wstring> list;
    if (!a || !a->lpFrame) return list;
    wchar_t p[MAX_PATH];
    for (int k : DraggedFrames(a)) {
        if (bMemo) {
            // The photo information when the album shows it, else the memo: a frame without
            // it (a drawing's information, an empty memo) cancels the whole drag.
            bool ok = a->XmlView ? IsFrameXmlPhoto(a, k) && GetFrameXmlPath(a, k, p)
                                 : HasFrameMemo(a, k) && GetFrameTxtPath(a, k, p);
            if (!ok) return {};
            list.push_back(p);
            continue;
        }
        if (!HasFrameImage(a, k) || !GetFrameFilePath(a, k, p)) continue;
        list.push_back(p);
        if (!bCompanions) continue;
        const ABM_FRAME &f = a->lpFrame[k];
        if (GetFrameFlag(&f, FRMFLAG_SOUND) && GetFrameWavPath(a, k, p) && (CheckFileExistence(p) != 0)) list.push_back(p);
        if (GetFrameFlag(&f, FRMFLAG_MEMO) && GetFrameTxtPath(a, k, p) && (CheckFileExistence(p) != 0)) list.push_back(p);
        if (GetFrameXmlPath(a, k, p) && (CheckFileExistence(p) != 0)) list.push_back(p);
    }
    return list;
}

void FreeFrameDragList(ABM_WND *a)
{
    if (ABM_VIEW *v = GetAbmView(a)) {
        FreePtr(&v->lpDragFiles);
        v->nDragFiles = 0;
    }
}

void StartFrameDragOut(ABM_WND *a, int bMemo, int nFrom)
{
    ABM_VIEW *v = GetAbmView(a);
    if (!v || !a->hWnd) return;
    std::vector<std::wstring> files = BuildFrameDragList(a, bMemo, GetKeyState(VK_CONTROL) < 0);
    if (files.empty()) return;
    FreeFrameDragList(a);
    auto *list = static_cast<wchar_t(*)[MAX_PATH]>(AllocPtr(files.size() * sizeof(wchar_t[MAX_PATH])));
    if (!list) return ShowErrorMessage(a->hWnd, IDS_NO_MEMORY);
    for (size_t i = 0; i < files.size(); ++i) lstrcpynW(list[i], files[i].c_str(), MAX_PATH);
    v->lpDragFiles = list;
    v->nDragFiles = int(files.size());
    v->nDragFrame = nFrom >= 0 ? nFrom : a->nFocus;
    v->bDragMemo = bMemo;
    // The drop may come after the drag has returned (a posted WM_DROPFILES): the flag stays
    // until the drop or timer 11 takes it.
    v->bFrameDragRunning = 1;
    HWND hwnd = a->hWnd;
    {
        AbmAnimationPause pause;
        StopAbmLoader(a);
        if (a->nAbmKind == 0) StartAbmItemDrag(hwnd, v->nDragFiles, list[0]);
    }
    if (!IsWindow(hwnd) || !GetAbmView(a)) return;
    if (!g.bViewer && a->nAbmKind == 0 && !SetTimer(hwnd, ABM_TIMER_MOVED_FRAMES, 50, nullptr))
        ShowErrorMessage(hwnd, 1610);
    InvalidateRect(hwnd, nullptr, FALSE);
}

int RemoveMovedFrames(HWND hwnd, ABM_WND *a)
{
    ABM_VIEW *v = GetAbmView(a);
    if (v) v->bFrameDragRunning = 0;
    if (!v || !v->lpDragFiles) return 0;
    Sleep(250);  // the drop target finishes its moves
    int trash = g.set.TrashAbm;
    g.set.TrashAbm = 0;
    bool removed = false;
    for (int i = 0; i < v->nDragFiles; ++i) {
        const wchar_t *file = v->lpDragFiles[i];
        if ((CheckFileExistence(file) != 0)) continue;
        for (int k = 0; a->lpFrame && k < a->nNum; ++k) {
            wchar_t p[MAX_PATH];
            if (!HasFrameImage(a, k) || a->lpFrame[k].dwMediaId || !GetFrameFilePath(a, k, p) || _wcsicmp(p, file))
                continue;
            ABM_WND *self = a;
            // The drop took the picture; what it left of the frame's files (its memo, sound,
            // photo information, drawings) stays in the album folder. The photo moved away, so
            // a drawing that stays keeps its information when its last photo goes.
            FrameFilesKept kept;
            const int before = a->nNum;
            DeleteFrameData(hwnd, &self, k, 1, 0, 1);
            a = self;
            removed = true;
            // Every frame naming the file goes (two link frames may show one outside picture);
            // the next one has come down to this index when this one went.
            if (a->nNum < before) --k;
        }
    }
    g.set.TrashAbm = trash;
    FreeFrameDragList(a);
    return removed;
}
