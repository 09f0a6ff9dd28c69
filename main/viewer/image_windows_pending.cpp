// Temporary body until the image windows are built (PENDING.md).
#include "main/viewer/image_windows.h"

void DestroyAllImageWindows() {}
void CloseImageWindowsOfAlbums(int, int) {}
void RenumberImageWindowAlbums(int, int) {}
