// What other subsystems see of the book-cover editor and the design wizards.
#pragma once
#include <windows.h>

struct COVER_EDITOR_STATE {
    HWND hwndBack, hwndNext, hwndAddImage, hwndAddText;
};

// The open cover editor, none while it is closed.
COVER_EDITOR_STATE *GetCoverEditorState();
void SetCoverEditorStateForTests(COVER_EDITOR_STATE *state);
// A window of the design wizards: its class, or its parent's, begins with "TAVR_WIZ_".
BOOL IsWizardWindow(HWND hwnd);
