// Stopping the image-loader threads of a run of albums.
#pragma once

// Stops the image-loader threads of the albums from min(a, b) to max(a, b), both ends lowered
// to the last album. The album array's add, delete and move call it before records move.
void StopAlbumThreads(int a, int b);
