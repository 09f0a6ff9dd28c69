// The one-time conversion of a bookshelf in an older data layout, marked by [VURUD] VERUP of its
// profile: "G1" (photo information in the old photo database), "G2" (pictures in the shared
// picture folder) and "V8" (photo-information files in the older element layout).
#pragma once
#include <windows.h>

// Runs the conversion the marker asks for. 0 when an album's profile cannot be read (the
// bookshelf must not open); otherwise 1. The marker and the old data go only when every picture
// reached its album: after a failed move or copy, or an abort, they stay and the conversion
// runs again at the next opening.
int RunBookshelfVersionUp(HWND hwnd);
