// Going back to the bookshelf choice.
#pragma once
#include <windows.h>

// Closes the open bookshelf's windows and lets the user choose a bookshelf again.
void ReturnToBksSelection(HWND owner);
// How many times the open bookshelf was given up for the choice: a step that may abandon the
// bookshelf compares it before and after, and touches nothing of the old one when it moved.
int BksSelectionReturns();
