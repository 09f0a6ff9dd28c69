// The item pictures of the hierarchy trees, drawn at start so the programs carry no bitmaps:
// six item icons (plain, open, album, photo, album and photo, drag) and five check boxes
// (empty, ticked, group, group ticked, blank).
#pragma once
#include <windows.h>
#include <commctrl.h>

HIMAGELIST MakeKaisouItemImages();
HIMAGELIST MakeKaisouCheckImages();

// The folder picture of a tree item after an expansion notification (TVN_ITEMEXPANDED): the
// closed picture (0) becomes the open one (1) on expand, the open one closed on collapse,
// and a toggle swaps them; any other picture (a mark of its own) stays.
int KaisouFolderImageAfter(int image, UINT action);
