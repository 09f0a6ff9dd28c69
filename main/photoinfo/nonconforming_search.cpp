// The conformance check as the bookshelf and album windows run it: the search over one album
// or all of them, and the browse dialog that lists the reasons against each picture.
#include "main/photoinfo/nonconforming_search.h"
#include "main/startup/message_boxes.h"

#include "main/photoinfo/image_search.h"
#include "main/startup/globals.h"
#include "platform/Corvell/corvell.h"
#include <cstring>

int SearchNonconformingImages(HWND owner, ABM_WND *abm_w, int *pnHits)
{
    EndSearchState();
    SearchSettings().bAllAbm = abm_w ? 0 : 1;
    const BOOL ran = SearchNonconformingImages(owner, abm_w);
    if (pnHits) *pnHits = ran ? SearchState().nSrchHit : 0;
    return ran ? 1 : 0;
}

void ShowNonconformingHits()
{
    if (SearchState().nSrchHit > 0) DialogBoxParamW(g.hInst, L"EXECSEARCHDIALOG", BoxOwner(nullptr), ExecSearchCheckDlgProc, 0);
}

void FreeNonconformingHits() { EndSearchState(); }

void ShowNonconformingHitList(const NONCONFORMING_HIT *hits, int nHits)
{
    if (!hits || nHits <= 0) return;
    EndSearchState();
    SEARCH_STATE &st = SearchState();
    st.pSrchHit = AllocPtr(sizeof(NONCONFORMING_HIT) * size_t(nHits));
    if (!st.pSrchHit) return;
    memcpy(st.pSrchHit, hits, sizeof(NONCONFORMING_HIT) * size_t(nHits));
    st.nSrchHit = nHits;
    ShowNonconformingHits();
    EndSearchState();
}
