// Entry of ORVANTE.BIN.
#include "main/entry/init_app.h"

int WINAPI wWinMain(HINSTANCE hInst, HINSTANCE, LPWSTR cmdLine, int)
{
    // A result of zero or below ends the program without calling ExitApplication.
    if (InitApplication(hInst, cmdLine) <= 0) return 0;
    int result = MessageLoop();
    ExitApplication();
    return result;
}
