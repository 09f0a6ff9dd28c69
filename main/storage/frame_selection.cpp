// The frame multi-selection of an album.
#include "main/storage/frame_selection.h"
#include "main/storage/abm_facts.h"

#include <algorithm>

#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/album_animation_thread.h"

namespace {

constexpr UINT kMsgNoMemory = IDS_NO_MEMORY;

// The list block sized for n entries. The block of an open album window exists from the
// first change on; a failed resize leaves the old block and its entries untouched.
bool ResizeSelection(ABM_WND *a, int n)
{
    void *p = ReAllocPtr(a->lpSelFrame, size_t(n) * sizeof(int));
    if (!p) return false;
    a->lpSelFrame = static_cast<int *>(p);
    return true;
}

bool Listed(const ABM_WND *a, int nFrame)
{
    for (int i = 0; i < a->nSelFrame; ++i)
        if (a->lpSelFrame[i] == nFrame) return true;
    return false;
}

void EraseAt(ABM_WND *a, int i)
{
    std::copy(a->lpSelFrame + i + 1, a->lpSelFrame + a->nSelFrame, a->lpSelFrame + i);
    --a->nSelFrame;
}

bool Append(HWND owner, ABM_WND *a, int nFrame)
{
    if (!ResizeSelection(a, a->nSelFrame + 1)) {
        ShowErrorMessage(owner, kMsgNoMemory);
        return false;
    }
    a->lpSelFrame[a->nSelFrame++] = nFrame;
    return true;
}

bool CanChange(const ABM_WND *a, int nFrame, BOOL bShift, BOOL bCtrl)
{
    if (!a->hWnd || g.bViewer || a->nAbmKind != 0) return false;
    if (!bShift == !bCtrl) return false;
    if (nFrame < 0 || nFrame >= a->nNum || a->nFocus < 0 || a->nFocus >= a->nNum) return false;
    if (!HasFrameImage(a, a->nFocus)) return false;
    if (nFrame == a->nFocus && !bCtrl) return false;
    return true;
}

// Ctrl: toggles the clicked frame. Returns -1 when the list became empty (result 0, no
// repaint), 0 on failure, 1 when changed.
int ToggleFrame(HWND owner, ABM_WND *a, int nFrame)
{
    if (!HasFrameImage(a, nFrame)) return 0;
    if (nFrame == a->nFocus) {
        // The focused frame never enters the list: with others listed the first of them takes
        // the focus; alone it stays the single selected frame.
        if (a->nSelFrame == 0) return 0;
        a->nFocus = a->lpSelFrame[0];
        EraseAt(a, 0);
        if (!ResizeSelection(a, a->nSelFrame)) return ShowErrorMessage(owner, kMsgNoMemory), 0;
        return 1;
    }
    for (int i = 0; i < a->nSelFrame; ++i) {
        if (a->lpSelFrame[i] != nFrame) continue;
        EraseAt(a, i);
        if (a->nSelFrame == 0) return -1;
        if (!ResizeSelection(a, a->nSelFrame)) return ShowErrorMessage(owner, kMsgNoMemory), 0;
        return 1;
    }
    return Append(owner, a, nFrame) ? 1 : 0;
}

// Shift: the range between the focus and the clicked frame, the focus itself left out.
int SelectRange(HWND owner, ABM_WND *a, int nFrame)
{
    a->nSelFrame = 0;
    int from = nFrame < a->nFocus ? nFrame : a->nFocus + 1;
    int to = nFrame < a->nFocus ? a->nFocus - 1 : nFrame;
    for (int j = from; j <= to; ++j)
        if (HasFrameImage(a, j) && !Append(owner, a, j)) return 0;
    return 1;
}

} // namespace

int HasAbmMultiSelection(const ABM_WND *abm_w)
{
    return abm_w && abm_w->hWnd && abm_w->lpSelFrame && abm_w->nSelFrame > 0 ? 1 : 0;
}

int IsAbmFrameSelected(const ABM_WND *abm_w, int nFrame)
{
    return HasAbmMultiSelection(abm_w) && Listed(abm_w, nFrame) ? 1 : 0;
}

int GetAbmSelectedFrame(const ABM_WND *abm_w, int n)
{
    bool multi = HasAbmMultiSelection(abm_w);
    int count = 0;
    for (int j = 0; j < abm_w->nNum; ++j) {
        if (j == abm_w->nFocus) ++count;
        if (multi && Listed(abm_w, j)) ++count;
        if (count >= n + 1) return j;
    }
    return 0;
}

void ClearAbmSelection(ABM_WND *abm_w)
{
    {
        AbmAnimationPause pause;
        abm_w->nSelFrame = 0;
        if (abm_w->lpSelFrame) ResizeSelection(abm_w, 0);
    }
    if (abm_w->hWnd) InvalidateRect(abm_w->hWnd, nullptr, FALSE);
}

int RemoveAbmSelection(ABM_WND *abm_w, int nFrame, BOOL bDeleted)
{
    if (!HasAbmMultiSelection(abm_w)) return 0;
    AbmAnimationPause pause;
    for (int i = 0; i < abm_w->nSelFrame; ++i) {
        if (abm_w->lpSelFrame[i] == nFrame) EraseAt(abm_w, i--);
        else if (bDeleted && abm_w->lpSelFrame[i] > nFrame) --abm_w->lpSelFrame[i];
    }
    return 1;
}

int NormalizeAbmSelection(ABM_WND *abm_w)
{
    if (!abm_w->lpSelFrame) return 1;
    AbmAnimationPause pause;
    int *first = abm_w->lpSelFrame, *last = first + abm_w->nSelFrame;
    last = std::remove_if(first, last, [&](int k) {
        return k < 0 || k >= abm_w->nNum || k == abm_w->nFocus || !HasFrameImage(abm_w, k);
    });
    std::sort(first, last);
    last = std::unique(first, last);
    abm_w->nSelFrame = int(last - first);
    return ResizeSelection(abm_w, abm_w->nSelFrame) ? 1 : 0;
}

int ChangeAbmSelectionList(HWND owner, ABM_WND *abm_w, int nFrame, BOOL bShift, BOOL bCtrl)
{
    if (!abm_w || !CanChange(abm_w, nFrame, bShift, bCtrl)) return 0;
    AbmAnimationPause pause;
    if (!abm_w->lpSelFrame && !ResizeSelection(abm_w, 0)) return ShowErrorMessage(owner, kMsgNoMemory), 0;
    int r = bCtrl ? ToggleFrame(owner, abm_w, nFrame) : SelectRange(owner, abm_w, nFrame);
    if (r == 1 && !NormalizeAbmSelection(abm_w)) r = 0;
    return r == 1 ? 1 : 0;
}
