// The check rules of the selection tree: setting a check, spreading it down, recomputing the
// items above, and turning items whose children are all fixed into fixed ones.
#pragma once
#include "VC_MODULE/Tremmel/sel_tree_item.h"

// Sets the item (2 or 1) and spreads it; a fixed item keeps its state and spreads the sense
// it already has. 1 when the item itself changed.
int SetCheckState(HWND tree, HTREEITEM item, bool on);
void PropagateDown(HWND tree, HTREEITEM item, bool on);
void RecomputeAncestors(HWND tree, HTREEITEM item, bool on);
void FixedPropagation(HWND tree, HTREEITEM item);
// Every descendant is fixed or checked (2 or 3); an item without children counts as checked.
bool AllChecked(HWND tree, HTREEITEM item);
// A click on the check box of an item that is not fixed: unchecks all when everything below
// is checked already, else checks all.
void ToggleCheck(HWND tree, HTREEITEM item);
