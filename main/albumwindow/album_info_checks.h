// Whether a frame's construction photo information holds every item the bookshelf's delivery
// standard requires (the warning mark of the memo rectangle).
#pragma once
#include <windows.h>

struct ABM_WND;
struct PHOTO_INF;

// 1 complete, 0 an item is missing, for the open bookshelf's plan flag.
int IsPhotoXmlComplete(const ABM_WND *abm_w, int nFrame, const PHOTO_INF *inf, const wchar_t *pszXml);
int IsRefDrawingXmlComplete(const ABM_WND *abm_w, int nFrame, const wchar_t *pszXml);
// The same for a plan flag given (the two above use g.bks.nPlanFlag).
int IsPhotoXmlCompleteFor(int nPlanFlag, bool bReserved, const PHOTO_INF &inf, const wchar_t *pszXml);
int IsRefDrawingXmlCompleteFor(int nPlanFlag, const wchar_t *pszXml);
// The frame shows the warning: XMLWRN is on, and its information file (photo or reference
// drawing) lacks an item.
bool IsFrameInfoIncomplete(const ABM_WND *abm_w, int nFrame);
// The frame's information as display text (MakePhotoInfoText with the first flag of the
// bookshelf's PhotoXmlInfo mask, read from its profile each time); null without an
// information file. Freed with FreePtr.
void *MakeFrameInfoText(const ABM_WND *abm_w, int nFrame);
