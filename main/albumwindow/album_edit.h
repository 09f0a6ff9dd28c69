// Hit tests of the album window and its pointer loops: window drag and edge zoom, page
// slider, frame and memo moves, sizes and rotations.
#pragma once
#include <windows.h>

struct ABM_WND;
struct ABM_PAGE_SLOT;

// Window pixels moved to per mille of the page area at the album's zoom and the display's dpi.
POINT PixelsToPerMille(const ABM_WND *abm_w, int dx, int dy);
// A rotation sum (degrees, any sign) reduced into 0..359 and snapped to the right angles.
int NormalizeRotation(int nSum);
int FindLayoutSlotOfFrame(const ABM_WND *abm_w, int nFrame, const ABM_PAGE_SLOT *slots, int n);
int FindLayoutSlotOfMemo(const ABM_WND *abm_w, int nFrame, const ABM_PAGE_SLOT *slots, int n);

int GetPageAtPoint(const ABM_WND *abm_w, POINT pt);
int HitTestPageSlider(const ABM_WND *abm_w, POINT pt);
int IsPointOnNextCorner(const ABM_WND *abm_w, POINT pt);
int IsPointOnPrevCorner(const ABM_WND *abm_w, POINT pt);
int IsPointOnNextCurl(const ABM_WND *abm_w, POINT pt);
int IsPointOnPrevCurl(const ABM_WND *abm_w, POINT pt);
int HitTestFrameImage(const ABM_WND *abm_w, POINT pt, int *pnFrame);
// The page slider's spread for a knob position x' along the track.
int SliderPosToPage(const ABM_WND *abm_w, int xTrack);

int TrackAbmWindowDrag(ABM_WND *abm_w, POINT pt);
// On the focus mark: the window's system menu without Move, Size and Maximise, Restore greyed;
// its choice goes to the window. 0 when the point is elsewhere.
int ShowAbmSystemMenu(ABM_WND *abm_w, POINT pt);
int TrackAbmWindowZoom(ABM_WND *abm_w, POINT pt);
// The mark on the closed front cover of a digital-book album (kind not 0).
bool IsPointOnCoverMark(const ABM_WND *abm_w, POINT pt);
// The cover mark's click: asks, then opens the digital-book site of the address file.
void OpenCoverMarkSite(HWND hOwner);
int TrackPageSlider(ABM_WND *abm_w, POINT pt);
// The frame and memo moves: 1 moved, 0 not, 2 given up off the page (the drag goes out as files).
int TrackFrameMove(ABM_WND *abm_w, int nFrame, POINT pt);
int TrackFrameSizeRotate(ABM_WND *abm_w, int nFrame, int nHandle, POINT pt);
int TrackMemoMove(ABM_WND *abm_w, int nFrame, POINT pt);
int TrackMemoSize(ABM_WND *abm_w, int nFrame, int nHandle, POINT pt);
void MoveFrameToSpreadTop(ABM_WND *abm_w, int nFrame);
// What the press on a frame did to the selection before it was followed.
enum AbmPressFlags : int {
    ABMPRESS_MEMO = 1,      // a memo click
    ABMPRESS_CLEARED = 2,   // the press cleared the multi-selection
    ABMPRESS_RESELECT = 4,  // with Shift or Ctrl, the release changes the selection again
};
// The press on a frame: followed until release; a move of more than 2 pixels starts a frame
// or memo move, a release where it began is a click on the frame.
void TrackFrameClickOrDrag(ABM_WND *abm_w, int nFrame, POINT pt, int nPressFlags);
// 1 when the album's setting "Opening" leaves the frame's picture to a double click.
int OpensOnDoubleClick(const ABM_WND *abm_w, int nFrame);
// A frame's workbook drawing in its program when one can be opened there (outside viewer mode,
// in an album of kind 0), else (or when the program opened nothing) its picture in the viewer
// with the show flag.
void OpenFrameOrDrawing(HWND hOwner, ABM_WND *abm_w, int nFrame, int nShow);
// The click sound, then the frame opened as OpenFrameOrDrawing opens it.
void OpenPressedFrame(ABM_WND *abm_w, int nFrame);
// A picture opened by a click: the second press of the user's double click (within the double
// click's time and place) belongs to that click, and does not bring the album back over the
// picture's window. True for that press.
bool IsRestOfOpeningClick(HWND hwndAlbum);
