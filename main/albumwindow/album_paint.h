// The parts the album painter composes a spread and a closed book from.
#pragma once
#include <windows.h>

struct ABM_WND;

// Decorations (page units through the book model).
void DrawDesk(HDC hdc, ABM_WND *abm_w);
// The page background into the page area (only its part inside the clip, when one is given).
void DrawPageBackground(HDC hdc, ABM_WND *abm_w, const RECT *prcClip);
void DrawPageNumbers(HDC hdc, ABM_WND *abm_w, int nPage);
// The numbers of the two shown pages, n and n + 1 (exchanged when paging right to left); 0 when
// none are drawn: a digital book, numbers off, a layout capture or the album play.
int GetPageNumberTexts(const ABM_WND *abm_w, int nPage, wchar_t *left, wchar_t *right);
// The stacked page edges beside the page area: up to 3 layers for the spreads before and after
// the shown one, on the left and right side as the album pages.
void GetPageEdgeLayers(const ABM_WND *abm_w, int *pnLeft, int *pnRight);
// The desk beside and below the pages with the page edges, then the title band; the margins
// stay as they are for a clip strictly inside the pages.
void DrawPageEdges(HDC hdc, ABM_WND *abm_w, const RECT *prcClip);
// 1 when the page slider is drawn: more than one spread, no cover, capture, play or composer.
int IsPageSliderShown(const ABM_WND *abm_w);
void DrawPageSlider(HDC hdc, ABM_WND *abm_w);
void DrawPageCurls(HDC hdc, ABM_WND *abm_w);
// 1 when the curl (0 previous, 1 next) is drawn: shown, no layout capture, pages behind it.
int IsPageCurlShown(const ABM_WND *abm_w, int bNext);
// One curl at its place on the page (window pixels of the DC).
void DrawPageCurl(HDC hdc, const ABM_WND *abm_w, int bNext);
void DrawTitleBand(HDC hdc, ABM_WND *abm_w);
// 1 when the title band has the focused frame's line under the title: an open spread of an
// ordinary album at zoom 80 or more whose focused frame holds a picture, outside the album play.
int IsTitleBandTwoLines(const ABM_WND *abm_w);
// The focused frame's line of the title band: its file, size and picture size (512 characters).
void GetFrameDescription(const ABM_WND *abm_w, int nFrame, wchar_t *out);
// The title band's first line (bCaption 0) or the window caption (1): title, pages, zoom and, in
// the band, the kind of a digital book, else what the memo areas show (512 characters).
void GetAbmTitleLine(const ABM_WND *abm_w, wchar_t *out, int bCaption);
void SetAbmWindowCaption(ABM_WND *abm_w);
void DrawFrontCover(HDC hdc, ABM_WND *abm_w);
// The digital-book mark beside a closed front cover (albums whose kind is not 0).
void DrawCoverMark(HDC hdc, ABM_WND *abm_w);
void DrawBackCover(HDC hdc, ABM_WND *abm_w);

// Frames of the shown spread and their memos.
void DrawPageFrames(HDC hdc, ABM_WND *abm_w);
// A frame's memo area: its text, or the photo information when the album shows that, on ruled
// paper; the rich-text memo when the album shows memos and the frame has one. Nothing outside
// the clip (null: everywhere).
void DrawFrameMemo(HDC hdc, ABM_WND *abm_w, int nFrame, const RECT *prcClip);
void DrawFrameRtfMemo(HDC hdc, ABM_WND *abm_w, int nFrame, const RECT *prcClip);
// Fills the page load list for the shown spread with the frames' thumbnails.
void FillPageLoadList(ABM_WND *abm_w);

// Where the curled page corner of the open book is drawn (window pixels): 0 previous, 1 next.
RECT GetPageCurlRect(const ABM_WND *abm_w, int bNext);
RECT GetPageSliderTrackRect(const ABM_WND *abm_w);
// The frame under the point: its index (or -1) and the part hit, 1 picture, 2 memo rectangle.
int HitTestFrame(const ABM_WND *abm_w, POINT pt, int *pnPart);
// The frame's picture rectangle in window pixels (its frame rectangle when it has none).
RECT GetFrameImageRect(const ABM_WND *abm_w, int nFrame);
RECT GetFrameMemoRect(const ABM_WND *abm_w, int nFrame);
