// Turning pages and closing or opening the book.
#pragma once

struct ABM_WND;

void CloseOntoFrontCover(ABM_WND *abm_w);
void CloseOntoBackCover(ABM_WND *abm_w);
// Opens the closed book at the spread of nPageAtom.
void OpenClosedBook(ABM_WND *abm_w);
// Moves the focus to the target as the keys do: past either end the book closes.
void MoveAbmFocusTo(ABM_WND *abm_w, int nTarget, int bShift, int bCtrl);
void TurnToPrevSpread(ABM_WND *abm_w);
void TurnToNextSpread(ABM_WND *abm_w);
