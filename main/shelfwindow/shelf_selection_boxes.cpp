// The albums of closed BOXes joining the shelf selection for one command, and leaving it again.
#include "main/shelfwindow/shelf_layout.h"
#include "main/shelfwindow/shelf_state.h"
#include "main/startup/globals.h"
#include "main/storage/box_profile.h"
#include "main/storage/box_profile_ranges.h"
#include "platform/Corvell/corvell.h"

namespace {

bool InSelection(int i) { return i == g.bks.nFocusAbm || IsAlbumSelected(i); }

bool Append(int **list, int *n, int value)
{
    void *p = ReAllocPtr(*list, sizeof(int) * size_t(*n + 1));
    if (!p) return false;
    *list = static_cast<int *>(p);
    (*list)[(*n)++] = value;
    return true;
}

} // namespace

int GetShelfFocusedBox()
{
    wchar_t path[MAX_PATH];
    GetBoxProfPath(path, MAX_PATH);
    BOX_POS pos = {};
    if (!FindBoxOfAlbum(path, g.bks.nFocusAbm, &pos) || IsBoxOpen(pos.nBox)) return 0;
    return pos.nBox;
}

// Only the focused album selected: the albums of the focused BOX join it. Further albums
// selected: with the flag, each closed BOX whose first album is selected joins with all its
// albums; without it the selection stays as the user made it.
int SelectAlbumsInBoxes(int flag, int **ppAdded, int *pnAdded)
{
    *ppAdded = static_cast<int *>(AllocPtr(0));
    *pnAdded = 0;
    if (!*ppAdded || !g_shelf.pAbmSelect) return 0;
    const bool further = IsAlbumMultiSelected() != FALSE;
    if (further && !flag) return 0;
    wchar_t path[MAX_PATH];
    GetBoxProfPath(path, MAX_PATH);
    const int focused = further ? 0 : GetShelfFocusedBox();
    if (!further && !focused) return 0;
    int boxes = GetBoxCount(path);
    for (int b = 1; b <= boxes; ++b) {
        int first = 0, count = 0;
        if (!GetBoxAbmRange(path, b, &first, &count) || count <= 0) continue;
        bool take = further ? !IsBoxOpen(b) && InSelection(first) : b == focused;
        if (!take) continue;
        for (int i = first; i < first + count && i < g.nAbm; ++i) {
            if (InSelection(i)) continue;
            if (!Append(&g_shelf.pAbmSelect, &g_shelf.nAbmSelect, i)) break;
            if (!Append(ppAdded, pnAdded, i)) {
                --g_shelf.nAbmSelect;
                break;
            }
        }
    }
    SortAlbumSelection();
    return *pnAdded;
}

void UnselectAlbumList(int **ppList, int *pnCount)
{
    if (!ppList || !*ppList) return;
    int kept = 0;
    for (int i = 0; i < g_shelf.nAbmSelect; ++i) {
        bool added = false;
        for (int k = 0; k < *pnCount; ++k)
            if ((*ppList)[k] == g_shelf.pAbmSelect[i]) added = true;
        if (!added) g_shelf.pAbmSelect[kept++] = g_shelf.pAbmSelect[i];
    }
    g_shelf.nAbmSelect = kept;
    FreePtr(ppList);
    *pnCount = 0;
}
