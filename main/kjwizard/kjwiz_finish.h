// The finishing steps of the wizard.
#pragma once
#include <windows.h>

// The last input page of a stored bookshelf: writes and closes; 0 (the page stays on failure).
int FinishStoredBookshelf(int nPage, int nPlanFlag);
// Puts the history values of a finishing page (or of 260: every set) at the top of their
// sections of the program profile.
void PushHistoriesOf(int nPage);
// Next on page 260: 0 after the wizard closed, 1 when it stays open.
int FinishNewBookshelf(int nPlanFlag);
// Starts the hierarchy information program and waits; 1 when it ended with exit code 0, else
// 0 after saying so (also when it could not be started).
int RunHierarchyInfoTool(HWND frame);
// 1 when the blackboard connector is installed (its program into path, MAX_PATH).
int IsConnectorInstalled(HWND owner, wchar_t *path, int *pDownloadPage);
