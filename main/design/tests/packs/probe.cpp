// A pack that would leave a trace if anything ran it: its entry point writes a file into the
// temporary folder, so a test can tell that reading its export table and resources ran nothing.
#include <windows.h>

extern "C" __declspec(dllexport) int AlbumResourceMarkerProc() { return 0; }
extern "C" __declspec(dllexport) int TolvarTotalDesignMarkerProc() { return 0; }
extern "C" __declspec(dllexport) int PcResourceMarkerProc() { return 0; }

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        wchar_t path[MAX_PATH];
        DWORD n = GetTempPathW(MAX_PATH, path);
        if (n && n < MAX_PATH - 32) {
            lstrcatW(path, L"orv_design_pack_ran.txt");
            HANDLE h = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
            if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
        }
    }
    return TRUE;
}
