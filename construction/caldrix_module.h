// Module-wide facts of CALDRIX.DLL, for its own sources only.
#pragma once
#include <windows.h>

// The DLL's own module handle (resources, program folder). Tests that link the library's
// code statically get the executable's handle.
HINSTANCE CaldrixModule();
