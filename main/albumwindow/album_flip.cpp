// Pages turn without a 3-D flip: the optional flip library is not part of this program.
#include "main/albumwindow/album_window.h"

int LoadD3DFlip() { return 0; }
void EndD3DFlip(int) {}
