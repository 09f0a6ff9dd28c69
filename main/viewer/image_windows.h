// What the bookshelf storage, the album windows and the window capture use of the image
// windows: closing them, following a moved album, finding a record and painting it.
#pragma once
#include <windows.h>
#include "main/viewer/img_paint.h"
#include "main/viewer/img_wnd.h"

// Destroys every image window, the last one first.
void DestroyAllImageWindows();
// Destroys the image windows showing frames of albums first ... last (either order, clamped to
// the album array).
void CloseImageWindowsOfAlbums(int first, int last);
// After album a moved to place b (the albums between shifting by one): every image window's
// album index and file path follow.
void RenumberImageWindowAlbums(int a, int b);
