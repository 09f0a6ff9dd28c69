/*
 * Keeps the DLL's instance handle; until one is set, callers get the executable's.
 */
#include "construction/caldrix_module.h"

static HINSTANCE s_hModule;

extern "C" void CaldrixSetModule(HINSTANCE h) { s_hModule = h; }

HINSTANCE CaldrixModule() { return s_hModule ? s_hModule : GetModuleHandleW(nullptr); }
