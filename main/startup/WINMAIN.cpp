// Entry of ORVANTE.BIN.
#include "main/startup/placeholder_window.h"

int WINAPI wWinMain(HINSTANCE hInst, HINSTANCE, LPWSTR, int nCmdShow)
{
    return RunPlaceholderWindow(hInst, nCmdShow);
}
