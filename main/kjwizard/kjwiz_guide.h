// Guidance of the focused field or selection button in the guide box.
#pragma once
#include <windows.h>

// The guidance text of a string id (null when the id has none).
const wchar_t *KjWizGuideText(UINT uId);
// The guidance string of a field and whether its input method opens (0: none).
UINT KjWizFieldGuide(int nCtrlId, int nPlanFlag, int *pbImeOpen);
UINT KjWizButtonGuide(int nCtrlId, int nPage, int nPlanFlag);
// Puts a guidance string into the frame's guide box 380 and repaints the frame; 0 when the
// text could not be set (an id without text sets nothing and gives 1).
int ShowWizGuideString(UINT uId);
// Focus on a field: input method, guidance and for 302/343 the text limit; 0 when the
// guidance could not be set.
int ShowFieldGuide(HWND frame, int nCtrlId, int nPlanFlag);
int ShowButtonGuide(HWND frame, int nCtrlId, int nPage, int nPlanFlag);
// Any notification of the start (314) or end (315) date picker: the picker's guidance for the
// plan flag, its input method closed; 0 when there is no guide box.
int ShowDateGuide(HWND frame, int nCtrlId, int nPlanFlag);
// Opens or closes the input method of a window.
void SetImeOpen(HWND hwnd, int bOpen);
