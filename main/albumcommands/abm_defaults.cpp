// The built-in defaults of an album record.
#include "main/albumcommands/abm_defaults.h"
#include "main/albumcommands/abm_strings.h"
#include "main/startup/globals.h"
#include "main/storage/abm_wnd.h"
#include "platform/Corvell/corvell.h"

// The assignment overwrites pointers such as lpFrame without freeing them, so a record that owns
// frames must release them beforehand.
void InitAbmWnd(ABM_WND *abm_w)
{
    *abm_w = ABM_WND{};
    abm_w->nNum = 6;
    // Frame indexes start at 0, so -1 means no selection.
    abm_w->nSelect = -1;
    abm_w->nLayout = 7;
    abm_w->AbmSfc = 3;
    abm_w->HideSldr = 1;
    abm_w->bBgmOnOpen = 1;
    abm_w->FixThumb = 1;
    abm_w->DspIco = 1;
    abm_w->ThumbType = 1;
    abm_w->nZoom = 125;
    lstrcpynW(abm_w->szName, LoadMyString(g.hInst, IDS_NEW_ALBUM_TITLE), ARRAYSIZE(abm_w->szName));
    GetDefAbmTxtFont(&abm_w->AbmTxtF);
    GetDefAbmBkTitleFont(&abm_w->AbmBkTtlF);
}
