// Shapes drawn on an image window's picture (lines with arrows, ellipses, rectangles).
#pragma once
#include <windows.h>

struct IMG_WND;

// The shape tool's settings, one record for the run (set to the defaults at the first use).
struct SHAPE_SETTING {
    int nShape;       // 4 line, 5 ellipse, 6 rectangle
    int nPenStyle;    // GDI pen style
    int nPenWidth;    // picture pixels: 0 (one pixel), 2, 4, 6, 8
    COLORREF crPen;
    int nArrow;       // bit 0 an arrow head at the start, bit 1 at the end
    int nArrowLen;
};
extern SHAPE_SETTING g_shapeSetting;

// The shape tool: its settings dialog, the rubber band and the new shape item; the rubber
// band's result.
int DrawShapeCmdProc(HWND owner, IMG_WND *rec);
INT_PTR CALLBACK ShapeSettingDialogProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp);
// The shape drawn into a picture of its own and appended to the composed items. The
// rectangle is (start point, end point) in zoomed picture coordinates. Kinds: 1 diagonal,
// 2 horizontal, 3 vertical line through the box, 4 line from the start to the end with the
// arrow heads asked for, 5 ellipse, 6 rectangle. 1 when added.
int AddShapeItem(HWND owner, IMG_WND *rec, int nShape, int nPenStyle, int nPenWidth, COLORREF crPen, int nArrow, RECT rc);
