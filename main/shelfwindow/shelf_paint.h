// Painting the shelf form: header, frame with arrows, slider and status text, the spines with
// their covers, titles and marks, the BOXes and the bookend, composed in a back buffer.
#pragma once
#include <windows.h>

// nStart -1 or 0 paints everything; above 0 the albums from there on, with the bookend and the
// frame, where the back buffer holds the shelf of the albums before them as last painted (else
// everything). bFocusOnly repaints the focus marks and the bottom band. FALSE when nothing was
// painted.
BOOL PaintBookshelf(HDC dc, int nStart, int bFocusOnly, const RECT *prcClip);
BOOL RedrawBookshelf(int nStart, int bFocusOnly, const RECT *prcClip);
void DrawShelfFrame(HDC dc, int bBottomOnly);
void DrawShelfSlider(HDC dc);
int GetStandardNameWidth();
// The header text of a delivery-standard code; FALSE and an empty text when no row has it.
BOOL GetStandardShortName(int nPlanFlag, wchar_t *out);
// The size of the album's spine cover picture (read once per file length).
BOOL GetSpineCoverSize(int nAbm, int *pcx, int *pcy);
void FreeSpineCaches();
void FreeBoxImages();
void ReleaseShelfBackBuffer();
// The text colour for a surface whose channel averages are given (titles and BOX names).
COLORREF ShelfTextColorFor(int r, int g, int b);
