// Temporary body until start-up builds the return to the bookshelf choice (PENDING.md).
#include "main/startup/bks_selection.h"

void ReturnToBksSelection(HWND) {}
