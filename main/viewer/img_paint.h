// Painting an image window, its caption, scroll ranges, zoom steps and the sizing of the
// window to its picture.
#pragma once
#include <windows.h>

struct IMG_WND;
struct ABM_WND;

// What the animation thread asks PaintImageWindow for: the current animation picture scaled
// to the zoom, which the thread draws and frees.
struct IMG_ANIM_FRAME {
    void *pDib;         // zw x zh
    int n;              // pictures stacked in pDib (1)
    RECT rcFrame;       // one picture of the strip: (0, 0, zw, zh)
    RECT rcVisible;     // where the pictures go: (0, 0, min(cw, zw), min(ch, zh))
};

// Paints the window's picture into the DC. bCaption also sets the window title; nItemMode goes
// to the composed-item painter; with `anim` (the animation thread) an animation's current
// picture is drawn and handed out as a strip (picture 0 drawn, the ones after it for the
// thread to play). 1 when something was drawn, 0 without DC, window or picture.
int PaintImageWindow(HDC hdc, IMG_WND *rec, int bCaption, int nItemMode, IMG_ANIM_FRAME *anim);
// The same through the window's own DC, with the animation thread paused.
int RedrawImageWindow(IMG_WND *rec, int bCaption);
// "拡大率：..." of the window's zoom.
void GetZoomText(const IMG_WND *rec, wchar_t *buf, int cch);
// The caption text PaintImageWindow gives the window (also when it does not set it).
void GetImgWndCaption(const IMG_WND *rec, const void *drawn, wchar_t *buf, int cch);
// The visible part of the picture scaled to the zoom into pViewDib (none for an animation).
void MakeImgWndView(IMG_WND *rec);
// The album frame's shooting date in the bottom-right corner of the visible area.
int DrawFrameDateStamp(HDC hdc, ABM_WND *abm_w, int nFrame, int w, int h);
int UpdateImgWndScrollBars(IMG_WND *rec);
// The window sized to the zoomed picture (within the work area), centred there when asked.
void FitImageWindowSize(IMG_WND *rec, SIZE zoomed, int bCenter);
// Zoom kinds of ZoomImageWindow.
enum { IMG_ZOOM_IN = 0, IMG_ZOOM_OUT = 1, IMG_ZOOM_SET = 2 };
int ZoomImageWindow(IMG_WND *rec, POINT client, int nKind, int nValue, int bMoveCursor);
// Redraws without smoothing now and smoothly IMG_REDRAW_MS later (timer 21).
void RedrawImageWindowFast(IMG_WND *rec);
// The client size of the window.
SIZE GetImgClientSize(const IMG_WND *rec);
