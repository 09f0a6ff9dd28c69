// The thumbnail selection of the tree-view pane: frames selected besides the focused one, kept
// ascending, changed by Ctrl (toggle) and Shift (range) clicks. The rules work on a plain list,
// so that they can be checked alone; `valid` tells the frames that hold a picture.
#pragma once
#include <functional>
#include <vector>

using TvThumbValid = std::function<bool(int)>;

// A Ctrl or Shift click on frame a; true when the selection changed. Nothing changes in viewer
// mode, without either key, with both, or for a Shift click on the focused frame. When the list
// cannot grow the user is told there is no memory left and nothing changes.
bool SelectTvThumbIn(std::vector<int> &sel, int &focus, int a, bool shift, bool ctrl, bool viewer,
                     const TvThumbValid &valid);
// Only valid frames, ascending.
void NormalizeTvThumbSelectionIn(std::vector<int> &sel, const TvThumbValid &valid);
// Takes frame i out of the list; with bShift (frame i was deleted) the frames after it move
// down by one. False when the list is empty.
bool RemoveTvThumbSelectionIn(std::vector<int> &sel, int i, bool bShift);

// The pane's own selection.
bool HasTvThumbSelection();
// Frame i of the shown album is loaded and holds a picture.
bool IsValidTvThumb(int i);
// Only valid frames, ascending; false when nothing is selected.
bool NormalizeTvThumbSelection();
bool IsTvThumbSelected(int i);
void ClearTvThumbSelection();
const std::vector<int> &GetTvThumbSelection();
bool SelectTvThumb(int a, bool shift, bool ctrl);
bool RemoveTvThumbSelection(int i, bool bShift);
// The full path of frame i's file in the shown album (empty first); false without the frame
// window, when the album's frames are not loaded, or for a frame without a file.
bool GetTvThumbFilePath(wchar_t *pszPath, int i);
