#include "main/storage/bookshelf_view.h"
#include "main/startup/globals.h"

namespace {
int s_treeMode;
}  // namespace

int IsTreeViewMode() { return s_treeMode; }
void SetTreeViewMode(int bOn) { s_treeMode = bOn ? 1 : 0; }

void ClampShelfScrollPos(int max)
{
    if (g.bks.nScrollPos > max) g.bks.nScrollPos = max;
    if (g.bks.nScrollPos < 0) g.bks.nScrollPos = 0;
}

void ClampBksCurrentAlbum(int nAlbums)
{
    if (g.bks.nFocusAbm >= nAlbums) g.bks.nFocusAbm = nAlbums - 1;
    if (g.bks.nFocusAbm < 0) g.bks.nFocusAbm = 0;
}
