// Frame pictures: the pictures drawn from a frame's picture block at the frame's size.
#pragma once
#include <windows.h>
#include "main/storage/frame_picture_blocks.h"

struct ABM_WND;

// The frame's picture fitted into its drawn size (GetFrameWidth x GetFrameHeight); none when it
// has no picture block. For the null marker the frame's file is read at that size. *pKept gets
// the size of the picture the block holds. An animation gives the picture of nAnimMode and
// nAnimIndex (DibFromFramePicture): the painter asks for its current one (1, -1), printing
// and the composer for its first (0, 0).
void *GetFrameDib(ABM_WND *abm_w, int nFrame, SIZE *pKept, int nAnimMode = 1, int nAnimIndex = -1);
// The fitted size of a picture of size `pic` in a frame of size `frame`.
SIZE FitPictureSize(SIZE pic, SIZE frame);
// The size frame n's picture of size `kept` is drawn at in its frame box: the whole box for an
// internet shortcut or a control file (their pictures stand for the link), else the picture
// fitted into it.
SIZE GetFrameDrawSize(const ABM_WND *abm_w, int nFrame, SIZE kept, SIZE box);
// The size of frame n's picture as its block keeps it (a thumbnail's stream, an animation, a
// picture; for the null marker the frame's file fitted into its box), each side at least 1;
// 0 when the frame holds no picture or its size cannot be had.
int GetFrameImageSize(const ABM_WND *abm_w, int nFrame, int *pnWidth, int *pnHeight);
// The size frame n's picture is drawn at in its frame box and, when asked, its kept size
// (GetFrameImageSize); FALSE, both 0, when the frame holds no picture or its size cannot be had.
BOOL GetFrameDrawSize(const ABM_WND *abm_w, int nFrame, SIZE *pDrawn, SIZE *pKept);
// Draws a packed DIB stretched into the rectangle.
void DrawDib(HDC hdc, const void *pDib, int x, int y, int w, int h, int nStretchMode = HALFTONE);
