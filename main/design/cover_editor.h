// What other subsystems see of the book-cover editor and the design wizards.
#pragma once
#include <windows.h>

struct ABM_WND;

struct COVER_EDITOR_STATE {
    HWND hwndBack, hwndNext, hwndAddImage, hwndAddText;
};

// The open cover editor, none while it is closed.
COVER_EDITOR_STATE *GetCoverEditorState();
void SetCoverEditorStateForTests(COVER_EDITOR_STATE *state);
// A window of the design wizards: its class, or its parent's, begins with "TAVR_WIZ_".
BOOL IsWizardWindow(HWND hwnd);
// The book-cover editor for the album with its own modal loop; it runs for mode 3 only,
// outside viewer and auto-play modes, with a writable data folder. 1 when it ran.
int RunBookCoverEditor(HWND owner, ABM_WND *abm_w, int nMode);
