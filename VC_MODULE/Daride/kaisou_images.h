// The item pictures of the hierarchy trees, drawn at start so the programs carry no bitmaps:
// six item icons (plain, open, album, photo, album and photo, drag) and five check boxes
// (empty, ticked, group, group ticked, blank).
#pragma once
#include <windows.h>
#include <commctrl.h>

HIMAGELIST MakeKaisouItemImages();
HIMAGELIST MakeKaisouCheckImages();
