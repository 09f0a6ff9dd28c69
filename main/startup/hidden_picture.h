// The hidden picture window: a small full-screen animation for those who know the keys.
#pragma once
#include <windows.h>

// Shows the window when one of its two key combinations is held down now (and none is open
// yet). 1 when it was shown.
int ShowEasterEggWindow();
