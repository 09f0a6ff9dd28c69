// Putting a new picture on a window: at once, or through a short transition (wipes, blinds,
// a fade, a box opening) while the window's messages go on.
#pragma once
#include "platform/Corvell/corvell.h"

// The picture (a packed DIB, or null for none) centred in the window's rectangle, the rest of
// the rectangle in the colour. FALSE when the window has no device context.
CORVELL_API BOOL TurnOver(HWND hWnd, const void *pDib, const RECT *prc, COLORREF crBack);
// The same through a transition chosen at random, from what the window shows now to the new
// picture. Messages are dispatched between the steps; a window that goes meanwhile ends it.
// nReserved: 0.
CORVELL_API BOOL CallTOfunctionAtRandom(HWND hWnd, const void *pDib, const RECT *prc, COLORREF crBack, int nReserved);
// The number of transitions CallTOfunctionAtRandom chooses from, and one of them by number
// (0 .. count - 1).
CORVELL_API int GetTransitionCount(void);
CORVELL_API BOOL RunTransition(HWND hWnd, int nKind, const void *pDib, const RECT *prc, COLORREF crBack);
// How long a transition takes, in milliseconds (at least 1; 480 unless set).
CORVELL_API void SetTransitionTime(int nMs);
