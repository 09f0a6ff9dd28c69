// The thumbnail selection of the tree-view pane: frames selected besides the focused one, kept
// ascending, changed by Ctrl (toggle) and Shift (range) clicks. The rules work on a plain list,
// so that they can be checked alone; `valid` tells the frames that hold a picture.
#pragma once
#include <functional>
#include <vector>

using TvThumbValid = std::function<bool(int)>;

// A Ctrl or Shift click on frame a; true when the selection changed. Nothing changes in viewer
// mode, without either key, with both, or for a Shift click on the focused frame.
bool SelectTvThumbIn(std::vector<int> &sel, int &focus, int a, bool shift, bool ctrl, bool viewer,
                     const TvThumbValid &valid);
// Only valid frames, ascending.
void NormalizeTvThumbSelectionIn(std::vector<int> &sel, const TvThumbValid &valid);

// The pane's own selection.
bool HasTvThumbSelection();
bool IsTvThumbSelected(int i);
void ClearTvThumbSelection();
const std::vector<int> &GetTvThumbSelection();
bool SelectTvThumb(int a, bool shift, bool ctrl);
