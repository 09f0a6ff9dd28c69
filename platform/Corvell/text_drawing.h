// Text drawn in the font, colour and background mode selected into a device context: one
// line kept to a width, and vertical writing in columns from the right.
#pragma once
#include "platform/Corvell/corvell.h"

// The text as one line at (x, y), its top at y; a text wider than nWidth is cut there with
// an ellipsis. FALSE for no context or text.
CORVELL_API BOOL TextOutWithWidth(HDC hdc, int x, int y, const wchar_t *pszText, int nWidth);

// Vertical writing inside *prc: columns one line height wide from the rectangle's right edge
// to the left, characters top to bottom, a new column at each line break (CR LF, LF, CR) and
// where a column reaches the bottom. Characters stand upright; brackets and long dashes are
// turned to run with the column, commas and full stops sit in the upper right of their cell.
// With CORVELL_VT_SIDEWAYS whole lines are turned a quarter clockwise instead; with
// CORVELL_VT_CENTER every column is centred between top and bottom. Columns that no longer
// fit are left out (the first is always drawn). Answers the columns drawn.
constexpr UINT CORVELL_VT_SIDEWAYS = 0x1;
constexpr UINT CORVELL_VT_CENTER = 0x2;
CORVELL_API int DrawMultiLineTextVertical(HDC hdc, const RECT *prc, const wchar_t *pszText, UINT uFlags);
// The size DrawMultiLineTextVertical needs to draw the whole text with the same flags: one
// column a line height wide for each line, as tall as the line's character cells (a line drawn
// sideways: as long as the line's width). With nMaxHeight above 0 a column holds no more
// characters than fit that height and the rest of its line goes on in the next columns, as the
// drawing does. FALSE for no context.
CORVELL_API BOOL MeasureMultiLineTextVertical(HDC hdc, const wchar_t *pszText, UINT uFlags, int nMaxHeight, SIZE *psz);
