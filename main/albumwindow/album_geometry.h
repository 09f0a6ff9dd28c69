// The book model of the album window: a spread of 640 x 480 page units scaled by the
// display's dpi and the album's zoom, frames in thousandths of the page area, mirroring for
// albums that page right to left, the closed-book covers, the frame-index helpers and the
// hit tests. Everything that places something in an album window goes through these.
#pragma once
#include <windows.h>

struct ABM_WND;

constexpr int ABM_SPREAD_MAX_FRAMES = 128;  // frame position table, load list, page cache

// Values the album skin sets, in page units.
struct ABM_SKIN_METRICS {
    RECT rcPageArea;   // both pages together
    RECT rcCoverPic;   // photo of the closed book
    int nTitleBandGap;
    int nSliderTop;
    int nTitleSecondLineTop;
    RECT rcFocusMark;  // left, top, width and height taken from the skin picture
    SIZE szDesk;
    SIZE szCoverMark;
};
ABM_SKIN_METRICS *AbmSkinMetrics();

int ScaleAbmValue(const ABM_WND *abm_w, int v);

int GetPageAreaUnitTop(const ABM_WND *abm_w);
int GetPageAreaUnitBottom(const ABM_WND *abm_w);
int GetPageAreaUnitWidth(const ABM_WND *abm_w);
int GetPageAreaUnitHeight(const ABM_WND *abm_w);

int GetPageWidth(const ABM_WND *abm_w);
int GetPageHeight(const ABM_WND *abm_w);
int GetPageAreaLeft(const ABM_WND *abm_w);
int GetPageAreaRight(const ABM_WND *abm_w);
int GetPageAreaTop(const ABM_WND *abm_w);
int GetPageAreaBottom(const ABM_WND *abm_w);
int GetPageAreaWidth(const ABM_WND *abm_w);
int GetPageAreaHeight(const ABM_WND *abm_w);
int GetCoverTop(const ABM_WND *abm_w);
int GetCoverBottom(const ABM_WND *abm_w);
int GetCoverPicLeft(const ABM_WND *abm_w);
int GetCoverPicRight(const ABM_WND *abm_w);
int GetCoverPicTop(const ABM_WND *abm_w);
int GetCoverPicBottom(const ABM_WND *abm_w);
int GetCoverPicWidth(const ABM_WND *abm_w);
int GetCoverPicHeight(const ABM_WND *abm_w);
int GetFocusMarkLeft(const ABM_WND *abm_w);
int GetFocusMarkTop(const ABM_WND *abm_w);
int GetFocusMarkRight(const ABM_WND *abm_w);
int GetFocusMarkBottom(const ABM_WND *abm_w);
int GetFocusMarkWidth(const ABM_WND *abm_w);
int GetFocusMarkHeight(const ABM_WND *abm_w);
int GetDeskWidth(const ABM_WND *abm_w);
int GetDeskHeight(const ABM_WND *abm_w);
int GetTitleBandGap(const ABM_WND *abm_w);
int GetSliderTop(const ABM_WND *abm_w);
int GetTitleSecondLineTop(const ABM_WND *abm_w);
int GetTitleLeft(const ABM_WND *abm_w);
int GetTitleWidth(const ABM_WND *abm_w);

int GetCoverEdgeX(const ABM_WND *abm_w);
int GetBackCoverEdgeX(const ABM_WND *abm_w);
int GetCoverMarkLeft(const ABM_WND *abm_w);
int GetCoverMarkRight(const ABM_WND *abm_w);
int GetCoverMarkTop(const ABM_WND *abm_w);
int GetCoverMarkBottom(const ABM_WND *abm_w);

int GetSliderTrackWidth(const ABM_WND *abm_w);
int GetSliderTrackHeight(const ABM_WND *abm_w);
int GetSliderKnobWidth(const ABM_WND *abm_w);
int GetSliderKnobHeight(const ABM_WND *abm_w);
int GetSliderKnobLeft(const ABM_WND *abm_w);
int GetSliderKnobTop(const ABM_WND *abm_w);

int GetFrameWidth(const ABM_WND *abm_w, int i);
int GetFrameHeight(const ABM_WND *abm_w, int i);
int GetFrameLeft(const ABM_WND *abm_w, int i);
int GetFrameTop(const ABM_WND *abm_w, int i);
int GetFrameBottom(const ABM_WND *abm_w, int i);
int GetFrameSubRectWidth(const ABM_WND *abm_w, int i);
int GetFrameSubRectHeight(const ABM_WND *abm_w, int i);
int GetFrameSubRectLeft(const ABM_WND *abm_w, int i);
int GetFrameSubRectRight(const ABM_WND *abm_w, int i);
int GetFrameSubRectTop(const ABM_WND *abm_w, int i);
int GetFrameSubRectBottom(const ABM_WND *abm_w, int i);

int GetAbmWindowLeft(const ABM_WND *abm_w);
int GetAbmWindowTop(const ABM_WND *abm_w);

int GetSpreadTopFrame(const ABM_WND *abm_w, int page);
int GetPageTopFrame(const ABM_WND *abm_w, int i);
int GetFramePage(const ABM_WND *abm_w, int i);
int GetCurPage(const ABM_WND *abm_w);
int GetPrevPageLastFrame(const ABM_WND *abm_w);
int GetNextPageTopFrame(const ABM_WND *abm_w);
int GetPageFrameCount(const ABM_WND *abm_w, int i);
int GetPageEndFrame(const ABM_WND *abm_w, int i);

// The parts of the album window's edge that resize it (HitTestAbmWindowEdge), 0 none.
enum ABM_EDGE : int {
    ABM_EDGE_NONE = 0,
    ABM_EDGE_TOP_LEFT = 1,
    ABM_EDGE_TOP_RIGHT = 2,
    ABM_EDGE_BOTTOM_LEFT = 3,
    ABM_EDGE_BOTTOM_RIGHT = 4,
    ABM_EDGE_TOP = 5,
    ABM_EDGE_LEFT = 6,
    ABM_EDGE_BOTTOM = 7,
    ABM_EDGE_RIGHT = 8,
};
int HitTestAbmWindowEdge(const ABM_WND *abm_w, POINT pt);
int IsPointAbovePageArea(const ABM_WND *abm_w, POINT pt);
int IsPointOutsidePageRows(const ABM_WND *abm_w, POINT pt);
int IsPointOnFocusMark(const ABM_WND *abm_w, POINT pt);
int HitTestFrameHandle(const ABM_WND *abm_w, POINT pt, int *pnFrame);
int HitTestDropMark(const ABM_WND *abm_w, POINT pt);
int IsPointOnTrashMark(const ABM_WND *abm_w, POINT pt);

// Repairs and clamps the rectangles of the shown spread's frames and fills the frame
// position table. At most ABM_SPREAD_MAX_FRAMES frames of a spread get a position.
int SetFramePositions(ABM_WND *abm_w);
