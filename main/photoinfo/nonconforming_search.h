// The search of the pictures that do not conform to the delivery standard (for the standards
// that know it, the edited or processed pictures), its results dialog, and the dialog of the
// rules that replace prohibited characters.
#pragma once
#include <windows.h>
#include "main/photoinfo/image_search.h"

struct ABM_WND;

// Searches the album (every album when null); nonzero when a search ran, with the number of
// hits in *pnHits; the hits are kept until FreeNonconformingHits.
int SearchNonconformingImages(HWND owner, ABM_WND *abm_w, int *pnHits);
// "EXECSEARCHDIALOG" with the kept hits, without owner window.
void ShowNonconformingHits();
void FreeNonconformingHits();
// "EXECSEARCHDIALOG" with the reasons, over a list the caller collected (the insertion job's
// check of the pictures it took in): the list is copied in place of any search's hits and
// freed again when the dialog closes.
void ShowNonconformingHitList(const NONCONFORMING_HIT *hits, int nHits);
// "IDD_KINSOKU_DLGRULE".
INT_PTR CALLBACK KinsokuRuleListDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp);
