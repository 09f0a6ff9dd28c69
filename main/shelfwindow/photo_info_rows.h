// Rows of the two-column photo-information list (label, value) of the viewer's photo window.
#pragma once
#include <windows.h>

// Inserts a row at nRow with the label in column 0 and the value (none: empty) in column 1. 1.
int AddListViewRow(HWND hwndList, int nRow, const wchar_t *label, const wchar_t *value);
// The rows of one tag of the photo-information file, from *pnRow on (advanced): the label (the
// tag name without one, at most 19 characters) on the first row only, indented by level (1 and 2
// ideographic spaces; level 10 takes the bookshelf's own names of the classification and memo
// items). The tag's first value goes to firstValue (cch characters) when there is one. The number
// of values found.
int AddXmlTagRows(HWND hwndList, const wchar_t *xmlPath, int *pnRow, int nLevel, const wchar_t *tag,
                  wchar_t *firstValue, int cch, const wchar_t *label);
