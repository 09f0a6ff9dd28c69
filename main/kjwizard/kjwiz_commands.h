// Commands of the wizard's page controls (the frame handles its own buttons).
#pragma once
#include <windows.h>

// 1 when a focus notification showed its guidance, -1 when the hierarchy tool could not
// run, else 0.
int KjWizPageCommand(HWND frame, int nCtrlId, int nCode);
// The folder of the master-code database the selection dialogs and record imports use.
const wchar_t *KjWizCodeFolder();
