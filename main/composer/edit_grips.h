// The editing model of the program's page editors (the print composer's page view and the
// book-cover editor's canvas): the grips of an object's rectangle under the pointer, their
// cursors, and what dragging a grip does to the rectangle. Plain arithmetic in the editor's
// own units (view pixels or thousandths of the page for the composer, canvas units for the
// cover editor); no window is touched except by SetGripCursor.
//
// A drag, as both editors run it:
//   int code = HitTestGrip(pt, rc, kind);           // at the press
//   if (int cmd = GripCommand(code)) post cmd;      // the small turn and mirror grips
//   ClipCursor(GripConfinement(code, rc, cx, cy));  // (converted to screen coordinates)
//   ... wait until PastDragThreshold(press, pt) ...
//   for every move: corners first go through ProjectOnDiagonal(code, rc0, ...), then
//   rc = code == GRIP_INSIDE ? MoveByOffset(rc0, dx, dy, shift) : ResizeByGrip(code, rc0, pt);
#pragma once
#include <windows.h>

// Object kinds of the hit test. Free-form texts are answered by the common library's
// text-effect hit test, so HitTestGrip gives 0 for them.
enum EDIT_OBJECT_KIND : int { EOK_IMAGE = 0, EOK_TEXT = 1, EOK_CATALOG = 4, EOK_ALBUM = 5, EOK_FREE_TEXT = 6 };

// Grip codes. 10 to 17 are the small turn squares beside a picture's corners (10, 12, 14, 16
// clockwise; 11, 13, 15, 17 counter-clockwise), 18 and 19 mirror it left to right, 20 and 21
// top to bottom. 1000 to 1004 belong to free-form texts (TEXTFX_GUIDE1_START ... TEXTFX_BODY).
enum EDIT_GRIP : int {
    GRIP_NONE = 0,
    GRIP_TOP_LEFT = 1,
    GRIP_TOP_RIGHT = 2,
    GRIP_BOTTOM_LEFT = 3,
    GRIP_BOTTOM_RIGHT = 4,
    GRIP_LEFT = 5,
    GRIP_RIGHT = 6,
    GRIP_TOP = 7,
    GRIP_BOTTOM = 8,
    GRIP_INSIDE = 9,
    GRIP_TURN_FIRST = 10,
    GRIP_TURN_LAST = 17,
    GRIP_MIRROR_LR_LEFT = 18,
    GRIP_MIRROR_LR_RIGHT = 19,
    GRIP_MIRROR_TB_TOP = 20,
    GRIP_MIRROR_TB_BOTTOM = 21,
};

// Commands of the turn and mirror grips, sent to the editing surface.
constexpr int CMD_TURN_CW = 20928, CMD_TURN_CCW = 20930, CMD_MIRROR_LR = 20931, CMD_MIRROR_TB = 20932;

// The grip of the rectangle under the point for the kind; the rows are tested in a fixed order
// and the first that matches wins. Texts have only the corners and the inside; the catalogue
// and album areas have no turn or mirror grips.
int HitTestGrip(POINT pt, const RECT &rc, int kind);

// The command a turn or mirror grip stands for; 0 for every other grip.
int GripCommand(int code);

// The cursor that shows what a press on the grip would do: the system's sizing cursors for
// corners and sides, the program's hand for moving, its arrows and flip cursor for the turn
// and mirror grips. Null for a code without one (the cursor is then left alone).
HCURSOR GripCursor(int code);
void SetGripCursor(int code);

// Where the pointer may go while a grip of `rc` is dragged, so that the rectangle keeps at
// least 8 units a side: corners and sides stop 8 units before the opposite edge; other grips
// get the whole surface. Clipped to (0, 0, cx, cy).
RECT GripConfinement(int code, const RECT &rc, int cx, int cy);

// The pointer has moved at least `threshold` units (straight-line distance) from the press.
bool PastDragThreshold(POINT press, POINT now, int threshold = 4);

// Corner drags keep the proportions: the point (x, y) is replaced by its projection on the
// diagonal of rc0 that runs through the dragged corner (top-left to bottom-right for codes 1
// and 4, top-right to bottom-left for 2 and 3). The result is exact; callers round or truncate
// as their units want. Any other code, or a rectangle without width, leaves the point as it is.
void ProjectOnDiagonal(int code, const RECT &rc0, double x, double y, double *px, double *py);

// Grips 1 to 8: the rectangle with the dragged corner or side at the point, the other edges as
// at the press. Any other code gives rc0.
RECT ResizeByGrip(int code, const RECT &rc0, POINT pt);

// Grip 9: rc0 moved by (dx, dy) at its size. With oneAxis (Shift held) it moves along one axis
// only: vertically when |dx| x height < |dy| x width, else horizontally.
RECT MoveByOffset(const RECT &rc0, int dx, int dy, bool oneAxis);

// A text's font height after its box went from oldHeight to newHeight: rounded, 0 heights kept.
int ScaleFontHeight(int fontHeight, int newHeight, int oldHeight);

// The rectangle of a picture turned a quarter in the page view: the same centre, width and height
// exchanged, each edge halved on its own (x + (w - h) / 2 .. x + (w + h) / 2).
RECT TurnRectQuarter(const RECT &rc);

// The rectangle of a picture turned a quarter on the cover canvas: the corner moves by the halved
// difference and the size is exactly h x w, so an odd w + h loses no unit.
RECT TurnRectQuarterKeepSize(const RECT &rc);

// Thousandths of an extent and back, rounded to the nearest: v x extent / 1000 + 0.5 and
// d x 1000 / extent + 0.5 (floored). An extent of 0 gives 0.
int PerMilleToPixel(int v, int extent);
int PixelToPerMille(int d, int extent);
// A rectangle in thousandths within `target`, every edge by the rounding rule from the target's
// corner (what the hit tests use).
RECT PerMilleRectToPixels(const RECT &pm, const RECT &target);
// The same for drawing a picture: left and top as above, the width and height rounded by
// themselves, so that a picture keeps its size wherever it lies.
RECT PerMilleRectToPlace(const RECT &pm, const RECT &target);
// A rectangle of a cx x cy surface (its own coordinates) in thousandths, each edge rounded.
RECT PixelRectToPerMille(const RECT &px, int cx, int cy);
