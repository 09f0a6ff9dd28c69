/*
 * Keeps the check images of the tree consistent after a change: the item is set first,
 * PropagateDown then pushes the new sense to its descendants, and RecomputeAncestors last derives
 * the items above from their children. The state lives in the tree itself, as a state image per
 * item and the bFixed flag of the item's record.
 */
#include "VC_MODULE/Tremmel/tremmel_checks.h"

SEL_TREE_ITEM *SelItemRecord(HWND tree, HTREEITEM item)
{
    if (!item) return nullptr;
    TVITEMW tv{};
    tv.mask = TVIF_PARAM | TVIF_HANDLE;
    tv.hItem = item;
    if (!SendMessageW(tree, TVM_GETITEMW, 0, LPARAM(&tv))) return nullptr;
    return reinterpret_cast<SEL_TREE_ITEM *>(tv.lParam);
}

int GetCheck(HWND tree, HTREEITEM item)
{
    // The state image index sits in bits 12 to 15, so 0x2000 reads as 2; the mask drops the other
    // state bits.
    return int((SendMessageW(tree, TVM_GETITEMSTATE, WPARAM(item), TVIS_STATEIMAGEMASK) & TVIS_STATEIMAGEMASK) >> 12);
}

void SetCheck(HWND tree, HTREEITEM item, int state)
{
    TVITEMW tv{};
    tv.mask = TVIF_STATE | TVIF_HANDLE;
    tv.hItem = item;
    tv.stateMask = TVIS_STATEIMAGEMASK;
    tv.state = INDEXTOSTATEIMAGEMASK(state);
    SendMessageW(tree, TVM_SETITEMW, 0, LPARAM(&tv));
}

namespace {

bool IsFixed(HWND tree, HTREEITEM item)
{
    const SEL_TREE_ITEM *r = SelItemRecord(tree, item);
    return r && r->bFixed;
}

bool SpreadsOn(int state) { return state == CHK_ON || state == CHK_PARTLY || state == CHK_ON_GREY; }

} // namespace

int SetCheckState(HWND tree, HTREEITEM item, bool on)
{
    if (!IsFixed(tree, item)) {
        SetCheck(tree, item, on ? CHK_ON : CHK_OFF);
        // The item's own check must be set before this call, which may lower it to CHK_PARTLY.
        // RecomputeAncestors starts at the parent and so keeps that mark.
        PropagateDown(tree, item, on);
        RecomputeAncestors(tree, item, on);
        return 1;
    }
    const bool sense = SpreadsOn(GetCheck(tree, item));
    PropagateDown(tree, item, sense);
    RecomputeAncestors(tree, item, sense);
    return 0;
}

void PropagateDown(HWND tree, HTREEITEM item, bool on)
{
    for (HTREEITEM c = TreeNext(tree, item, TVGN_CHILD); c; c = TreeNext(tree, c, TVGN_NEXT)) {
        if (!IsFixed(tree, c)) {
            SetCheck(tree, c, on ? CHK_ON : CHK_OFF);
        } else {
            const int s = GetCheck(tree, c);
            // A fixed child that cannot follow leaves everything above it partly checked.
            if ((on && s == CHK_OFF_GREY) || (!on && s == CHK_ON_GREY))
                for (HTREEITEM p = TreeNext(tree, c, TVGN_PARENT); p; p = TreeNext(tree, p, TVGN_PARENT))
                    if (!IsFixed(tree, p)) SetCheck(tree, p, CHK_PARTLY);
        }
        // Fixed children are entered too, since items below them may still follow.
        if (TreeNext(tree, c, TVGN_CHILD)) PropagateDown(tree, c, on);
    }
}

void RecomputeAncestors(HWND tree, HTREEITEM item, bool on)
{
    const int plain = on ? CHK_ON : CHK_OFF, grey = on ? CHK_ON_GREY : CHK_OFF_GREY;
    for (HTREEITEM p = TreeNext(tree, item, TVGN_PARENT); p; p = TreeNext(tree, p, TVGN_PARENT)) {
        // Going upwards, each level reads the result just set below it. CHK_PARTLY matches neither
        // value, so one partly checked child makes the items above it partly checked too.
        bool all = true;
        for (HTREEITEM c = TreeNext(tree, p, TVGN_CHILD); c && all; c = TreeNext(tree, c, TVGN_NEXT)) {
            const int s = GetCheck(tree, c);
            all = s == plain || s == grey;
        }
        SetCheck(tree, p, all ? plain : CHK_PARTLY);
    }
}

void FixedPropagation(HWND tree, HTREEITEM item)
{
    for (HTREEITEM it = item; it; it = TreeNext(tree, it, TVGN_PARENT)) {
        bool allFixed = true;
        for (HTREEITEM c = TreeNext(tree, it, TVGN_CHILD); c && allFixed; c = TreeNext(tree, c, TVGN_NEXT))
            allFixed = IsFixed(tree, c);
        // An item without children counts as all fixed.
        if (!allFixed) continue;
        if (SEL_TREE_ITEM *r = SelItemRecord(tree, it)) r->bFixed = 1;
        const int s = GetCheck(tree, it);
        if (s == CHK_OFF) SetCheck(tree, it, CHK_OFF_GREY);
        else if (s == CHK_ON || s == CHK_PARTLY) SetCheck(tree, it, CHK_ON_GREY);
    }
}

bool AllChecked(HWND tree, HTREEITEM item)
{
    for (HTREEITEM c = TreeNext(tree, item, TVGN_CHILD); c; c = TreeNext(tree, c, TVGN_NEXT)) {
        const int s = GetCheck(tree, c);
        if (!IsFixed(tree, c) && s != CHK_ON && s != CHK_PARTLY) return false;
        if (!AllChecked(tree, c)) return false;
    }
    return true;
}

void ToggleCheck(HWND tree, HTREEITEM item)
{
    // A partly checked item whose only unchecked children are fixed counts as fully checked, so a
    // click clears it instead of checking it again.
    const bool off = GetCheck(tree, item) != CHK_OFF && AllChecked(tree, item);
    SetCheck(tree, item, off ? CHK_OFF : CHK_ON);
    PropagateDown(tree, item, !off);
    RecomputeAncestors(tree, item, !off);
}
