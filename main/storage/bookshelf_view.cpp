#include "main/storage/bookshelf_view.h"

namespace {
int s_treeMode;
}  // namespace

int IsTreeViewMode() { return s_treeMode; }
void SetTreeViewMode(int bOn) { s_treeMode = bOn ? 1 : 0; }
