// Facts of an album record and its built-in defaults.
#include "main/storage/abm_facts.h"
#include "main/startup/globals.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "platform/Corvell/corvell.h"

int GetAbmIndex(const ABM_WND *abm_w)
{
    const ABM_WND *first = static_cast<const ABM_WND *>(g.lpAbm);
    if (!abm_w || !first || abm_w < first || abm_w >= first + g.nAbm) return -1;
    return int(abm_w - first);
}

int HasFrameImage(const ABM_WND *abm_w, int n)
{
    if (GetAbmIndex(abm_w) < 0 || !abm_w->lpFrame || n < 0 || n >= abm_w->nNum) return 0;
    const ABM_FRAME &f = abm_w->lpFrame[n];
    if (f.hImage) return 1;
    // A link frame holds its picture when its photo-information file can be named.
    if (f.nKind == ABM_KIND_LINK) {
        wchar_t xml[MAX_PATH];
        return GetFrameXmlPath(abm_w, n, xml) && lstrlenW(xml) >= 8;
    }
    // A picture whose thumbnail is still to be made is a picture all the same.
    return f.szFile[0] != 0;
}

void ClearFrameKeepingPlace(ABM_WND *abm_w, int nFrame)
{
    ABM_FRAME &f = abm_w->lpFrame[nFrame];
    const ABM_FRAME keep = f;
    f = ABM_FRAME{};
    f.nPage = keep.nPage;
    f.rcFrame = keep.rcFrame;
    f.rcMemo = keep.rcMemo;
    f.lfMemo = keep.lfMemo;
    f.crMemo = keep.crMemo;
    f.hCell = keep.hCell;
}

void InitAbmWnd(ABM_WND *abm_w)
{
    *abm_w = ABM_WND{};
    abm_w->nNum = 6;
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

int CheckAbmLinkFolder(ABM_WND *abm_w)
{
    if (!abm_w || !abm_w->szLinkDir[0]) return 0;
    if (CheckFileExistence(abm_w->szLinkDir) != 2) {
        wchar_t root[4] = {abm_w->szLinkDir[0], L':', L'\\', 0};
        // A folder of a fixed drive that is gone is gone; one on a medium may come back.
        if (abm_w->szLinkDir[1] == L':' && MyGetDriveType(root) == DRIVE_FIXED) abm_w->szLinkDir[0] = 0;
    }
    return abm_w->szLinkDir[0] != 0;
}
