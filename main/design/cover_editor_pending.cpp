// Temporary body until the book-cover editor is built (PENDING.md): it never opens, so there is
// no state; a state a test stands in is recognised.
#include "main/design/cover_editor.h"
#include "main/startup/not_ready.h"

namespace {
COVER_EDITOR_STATE *g_editor;
}

COVER_EDITOR_STATE *GetCoverEditorState() { return g_editor; }
void SetCoverEditorStateForTests(COVER_EDITOR_STATE *state) { g_editor = state; }

int RunBookCoverEditor(HWND owner, ABM_WND *, int nMode)
{
    return nMode == 3 ? ShowNotReady(owner) : 0;
}
