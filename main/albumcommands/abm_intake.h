// What the intake commands share: the target album, its name, and the hand-over of the
// collected files to the insertion job.
#pragma once
#include <windows.h>

struct ABM_WND;

// Orders a list of MAX_PATH paths by [common] sort_type: 1 name ascending, 2 name descending,
// 3 file date ascending, 4 file date descending; other values keep the order.
void SortPathListByType(void *pList, int nCount);
// The album given, or a new album when none was (after the plan-flag 4 question). Null when
// the user declined or the album could not be made.
ABM_WND *GetIntakeAlbum(HWND owner, ABM_WND *abm_w);
// An album without pictures is named by the user first; `proposal` (may be null) replaces a
// title that is empty or one of the default titles. 0 when the user cancelled.
int NameIntakeAlbum(HWND owner, ABM_WND *abm_w, const wchar_t *proposal);
// Hands the list (a Corvell block, taken over) to the insertion job, which runs on its timer.
int HandOverToInsertJob(HWND owner, ABM_WND *abm_w, void *pList, int nCount, int nStartFrame, int bFileIntake);
// The same for a list already in its order; bStepwise 0 runs the job to its end first;
// bReserved puts the file into the reserved frame at nStartFrame in place of its placeholder.
int HandOverListToInsertJob(HWND owner, ABM_WND *abm_w, void *pList, int nCount, int nStartFrame, int bFileIntake,
                            int bStepwise, int bReserved = 0);
