// Lintaro3.exe: the sorting-information editor of the newer camera generation.
#include "VC_MODULE/Lintaro2/pesk_app.h"
#include "VC_MODULE/Lintaro3/lintaro3_dlg.h"

using CLintaro3App = CPeskApp<CLintaro3Dlg>;

int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE, LPWSTR, int)
{
    CLintaro3App app;
    return app.Run(hInstance);
}
