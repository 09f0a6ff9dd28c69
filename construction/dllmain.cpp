// CALDRIX.DLL entry point.
#include <windows.h>

extern "C" void CaldrixSetModule(HINSTANCE);

BOOL WINAPI DllMain(HINSTANCE hinst, DWORD reason, LPVOID)
{
    // Stored at process attach, so CaldrixModule can return this DLL's handle from then on.
    if (reason == DLL_PROCESS_ATTACH) {
        CaldrixSetModule(hinst);
        DisableThreadLibraryCalls(hinst);
    }
    return TRUE;
}
