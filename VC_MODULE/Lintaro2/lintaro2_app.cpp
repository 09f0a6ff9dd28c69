// Lintaro2.exe: the sorting-information editor of the older camera generation.
#include "VC_MODULE/Lintaro2/lintaro2_dlg.h"
#include "VC_MODULE/Lintaro2/pesk_app.h"

using CLintaro2App = CPeskApp<CLintaro2Dlg>;

int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE, LPWSTR, int)
{
    CLintaro2App app;
    return app.Run(hInstance);
}
