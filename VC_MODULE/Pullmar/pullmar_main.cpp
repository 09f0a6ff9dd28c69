// Pullmar.exe: looks for an updater of the installed program and records it for the next start.
#include "VC_MODULE/Pullmar/pullmar.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int)
{
    return RunPullmar(GetCommandLineW(), GetUpdater);
}
