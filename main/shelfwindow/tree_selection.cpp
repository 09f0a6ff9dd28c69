// The thumbnail selection of the tree-view pane.
#include "main/shelfwindow/tree_selection.h"
#include "main/shelfwindow/shelf_layout.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/albumcommands/frame_ops.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include <algorithm>
#include <new>

namespace {

// Keeps the list of selected frame indexes and the rules for changing it. The pane's functions
// pass s_sel, the shared focus in g_tvFrame and ValidThumb to the functions ending in In, which
// touch no other selection. SelectTvThumbIn turns away clicks without effect and saves the old
// state, ChangeSelection does the work, and normalizing drops and sorts at the end. Since indexes
// are stored, a deleted frame must be reported through RemoveTvThumbSelection with bShift, or the
// later ones would point one frame too far.
std::vector<int> s_sel;

// Looks up the shown album at each call, so the same index can be valid for one album and not for
// the next.
bool ValidThumb(int i)
{
    ABM_WND *a = g_tvFrame.nSelAbm >= 0 ? ShelfAlbum(g_tvFrame.nSelAbm) : nullptr;
    return a && a->lpFrame && HasFrameImage(a, i);
}

} // namespace

// Does not look for duplicates: ChangeSelection adds a frame only when it is absent or when the
// list has just been emptied.
void NormalizeTvThumbSelectionIn(std::vector<int> &sel, const TvThumbValid &valid)
{
    sel.erase(std::remove_if(sel.begin(), sel.end(), [&](int i) { return !valid(i); }), sel.end());
    std::sort(sel.begin(), sel.end());
}

// From 2, 5, 7, taking out 5 with bShift leaves 2, 6, and without it 2, 7. Frames after i move
// down even when i itself was not selected. The order stays ascending.
bool RemoveTvThumbSelectionIn(std::vector<int> &sel, int i, bool bShift)
{
    if (sel.empty()) return false;
    auto at = std::find(sel.begin(), sel.end(), i);
    if (at != sel.end()) sel.erase(at);
    if (bShift)
        for (int &k : sel)
            if (k > i) --k;
    return true;
}

namespace {

bool ChangeSelection(std::vector<int> &sel, int &focus, int a, bool ctrl, const TvThumbValid &valid)
{
    if (ctrl) {
        if (!valid(a)) return false;
        auto at = std::find(sel.begin(), sel.end(), a);
        size_t i = size_t(at - sel.begin());
        // With 3 and 6 selected and the focus on 4, a Ctrl click on 4 moves the focus to 3 and
        // leaves 6 selected. The new focus is read before its entry is erased.
        if (at == sel.end() && a == focus && !sel.empty()) {
            // The focused frame cannot leave: the focus goes to the first selected frame instead.
            focus = sel[0];
            i = 0;
        }
        if (i < sel.size()) {
            sel.erase(sel.begin() + long(i));
            if (sel.empty()) return false;
            sel.shrink_to_fit();
        } else {
            sel.push_back(a);
        }
    } else {
        sel.clear();
        // The range takes in the clicked frame but not the focused one. With the focus on 4, a
        // click on 7 gives 5, 6, 7 and a click on 1 gives 1, 2, 3.
        const int n = a < focus ? focus - a : a - focus;
        const int from = a < focus ? a : focus + 1;
        for (int k = from; k < from + n; ++k)
            if (valid(k)) sel.push_back(k);
    }
    NormalizeTvThumbSelectionIn(sel, valid);
    return true;
}

} // namespace

bool SelectTvThumbIn(std::vector<int> &sel, int &focus, int a, bool shift, bool ctrl, bool viewer,
                     const TvThumbValid &valid)
{
    if (viewer || shift == ctrl || (a == focus && !ctrl)) return false;
    // A list that cannot grow leaves the selection and the focus as they were.
    std::vector<int> before;
    const int focusBefore = focus;
    // Tells whether the copy was completed. If the copying itself ran out of memory, the selection
    // is still untouched and must not be swapped with the unfinished copy.
    bool kept = false;
    try {
        before = sel;
        kept = true;
        return ChangeSelection(sel, focus, a, ctrl, valid);
    } catch (const std::bad_alloc &) {
        if (kept) sel.swap(before);
        focus = focusBefore;
        ShowErrorMessage(GetFocus(), IDS_NO_MEMORY);
        return false;
    }
}

bool HasTvThumbSelection() { return !s_sel.empty(); }
bool IsValidTvThumb(int i) { return ValidThumb(i); }
bool IsTvThumbSelected(int i) { return std::find(s_sel.begin(), s_sel.end(), i) != s_sel.end(); }
// Swapping with an empty list also gives the memory back, which clear would not do.
void ClearTvThumbSelection() { std::vector<int>().swap(s_sel); }
bool NormalizeTvThumbSelection()
{
    if (s_sel.empty()) return false;
    NormalizeTvThumbSelectionIn(s_sel, ValidThumb);
    return true;
}
// The reference is to the live list, so its contents change with the next click or removal.
const std::vector<int> &GetTvThumbSelection() { return s_sel; }

// The focus goes in by reference, so a Ctrl click on the focused frame can move g_tvFrame.nFocus.
bool SelectTvThumb(int a, bool shift, bool ctrl)
{
    return SelectTvThumbIn(s_sel, g_tvFrame.nFocus, a, shift, ctrl, g.bViewer != 0, ValidThumb);
}

bool RemoveTvThumbSelection(int i, bool bShift) { return RemoveTvThumbSelectionIn(s_sel, i, bShift); }

bool GetTvThumbFilePath(wchar_t *pszPath, int i)
{
    if (!pszPath) return false;
    pszPath[0] = 0;
    ABM_WND *a = g_tvFrame.hwndFrame && g_tvFrame.nSelAbm >= 0 ? ShelfAlbum(g_tvFrame.nSelAbm) : nullptr;
    if (!a || !a->lpFrame || i < 0 || i >= a->nNum) return false;
    // A lookup that succeeds but yields an empty path also counts as failure.
    return GetFrameFilePath(a, i, pszPath) && pszPath[0];
}
