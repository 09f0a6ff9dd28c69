// What the shared services ask of the windows above them. Each window hands its answer over
// when it comes into being, so that the services themselves include no window.
#pragma once
#include <windows.h>

// The balloon help's closing: a shown balloon goes before a progress display or a modal step.
void SetBalloonHelpCloser(int (*pfnClose)());
void CloseShownBalloonHelp();

// A test that a kind of the program's windows answers (its buttons, panes and frames):
// IsProgramWindow asks every test handed over, besides the window classes it knows itself.
void AddProgramWindowTest(int (*pfnTest)(HWND hwnd));
bool IsRegisteredProgramWindow(HWND hwnd);

// The window that stands for the program when a shared step ends its modal state and gives the
// activation back: the tree-view frame while the bookshelf is shown as a tree (the finder the
// frame hands over then gives it), else the bookshelf window.
void SetMainWindowFinder(HWND (*pfnFind)());
HWND GetProgramMainWindow();
