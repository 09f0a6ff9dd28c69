// The album skin: the desk, page surfaces, page curls, focus marks and caption-button cells the
// album windows draw with, loaded with the bookshelf window and again after a display change.
#pragma once

// Loads the album skin; nonzero on success. The album-animation thread starts after it.
int LoadAlbumDesign();
// Releases the album skin.
void FreeAlbumDesign();

#include <windows.h>
// The album design's desk picture, kept while the skin is loaded; its size in *pSize.
HBITMAP GetAlbumDeskBitmap(SIZE *pSize);
// The close-button picture "CLOSEIMG" the full-screen view draws, with its size.
HBITMAP GetCloseImgBitmap(SIZE *pSize);
