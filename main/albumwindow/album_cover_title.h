// The album title on the closed front cover: up to six lines, sized to the title area above
// the cover picture's box, in a colour that stands out from the cover under it.
#pragma once
#include <windows.h>

struct ABM_WND;

// The line breaks of a title that measures w16 pixels at a 16-pixel font: 0 up to 230, one
// more for each further 230, at most 5.
int GetCoverTitleBreaks(int w16);
// The title split into k + 1 lines: each of the first k lines takes characters while it
// measures at most nMaxWidth (and stays within twice its share of the title), never ending
// between the two halves of a surrogate pair (it ends at the last character that fit); the
// last line takes the rest. Lines hold at most 127 characters. Answers the number of lines.
typedef int (*COVER_TITLE_MEASURE)(void *ctx, const wchar_t *s, int n);
int SplitCoverTitleLines(const wchar_t *title, int k, int nMaxWidth, COVER_TITLE_MEASURE measure, void *ctx,
                         wchar_t lines[6][128]);
// The automatic title colour over a cover whose sampled pixels average to this colour: each
// component 255 where the average is 128 or less, else 383 less the average.
COLORREF GetCoverTitleAutoColor(COLORREF average);
// The average colour of the 32 pixels along the middle line of a title area, from 16 left of
// its centre to 15 right of it.
COLORREF GetCoverTitleAverage(HDC dc, const RECT &r);
// The tops of c stacked lines of height L around y0 (the top a single line would have).
void GetCoverTitleLineTops(int c, int y0, int L, int tops[6]);
// The size search of a cover title: the largest height from `start` (at least 1) up to 1999 at
// which the title's extent is narrower than tw and lower than th, taking text to grow with its
// size (so that every height from start up to it fits too, as a size-by-size search from start
// would find). tryHeight measures the title at a height (0 when its font cannot be made);
// knownHeight, when above 0, is a height already measured, with its extent. Answers 0 when
// start itself does not fit, -1 when a font could not be made.
typedef int (*COVER_TITLE_TRY)(void *ctx, int height, SIZE *extent);
int FindCoverTitleHeight(int start, int tw, int th, int knownHeight, SIZE known, COVER_TITLE_TRY tryHeight, void *ctx);
// A title's lines and font for a title area of tw x th pixels at a zoom (in percent): split at
// its width in a 16-pixel font of the face (the album's, else the default title face), then
// sized by FindCoverTitleHeight from the zoom's size (8 pixels at 100%) so that every line fits;
// one below the zoom's size when no size from it up fits. `extent` is the widest line's, `first`
// the first line's (which places the lines); `tried` counts the fonts the search made besides
// the split's. The caller deletes `font`. Answers 0, with no font, when
// nothing is to be drawn.
struct COVER_TITLE_FIT {
    HFONT font;
    int height;
    SIZE extent;
    SIZE first;
    int count;
    int tried;
    wchar_t lines[6][128];
};
int FitCoverTitle(HDC mem, const LOGFONTW &titleFont, const wchar_t *title, int nZoom, int tw, int th, COVER_TITLE_FIT *fit);
// The title drawn on the cover lying at rcCover in the memory DC (its title area above the
// picture box); nothing for an empty title or a font that cannot be made.
void DrawCoverTitle(HDC mem, const ABM_WND *abm_w, RECT rcCover);
