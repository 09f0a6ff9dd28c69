// Temporary bodies until subsystem 22 lands (PENDING.md): no pack of these kinds is recognised,
// so nothing is installed; the cover editor says that it is not available yet.
#include "main/design/design_packs.h"
#include "main/startup/not_ready.h"

BOOL IsTotalDesignFile(const wchar_t *) { return FALSE; }
int InstallTotalDesignFile(HWND owner, const wchar_t *) { return ShowNotReady(owner); }
BOOL IsAlbumDesignFile(const wchar_t *) { return FALSE; }
int InstallAlbumDesignFile(HWND owner, const wchar_t *) { return ShowNotReady(owner); }
BOOL IsWizardDesignFile(const wchar_t *) { return FALSE; }
int InstallWizardDesignFile(HWND owner, const wchar_t *) { return ShowNotReady(owner); }
BOOL IsPackedCoverFile(const wchar_t *) { return FALSE; }
int InstallPackedCoverFile(HWND owner, const wchar_t *) { return ShowNotReady(owner); }

BOOL ReadAlbumTagFile(const wchar_t *, wchar_t *text)
{
    if (text) text[0] = 0;
    return FALSE;
}

int RunBookCoverEditor(HWND owner, ABM_WND *, int nMode)
{
    return nMode == 3 ? ShowNotReady(owner) : 0;
}
