// Going back to the bookshelf choice.
#pragma once
#include <windows.h>

// Closes the open bookshelf's windows and lets the user choose a bookshelf again.
void ReturnToBksSelection(HWND owner);
