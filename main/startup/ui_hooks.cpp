/*
 * Holds the callbacks that windows register and calls them for the shared services, which thus
 * need no window code. An unset closer does nothing, and an unset finder, or one returning null,
 * gives g.hwndMain.
 */
#include "main/startup/ui_hooks.h"
#include "main/startup/globals.h"
#include <iterator>

namespace {

int (*s_closeBalloon)();
int (*s_windowTests[16])(HWND);
int s_nWindowTests;
HWND (*s_findMain)();

} // namespace

void SetBalloonHelpCloser(int (*pfnClose)()) { s_closeBalloon = pfnClose; }

void CloseShownBalloonHelp()
{
    if (s_closeBalloon) s_closeBalloon();
}

void AddProgramWindowTest(int (*pfnTest)(HWND))
{
    if (!pfnTest) return;
    for (int i = 0; i < s_nWindowTests; ++i)
        if (s_windowTests[i] == pfnTest) return;
    // A test registered twice is kept once; with all 16 slots taken, a further one is ignored.
    if (s_nWindowTests < int(std::size(s_windowTests))) s_windowTests[s_nWindowTests++] = pfnTest;
}

bool IsRegisteredProgramWindow(HWND hwnd)
{
    for (int i = 0; i < s_nWindowTests; ++i)
        if (s_windowTests[i](hwnd)) return true;
    return false;
}

void SetMainWindowFinder(HWND (*pfnFind)()) { s_findMain = pfnFind; }

HWND GetProgramMainWindow()
{
    HWND h = s_findMain ? s_findMain() : nullptr;
    return h ? h : g.hwndMain;
}
