// What the bookshelf storage uses of the image windows.
#pragma once

// Destroys every image window, the last one first.
void DestroyAllImageWindows();
// Closes the image windows of albums first ... last.
void CloseImageWindowsOfAlbums(int first, int last);
// After album a moved to place b: every image window's album index and file path follow.
void RenumberImageWindowAlbums(int a, int b);
